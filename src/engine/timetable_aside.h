// The saved timetable set aside, taken back, and replaced by a balanced one.
//
// Computing a new timetable from an empty week replaces the saved one; so
// does taking a balanced timetable. The saved timetable's files then go
// aside beside themselves ("savego.txt" as "savego_precedente.txt", with
// "saveprec.txt" and "ricevi.txt"; in provisional mode "saveprov.txt"), and
// taking it back swaps the two sets, so the timetable that was current goes
// aside in its turn and nothing is ever lost. A file absent from a set is
// absent from its copy too.
//
// Each operation reads every file it needs before it writes any, and writes
// its files as one step of the school folder (run_files.h), holding the
// folder's lock. Inside an engine command the step is the command's own: a
// new computation's set-aside goes in place with the week it computed, a
// take back with the reports of the timetable taken back, or neither. So a
// failure, a kill or a power cut leaves the folder as it was before or as it
// is after, never the copy aside replaced while the week it was replaced for
// is not there, nor a timetable beside the reports of another. The result is
// 0 done, 1 nothing to do, -1 failed with the reason in g_status.message.
// The desktop's computation and balancing pages and `orario` call them; they
// run on the calling thread.
#pragma once

#include <array>
#include <cstdint>
#include <sys/types.h>

// 1 asks the next "CALC:" to compute from an empty week: it sets the saved
// timetable aside among its own files (or_set_aside_in_command) and reads
// none until it saved its own. 1 in g_take_back_with_reports asks the next
// "REPO:" to take back the timetable set aside first, among its own files,
// and to write the reports of the timetable taken back. Every engine command
// clears both when it ends.
extern std::uint8_t g_calc_from_empty_week;
extern std::uint8_t g_take_back_with_reports;

// Copies the current mode's saved timetable aside, replacing the copy kept
// before, as a step of its own; 1 when there is no saved timetable.
int or_set_aside_saved_timetable();
// The same inside the engine command that computes from an empty week: the
// copies are the command's files. A file that cannot be read raises the
// command's file error.
void or_set_aside_in_command();
// At that command's normal end, before its files are put in place: a run
// that leaves the saved timetable as it was (stopped before its first whole
// week, a trial) gives its set-aside up, so the copy aside before it stays.
void or_settle_set_aside();

// The files of the current mode's saved timetable as they stand. A save
// replaces a file by rename, so a week written shows as a new file, inode
// or time, and a run that wrote nothing leaves the stamp equal.
struct SavedWeekFile {
  bool present = false;
  ino_t inode = 0;
  std::int64_t nanoseconds = 0;
  bool operator==(const SavedWeekFile&) const = default;
};
using SavedWeekStamp = std::array<SavedWeekFile, 3>;
SavedWeekStamp or_saved_week_stamp();
// Swaps the saved timetable and the one set aside as a step of its own; 1
// when none is aside.
int or_take_back_saved_timetable();
// The same inside the engine command that writes the reports of the
// timetable taken back (g_take_back_with_reports); a file that cannot be
// read raises the command's file error.
void or_take_back_in_command();

// How a take back ended (or_end_take_back).
enum class TakeBackEnd {
  kWithReports,     // the timetable taken back and its reports are in place
  kWithoutReports,  // taken back; the reports in "Orario" are those of the timetable now aside
  kNothingAside,    // nothing was taken back: no timetable is aside any more
  kFailed,          // nothing was taken back: the swap failed, its reason in g_status.message
};
// A take back is one report run: "REPO:" with g_take_back_with_reports, so
// the timetable taken back and its reports go in place together, or neither
// does, even after a kill. The command line and the desktop both end it here
// once that run ended with `result` (or could not start: any failure). A run
// that failed dropped the swap with its files; the officer asked for the
// timetable, so the swap is then made on its own, and the caller says that
// the reports did not follow. The swap clears g_status.message: the caller
// keeps the report run's message first.
TakeBackEnd or_end_take_back(int result);
// Whether the current mode has a saved timetable, and one set aside.
bool or_saved_timetable_present();
bool or_saved_timetable_aside();

// The balancing's result ("savebi.txt") becomes the saved timetable, the
// saved one going aside; 1 when there is no balanced timetable.
int or_take_balanced_timetable();
// Drops the balancing's result.
int or_drop_balanced_timetable();
// Whether a balancing left a result to take or drop.
bool or_balanced_timetable_present();
