// The copy and paste panels of constraints (see constraint_copy_panels.h):
// the paste rules of a teaching post's placement constraints and the two
// panels' buttons. A paste reaches one post, the current teacher's own
// posts, or every teacher's own posts of the copied subject and hours;
// partner copies are never pasted into, since they only mirror a post that
// its owner edits.
#include "pickers/constraint_copy_panels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "schooldata/model_utilities.h"
#include "shell/frame.h"

using namespace kt::ui;

// One instance of each panel. The clip and the copied flag live in the panel object, so a copy
// made on one post or calendar can still be pasted after the panel was hidden and shown again.
Ccopypas g_copypas;
Ccopysma g_copysma;

namespace {

// Clamps the stored count to kUiMaxPosts, so the loops over posts never index past the array
// whatever the count field holds.
int post_count(const UiTeacher& t) { return int(std::min<std::uint32_t>(+t.post_count, kUiMaxPosts)); }
// A grouping counts as set only when its first character is a digit 1 to 9; '0', a blank or any
// other character means no grouping.
bool digit(char c) { return c >= '1' && c <= '9'; }

// A part has constraints when any field differs from its unset marker: 255 in the first
// forbidden-hours cell, -1 for the index fields, zero or less for the counts, a non-digit start
// for the groupings. paste_part tests the same markers, so only set fields are copied.
bool part_has_constraints(const UiPostPart& p) {
  return p.forbidden_hours[0] != 255 || p.joined_class != -1 || p.excluded_day_subject != -1 ||
         p.subgroup_subject != -1 || p.building_move != -1 || p.placement > 0 || p.daily_max > 0 ||
         p.triple[0] > 0 || digit(p.grouping1[0]) || digit(p.grouping2[0]);
}

// True when a post of `owner` teaches `subject` (as its subject or its
// conversation subject) in class `class_index`.
bool owner_teaches(int owner, int subject, int class_index) {
  // Out-of-range owners and negative subjects, such as the unset -1, answer false, so fit_part can
  // pass unset fields straight in.
  if (owner < 0 || owner >= kUiMaxTeachers || subject < 0) return false;
  const UiTeacher& t = g_ui_teachers[owner];
  for (int p = 0; p < post_count(t); ++p) {
    const UiTeachingPost& post = t.posts[p];
    if (post.class_index == class_index && (post.subject == subject || post.conversation_subject == subject))
      return true;
  }
  return false;
}

// Copies only the fields set in `from` and leaves the target's other constraints as they were: a
// paste adds or overwrites, never clears. Example: `from` has placement 2 and nothing else set,
// the target has daily_max 3; afterwards the target has placement 2 and daily_max 3.
void paste_part(UiPostPart& to, const UiPostPart& from) {
  // The whole week grid is copied, kUiWeekCells bytes, once its first cell is set.
  if (from.forbidden_hours[0] != 255) std::memcpy(to.forbidden_hours, from.forbidden_hours, kUiWeekCells);
  if (from.joined_class != -1) to.joined_class = from.joined_class;
  if (from.excluded_day_subject != -1) to.excluded_day_subject = from.excluded_day_subject;
  if (from.subgroup_subject != -1) to.subgroup_subject = from.subgroup_subject;
  if (from.triple[0] > 0) {
    std::memcpy(to.triple, from.triple, sizeof to.triple);
    // letter_j travels with the triple; fit_part also clears both together.
    to.letter_j = from.letter_j;
  }
  // A set first grouping copies both groupings, so the second follows the first even when it is
  // unset; a set second grouping on its own copies just the second.
  if (digit(from.grouping1[0])) {
    std::memcpy(to.grouping1, from.grouping1, sizeof to.grouping1);
    std::memcpy(to.grouping2, from.grouping2, sizeof to.grouping2);
  } else if (digit(from.grouping2[0])) {
    std::memcpy(to.grouping2, from.grouping2, sizeof to.grouping2);
  }
  if (from.building_move != -1) {
    to.building_move = from.building_move;
    // The option goes with the building move it belongs to and is never copied without it.
    to.building_move_option = from.building_move_option;
  }
  if (from.placement > 0) to.placement = from.placement;
  if (from.daily_max > 0) to.daily_max = from.daily_max;
}

// What was pasted must fit the target: no day exclusion or subgroup on a
// subject its own teacher teaches in that class, no joined class that the
// post constraints page would refuse (the post's own class, a class where
// its teacher teaches the post's subject himself, or one whose joined hours
// would meet his own lab or conversation hours or his partner's: the engine
// would hold one teacher in two places), no grouping or classwork beyond the
// part's weekly hours.
void fit_part(UiPostPart& part, int owner, const UiTeachingPost& post) {
  // Every check uses the target post's class, not the copied post's, since the clip may come from
  // another class.
  int class_index = post.class_index;
  // A day exclusion or subgroup naming a subject the owner teaches in this class is dropped back
  // to -1.
  if (owner_teaches(owner, part.excluded_day_subject, class_index)) part.excluded_day_subject = -1;
  if (owner_teaches(owner, part.subgroup_subject, class_index)) part.subgroup_subject = -1;
  // A joined class equal to the post's own class, or one where og_own_post_in_joined_class finds
  // an own post of the owner with this subject (a result of 0 or more), is dropped.
  if (owner >= 0 && owner < kUiMaxTeachers &&
      (part.joined_class == class_index || og_own_post_in_joined_class(g_ui_teachers[owner], post.subject,
                                                                       part.joined_class) >= 0))
    part.joined_class = -1;
  // posts stays null for an out-of-range owner, which skips the partner-hours check below.
  const UiTeachingPost* posts = owner >= 0 && owner < kUiMaxTeachers ? g_ui_teachers[owner].posts : nullptr;
  // The partner-hours check runs only for the own part and only when the post lies inside the
  // owner's posts array, because og_joined_hours_partner_conflict takes the post's index there,
  // computed as &post - posts.
  if (posts && &part == &post.own && part.joined_class >= 0 && &post >= posts && &post < posts + kUiMaxPosts &&
      og_joined_hours_partner_conflict(owner, int(&post - posts), part.joined_class) >= 0)
    part.joined_class = -1;
  og_clamp_hour_digits(part);
  // Classwork longer than the weekly hours is cut to them; with no hours it is cleared together
  // with its letter. Example: triple[0] 4 with hours 3 becomes 3; with hours 0 all three become -1
  // and letter_j 0.
  if (part.triple[0] > part.hours) {
    if (part.hours > 0) {
      part.triple[0] = part.hours;
    } else {
      part.triple[0] = part.triple[1] = part.triple[2] = -1;
      part.letter_j = 0;
    }
  }
}

// Empty for an index outside the clamped subject table; the strnlen bound keeps a name without a
// terminating zero within kUiNameSize - 1 bytes.
std::string subject_name(int s) {
  if (s < 0 || s >= int(std::min<std::uint32_t>(+g_ui_structure.subject_count, kUiMaxSubjects))) return "";
  return std::string(g_ui_structure.subjects[s].name, strnlen(g_ui_structure.subjects[s].name, kUiNameSize - 1));
}

}  // namespace

// ShowPanel enables Copy and Reset from this test: either part of the post may carry the
// constraints.
bool copypas_has_constraints(const UiTeachingPost& post) {
  return part_has_constraints(post.own) || part_has_constraints(post.partner_part);
}

// Both parts are pasted before either is fitted. Fitting looks at the whole part afterwards, so a
// field the target already held is dropped in the same way when it breaks a rule.
void copypas_paste_into(UiTeachingPost& target, const UiTeachingPost& clip, int owner) {
  paste_part(target.own, clip.own);
  paste_part(target.partner_part, clip.partner_part);
  fit_part(target.own, owner, target);
  fit_part(target.partner_part, owner, target);
}

// ---- CCopyPanel ----

int CCopyPanel::Create(Window* parent) {
  // A second call while the window exists returns 1 without making another one.
  if (m_created && IsWindow()) return 1;
  ui_register_copy_panel_templates();
  if (!Dialog::Create(template_id(), parent)) return 0;
  m_created = true;
  // The panel starts hidden; ShowPanel decides when it appears.
  ShowWindow(kSwHide);
  return 1;
}

// Cancel only hides the panel, so the clip survives.
void CCopyPanel::OnCancel() { ShowWindow(kSwHide); }

void CCopyPanel::OnDestroy() {
  // Clearing m_created lets a later Create make the window again.
  m_created = false;
  CDialogML::OnDestroy();
}

// ---- Ccopypas ----

void Ccopypas::DoDataExchange(DataExchange& dx) {
  const int ids[] = {kCopyId, kPasteId, kResetId, kPasteTeacherId, kPasteEveryoneId};
  // The order fixes m_buttons: index 4 is the paste-to-everyone button whose caption ShowPanel
  // rewrites.
  for (int i = 0; i < 5; ++i) dx.Control(ids[i], m_buttons[i]);
}

bool Ccopypas::OnInitDialog() {
  CDialogML::OnInitDialog();
  // The paste buttons start disabled, before any copy exists.
  DisablePaste();
  return true;
}

void Ccopypas::ShowPanel(bool show) {
  if (!IsCreated() || !IsWindow()) return;
  if (!show) {
    ShowWindow(kSwHide);
    return;
  }
  // Every show sets the three paste buttons from m_copied, which also re-enables them after a
  // paste disabled them.
  for (int id : {kPasteId, kPasteTeacherId, kPasteEveryoneId}) GetDlgItem(id)->EnableWindow(m_copied);
  if (m_copied) {
    char caption[120];
    // The caption names the clip's subject and its own hours, the two values OnPasteEveryone
    // matches posts on; snprintf cuts it to 119 characters.
    std::snprintf(caption, sizeof caption, "Incolla a tutti i docenti %s Ore %d", subject_name(m_clip.subject).c_str(),
                  int(m_clip.own.hours));
    m_buttons[4].SetCaption(caption);
  }
  // Copy and Reset need a current post that is not a partner copy and has constraints. The panel
  // shows when these hold or when a clip is waiting to be pasted.
  bool has = m_current && !m_current->copy && copypas_has_constraints(*m_current);
  GetDlgItem(kCopyId)->EnableWindow(has);
  GetDlgItem(kResetId)->EnableWindow(has);
  ShowWindow(has || m_copied ? kSwShow : kSwHide);
}

void Ccopypas::DisablePaste() {
  for (int id : {kPasteId, kPasteTeacherId, kPasteEveryoneId}) GetDlgItem(id)->EnableWindow(false);
}

void Ccopypas::OnCopy() {
  if (!m_current) return;
  // The whole post is copied, including the subject and hours that paste-to-everyone matches on;
  // the panel hides after copying.
  m_clip = *m_current;
  m_copied = true;
  ShowWindow(kSwHide);
}

void Ccopypas::OnPaste() {
  // Partner copies are skipped: they only mirror their owner's post.
  if (!m_copied || !m_current || m_current->copy) return;
  copypas_paste_into(*m_current, m_clip, m_teacher);
  // The paste buttons stay off until the next ShowPanel.
  DisablePaste();
  alfadlg_refresh_lesson_constraints_page();
}

void Ccopypas::OnReset() {
  if (!m_current || m_current->copy) return;
  og_reset_teaching_post(*m_current, 1);
  // Copy and Reset stay off until ShowPanel looks at the post again.
  GetDlgItem(kCopyId)->EnableWindow(false);
  GetDlgItem(kResetId)->EnableWindow(false);
  alfadlg_refresh_lesson_constraints_page();
}

void Ccopypas::OnPasteTeacher() {
  // m_teacher must lie inside the current teacher count.
  if (!m_copied || m_teacher < 0 || m_teacher >= og_teacher_count()) return;
  UiTeacher& t = g_ui_teachers[m_teacher];
  // Each of this teacher's own posts gets the clip whatever its subject or hours.
  for (int p = 0; p < post_count(t); ++p)
    if (!t.posts[p].copy) copypas_paste_into(t.posts[p], m_clip, m_teacher);
  DisablePaste();
  alfadlg_refresh_lesson_constraints_page();
}

void Ccopypas::OnPasteEveryone() {
  if (!m_copied) return;
  for (int i = 0; i < og_teacher_count(); ++i) {
    UiTeacher& t = g_ui_teachers[i];
    for (int p = 0; p < post_count(t); ++p) {
      // Across all teachers, only own posts with the clip's subject and the same own weekly hours
      // receive it; each is fitted with its own teacher index i as owner.
      UiTeachingPost& post = t.posts[p];
      if (!post.copy && post.subject == m_clip.subject && post.own.hours == m_clip.own.hours)
        copypas_paste_into(post, m_clip, i);
    }
  }
  DisablePaste();
  alfadlg_refresh_lesson_constraints_page();
}

bool Ccopypas::OnCommand(WParam w, LParam l) {
  if (command_code(w) == kBnClicked) {
    switch (command_id(w)) {
      case kCopyId: OnCopy(); return true;
      case kPasteId: OnPaste(); return true;
      case kResetId: OnReset(); return true;
      case kPasteTeacherId: OnPasteTeacher(); return true;
      case kPasteEveryoneId: OnPasteEveryone(); return true;
      // Close hides the panel just as Cancel does.
      case kCloseId: ShowWindow(kSwHide); return true;
      default: break;
    }
  }
  return CCopyPanel::OnCommand(w, l);
}


// ---- Ccopysma ----

void Ccopysma::DoDataExchange(DataExchange& dx) {
  dx.Control(kCopyId, m_buttons[0]);
  dx.Control(kPasteId, m_buttons[1]);
}

// Null when the class lies outside the clamped class count or the set is not 0 or 1; callers then
// have nothing to copy from or paste into.
UiClassCalendar* Ccopysma::Target() {
  int count = int(std::min<std::uint32_t>(+g_ui_structure.class_count, kUiMaxClasses));
  if (m_class < 0 || m_class >= count || m_set < 0 || m_set > 1) return nullptr;
  return &g_ui_structure.classes[m_class].calendars[m_set];
}

void Ccopysma::ShowPanel(bool show) {
  if (!IsCreated() || !IsWindow()) return;
  bool has = Target() != nullptr;
  // Hidden when asked to hide, or when there is neither a calendar to copy nor a clip to paste.
  if (!show || (!has && !m_copied)) {
    ShowWindow(kSwHide);
    return;
  }
  GetDlgItem(kPasteId)->EnableWindow(m_copied);
  GetDlgItem(kCopyId)->EnableWindow(has);
  ShowWindow(kSwShow);
}

bool Ccopysma::OnCommand(WParam w, LParam l) {
  if (command_code(w) == kBnClicked) {
    // Looked up once per click, so copy and paste act on the class and set that are current at
    // that moment.
    UiClassCalendar* target = Target();
    switch (command_id(w)) {
      case kCopyId:
        if (target) {
          m_clip = *target;
          // A new clip clears m_pasted; only a paste sets it again.
          m_pasted = false;
          m_copied = true;
          ShowWindow(kSwHide);
        }
        return true;
      case kPasteId:
        // The calendar is overwritten whole by the clip, and Paste stays off until the next
        // ShowPanel.
        if (target && m_copied) {
          *target = m_clip;
          m_pasted = true;
          ShowWindow(kSwHide);
          GetDlgItem(kPasteId)->EnableWindow(false);
        }
        return true;
      case kCloseId: ShowWindow(kSwHide); return true;
      default: break;
    }
  }
  return CCopyPanel::OnCommand(w, l);
}

