// Atomic replacement of files; see system_atomic_write.h. Written for files
// of a few kilobytes to a few megabytes (school descriptions, save files,
// reports), so one fsync per file is affordable and worth its safety; a
// whole tree (a school restored from its archive, which may hold tens of
// thousands of files) is synced once, with one sync of the file system.
// Invariants: the target is touched only by the final rename; a temporary
// exists only while an AtomicFile is open, and every failure path removes it.
// Temporary names carry the process id and a counter, and are opened with
// O_EXCL, so two writers never share one even in one folder.
#include "platform/system_atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace kt {
namespace {

std::atomic<unsigned> g_temp_counter{0};
std::atomic<AtomicFault> g_fault{nullptr};

int fault_at(AtomicStep step, const std::string& target) {
  AtomicFault fault = g_fault.load();
  return fault != nullptr ? fault(step, target) : 0;
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a failure here loses nothing already
// visible, so it is not reported.
void sync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary beside `target` with `suffix`: "<name><suffix>", or just
// "<suffix>" in the same folder when the name is so long that the suffix
// would push it past the file-name limit (names of 250 to 255 bytes).
std::string temporary_name(const std::string& target, const std::string& suffix) {
  std::size_t slash = target.rfind('/');
  std::size_t name_length = slash == std::string::npos ? target.size() : target.size() - slash - 1;
  if (name_length + suffix.size() <= NAME_MAX) return target + suffix;
  return slash == std::string::npos ? suffix : target.substr(0, slash + 1) + suffix;
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp_ = temporary_name(target_, ".~" + std::to_string(::getpid()) + "-" + std::to_string(g_temp_counter++));
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error_ = errno;
    temp_.clear();
    return;
  }
  struct stat old;
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    error_ = errno;
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::write(std::string_view bytes) {
  if (!stream_) {
    if (!error_) error_ = EBADF;
    return false;
  }
  if (bytes.empty()) return true;
  if (int injected = fault_at(AtomicStep::kWrite, target_)) {
    if (!error_) error_ = injected;
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    if (!error_) error_ = errno ? errno : EIO;
    return false;
  }
  return true;
}

bool AtomicFile::prepare(bool sync) {
  if (prepared_) return true;
  if (!stream_) {
    if (!error_) error_ = EBADF;
    return false;
  }
  errno = 0;
  bool ok = error_ == 0 && std::fflush(stream_) == 0 && !std::ferror(stream_);
  if (ok && sync) {
    int injected = fault_at(AtomicStep::kSync, target_);
    if (injected) errno = injected;
    ok = injected == 0 && ::fsync(::fileno(stream_)) == 0;
  }
  if (!ok && !error_) error_ = errno ? errno : EIO;
  if (std::fclose(stream_) != 0 && ok) {
    error_ = errno ? errno : EIO;
    ok = false;
  }
  stream_ = nullptr;
  if (!ok) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  prepared_ = true;
  return true;
}

bool AtomicFile::commit() {
  if (!prepare()) return false;
  prepared_ = false;
  int injected = fault_at(AtomicStep::kRename, target_);
  if (injected != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    error_ = injected != 0 ? injected : errno;
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  sync_folder(folder_of(target_));
  temp_.clear();
  return true;
}

void AtomicFile::release() {
  if (prepared_) temp_.clear();
  prepared_ = false;
}

void AtomicFile::discard() {
  if (stream_) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  prepared_ = false;
}

void set_atomic_write_fault(AtomicFault fault) { g_fault.store(fault); }

bool write_file_atomically(const std::string& path, std::string_view bytes, int* error) {
  AtomicFile file(path);
  bool ok = file.write(bytes) && file.commit();
  if (!ok && error) *error = file.error();
  return ok;
}

CopyResult copy_file_replacing(const std::string& source, const std::string& target,
                               const CopyProgress& progress, int* error) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (in < 0 || ::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (error) *error = in < 0 ? errno : EISDIR;
    if (in >= 0) ::close(in);
    return CopyResult::kSourceUnreadable;
  }
  const std::uint64_t total = static_cast<std::uint64_t>(st.st_size);
  AtomicFile out(target);
  std::vector<char> block(16384);
  std::uint64_t done = 0;
  CopyResult result = out.is_open() ? CopyResult::kOk : CopyResult::kTargetFailed;
  int failure = out.error();
  while (result == CopyResult::kOk) {
    ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = errno;
      result = CopyResult::kSourceUnreadable;
      break;
    }
    if (n == 0) break;
    if (!out.write(std::string_view(block.data(), static_cast<std::size_t>(n)))) {
      failure = out.error();
      result = CopyResult::kTargetFailed;
      break;
    }
    done += static_cast<std::uint64_t>(n);
    if (progress) progress(done, total);
  }
  ::close(in);
  if (result == CopyResult::kOk && !out.commit()) {
    failure = out.error();
    result = CopyResult::kTargetFailed;
  }
  if (result != CopyResult::kOk && error) *error = failure;
  return result;
}

namespace {

std::string name_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr const char* kMarkerHead = "KT-COMMIT";
constexpr const char* kMarkerEnd = "END";

// The pid of a temporary name of this layer ("<name>.~<pid>-<n>") or of the
// engine ("<name>.kt-tmp-<pid>" or "<name>.kt-tmp-<pid>-<n>"); 0 for any
// other name.
long temporary_owner(const std::string& name) {
  auto digits = [&](std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
  };
  std::size_t start = std::string::npos;
  bool counter_required = false;
  if (std::size_t at = name.rfind(".~"); at != std::string::npos) {
    start = at + 2;
    counter_required = true;
  } else if (std::size_t kt = name.rfind(".kt-tmp-"); kt != std::string::npos && kt > 0) {
    start = kt + 8;
  }
  if (start == std::string::npos) return 0;
  std::size_t dash = name.find('-', start);
  std::size_t pid_end = dash == std::string::npos ? name.size() : dash;
  if (counter_required && dash == std::string::npos) return 0;
  if (!digits(start, pid_end) || pid_end - start > 9) return 0;
  if (dash != std::string::npos && !digits(dash + 1, name.size())) return 0;
  return std::strtol(name.c_str() + start, nullptr, 10);
}

// The identity of the file at path (device, inode, size and time of the last
// change), "-" when there is none: a file replaced since (another save, a
// copy, even one written over it in place) has another one.
std::string file_identity(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return "-";
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
         std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

// A path below a marker's folder as a marker names it: relative, without
// an empty, "." or ".." component, so no marker reaches out of its folder.
bool plain_relative(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  for (std::size_t start = 0;;) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// A temporary and its target as a marker pairs them: in one folder below
// the marker's, so each rename stays within a folder.
bool marked_pair(const std::string& temporary, const std::string& target) {
  return plain_relative(temporary) && plain_relative(target) && folder_of(temporary) == folder_of(target);
}

// `path` as a marker in `folder` names it; empty when it is not below it.
std::string below(const std::string& folder, const std::string& path) {
  std::string prefix = folder == "/" ? folder : folder + "/";
  if (path.compare(0, prefix.size(), prefix) == 0) return path.substr(prefix.size());
  if (folder == "." && !path.empty() && path.front() != '/') return path;
  return std::string();
}

// The temporaries a marker already in place names for the targets among
// `files` (paths below the marker's folder); none without a marker.
std::vector<std::string> marked_temporaries(const std::string& marker,
                                            const std::vector<std::pair<std::string, std::string_view>>& files) {
  std::vector<std::string> found;
  std::ifstream in(marker, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line.rfind(kMarkerHead, 0) != 0) return found;
  const std::string folder = folder_of(marker);
  std::set<std::string> targets;
  for (const auto& file : files) targets.insert(below(folder, file.first));
  while (std::getline(in, line) && line != kMarkerEnd) {
    std::size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string::npos) continue;
    std::size_t second = line.find('\t', tab + 1);
    std::string temporary = line.substr(0, tab);
    std::string target = line.substr(tab + 1, second == std::string::npos ? second : second - tab - 1);
    // Only a temporary's name, never a school file's.
    if (!marked_pair(temporary, target) || temporary_owner(name_of(temporary)) <= 0) continue;
    if (targets.count(target) != 0) found.push_back(folder + "/" + temporary);
  }
  return found;
}

// A marker of a replacement still to complete: "<name>.kt-commit", of
// either program, whatever its format, or "<name>.kt-tmp-commit", the
// restore of a copy's (a name that archives and copies leave out as they
// leave a temporary).
bool is_marker_name(const std::string& name) {
  auto ends_with = [&name](const std::string& suffix) {
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  return ends_with(".kt-commit") || ends_with(".kt-tmp-commit");
}

// What a marker's first line holds after the pid ("KT-COMMIT <pid> <order>
// [<note>]"): order 0 and no note for a marker of an earlier version, whose
// line ends at the pid, and for any other text.
struct MarkerHead {
  unsigned long long order = 0;
  std::string note;
};

MarkerHead read_head(const std::string& text) {
  std::istringstream line(text.substr(0, text.find('\n')));
  std::string word;
  long pid = 0;
  MarkerHead head;
  if (!(line >> word) || word != kMarkerHead || !(line >> pid) || !(line >> head.order)) return MarkerHead{};
  line >> head.note;
  return head;
}

unsigned long long order_in_head(const std::string& text) { return read_head(text).order; }

// The order for a new marker at `marker`: one past that of every other
// marker of this layer waiting in its folder, so a replacement started
// while another waits is known for the later one whatever the clock says.
// A marker that cannot be read counts as 0; where two orders come out
// equal, the markers' times decide (marker_written_later).
unsigned long long next_marker_order(const std::string& marker) {
  unsigned long long last = 0;
  DIR* dir = ::opendir(folder_of(marker).c_str());
  if (dir == nullptr) return 1;
  std::vector<std::string> others;
  while (const dirent* entry = ::readdir(dir)) {
    if (is_marker_name(entry->d_name) && entry->d_name != name_of(marker)) others.push_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& other : others) {
    std::ifstream in(folder_of(marker) + "/" + other, std::ios::binary);
    std::string line;
    if (in && std::getline(in, line)) last = std::max(last, order_in_head(line));
  }
  return last + 1;
}

}  // namespace

namespace {

// Makes the missing folders down to `folder` (not below `top`, which
// exists), noting each one made, parents first; 0 or errno. A file in a
// folder's place is ENOTDIR, as the replacement cannot go on past it.
int make_missing_folders(const std::string& folder, const std::string& top, std::vector<std::string>* made) {
  std::vector<std::string> missing;
  for (std::string f = folder; f != top && f.size() > top.size(); f = folder_of(f)) {
    struct stat info;
    if (::stat(f.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return ENOTDIR;
      break;
    }
    missing.push_back(f);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0777) != 0) return errno == EEXIST ? ENOTDIR : errno;
    made->push_back(*it);
  }
  return 0;
}

// The body of replace_files_together and replace_tree_together: `tree`
// lets the files lie in folders below the marker's, made when missing, and
// syncs the file system once instead of each file.
bool replace_together(const std::vector<std::pair<std::string, std::string_view>>& files, const std::string& marker,
                      std::string* failed_path, int* error, bool keep_marker, const std::string& note, bool tree,
                      const TreeFileWritten& written) {
  const std::string folder = folder_of(marker);
  std::vector<std::string> made;
  std::vector<std::unique_ptr<AtomicFile>> temporaries;
  auto fail = [&](const std::string& path, int why) {
    // Nothing is decided yet: the temporaries go, then the folders made
    // for them (only empty ones go, so nothing of anyone else's).
    temporaries.clear();
    for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
    if (failed_path) *failed_path = path;
    if (error) *error = why != 0 ? why : EIO;
    return false;
  };
  std::string known_folder = folder;
  for (const auto& [path, bytes] : files) {
    // The renames are only as safe as the marker that decides them: every
    // file below its folder, in the folder itself unless a tree.
    std::string name = below(folder, path);
    if (!plain_relative(name) || (!tree && name.find('/') != std::string::npos)) return fail(path, EXDEV);
    // The marker holds one file a line, its fields between tabs.
    if (name.find_first_of("\t\n\r") != std::string::npos) return fail(path, EINVAL);
    if (tree && folder_of(path) != known_folder) {
      if (int why = make_missing_folders(folder_of(path), folder, &made)) return fail(path, why);
      known_folder = folder_of(path);
    }
    // A folder in a file's place would refuse its rename once the marker
    // has decided it, and leave a step no completion can finish.
    struct stat there;
    if (::stat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) return fail(path, EISDIR);
    auto file = std::make_unique<AtomicFile>(path);
    if (!file->write(bytes) || !file->prepare(!tree)) return fail(path, file->error());
    if (written) written(temporaries.size(), file->temporary_path());
    temporaries.push_back(std::move(file));
  }
  int why = 0;
  if (tree && !temporaries.empty() && !sync_file_system(folder, &why)) return fail(marker, why);
  // A save that stopped at its renames left a marker and its temporaries,
  // kept for the completion; this save replaces the same files anew, so
  // once its own marker decides it they are nobody's and go with it.
  std::vector<std::string> superseded = marked_temporaries(marker, files);
  // The order after the pid, and the note after it: earlier versions read
  // only the pid (then the order) and the lines below, and their markers,
  // without them, read as order 0 and without a note.
  std::string text = std::string(kMarkerHead) + " " + std::to_string(::getpid()) + " " +
                     std::to_string(next_marker_order(marker)) + (note.empty() ? "" : " " + note) + "\n";
  // Each target's identity before the renames: a completion that finds a
  // target replaced since leaves it alone.
  for (const auto& file : temporaries) {
    text += below(folder, file->temporary_path()) + "\t" + below(folder, file->target()) + "\t" +
            file_identity(file->target()) + "\n";
  }
  text += std::string(kMarkerEnd) + "\n";
  if (!write_file_atomically(marker, text, &why)) return fail(marker, why);
  // The new contents are decided from here on: a crash leaves the marker,
  // and the temporaries it names, to complete_files_together.
  for (const auto& file : temporaries) file->release();
  for (const std::string& temporary : superseded) ::unlink(temporary.c_str());
  // A rename that fails now leaves the marker for the next completion; no
  // path is named, since the new contents are decided but not all in place.
  if (complete_files_together(marker, &why, keep_marker) != Completion::kCompleted) {
    if (failed_path) *failed_path = std::string();
    if (error) *error = why != 0 ? why : EIO;
    return false;
  }
  return true;
}

}  // namespace

bool replace_files_together(const std::vector<std::pair<std::string, std::string>>& files,
                            const std::string& marker, std::string* failed_path, int* error, bool keep_marker,
                            const std::string& note) {
  std::vector<std::pair<std::string, std::string_view>> views(files.begin(), files.end());
  return replace_together(views, marker, failed_path, error, keep_marker, note, false, nullptr);
}

bool replace_tree_together(const std::vector<std::pair<std::string, std::string_view>>& files,
                           const std::string& marker, std::string* failed_path, int* error, bool keep_marker,
                           const std::string& note, const TreeFileWritten& written) {
  return replace_together(files, marker, failed_path, error, keep_marker, note, true, written);
}

bool sync_file_system(const std::string& folder, int* error) {
  int injected = fault_at(AtomicStep::kSync, folder);
  int fd = injected != 0 ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && ::syncfs(fd) == 0) {
    ::close(fd);
    return true;
  }
  int why = injected != 0 ? injected : errno;
  if (fd >= 0) ::close(fd);
  if (error) *error = why != 0 ? why : EIO;
  return false;
}

void sync_folder_entries(const std::string& folder) { sync_folder(folder); }

bool write_new_file(const std::string& path, std::string_view bytes, int* error) {
  int why = fault_at(AtomicStep::kWrite, path);
  int fd = why != 0 ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && why == 0) why = errno;
  for (std::size_t done = 0; fd >= 0 && why == 0 && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) why = n < 0 ? errno : EIO;
    else done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0 && why == 0) why = errno;
  if (why != 0 && error) *error = why;
  return why == 0;
}

Completion complete_files_together(const std::string& marker, int* error, bool keep_marker) {
  int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Completion::kNothing;
    if (error) *error = errno;
    return Completion::kFailed;
  }
  std::string text;
  char block[4096];
  for (;;) {
    ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = errno;
      ::close(fd);
      return Completion::kFailed;
    }
    if (n == 0) break;
    text.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return complete_files_as_marked(marker, text, error, keep_marker);
}

namespace {

struct Rename {
  std::string temporary, target, identity;  // identity empty: not recorded
};

// The renames of a marker's text, paths in `folder`; false when the text is
// not a whole marker.
bool parse_marker(const std::string& folder, const std::string& text, std::vector<Rename>* renames) {
  std::istringstream lines(text);
  std::string line;
  bool whole = std::getline(lines, line) && line.rfind(kMarkerHead, 0) == 0;
  bool ended = false;
  while (whole && !ended && std::getline(lines, line)) {
    std::size_t tab = line.find('\t');
    std::size_t second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
    if (line == kMarkerEnd) {
      ended = true;
    } else if (tab == 0 || tab == std::string::npos || tab + 1 >= line.size() || second == tab + 1 ||
               (second != std::string::npos && second + 1 >= line.size()) ||
               !marked_pair(line.substr(0, tab),
                            line.substr(tab + 1, second == std::string::npos ? second : second - tab - 1))) {
      whole = false;
    } else {
      renames->push_back({folder + "/" + line.substr(0, tab),
                          folder + "/" + line.substr(tab + 1, second == std::string::npos ? second : second - tab - 1),
                          second == std::string::npos ? std::string() : line.substr(second + 1)});
    }
  }
  return whole && ended;
}

}  // namespace

std::vector<std::string> marked_targets(const std::string& text) {
  std::vector<Rename> renames;
  std::vector<std::string> names;
  if (!parse_marker(std::string(), text, &renames)) return names;
  for (const Rename& r : renames) names.push_back(r.target.substr(1));  // without the '/' of the empty folder
  return names;
}

std::string marker_note(const std::string& text) { return read_head(text).note; }

bool marker_written_later(const std::string& marker, const std::string& text, const std::string& other,
                          const std::string& other_text) {
  unsigned long long order = order_in_head(text), other_order = order_in_head(other_text);
  if (order != other_order) return order > other_order;
  // Both of an earlier version: the later write is the later marker (each
  // marker is a new file, written whole once).
  struct stat a, b;
  if (::stat(marker.c_str(), &a) != 0 || ::stat(other.c_str(), &b) != 0) return false;
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

bool move_file(const std::string& from, const std::string& to, int* error) {
  int injected = fault_at(AtomicStep::kRename, to);
  if (injected == 0 && ::rename(from.c_str(), to.c_str()) == 0) return true;
  if (error) *error = injected != 0 ? injected : errno;
  return false;
}

Completion complete_files_as_marked(const std::string& marker, const std::string& text, int* error,
                                    bool keep_marker) {
  const std::string folder = folder_of(marker);
  std::vector<Rename> renames;
  bool whole = parse_marker(folder, text, &renames);
  // A marker is written whole or not at all; one that is not whole was not
  // written by a save, and decides nothing: the temporaries stay stale.
  if (whole) {
    // The renames go in the marker's order, so the temporaries a stopped
    // save left are the last ones; one missing after one still there was
    // lost, not renamed, and renaming the rest would mix two saves.
    bool left = false, replaced = false;
    for (const Rename& r : renames) {
      bool there = ::access(r.temporary.c_str(), F_OK) == 0;
      // A rename puts another file in the target's place: a target still
      // the one recorded before the renames (or still missing) was never
      // replaced, and its temporary, gone, was lost and not renamed.
      bool lost = !there && !r.identity.empty() && file_identity(r.target) == r.identity;
      if ((left && !there) || lost) {
        if (error) *error = ENOENT;
        return Completion::kFailed;
      }
      left = left || there;
      replaced = replaced || (there && !r.identity.empty() && file_identity(r.target) != r.identity);
    }
    if (replaced) {
      // The files were replaced since the save stopped (a restore, a copy):
      // they are newer than the save, which is dropped.
      for (const Rename& r : renames) ::unlink(r.temporary.c_str());
      if (::unlink(marker.c_str()) != 0 && errno != ENOENT) {
        if (error) *error = errno;
        return Completion::kFailed;
      }
      sync_folder(folder);
      return Completion::kAbandoned;
    }
    std::set<std::string> changed;
    for (const Rename& r : renames) {
      int injected = fault_at(AtomicStep::kRename, r.target);
      changed.insert(folder_of(r.target));
      if (injected == 0 && ::rename(r.temporary.c_str(), r.target.c_str()) == 0) continue;
      // A temporary no longer there was renamed before the save stopped.
      if (injected == 0 && errno == ENOENT) continue;
      if (error) *error = injected != 0 ? injected : errno;
      return Completion::kFailed;
    }
    // Once per folder, however many of its files were renamed.
    for (const std::string& f : changed)
      if (f != folder) sync_folder(f);
    sync_folder(folder);
    if (keep_marker) return Completion::kCompleted;
  }
  if (::unlink(marker.c_str()) != 0 && errno != ENOENT) {
    if (error) *error = errno;
    return Completion::kFailed;
  }
  sync_folder(folder);
  return whole ? Completion::kCompleted : Completion::kNothing;
}

namespace {

// The files (device and inode, so a path spelled another way still
// matches) that the markers in `folder` name as temporaries: every field of
// a marker's lines that is a temporary's name, as a path below `folder`.
// False when a marker is there but cannot be read: what it names is then
// unknown.
bool marked_files(const std::string& folder, std::set<std::pair<dev_t, ino_t>>* marked) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return errno == ENOENT;
  std::vector<std::string> markers;
  while (const dirent* entry = ::readdir(dir)) {
    if (is_marker_name(entry->d_name)) markers.push_back(folder + "/" + entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& marker : markers) {
    struct stat info;
    if (::lstat(marker.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    std::ifstream in(marker, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
      std::size_t start = 0;
      for (;;) {
        std::size_t tab = line.find('\t', start);
        std::string field = line.substr(start, tab == std::string::npos ? tab : tab - start);
        if (temporary_owner(name_of(field)) > 0 && field.find("..") == std::string::npos &&
            ::stat((folder + "/" + field).c_str(), &info) == 0) {
          marked->emplace(info.st_dev, info.st_ino);
        }
        if (tab == std::string::npos) break;
        start = tab + 1;
      }
    }
    if (in.bad()) return false;
  }
  return true;
}

}  // namespace

int remove_stale_temporaries(const std::string& folder, bool engine_too, const std::string& markers_folder) {
  // A temporary that a marker names is the only copy of a replacement
  // still to complete, whichever program wrote it: only that marker's own
  // completion may take it.
  std::set<std::pair<dev_t, ino_t>> marked;
  if (!marked_files(folder, &marked)) return 0;
  if (!markers_folder.empty() && markers_folder != folder && !marked_files(markers_folder, &marked)) return 0;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  const long self = ::getpid();
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    long owner = temporary_owner(name);
    if (owner <= 0 || owner == self) continue;
    if (!engine_too && name.find(".kt-tmp-") != std::string::npos) continue;
    // A process still running (or one we may not signal) owns it.
    if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
    std::string path = folder + "/" + name;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (marked.count({info.st_dev, info.st_ino}) != 0) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace kt
