// Replacing a file's contents so that a crash, a full disk or a failed write
// never leaves a half file: the new contents go to a temporary file in the
// same folder, which is flushed to disk and then renamed over the old one.
// Until the rename the old file stays exactly as it was.
//
// AtomicFile is the general form (callers that write line by line get a
// FILE*); write_file_atomically and copy_file_replacing are the two common
// uses. The temporary is named "<name>.~<pid>-<n>" beside the target (only
// ".~<pid>-<n>" when the name is too long to take the suffix), takes
// the old file's permissions (else 0666 less the umask) and is removed again
// on every failure and when an AtomicFile is destroyed without commit().
//
// replace_files_together extends the promise to several files of one folder
// (a school's two files): all are replaced or none, even across a crash,
// through a commit marker that complete_files_together finishes on the
// next start; replace_tree_together to the files of a whole folder tree (a
// school restored from its archive, reports and all), with one sync of the
// file system for all of them rather than one per file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt {

class AtomicFile {
 public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool is_open() const { return stream_ != nullptr; }
  FILE* stream() { return stream_; }
  const std::string& temporary_path() const { return temp_; }
  const std::string& target() const { return target_; }
  // errno of the first failure, 0 while none.
  int error() const { return error_; }

  bool write(std::string_view bytes);
  // Flushes, syncs and closes the temporary, which then holds the whole new
  // contents on disk; false (the temporary removed) on any failure. Without
  // `sync` the contents are only handed to the system: the caller syncs the
  // file system once for many files (sync_file_system) before relying on them.
  bool prepare(bool sync = true);
  // Prepares when not yet done and renames over the target. False (the
  // target untouched, the temporary removed) when any write so far or the
  // rename failed.
  bool commit();
  // Drops the new contents; the target stays as it was.
  void discard();
  // Gives up the prepared temporary without renaming or removing it: a
  // commit marker names it and whoever completes the marker renames it.
  void release();

 private:
  std::string target_;
  std::string temp_;
  FILE* stream_ = nullptr;
  int error_ = 0;
  bool prepared_ = false;
};

// Where a replacement can be made to fail in tests.
enum class AtomicStep { kWrite, kSync, kRename };
// Test seam: consulted before each write, sync and rename of a replacement
// with the target's path; a non-zero errno makes that step fail with it (a
// full disk, a failed rename). A fault may also end the process there, as a
// crash would. Null: no faults.
using AtomicFault = int (*)(AtomicStep step, const std::string& target);
void set_atomic_write_fault(AtomicFault fault);

// Replaces the files (path, new contents) of one folder together: every
// new contents goes to a flushed temporary first, then the marker file
// (in the same folder) records the renames still to do, then the renames
// happen and the marker goes. Before the marker exists a failure or a crash
// leaves every file as it was; after it, complete_files_together finishes
// the renames. False on failure, with errno and the path that failed (empty
// when only the renames failed: complete_files_together will retry them).
// A marker already there, of an earlier replacement that stopped at its
// renames, is superseded once the new marker is written: the temporaries it
// names for these same targets are removed then, so a save after a failed
// one leaves nothing of it behind (before that point they stay, the only
// copy of a replacement that may still have to be completed).
// With `keep_marker` the marker stays once every file is in place, for a
// caller with more to finish under it (see complete_files_as_marked).
// `note`, one word without blanks, goes on the marker's first line after
// its order, for the caller's completion to tell what the replacement was
// (marker_note); readers that do not look for it complete it as any other.
bool replace_files_together(const std::vector<std::pair<std::string, std::string>>& files,
                            const std::string& marker, std::string* failed_path = nullptr,
                            int* error = nullptr, bool keep_marker = false,
                            const std::string& note = std::string());
enum class Completion { kNothing, kCompleted, kAbandoned, kFailed };
// Finishes the replacement a marker left by a save that did not end: the
// temporaries still there are renamed over their targets and the marker
// removed. kNothing without a marker; kFailed (errno in *error) when a
// rename failed or a temporary was lost (gone while its target is still the
// one recorded before the renames, or gone after one still there), the
// marker kept for another try;
// kAbandoned when a target still to replace was itself replaced since the
// save stopped (the marker records each target's identity): the newer
// files stay, and the marker and the temporaries go.
Completion complete_files_together(const std::string& marker, int* error = nullptr, bool keep_marker = false);
// The same with the marker's text already read by the caller (through its
// own reading path, which tells a read error from an end of file): a failed
// read must never reach here, since a marker that is not whole is removed.
// With `keep_marker`, a completion that renamed every file leaves the
// marker in place for the caller, who has more to finish under it (and
// removes it then); a marker whose files are all in place completes again
// as kCompleted without renaming anything.
Completion complete_files_as_marked(const std::string& marker, const std::string& text, int* error = nullptr,
                                    bool keep_marker = false);
// The files a whole marker's text replaces, in its order, each by its path
// below the marker's folder (its name for a file beside the marker); none
// for a text that is not a whole marker.
std::vector<std::string> marked_targets(const std::string& text);
// The note a marker's text holds (see replace_files_together); empty for a
// marker written without one, or by an earlier version.
std::string marker_note(const std::string& text);
// Whether the marker at `marker` (its text `text`) was written after the
// one at `other`, both in one folder. A marker holds, after the pid, its
// place among the markers that waited beside it when it was written; two
// markers of earlier versions, without it, go by the time each was written.
bool marker_written_later(const std::string& marker, const std::string& text, const std::string& other,
                          const std::string& other_text);
// Replaces files anywhere below the marker's folder together, as
// replace_files_together does for one folder: each file's folders are made
// when missing (and the ones made are removed again, empty, when the
// replacement fails before its marker), each new contents goes to a
// temporary beside its target without a sync of its own, one sync of the
// file system puts them all on disk before the marker decides them, and
// after the renames each folder that changed is synced once. The marker
// names each file by its path below the marker's folder. `written`, when
// given, is told after each file its index in `files` and the temporary
// that now holds it whole (to give it its time, say, which the rename
// keeps): a school's archive may hold tens of thousands of files.
using TreeFileWritten = std::function<void(std::size_t index, const std::string& temporary)>;
bool replace_tree_together(const std::vector<std::pair<std::string, std::string_view>>& files,
                           const std::string& marker, std::string* failed_path, int* error, bool keep_marker,
                           const std::string& note, const TreeFileWritten& written);
// Puts on disk whatever was written on the file system that holds `folder`:
// one sync for any number of files (the fault seam's kSync step, with
// `folder`). False with errno in *error.
bool sync_file_system(const std::string& folder, int* error = nullptr);
// Makes the renames and new names in `folder` durable (its entries, not
// its files' contents); a failure loses nothing already visible.
void sync_folder_entries(const std::string& folder);
// Creates `path`, which must not exist yet, with `bytes`, unsynced: for a
// folder still being made under a name of its own, which is synced once
// (sync_file_system) before it takes its real name. The fault seam's kWrite
// step. False with errno in *error; a file left half-written goes with the
// folder.
bool write_new_file(const std::string& path, std::string_view bytes, int* error = nullptr);
// Renames `from` to `to` in one step of the file system (never a copy);
// the fault seam above can fail it as a replacement's rename. False with
// errno in *error.
bool move_file(const std::string& from, const std::string& to, int* error = nullptr);
// Removes the temporaries of replacements that a process now gone left in
// folder ("<name>.~<pid>-<n>" of this layer, or ".~<pid>-<n>" for a name
// too long to take the suffix, "<name>.kt-tmp-<pid>[-<n>]" of the engine's).
// Run after complete_files_together, which still needs the ones its marker
// names. Returns how many were removed. A temporary that a marker in
// `folder` names ("<name>.kt-commit", the desktop's save or an engine
// command, or "<name>.kt-tmp-commit", a restore's, every field that is a temporary's name, as a path below the
// marker's folder) is never removed: it is the only copy of a replacement
// still to complete, which its own program completes at its next start;
// nothing at all is removed while such a marker cannot be read. Markers in
// `markers_folder` too (a school folder whose markers name the temporaries
// of a folder below it). Without `engine_too` the engine's are left alone
// even when no marker names them.
int remove_stale_temporaries(const std::string& folder, bool engine_too = true,
                             const std::string& markers_folder = std::string());

// Replaces (or creates) `path` with `bytes`. *error receives errno on failure.
bool write_file_atomically(const std::string& path, std::string_view bytes, int* error = nullptr);

enum class CopyResult { kOk, kSourceUnreadable, kTargetFailed };
// Called after each block with the bytes copied so far and the source size.
using CopyProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;
// Copies `source` over `target` through a temporary file, in blocks of 16384
// bytes. An empty source makes an empty target.
CopyResult copy_file_replacing(const std::string& source, const std::string& target,
                               const CopyProgress& progress = nullptr, int* error = nullptr);

}  // namespace kt
