// The derogation list window (see exemption_list.h): loading the file into
// the list, the delete buttons, the service button that marks every record
// automatic, sorting, and the timer that keeps the buttons and the list in
// step with the computation and the file on disk. File work lives in
// exemption_list_files.cpp; this file holds the window's behaviour.
#include "pickers/exemption_list.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/timetable_view.h"
#include "platform/cp1252.h"
#include "shell/busy_popup.h"
#include "shell/list_utilities.h"
#include "shell/message_box.h"
#include "shell/service_mode.h"
#include "solver/constraint_names.h"
#include "solver/exemptions.h"

using namespace kt::ui;

// The local window: remote is false by default.
Cvedide g_exemptions_view;

namespace {

constexpr int kYes = 6;
constexpr int kQuestion = 0x24;
// Byte offset of the automatic flag in a record: the value 1 shows "automatica" in the Tipologia
// column, and the service button sets it to 1.
constexpr int kAutomaticOffset = 197;

const MlText kTitle = {"Deroghe Temporanee ai Vincoli", "Vorläufige Ausnahmen von den Bedingungen"_cp,
                       "Temporary Exemptions from Constraints"};
const MlText kHelp = {
    "Qui potete esaminare e cancellare le deroghe concesse in precedenza. Le deroghe automatiche danno un primo "
    "risultato approssimato: disattivatele in seguito per un risultato accurato.",
    "Hier können Sie die früher gewährten Ausnahmen prüfen und löschen. Automatische Ausnahmen geben ein erstes "
    "ungefähres Ergebnis: schalten Sie sie später für ein genaues Ergebnis ab."_cp,
    "Here you can examine and delete the exemptions granted earlier. Automatic exemptions give a first "
    "approximate result: switch them off later for an accurate one."};
const MlText kButtonHelp = {
    "Selezionate le deroghe da cancellare. Si possono cancellare tutte insieme solo le deroghe non utilizzate. Le "
    "deroghe si cancellano solo a elaborazione ferma.",
    "Wählen Sie die zu löschenden Ausnahmen. Nur ungenutzte Ausnahmen können alle zusammen gelöscht werden. "
    "Ausnahmen können nur bei angehaltener Berechnung gelöscht werden."_cp,
    "Select the exemptions to delete. Only the exemptions not in use can be deleted all at once. Exemptions can "
    "be deleted only while the computation is stopped."};
const MlText kSureDeleteAll = {"Sicuro di cancellare tutti gli elementi ?", "Wirklich alle Elemente löschen ?"_cp,
                               "Really delete all the items ?"};
const MlText kBusy = {"Elaborazione in corso - Attendere", "Berechnung läuft - Bitte warten"_cp,
                      "Processing - Please wait"};

struct Column {
  const char* heading;
  int width;
};
// Widths go straight to InsertColumn; "Classifica" and "Quantità" start with width zero.
const Column kColumns[] = {{"Num", 8 * 3},
                           {"Descrizione dell'errore", 16 * 23},
                           {"Professore o classe", 8 * 19},
                           {"Classifica", 0},
                           {"Quantità"_cp, 0},
                           {"Annotazioni", 16 * 11},
                           {"Tipologia", 8 * 9}};

// Valid only once the window and its list control exist.
ListView* list_of(Window& w) { return static_cast<ListView*>(w.GetDlgItem(Cvedide::kListId)); }

// Reads at most `size` bytes of a fixed-width text field in the record, stopping at the first zero
// byte.
std::string text_field(const ExemptionRecord& r, int offset, int size) {
  const char* p = reinterpret_cast<const char*>(r.bytes + offset);
  return std::string(p, strnlen(p, std::size_t(size)));
}

std::string name_field(const char* p) { return std::string(p, strnlen(p, kNameSize - 1)); }

// The teacher's or class's name as the timetable view holds it.
std::string who_of(const ExemptionRecord& r, bool remote) {
  // Remote records carry the name in their own 20-byte field; local ones are looked up in the
  // timetable view.
  if (remote) return text_field(r, kExemptionNameOffset, 20);
  std::int32_t id = or_exemption_id(r);
  // Ids below 75 are looked up as teachers, the others as classes; an index outside the table
  // gives an empty name.
  if (id < 75) {
    std::int32_t t = or_exemption_teacher(r);
    return t >= 0 && t < kMaxTeachers ? name_field(g_timetable_view.teacher_names[t]) : "";
  }
  std::int32_t c = or_exemption_class(r);
  return c >= 0 && c < kMaxClasses ? name_field(g_timetable_view.class_display_names[c]) : "";
}


}  // namespace

// m_hooks starts as the engine's hooks; the remote flag fixes the file path and makes the window
// show only.
Cvedide::Cvedide(bool remote) : CResizableDialog(kTemplate), m_hooks(vedide_engine_hooks()), m_remote(remote) {}

int Cvedide::CreatePanel(Window* parent) {
  // A second call while the window exists returns 1 without making another one.
  if (m_created && IsWindow()) return 1;
  ui_register_exemption_list_template();
  if (!Dialog::Create(kTemplate, parent)) return 0;
  m_created = true;
  return 1;
}

void Cvedide::ShowPanel(bool show) {
  if (!m_created || !IsWindow()) return;
  // The place is saved on every hide, so OnInitDialog restores it when the window is made again.
  if (!show) m_rect = GetWindowRect();
  ShowWindow(show ? kSwShow : kSwHide);
}

void Cvedide::DoDataExchange(DataExchange& dx) {
  dx.Control(kHelpId, m_help);
  const int ids[] = {kDeleteSelectedId, kDeleteAllId, kDeleteUnusedId, kFakeAutomaticId, kEndId, kHelpButtonId};
  for (int i = 0; i < 6; ++i) dx.Control(ids[i], m_buttons[i]);
}

bool Cvedide::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  AnchorControl(kListId, kAnchorTopLeft, kAnchorBottomRight);
  AnchorControl(kHelpId, kAnchorBottomLeft, kAnchorBottomRight);
  ListView* list = list_of(*this);
  list->SetExtendedStyle(kLvsExFullRowSelect | kLvsExGridLines);
  for (int c = 0; c < int(std::size(kColumns)); ++c) list->InsertColumn(c, kColumns[c].heading, kLvcfmtLeft, kColumns[c].width);
  // The shell's service mode, as it stands when the window opens.
  m_service_mode = g_service_mode != 0;
  // The service button is hidden outside service mode.
  GetDlgItem(kFakeAutomaticId)->ShowWindow(m_service_mode ? kSwShow : kSwHide);
  // Where the user left it; the first time as wide again as the template.
  if (m_rect.IsEmpty()) {
    Rect r = GetWindowRect();
    // The width is doubled and the height kept: a template 300 wide opens 600 wide.
    MoveWindow(r.left, r.top, 2 * r.Width(), r.Height());
  } else {
    MoveWindow(m_rect);
  }
  // The path is fixed when the window opens; the timer watches its write time.
  m_path = vedide_file_path(m_remote);
  // check is true only here: an existing empty file is replaced at once by one empty record.
  LoadExemptionFile(true);
  m_help.SetTextML(&kHelp);
  SetTimer(kTimerId, kTimerMs);
  SetWindowText(kTitle.Get());
  return true;
}

// 0 when the write time cannot be read, such as for a missing file. The value is only compared
// with m_seen, so its unit does not matter.
std::time_t Cvedide::FileTime() const {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(m_path, ec);
  if (ec) return 0;
  return std::time_t(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
}

// A file without any derogation is made again holding one empty record,
// the form the engine's writer expects to append to.
void Cvedide::LoadExemptionFile(bool check) {
  ListView* list = list_of(*this);
  // The list is cleared first, so a failed read leaves it empty.
  list->DeleteAllItems();
  std::vector<ExemptionLine> lines;
  std::vector<std::string> unread;
  if (!vedide_read_file(m_path, lines, &unread)) {
    // m_seen still records the time, so the timer does not reload again until the file changes.
    m_seen = FileTime();
    return;
  }
  std::error_code ec;
  // Only a local file of zero bytes is rewritten with one empty record; a failing size query
  // counts as not empty.
  if (check && std::filesystem::file_size(m_path, ec) == 0 && !ec) {
    if (!m_remote) vedide_write_file(m_path, {});
    m_seen = FileTime();
    return;
  }
  int n = 0;
  for (const ExemptionLine& l : lines) {
    const ExemptionRecord& r = l.record;
    // The number is the record's place in the read, starting at 1. Sorting moves rows but keeps
    // their text, so OnDeleteSelected can map a shown number back to its line.
    ++n;
    int row = list->InsertItem(list->GetItemCount(), std::to_string(n), std::uintptr_t(n));
    list->SetItemText(row, 1, or_constraint_name(or_exemption_id(r), ui_language()));
    list->SetItemText(row, 2, who_of(r, m_remote));
    // The quantity column shows word 18 of the record.
    list->SetItemText(row, 4, std::to_string(or_exemption_word(r, 18)));
    list->SetItemText(row, 5, text_field(r, kExemptionTextOffset, 41));
    list->SetItemText(row, 6, r.bytes[kAutomaticOffset] == 1 ? "automatica" : "");
  }
  // Lines the list cannot show keep the file as it is: the engine appends
  // to any file that exists.
  if (n == 0 && unread.empty() && !m_remote) vedide_write_file(m_path, {});
  // Reloads keep the column the user last sorted by.
  if (m_sorted_column >= 0) ui_sort_list_by_column(*list, m_sorted_column, 0, kListSortKeep);
  // Taken after any rewrite made here, so the window's own writes do not make the timer reload.
  m_seen = FileTime();
}

bool Cvedide::Refused() {
  // Deleting is refused for the remote list, during a file operation, or while the owner's flag
  // shows a running computation; a null flag counts as not running.
  if (m_remote || m_busy || (m_running && *m_running)) {
    message_beep(kBeepSimple);
    return true;
  }
  return false;
}

void Cvedide::EnableDelete(bool enable) {
  for (int id : {kDeleteSelectedId, kDeleteAllId, kDeleteUnusedId}) GetDlgItem(id)->EnableWindow(enable);
}

// The file as it stands before a deletion; false (with a beep) when it is
// there but cannot be read whole, so that nothing is written over it.
bool Cvedide::ReadForRewrite(std::vector<ExemptionLine>& lines, std::vector<std::string>& unread) {
  if (vedide_read_file(m_path, lines, &unread)) return true;
  std::error_code ec;
  // A missing file counts as empty, so deleting everything still writes a file holding one empty
  // record.
  if (!std::filesystem::exists(m_path, ec) && !ec) return true;
  message_beep(kBeepSimple);
  return false;
}

void Cvedide::Rewrite(const std::vector<ExemptionLine>& lines, const std::vector<std::string>& unread) {
  // m_busy holds off the timer while the file is being written.
  m_busy = true;
  if (!vedide_write_file(m_path, lines, unread)) message_beep(kBeepSimple);
  m_busy = false;
  // Reloading without check shows the result and records the new write time.
  LoadExemptionFile(false);
}

void Cvedide::OnDeleteSelected() {
  if (Refused()) return;
  ListView* list = list_of(*this);
  std::set<int> selected;
  for (int row = 0; row < list->GetItemCount(); ++row)
    if (list->GetItemState(row, kLvisSelected)) selected.insert(std::atoi(list->GetItemText(row, 0).c_str()));
  std::vector<ExemptionLine> lines, kept;
  std::vector<std::string> unread;
  // The file is read again, and the deletion applies to what it holds now.
  if (!vedide_read_file(m_path, lines, &unread)) {
    message_beep(kBeepSimple);
    return;
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!selected.count(int(i) + 1)) kept.push_back(lines[i]);
  Rewrite(kept, unread);
  EnableDelete(false);
}

void Cvedide::OnDeleteAll() {
  if (Refused()) return;
  // Goes on only when the message box returns kYes.
  if (ui_message_box_type(kSureDeleteAll, kQuestion) != kYes) return;
  // "All" is every derogation the list shows; lines it cannot show stay.
  std::vector<ExemptionLine> lines;
  std::vector<std::string> unread;
  if (!ReadForRewrite(lines, unread)) return;
  // With no unread lines either, the write leaves one empty record.
  Rewrite({}, unread);
  EnableDelete(false);
}

void Cvedide::OnDeleteUnused() {
  if (Refused()) return;
  std::vector<ExemptionLine> lines, used;
  std::vector<std::string> unread;
  if (!vedide_read_file(m_path, lines, &unread)) {
    message_beep(kBeepSimple);
    return;
  }
  // The popup stays up during the search, which loads the school once per record.
  CelaincoWnd busy;
  busy.SetText(kBusy.Get());
  busy.Create(this);
  m_busy = true;
  bool ok = vedide_used_lines(lines, m_hooks, used);
  m_busy = false;
  busy.DestroyWindow();
  // When the school cannot be loaded, the file is left untouched.
  if (!ok) {
    message_beep(kBeepSimple);
    return;
  }
  Rewrite(used, unread);
  EnableDelete(false);
}

void Cvedide::OnFakeAutomatic() {
  if (Refused()) return;
  std::vector<ExemptionLine> lines;
  std::vector<std::string> unread;
  if (!vedide_read_file(m_path, lines, &unread)) {
    message_beep(kBeepSimple);
    return;
  }
  for (ExemptionLine& l : lines) {
    // Each record is marked automatic, and its stored text is rebuilt from the changed record,
    // without the trailing CR and LF the formatter may add.
    l.record.bytes[kAutomaticOffset] = 1;
    // strnlen keeps the copy inside the buffer even if the formatted text fills it.
    char text[4 + 2 * kExemptionRecordSize + 8];
    or_format_exemption_line(l.record, text, sizeof text);
    l.text.assign(text, strnlen(text, sizeof text));
    while (!l.text.empty() && (l.text.back() == '\n' || l.text.back() == '\r')) l.text.pop_back();
  }
  Rewrite(lines, unread);
}

void Cvedide::OnTimer(WParam id) {
  // Skipped while busy. Every tick sets the delete buttons again (off for remote or while
  // running), which also undoes the EnableDelete(false) after a deletion.
  if (id != kTimerId || m_busy) return;
  EnableDelete(!m_remote && !(m_running && *m_running));
  // The list is reloaded only when the write time differs from the one seen at the last load.
  if (FileTime() != m_seen) LoadExemptionFile(false);
}

bool Cvedide::OnNotify(WParam w, LParam l, LResult* result) {
  auto* header = reinterpret_cast<NotifyHeader*>(l);
  // Only notifications from the list are handled here; all others go to the base dialog.
  if (!header || header->id != kListId) return CResizableDialog::OnNotify(w, l, result);
  auto* notify = reinterpret_cast<ListViewNotify*>(l);
  if (header->code == kLvnColumnClick) {
    ui_sort_list_by_column(*list_of(*this), notify->subitem, 0, 0);
    // Remembered so that LoadExemptionFile sorts by this column again after each reload.
    m_sorted_column = notify->subitem;
    return true;
  }
  if (header->code == kLvnKeyDown && notify->key == kVkDelete) {
    // The Delete key goes through the same checks as the button.
    OnDeleteSelected();
    return true;
  }
  return CResizableDialog::OnNotify(w, l, result);
}

bool Cvedide::OnCommand(WParam w, LParam l) {
  if (command_code(w) == kBnClicked) {
    switch (command_id(w)) {
      case kDeleteSelectedId: OnDeleteSelected(); return true;
      case kDeleteAllId: OnDeleteAll(); return true;
      case kDeleteUnusedId: OnDeleteUnused(); return true;
      case kFakeAutomaticId: OnFakeAutomatic(); return true;
      // The help pane switches to the text about the delete buttons.
      case kHelpButtonId: m_help.SetTextML(&kButtonHelp); return true;
      case kEndId:
        // The remote window only hides; the local one is destroyed, and OnDestroy keeps its place.
        if (m_remote) ShowPanel(false);
        else DestroyWindow();
        return true;
      default: break;
    }
  }
  return CResizableDialog::OnCommand(w, l);
}

// Closing from the system menu only hides the window.
void Cvedide::OnCancel() { ShowPanel(false); }

void Cvedide::OnDestroy() {
  // The place is kept for the next creation, the timer stops, and clearing m_created lets
  // CreatePanel make the window again.
  m_rect = GetWindowRect();
  KillTimer(kTimerId);
  m_created = false;
  CResizableDialog::OnDestroy();
}
