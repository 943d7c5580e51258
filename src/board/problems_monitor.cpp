// The problems monitor (see problems_monitor.h).
#include "board/problems_monitor.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <mutex>

#include "engine/model.h"
#include "engine/reception_exemption_files.h"
#include "engine/status_block.h"
#include "shell/message_box.h"
#include "shell/ml_text.h"
#include "solver/exemptions.h"
#include "solver/result_history.h"
#include "solver/violation_reporter.h"
#include "structure/trial_computation.h"

using namespace kt::ui;

Cquadropbs g_problems_monitor;

namespace {

const MlText kTitle = {"Problemi dell'orario in calcolo", "Probleme des berechneten Stundenplanes",
                       "Problems of the timetable being computed"};
// The count says which result the list comes from: the search stores only
// results that still break something, so once a run has reached none the
// best stored result is an old one, and once a command has begun the stored
// results of the one before are gone.
const MlText kCountFromBest = {"Problemi: %d, dal miglior risultato memorizzato nella fase (ciclo %d, errori: %d)",
                               "Probleme: %d, aus dem besten gespeicherten Ergebnis der Phase (Zyklus %d, Fehler: %d)",
                               "Problems: %d, from the best result stored in the stage (cycle %d, errors: %d)"};
const MlText kCountLastClean = {"Problemi: 0. L'ultimo risultato del calcolo non ha problemi.",
                                "Probleme: 0. Das letzte Ergebnis der Berechnung hat keine Probleme.",
                                "Problems: 0. The last result of the computation has no problems."};
const MlText kCountNoneStored = {"Problemi: nessun risultato memorizzato finora.",
                                 "Probleme: noch kein Ergebnis gespeichert.", "Problems: no result stored yet."};
const MlText kGrantCaption = {"Concedi la deroga", "Ausnahme gewähren"_cp, "Grant the exemption"};
const MlText kHistoryCaption = {"Memorizza il risultato", "Ergebnis speichern", "Store the result"};
const MlText kRestartCaption = {"Riparti da capo", "Von vorne beginnen", "Restart from scratch"};
const MlText kCloseCaption = {"Chiudi", "Schließen"_cp, "Close"};
const MlText kNoRun = {"Nessun calcolo in corso: le deroghe si concedono durante il calcolo.",
                       "Keine Berechnung im Gange: Ausnahmen werden während der Berechnung gewährt."_cp,
                       "No computation running: exemptions are granted while it runs."};
const MlText kNoSelection = {"Selezionare un problema.", "Ein Problem auswählen."_cp, "Select a problem."};
const MlText kPending = {"Richiesta precedente non ancora eseguita: attendere.",
                         "Vorherige Anfrage noch nicht ausgeführt: bitte warten."_cp,
                         "The previous request is not served yet: please wait."};
const MlText kRequested = {"Richiesta inviata al calcolo.", "Anfrage an die Berechnung gesendet.",
                           "Request handed to the computation."};
const char* const kColumns[3][5] = {{"Num", "Vincolo", "Professore", "Classe", "Descrizione"},
                                    {"Nr", "Begrenzung", "Lehrer", "Klasse", "Beschreibung"},
                                    {"Num", "Constraint", "Teacher", "Class", "Description"}};

constexpr std::uint32_t kButton = kBsPushButton | kWsTabStop;

const ControlTemplate kControls[] = {
    {"Static", Cquadropbs::kCountId, "", kSsLeft, 6, 4, 288, 20},
    {"ListView", Cquadropbs::kListId, "",
     kLvsReport | kLvsSingleSel | kLvsShowSelAlways | kWsBorder | kWsTabStop, 6, 26, 288, 142},
    {"Button", Cquadropbs::kGrantId, "Concedi la deroga", kButton, 6, 172, 80, 16},
    {"Button", Cquadropbs::kHistoryId, "Memorizza il risultato", kButton, 90, 172, 90, 16},
    {"Button", Cquadropbs::kRestartId, "Riparti da capo", kBsAutoCheckBox | kWsTabStop, 184, 174, 108, 12},
    {"Static", Cquadropbs::kNoticeId, "", kSsLeft, 6, 192, 220, 10},
    {"Button", Cquadropbs::kCloseId, "Chiudi", kButton, 238, 190, 56, 16},
};
const DialogTemplate kTemplate = {Cquadropbs::kTemplate, "Problemi",
                                  kWsPopup | kWsCaption | kWsSysMenu | kWsThickFrame, 0, 0, 300, 212, kControls};

ListView* list_of(Cquadropbs& w) { return static_cast<ListView*>(w.GetDlgItem(Cquadropbs::kListId)); }

// A cheap fingerprint of the copied list and of the result it comes from,
// so the rows (and the user's selection) are rebuilt only when they changed.
std::uint32_t signature(int count, std::initializer_list<std::uint32_t> source) {
  // The count seeds the value. Each source word and each of five fields of every copied record is
  // mixed in by XOR and then a multiply.
  std::uint32_t s = 2166136261u ^ static_cast<std::uint32_t>(count);
  for (std::uint32_t word : source) s = (s ^ word) * 16777619u;
  for (int i = 0; i < count; ++i) {
    const ViolationRecord& v = g_copied_problems[i];
    for (std::uint32_t word : {v.constraint_id, v.teacher, v.class_index, v.detail, v.record_number})
      s = (s ^ word) * 16777619u;
  }
  return s;
}

// The teacher and the class a problem is about; blank when it names none.
std::string teacher_name(const ViolationRecord& v) {
  std::uint32_t t = v.teacher;
  // A teacher is named only when the record says it names one and the index is below both the
  // school's teacher count and the table size.
  if (!or_violation_names_teacher(v) || t >= static_cast<std::uint32_t>(g_eng_school.teacher_count) ||
      t >= static_cast<std::uint32_t>(kMaxTeachers))
    return "";
  // strnlen bounds the name by its array, so a name that fills the array without a terminator is
  // still read safely.
  return std::string(g_eng_teachers[t].name, strnlen(g_eng_teachers[t].name, sizeof g_eng_teachers[t].name));
}

std::string class_code(const ViolationRecord& v) {
  std::uint32_t c = v.class_index;
  // The same double bound as for teachers, checked against the class count and kMaxClasses.
  if (!or_violation_names_class(v) || c >= static_cast<std::uint32_t>(g_eng_school.class_count) ||
      c >= static_cast<std::uint32_t>(kMaxClasses))
    return "";
  return std::string(g_eng_classes[c].code, strnlen(g_eng_classes[c].code, sizeof g_eng_classes[c].code));
}

}  // namespace

void ui_register_problems_monitor_template() {
  // Registration happens once: a later call finds this template already registered and does
  // nothing.
  if (find_dialog_template(kTemplate.id) != &kTemplate) register_dialog_template(kTemplate);
}

// Records the owner before anything else, because Refresh and Request read the page's run state
// through m_owner. The window is created only when none exists yet, and a failed creation leaves
// it hidden. Refresh runs at once so the list is filled without waiting for the first timer tick.
void Cquadropbs::ShowBeside(Cmake& window) {
  m_owner = &window;
  if (!IsWindow() && !Create(&window)) return;
  PlaceBeside(window, 0);
  ShowWindow(kSwShow);
  Refresh();
}

void Cquadropbs::PlaceBeside(Cmake& window, int /*moved*/) {
  if (!IsWindow() || !window.IsWindow()) return;
  Rect owner = window.GetWindowRect();
  Rect mine = GetWindowRect();
  int width = mine.right - mine.left, height = mine.bottom - mine.top;
  // Keeps the monitor's own size and lines up its right and top edges with the owner's. For
  // example, an owner whose right edge is 1000 and top is 100, with a monitor 300 wide and 424
  // high, gives the rectangle 700,100 to 1000,524.
  MoveWindow(Rect{owner.right - width, owner.top, owner.right, owner.top + height}, true);
}

bool Cquadropbs::OnInitDialog() {
  CDialogML::OnInitDialog();
  SetWindowTextML(kTitle);
  SetDlgItemText(kGrantId, kGrantCaption.Get());
  SetDlgItemText(kHistoryId, kHistoryCaption.Get());
  SetDlgItemText(kRestartId, kRestartCaption.Get());
  SetDlgItemText(kCloseId, kCloseCaption.Get());
  ListView* list = list_of(*this);
  // The template's captions are Italian, and the calls above replace them with the text of the
  // current language.
  list->SetExtendedStyle(kLvsExFullRowSelect | kLvsExGridLines);
  // "Constraint" and "Begrenzung" whole; the five within the list's width.
  const int widths[5] = {36, 72, 100, 50, 150};
  // The modulo keeps any language number inside the three rows of kColumns.
  for (int c = 0; c < 5; ++c) list->InsertColumn(c, kColumns[ui_language() % 3][c], kLvcfmtLeft, widths[c]);
  // A new window starts with an empty list, while the signature may still hold the value shown by
  // an earlier window. Clearing it makes the first Refresh rebuild the rows.
  m_shown_signature = 0;
  SetTimer(kTimer, kTimerMs);
  return true;
}

void Cquadropbs::OnDestroy() {
  KillTimer(kTimer);
  // Clearing the owner makes a late Request report that no run is going on instead of reaching a
  // closed page.
  m_owner = nullptr;
  CDialogML::OnDestroy();
}

void Cquadropbs::OnTimer(WParam id) {
  if (id == kTimer) Refresh();
  else CDialogML::OnTimer(id);
}

void Cquadropbs::Refresh() {
  if (!IsWindow()) return;
  // Refresh tries the lock without waiting, because the engine must never wait for the monitor. A
  // taken mutex just skips this look, and the next timer tick tries again.
  std::unique_lock<std::timed_mutex> hold(g_problems_mutex, std::try_to_lock);
  if (!hold.owns_lock()) return;
  // The best result the search stored for its stage: the history keeps its
  // results sorted by their error count, fewest first. A run of the page
  // that ended with no error left has nothing to list, whatever the search
  // stored on its way there.
  const ResultHistory& history = or_result_history();
  // The history and the page's result are of the page's last run: of
  // nothing yet in a school opened since.
  bool here = m_owner && m_owner->RanHere();
  // The page counts as clean only when its own run has finished, is not running, returned 0 and
  // the status block reports no errors. In that case the stored history is ignored.
  bool last_clean = here && !m_owner->Running() && m_owner->Finished() && m_owner->Result() == 0 &&
                    g_status.error_count.load() == 0;
  // Slot 0 is read only when the history holds at least one result and that result has a record
  // array.
  bool stored = here && !last_clean && history.used > 0 && history.slots[0].records;
  int n = 0;
  if (stored) {
    // The clamp keeps the copy within the copied list: a negative count becomes 0, and a count
    // above kMaxViolationRecords is cut to it.
    n = std::clamp(history.slots[0].record_count, 0, kMaxViolationRecords);
    std::memcpy(g_copied_problems, history.slots[0].records, sizeof(ViolationRecord) * static_cast<std::size_t>(n));
  }
  // The count is written even when it is 0, so the copied list never keeps counting records from
  // an earlier result.
  g_copied_problem_count = n;
  // The first word tags the case: 1 is clean, 2 is stored, 3 is nothing stored. The clean case and
  // the nothing-stored case both have n = 0, so without the tag a switch between them would not
  // change the signature and the count line would stay stale.
  std::uint32_t now = signature(n, {std::uint32_t(last_clean ? 1 : stored ? 2 : 3),
                                    std::uint32_t(stored ? history.slots[0].cycle_stamp : 0),
                                    std::uint32_t(stored ? history.slots[0].error_count : 0)});
  // When nothing changed, the rows and the user's selection are left as they are. The copied list
  // has still been refreshed under the lock.
  if (now == m_shown_signature) return;
  m_shown_signature = now;
  ListView* list = list_of(*this);
  list->DeleteAllItems();
  int shown = 0;
  for (int i = 0; i < n; ++i) {
    const ViolationRecord& v = g_copied_problems[i];
    // Records with a zero first word are skipped. The row keeps the record's index as its data and
    // i + 1 as its number, so numbers can have gaps. For example, if record 1 of 0..2 is cleared,
    // the rows are "1" and "3" and shown is 2.
    if (v.constraint_id == 0) continue;
    int row = list->InsertItem(shown++, std::to_string(i + 1), static_cast<std::uintptr_t>(i));
    list->SetItemText(row, 1, std::to_string(v.constraint_id));
    list->SetItemText(row, 2, teacher_name(v));
    list->SetItemText(row, 3, class_code(v));
    list->SetItemText(row, 4, or_violation_text(v, false));
  }
  char count[200];
  if (last_clean) std::snprintf(count, sizeof count, "%s", kCountLastClean.Get());
  else if (!stored) std::snprintf(count, sizeof count, "%s", kCountNoneStored.Get());
  else
    std::snprintf(count, sizeof count, kCountFromBest.Get(), shown, int(history.slots[0].cycle_stamp),
                  int(history.slots[0].error_count));
  SetDlgItemText(kCountId, count);
}

void Cquadropbs::Request(std::uint8_t code) {
  // Exemptions can be requested only while the page's run is going on.
  if (!m_owner || !m_owner->Running()) {
    ui_message_box(kNoRun.Get());
    return;
  }
  ListView* list = list_of(*this);
  int row = list->GetNextItem(-1, kLvniSelected);
  // Only a grant needs a selected problem. A history request without a selection sends a zeroed
  // violation.
  if (code == kExemptionRequestGrant && row < 0) {
    ui_message_box(kNoSelection.Get());
    return;
  }
  // Unlike Refresh, this waits for the mutex, since it answers a click and must not be lost.
  std::lock_guard<std::timed_mutex> hold(g_problems_mutex);
  std::atomic_ref<std::uint8_t> request(g_exemption_current.bytes[0]);
  // A request byte that is not None means the engine has not served and cleared the previous
  // request yet.
  if (request.load() != kExemptionRequestNone) {
    SetDlgItemText(kNoticeId, kPending.Get());
    return;
  }
  ViolationRecord none{};
  // The item data is the index into g_copied_problems that Refresh stored for this row.
  const ViolationRecord& chosen = row >= 0 ? g_copied_problems[list->GetItemData(row)] : none;
  ExemptionRecord record = or_exemption_from_violation(chosen, kExemptionRequestNone);
  // The further-request flag is always cleared, and the full-restart flag comes from the check
  // box.
  record.bytes[kExemptionFurtherRequestOffset] = 0;
  record.bytes[kExemptionFullRestartOffset] = IsDlgButtonChecked(kRestartId) == kBstChecked ? 1 : 0;
  // The engine looks at the request byte once per cycle without the mutex:
  // the record is whole before the byte says so.
  std::memcpy(g_exemption_current.bytes + 1, record.bytes + 1, kExemptionRecordSize - 1);
  // The release store makes the bytes copied above visible to the engine before the engine can see
  // the new code.
  request.store(code, std::memory_order_release);
  SetDlgItemText(kNoticeId, kRequested.Get());
}

bool Cquadropbs::OnCommand(WParam w, LParam l) {
  if (command_code(w) == kBnClicked) {
    switch (command_id(w)) {
      case kGrantId: Request(kExemptionRequestGrant); return true;
      case kHistoryId: Request(kExemptionRequestHistory); return true;
      // Close destroys the window. OnCancel does the same, and OnOK does nothing, so Enter never
      // closes it.
      case kCloseId: DestroyWindow(); return true;
      default: break;
    }
  }
  return CDialogML::OnCommand(w, l);
}
