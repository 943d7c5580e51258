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

constexpr const char* kFolderLockFile = ".\\orario.lock";
const char* const kFolderBusy[3] = {
    "Un altro calcolo è già in corso in questa cartella (processo %ld)"_cp,
    "In diesem Ordner läuft schon eine andere Berechnung (Prozess %ld)"_cp,
    "Another computation is already running in this folder (process %ld)"};
const char* const kFolderBusyHint[3] = {"Attendere che finisca e ripetere l'operazione",
                                        "Warten, bis sie endet, und den Vorgang wiederholen",
                                        "Wait until it ends and repeat the operation"};

}  // namespace

kt::FolderLock or_lock_school_folder() {
  if (g_process_number != 0) return {};
  kt::FolderLock lock = kt::FolderLock::acquire(kt::translate_path(kFolderLockFile));
  if (lock.status() == kt::FolderLockStatus::kHeldElsewhere) {
    char text[200];
    std::snprintf(text, sizeof text, or_pick_text(kFolderBusy), lock.holder());
    errno = 0;
    or_raise_file_error(text, or_pick_text(kFolderBusyHint), kSourceMain, 100);
  }
  return lock;
}

void or_run_folder_step(const std::function<void()>& gather, const char* source, int settle_line, int line) {
  kt::FolderLock lock = or_lock_school_folder();
  int error = 0;
  if (!or_settle_run_files(&error)) {
    errno = error;
    or_raise_file_error("orario.kt-commit", or_settle_failure_reason(error, or_language()), source, settle_line);
  }
  or_run_files_begin();
  try {
    gather();
  } catch (...) {
    or_run_files_abort();
    throw;
  }
  std::string failed;
  if (!or_run_files_commit(&failed, &error)) {
    or_run_files_abort();
    errno = error;
    or_raise_file_error(failed.empty() ? "orario.kt-commit" : failed.c_str(),
                        or_write_failure_reason(error, or_language()), source, line);
  }
}

SettledSchoolFolder or_settle_school_folder_for_reading() {
  SettledSchoolFolder out;
  out.lock = kt::FolderLock::acquire(kt::translate_path(kFolderLockFile));
  if (out.lock.status() == kt::FolderLockStatus::kHeldElsewhere) {
    out.busy = true;
    out.holder = out.lock.holder();
    return out;
  }
  if (!or_settle_run_files(&out.error)) {
    out.lock.release();
    return out;
  }
  out.ready = true;
  return out;
}

bool or_is_folder_step_file(const std::string& name) { return name == "orario.lock" || name == "orario.kt-commit"; }

