// Behaviour of the SISSI code check page Csissiedit (see sissi_code_check.h):
// the four lists with their missing-identifier counts, choosing and
// accepting an identifier, hiding unused subjects and teachers, re-reading
// an export through the import page, and the save that needs the school's
// own identifier.
//
// Identifiers are stored cut to their fields (4, 16, 8 characters); counts
// of the model are bounded by its capacities. A few hundred rows.
#include "schooldata/sissi_code_check.h"

#include <cstdio>
#include <cstring>

#include "platform/cp1252.h"
#include "schooldata/description_reader.h"
#include "schooldata/school_files.h"
#include "schooldata/description_writer.h"
#include "schooldata/model_lookups.h"
#include "schooldata/sissi_import_page.h"
#include "schooldata/status_info.h"
#include "schooldata/structure_file.h"
#include "schooldata/ui_school_model.h"
#include "shell/dialog_title.h"
#include "shell/list_utilities.h"
#include "shell/message_box.h"
#include "shell/ml_text.h"

using namespace kt::ui;
using kt::imports::class_count;
using kt::imports::subject_count;
using kt::imports::teacher_count;

namespace {

const MlText kHeads[4] = {{{"Scuola", "Schule", "School"}},
                          {{"Classe", "Klasse", "Class"}},
                          {{"Materia", "Fach", "Subject"}},
                          {{"Professore", "Lehrer", "Teacher"}}};
const MlText kCodeHead = {{"Codice per esportazione verso SISSI", "Code für die Ausfuhr in SISSI"_cp,
                           "Code for export to SISSI"}};
const MlText kNoteHead = {{"Annotazioni", "Anmerkungen", "Annotations"}};
const MlText kNotDefined = {{" Non definito", " nicht definiert", " Not defined"}};
const MlText kStandbyWord = {{"Disposizione", "Verfügung"_cp, "Substitutions"}};
const MlText kSupportWord = {{"Sostegno", "Behindertenhilfe", "Handicap Help"}};
const MlText kItalianOnly = {{"Solo per la versione italiana.", "Nur für die Italienische Version."_cp,
                              "Only for the italian Version."}};
const char* const kExplanation =
    "Qui si possono correggere i codici di corrispondenza con SISSI, o darli a professori, classi e materie "
    "creati a mano. Si può anche rileggere un file esportato da SISSI più recente. In caso di dubbio chiedere "
    "all'assistenza tecnica."_cp;
const char* const kRereadHelp =
    "Il file esportato da SISSI può essere riletto per completare i codici sconosciuti (per esempio a fine "
    "settembre, dopo che la segreteria ha cambiato le cattedre in SISSI). Dove un nome è scritto diversamente in "
    "SISSI e nella scuola, il codice viene chiesto, un elemento alla volta."_cp;
constexpr Color kMissingColour = rgb(0xA5, 0x00, 0x21);
constexpr Color kCompleteColour = rgb(0x00, 0x33, 0x99);


// Clears the whole field, then copies at most size - 1 characters, so the stored identifier is
// always zero-terminated and cut to the field. For example, a 20-character id in a 17-byte field
// keeps its first 16 characters.
void store(char* out, std::size_t size, const std::string& id) {
  std::memset(out, 0, size);
  std::memcpy(out, id.data(), id.size() < size - 1 ? id.size() : size - 1);
}

// Removes trailing blanks only; leading and inner blanks stay, so a class code "1A " compares
// equal to "1A".
std::string trimmed(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// True when any teacher's post uses the subject either as its subject or as its conversation
// subject. Posts are read up to post_count but never past kUiMaxPosts.
bool named_post(int subject) {
  for (int t = 0; t < teacher_count(); ++t) {
    const UiTeacher& teacher = g_ui_teachers[t];
    for (std::uint32_t p = 0; p < teacher.post_count && p < kUiMaxPosts; ++p) {
      if (teacher.posts[p].subject == subject || teacher.posts[p].conversation_subject == subject) return true;
    }
  }
  return false;
}

// A teacher counts as in use for any one of three reasons: standby or support hours, one own post
// that is not a copy, or a post of another teacher that names this teacher as partner. A teacher
// whose posts are all copies and whom no one names as partner is not in use.
bool teacher_in_use(int t) {
  const UiTeacher& teacher = g_ui_teachers[t];
  if (teacher.standby_hours > 0 || teacher.support_hours > 0) return true;
  for (std::uint32_t p = 0; p < teacher.post_count && p < kUiMaxPosts; ++p) {
    if (!teacher.posts[p].copy) return true;
  }
  for (int o = 0; o < teacher_count(); ++o) {
    if (o == t) continue;
    const UiTeacher& other = g_ui_teachers[o];
    for (std::uint32_t p = 0; p < other.post_count && p < kUiMaxPosts; ++p) {
      if (other.posts[p].partner == t) return true;
    }
  }
  return false;
}

}  // namespace

Csissiedit::Csissiedit() : CResizableDialog(kTemplate) {}

// Registers the SISSI dialog templates before the modal loop needs them.
LResult Csissiedit::DoModal() {
  ui_register_sissi_templates();
  return CResizableDialog::DoModal();
}

void Csissiedit::DoDataExchange(DataExchange& dx) {
  const int lists[4] = {kSchoolListId, kClassListId, kSubjectListId, kTeacherListId};
  for (int i = 0; i < 4; ++i) dx.Control(lists[i], m_lists[i]);
  const int counts[3] = {kClassCountId, kSubjectCountId, kTeacherCountId};
  for (int i = 0; i < 3; ++i) dx.Control(counts[i], m_counts[i]);
  dx.Control(kElementId, m_element);
  dx.Control(kIdEditId, m_id);
  dx.Control(kHelpId, m_help);
  dx.Control(kAcceptId, m_accept);
  dx.Control(kHideSubjectsId, m_hide_subjects);
  dx.Control(kHideTeachersId, m_hide_teachers);
  dx.Control(kRereadId, m_reread);
  dx.Control(kSaveId, m_save);
  dx.Control(kAbandonId, m_abandon);
  dx.Control(kHelpButtonId, m_help_button);
}

bool Csissiedit::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  ui_set_current_dialog_title("Aggiusta Codici Sissi");
  FitIntoPageArea();
  ShowGrip(false);
  // All four lists get the same first-column width, taken from the teacher heading at 16 pixels
  // per character, so their columns line up. The other two columns get 8 pixels per heading
  // character.
  int first_width = static_cast<int>(std::strlen(kHeads[3].Get())) * 16;
  for (int i = 0; i < 4; ++i) {
    m_lists[i].SetExtendedStyle(m_lists[i].GetExtendedStyle() | kLvsExGridLines | kLvsExFullRowSelect);
    m_lists[i].InsertColumn(0, kHeads[i].Get(), kLvcfmtLeft, first_width);
    m_lists[i].InsertColumn(1, kCodeHead.Get(), kLvcfmtLeft, static_cast<int>(std::strlen(kCodeHead.Get())) * 8);
    m_lists[i].InsertColumn(2, kNoteHead.Get(), kLvcfmtLeft, static_cast<int>(std::strlen(kNoteHead.Get())) * 8);
  }
  // Matches the 80-character cut applied to both edit fields in Accept.
  m_id.SetLimitText(80);
  FillLists();
  m_help.SetText(kExplanation);
  return true;
}

// The lists are rebuilt from the model each time, so every change to the model must be followed by
// this call. The school list has one row and is never counted. List numbers 1 to 3 (classes,
// subjects, teachers) feed m_missing[0..2] and the three count fields.
void Csissiedit::FillLists() {
  for (ListView& list : m_lists) list.DeleteAllItems();
  m_lists[0].InsertItem(0, g_ui_header.school_name);
  m_lists[0].SetItemText(0, 1, g_ui_settings.sissi_school_id);
  auto add = [&](int list, const std::string& name, const char* id) {
    int at = m_lists[list].InsertItem(m_lists[list].GetItemCount(), name);
    m_lists[list].SetItemText(at, 1, id);
    if (og_sissi_id_missing(id)) {
      m_lists[list].SetItemText(at, 2, kNotDefined.Get());
      ++m_missing[list - 1];
    }
  };
  // Counts restart at zero on each fill, before the first call of add.
  std::memset(m_missing, 0, sizeof m_missing);
  for (int c = 0; c < class_count(); ++c) add(1, trimmed(g_ui_structure.classes[c].code), g_ui_structure.classes[c].sissi_id);
  for (int s = 0; s < subject_count(); ++s) {
    const UiSubject& subject = g_ui_structure.subjects[s];
    // Hidden subjects and, below, excluded teachers are neither listed nor counted as missing.
    if (!subject.hidden) add(2, subject.name, subject.sissi_id);
  }
  for (int t = 0; t < teacher_count(); ++t) {
    if (!g_ui_teachers[t].sissi_excluded) add(3, g_ui_teachers[t].name, g_ui_teachers[t].sissi_id);
  }
  // Class, subject and teacher rows are sorted ascending by name. The single school row needs no
  // sort.
  for (int i = 1; i < 4; ++i) ui_sort_list_by_column(m_lists[i], 0, 0, kListSortAscending);
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_missing[i]);
    m_counts[i].SetWindowText(text);
    m_counts[i].SetColorValues(m_missing[i] > 0 ? kMissingColour : kCompleteColour, kNoColor);
    any = any || m_missing[i] > 0;
  }
  // Re-reading an export is offered only while some class, subject or teacher still lacks an
  // identifier.
  m_reread.EnableWindow(any);
  // Every column keeps its width from the headings and only the widest
  // gives way when they do not fit: the names and codes are the page's data.
  for (ListView& list : m_lists) ui_fit_list_columns(list, -1, -1, false);
}

bool Csissiedit::OnCommand(WParam w, LParam l) {
  if (command_code(w) == kBnClicked) {
    switch (command_id(w)) {
      case kAcceptId: Accept(); return true;
      case kHideSubjectsId: HideSubjects(); return true;
      case kHideTeachersId: HideTeachers(); return true;
      case kRereadId: Reread(); return true;
      case kSaveId: Save(); return true;
      // Abandon ends the page without saving; changes already made in the model are not undone
      // here.
      case kAbandonId: EndDialog(kIdCancel); return true;
      case kHelpButtonId: m_help.SetText(kRereadHelp); return true;
      default: break;
    }
  }
  return CResizableDialog::OnCommand(w, l);
}

// The list whose control id matches the sender handles the notification. A column click sorts that
// list by the clicked column. A row becoming both selected and focused, or the list taking focus,
// loads the selection through Choose with the 1-based list number. Any other notification from a
// list is consumed without action.
bool Csissiedit::OnNotify(WParam w, LParam l, LResult* result) {
  auto* header = reinterpret_cast<NotifyHeader*>(l);
  for (int i = 0; header && i < 4; ++i) {
    if (header->id != m_lists[i].GetDlgCtrlID()) continue;
    if (header->code == kLvnColumnClick) {
      ui_sort_list_by_column(m_lists[i], reinterpret_cast<ListViewNotify*>(l)->subitem, 0, 0);
      return true;
    }
    auto* change = reinterpret_cast<ListViewNotify*>(l);
    bool chosen = header->code == kLvnItemChanged && (change->new_state & kLvisSelected) &&
                  (change->new_state & kLvisFocused);
    if (chosen || header->code == kNmSetFocus) Choose(i + 1);
    return true;
  }
  return CResizableDialog::OnNotify(w, l, result);
}

// With no selected row, the earlier choice and the edit fields stay as they were. Otherwise
// m_chosen_list records which list the element came from, for Accept.
void Csissiedit::Choose(int list) {
  int row = m_lists[list - 1].GetNextItem(-1, kLvniSelected);
  if (row < 0) return;
  m_chosen_list = list;
  m_element.SetWindowText(m_lists[list - 1].GetItemText(row, 0));
  m_id.SetWindowText(m_lists[list - 1].GetItemText(row, 1));
}

// The element name finds the record and the cleaned edit text becomes its identifier. Classes
// match on their trimmed code. For classes, subjects and teachers, only the first record with that
// name is changed. The school case ignores the name. With nothing chosen (0), the method returns
// without refilling.
void Csissiedit::Accept() {
  std::string name = m_element.GetWindowText().substr(0, 80);
  char cleaned[kUiNameSize];
  og_clean_name(cleaned, m_id.GetWindowText().substr(0, 80).c_str());
  std::string id = cleaned;
  switch (m_chosen_list) {
    case 1: store(g_ui_settings.sissi_school_id, sizeof g_ui_settings.sissi_school_id, id); break;
    case 2:
      for (int c = 0; c < class_count(); ++c) {
        if (trimmed(g_ui_structure.classes[c].code) != name) continue;
        store(g_ui_structure.classes[c].sissi_id, sizeof g_ui_structure.classes[c].sissi_id, id);
        break;
      }
      break;
    case 3:
      for (int s = 0; s < subject_count(); ++s) {
        if (name != g_ui_structure.subjects[s].name) continue;
        store(g_ui_structure.subjects[s].sissi_id, sizeof g_ui_structure.subjects[s].sissi_id, id);
        break;
      }
      break;
    case 4:
      for (int t = 0; t < teacher_count(); ++t) {
        if (name != g_ui_teachers[t].name) continue;
        store(g_ui_teachers[t].sissi_id, sizeof g_ui_teachers[t].sissi_id, id);
        break;
      }
      break;
    default: return;
  }
  FillLists();
}

void Csissiedit::HideSubjects() {
  for (int s = 0; s < subject_count(); ++s) {
    UiSubject& subject = g_ui_structure.subjects[s];
    // Subjects whose names equal the standby or support word of the current language (compared
    // without case) are never hidden, even without posts.
    if (kt::cp1252_casecmp(subject.name, kStandbyWord.Get()) == 0) continue;
    if (kt::cp1252_casecmp(subject.name, kSupportWord.Get()) == 0) continue;
    // Hiding only sets the flag; the subject's identifier is kept.
    if (!named_post(s)) subject.hidden = 1;
  }
  FillLists();
}

void Csissiedit::HideTeachers() {
  for (int t = 0; t < teacher_count(); ++t) {
    if (teacher_in_use(t)) continue;
    // The identifier is cleared as well as the teacher being excluded, so the teacher leaves both
    // the list and the missing count.
    std::memset(g_ui_teachers[t].sissi_id, 0, sizeof g_ui_teachers[t].sissi_id);
    g_ui_teachers[t].sissi_excluded = 1;
  }
  FillLists();
}

void Csissiedit::Reread() {
  // Re-reading runs only when ui_language() returns 0, the case for which the Italian explanation
  // applies; for any other value the user gets a message and nothing else happens.
  if (ui_language() != 0) {
    ui_message_box(kItalianOnly.Get());
    return;
  }
  Csissi import;
  import.m_code_correction = 1;
  import.DoModal();
  // The school files are read again before refilling, so the lists show what the import page left.
  og_read_school_files(0);
  FillLists();
}

// Enter acts according to focus: it accepts in the identifier field, saves on Save, and abandons
// on Abandon. Anywhere else it does nothing, so Enter alone never closes the page.
void Csissiedit::OnOK() {
  Window* focus = Window::GetFocus();
  if (focus == &m_id) return Accept();
  if (focus == &m_save) return Save();
  if (focus == &m_abandon) return EndDialog(kIdCancel);
}

void Csissiedit::OnCancel() { EndDialog(kIdCancel); }

void Csissiedit::Save() {
  // A pending choice is accepted first, so the identifier typed in the edit field is saved too.
  if (m_chosen_list != 0) Accept();
  // Without the school's own identifier the save is refused. The school row is then selected and
  // focused, which through OnNotify loads it into the edit fields.
  if (g_ui_settings.sissi_school_id[0] == 0) {
    ui_message_box("Occorre assegnare un codice numerico alla scuola!");
    m_lists[0].SetItemState(0, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
    m_lists[0].SetFocus();
    return;
  }
  char& status = g_ui_structure.status[kStatusSissiOrigin];
  // The status moves to '1' from anything below '1', and to '2' from '1' or higher. For example,
  // '0' becomes '1', '1' becomes '2' and '2' stays '2'.
  status = status < '1' ? '1' : '2';
  // If saving fails the page stays open with the edited model.
  if (!og_save_school_files()) return;
  EndDialog(kSaved);
}
