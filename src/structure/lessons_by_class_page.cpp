// Behaviour of the lessons-by-class page (see lessons_by_class_page.h).
// Choosers hold names; the page looks them up by name when a choice is
// made, so a refill after a rename or an addition never leaves a stale
// index behind. A grid row refers to its hour by teacher, subject, second
// teacher, conversation subject and lab, never by post index, because a
// move may remove or merge posts.
//
// Wrong clicks beep; refusals are OK message boxes in the user's language;
// a move that cannot be made (no hour left, 40 posts) changes nothing.
#include "structure/lessons_by_class_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/text_lines.h"
#include "platform/cp1252.h"
#include "schooldata/description_reader.h"
#include "schooldata/model_utilities.h"
#include "schooldata/school_files.h"
#include "schooldata/description_writer.h"
#include "schooldata/model_lookups.h"
#include "schooldata/structure_file.h"
#include "schooldata/ui_school_model.h"
#include "shell/home_page.h"
#include "shell/list_utilities.h"
#include "shell/message_box.h"
#include "structure/input_box.h"
#include "structure/labs_page.h"
#include "structure/saved_timetable_rename.h"
#include "structure/shared_texts.h"
#include "structure/subject_dictionary.h"
#include "structure/subjects_page.h"
#include "structure/teacher_page_texts.h"

using namespace kt::ui;

// Shared by every opening of this page: set from the check box, or by a Yes to the question asked
// after the first confirmed save. While it is set, ChangeClass saves without asking.
bool g_lacoco_save_without_asking = false;

namespace {

using shared_text::kNobody;
using shared_text::kTooManyTeachers;
using shared_text::kNeedsLetter;
using shared_text::kSaveNextWithoutAsking;

// Column widths the user set, kept for the whole run of the program.
ListColumnWidths g_column_widths{};

// The order of these headings fixes the column numbers the page switches on: 0 hour, 1 subject, 2
// teacher, 3 joint class, 4 hours here, 5 extended, 6 teacher total, 7 twin teacher, 8 twin total,
// 9 conversation subject, 10 lab, 11 lab hours, 12 subgroup, 13 extended hour.
const MlText kHeadings[Clacoco::kColumns] = {
    {"Ora", "Std.", "Hour"},
    {"Materia", "Fach", "Subject"},
    {"Professore", "Lehrer", "Teacher"},
    {"Classe Articolata", "Verbundene Klasse", "Joint class"},
    {"Ore in questa Classe", "Stunden in dieser Klasse", "Hours in this class"},
    {"Prolungate", "Verlängert"_cp, "Extended"},
    {"Ore di Lezione totali del Professore", "Gesamtstunden des Lehrers", "Teacher's total hours"},
    {"Professore Compresente", "Mitanwesender Lehrer", "Twin teacher"},
    {"Ore di Lezione totali del Professore", "Gesamtstunden des Lehrers", "Teacher's total hours"},
    {"Materia di Compresenza / Conversazione", "Fach der Mitanwesenheit", "Twin teaching subject"},
    {"Laboratorio", "Labor", "Lab"},
    {"Ore Laboratorio", "Laborstunden", "Lab hours"},
    {"Sottogruppo", "Untergruppe", "Subgroup"},
    {"Ora prolungata", "Verlängerte Stunde"_cp, "Extended hour"},
};
// Shown when the page opens and by the help and how-to buttons.
const MlText kStartHelp = {
    "Selezionate una Classe, poi selezionate un'ORA di Lezione e servitevi di questa pagina per organizzare le "
    "MATERIE di insegnamento, le Ore in COMPRESENZA (e Conversazione) e le Ore in Laboratorio.",
    "Wählen Sie eine Klasse, dann eine UnterrichtsSTUNDE, und ordnen Sie hier die FÄCHER, die Stunden in "
    "MITANWESENHEIT und die Laborstunden."_cp,
    "Select a class, then a lesson HOUR, and use this page to organise the SUBJECTS, the TWIN TEACHER hours and "
    "the lab hours."};
// Shown on every column click. The advice works because SortByColumn uses a stable sort, so rows
// that tie on the second key keep the order the first sort gave them.
const MlText kSortHelp = {
    "SUGGERIMENTO: se volete vedere, ad esempio, i dati ordinati per Professore e per Materia,  dovete ordinare la "
    "tabella delle Classi clickando PRIMA sulla colonna MATERIA, e DOPO sulla colonna Professore.",
    "TIPP: um die Daten z.B. nach Lehrer und Fach zu ordnen, klicken Sie ZUERST auf die Spalte FACH und DANN auf "
    "die Spalte Lehrer."_cp,
    "TIP: to see the data sorted, for example, by teacher and subject, click FIRST on the SUBJECT column and THEN "
    "on the Teacher column."};
// ShowHour shows this for columns 1, 3 and 4; the next three texts are for columns 2, 7/9/10 and
// 12.
const MlText kSubjectHelp = {
    "Potete attribuire questa Ora di Lezione a una Materia diversa. Se la Materia non appare nell'elenco, potete "
    "aggiungerla con il tasto \"nuova\".\nPer le ore di Laboratorio o Compresenza selezionate le colonne a destra.",
    "Sie können diese Stunde einem anderen Fach geben. Fehlt das Fach, fügen Sie es mit \"nuova\" hinzu."_cp,
    "You can give this hour to another subject. If the subject is not listed, add it with \"nuova\"."};
const MlText kTeacherHelp = {
    "Potete attribuire questa Ora di Lezione a un Professore diverso. Se il Professore non appare nell'elenco, "
    "potete aggiungerla con il tasto \"nuovo\".\nPer le ore di Laboratorio o Compresenza selezionate le colonne a "
    "destra.",
    "Sie können diese Stunde einem anderen Lehrer geben. Fehlt der Lehrer, fügen Sie ihn mit \"nuovo\" hinzu."_cp,
    "You can give this hour to another teacher. If the teacher is not listed, add them with \"nuovo\"."};
const MlText kCoTeachingHelp = {
    "Potete cambiare Professore in Compresenza, Laboratorio o Materia di Compresenza per l'Ora che avete "
    "selezionato.",
    "Sie können den mitanwesenden Lehrer, das Labor oder das Fach der Mitanwesenheit dieser Stunde ändern."_cp,
    "You can change the twin teacher, the lab or the twin teaching subject of the selected hour."};
const MlText kSubgroupHelp = {
    "Potete definire un Sottogruppo, dichiarando che le lezioni per la Materia avvengono contemporaneamente a "
    "quelle di un altra. La Classe allora si scinde i due o più Sottogruppi."_cp,
    "Sie können eine Untergruppe festlegen: die Stunden des Faches liegen gleichzeitig mit denen eines anderen."_cp,
    "You can define a subgroup: the lessons of the subject take place at the same time as those of another."};
// Shown by OnSubgroup when the chosen parallel subject is one the same teacher already has in this
// class.
const MlText kSubgroupOwnSubject = {
    "Il Professore insegna già questa Materia nella Classe: il Sottogruppo deve essere parallelo alla Materia di "
    "un ALTRO Professore."_cp,
    "Der Lehrer unterrichtet dieses Fach bereits in der Klasse: die Untergruppe muss parallel zum Fach eines "
    "ANDEREN Lehrers liegen."_cp,
    "The teacher already teaches this subject in the class: the subgroup must be parallel to the subject of "
    "ANOTHER teacher."};
// These two replace the subject and teacher help once a click on a purely frontal hour starts a
// join.
const MlText kJoinSubjectHelp = {
    "Potete modificare la Materia, oppure spostare l'Ora in compresenza. Selezionate l'Ora dove questa deve essere "
    "messa in compresenza scegliendo una delle caselle colorate di Giallo.",
    "Sie können das Fach ändern oder die Stunde in Mitanwesenheit legen: wählen Sie eines der GELBEN Felder."_cp,
    "You can change the subject, or move the hour into twin teaching: choose one of the YELLOW cells."};
const MlText kJoinTeacherHelp = {
    "Potete modificare il Professore, oppure spostare l'Ora in compresenza. Selezionate l'Ora dove questa deve "
    "essere messa in compresenza scegliendo una delle caselle colorate di Giallo.",
    "Sie können den Lehrer ändern oder die Stunde in Mitanwesenheit legen: wählen Sie eines der GELBEN Felder."_cp,
    "You can change the teacher, or move the hour into twin teaching: choose one of the YELLOW cells."};
const MlText kNewHourHelp = {"Potete aggiungere una Materia e un Professore per creare un'Ora di Lezione Frontale.",
                             "Wählen Sie Fach und Lehrer für eine neue Frontalstunde."_cp,
                             "Choose a subject and a teacher to create a new frontal lesson hour."};
// The %s takes a class label; ShowHour shows this for rows owned by a main joint class, which
// cannot be edited from here.
const MlText kEditMainClass = {"Per questo elemento, modificare la classe %s (Classe articolata Principale)",
                               "Für dieses Element die Klasse %s ändern (Hauptklasse des Verbundes)"_cp,
                               "For this item, change class %s (main joint class)"};
const MlText kEditJointList = {
    "Per modificare la lista delle classi articolate, modificare il docente %s al punto 6C della configurazione",
    "Um die Liste der verbundenen Klassen zu ändern, den Lehrer %s in Schritt 6C der Konfiguration ändern"_cp,
    "To change the list of joint classes, change teacher %s in step 6C of the configuration"};
const MlText kRenamePrompt = {"Ridenominazione - nuovo Nome del Professore?", "Umbenennen - neuer Name des Lehrers?",
                              "Rename - new name of the teacher?"};
const MlText kNameTaken = {"Nome già in uso. Impossibile ridenominare."_cp,
                           "Name schon vergeben. Umbenennen unmöglich."_cp, "Name already in use. Cannot rename."};
const MlText kNewTeacherPrompt = {"Aggiunta di un Professore - Nome del nuovo Professore?",
                                  "Neuer Lehrer - Name des neuen Lehrers?", "New teacher - name of the new teacher?"};
const MlText kTooShort = {"Inserire un nome lungo almeno 4 caratteri", "Bitte einen Namen mit mindestens 4 Zeichen",
                          "Please enter a name of at least 4 characters"};
const MlText kExists = {"Già esistente. Non inserito."_cp, "Schon vorhanden. Nicht eingefügt."_cp,
                        "Already exists. Not inserted."};
const MlText kSaveClass = {"I dati di %s sono stati modificati. Salvo le modifiche?",
                           "Die Daten von %s wurden geändert. Änderungen speichern?"_cp,
                           "The data of %s have been changed. Save the changes?"};
// The same in all three languages, so the placeholder subject SeparateHours may create has one
// name whatever the language.
const MlText kToDefine = {"DEFINIRE LA MATERIA", "DEFINIRE LA MATERIA", "DEFINIRE LA MATERIA"};
const MlText kYesText = {"si", "ja", "yes"};
const MlText kDeleteLesson = {"Cancella questa Ora di Lezione", "Diese Unterrichtsstunde löschen"_cp,
                              "Delete this lesson hour"};
// The %s takes one of the three kinds below; EnableForColumn picks it from the current hour.
const MlText kDeleteKind = {"Cancella questa Ora di %s", "Diese Stunde %s löschen"_cp, "Delete this %s hour"};
const MlText kKindLab = {"Laboratorio", "Labor", "Lab"};
const MlText kKindAssistedLab = {"I.T.P. Laboratorio", "Laborassistent", "Lab assistant"};
const MlText kKindCoTeaching = {"Compresenza", "Mitanwesenheit", "Twin teaching"};

// The answers ChangeClass compares with the result of ui_message_box_type for Yes and No. Any
// other answer, such as Cancel, is handled as a refusal to leave the class.
constexpr int kYes = 6, kNo = 7;

// How many lab entries the page walks, through dictionary_count with kUiMaxLabs as its second
// argument.
int lab_count() { return dictionary_count(g_ui_structure.lab_count, kUiMaxLabs); }

// Reads at most kUiNameSize - 1 characters, so a name that fills its array without a terminator
// still gives a bounded text.
std::string field(const char* name) { return std::string(name, strnlen(name, kUiNameSize - 1)); }
// An index out of range, including -1 for "no teacher", gives an empty text, so empty grid cells
// and empty chooser selections need no separate case.
std::string teacher_name(int t) { return t >= 0 && t < og_teacher_count() ? field(g_ui_teachers[t].name) : ""; }
std::string subject_name(int s) { return s >= 0 && s < og_subject_count() ? field(g_ui_structure.subjects[s].name) : ""; }

// The output buffer is the input's length plus a terminator; or_title_case writes into it.
std::string title_case(const std::string& text) {
  std::vector<char> out(text.size() + 1);
  or_title_case(out.data(), text.c_str());
  return out.data();
}

std::string number(int n) { return std::to_string(n); }

// The two subjects of a subgroup are held at once, so a teacher with both in
// one class would be with both halves: the engine refuses such a pair.
bool teaches_in_class(const UiTeacher& teacher, int subject, int class_index) {
  // The unary plus reads post_count as a plain value for std::min, and the cap keeps p inside the
  // posts array.
  for (int p = 0; p < int(std::min<std::uint32_t>(+teacher.post_count, kUiMaxPosts)); ++p)
    if (teacher.posts[p].subject == subject && teacher.posts[p].class_index == class_index) return true;
  return false;
}

// Compares case-insensitively in cp1252 and returns the first match. An empty name never matches,
// so it gives -1.
int find_teacher(const std::string& name) {
  for (int t = 0; t < og_teacher_count(); ++t)
    if (!name.empty() && kt::cp1252_casecmp(g_ui_teachers[t].name, name.c_str()) == 0) return t;
  return -1;
}

// An ordinary or conversation subject of this name; created hidden with the
// type when absent (automatic subjects of co-teaching hours); -1 when full.
int subject_with_type(const char* name, char type, bool hidden) {
  // Reuses a subject only when both the name (up to kUiNameSize - 1 characters) and the type
  // match. A subject of the same name with another type does not count here; free_subject_name is
  // what avoids that clash.
  for (int s = 0; s < og_subject_count(); ++s)
    if (std::strncmp(g_ui_structure.subjects[s].name, name, kUiNameSize - 1) == 0 &&
        g_ui_structure.subjects[s].type == type)
      return s;
  // Full table: callers take -1 as a move that cannot be made and beep.
  if (og_subject_count() >= kUiMaxSubjects) return -1;
  int s = og_subject_count();
  UiSubject& fresh = g_ui_structure.subjects[s];
  // The new entry is zeroed before it is named, so no field of a subject deleted earlier in that
  // slot survives.
  std::memset(&fresh, 0, sizeof fresh);
  dictionary_copy_name(fresh.name, name);
  fresh.type = type;
  fresh.hidden = hidden ? 1 : 0;
  // The count is raised last, after the entry is filled.
  g_ui_structure.subject_count = std::uint32_t(s + 1);
  return s;
}

// A name not yet used by a subject of the other type: characters from
// `first` on are raised in turn until the name is free.
std::string free_subject_name(std::string name, char type, std::size_t first) {
  // Only a subject of another type makes a name taken; one of the same type is left for
  // subject_with_type to reuse. At position k a character below 'Z' is raised by one; at 'Z' or
  // above, k moves on, wrapping to 0. For example "AB" taken: "BB", "CB" and so on up to "ZB",
  // then the second letter rises. The 4096-try cap ends the loop when every variant is taken. An
  // empty name never enters the loop.
  for (std::size_t k = first, tries = 0; tries < 4096 && k < name.size(); ++tries) {
    bool taken = false;
    for (int s = 0; s < og_subject_count() && !taken; ++s)
      taken = g_ui_structure.subjects[s].type != type &&
              std::strncmp(g_ui_structure.subjects[s].name, name.c_str(), kUiNameSize - 1) == 0;
    if (!taken) break;
    // Read as unsigned so cp1252 letters above 127 compare with 'Z' as large values and are
    // skipped, not raised.
    auto& c = reinterpret_cast<unsigned char&>(name[k]);
    if (c < 'Z')
      ++c;
    else
      k = (k + 1) % std::max<std::size_t>(1, name.size());
  }
  return name;
}

// Every post with a lab and no partner gets its own teacher as partner.
void give_lab_posts_their_teacher() {
  // Run before a class change and before leaving the page. It makes a lab post's own teacher its
  // partner, the same rule SetCoTeaching uses when a lab is chosen with no second teacher.
  for (int t = 0; t < og_teacher_count(); ++t)
    for (int p = 0; p < dictionary_count(g_ui_teachers[t].post_count, kUiMaxPosts); ++p) {
      UiTeachingPost& post = g_ui_teachers[t].posts[p];
      if (post.lab >= 0 && post.partner < 0) post.partner = t;
    }
}

// The page whose window was made last: its grid's Delete key acts on it.
Clacoco* g_open_page = nullptr;

}  // namespace

// Ties each control to its id through one table. The two help buttons and the kStatics labels use
// consecutive ids from their first id.
void Clacoco::DoDataExchange(DataExchange& dx) {
  const std::pair<int, Window*> bindings[] = {
      {kClassId, &m_classes},
      {kPrevId, &m_prev},
      {kNextId, &m_next},
      {kCountId, &m_count},
      {kBuildingTextId, &m_building_text},
      {kGridId, &m_grid},
      {kSubjectId, &m_subject},
      {kNewSubjectId, &m_new_subject},
      {kTeacherId, &m_teacher},
      {kNewTeacherId, &m_new_teacher},
      {kLabId, &m_lab},
      {kNewLabId, &m_new_lab},
      {kConversationId, &m_conversation},
      {kNewConversationId, &m_new_conversation},
      {kSecondId, &m_second},
      {kNewSecondId, &m_new_second},
      {kSubgroupId, &m_subgroup},
      {kAddHourId, &m_add_hour},
      {kAddHour2Id, &m_add_hour2},
      {kDeleteId, &m_delete},
      {kAnotherId, &m_another},
      {kSeparateId, &m_separate},
      {kRenameId, &m_rename},
      {kSaveId, &m_save},
      {kAbandonId, &m_abandon},
      {kSave2Id, &m_save2},
      {kAbandon2Id, &m_abandon2},
      {kAutoSaveId, &m_auto_save},
      {kHelpPaneId, &m_help},
      {kHowToId, &m_how_to},
  };
  for (const auto& [id, control] : bindings) dx.Control(id, *control);
  for (int i = 0; i < 2; ++i) dx.Control(kFirstHelpButtonId + i, m_help_buttons[std::size_t(i)]);
  for (int i = 0; i < kStatics; ++i) dx.Control(kFirstStaticId + i, m_statics[std::size_t(i)]);
}

// Clears the pointer only when it still points to this page, so a page made later keeps its Delete
// key.
Clacoco::~Clacoco() {
  if (g_open_page == this) g_open_page = nullptr;
}

// The grid's Delete key handler. It checks that the page's window still exists. It beeps on every
// press, then deletes the current hour the way the Delete button does, but without the join check
// that OnCommand wraps around that button.
void ui_lacoco_delete_key() {
  if (g_open_page == nullptr || !g_open_page->IsWindow()) return;
  message_beep(kBeepSimple);
  g_open_page->DeleteHour();
}

// The base dialog is set up first, so the controls exist before columns and items are added.
bool Clacoco::OnInitDialog() {
  CDictionaryPage::OnInitDialog();
  StartPage("6B Vedi per classi");
  // Column widths the user set earlier in this run are restored right after the columns are made.
  for (int c = 0; c < kColumns; ++c) m_grid.InsertColumn(c, kHeadings[c].Get());
  ui_restore_list_column_widths(m_grid, g_column_widths);
  // The grid passes flag 2 for a cell reached with the keys, which ShowHour handles more quietly
  // than a click.
  m_grid.m_on_cell_selected = [this](int row, int column, int flag) { ShowHour(row, column, flag == 2); };
  g_open_page = this;
  m_grid.m_on_delete_key = ui_lacoco_delete_key;
  // Classes with an empty code are left out of the chooser, so chooser positions need not match
  // class indexes; the page therefore always finds classes by label.
  for (int c = 0; c < og_class_count(); ++c)
    if (g_ui_structure.classes[c].code[0]) m_classes.AddString(std::string(og_class_label(c)));
  m_class = g_selected_class;
  // A saved class out of range falls back to the first class, or -1 when there are none, and the
  // result is written back to the shared selection.
  if (m_class < 0 || m_class >= og_class_count()) m_class = og_class_count() > 0 ? 0 : -1;
  g_selected_class = m_class;
  if (m_class >= 0) m_classes.SetCurSel(m_classes.FindStringExact(-1, std::string(og_class_label(m_class))));
  FillChoosers();
  m_auto_save.SetCheck(g_lacoco_save_without_asking ? 1 : 0);
  m_help.SetTextML(&kStartHelp);
  m_asked_auto_save = false;
  // No hour is current until a cell is picked; EnableForColumn(-1) then disables every editing
  // control.
  m_hour = ClassHour{};
  m_hour.class_index = m_class;
  BuildRows();
  EnableForColumn(-1);
  return true;
}

void Clacoco::FillChoosers() {
  // Every chooser is emptied and filled again from the model, so a chooser never keeps the name of
  // an entry that was renamed or added.
  for (ComboBox* c : {&m_subject, &m_teacher, &m_lab, &m_conversation, &m_second, &m_subgroup}) c->ResetContent();
  // Entry 0 of the subgroup chooser stands for "no subgroup"; ShowHour and OnSubgroup both rely on
  // that position.
  m_subgroup.AddString(kNobody.Get());
  for (int s = 0; s < og_subject_count(); ++s) {
    const UiSubject& subject = g_ui_structure.subjects[s];
    if (!subject.name[0]) continue;
    // Type 'C' subjects go only to the conversation chooser, hidden ones included. Hidden subjects
    // of other types appear in neither the subject nor the subgroup chooser.
    if (subject.type == 'C') {
      m_conversation.AddString(field(subject.name));
    } else if (!subject.hidden) {
      m_subject.AddString(field(subject.name));
      m_subgroup.AddString(field(subject.name));
    }
  }
  for (int l = 0; l < lab_count(); ++l)
    if (g_ui_structure.labs[l].name[0]) m_lab.AddString(field(g_ui_structure.labs[l].name));
  // Teachers are added in index order to both the frontal and the second-teacher chooser.
  for (int t = 0; t < og_teacher_count(); ++t) {
    m_teacher.AddString(teacher_name(t));
    m_second.AddString(teacher_name(t));
  }
}

// Rebuilding the rows ends any join, because the painted target cells go with the old rows. The
// grid may not exist yet when this runs during setup.
void Clacoco::BuildRows() {
  m_joining = false;
  m_rows = m_class >= 0 ? class_hours_build_rows(m_class) : std::vector<ClassHourRow>{};
  if (m_grid.IsWindow()) ShowRows();
}

// Each row's cells are set from its ClassHourRow; text 0 becomes the row's own label when the row
// is inserted, so the loop that sets cells starts at column 1.
void Clacoco::ShowRows() {
  m_grid.ClearAll();
  int subgroups = 0;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const ClassHourRow& r = m_rows[i];
    int row = m_grid.InsertRow(int(i), number(int(i) + 1));
    std::string joint;
    // Joint text: the main class first, then every articulated class, separated by blanks, all in
    // upper case.
    if (r.main_class >= 0) joint = std::string(og_class_label(r.main_class));
    for (int c : r.articulated)
      if (c >= 0) joint += (joint.empty() ? "" : " ") + std::string(og_class_label(c));
    kt::cp1252_make_upper(joint.data());
    std::string lab;
    // A lab in the class's own building shows in title case and one in another building as stored,
    // so the case of the name shows where the lab is. A lab group shows with a " gruppo: " prefix
    // instead.
    if (r.lab >= 0 && r.lab < lab_count()) {
      const UiLab& l = g_ui_structure.labs[r.lab];
      bool elsewhere = m_class >= 0 && l.building != g_ui_structure.classes[m_class].building;
      lab = elsewhere ? field(l.name) : title_case(field(l.name));
    } else if (r.lab_group >= 0 && r.lab_group < kUiMaxLabGroups) {
      lab = " gruppo: " + field(g_ui_structure.lab_groups[r.lab_group].name);
    }
    // A teacher with no hours at all leaves the per-class hour columns blank instead of showing
    // zeros.
    bool any_hours = r.total_hours > 0;
    const std::string texts[kColumns] = {number(int(i) + 1),
                                         title_case(subject_name(r.subject)),
                                         teacher_name(r.teacher),
                                         joint,
                                         any_hours ? number(r.hours_in_class) : "",
                                         any_hours ? number(r.extended_in_class) : "",
                                         number(r.total_hours),
                                         teacher_name(r.second_teacher),
                                         r.second_total ? number(r.second_total) : "",
                                         subject_name(r.conversation),
                                         lab,
                                         r.lab_hours ? number(r.lab_hours) : "",
                                         subject_name(r.subgroup),
                                         r.extended ? kYesText.Get() : ""};
    for (int c = 1; c < kColumns; ++c) m_grid.SetItemText(row, c, texts[c]);
    // Changed rows show in their own colour; the hour column keeps the
    // grid's, where the row the change moved to shows as highlighted.
    if (r.changed)
      for (int c = 1; c < kColumns; ++c) m_grid.PaintCell(row, c, rgb(255, 230, 160));
    // Rows with a subgroup are counted so the count label can show the total and the count without
    // them: 12 rows, 3 of them subgroups, shows "12/9".
    if (r.subgroup >= 0) ++subgroups;
  }
  // Until the user sizes a column, each is as wide as its heading and its
  // widest text, then headings give way where that keeps the columns
  // within the list: the list scrolls sideways rather than cut a text.
  if (std::all_of(g_column_widths.begin(), g_column_widths.end(), [](std::uint16_t w) { return w == 0; })) {
    for (int c = 0; c < kColumns; ++c)
      m_grid.SetColumnWidth(c, std::max(ui_list_heading_width(m_grid, c), ui_list_content_width(m_grid, c)));
    fit_list_columns_to_data(m_grid);
  }
  int rows = int(m_rows.size());
  m_count.SetWindowText(subgroups ? number(rows) + "/" + number(rows - subgroups) : number(rows));
  // The building name shows only when the school has two or more buildings and a class is chosen.
  // The class's building index is clamped into the buildings array.
  bool buildings = g_ui_settings.building_count >= 2 && m_class >= 0;
  m_building_text.SetWindowText(
      buildings
          ? field(g_ui_settings
                      .buildings[std::clamp<int>(g_ui_structure.classes[m_class].building, 0, kUiMaxBuildings - 1)]
                      .name)
          : "");
}

// Each click on a column flips its own direction, and the first click sorts ascending. Columns 0,
// 3, 12 and 13 are not sorted, but the rows are shown again all the same.
void Clacoco::SortByColumn(int column) {
  m_help.SetTextML(&kSortHelp);
  if (column < 0 || column >= kColumns) return;
  int& direction = m_directions[std::size_t(column)];
  direction = direction == 1 ? -1 : 1;
  auto key_name = [column](const ClassHourRow& r) {
    switch (column) {
      case 1:
        return subject_name(r.subject);
      case 2:
        return teacher_name(r.teacher);
      case 7:
        return teacher_name(r.second_teacher);
      case 9:
        return subject_name(r.conversation);
      default:
        // The default case is column 10, the lab name; by_name below keeps other columns from
        // reaching it.
        return r.lab >= 0 && r.lab < lab_count() ? field(g_ui_structure.labs[r.lab].name) : std::string();
    }
  };
  auto key_number = [column](const ClassHourRow& r) {
    switch (column) {
      case 4:
        return r.hours_in_class;
      case 5:
        return r.extended_in_class;
      case 6:
        return r.total_hours;
      case 8:
        return r.second_total;
      default:
        // The default case is column 11, lab hours.
        return r.lab_hours;
    }
  };
  bool by_name = column == 1 || column == 2 || column == 7 || column == 9 || column == 10;
  bool by_number = column == 4 || column == 5 || column == 6 || column == 8 || column == 11;
  if (by_name || by_number)
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const ClassHourRow& a, const ClassHourRow& b) {
      // Names compare with std::string::compare and numbers by subtraction. The sign times the
      // direction decides the order, so -1 reverses it. The stable sort keeps the earlier order
      // among equal keys.
      int order = by_name ? key_name(a).compare(key_name(b)) : key_number(a) - key_number(b);
      return order * direction < 0;
    });
  ShowRows();
}

// Every editing control is disabled first, then only those for the picked column are enabled.
// Column -1 leaves all of them disabled. The result depends on m_hour, so ShowHour sets m_hour
// before calling this.
void Clacoco::EnableForColumn(int column) {
  for (Window* w : std::initializer_list<Window*>{
           &m_subject, &m_new_subject, &m_teacher, &m_new_teacher, &m_lab, &m_new_lab, &m_conversation,
           &m_new_conversation, &m_second, &m_new_second, &m_subgroup, &m_delete, &m_another, &m_separate, &m_rename})
    w->EnableWindow(false);
  auto enable = [](std::initializer_list<Window*> list) {
    for (Window* w : list) w->EnableWindow(true);
  };
  m_delete.SetCaption(kDeleteLesson.Get());
  if (column == 1 || column == 3 || column == 4) {
    enable({&m_subject, &m_new_subject, &m_another, &m_delete});
  } else if (column == 2) {
    enable({&m_teacher, &m_new_teacher, &m_rename, &m_another, &m_delete});
  } else if (column == 7 || column == 9 || column == 10) {
    enable({&m_conversation, &m_new_conversation, &m_second, &m_new_second, &m_rename, &m_subgroup});
    // A lab can be set only on an hour that does not already belong to a lab group.
    if (m_hour.lab_group < 0) enable({&m_lab, &m_new_lab});
    if (m_hour.CoTeaching()) {
      // The Delete caption names the part to be removed: twin teaching when there is no lab, lab
      // assistant when a lab hour has a second teacher other than the main one, and plain lab
      // otherwise.
      const MlText& kind = m_hour.lab < 0                                                          ? kKindCoTeaching
                           : m_hour.second_teacher >= 0 && m_hour.second_teacher != m_hour.teacher ? kKindAssistedLab
                                                                                                   : kKindLab;
      char caption[80];
      // snprintf cuts a caption that is too long to fit the 80-byte buffer instead of overflowing
      // it.
      std::snprintf(caption, sizeof caption, kDeleteKind.Get(), kind.Get());
      m_delete.SetCaption(caption);
      enable({&m_delete});
    }
    if (m_hour.second_teacher >= 0) enable({&m_separate});
  } else if (column == 12) {
    enable({&m_subgroup});
  }
}

// Picked from the grid. It sets the current hour and the choosers, or finishes a join that is
// under way.
void Clacoco::ShowHour(int row, int column, bool by_key) {
  // A join under way waits for the click that picks its second hour: the
  // keys only move the highlight, and the current hour stays the first.
  if (by_key && m_joining) return;
  EnableForColumn(-1);
  if (row < 0 || row >= int(m_rows.size())) return;
  const ClassHourRow& r = m_rows[std::size_t(row)];
  // Joint-class rows and the joint column need a message, which a key press would pop up again and
  // again; keys skip them silently.
  if (by_key && (r.main_class >= 0 || column == 3)) return;
  char message[300];
  if (r.main_class >= 0) {
    std::snprintf(message, sizeof message, kEditMainClass.Get(), og_class_label(r.main_class));
    ui_message_box(message);
    return;
  }
  if (column == 3) {
    std::snprintf(message, sizeof message, kEditJointList.Get(), teacher_name(r.teacher).c_str());
    ui_message_box(message);
    return;
  }
  if (m_joining) {
    // A copy, because CompleteJoin rebuilds m_rows and a reference into the old vector would no
    // longer be valid.
    ClassHourRow picked = r;
    KeepJoinsComputable([&] { CompleteJoin(picked, column); });
    return;
  }
  m_new_hour = false;
  m_column = column;
  // The hour is named by its parts, not by a post index, so it still finds its post after other
  // posts are merged.
  m_hour = ClassHour{m_class, r.teacher, r.subject, r.second_teacher, r.conversation, r.lab, r.lab_group};
  auto select = [](ComboBox& c, const std::string& text) {
    c.SetCurSel(text.empty() ? -1 : c.FindStringExact(-1, text));
  };
  select(m_subject, subject_name(r.subject));
  select(m_teacher, teacher_name(r.teacher));
  select(m_second, teacher_name(r.second_teacher));
  select(m_conversation, subject_name(r.conversation));
  select(m_lab, r.lab >= 0 && r.lab < lab_count() ? field(g_ui_structure.labs[r.lab].name) : "");
  // Entry 0 ("nobody") is selected when the row has no subgroup.
  m_subgroup.SetCurSel(r.subgroup >= 0 ? m_subgroup.FindStringExact(0, subject_name(r.subgroup)) : 0);
  static const std::pair<int, const MlText*> kHelpOf[] = {
      {1, &kSubjectHelp},    {3, &kSubjectHelp},    {4, &kSubjectHelp},     {2, &kTeacherHelp},
      {7, &kCoTeachingHelp}, {9, &kCoTeachingHelp}, {10, &kCoTeachingHelp}, {12, &kSubgroupHelp}};
  const MlText* help = nullptr;
  for (const auto& [c, text] : kHelpOf)
    if (c == column) help = text;
  // A click on a column with no help here (0, 5, 6, 8, 11, 13) beeps; a key press on one stays
  // silent.
  if (!help) {
    if (!by_key) message_beep(kBeepSimple);
    return;
  }
  m_help.SetTextML(help);
  EnableForColumn(column);
  // A join starts only on a click, not on a key, on the subject or teacher of an hour with no
  // second teacher, conversation or lab.
  if (!by_key && (column == 1 || column == 2) && r.second_teacher < 0 && r.conversation < 0 && r.lab < 0) {
    m_help.SetTextML(column == 1 ? &kJoinSubjectHelp : &kJoinTeacherHelp);
    StartJoin();
  }
}

// Paints the hours a frontal hour can be joined to: column 7 of the other
// teachers' frontal rows in two yellows, their co-teaching rows in blue.
void Clacoco::StartJoin() {
  m_joining = true;
  ShowJoinHint();
  bool alternate = false;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const ClassHourRow& r = m_rows[i];
    // The current teacher's own rows are skipped, as a teacher cannot be joined to himself.
    if (r.teacher == m_hour.teacher) continue;
    bool free = r.conversation < 0 && r.lab < 0;
    Color colour = free ? (alternate ? rgb(247, 244, 149) : rgb(246, 244, 184)) : rgb(207, 223, 255);
    // The shade alternates only across free rows, so neighbouring targets differ even when blue
    // rows lie between them.
    if (free) alternate = !alternate;
    m_grid.PaintCell(int(i), 7, colour);
    m_grid.InvalidateCell(int(i), 7);
  }
}

// The hint shows once, under the grid (above it when the screen has no
// room below) and without taking the keyboard from it: the yellow cells it
// points to stay in sight, and a hint already shown stays where the user
// may have moved it.
void Clacoco::ShowJoinHint() {
  // A hint already on screen is not moved, so a position the user gave it is kept.
  if (m_join_hint.IsWindow() && m_join_hint.IsWindowVisible()) return;
  m_join_hint.Create(this);
  if (!m_join_hint.IsWindow()) return;
  Rect grid = m_grid.GetWindowRect(), hint = m_join_hint.GetWindowRect();
  Rect work = backend().WorkArea();
  // The left edge follows the grid but is clamped so the hint's right edge stays inside the work
  // area.
  int x = std::clamp(grid.left, work.left, std::max(work.left, work.right - hint.Width()));
  int y = grid.bottom + 2;
  // Goes above the grid only when it does not fit below and does fit above; the final clamp covers
  // a screen too small for either.
  if (y + hint.Height() > work.bottom && grid.top - 2 - hint.Height() >= work.top) y = grid.top - 2 - hint.Height();
  y = std::clamp(y, work.top, std::max(work.top, work.bottom - hint.Height()));
  m_join_hint.MoveWindow(Rect{x, y, x + hint.Width(), y + hint.Height()});
  // Shown without activation, so the grid keeps the keyboard.
  m_join_hint.ShowWindow(kSwShowNa);
}

// The picked teacher holds the hour as a co-teaching hour with the current
// teacher as second teacher; the current teacher's frontal hour goes.
void Clacoco::CompleteJoin(const ClassHourRow& picked, int column) {
  // The join ends whatever happens next. A refused pick beeps and repaints the rows, which clears
  // the yellow cells.
  m_joining = false;
  int original = m_hour.teacher;
  // The pick must be the twin-teacher cell of another teacher's hour that is still purely frontal
  // and not owned by a main joint class.
  bool fits = column == 7 && picked.teacher != original && picked.main_class < 0 && picked.conversation < 0 &&
              picked.lab < 0 && picked.second_teacher < 0;
  if (!fits) {
    message_beep(kBeepSimple);
    ShowRows();
    return;
  }
  // The picked teacher keeps the subject and the original teacher becomes his second teacher. The
  // lab and lab group come from the current hour.
  ClassHour target{m_class, picked.teacher, picked.subject, original, -1, m_hour.lab, m_hour.lab_group};
  if (target.lab < 0) {
    // The conversation subject the picked teacher already shares with the
    // original one (this class first), else a new one named after both.
    for (int pass = 0; pass < 2 && target.conversation < 0; ++pass) {
      const UiTeacher& t = g_ui_teachers[picked.teacher];
      for (int p = 0; p < dictionary_count(t.post_count, kUiMaxPosts) && target.conversation < 0; ++p)
        if (t.posts[p].partner == original && t.posts[p].conversation_subject >= 0 &&
            (pass == 1 || t.posts[p].class_index == m_class))
          target.conversation = t.posts[p].conversation_subject;
    }
    if (target.conversation < 0) {
      std::string first = subject_name(picked.subject), second = subject_name(m_hour.subject);
      // The longer part is shortened until "first+second" fits. For instance, with a limit of 9
      // and two 6-letter names: 13 is too long, so first goes to 5, second to 5, first to 4 and
      // second to 4, giving 4+1+4 = 9.
      while (first.size() + 1 + second.size() > std::size_t(kUiNameSize - 1)) {
        if (first.size() >= second.size())
          first.pop_back();
        else
          second.pop_back();
      }
      // A name clashing with a subject of another type is changed first; subject_with_type then
      // reuses a 'C' subject of that name or adds a visible one.
      std::string name = free_subject_name(first + "+" + second, 'C', 0);
      target.conversation = subject_with_type(name.c_str(), 'C', false);
      if (target.conversation < 0) {
        message_beep(kBeepSimple);
        ShowRows();
        return;
      }
    }
  }
  ClassHour picked_frontal{m_class, picked.teacher, picked.subject, -1, -1, -1, -1};
  // When the picked teacher already has a post with this exact pairing, one more partner hour is
  // added to it. Own hours grow only when partner hours would exceed them, and then a frontal hour
  // of the picked teacher is taken in exchange.
  int p = class_hours_find_post(target, 1);
  bool joined = false;
  if (p >= 0) {
    UiTeachingPost& post = g_ui_teachers[picked.teacher].posts[p];
    ++post.partner_part.hours;
    post.copy = 1;
    if (post.partner_part.hours > post.own.hours) {
      ++post.own.hours;
      class_hours_take(picked_frontal);
    }
    joined = true;
  } else {
    // Otherwise one of the picked teacher's frontal hours is moved onto the joined pairing.
    joined = class_hours_move(picked_frontal, target);
  }
  // The original teacher's frontal hour is removed only when the join was made; a failed move
  // beeps and leaves both hours as they were.
  if (joined)
    class_hours_take(ClassHour{m_class, original, m_hour.subject, -1, -1, -1, -1});
  else
    message_beep(kBeepSimple);
  class_hours_merge_posts(original);
  // The joined hour becomes current. The choosers are refilled because a conversation subject may
  // have just been added.
  m_hour = target;
  FillChoosers();
  AfterChange(picked.teacher);
}

// The engine holds a joined post's hours with hours of its subject in the
// joined class, and refuses the school when one teacher would then be in
// both: an hour moved onto a lab or conversation part here can do that to a
// join made earlier on the post constraints page. Such a change goes back,
// as a move that cannot be made does, and the officer is told which post.
void Clacoco::KeepJoinsComputable(const std::function<void()>& change) {
  // The guard is made before the change. When Undo reports that it restored the model, the page's
  // own state is put back too: the hour, the new-hour mode, the choosers and the rows.
  OgJoinedHoursGuard guard;
  const ClassHour hour = m_hour;
  change();
  if (!guard.Undo()) return;
  m_hour = hour;
  m_new_hour = false;
  FillChoosers();
  BuildRows();
  EnableForColumn(-1);
}

// The rows are built again; the highlight moves to the first row the
// change touched, as a whole row, so the user sees where the hour went
// without the page acting as if that row had been clicked.
void Clacoco::AfterChange(int teacher) {
  // The changed teacher's posts are merged before the rows are rebuilt, so rows show merged posts
  // and the first changed row can be found.
  class_hours_merge_posts(teacher);
  BuildRows();
  EnableForColumn(-1);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    if (!m_rows[i].changed) continue;
    // The highlight is moved as a whole row through RequestCell and MoveHighlight, not by
    // selecting a cell, so ShowHour is not triggered.
    m_grid.RequestCell(int(i), 0);
    m_grid.MoveHighlight(0);
    break;
  }
}

// A chooser holds names; the teacher is found again by name, so an index shifted by a refill does
// no harm.
int Clacoco::ChosenTeacher(const ComboBox& chooser) const {
  int sel = chooser.GetCurSel();
  return sel < 0 ? -1 : find_teacher(chooser.GetLBText(sel));
}

int Clacoco::ChosenSubject(const ComboBox& chooser) const {
  int sel = chooser.GetCurSel();
  if (sel < 0) return -1;
  std::string name = chooser.GetLBText(sel);
  // The first subject with this exact text wins, whatever its type.
  for (int s = 0; s < og_subject_count(); ++s)
    if (name == field(g_ui_structure.subjects[s].name)) return s;
  return -1;
}

int Clacoco::ChosenLab() const {
  int sel = m_lab.GetCurSel();
  if (sel < 0) return -1;
  std::string name = m_lab.GetLBText(sel);
  for (int l = 0; l < lab_count(); ++l)
    if (name == field(g_ui_structure.labs[l].name)) return l;
  return -1;
}

// In new-hour mode the teacher is only recorded, and the subject chooser opens for the second
// step. Otherwise only the frontal part of the hour moves to the other teacher: the co-teaching
// fields of from are -1.
void Clacoco::OnFrontalTeacher() {
  int teacher = ChosenTeacher(m_teacher);
  if (teacher < 0) return;
  if (m_new_hour) {
    m_hour.teacher = teacher;
    m_subject.EnableWindow(true);
    m_new_subject.EnableWindow(true);
    return;
  }
  ClassHour from{m_class, m_hour.teacher, m_hour.subject, -1, -1, -1, -1};
  ClassHour to = from;
  to.teacher = teacher;
  // Choosing the same teacher, or a move the model refuses, beeps and changes nothing.
  if (teacher == m_hour.teacher || !class_hours_move(from, to)) {
    message_beep(kBeepSimple);
    return;
  }
  AfterChange(teacher);
}

// A new hour needs its teacher first; the subject choice then gives the hour and ends new-hour
// mode. Otherwise the whole current hour, with its co-teaching parts, moves to the chosen subject.
void Clacoco::OnFrontalSubject() {
  int subject = ChosenSubject(m_subject);
  if (subject < 0) return;
  if (m_new_hour) {
    if (m_hour.teacher < 0) return;
    class_hours_give(ClassHour{m_class, m_hour.teacher, subject, -1, -1, -1, -1});
    m_new_hour = false;
    AfterChange(m_hour.teacher);
    return;
  }
  ClassHour to = m_hour;
  to.subject = subject;
  if (subject == m_hour.subject || !class_hours_move(m_hour, to)) {
    message_beep(kBeepSimple);
    return;
  }
  AfterChange(m_hour.teacher);
}

// `used`: the chooser just changed (kSecondId, kConversationId or kLabId).
void Clacoco::SetCoTeaching(int used) {
  if (m_hour.teacher < 0) return;
  int second = ChosenTeacher(m_second);
  int conversation = ChosenSubject(m_conversation);
  int lab = ChosenLab();
  // A conversation subject and a lab exclude each other. The chooser just used wins and the other
  // one is cleared.
  if (conversation >= 0 && lab >= 0) {
    if (used == kLabId)
      m_conversation.SetCurSel(-1), conversation = -1;
    else
      m_lab.SetCurSel(-1), lab = -1;
  }
  // A lab with no second teacher is held by the hour's own teacher.
  if (lab >= 0 && second < 0) second = m_hour.teacher;
  // A conversation subject with the teacher as his own second teacher is refused by clearing the
  // second teacher; nothing changes.
  if (conversation >= 0 && second == m_hour.teacher) {
    m_second.SetCurSel(-1);
    return;
  }
  // A second teacher alone needs a conversation subject first: a hidden 'C' subject named from the
  // first 14 characters of the subject plus "_COMPR" is made or reused. The choosers are refilled
  // with the second teacher kept selected, and no hour changes yet.
  if (second >= 0 && conversation < 0 && lab < 0) {
    std::string base = subject_name(m_hour.subject).substr(0, 14) + "_COMPR";
    std::string name = free_subject_name(base, 'C', 0);
    if (subject_with_type(name.c_str(), 'C', true) >= 0) {
      FillChoosers();
      m_conversation.SetCurSel(-1);
      m_second.SetCurSel(m_second.FindStringExact(-1, teacher_name(second)));
    }
    return;
  }
  ClassHour target = m_hour;
  // Stored with no second teacher when it is the teacher himself, as in a lab held alone. A chosen
  // lab drops any lab group.
  target.second_teacher = second == m_hour.teacher ? -1 : second;
  target.conversation = conversation;
  target.lab = lab;
  target.lab_group = lab >= 0 ? -1 : m_hour.lab_group;
  int p = class_hours_find_post(target, 1);
  UiTeacher& teacher = g_ui_teachers[m_hour.teacher];
  // A post that already has this pairing and fewer partner hours than own hours takes one more
  // partner hour in place of a move.
  if (p >= 0 && teacher.posts[p].partner_part.hours < teacher.posts[p].own.hours) {
    ++teacher.posts[p].partner_part.hours;
    teacher.posts[p].copy = 1;
  } else if (!class_hours_move(m_hour, target)) {
    message_beep(kBeepSimple);
    return;
  }
  m_hour = target;
  AfterChange(m_hour.teacher);
}

void Clacoco::OnSubgroup() {
  // The subgroup belongs to the current hour's post. With no such post the choice is ignored.
  int p = class_hours_find_post(m_hour, -1);
  if (p < 0) return;
  UiTeachingPost& post = g_ui_teachers[m_hour.teacher].posts[p];
  int sel = m_subgroup.GetCurSel();
  // Entry 0 ("nobody") and no selection both clear the subgroup.
  int subject = sel <= 0 ? -1 : ChosenSubject(m_subgroup);
  // A subject cannot be parallel to itself: beep and clear the chooser.
  if (subject >= 0 && subject == post.subject) {
    message_beep(kBeepSimple);
    m_subgroup.SetCurSel(-1);
    return;
  }
  // Refused with a message. The chooser goes back to the subgroup the post already had, or to
  // "nobody".
  if (subject >= 0 && teaches_in_class(g_ui_teachers[m_hour.teacher], subject, post.class_index)) {
    ui_message_box(kSubgroupOwnSubject);
    int kept = post.own.subgroup_subject;
    m_subgroup.SetCurSel(kept >= 0 ? m_subgroup.FindStringExact(0, subject_name(kept)) : 0);
    return;
  }
  post.own.subgroup_subject = subject;
  post.copy = 1;
  AfterChange(m_hour.teacher);
}

void Clacoco::DeleteHour() {
  if (m_hour.teacher < 0) return;
  // When the last pick was a co-teaching cell (7, 9, 10), only the partner part is removed and the
  // frontal hour stays. m_column is set by ShowHour.
  bool partner_side = m_column == 7 || m_column == 9 || m_column == 10;
  bool done = partner_side ? class_hours_take_partner(m_hour) : class_hours_take(m_hour);
  if (!done) {
    message_beep(kBeepSimple);
    return;
  }
  AfterChange(m_hour.teacher);
}

// Adds one more hour of the same shape as the current one; a missing current hour or a refusal
// beeps.
void Clacoco::AnotherHour() {
  if (m_hour.teacher < 0 || !class_hours_give(m_hour)) {
    message_beep(kBeepSimple);
    return;
  }
  AfterChange(m_hour.teacher);
}

// The second teacher's part is removed first. Only when that works does he get a frontal hour of
// his own in this class.
void Clacoco::SeparateHours() {
  int second = m_hour.second_teacher;
  if (second < 0 || !class_hours_take_partner(m_hour)) {
    message_beep(kBeepSimple);
    return;
  }
  const UiTeacher& t = g_ui_teachers[second];
  int subject = -1;
  int posts = dictionary_count(t.post_count, kUiMaxPosts);
  // His subject is the one of his first post in this class, else the one of his first post
  // anywhere, else a placeholder subject of type 'N'.
  for (int p = 0; p < posts && subject < 0; ++p)
    if (t.posts[p].class_index == m_class) subject = t.posts[p].subject;
  if (subject < 0 && posts > 0) subject = t.posts[0].subject;
  if (subject < 0) subject = subject_with_type(free_subject_name(kToDefine.Get(), 'N', 0).c_str(), 'N', false);
  if (subject >= 0) {
    ClassHour hour{m_class, second, subject, -1, -1, -1, -1};
    // A lab hour stays a lab hour for the separated teacher, who holds it with himself as second
    // teacher.
    if (m_hour.lab >= 0) hour.lab = m_hour.lab, hour.second_teacher = second;
    class_hours_give(hour);
    // AfterChange merges only the current teacher's posts, so the second teacher's are merged
    // here.
    class_hours_merge_posts(second);
  }
  AfterChange(m_hour.teacher);
}

void Clacoco::RenameTeacher() {
  // After a co-teaching cell the second teacher is renamed, otherwise the main teacher.
  bool partner_side = m_column == 7 || m_column == 9 || m_column == 10;
  int teacher = partner_side ? m_hour.second_teacher : m_hour.teacher;
  if (teacher < 0 || teacher >= og_teacher_count()) return;
  char answer[kUiNameSize];
  dictionary_copy_name(answer, g_ui_teachers[teacher].name);
  // The box opens with the current name and asks for 4 to kUiNameSize - 1 characters. Anything but
  // OK leaves the name as it was.
  if (casella_run_input_box(kRenamePrompt.Get(), answer, kUiNameSize - 1, 4, nullptr, nullptr, 0, 0, nullptr, 0) != 1)
    return;
  char name[kUiNameSize];
  og_clean_name(name, answer);
  kt::cp1252_make_upper(name);
  // A teacher's line starts with his name: the same first letter as a new
  // teacher's, or the school would no longer load.
  if (name[0] < 'A' || name[0] > 'Z') {
    ui_message_box(kNeedsLetter);
    return;
  }
  // Another teacher with the name refuses the rename. The same teacher may match, so a change of
  // spelling alone goes through.
  int other = find_teacher(name);
  if (other >= 0 && other != teacher) {
    ui_message_box(kNameTaken);
    return;
  }
  char old_name[kUiNameSize];
  dictionary_copy_name(old_name, g_ui_teachers[teacher].name);
  char new_name[kUiNameSize];
  dictionary_copy_name(new_name, og_escape_name(name));
  // The saved timetable names the teacher too: it follows first, and when
  // it cannot the teacher keeps his name, so the school and its saved week
  // still name him alike.
  std::string why;
  // A negative result means the saved timetable could not follow. The message adds the reason and
  // the model keeps the old name.
  if (og_rename_in_saved_timetable(old_name, new_name, &why) < 0) {
    ui_message_box((std::string(procat_text::kRenameNotSaved.Get()) + why).c_str());
    return;
  }
  dictionary_copy_name(g_ui_teachers[teacher].name, new_name);
  FillChoosers();
  BuildRows();
}

// Adds a teacher by name and applies him at once to the chooser whose "new" button was pressed.
void Clacoco::NewTeacher(ComboBox& chooser) {
  if (og_teacher_count() >= kUiMaxTeachers) {
    ui_message_box(kTooManyTeachers);
    return;
  }
  char answer[kUiNameSize] = {};
  if (casella_run_input_box(kNewTeacherPrompt.Get(), answer, kUiNameSize - 1, 4, nullptr, nullptr, 0, 0, nullptr, 0) !=
      1)
    return;
  char name[kUiNameSize];
  og_clean_name(name, answer);
  std::size_t length = std::strlen(name);
  // A trailing "_LAB", in any case, is cut before the length check: "ROSSI_LAB" becomes "ROSSI",
  // while "ABC_LAB" becomes "ABC" and is refused as too short.
  if (length >= 4 && kt::cp1252_casecmp(name + length - 4, "_LAB") == 0) name[length - 4] = '\0';
  kt::cp1252_make_upper(name);
  if (std::strlen(name) < 4) {
    ui_message_box(kTooShort);
    return;
  }
  if (name[0] < 'A' || name[0] > 'Z') {
    ui_message_box(kNeedsLetter);
    return;
  }
  if (find_teacher(name) >= 0) {
    ui_message_box(kExists);
    return;
  }
  // The new teacher takes the next index, and the count is raised after he is initialised.
  int index = og_teacher_count();
  og_init_teacher(index, name);
  g_ui_settings.teacher_count = std::uint32_t(index + 1);
  FillChoosers();
  chooser.SetCurSel(chooser.FindStringExact(-1, teacher_name(index)));
  // The new name is applied as if chosen: as frontal teacher, or as second teacher through
  // SetCoTeaching.
  if (&chooser == &m_teacher)
    OnFrontalTeacher();
  else
    SetCoTeaching(kSecondId);
}

void Clacoco::NewSubject(bool conversation) {
  Cmaterie dialog;
  // The subject page is limited to conversation subjects (2) or to ordinary ones (1).
  dialog.m_type_restriction = conversation ? 2 : 1;
  dialog.DoModalCaptioned(true);
  // The choosers are refilled even when nothing was added, because the subject page may have
  // changed other subjects.
  FillChoosers();
  ComboBox& chooser = conversation ? m_conversation : m_subject;
  if (!dialog.m_added_name[0]) return;
  chooser.SetCurSel(chooser.FindStringExact(-1, dialog.m_added_name));
  if (conversation)
    SetCoTeaching(kConversationId);
  else
    OnFrontalSubject();
}

// The new lab is only selected. The hour is not changed here, so its co-teaching part stays as it
// was until a lab is chosen from the chooser.
void Clacoco::NewLab() {
  Clapal dialog;
  dialog.DoModalCaptioned(true);
  FillChoosers();
  if (dialog.m_added_lab[0]) m_lab.SetCurSel(m_lab.FindStringExact(-1, dialog.m_added_lab));
}

void Clacoco::StartNewHour() {
  m_new_hour = true;
  m_joining = false;
  m_hour = ClassHour{};
  m_hour.class_index = m_class;
  // Clears the selection and focus of every grid row, so no old row seems to be the one edited.
  m_grid.SetItemState(-1, 0, kLvisSelected | kLvisFocused);
  EnableForColumn(-1);
  m_teacher.SetCurSel(-1);
  m_subject.SetCurSel(-1);
  m_teacher.EnableWindow(true);
  m_new_teacher.EnableWindow(true);
  m_help.SetTextML(&kNewHourHelp);
}

// Moving to another class first settles pending changes. It returns false, staying on the current
// class, when the index is out of range or already current, on Cancel, or when a save fails.
bool Clacoco::ChangeClass(int index) {
  if (index < 0 || index >= og_class_count() || index == m_class) return false;
  give_lab_posts_their_teacher();
  // A nonzero answer from og_save_if_changed(1) starts the save or ask step; zero moves on at
  // once.
  if (og_save_if_changed(1) != 0) {
    if (g_lacoco_save_without_asking) {
      if (!og_save_description_file()) return false;
    } else {
      char question[200];
      std::snprintf(question, sizeof question, kSaveClass.Get(), og_class_label(m_class));
      int answer = ui_message_box_type(question, kMbYesNoCancel | kMbIconQuestion);
      // Cancel, or any answer other than Yes or No, puts the chooser back on the current class.
      if (answer != kYes && answer != kNo) {
        m_classes.SetCurSel(m_classes.FindStringExact(-1, std::string(og_class_label(m_class))));
        return false;
      }
      if (answer == kYes) {
        // A save that failed has said why; the class stays, its edits kept.
        if (!og_save_description_file()) {
          m_classes.SetCurSel(m_classes.FindStringExact(-1, std::string(og_class_label(m_class))));
          return false;
        }
        // The offer to save without asking comes once per opening of the page, after the first
        // confirmed save.
        if (!m_asked_auto_save) {
          m_asked_auto_save = true;
          if (ui_message_box_type(kSaveNextWithoutAsking, kMbYesNo | kMbIconQuestion) == kYes) {
            g_lacoco_save_without_asking = true;
            m_auto_save.SetCheck(1);
          }
        }
      }
    }
  }
  // With No the edits are not saved but stay in memory; only the class shown changes.
  m_class = g_selected_class = index;
  m_hour = ClassHour{};
  m_hour.class_index = m_class;
  m_classes.SetCurSel(m_classes.FindStringExact(-1, std::string(og_class_label(m_class))));
  BuildRows();
  EnableForColumn(-1);
  return true;
}

// Leaving is never refused; lab posts just get their partner first.
bool Clacoco::CheckBeforeLeaving() {
  give_lab_posts_their_teacher();
  return true;
}

// The school files are read again, so every edit not yet saved is dropped; the choosers and rows
// follow.
void Clacoco::Abandon() {
  og_read_school_files(0);
  FillChoosers();
  BuildRows();
}

bool Clacoco::OnCommand(WParam w, LParam l) {
  int id = command_id(w);
  int code = command_code(w);
  // Chooser changes come first. Model edits run inside KeepJoinsComputable so a change that would
  // break a join is rolled back; the subgroup choice is not wrapped.
  if (code == kCbnSelChange) {
    switch (id) {
      case kClassId: {
        int sel = m_classes.GetCurSel();
        // The class is found by label, because the chooser leaves out classes with no code.
        if (sel >= 0) ChangeClass(og_find_class_by_label(m_classes.GetLBText(sel).c_str()));
        return true;
      }
      case kTeacherId:
        KeepJoinsComputable([&] { OnFrontalTeacher(); });
        return true;
      case kSubjectId:
        KeepJoinsComputable([&] { OnFrontalSubject(); });
        return true;
      case kSecondId:
      case kConversationId:
      case kLabId:
        KeepJoinsComputable([&] { SetCoTeaching(id); });
        return true;
      case kSubgroupId:
        OnSubgroup();
        return true;
      default:
        break;
    }
  }
  if (code != kBnClicked) return CDictionaryPage::OnCommand(w, l);
  switch (id) {
    case kPrevId:
    case kNextId: {
      // Steps by chooser position, so classes left out of the chooser are skipped. Past either end
      // it beeps.
      int sel = m_classes.GetCurSel() + (id == kPrevId ? -1 : 1);
      if (sel < 0 || sel >= m_classes.GetCount())
        message_beep(kBeepSimple);
      else
        ChangeClass(og_find_class_by_label(m_classes.GetLBText(sel).c_str()));
      return true;
    }
    case kAddHourId:
    case kAddHour2Id:
      StartNewHour();
      return true;
    case kDeleteId:
      KeepJoinsComputable([&] { DeleteHour(); });
      return true;
    case kAnotherId:
      KeepJoinsComputable([&] { AnotherHour(); });
      return true;
    case kSeparateId:
      KeepJoinsComputable([&] { SeparateHours(); });
      return true;
    // The rename goes through without the join check: it changes no hour.
    case kRenameId:
      RenameTeacher();
      return true;
    case kNewTeacherId:
      KeepJoinsComputable([&] { NewTeacher(m_teacher); });
      return true;
    case kNewSecondId:
      KeepJoinsComputable([&] { NewTeacher(m_second); });
      return true;
    case kNewSubjectId:
      KeepJoinsComputable([&] { NewSubject(false); });
      return true;
    case kNewConversationId:
      KeepJoinsComputable([&] { NewSubject(true); });
      return true;
    case kNewLabId:
      NewLab();
      return true;
    case kSaveId:
    case kSave2Id:
      SaveFiles();
      return true;
    case kAbandonId:
    case kAbandon2Id:
      Abandon();
      return true;
    case kAutoSaveId:
      // The check box sets the flag directly, either way.
      g_lacoco_save_without_asking = m_auto_save.GetCheck() != 0;
      return true;
    case kFirstHelpButtonId:
    case kFirstHelpButtonId + 1:
    case kHowToId:
      m_help.SetTextML(&kStartHelp);
      return true;
    default:
      return CDictionaryPage::OnCommand(w, l);
  }
}

bool Clacoco::OnNotify(WParam w, LParam l, LResult* result) {
  auto* header = reinterpret_cast<NotifyHeader*>(l);
  // A header click sorts by that column.
  if (header && header->id == kGridId && header->code == kLvnColumnClick) {
    SortByColumn(reinterpret_cast<ListViewNotify*>(l)->subitem);
    return true;
  }
  // When the user finishes dragging a column edge, the width is stored for the rest of the run,
  // which also stops automatic sizing in ShowRows.
  if (header && header->id == kGridId && header->code == kHdnEndTrack) {
    auto* change = reinterpret_cast<ListViewNotify*>(l);
    ui_save_list_column_widths(change->subitem, change->width, m_grid, g_column_widths);
    return true;
  }
  return CDictionaryPage::OnNotify(w, l, result);
}
