// The frame of the teaching-post constraints page (see
// post_constraints_page.h): opening and closing, the teacher drop-down and
// the current teacher, leaving a teacher (validation, change check, save
// question), the post list, saving, abandoning and the trial runs. The
// teacher list is small (at most 500 names) and is filled whole on opening.
//
// Leaving a teacher is where edits become files: a changed record is
// written only when the user agrees (or chose auto-save), and a refused
// validation or a failed write keeps the teacher current with his edits.
#include "constraints/post_constraints_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "pickers/constraint_copy_panels.h"
#include "constraints/post_constraints_texts.h"
#include "schooldata/description_reader.h"
#include "schooldata/description_writer.h"
#include "schooldata/structure_file.h"
#include "shell/dialog_title.h"
#include "shell/frame.h"
#include "shell/message_box.h"
#include "structure/teacher_page.h"
#include "structure/teacher_page_state.h"
#include "structure/trial_computation.h"
#include "structure/unsaved_changes_prompt.h"

using namespace kt::ui;
namespace text = vicat_text;

// The single page object: post_constraints_install_pages hands it to the frame's page holder, and
// refresh_hook reaches it through this global.
Cvicat g_vicat_page;

namespace {

// Compared with what ui_message_box_type returns, to tell a Yes answer from any other.
constexpr int kYes = 6;
// The box type passed with every yes/no question on this page.
constexpr int kQuestion = 0x24;
// Item data that marks the totals row of the post list; every other row's item data is a post
// index.
constexpr std::uintptr_t kTotalsRow = kProcatTotalsRow;
// Minimum gap between two message boxes about editing a partner copy; the help pane is updated on
// every click. With clicks at 0, 3000 and 5000 ms, the first and third show a box.
constexpr std::int64_t kCopyNoticeMs = 5000;
constexpr Color kPageBackground = rgb(244, 244, 244);
// The order must match m_buttons: EnablePanels counts the last four as A grouping, A forbidden, B
// grouping and B forbidden (index kButtonCount - 4 + 2 * side and kButtonCount - 3 + 2 * side).
constexpr int kButtonIds[] = {Cvicat::kPreviousId,         Cvicat::kNextId,
                              Cvicat::kSaveId,             Cvicat::kAbandonId,
                              Cvicat::kTryTeacherId,       Cvicat::kTryClassesId,
                              Cvicat::kHowToId,            Cvicat::kTestHelpId,
                              Cvicat::kPanels[0].grouping, Cvicat::kPanels[0].forbidden,
                              Cvicat::kPanels[1].grouping, Cvicat::kPanels[1].forbidden};
// Keeps the id table and the m_buttons array the same length.
static_assert(sizeof kButtonIds / sizeof kButtonIds[0] == Cvicat::kButtonCount);

ComboBox* combo(Window& page, int id) { return static_cast<ComboBox*>(page.GetDlgItem(id)); }
Button* button(Window& page, int id) { return static_cast<Button*>(page.GetDlgItem(id)); }
ListView* post_list(Window& page) { return static_cast<ListView*>(page.GetDlgItem(Cvicat::kPostListId)); }

// Reads at most kUiNameSize - 1 characters, so a name field that fills its array without a
// terminator still gives a bounded string.
std::string name_of(const char* field) { return std::string(field, strnlen(field, kUiNameSize - 1)); }
// Empty for an index outside the teacher list, such as -1 when no teacher is current.
std::string teacher_name(int t) {
  return t >= 0 && t < procat_teacher_count() ? name_of(g_ui_teachers[t].name) : "";
}
std::string number(int n) { return std::to_string(n); }
// The text is used as a printf format with one string argument; the result is cut to 599
// characters by snprintf.
std::string formatted(const MlText& t, const std::string& a) {
  char buffer[600];
  std::snprintf(buffer, sizeof buffer, t.Get(), a.c_str());
  return buffer;
}

// Set as the frame's refresh hook, so the copy panel can redraw the list and both panels after a
// paste.
void refresh_hook() { g_vicat_page.RefreshCurrentAssignment(); }

}  // namespace

// Registers both dialog templates before the page is installed, then sets the refresh hook.
void post_constraints_install_pages() {
  ui_register_post_constraints_template();
  ui_register_copy_panel_templates();
  g_pages.Install(PageSlot::Vicat, &g_vicat_page);
  g_frame_service_hooks.refresh_lesson_constraints_page = refresh_hook;
}

Cvicat::Cvicat() : CResizableDialog(kTemplate, nullptr, kPageBackground) {}

// Binds the help pane and the owner-drawn buttons in kButtonIds order, so m_buttons[i] is the
// button with id kButtonIds[i].
void Cvicat::DoDataExchange(DataExchange& dx) {
  dx.Control(kHelpId, m_help);
  for (int i = 0; i < kButtonCount; ++i) dx.Control(kButtonIds[i], m_buttons[i]);
}

// The lists are filled with m_filling set, so selection changes made while filling do not reach
// OnTeacherChosen or PanelCommand.
bool Cvicat::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  FitIntoPageArea();
  ShowGrip(false);
  SetWindowText(text::kTitle.Get());
  ui_set_current_dialog_title(text::kTitle.Get());
  AnchorControl(kPostListId, kAnchorTopLeft, kAnchorTopRight);
  AnchorPastEdgesOf(kPostListId);
  g_copypas.Create(this);
  g_copypas.ShowPanel(false);
  m_filling = true;
  FillTeacherList();
  FillFixedLists();
  m_filling = false;
  std::memset(&m_snapshot, 0, sizeof m_snapshot);
  SetupList();
  // With m_teacher at -1 nothing counts as current, and LoadTeacher below makes the remembered
  // teacher current without any leave check; an unknown index falls back to teacher 0.
  m_teacher = -1;
  LoadTeacher(procat_find_current_teacher());
  button(*this, kAutoSaveId)->SetCheck(g_auto_save ? kBstChecked : kBstUnchecked);
  m_help.SetTextML(&text::kPageHelp);
  return true;
}

// Row t holds teacher t, which lets OnTeacherChosen pass a combo row straight to LoadTeacher.
void Cvicat::FillTeacherList() {
  ComboBox* list = combo(*this, kTeacherListId);
  list->ResetContent();
  for (int t = 0; t < procat_teacher_count(); ++t) list->AddString(teacher_name(t));
}

// Setting the selection from code would send a selection change, so m_filling is raised first and
// then restored to its old value, because callers may already be filling.
void Cvicat::SelectCurrentInList() {
  bool was = m_filling;
  m_filling = true;
  combo(*this, kTeacherListId)->SetCurSel(m_teacher >= 0 ? m_teacher : -1);
  m_filling = was;
}

// After the copies go, an index that is no longer below the post count no longer names a post.
// With 5 own posts and m_post at index 6, the count falls to 5 and m_post is cleared.
void Cvicat::RemovePartnerCopies() {
  if (m_teacher < 0) return;
  int number = m_post ? int(m_post - g_ui_teachers[m_teacher].posts) : -1;
  og_remove_partner_post_copies(m_teacher);
  if (number >= int(g_ui_teachers[m_teacher].post_count)) m_post = nullptr;
}

// Removes before adding, so the copies are added to a list that holds none.
void Cvicat::RebuildPartnerCopies() {
  if (m_teacher < 0) return;
  og_remove_partner_post_copies(m_teacher);
  og_add_partner_post_copies(m_teacher);
}

// Compared without the partner copies, which the snapshot never holds.
bool Cvicat::TeacherChanged() const {
  // A raw byte comparison of the whole record with the snapshot. The caller must remove the
  // partner copies first, or every teacher that has copies would count as changed.
  return m_teacher >= 0 && std::memcmp(&g_ui_teachers[m_teacher], &m_snapshot, sizeof m_snapshot) != 0;
}

// With no current teacher, every field shows empty, "0" or unchecked.
void Cvicat::ShowTeacherFields() {
  const UiTeacher* t = m_teacher >= 0 ? &g_ui_teachers[m_teacher] : nullptr;
  SetDlgItemText(kStandbyId, t ? number(t->standby_hours).c_str() : "");
  // Shows "1" when nor_flag is zero and "0" otherwise.
  SetDlgItemText(kReceptionId, t && !t->nor_flag ? "1" : "0");
  // Ticked for a teacher who has support hours.
  button(*this, kSupportId)->SetCheck(t && t->support_hours > 0 ? kBstChecked : kBstUnchecked);
  // Bit 1 of fc_mode ticks the first box and bit 2 ticks the second; both can be set at once.
  button(*this, kDummyFreeId)->SetCheck(t && (t->fc_mode & 1) ? kBstChecked : kBstUnchecked);
  button(*this, kDummyCheckedId)->SetCheck(t && (t->fc_mode & 2) ? kBstChecked : kBstUnchecked);
}

// Makes a teacher current without the leave check (the caller did it).
void Cvicat::LoadTeacher(int teacher) {
  // An index out of range, such as -1 from an empty combo selection, becomes teacher 0, or -1 when
  // there are no teachers.
  if (teacher < 0 || teacher >= procat_teacher_count()) teacher = procat_teacher_count() > 0 ? 0 : -1;
  m_teacher = teacher;
  // The globals and the copy panel's fields share the current teacher and post with code outside
  // this page.
  g_procat_teacher = teacher;
  m_post = nullptr;
  g_procat_post = nullptr;
  g_copypas.ShowPanel(false);
  g_copypas.m_current = nullptr;
  g_copypas.m_teacher = teacher;
  if (teacher >= 0) {
    procat_remember_teacher(teacher);
    // The snapshot is taken between removal and re-adding, so it holds only the teacher's own
    // posts, as TeacherChanged expects.
    og_remove_partner_post_copies(teacher);
    std::memcpy(&m_snapshot, &g_ui_teachers[teacher], sizeof m_snapshot);
    og_add_partner_post_copies(teacher);
  } else {
    std::memset(&m_snapshot, 0, sizeof m_snapshot);
  }
  SelectCurrentInList();
  ShowTeacherFields();
  FillList();
  FillPanels();
}

// Steps 1 to 3 of a change of teacher; false keeps the current teacher.
bool Cvicat::LeaveTeacher() {
  // With no teacher there is nothing to check or save.
  if (m_teacher < 0) return true;
  // The user has already moved the combo to another name, so it is set back to the teacher who
  // stays current.
  if (!ValidateTeacher()) {
    SelectCurrentInList();
    return false;
  }
  // Every path that returns false below rebuilds the copies; a true return leaves them out, ready
  // for LoadTeacher of the next teacher.
  RemovePartnerCopies();
  if (!TeacherChanged()) return true;
  std::string name = teacher_name(m_teacher);
  // Auto-save writes without a question; a notice in the help pane and a beep stand in for it.
  if (button(*this, kAutoSaveId)->GetCheck() == kBstChecked) {
    m_help.SetText(formatted(text::kSavedAutomatically, name).c_str());
    message_beep(kBeepExclamation);
  } else {
    // Any answer other than Yes keeps the teacher current with his edits.
    if (ui_message_box_type(formatted(text::kSaveChanges, name).c_str(), kQuestion) != kYes) {
      RebuildPartnerCopies();
      SelectCurrentInList();
      return false;
    }
    // The offer to save without asking comes only once per page object, after the first Yes.
    if (!m_asked_auto_save) {
      m_asked_auto_save = true;
      if (ui_message_box_type(text::kSaveNextWithoutAsking, kQuestion) == kYes) {
        button(*this, kAutoSaveId)->SetCheck(kBstChecked);
        g_auto_save = 1;
      }
    }
  }
  // A return of zero means the write succeeded.
  if (og_write_assignments_file(0, 0) == 0) return true;
  ui_message_box(formatted(text::kWriteFailed, og_description_write_error()).c_str());
  RebuildPartnerCopies();
  SelectCurrentInList();
  return false;
}

// Choosing the row of the teacher already current does nothing.
void Cvicat::OnTeacherChosen() {
  if (m_filling) return;
  ComboBox* list = combo(*this, kTeacherListId);
  int row = list->GetCurSel();
  if (row == m_teacher) return;
  if (!LeaveTeacher()) return;
  LoadTeacher(row);
}

// The new index is clamped, so Previous on the first teacher leaves and then reloads teacher 0,
// which takes a fresh snapshot.
void Cvicat::OnStep(int direction) {
  if (m_teacher < 0 || !LeaveTeacher()) return;
  LoadTeacher(std::clamp(m_teacher + direction, 0, procat_teacher_count() - 1));
}

// Writes even when nothing changed. The snapshot moves only after a good write, so after a failure
// a later leave still finds the edits unsaved.
void Cvicat::OnSave() {
  if (!ValidateTeacher()) {
    SelectCurrentInList();
    return;
  }
  RemovePartnerCopies();
  if (og_write_assignments_file(0, 0) != 0) {
    ui_message_box(formatted(text::kWriteFailed, og_description_write_error()).c_str());
  } else if (m_teacher >= 0) {
    std::memcpy(&m_snapshot, &g_ui_teachers[m_teacher], sizeof m_snapshot);
  }
  RebuildPartnerCopies();
  RefreshCurrentAssignment();
}

// Restores the snapshot when nothing changed or after a Yes. If this page is the frame's current
// page, it asks the frame to reopen it; otherwise it reloads the teacher, which adds the copies
// again.
void Cvicat::OnAbandon() {
  g_copypas.ShowPanel(false);
  RemovePartnerCopies();
  if (TeacherChanged() && ui_message_box_type(g_abandon_question, kQuestion) != kYes) {
    RebuildPartnerCopies();
    return;
  }
  if (m_teacher >= 0) std::memcpy(&g_ui_teachers[m_teacher], &m_snapshot, sizeof m_snapshot);
  m_post = nullptr;
  if (g_current_page == this && alfadlg_go_to_page(kPageReopen)) return;
  LoadTeacher(m_teacher);
}

// Esc asks the same question and closes in any case; the frame's leave
// check (DestroyWindow) decides about what is still unsaved.
void Cvicat::OnCancel() {
  // The snapshot is restored only after a Yes; the copies are rebuilt in either case before the
  // dialog closes.
  RemovePartnerCopies();
  if (TeacherChanged() && ui_message_box_type(g_abandon_question, kQuestion) == kYes && m_teacher >= 0)
    std::memcpy(&g_ui_teachers[m_teacher], &m_snapshot, sizeof m_snapshot);
  RebuildPartnerCopies();
  CResizableDialog::OnCancel();
}

// The test help is shown even when no teacher is current or the validation refuses.
void Cvicat::OnTrial(bool classes) {
  m_help.SetTextML(&text::kTestHelp);
  if (m_teacher < 0 || !ValidateTeacher()) return;
  RemovePartnerCopies();
  // The trial sees the teacher's record without partner copies.
  bool ran = trial_run(classes, g_ui_teachers[m_teacher].name);
  // After the class test the list shows the teacher's own posts until he is
  // loaded again.
  if (!classes || !ran) RebuildPartnerCopies();
  RefreshCurrentAssignment();
}

// Returning 0 keeps the page open. It does so when the validation refuses or when
// og_save_if_changed returns nonzero; the copies are rebuilt in the second case.
int Cvicat::DestroyWindow() {
  if (IsWindow()) {
    if (!ValidateTeacher()) return 0;
    g_copypas.ShowPanel(false);
    RemovePartnerCopies();
    if (og_save_if_changed(0) != 0) {
      RebuildPartnerCopies();
      return 0;
    }
    m_post = nullptr;
    g_copypas.m_current = nullptr;
  }
  return CResizableDialog::DestroyWindow();
}

// ---- the post list ----

void Cvicat::SetupList() {
  SetDlgItemText(kListCaptionId, text::kListCaption.Get());
  // m_widths keeps the column widths between visits; ui_save_list_column_widths updates it after a
  // drag.
  procat_setup_assignment_list(*post_list(*this), 0, &m_widths, nullptr);
}

// The teacher pages' post list; the current post's row shows its
// constraints as they are now.
void Cvicat::FillList() {
  bool was = m_filling;
  m_filling = true;
  // The post index is taken from m_post's offset in the posts array, or -1 with no post.
  int current = m_teacher >= 0 && m_post ? int(m_post - g_ui_teachers[m_teacher].posts) : -1;
  procat_fill_assignment_list(*post_list(*this), m_teacher, current);
  fit_list_columns_to_data(*post_list(*this), &m_widths);
  m_filling = was;
}

// A number outside the teacher's posts, capped at kUiMaxPosts, makes m_post null. A copy only
// shows a notice and hides the copy panel; an own post shows the panel.
void Cvicat::MakePostCurrent(int number) {
  if (m_teacher < 0) return;
  UiTeacher& teacher = g_ui_teachers[m_teacher];
  m_post = number >= 0 && number < int(std::min<std::uint32_t>(+teacher.post_count, kUiMaxPosts))
               ? &teacher.posts[number]
               : nullptr;
  g_procat_post = m_post;
  g_copypas.m_current = m_post;
  g_copypas.m_teacher = m_teacher;
  if (m_post && m_post->copy) {
    std::string notice = std::string(text::kEditCopy.Get()) + " " + teacher_name(m_post->partner);
    m_help.SetText(notice.c_str());
    std::int64_t now = ui_clock().NowMs();
    // m_last_copy_notice starts far in the past, so the first copy clicked gets a box.
    if (now - m_last_copy_notice >= kCopyNoticeMs) {
      m_last_copy_notice = now;
      ui_message_box(notice.c_str());
    }
    g_copypas.ShowPanel(false);
  } else if (m_post) {
    m_help.SetTextML(&text::kEditable);
    // Beside the list: over its right edge, below its header.
    if (g_copypas.IsWindow()) {
      Rect list = GetDlgItem(kPostListId)->GetWindowRect();
      Rect panel = g_copypas.GetWindowRect();
      // Aligns the panel's right edge with the list's right edge, 16 pixels below the list's top.
      // With the list's right at 800 and a panel 200 wide, the panel's left edge is at 600.
      g_copypas.MoveWindow(list.right - panel.Width(), list.top + 16, panel.Width(), panel.Height());
    }
    g_copypas.ShowPanel(true);
  }
  RefreshCurrentAssignment();
}

// The totals row stands for the row before it.
void Cvicat::OnPostSelected(int row) {
  ListView* list = post_list(*this);
  // A totals row at row 0 has no row before it, so the click is ignored.
  if (list->GetItemData(row) == kTotalsRow) {
    if (row == 0) return;
    --row;
  }
  MakePostCurrent(int(list->GetItemData(row)));
}

void Cvicat::RefreshCurrentAssignment() {
  FillList();
  FillPanels();
}

bool Cvicat::OnNotify(WParam w, LParam l, LResult* result) {
  auto* header = reinterpret_cast<NotifyHeader*>(l);
  if (!header || header->id != kPostListId) return CResizableDialog::OnNotify(w, l, result);
  auto* notify = reinterpret_cast<ListViewNotify*>(l);
  if (header->code == kLvnItemChanged) {
    // Reacts only when a row gains the selection, and not while the list is being filled, so a
    // deselection or a refill does not change the post.
    if (!m_filling && (notify->new_state & kLvisSelected) && !(notify->old_state & kLvisSelected))
      OnPostSelected(notify->item);
    return true;
  }
  // A column width set by dragging is stored in m_widths.
  if (header->code == kHdnEndTrack) {
    ui_save_list_column_widths(notify->item, notify->width, *post_list(*this), m_widths);
    return true;
  }
  return CResizableDialog::OnNotify(w, l, result);
}

bool Cvicat::OnCommand(WParam w, LParam l) {
  int id = command_id(w);
  int code = command_code(w);
  if (code == kCbnSelChange && id == kTeacherListId) {
    OnTeacherChosen();
    return true;
  }
  if (code == kBnClicked) {
    switch (id) {
      case kPreviousId: OnStep(-1); return true;
      case kNextId: OnStep(1); return true;
      case kSaveId: OnSave(); return true;
      case kAbandonId: OnAbandon(); return true;
      case kTryTeacherId: OnTrial(false); return true;
      case kTryClassesId: OnTrial(true); return true;
      // The checkbox and the global g_auto_save are kept equal: 1 when checked, 0 otherwise.
      case kAutoSaveId: g_auto_save = button(*this, kAutoSaveId)->GetCheck() == kBstChecked ? 1 : 0; return true;
      case kHowToId: m_help.SetTextML(&text::kPageHelp); return true;
      case kTestHelpId: m_help.SetTextML(&text::kTestHelp); return true;
      default: break;
    }
  }
  // Controls of the two panels reach PanelCommand after the page's own buttons and the teacher
  // combo.
  if (PanelCommand(id, code)) return true;
  return CResizableDialog::OnCommand(w, l);
}
