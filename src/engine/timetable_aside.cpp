// The saved timetable set aside and taken back (see timetable_aside.h). The
// sets are a handful of files of a few hundred kilobytes at most, so each
// operation reads them whole before it writes their new contents; the files
// on disk stay as they are until the step's temporaries are put in place.
#include "engine/timetable_aside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine_main.h"
#include "engine/errors.h"
#include "engine/run_files.h"
#include "engine/save_files.h"
#include "engine/school_folder_lock.h"
#include "engine/shell_services.h"
#include "engine/status_block.h"
#include "engine/text_lines.h"
#include "engine/whole_file_open.h"
#include "platform/paths.h"
#include "platform/system_files.h"

std::uint8_t g_calc_from_empty_week = 0;
std::uint8_t g_take_back_with_reports = 0;

namespace {

constexpr const char* kSource = "..\\Orario\\OR_SAVE";
constexpr const char* kBalanced = ".\\savebi.txt";
constexpr const char* kSaveGo = ".\\savego.txt";
constexpr const char* kSavePrec = ".\\saveprec.txt";

// A saved timetable's files and their copies aside, in the current mode.
struct Pair {
  const char* current;
  const char* aside;
};
constexpr Pair kNormalSet[] = {{kSaveGo, ".\\savego_precedente.txt"},
                               {kSavePrec, ".\\saveprec_precedente.txt"},
                               {".\\ricevi.txt", ".\\ricevi_precedente.txt"}};
constexpr Pair kProvisionalSet[] = {{".\\saveprov.txt", ".\\saveprov_precedente.txt"}};

std::vector<Pair> current_set() {
  if (g_provisional_mode) return {std::begin(kProvisionalSet), std::end(kProvisionalSet)};
  return {std::begin(kNormalSet), std::end(kNormalSet)};
}

// A file on disk, or as the running command left it when one runs.
bool exists(const char* name) {
  std::string path = kt::translate_path(name);
  int staged = or_run_files_exists(path);
  return staged >= 0 ? staged == 1 : kt::file_exists(path);
}

struct Contents {
  bool present = false;
  std::string bytes;
};

// The whole file (a running command's own new contents when it wrote it); a
// file that exists but cannot be read ends the operation, and so does a FIFO
// or a device in its place, which would never end.
Contents read_whole(const char* name) {
  Contents c;
  WholeFileRefusal why;
  if (or_run_files_read_bytes(kt::translate_path(name), kLongestEngineFile, &c.bytes, &why)) {
    c.present = true;
    return c;
  }
  if (why == WholeFileRefusal::kMissing) return c;
  if (why != WholeFileRefusal::kNone) or_raise_whole_file_refusal(name, why, kSource, 60);
  or_raise_file_error(name, or_read_failure_reason(or_language()), kSource, 70);
}

[[noreturn]] void raise_write(const char* name, int error) {
  errno = error;
  or_raise_file_error(name, or_write_failure_reason(error, or_language()), kSource, 80);
}

// The file's new contents in the step being gathered: written, or deleted
// when absent.
void stage(const char* name, const Contents& c) {
  std::string path = kt::translate_path(name);
  if (!c.present) {
    or_run_files_remove(path);
    return;
  }
  int error = 0;
  bool handled = false;
  std::FILE* out = or_run_files_open_write(path, false, &error, &handled);
  if (out == nullptr) raise_write(name, error);
  errno = 0;
  bool written = std::fwrite(c.bytes.data(), 1, c.bytes.size(), out) == c.bytes.size();
  error = errno;
  if (std::fclose(out) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) raise_write(name, error ? error : EIO);
}

// Runs `gather` as one step of the folder (or_run_folder_step): 0 done or
// gather's own result, -1 failed with the reason in g_status.message.
template <typename Gather>
int one_step(Gather gather) {
  g_status.message[0] = '\0';
  int result = -1;
  try {
    or_run_folder_step([&] { result = gather(); }, kSource, 80, 80);
    return result;
  } catch (const EngineFileError&) {
  } catch (const EngineError&) {
  }
  return -1;
}

// The current set's files over their copies aside, in the step being gathered.
int set_aside_now() {
  std::vector<Contents> now;
  for (const Pair& p : current_set()) now.push_back(read_whole(p.current));
  std::size_t i = 0;
  for (const Pair& p : current_set()) stage(p.aside, now[i++]);
  return 0;
}

// The current set and the set aside swapped, in the step being gathered.
int take_back_now() {
  std::vector<Contents> now, aside;
  for (const Pair& p : current_set()) {
    now.push_back(read_whole(p.current));
    aside.push_back(read_whole(p.aside));
  }
  std::size_t i = 0;
  for (const Pair& p : current_set()) {
    stage(p.current, aside[i]);
    stage(p.aside, now[i]);
    ++i;
  }
  return 0;
}

// Inside the main process's command, which gathers its files.
bool in_command() { return g_process_number == 0 && or_run_files_active(); }

}  // namespace

SavedWeekStamp or_saved_week_stamp() {
  SavedWeekStamp stamp;
  std::size_t i = 0;
  for (const Pair& p : current_set()) {
    struct stat st;
    if (i < stamp.size() && ::stat(kt::translate_path(p.current).c_str(), &st) == 0)
      stamp[i] = {true, st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    ++i;
  }
  return stamp;
}

bool or_saved_timetable_present() {
  if (g_provisional_mode) return exists(kProvisionalSet[0].current);
  return exists(kSaveGo) || exists(kSavePrec);
}

bool or_saved_timetable_aside() {
  for (const Pair& p : current_set())
    if (exists(p.aside)) return true;
  return false;
}

bool or_balanced_timetable_present() { return !g_provisional_mode && exists(kBalanced); }

int or_set_aside_saved_timetable() {
  if (!or_saved_timetable_present()) return 1;
  return one_step(set_aside_now);
}

void or_set_aside_in_command() {
  if (in_command() && or_saved_timetable_present()) set_aside_now();
}

void or_settle_set_aside() {
  if (!in_command() || !or_computing_anew()) return;
  for (const Pair& p : current_set())
    if (or_run_files_exists(kt::translate_path(p.current)) >= 0) return;
  for (const Pair& p : current_set()) or_run_files_forget(kt::translate_path(p.aside));
}

int or_take_back_saved_timetable() {
  if (!or_saved_timetable_aside()) return 1;
  return one_step(take_back_now);
}

void or_take_back_in_command() {
  if (in_command() && or_saved_timetable_aside()) take_back_now();
}

TakeBackEnd or_end_take_back(int result) {
  if (result == kResultOk || result == kResultRecovered) return TakeBackEnd::kWithReports;
  int swapped = or_take_back_saved_timetable();
  if (swapped < 0) return TakeBackEnd::kFailed;
  return swapped > 0 ? TakeBackEnd::kNothingAside : TakeBackEnd::kWithoutReports;
}

int or_take_balanced_timetable() {
  if (!or_balanced_timetable_present()) return 1;
  return one_step([] {
    Contents balanced = read_whole(kBalanced);
    if (!balanced.present) return 1;
    std::vector<Contents> now;
    for (const Pair& p : kNormalSet) now.push_back(read_whole(p.current));
    std::size_t i = 0;
    for (const Pair& p : kNormalSet) stage(p.aside, now[i++]);
    // The balanced week is the timetable now; a record of an earlier
    // computation must not be read in its place.
    stage(kSaveGo, balanced);
    stage(kSavePrec, Contents{});
    stage(kBalanced, Contents{});
    return 0;
  });
}

int or_drop_balanced_timetable() {
  if (!or_balanced_timetable_present()) return 1;
  return one_step([] {
    stage(kBalanced, Contents{});
    return 0;
  });
}
