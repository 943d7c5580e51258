// Behaviour of the special teacher constraints page (see
// special_teacher_page.h): opening, the partner check, showing and leaving
// a teacher, previous/next, save, abandon and the two test computations.
// The controls and their rules are in special_teacher_fields.cpp.
#include "constraints/special_teacher_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp1252.h"
#include "schooldata/description_writer.h"
#include "schooldata/model_utilities.h"
#include "schooldata/school_files.h"
#include "shell/dialog_title.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "structure/teacher_page.h"
#include "structure/teacher_page_state.h"
#include "structure/teacher_page_texts.h"
#include "structure/trial_computation.h"

using namespace kt::ui;

// Shared by every page of this class and read only by Navigate: 1 skips teachers with no lab
// posts, 2 skips those with no conversation posts, and any other value stops at each teacher.
int Cvidia::s_only_kind = 0;

namespace {

// Each text is one constant MlText built from its Italian, German and English forms; the messages
// below pass Get() to snprintf or the message boxes.
#define KT_TEXT(name, it, de, en) const MlText name = {{it, de, en}};

// Shown in the help pane when the page opens and again whenever the how-to button is clicked.
KT_TEXT(kPageHelp,
        "Vincoli personali di uso estremamente raro e specifico. Ogni vincolo va usato soltanto quando serve "
        "davvero e dopo avere ottenuto un orario chiuso.",
        "Persönliche Begrenzungen für äußerst seltene und besondere Fälle. Jede nur benutzen, wenn sie wirklich "
        "nötig ist, und erst nach einem fertigen Stundenplan."_cp,
        "Personal constraints of extremely rare and specific use. Use each one only when it is really needed and "
        "after a closed timetable has been obtained.")
KT_TEXT(kPostsRefused,
        "Qui si configurano i vincoli globali per il Professore. La selezione delle sue CLASSI non serve.",
        "Hier werden die allgemeinen Begrenzungen des Lehrers eingestellt. Die Auswahl seiner KLASSEN ist nicht nötig."_cp,
        "Here you set the teacher's global constraints. Selecting his CLASSES is not needed.")
KT_TEXT(kPostsHeading, "- Vincoli personali per i Professori - Parte Speciale",
        "- Persönliche Begrenzungen der Lehrer - Sonderteil"_cp, "- Personal constraints of Teachers - Special Part")
KT_TEXT(kOverlapConflict,
        "Il Professore %s è stato dichiarato NON SOVRAPPONIBILE sia a %s sia a %s.\nSi può dichiarare solo un "
        "Professore con orario NON SOVRAPPONIBILE a un altro."_cp,
        "Der Lehrer %s wurde sowohl mit %s als auch mit %s als NICHT ÜBERSCHNEIDBAR erklärt.\nNur ein Lehrer kann "
        "als NICHT ÜBERSCHNEIDBAR mit einem anderen erklärt werden."_cp,
        "Teacher %s was declared NEVER OVERLAPPING with both %s and %s.\nOnly one Teacher can be declared NEVER "
        "OVERLAPPING with another.")
KT_TEXT(kCarConflict,
        "Il Professore %s è stato dichiarato IN CONDIVISIONE AUTOMEZZO sia con %s sia con %s.\nSi può dichiarare "
        "solo un Professore con orario IN CONDIVISIONE AUTOMEZZO con un altro."_cp,
        "Der Lehrer %s wurde sowohl mit %s als auch mit %s als FAHRGEMEINSCHAFT erklärt.\nNur ein Lehrer kann als "
        "FAHRGEMEINSCHAFT mit einem anderen erklärt werden."_cp,
        "Teacher %s was declared CAR SHARING with both %s and %s.\nOnly one Teacher can be declared CAR SHARING with "
        "another.")
KT_TEXT(kTechHelp, "Parametri tecnici da modificare solo su indicazione dell'assistenza.",
        "Technische Parameter, nur auf Anweisung des Supports zu ändern."_cp,
        "Technical parameters, to be changed only when the support service says so.")
KT_TEXT(kFridayCaption, "Se in servizo %s ora %d non in servizio Lunedì prima ora"_cp,
        "Wenn %s in Stunde %d im Dienst, dann nicht Montag erste Stunde",
        "If on duty %s hour %d, not on duty Monday first hour")

std::string name_of(int t) { return std::string(g_ui_teachers[t].name, strnlen(g_ui_teachers[t].name, kUiNameSize - 1)); }

// The single bound used by every teacher loop and by valid_teacher, so the list and the links
// always agree on how many teachers exist.
int teacher_count() { return procat_teacher_count(); }

// A link value of -1, or any index past the end, means "no teacher"; check_link relies on this to
// treat an unset partner as nothing to check.
bool valid_teacher(int t) { return t >= 0 && t < teacher_count(); }

// The two partner links of a teacher (never-overlap, car sharing); the
// record is packed, so the links are read and written by value.
int link_of(int k, bool car) { return car ? g_ui_teachers[k].personal.carshare_partner : g_ui_teachers[k].personal.ni; }
// Writes one field of the packed record directly, with no reference to it kept; car picks the
// car-sharing link, otherwise the never-overlap link.
void set_link(int k, bool car, int value) {
  if (car) g_ui_teachers[k].personal.carshare_partner = value;
  else g_ui_teachers[k].personal.ni = value;
}

// One partner link of teacher t must be answered by the partner and
// claimed by nobody else; the link is made mutual when the partner has
// none. False after the conflict message.
bool check_link(int t, bool car, const MlText& conflict) {
  // p is the partner t claims; the rest of the function checks that this claim is mutual and
  // unique.
  int p = link_of(t, car);
  // No partner, an out-of-range index or a link to himself leaves nothing to check.
  if (!valid_teacher(p) || p == t) return true;
  char text[400];
  // Partner with no link of this kind gets one back to t, making it mutual: t=3 links 5 and
  // teacher 5 holds -1, so 5 is set to 3.
  int back = link_of(p, car);
  if (back < 0) {
    set_link(p, car, t);
  } else if (back != t) {
    // The partner already points at a third teacher; the message names t, the partner and that
    // third teacher, or an empty name if its index is out of range.
    std::string a = name_of(t), b = name_of(p), c = valid_teacher(back) ? name_of(back) : std::string();
    std::snprintf(text, sizeof text, conflict.Get(), a.c_str(), b.c_str(), c.c_str());
    ui_message_box(text);
    return false;
  }
  // Any other teacher whose link points at t or at p is a second claim. For t=3, p=5 and teacher 8
  // linked to 5, the message reads "Teacher 5 … with both 3 and 8".
  for (int k = 0; k < teacher_count(); ++k) {
    int claimed = link_of(k, car);
    if (k == t || k == p || (claimed != t && claimed != p)) continue;
    std::string a = name_of(claimed), b = name_of(t), c = name_of(k);
    std::snprintf(text, sizeof text, conflict.Get(), a.c_str(), b.c_str(), c.c_str());
    ui_message_box(text);
    return false;
  }
  // Reached only when the pair points at each other and no third teacher claims either one.
  return true;
}

}  // namespace

// True while m_teacher indexes an existing teacher; it is -1 when the school has none.
bool Cvidia::Valid() const { return valid_teacher(m_teacher); }

// Combos and check boxes are bound in the order of kComboIds and kBoxIds, so m_combos[i] and
// m_boxes[i] belong to the i-th id; Combo and Box depend on that order.
void Cvidia::DoDataExchange(DataExchange& dx) {
  for (std::size_t i = 0; i < kComboIds.size(); ++i) dx.Control(kComboIds[i], m_combos[i]);
  for (std::size_t i = 0; i < kBoxIds.size(); ++i) dx.Control(kBoxIds[i], m_boxes[i]);
  dx.Control(kTeacherId, m_teachers);
  dx.Control(kPostsId, m_posts);
  dx.Control(kGroupingId, m_bands[0]);
  dx.Control(kEnterExitId, m_bands[1]);
  dx.Control(kLastHoursId, m_bands[2]);
  dx.Control(kWarningId, m_warning);
  dx.Control(kHelpPaneId, m_help);
  dx.Control(kPreviousId, m_previous);
  dx.Control(kNextId, m_next);
  dx.Control(kTestTeacherId, m_test_teacher);
  dx.Control(kTestClassesId, m_test_classes);
  dx.Control(kSaveId, m_save);
  dx.Control(kAbandonId, m_abandon);
  dx.Control(kHowToId, m_howto);
  dx.Control(kTechHelpId, m_tech_help);
}

// Finds the ComboBox by the position of id in kComboIds; callers pass ids taken from that list.
ComboBox& Cvidia::Combo(int id) {
  auto at = std::find(kComboIds.begin(), kComboIds.end(), id);
  return m_combos[std::size_t(at - kComboIds.begin())];
}

// Same lookup as Combo, over kBoxIds and m_boxes.
CCheck& Cvidia::Box(int id) {
  auto at = std::find(kBoxIds.begin(), kBoxIds.end(), id);
  return m_boxes[std::size_t(at - kBoxIds.begin())];
}

// m_days counts the days with hours and m_longest is the longest day capped at 12. For hours
// {6,6,6,6,5,0,0}: m_days 5, m_longest 6, last_day 4.
bool Cvidia::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  ui_set_current_dialog_title("9 Vincoli speciali");
  FitIntoPageArea();
  ShowGrip(false);
  m_warning.SetColors(rgb(165, 0, 33), rgb(238, 255, 221));
  m_days = 0;
  m_longest = 0;
  int last_day = -1;
  for (int d = 0; d < 7; ++d) {
    int hours = g_ui_header.hours_per_day[d];
    if (hours > 0) {
      ++m_days;
      last_day = d;
    }
    m_longest = std::max(m_longest, std::min(hours, 12));
  }
  // The page starts on the teacher the rest of the program has marked as current.
  m_teacher = procat_find_current_teacher();
  m_teachers.ResetContent();
  for (int t = 0; t < teacher_count(); ++t) m_teachers.AddString(name_of(t));
  // m_copy stays zeroed until ShowTeacher takes the first snapshot of a teacher.
  std::memset(&m_copy, 0, sizeof m_copy);
  procat_setup_assignment_list(m_posts, 0, nullptr, kPostsHeading.Get());
  FillCombos();
  // Selects the current teacher, or the first one, or nothing. ShowTeacher(false) then reads this
  // selection by name and runs no leave checks, since no teacher is shown yet.
  m_teachers.SetCurSel(Valid() ? m_teacher : (teacher_count() > 0 ? 0 : -1));
  ShowTeacher(false);
  m_help.SetTextML(&kPageHelp);
  // These three boxes are always shown disabled on this page.
  for (int id : {kFictitiousFreeId, kFictitiousCheckedId, kSupportId}) Box(id).EnableWindow(false);
  // The auto-save box starts from the global setting; ShowTeacher may turn both on together.
  Box(kAutoSaveId).SetCheck(g_auto_save ? kBstChecked : kBstUnchecked);
  if (last_day >= 0) {
    char caption[200];
    const char* name = g_ui_header.day_names[last_day];
    // The caption takes the last day that has hours and its hour count: with last_day 4 and 5
    // hours, it reads "… %s hour 5 …", with the name of day 4 in place of %s.
    std::snprintf(caption, sizeof caption, kFridayCaption.Get(), name, int(g_ui_header.hours_per_day[last_day]));
    Box(kFridayId).SetWindowText(caption);
  }
  return true;
}

// Both link kinds are checked before the lunch break is normalised; false makes every caller keep
// the current teacher.
bool Cvidia::CheckPartners() {
  if (!Valid()) return true;
  if (!check_link(m_teacher, false, kOverlapConflict)) return false;
  if (!check_link(m_teacher, true, kCarConflict)) return false;
  NormaliseLunch();
  return true;
}

// A personal lunch break equal to the school's is no personal one. It goes
// back to the form of "none" the record had when shown, so a teacher only
// looked at does not count as changed.
void Cvidia::NormaliseLunch() {
  // pausameper and the school lunch break are each compared as 4 bytes.
  if (!Valid()) return;
  std::int8_t* own = Teacher().personal.pausameper;
  if (std::memcmp(own, g_ui_settings.lunch_break, 4) != 0) return;
  const std::int8_t* shown = m_copy.personal.pausameper;
  // Example: the shown copy held "none" as -1 bytes and the teacher now equals the school's lunch,
  // so the -1 bytes come back. If the copy held a real lunch, the field is cleared to zeros.
  if (shown[0] <= 0) std::memcpy(own, shown, 4);
  else std::memset(own, 0, 4);
}

void Cvidia::FillPosts() {
  // -1 lists no teacher's assignments when none is valid.
  procat_fill_assignment_list(m_posts, Valid() ? m_teacher : -1, -1);
  fit_list_columns_to_data(m_posts);
}

// Leaving a teacher saves him when he changed (asking unless the user chose
// otherwise); a "No" keeps him current and nothing else happens.
void Cvidia::ShowTeacher(bool leaving) {
  // A failed partner check puts the list back on the shown teacher, so the list never shows a
  // teacher other than m_teacher.
  if (leaving && Valid()) {
    if (!CheckPartners()) {
      m_teachers.SetCurSel(m_teacher);
      return;
    }
    // m_copy was taken with the partner post copies removed, so they are removed again before the
    // comparison; otherwise each teacher with partners would look changed.
    og_remove_partner_post_copies(m_teacher);
    NormaliseLunch();
    // A byte-for-byte comparison of the whole record against the snapshot decides whether anything
    // changed.
    if (std::memcmp(&Teacher(), &m_copy, sizeof m_copy) != 0) {
      char text[300];
      std::string name = name_of(m_teacher);
      if (Box(kAutoSaveId).GetCheck() == kBstChecked) {
        std::snprintf(text, sizeof text, procat_text::kSavedAutomatically.Get(), name.c_str());
        message_beep(kBeepExclamation);
        ui_message_box(text);
      } else {
        std::snprintf(text, sizeof text, procat_text::kSaveChanges.Get(), name.c_str());
        // Any answer other than 6 puts the post copies back, restores the list selection and stays
        // on this teacher.
        if (ui_message_box_type(text, kMbYesNo | kMbIconQuestion) != 6) {
          og_add_partner_post_copies(m_teacher);
          m_teachers.SetCurSel(m_teacher);
          Refresh();
          return;
        }
        // The offer to save from now on without asking comes at most once in the life of the page,
        // tracked by m_asked_once.
        if (!m_asked_once &&
            ui_message_box_type(procat_text::kSaveNextWithoutAsking.Get(), kMbYesNo | kMbIconQuestion) == 6) {
          Box(kAutoSaveId).SetCheck(kBstChecked);
          g_auto_save = 1;
        }
        m_asked_once = true;
      }
      og_save_description_file();
    }
  }
  // The new teacher is found by the name selected in the list. With duplicate names the first
  // match wins; with no match the first teacher is taken, or -1 if there is none.
  int chosen = m_teachers.GetCurSel();
  std::string wanted = chosen >= 0 ? m_teachers.GetLBText(chosen) : std::string();
  m_teacher = teacher_count() > 0 ? 0 : -1;
  for (int t = 0; t < teacher_count(); ++t)
    if (name_of(t) == wanted) {
      m_teacher = t;
      break;
    }
  if (Valid()) {
    procat_remember_teacher(m_teacher);
    g_procat_teacher = m_teacher;
    // The snapshot is taken between removing and re-adding the partner post copies, in the same
    // form the leave comparison uses.
    og_remove_partner_post_copies(m_teacher);
    m_copy = Teacher();
    og_add_partner_post_copies(m_teacher);
    std::int8_t* own = Teacher().personal.pausameper;
    // The school lunch is filled in only after the snapshot, so a teacher without a personal lunch
    // still has "none" in m_copy. NormaliseLunch uses that to undo the fill when nothing else
    // changes.
    if (own[0] <= 0 && g_ui_settings.lunch_break[0] != 0) std::memcpy(own, g_ui_settings.lunch_break, 4);
  }
  // The lunch-hour combo shows the first byte of the teacher's lunch, or 0 with no teacher.
  m_lunch_hours.Fill(Combo(kLunchHourId), Valid() ? Teacher().personal.pausameper[0] : 0);
  FillPosts();
  Refresh();
}

// Stops at lab-assistant or conversation teachers only when the opener
// asked so; past either end nothing changes.
void Cvidia::Navigate(int step) {
  // A failed partner check stops the move entirely.
  if (!CheckPartners()) return;
  int at = m_teachers.GetCurSel();
  // The list index doubles as the teacher index because the list was filled in teacher order.
  // Example: at=2, step=1, kind 1, with teachers 3 and 4 lacking lab posts, the walk stops at 5.
  for (int to = at + step; to >= 0 && to < m_teachers.GetCount(); to += step) {
    if (s_only_kind == 1 && og_count_lab_posts(to) == 0) continue;
    if (s_only_kind == 2 && og_count_conversation_posts(to) == 0) continue;
    m_teachers.SetCurSel(to);
    ShowTeacher(true);
    return;
  }
  // Running past the end clears the selection and focuses the list, then selects m_teacher again;
  // running past the start changes nothing.
  if (step > 0) {
    m_teachers.SetCurSel(-1);
    GotoDlgCtrl(&m_teachers);
    m_teachers.SetCurSel(m_teacher);
  }
}

// The post copies are removed while checking and saving, and are always put back afterwards
// whether or not the check passed.
void Cvidia::OnSave() {
  if (!Valid()) return;
  og_remove_partner_post_copies(m_teacher);
  NormaliseLunch();
  if (CheckPartners()) {
    og_save_description_file();
    og_add_partner_post_copies(m_teacher);
  } else {
    og_add_partner_post_copies(m_teacher);
    m_teachers.SetCurSel(m_teacher);
  }
  Refresh();
}

// The trial computation runs without the partner post copies, which come back after it returns;
// classes is true for the classes button.
void Cvidia::OnTest(bool classes) {
  if (!Valid() || !CheckPartners()) return;
  og_remove_partner_post_copies(m_teacher);
  trial_run(classes, name_of(m_teacher).c_str());
  og_add_partner_post_copies(m_teacher);
  Refresh();
}

// Posts reopen, then close, to the parent; the base class is not called, so the dialog is not
// ended here.
void Cvidia::OnCancel() {
  if (GetParent()) GetParent()->PostMessage(kMsgCommand, make_command_param(kPageReopen, 0), 0);
  if (GetParent()) GetParent()->PostMessage(kMsgCommand, make_command_param(kPageClose, 0), 0);
}

// Returning 0 keeps the window: either the partner check failed, or og_save_if_changed returned 1.
int Cvidia::DestroyWindow() {
  if (IsWindow() && Valid()) {
    if (!CheckPartners()) return 0;
    og_remove_partner_post_copies(m_teacher);
    // A result of 1 keeps the page open, with the post copies restored and the controls refreshed.
    if (og_save_if_changed(0) == 1) {
      og_add_partner_post_copies(m_teacher);
      Refresh();
      return 0;
    }
  }
  return CResizableDialog::DestroyWindow();
}

// The posts list is not meant to be selected on this page: a new selection is undone and a message
// shown, marked so it is not repeated. Every item-changed notice from that list counts as handled.
bool Cvidia::OnNotify(WParam w, LParam l, LResult* result) {
  auto* header = reinterpret_cast<NotifyHeader*>(l);
  if (header && header->id == kPostsId && header->code == kLvnItemChanged) {
    auto* n = reinterpret_cast<ListViewNotify*>(l);
    // Acts only on a change to a real item whose new state includes selected.
    if ((n->changed & 8) && (n->new_state & kLvisSelected) && n->item >= 0) {
      m_posts.SetItemState(n->item, 0, kLvisSelected);
      ui_message_box_flags(kPostsRefused, kMbOk, kMbSuppressRepeat);
    }
    return true;
  }
  return CResizableDialog::OnNotify(w, l, result);
}

// The first matching branch wins. The partner and lunch ids are tested before the general combo
// list, and the band range after the check boxes, so an id in both goes to the earlier handler.
bool Cvidia::OnCommand(WParam w, LParam l) {
  int id = command_id(w), code = command_code(w);
  if (id == kTeacherId && code == kCbnSelChange) ShowTeacher(true);
  else if ((id == kPreviousId || id == kNextId) && code == kBnClicked) Navigate(id == kPreviousId ? -1 : 1);
  else if ((id == kOverlapId || id == kCarShareId) && code == kCbnSelChange) OnPartnerChosen(id);
  else if ((id == kOverlapId || id == kCarShareId) && code == kCbnKillFocus) OnPartnerTyped(id);
  else if (id >= kLunchHourId && id <= kAfterReturnId && code == kCbnSelChange) OnLunch(id);
  else if (std::find(kComboIds.begin(), kComboIds.end(), id) != kComboIds.end() && code == kCbnSelChange) OnCombo(id);
  else if (std::find(kBoxIds.begin(), kBoxIds.end(), id) != kBoxIds.end() && code == kBnClicked) OnBox(id);
  else if (id >= kGroupingId && id <= kLastHoursId && code == kBnClicked) OnBand(id);
  else if (id == kSaveId && code == kBnClicked) OnSave();
  else if (id == kAbandonId && code == kBnClicked) {
    // Abandon posts only the reopen command, unlike OnCancel, which also posts close.
    if (GetParent()) GetParent()->PostMessage(kMsgCommand, make_command_param(kPageReopen, 0), 0);
  } else if ((id == kTestTeacherId || id == kTestClassesId) && code == kBnClicked) OnTest(id == kTestClassesId);
  else if (id == kHowToId && code == kBnClicked) m_help.SetTextML(&kPageHelp);
  else if (id == kTechHelpId && code == kBnClicked) m_help.SetTextML(&kTechHelp);
  else return CResizableDialog::OnCommand(w, l);
  // Every branch except the last counts the command as handled.
  return true;
}
