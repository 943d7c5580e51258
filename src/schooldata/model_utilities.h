// Small routines over the user interface's school model that pages of every
// editor, the board, the substitution pages and the school-file code share:
// name cleaning, class labels and codes, resetting teaching posts and
// teachers, counting and copying partner posts, the weekly mask text, the
// day names, and the two guards that check whether the timetable has been
// computed before a page works on it.
//
// Invariants: every count read from the model is clamped to its table, so a
// damaged count never reads or writes past a table; texts are 1252 bytes.
// og_class_label and og_limit_text return static buffers (one 23-byte slot
// per class; one buffer for limits) that the next call may overwrite.
// Workload: called per list row and per key press on the user-interface
// thread; schools hold at most 300 classes and 500 teachers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schooldata/ui_school_model.h"
#include "shell/ml_text.h"

// The fourth and fifth status bytes of the school ('1'..'5'): state of the
// final and of the provisional timetable. '1','2' not computed, '3' days
// with two gap hours remain, '4' gap goal not fully met, '5' done.
extern char& g_timetable_state;
extern char& g_provisional_timetable_state;
// Set by the frame to let the next timetable page open without the question.
extern std::uint8_t g_timetable_pass_once;

// Names and texts. Control characters (tab, line ends) become blanks, which
// then collapse and are trimmed like typed ones.
int og_clean_name(char* name, int max_length, int flags);
// What the page tells the user when og_clean_name (with these flags) will
// replace characters he typed ('-', '|' by '_', ':' by ';'); null when it
// replaces none. Cleaning never changes a name silently.
const MlText* og_name_cleaning_note(const char* typed, int flags);
// The same on a copy: out (21 bytes) gets the cleaned name cut to 20 characters.
void og_clean_name(char* out, const char* in);
// A name that does not begin with a letter A-Z or a-z gets "ZZ " in front,
// cut at max_length characters (name holds max_length + 1 bytes); returns
// the length before the change.
int og_prefix_non_letter_name(char* name, int max_length);
int og_compare_name_field(const char* a, const char* b, int n);
const char* og_limit_text(int value);

// Classes.
int og_class_code_from_label(char* label);
const char* og_class_label(int index);
// The label of the class with that code (2 or 3 characters), "???" when none.
const char* og_class_label_by_code(const char* code);
int og_find_class_by_label(const char* label);
// The working class, track, teacher and subject counts, clamped to their
// tables.
int og_class_count();
int og_track_count();
int og_teacher_count();
int og_subject_count();

// Teachers and teaching posts.
void og_reset_teaching_post(UiTeachingPost& post, int keep_assignment = 0);
void og_set_teacher_defaults(int index);
void og_init_teacher(int index, const char* name);
int og_count_lab_posts(int teacher);
int og_count_conversation_posts(int teacher);
int og_count_lab_posts_with_partner(int teacher);
int og_count_conversation_posts_with_partner(int teacher);
void og_add_partner_post_copies(int teacher);
void og_remove_partner_post_copies(int teacher);
int og_teacher_constraint_groups(int teacher);
void og_clamp_hour_digits(UiPostPart& part);
// The post of `teacher`, not a partner copy, that teaches `subject` in
// `joined_class`, or -1: a joined class must be another teacher's class of
// the same subject, so a post joined with a class where its own teacher has
// such a post (its own class among them) is refused. The post constraints
// page refuses the choice and the save with it, and a paste of copied
// constraints drops such a joined class.
int og_own_post_in_joined_class(const UiTeacher& teacher, int subject, int joined_class);
// The teacher who would be in two places if post `post_index` of `teacher`
// were joined with `joined_class`, or -1: the engine holds each joined hour
// with one hour of the subject in the joined class, and refuses the join
// when the teacher of one is the lab or conversation partner of the other.
// Worked out hour by hour as the engine does, so a join that takes only
// hours without that partner is no conflict.
int og_joined_hours_partner_conflict(int teacher, int post_index, int joined_class);
// Every post of the school whose own join the engine would refuse so, in
// teacher and post order: the pages that change posts, partners or hours
// after a join was made ask it before and after a change.
struct OgJoinConflict {
  int teacher = -1;
  int post = -1;
  int class_index = -1;
  int subject = -1;
  int joined = -1;
  int shared = -1;  // the teacher who would be in two places
  bool operator==(const OgJoinConflict& o) const {
    return teacher == o.teacher && class_index == o.class_index && subject == o.subject && joined == o.joined &&
           shared == o.shared;
  }
};
std::vector<OgJoinConflict> og_joined_hours_conflicts();
// The message naming the post, its class, the joined class and the teacher,
// in the user's language; `refused` says the change was not made, else that
// the school was saved with it and will not compute.
std::string og_joined_hours_conflict_text(const OgJoinConflict& conflict, bool refused);
// The refused joins the school would hold after `change`, which is made on
// the model and taken back (the teachers, their number, the structure and
// the settings as they were): a page whose change waits in its own table
// until a save asks it of the posts that table will make.
std::vector<OgJoinConflict> og_joined_hours_conflicts_after(const std::function<void()>& change);
// Tells of the first refused join of `after` that `before` does not hold
// (one that stood before is no news) and returns true; false when none.
bool og_tell_joined_hours_news(const std::vector<OgJoinConflict>& before, const std::vector<OgJoinConflict>& after);
// The school's posts as they were (the teachers and their number, the
// structure, the settings), put back by Restore(): what a guarded or tried
// change is taken back to.
class OgPostsSnapshot {
 public:
  OgPostsSnapshot();
  ~OgPostsSnapshot();
  OgPostsSnapshot(const OgPostsSnapshot&) = delete;
  OgPostsSnapshot& operator=(const OgPostsSnapshot&) = delete;
  void Restore() const;

 private:
  std::vector<UiTeacher> m_teachers;
  std::unique_ptr<UiSchoolStructure> m_structure;
  std::unique_ptr<UiSchoolSettings> m_settings;
};
// Taken before a change of posts on a page: the school as it stands and the
// refused joins in it. Undo() after the change tells of a refused join the
// change brought, puts the school back whole and returns true; false leaves
// the change in place. Whole: the teachers and their number (a teacher the
// change made goes), the structure (a subject, a lab it made goes) and the
// settings.
class OgJoinedHoursGuard {
 public:
  OgJoinedHoursGuard();
  bool Undo();

 private:
  OgPostsSnapshot m_school;
  std::vector<OgJoinConflict> m_before;
};

// Calendar and state.
inline constexpr std::size_t kWeekMaskTextSize = 400;  // 7 days x 6 runs of "xx:nn-nn" and a blank
int og_max_day_hours();
void og_format_week_mask(const std::uint8_t* mask, char* out, int blank);
// Fills the day codes and names of the days the school header leaves blank
// with those of the user's language; a day the school names keeps its own.
void og_set_default_day_names();
// Writes both school files when the status bytes differ from the ones last
// read or saved (the computation window closing after a run).
void og_save_if_state_changed();
// 1 to stop, 0 to go on: asks (or, at level '1' with refuse, tells) text
// when the timetable's state is not above level.
int og_check_timetable_state(char level, const char* text, int refuse);
int og_confirm_timetable_use();
// Records the state '1'..'5' of the timetable just computed, balanced or
// edited (the provisional one in provisional mode) and writes it into the
// school files; 0 (nothing known) changes nothing.
void og_record_timetable_state(char state);
// Lets the frame ask og_confirm_timetable_use before a timetable page.
void og_install_model_utility_hooks();
