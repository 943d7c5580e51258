// One engine command at a time per school folder: the main process of a
// command (and whoever replaces the saved timetable's files outside a
// command) holds an flock on "orario.lock" in the folder meanwhile, so two
// of them never mix their files. A parallel worker takes no lock: it shares
// its main process's folder and writes no school file.
#pragma once

#include <functional>
#include <string>

#include "platform/folder_lock.h"

// Takes the lock of the current (school) folder; a lock held by another
// process raises the file error "Un altro comando del motore di calcolo è
// già in corso in questa cartella (processo N)". A folder where the lock file cannot even be made
// (read-only) is left unlocked, as nothing can be written there either.
kt::FolderLock or_lock_school_folder();

// Runs `gather` as one step of the school folder outside an engine command:
// under the folder's lock, after completing what a killed run decided, with
// every file it writes or removes through the run files (run_files.h) put in
// place together at the end, or none of them. A failure raises the file
// error from `source` (at `settle_line` when the earlier run could not be
// completed, else at `line`) after dropping what the step had gathered;
// nothing of the folder has changed then.
void or_run_folder_step(const std::function<void()>& gather, const char* source, int settle_line, int line);

// Completes what a killed run decided in the current folder, before a
// command or a step of it (the lock already held); a step that cannot be
// completed raises the file error from `source` at `line`, one whose
// temporaries were lost is dropped and told (or_dropped_step_warning).
void or_settle_school_folder_for_command(const char* source, int line);

// The folder's lock taken, and what a killed run decided completed (as the
// next command completes it), for a reader of the whole folder that must
// not see a step half-done (the school's archive), held while it reads.
// Raises nothing: `lock` is not held when another process holds it
// (`busy`, its process id, 0 when unknown) or when the step could not be
// completed (`error`, errno; the marker and its temporaries stay). A folder
// where the lock file cannot be made is read unlocked, as for a command.
// `dropped`: a step whose temporaries were lost was dropped, every file as
// it was (or_settle_run_files); the caller tells the user.
struct SettledSchoolFolder {
  kt::FolderLock lock;
  bool ready = false;
  bool busy = false;
  long holder = 0;
  int error = 0;
  bool dropped = false;
};
SettledSchoolFolder or_settle_school_folder_for_reading();
// The two halves of it for the school folder `folder` (this machine's path,
// empty: the current one), which need not be the current one, for a writer
// that replaces the folder's files from outside (the restore of a copy or
// an archive) and asks the user between them: the lock taken (`busy` and
// `holder` when another process holds it), then, under it, what a killed
// run decided completed (false, `error` set and the lock let go, when it
// could not be; false at once when busy). A restore leaves the temporaries
// of processes that are gone (remove_stale false): the desktop's save that
// waits in the folder, which its next opening drops as replaced since, may
// name some of them.
SettledSchoolFolder or_lock_school_folder_at(const std::string& folder);
bool or_settle_locked_school_folder(SettledSchoolFolder& folder_state, const std::string& folder, bool remove_stale);
// An engine command or a step of the folder dropped a step whose
// temporaries were lost: the warning in the user's language (1252), printed
// on the engine's output and handed to the desktop's notice hook
// (shell_services.h). Nothing was lost: the files stay as they were.
const char* or_dropped_step_warning(int language);
// The files of the folder's lock and of a pending step's marker, at the top
// of the school folder: never part of a copy of the school.
bool or_is_folder_step_file(const std::string& name);

