// The teaching-post summary page (see teaching_post_summary.h): building the
// records from the working teachers, the cells of each record, the sort by
// column, the totals panel, the trial runs of a row's teacher and the way
// to the teaching-post page. The export is in its own unit.
//
// The totals a teacher shows are worked out once per opening: lesson hours
// are the own posts' hours plus the partner parts taught for others (a lab
// lesson taught by the owner himself counts once); joint-class hours are
// kept apart and shown in the panel only.
#include "structure/teaching_post_summary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/text_lines.h"
#include "platform/cp1252.h"
#include "schooldata/description_writer.h"
#include "shell/dialog_title.h"
#include "shell/frame.h"
#include "shell/list_utilities.h"
#include "shell/message_box.h"
#include "structure/shared_texts.h"
#include "structure/teacher_page_internal.h"
#include "structure/teacher_page_state.h"
#include "structure/teacher_page_texts.h"
#include "structure/trial_computation.h"

using namespace kt::ui;
using namespace procat;

// The single instance of the summary page.
Csyncat g_syncat_page;

namespace {

using shared_text::kDummy;
using shared_text::kClassTotal;
using shared_text::kLessonHours;
using shared_text::kTeacherTotal;

const MlText kTitle = {"Riepilogo Cattedre", "Lehraufträge Übersicht"_cp, "Lessons Summary"};
const MlText kHelp = {
    "Usate questo pannello per controllare rapidamente soltanto i Professori, le loro CATTEDRE e le ore a "
    "DISPOSIZIONE.",
    "Mit dieser Seite prüfen Sie schnell nur die Lehrer, ihre LEHRAUFTRÄGE und die BEREITSCHAFTSSTUNDEN."_cp,
    "Use this panel to check quickly only the teachers, their TEACHING POSTS and the STAND-BY hours."};
// Shown once, when records beyond kMaxRecords are dropped.
const MlText kTooMany = {"Elementi pqedit", "Elementi pqedit", "Elementi pqedit"};
const MlText kHeaders[Csyncat::kColumns] = {
    {"Progr.", "Nr.", "No."},
    {"Classe", "Klasse", "Class"},
    {"Ore Classe", "Std. Klasse", "Class hours"},
    {"Sezione", "Zug", "Section"},
    {"Indirizzo", "Fachrichtung", "Study track"},
    {"Materia", "Fach", "Subject"},
    {"Professore", "Lehrer", "Teacher"},
    {"Ore in questa Classe", "Std. in dieser Klasse", "Hours in this class"},
    {"Prolungate", "Verlängert"_cp, "Extended"},
    {"Ore di Lezione totali del Professore", "Unterrichtsstunden des Lehrers", "Teacher's lesson hours"},
    {"Disposizione", "Bereitschaft", "Stand-by"},
    {"Sostegno", "Förderung"_cp, "Support"},
    {"Ore totali", "Stunden gesamt", "Total hours"},
    {"Labor. / Conver.", "Labor / Konv.", "Lab / Conv."},
};
const MlText kWith = {"con", "mit", "with"};
const MlText kInLab = {"(in laboratorio)", "(im Labor)", "(in the lab)"};
const MlText kJoint = {"articolato", "verbunden", "joint"};
const MlText kLab = {"Lab.", "Lab.", "Lab."};
const MlText kConversation = {"Con.", "Kon.", "Con."};
const MlText kHours = {"Ore", "Std.", "Hrs"};
const MlText kStandby = {"Ore a Disposizione", "Bereitschaftsstunden", "Stand-by hours"};
const MlText kSupport = {"Ore di Sostegno", "Förderstunden"_cp, "Support hours"};
const MlText kLabTotal = {"Totale ore %s", "Stunden %s", "Total hours %s"};
const MlText kJointHours = {"+ ore in classi articolate", "+ Stunden in verbundenen Klassen",
                            "+ hours in joint classes"};

// Numeric columns sort by atoi, so "30/26" in column 2 sorts as 30.
constexpr bool kNumeric[Csyncat::kColumns] = {true, false, true, false, false, false, false,
                                              true, true, true, true, true, true, false};

std::string title_case(const std::string& name) {
  char out[256];
  // The name is cut to 200 characters before it is converted into the 256-byte buffer.
  or_title_case(out, name.substr(0, 200).c_str());
  return out;
}

// Weekly hours of a class over the own posts, and of them those of
// subgroups (posts with a subgroup subject).
std::string class_hours_text(int class_index) {
  // Example: 30 hours in the class, of which 4 have a subgroup subject, give "30/26"; without
  // subgroups just "30".
  int total = 0, subgroup = 0;
  for (int t = 0; t < procat_teacher_count(); ++t) {
    const UiTeacher& teacher = g_ui_teachers[t];
    for (int p = 0; p < std::min<int>(teacher.post_count, kUiMaxPosts); ++p) {
      const UiTeachingPost& post = teacher.posts[p];
      if (post.copy || post.class_index != class_index) continue;
      total += post.own.hours;
      if (post.own.subgroup_subject >= 0) subgroup += post.own.hours;
    }
  }
  return subgroup > 0 ? format_int("%d/%d", total, total - subgroup) : format_int("%d", total);
}

std::string track_name(int class_index) {
  if (class_index < 0 || class_index >= class_count()) return "";
  // The third code character is matched against the first letter of each track name. The first
  // match wins, and a blank character gives no track.
  char initial = g_ui_structure.classes[class_index].code[2];
  for (int t = 0; t < std::clamp<int>(g_ui_structure.track_count, 0, kUiMaxTracks); ++t)
    if (initial != ' ' && g_ui_structure.track_names[t][0] == initial) return name_of(g_ui_structure.track_names[t]);
  return "";
}

ListView* summary_list(Window& page) { return static_cast<ListView*>(page.GetDlgItem(Csyncat::kListId)); }

}  // namespace

Csyncat::Csyncat() : CResizableDialog(kTemplate, nullptr, rgb(244, 244, 244)) {}

void Csyncat::DoDataExchange(DataExchange& dx) {
  dx.Control(kHelpId, m_help);
  // The five buttons are bound in this order into m_buttons.
  const int ids[5] = {kGoToPostsId, kTryTeacherId, kTryClassesId, kExportId, kEndId};
  for (int i = 0; i < 5; ++i) dx.Control(ids[i], m_buttons[i]);
}

bool Csyncat::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  FitIntoPageArea();
  ShowGrip(false);
  SetWindowText(kTitle.Get());
  ui_set_current_dialog_title(kTitle.Get());
  AnchorControl(kListId, kAnchorTopLeft, kAnchorBottomRight);
  for (int id : {kPanelId, kGoToPostsId, kTryTeacherId, kTryClassesId, kExportId, kHelpId, kEndId})
    AnchorControl(id, kAnchorTopRight);
  ListView* list = summary_list(*this);
  list->SetExtendedStyle(kLvsExFullRowSelect | kLvsExGridLines);
  while (list->GetColumnCount() > 0) list->DeleteColumn(0);
  // The headings measured in the list's own font (without a device context
  // the measure is 8 pixels a letter, a third more than the font takes).
  DisplayList unused;
  DeviceContext measure(unused, backend().metrics(), Point{}, Rect{}, list->handle(), kListId);
  measure.SelectFont(list->GetFont());
  for (int c = 0; c < kColumns; ++c) {
    // Numeric columns align right, except column 2, which is centred; text columns align left.
    int format = kNumeric[c] && c != 2 ? kLvcfmtRight : c == 2 ? kLvcfmtCenter : kLvcfmtLeft;
    // Column 9 is sized by the shorter "total hours" heading instead of its own long one.
    const char* sizing = c == 9 ? kHeaders[12].Get() : kHeaders[c].Get();
    list->InsertColumn(c, kHeaders[c].Get(), format, og_text_width(&measure, sizing) + 12);
  }
  // All directions start at 0, so the first click on a column sorts ascending.
  std::fill(std::begin(m_directions), std::end(m_directions), 0);
  BuildRecords();
  FillList();
  // A column narrower than its texts would cut the names and labs the page
  // is there to check: each is at least as wide as its widest text too.
  for (int c = 0; c < kColumns; ++c)
    list->SetColumnWidth(c, std::max(list->GetColumnWidth(c), ui_list_content_width(*list, c)));
  ui_fit_list_columns(*list, -1, -1, false);
  // The panel stays empty until a row is chosen.
  SetDlgItemText(kPanelId, "");
  m_help.SetTextML(&kHelp);
  return true;
}

void Csyncat::OnSize(int type, int cx, int cy) {
  CResizableDialog::OnSize(type, cx, cy);
  // Column fitting waits until the dialog is initialised.
  if (IsInitialised()) ui_fit_list_columns(*summary_list(*this), -1, -1, false);
}

void Csyncat::BuildRecords() {
  m_records.clear();
  int teachers = procat_teacher_count();
  // Per-teacher totals are rebuilt on each call, indexed by teacher.
  m_lesson_hours.assign(std::size_t(teachers), 0);
  m_joint_hours.assign(std::size_t(teachers), 0);
  bool full = false;
  // Beyond kMaxRecords, records are dropped and full is set. Numbers are 1-based positions at
  // insertion and do not change when sorting.
  auto add = [&](SummaryRecord record) {
    if (m_records.size() >= kMaxRecords) {
      full = true;
      return;
    }
    record.number = int(m_records.size()) + 1;
    m_records.push_back(std::move(record));
  };
  // Kept parallel to m_records: an entry is pushed only for each record actually added, so
  // parts[r] belongs to record r.
  std::vector<std::array<int, 4>> parts;  // subject, conversation, hours, extended per record
  for (int t = 0; t < teachers; ++t) {
    const UiTeacher& teacher = g_ui_teachers[t];
    int posts = std::min<int>(teacher.post_count, kUiMaxPosts);
    for (int p = 0; p < posts; ++p) {
      const UiTeachingPost& post = teacher.posts[p];
      if (post.copy) continue;
      std::size_t before = m_records.size();
      // The kinds used below are: 0 for an own post, 1 for a joint class and 2 for a partner part.
      // Only kind 2 carries a lab.
      add({0, post.class_index, t, t, -1, 0, false, {}});
      // Hours are counted even when the record itself was dropped.
      m_lesson_hours[t] += post.own.hours;
      // Each joint class, up to 8, adds a record and the post's hours again to the joint hours,
      // not the lesson hours. A 3-hour post with 2 joint classes adds 6.
      for (int k = 0; k < std::clamp(int{post.joint_count}, 0, 8); ++k) {
        add({0, post.joint_classes[k], t, t, -1, 1, false, {}});
        m_joint_hours[t] += post.own.hours;
      }
      for (std::size_t r = before; r < m_records.size(); ++r)
        parts.push_back({post.subject, post.conversation_subject, post.own.hours, post.own.extended_hours});
    }
    // A second pass over the same teacher adds each partner part as a record of the partner, with
    // t as owner.
    for (int p = 0; p < posts; ++p) {
      const UiTeachingPost& post = teacher.posts[p];
      if (post.copy || post.partner < 0 || post.partner >= teachers) continue;
      std::size_t before = m_records.size();
      add({0, post.class_index, post.partner, t, post.lab, 2, false, {}});
      // When the owner is his own partner, nothing is added, since own.hours already include the
      // part.
      if (post.partner != t) m_lesson_hours[post.partner] += post.partner_part.hours;
      if (m_records.size() > before)
        parts.push_back({post.subject, post.conversation_subject, post.partner_part.hours, 0});
    }
  }
  if (full) ui_message_box_flags(kTooMany, kMbOk, kMbSuppressRepeat);
  for (std::size_t r = 0; r < m_records.size(); ++r) {
    SummaryRecord& rec = m_records[r];
    const std::array<int, 4>& part = parts[r];
    // For kind 2 this is the partner, so columns 9 to 12 show the partner's totals.
    const UiTeacher& teacher = g_ui_teachers[rec.teacher];
    std::array<std::string, kColumns>& c = rec.cells;
    c[0] = format_int("%d", rec.number);
    c[1] = class_label(rec.class_index);
    c[2] = class_hours_text(rec.class_index);
    // The section is the class code's second character.
    c[3] = rec.class_index >= 0 && rec.class_index < class_count()
               ? std::string(1, g_ui_structure.classes[rec.class_index].code[1])
               : "";
    c[4] = track_name(rec.class_index);
    c[5] = title_case(subject_name(part[0]));
    if (part[1] >= 0) c[5] += " (" + title_case(subject_name(part[1])) + ")";
    std::string name = title_case(teacher_name(rec.teacher));
    // A partner part reads "Name (in lab)" when the owner teaches it, otherwise "Name with Owner".
    if (rec.kind == 2) {
      c[6] = rec.teacher == rec.owner ? name + " " + kInLab.Get()
                                      : name + " " + kWith.Get() + " " + title_case(teacher_name(rec.owner));
    } else {
      c[6] = teacher.fc_mode ? name + " (" + kDummy.Get() + ")" : name;
      if (rec.kind == 1) c[6] += std::string(" (") + kJoint.Get() + ")";
    }
    c[7] = format_int("%d", part[2]);
    c[8] = part[3] > 0 ? format_int("%d", part[3]) : "";
    int standby = std::max<int>(teacher.standby_hours, 0), support = std::max<int>(teacher.support_hours, 0);
    // Every record of a teacher shows the same totals: 16 lesson hours, stand-by 2 and support 0
    // give 18 in column 12.
    c[9] = format_int("%d", m_lesson_hours[rec.teacher]);
    c[10] = format_int("%d", standby);
    c[11] = format_int("%d", support);
    c[12] = format_int("%d", m_lesson_hours[rec.teacher] + standby + support);
    // Column 13 is filled only for partner parts. A conversation subject is shown in preference to
    // the lab.
    if (rec.kind == 2 && part[1] >= 0)
      c[13] = std::string(kConversation.Get()) + " " + subject_name(part[1]) + " ";
    else if (rec.kind == 2 && rec.lab >= 0)
      c[13] = std::string(kLab.Get()) + " " + lab_name(rec.lab) + " (" + kHours.Get() + ":" +
              std::to_string(part[2]) + ")";
  }
}

void Csyncat::FillList() {
  ListView* list = summary_list(*this);
  // m_filling keeps item-changed notifications from showing totals while rows are inserted. Item
  // data is the record index.
  m_filling = true;
  list->DeleteAllItems();
  for (std::size_t r = 0; r < m_records.size(); ++r) {
    const SummaryRecord& rec = m_records[r];
    int row = list->InsertItem(int(r), rec.cells[0], r);
    for (int c = 1; c < kColumns; ++c) list->SetItemText(row, c, rec.cells[std::size_t(c)]);
    // Restores the selection saved by SortBy.
    if (rec.selected) list->SetItemState(row, kLvisSelected, kLvisSelected);
  }
  m_filling = false;
}

// Stable sort by one column; each click reverses that column's direction,
// ascending the first time.
void Csyncat::SortBy(int column) {
  if (column < 0 || column >= kColumns) return;
  ListView* list = summary_list(*this);
  // The selection is saved into the records first, because the rows are rebuilt in the new order.
  for (int row = 0; row < list->GetItemCount(); ++row)
    m_records[list->GetItemData(row)].selected = (list->GetItemState(row, kLvisSelected) & kLvisSelected) != 0;
  // 0 or -1 become 1 (ascending), and 1 becomes -1.
  m_directions[column] = m_directions[column] > 0 ? -1 : 1;
  int direction = m_directions[column];
  std::size_t col = std::size_t(column);
  std::stable_sort(m_records.begin(), m_records.end(), [&](const SummaryRecord& a, const SummaryRecord& b) {
    int order;
    if (kNumeric[column]) {
      int x = std::atoi(a.cells[col].c_str()), y = std::atoi(b.cells[col].c_str());
      order = x < y ? -1 : x > y ? 1 : 0;
    } else {
      // Text columns compare without case, using CP1252.
      order = kt::cp1252_casecmp(a.cells[col].c_str(), b.cells[col].c_str());
    }
    // Multiplying by the direction reverses the order. Ties return false, so the stable sort keeps
    // their previous order.
    return order * direction < 0;
  });
  FillList();
  m_help.SetTextML(&procat_text::kSortTip);
}

int Csyncat::SelectedRecord() const {
  ListView* list = summary_list(*const_cast<Csyncat*>(this));
  int row = list->GetNextItem(-1, kLvniSelected);
  // The first selected row's item data, which is the record index after every fill.
  return row < 0 ? -1 : int(list->GetItemData(row));
}

void Csyncat::ShowTotals(int record) {
  // The index is the item data from the notification. Anything outside the records is ignored.
  if (record < 0 || record >= int(m_records.size())) return;
  const SummaryRecord& rec = m_records[std::size_t(record)];
  const UiTeacher& teacher = g_ui_teachers[rec.teacher];
  std::string name = teacher_name(rec.teacher);
  std::string panel = format(kClassTotal, class_label(rec.class_index).c_str()) + ": " + rec.cells[2] + "\n";
  panel += format(kLessonHours, name.c_str()) + ": " + rec.cells[9] + "\n";
  panel += format(kTeacherTotal, name.c_str()) + ": " + rec.cells[12] + "\n";
  panel += std::string(kStandby.Get()) + ": " + format_int("%d", std::max<int>(teacher.standby_hours, 0)) + "\n";
  panel += std::string(kSupport.Get()) + ": " + format_int("%d", std::max<int>(teacher.support_hours, 0)) + "\n";
  // Only partner-part records carry a lab, so this sums every teacher's partner hours in that lab.
  if (rec.lab >= 0) {
    int lab_hours = 0;
    for (const SummaryRecord& other : m_records)
      if (other.lab == rec.lab) lab_hours += std::atoi(other.cells[7].c_str());
    panel += format(kLabTotal, lab_name(rec.lab).c_str()) + ": " + format_int("%d", lab_hours) + "\n";
  }
  // Joint-class hours are shown only when the teacher has any.
  if (m_joint_hours[std::size_t(rec.teacher)] > 0)
    panel += std::string(kJointHours.Get()) + ": " + format_int("%d", m_joint_hours[std::size_t(rec.teacher)]) + "\n";
  SetDlgItemText(kPanelId, panel);
}

void Csyncat::OnTrial(bool classes) {
  int record = SelectedRecord();
  // Without a selected row, a beep.
  if (record < 0) {
    message_beep(kBeepSimple);
    return;
  }
  trial_run(classes, g_ui_teachers[m_records[std::size_t(record)].teacher].name);
}

bool Csyncat::OnCommand(WParam w, LParam l) {
  if (command_code(w) == kBnClicked) {
    switch (command_id(w)) {
      case kGoToPostsId: {
        int record = SelectedRecord();
        // The posts page opens on the selected row's teacher; without a selection it opens
        // unchanged.
        if (record >= 0) procat_remember_teacher(m_records[std::size_t(record)].teacher);
        alfadlg_go_to_page(kPageProcat);
        return true;
      }
      case kTryTeacherId: OnTrial(false); return true;
      case kTryClassesId: OnTrial(true); return true;
      case kExportId: OnExport(); return true;
      case kEndId: OnCancel(); return true;
      default: break;
    }
  }
  return CResizableDialog::OnCommand(w, l);
}

bool Csyncat::OnNotify(WParam w, LParam l, LResult* result) {
  auto* header = reinterpret_cast<NotifyHeader*>(l);
  if (!header || header->id != kListId) return CResizableDialog::OnNotify(w, l, result);
  auto* notify = reinterpret_cast<ListViewNotify*>(l);
  if (header->code == kLvnColumnClick) {
    // The clicked column comes in the notification's subitem.
    SortBy(notify->subitem);
    return true;
  }
  // A newly selected row shows its record's totals in the panel; fills are ignored.
  if (header->code == kLvnItemChanged && !m_filling && (notify->new_state & kLvisSelected) &&
      !(notify->old_state & kLvisSelected)) {
    ShowTotals(int(notify->param));
    return true;
  }
  return CResizableDialog::OnNotify(w, l, result);
}
