// The school folder's lock (see school_folder_lock.h).
#include "engine/school_folder_lock.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/errors.h"
#include "engine/run_files.h"
#include "engine/shell_services.h"
#include "engine/text_lines.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace {

// The lock file of the current school folder, passed through kt::translate_path;
// or_lock_school_folder_at spells the same name for another folder, so the two must stay alike.
constexpr const char* kFolderLockFile = ".\\orario.lock";
// The lock is held by any engine command (a report run or a check as much
// as a computation) and by a save of the timetable outside one: the text
// says a command of the engine, never which.
const char* const kFolderBusy[3] = {
    "Un altro comando del motore di calcolo è già in corso in questa cartella (processo %ld)"_cp,
    "In diesem Ordner läuft schon ein anderer Befehl des Rechenkerns (Prozess %ld)"_cp,
    "Another engine command is already running in this folder (process %ld)"};
// Each text table holds Italian, German and English in that order and is chosen through
// or_pick_text; or_dropped_step_warning indexes kStepDropped the same way.
const char* const kFolderBusyHint[3] = {"Attendere che finisca e ripetere l'operazione",
                                        "Warten, bis sie endet, und den Vorgang wiederholen",
                                        "Wait until it ends and repeat the operation"};
const char* const kStepDropped[3] = {
    "Attenzione: il file orario.kt-commit indicava file temporanei di un'elaborazione interrotta che non ci "
    "sono più (per esempio dopo il ripristino di una copia della scuola): è stato eliminato, e nessun file è "
    "stato sostituito o cancellato. Se serve, ripetere l'elaborazione."_cp,
    "Warnung: die Datei orario.kt-commit nannte temporäre Dateien einer unterbrochenen Verarbeitung, die es "
    "nicht mehr gibt (zum Beispiel nach der Wiederherstellung einer Kopie der Schule): sie wurde gelöscht, "
    "und keine Datei wurde ersetzt oder gelöscht. Falls nötig, die Verarbeitung wiederholen."_cp,
    "Warning: the file orario.kt-commit named temporary files of an interrupted run that are gone (after "
    "restoring a copy of the school, for example): it was removed, and no file was replaced or deleted. "
    "Repeat the run if needed."};

// What the engine's own settling dropped is said on its output and to the
// desktop, once.
void tell_dropped_step() {
  const char* text = or_pick_text(kStepDropped);
  // The console copy ends with a newline, while the desktop's notice hook gets the bare text.
  or_print_console((std::string(text) + "\n").c_str());
  ui_engine_notice(text);
}

}  // namespace

kt::FolderLock or_lock_school_folder() {
  // A non-zero g_process_number returns a default FolderLock at once and acquires nothing.
  if (g_process_number != 0) return {};
  kt::FolderLock lock = kt::FolderLock::acquire(kt::translate_path(kFolderLockFile));
  // Only a lock held by another process is an error; any other status returns the lock as acquire
  // left it, and the command goes on.
  if (lock.status() == kt::FolderLockStatus::kHeldElsewhere) {
    char text[200];
    std::snprintf(text, sizeof text, or_pick_text(kFolderBusy), lock.holder());
    // errno is cleared before raising because a busy folder is no system failure, unlike the write
    // paths, which set errno to their failure's code.
    errno = 0;
    or_raise_file_error(text, or_pick_text(kFolderBusyHint), kSourceMain, 100);
  }
  return lock;
}

void or_run_folder_step(const std::function<void()>& gather, const char* source, int settle_line, int line) {
  // The lock is a local held until return, so settling, gathering and the commit all run under it;
  // settling comes first, so gather sees what an earlier run decided.
  kt::FolderLock lock = or_lock_school_folder();
  or_settle_school_folder_for_command(source, settle_line);
  or_run_files_begin();
  try {
    gather();
  } catch (...) {
    or_run_files_abort();
    throw;
  }
  std::string failed;
  int error = 0;
  if (!or_run_files_commit(&failed, &error)) {
    or_run_files_abort();
    errno = error;
    // A failure that names no file is reported against the marker file.
    or_raise_file_error(failed.empty() ? "orario.kt-commit" : failed.c_str(),
                        or_write_failure_reason(error, or_language()), source, line);
  }
}

void or_settle_school_folder_for_command(const char* source, int line) {
  int error = 0;
  bool dropped = false;
  if (!or_settle_run_files(&error, &dropped)) {
    errno = error;
    or_raise_file_error("orario.kt-commit", or_settle_failure_reason(error, or_language()), source, line);
  }
  // The dropped step is told only after settling has succeeded.
  if (dropped) tell_dropped_step();
}

SettledSchoolFolder or_lock_school_folder_at(const std::string& folder) {
  SettledSchoolFolder out;
  // An empty folder uses the current folder's translated path; another folder gets "/orario.lock"
  // appended to it as given.
  out.lock = kt::FolderLock::acquire(folder.empty() ? kt::translate_path(kFolderLockFile) : folder + "/orario.lock");
  if (out.lock.status() == kt::FolderLockStatus::kHeldElsewhere) {
    out.busy = true;
    out.holder = out.lock.holder();
  }
  return out;
}

bool or_settle_locked_school_folder(SettledSchoolFolder& folder_state, const std::string& folder, bool remove_stale) {
  // A busy folder returns false at once, with the lock and the other fields left as
  // or_lock_school_folder_at set them.
  if (folder_state.busy) return false;
  if (!or_settle_run_files_in(folder, &folder_state.error, &folder_state.dropped, remove_stale)) {
    // The lock is let go on failure, so a false return with busy clear means nothing is held, and
    // error tells why.
    folder_state.lock.release();
    return false;
  }
  folder_state.ready = true;
  return true;
}

SettledSchoolFolder or_settle_school_folder_for_reading() {
  SettledSchoolFolder out = or_lock_school_folder_at("");
  // The result is not checked: the caller reads busy, error, ready and dropped from the returned
  // struct.
  or_settle_locked_school_folder(out, "", true);
  return out;
}

// A language outside 0..2 falls back to entry 0; for example, 5 gives the Italian text.
const char* or_dropped_step_warning(int language) { return kStepDropped[language >= 0 && language <= 2 ? language : 0]; }

bool or_is_folder_step_file(const std::string& name) { return name == "orario.lock" || name == "orario.kt-commit"; }

