// The room-assignment window (see room_window.h). The parameter block lives
// in the window; the status block points to it only while a command of the
// window runs. Only the user-interface thread touches the window; the
// engine thread writes the status block and the allocation's results, which
// the timer reads.
#include "board/room_window.h"
#include "platform/cp1252.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/model.h"
#include "engine/report_services.h"
#include "engine/week_grid_access.h"
#include "schooldata/school_files.h"
#include "schooldata/structure_file.h"
#include "schooldata/ui_school_model.h"
#include "shell/engine_commands.h"
#include "shell/message_box.h"
#include "shell/ml_text.h"
#include "solver/classroom_allocation.h"

using namespace kt::ui;

namespace {

// Each text holds its Italian, German and English wording in that order; the wordings with letters
// outside ASCII carry the _cp literal from the cp1252 header.
const MlText kTitle = {"Assegnazione delle Aule", "Zuweisung der Klassenzimmer", "Allocation of Classrooms"};
const MlText kRoomsLabel = {"Aule per plesso (separate da virgole)", "Zimmer je Gebäude (durch Kommas getrennt)"_cp,
                            "Rooms per building (separated by commas)"};
const MlText kTeachersLabel = {"Professori per aula (0 = ore alle aule)", "Lehrer je Zimmer (0 = Stunden zu Zimmern)",
                               "Teachers per room (0 = lessons to rooms)"};
// The order is the one of allocation_mode: the combo box is filled from this table, so its
// selection index is the mode, and ReadParams and LoadSettings turn any value outside 0 to 2 into
// 0.
const MlText kModes[3] = {{"per Classe", "nach Klasse", "by Class"},
                          {"per Professore", "nach Lehrer", "by Teacher"},
                          {"per Aula", "nach Zimmer", "by Room"}};
const MlText kMovable = {"Le ore della classe possono cambiare aula", "Die Stunden der Klasse dürfen das Zimmer wechseln"_cp,
                         "The lessons of the class may change room"};
const MlText kRoomLabel = {"Aula della classe", "Zimmer der Klasse", "Room of the class"};
const MlText kForbiddenLabel = {"Aule vietate (A, B, ...)", "Verbotene Zimmer (A, B, ...)",
                                "Forbidden rooms (A, B, ...)"};
const MlText kAssign = {"Assegna le Aule", "Zimmer zuweisen", "Allocate rooms"};
const MlText kReduce = {"Riduci spostamenti", "Wechsel verringern", "Fewer room changes"};
const MlText kDelete = {"Cancella i report delle Aule", "Zimmerberichte löschen"_cp, "Delete the room reports"};
const MlText kClose = {"Chiudi", "Schließen"_cp, "Close"};
const MlText kBadRooms = {"Numero di aule non valido: indicare numeri da 0 a 99 separati da virgole.",
                          "Ungültige Zahl der Zimmer: Zahlen von 0 bis 99 durch Kommas getrennt angeben."_cp,
                          "Invalid number of rooms: give numbers from 0 to 99 separated by commas."};
const MlText kBadTeachers = {"Numero di professori per aula non valido (da 0 a 99).",
                             "Ungültige Zahl der Lehrer je Zimmer (0 bis 99)."_cp,
                             "Invalid number of teachers per room (0 to 99)."};
const MlText kNotSaved = {"Impostazioni delle aule non salvate: assegnazione non avviata.",
                          "Zimmereinstellungen nicht gespeichert: Zuweisung nicht gestartet.",
                          "Room settings not saved: allocation not started."};
const MlText kNoThread = {"Assegnazione non avviata: un altro calcolo è in corso."_cp,
                          "Zuweisung nicht gestartet: eine andere Berechnung läuft."_cp,
                          "Allocation not started: another computation is running."};
const MlText kRunning = {"Assegnazione in corso...", "Zuweisung läuft..."_cp, "Allocation running..."};
const MlText kDone = {"Assegnazione terminata.", "Zuweisung beendet.", "Allocation finished."};
const MlText kFailed = {"Assegnazione NON riuscita.", "Zuweisung NICHT gelungen.", "Allocation FAILED."};
// ShowClassResults passes the class code, the room changes and the lessons in the class's own
// room, in that order, so every wording must keep one %s followed by two %d.
const MlText kClassLine = {"%s: cambi d'aula %d, ore nell'aula della classe %d",
                           "%s: Zimmerwechsel %d, Stunden im Zimmer der Klasse %d",
                           "%s: room changes %d, lessons in the class's room %d"};

constexpr std::uint32_t kButton = kBsPushButton | kWsTabStop;
constexpr std::uint32_t kEditStyle = kEsAutoHScroll | kWsBorder | kWsTabStop;

// Each control is given by class, id, initial text, style and four layout numbers; only the Stop
// button has fixed text, and OnInitDialog sets the text of the others from the texts above in the
// current language.
const ControlTemplate kControls[] = {
    {"Static", Casau::kTitleId, "", kSsLeft, 6, 6, 328, 12},
    {"Static", Casau::kRoomsLabelId, "", kSsLeft, 6, 22, 200, 10},
    {"Edit", Casau::kRoomsId, "", kEditStyle, 210, 20, 124, 12},
    {"Static", Casau::kTeachersLabelId, "", kSsLeft, 6, 38, 200, 10},
    {"Edit", Casau::kTeachersId, "", kEditStyle, 210, 36, 40, 12},
    {"ComboBox", Casau::kModeId, "", kCbsDropDownList | kWsVScroll | kWsTabStop, 256, 36, 78, 60},
    {"ListBox", Casau::kClassListId, "", kLbsNotify | kWsVScroll | kWsBorder | kWsTabStop, 6, 54, 70, 100},
    {"Button", Casau::kMovableId, "", kBsAutoCheckBox | kWsTabStop, 82, 54, 252, 12},
    {"Static", Casau::kRoomLabelId, "", kSsLeft, 82, 72, 120, 10},
    {"Edit", Casau::kRoomId, "", kEditStyle, 206, 70, 128, 12},
    {"Static", Casau::kForbiddenLabelId, "", kSsLeft, 82, 88, 120, 10},
    {"Edit", Casau::kForbiddenId, "", kEditStyle, 206, 86, 128, 12},
    {"Button", Casau::kAssignId, "", kButton, 82, 106, 80, 16},
    {"Button", Casau::kReduceId, "", kButton, 168, 106, 80, 16},
    {"Button", Casau::kStopId, "STOP", kButton, 254, 106, 80, 16},
    {"Edit", Casau::kProgressId, "", kEsMultiLine | kEsReadOnly | kEsAutoVScroll | kWsVScroll | kWsBorder, 82, 126,
     252, 60},
    {"Static", Casau::kResultId, "", kSsLeft, 6, 190, 328, 24},
    {"Button", Casau::kDeleteReportsId, "", kButton, 6, 218, 120, 16},
    {"Button", Casau::kCloseId, "", kButton, 274, 218, 60, 16},
};
// The template is registered once, by ui_register_room_window_template, under Casau::kTemplate;
// its 340 by 240 frame encloses the lowest controls, which end at 218 + 16.
const DialogTemplate kTemplate = {Casau::kTemplate, "Assegnazione delle Aule",
                                  kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame, 0, 0, 340, 240, kControls};

// Only spaces count as blanks, so tabs stay; a text of spaces alone, or an empty one, gives "",
// and "  A B " gives "A B".
std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Empty pieces are dropped, so "A, ,B," gives {"A", "B"} and an empty text gives no names; the
// loop's start <= size lets a trailing comma read its empty last piece and then stop.
std::vector<std::string> split_names(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string name = trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!name.empty()) names.push_back(name);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

// The display form of a list that split_names reads back: {"A", "B"} becomes "A, B", and no names
// give "".
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// A whole number from 0 to 99, else -1.
int small_number(const std::string& text) {
  // At most two characters remain after trimming, so a sign, "007" or "100" gives -1, while "07"
  // gives 7.
  std::string t = trimmed(text);
  if (t.empty() || t.size() > 2) return -1;
  for (char c : t)
    if (c < '0' || c > '9') return -1;
  return std::atoi(t.c_str());
}

std::string with_note(const std::string& text, const std::string& note) {
  return note.empty() ? text : text + " " + note;
}

// Every helper below and the window's methods read and write this one shared school structure.
UiSchoolStructure& st = g_ui_structure;

std::string classroom_name(std::int32_t index) {
  // A negative index (an unset room, such as -1), one past the table or one past classroom_count
  // gives "", which callers take as no room.
  if (index < 0 || index >= kUiMaxClassrooms || static_cast<std::uint32_t>(index) >= st.classroom_count) return "";
  // strnlen bounds the read to the field's size, so a name filling the whole field without a
  // terminator still reads correctly.
  return std::string(st.classroom_names[index], strnlen(st.classroom_names[index], kUiNameSize));
}

// The classroom name's index, added when new; -1 when the table is full.
std::int32_t classroom_index(const std::string& name) {
  for (std::uint32_t i = 0; i < st.classroom_count && i < kUiMaxClassrooms; ++i)
    if (classroom_name(static_cast<std::int32_t>(i)) == name) return static_cast<std::int32_t>(i);
  // A full table yields -1, which SaveSettings then stores as if no room were given.
  if (st.classroom_count >= kUiMaxClassrooms) return -1;
  // The new name goes into the first free slot, and the count grows by one only after it has been
  // written.
  std::snprintf(st.classroom_names[st.classroom_count], kUiNameSize, "%s", name.c_str());
  return static_cast<std::int32_t>(st.classroom_count++);
}

// The code as the user reads it (a school of one track leaves the track
// letter blank).
std::string class_code(const UiClass& c) { return trimmed(std::string(c.code, strnlen(c.code, sizeof c.code))); }

}  // namespace

void ui_register_room_window_template() {
  // The lookup keeps a repeated call from registering the same template a second time.
  if (find_dialog_template(kTemplate.id) != &kTemplate) register_dialog_template(kTemplate);
}

void board_open_room_window() {
  // The window lives on the stack for the whole modal run, so its destructor, which waits for a
  // running command, executes as soon as DoModal returns.
  Casau window;
  window.DoModal();
}

Casau::Casau() : CResizableDialog(kTemplate) {}

Casau::~Casau() {
  // A window torn down while its command runs (the program ending) leaves
  // no command pointing at its parameter block.
  if (m_running) {
    // The request, followed by the join, makes the engine thread finish before m_params goes away.
    g_status.run_state = kRunStateStopRequested;
    g_engine_thread.Join();
  }
  // The pointer is cleared only when it still names this window's block, so a block installed by
  // someone else is left untouched.
  if (g_status.room_params.load() == &m_params) g_status.room_params = nullptr;
}

LResult Casau::DoModal() {
  ui_register_room_window_template();
  // The settings are the saved school's (a file that does not read has
  // been told about and opens nothing).
  if (!og_read_school_files(0)) return -1;
  // Loading before the dialog is created lets OnInitDialog fill every control from m_params and
  // m_classes.
  LoadSettings();
  DoModalCaptioned(true);
  // m_result is the engine's result, kept by Finish from the last run of a command.
  return m_result;
}

void Casau::LoadSettings() {
  m_params = RoomAllocationParams{};
  // The structure keeps the teachers per room in room_assignment_mode and one room count per
  // building, for ten buildings, in room_assignment_values.
  m_params.teachers_per_room = static_cast<std::int32_t>(st.room_assignment_mode);
  for (int b = 0; b < 10; ++b) m_params.rooms_per_building[b] = static_cast<std::int32_t>(st.room_assignment_values[b]);
  m_params.best_result = kNoRecord;
  m_params.allocation_mode = st.room_assignment_last >= 0 && st.room_assignment_last <= 2
                                 ? static_cast<std::uint8_t>(st.room_assignment_last)
                                 : 0;
  m_classes.clear();
  for (std::uint32_t i = 0; i < st.class_count && i < kUiMaxClasses; ++i) {
    const UiClass& c = st.classes[i];
    RoomWindowClass record;
    record.code = class_code(c);
    record.movable = c.room_move != 0;
    record.room = classroom_name(c.preferred_room);
    // Forbidden entries that name no classroom are skipped, so the record lists only real names,
    // in table order.
    for (int r = 0; r < kMaxForbiddenRooms; ++r)
      if (!classroom_name(c.forbidden_rooms[r]).empty()) record.forbidden.push_back(classroom_name(c.forbidden_rooms[r]));
    m_classes.push_back(record);
  }
}

bool Casau::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  SetDlgItemText(kTitleId, kTitle.Get());
  SetDlgItemText(kRoomsLabelId, kRoomsLabel.Get());
  SetDlgItemText(kTeachersLabelId, kTeachersLabel.Get());
  SetDlgItemText(kMovableId, kMovable.Get());
  SetDlgItemText(kRoomLabelId, kRoomLabel.Get());
  SetDlgItemText(kForbiddenLabelId, kForbiddenLabel.Get());
  SetDlgItemText(kAssignId, kAssign.Get());
  SetDlgItemText(kReduceId, kReduce.Get());
  SetDlgItemText(kDeleteReportsId, kDelete.Get());
  SetDlgItemText(kCloseId, kClose.Get());
  // The count of buildings is kept between 1 and 10, and only that many room counts are shown:
  // with three buildings and stored counts 12, 8 and 5, the field reads "12,8,5".
  int buildings = g_ui_settings.building_count > 0 ? static_cast<int>(g_ui_settings.building_count) : 1;
  if (buildings > 10) buildings = 10;
  std::string rooms;
  for (int b = 0; b < buildings; ++b) rooms += (b ? "," : "") + std::to_string(m_params.rooms_per_building[b]);
  SetDlgItemText(kRoomsId, rooms.c_str());
  SetDlgItemInt(kTeachersId, m_params.teachers_per_room);
  if (auto* mode = static_cast<ComboBox*>(GetDlgItem(kModeId))) {
    for (const MlText& m : kModes) mode->AddString(m.Get());
    mode->SetCurSel(m_params.allocation_mode);
  }
  if (auto* list = static_cast<ListBox*>(GetDlgItem(kClassListId))) {
    for (const RoomWindowClass& c : m_classes) list->AddString(c.code);
    // With no classes, nothing is selected and ShowRecord(-1) leaves the class fields blank.
    list->SetCurSel(m_classes.empty() ? -1 : 0);
  }
  ShowRecord(m_classes.empty() ? -1 : 0);
  // Stop stays disabled until Run starts a command.
  if (Window* stop = GetDlgItem(kStopId)) stop->EnableWindow(false);
  return true;
}

void Casau::ShowRecord(int index) {
  // m_shown tells KeepRecord which record the fields belong to; -1 or any index out of range makes
  // it write nothing back.
  m_shown = index;
  bool any = index >= 0 && index < static_cast<int>(m_classes.size());
  const RoomWindowClass empty;
  // An index out of range, such as the -1 of a list with no selection, shows a default record, so
  // the fields are cleared rather than left holding the previous class's settings.
  const RoomWindowClass& c = any ? m_classes[index] : empty;
  CheckDlgButton(kMovableId, c.movable ? kBstChecked : 0);
  SetDlgItemText(kRoomId, c.room.c_str());
  SetDlgItemText(kForbiddenId, joined(c.forbidden).c_str());
}

void Casau::KeepRecord() {
  // Called before the shown record changes and before a run, so edits to the shown class are not
  // lost.
  if (m_shown < 0 || m_shown >= static_cast<int>(m_classes.size())) return;
  RoomWindowClass& c = m_classes[m_shown];
  c.movable = IsDlgButtonChecked(kMovableId) == kBstChecked;
  c.room = trimmed(GetDlgItemText(kRoomId));
  // The forbidden rooms are split at commas, with blanks and empty entries dropped, as ShowRecord
  // joins them.
  c.forbidden = split_names(GetDlgItemText(kForbiddenId));
}

// All or nothing: m_params changes only when every field passes, and the first bad field shows its
// message and returns false.
bool Casau::ReadParams() {
  std::vector<std::string> counts = split_names(GetDlgItemText(kRoomsId));
  // One to ten counts are accepted: "12, 8,,5" gives three counts, while an empty field or eleven
  // counts is refused.
  if (counts.empty() || counts.size() > 10) {
    ui_message_box(kBadRooms);
    return false;
  }
  // Buildings past the counts given stay at 0, since p starts zeroed.
  RoomAllocationParams p{};
  for (std::size_t b = 0; b < counts.size(); ++b) {
    p.rooms_per_building[b] = small_number(counts[b]);
    if (p.rooms_per_building[b] < 0) {
      ui_message_box(kBadRooms);
      return false;
    }
  }
  p.teachers_per_room = small_number(GetDlgItemText(kTeachersId));
  if (p.teachers_per_room < 0) {
    ui_message_box(kBadTeachers);
    return false;
  }
  auto* mode = static_cast<ComboBox*>(GetDlgItem(kModeId));
  // A missing combo box or no selection (-1) means mode 0.
  int chosen = mode ? mode->GetCurSel() : 0;
  p.allocation_mode = static_cast<std::uint8_t>(chosen >= 0 && chosen <= 2 ? chosen : 0);
  p.best_result = kNoRecord;
  m_params = p;
  return true;
}

// Into the school's structure, as its file keeps them: only settings that
// passed the check get here.
void Casau::SaveSettings() {
  // The reverse of LoadSettings's mapping, with the settings ReadParams has just checked.
  st.room_assignment_mode = static_cast<std::uint32_t>(m_params.teachers_per_room);
  for (int b = 0; b < 10; ++b) st.room_assignment_values[b] = static_cast<std::uint32_t>(m_params.rooms_per_building[b]);
  st.room_assignment_last = static_cast<std::int8_t>(m_params.allocation_mode);
  for (std::uint32_t i = 0; i < st.class_count && i < kUiMaxClasses; ++i) {
    UiClass& c = st.classes[i];
    for (const RoomWindowClass& r : m_classes) {
      // Records are matched to classes by code; a class without a record is left as it was, and
      // when codes repeat, the last matching record wins.
      if (r.code != class_code(c)) continue;
      c.room_move = r.movable ? 1 : 0;
      // An empty room means -1, and a name the classroom table lacks is added to it by
      // classroom_index.
      c.preferred_room = r.room.empty() ? -1 : classroom_index(r.room);
      // Every slot is cleared first, so removed rooms disappear; names past kMaxForbiddenRooms are
      // dropped.
      for (int k = 0; k < kMaxForbiddenRooms; ++k) c.forbidden_rooms[k] = -1;
      for (std::size_t k = 0; k < r.forbidden.size() && k < static_cast<std::size_t>(kMaxForbiddenRooms); ++k)
        c.forbidden_rooms[k] = classroom_index(r.forbidden[k]);
    }
  }
}

void Casau::Run(EngineCommandCode code) {
  // A second click while a command runs does nothing.
  if (m_running) return;
  // The shown class's fields are kept before the parameters are read, so its edits take part in
  // the run.
  KeepRecord();
  if (!ReadParams()) return;
  // The check matches the window's records to the school the engine reads.
  if (og_run_engine(EngineCommandCode::Synt) != 0) return;
  // A class of the structure without lessons is unknown to the engine: it
  // is left out, said below the results, and keeps its settings.
  std::vector<RoomWindowClass> run_classes = m_classes;
  std::string note = or_room_window_left_out_note(or_room_window_drop_classes_without_lessons(run_classes));
  // A non-empty problem text stops the run before anything is saved.
  std::string problem = or_room_window_problem(m_params, run_classes);
  if (!problem.empty()) {
    ui_message_box(problem.c_str());
    return;
  }
  // Settings are saved and written to the structure file before the engine starts, since the
  // command reads the school from its files; a failed write starts nothing.
  SaveSettings();
  if (og_write_structure_file() != 0) {
    ui_message_box(kNotSaved);
    return;
  }
  or_room_window_handover(run_classes);
  // m_run_classes is the list that ShowClassResults reports on, so the results name only the
  // classes the engine received.
  m_run_classes = std::move(run_classes);
  m_note = std::move(note);
  g_status.clear();
  // The block is installed after the status is cleared and before the thread starts, so the
  // command sees this window's parameters from its first step; it is taken back if the thread
  // cannot start.
  g_status.room_params = &m_params;
  if (!g_engine_thread.Start(static_cast<std::uint32_t>(code))) {
    g_status.room_params = nullptr;
    ui_message_box(kNoThread);
    return;
  }
  m_running = true;
  m_progress.clear();
  SetDlgItemText(kProgressId, "");
  SetDlgItemText(kResultId, with_note(kRunning.Get(), m_note).c_str());
  // While the command runs, only Stop and Close stay usable, and the timer polls the engine's
  // progress.
  for (int id : {kAssignId, kReduceId, kDeleteReportsId})
    if (Window* w = GetDlgItem(id)) w->EnableWindow(false);
  if (Window* stop = GetDlgItem(kStopId)) stop->EnableWindow(true);
  SetTimer(kTimer, kTimerMs);
}

void Casau::OnTimer(WParam id) {
  // Timers other than the window's own go to the base class.
  if (id == kTimer) Poll();
  else CResizableDialog::OnTimer(id);
}

void Casau::Poll() {
  if (og_take_engine_progress(m_progress)) og_show_progress(*this, kProgressId, m_progress);
  // A new record of the optimiser: the stored results of every class.
  if (or_room_allocation_query(13, nullptr, nullptr, nullptr, nullptr) == 1) ShowClassResults(12);
  // Finish runs only when the engine has both marked the run finished and its thread has stopped.
  if (g_status.run_state.load() != kRunStateFinished || g_engine_thread.Running()) return;
  // The timer is killed before the join, so a late tick cannot call Finish a second time.
  KillTimer(kTimer);
  Finish(g_engine_thread.Join());
}

void Casau::ShowClassResults(int code) {
  std::string text;
  for (const RoomWindowClass& c : m_run_classes) {
    int own = 0;
    std::uint8_t days = 0;
    // The class's room changes come back as the result, and its lessons in its own room come back
    // through own.
    int changes = or_room_allocation_query(code, c.code.c_str(), nullptr, &own, &days);
    char line[160];
    // snprintf cuts a line longer than the 160-character buffer instead of overflowing it.
    std::snprintf(line, sizeof line, kClassLine.Get(), c.code.c_str(), changes, own);
    text += std::string(line) + "\r\n";
  }
  // The listing is shown after m_progress without being stored in it, so each call replaces the
  // previous listing instead of adding another.
  og_show_progress(*this, kProgressId, m_progress + text);
}

// Below the results: the reports in which the user finds the rooms.
void Casau::ShowReportHint() {
  char hint[400];
  or_room_report_hint(hint);
  std::string text = GetDlgItemText(kProgressId) + "\r\n";
  // Line breaks become CR LF, which the multi-line edit box needs in order to break lines.
  for (const char* c = hint; *c; ++c) text += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
  og_show_progress(*this, kProgressId, text);
}

void Casau::Finish(std::int32_t result) {
  // The running state and the status block's pointer are cleared first, as the engine no longer
  // uses m_params.
  m_running = false;
  g_status.room_params = nullptr;
  // The result is kept for Close, which passes it to EndDialog, and for DoModal, which returns it.
  m_result = result;
  std::string text = result == 0 ? kDone.Get() : kFailed.Get();
  if (result == 0 && g_room_report_flag) {
    int unallocated = or_unallocated_lesson_count();
    // Rooms given on a week with moved lessons belong to that week: it
    // becomes the saved timetable before the reports name the rooms.
    int taken = or_take_room_allocation_timetable();
    // A negative answer shows the engine's message and turns the outcome into a failure; the
    // reports are not written.
    if (taken < 0) {
      ui_message_box(g_status.message);
      text = kFailed.Get();
    } else {
      // The allocation lives in the engine until the next command reads the
      // school again: the reports are written now, with the rooms.
      if (og_run_engine(EngineCommandCode::Repo) == 0) or_show_room_reports(0);
      ShowClassResults(11);
      // An empty note means there is nothing to add about unallocated lessons.
      std::string note = or_unallocated_message(unallocated);
      if (!note.empty()) text += " " + note;
      ShowReportHint();
      // Last, where the box shows its end: the saved week changed.
      if (taken > 0)
        og_show_progress(*this, kProgressId,
                         GetDlgItemText(kProgressId) + "\r\n" + or_room_allocation_taken_message() + "\r\n");
    }
  } else if (result == 0) {
    // The grouping of teachers into rooms writes its own room reports.
    or_show_room_reports(0);
    ShowReportHint();
  }
  // The note about classes left out follows the outcome, as it did while the command ran.
  SetDlgItemText(kResultId, with_note(text, m_note).c_str());
  for (int id : {kAssignId, kReduceId, kDeleteReportsId})
    if (Window* w = GetDlgItem(id)) w->EnableWindow(true);
  if (Window* stop = GetDlgItem(kStopId)) stop->EnableWindow(false);
}

bool Casau::OnCommand(WParam w, LParam l) {
  int id = command_id(w);
  // The shown record is kept before the new selection is shown, so switching classes keeps the
  // edits.
  if (id == kClassListId && command_code(w) == kLbnSelChange) {
    KeepRecord();
    auto* list = static_cast<ListBox*>(GetDlgItem(kClassListId));
    ShowRecord(list ? list->GetCurSel() : -1);
    return true;
  }
  if (command_code(w) == kBnClicked) {
    switch (id) {
      case kAssignId: Run(EngineCommandCode::Asau); return true;
      case kReduceId: Run(EngineCommandCode::Misv); return true;
      case kStopId:
        // Stop only asks the engine to stop; Poll notices when it has finished and calls Finish.
        if (m_running) g_status.run_state = kRunStateStopRequested;
        return true;
      // Argument 1 deletes the room reports, where Finish passes 0 to show them.
      case kDeleteReportsId: or_show_room_reports(1); return true;
      case kCloseId: Close(); return true;
      default: break;
    }
  }
  return CResizableDialog::OnCommand(w, l);
}

void Casau::Close() {
  // Closing during a run stops the engine and waits for it here, so the window never ends while
  // the command still reads m_params.
  if (m_running) {
    g_status.run_state = kRunStateStopRequested;
    KillTimer(kTimer);
    Finish(g_engine_thread.Join());
  }
  EndDialog(m_result);
}
