// The journal of one command's files (see run_files.h). Invariants: a
// staged temporary exists exactly while its entry names it; the marker is
// written only once every temporary is on disk, and after it is written
// nothing removes a temporary it names; a kept copy of a file written
// straight through is a hard link (or a copy), removed at the end.
#include "engine/run_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

#include "engine/text_lines.h"
#include "engine/whole_file_open.h"
#include "platform/system_atomic_write.h"
#include "platform/system_files.h"

namespace {

constexpr const char* kMarker = "orario.kt-commit";
constexpr const char* kMarkerHead = "KT-RUN";
constexpr const char* kMarkerEnd = "END";

// The folders a command writes into, below the school folder; their own
// sub-folders of converted reports are looked at too.
constexpr const char* kOutputFolders[] = {"Orario", "Provvisorio", "RisultatoTest", "Sostituzioni"};
constexpr const char* kReportSubFolders[] = {"HTML", "Tabelle Ingrandite"};

struct Entry {
  bool deleted = false;
  std::string temporary;  // the new contents (not deleted)
};

// A file written straight through, as it was when the command began.
struct Kept {
  bool existed = false;
  std::string copy;
};

struct Journal {
  std::map<std::string, Entry> entries;
  std::map<std::string, Kept> kept;
  std::vector<std::string> made_folders;  // made by the command, parents first
};

thread_local Journal* t_journal = nullptr;
// Set when the last settling failed on a marker it could not open or read.
thread_local bool t_marker_unread = false;
std::atomic<unsigned> g_counter{0};

// "./a/b" and "a//b" name the same file as "a/b".
std::string normal(const std::string& path) {
  std::string out;
  std::size_t i = 0;
  while (path.compare(i, 2, "./") == 0) i += 2;
  for (; i < path.size(); ++i) {
    if (path[i] == '/' && !out.empty() && out.back() == '/') continue;
    out += path[i];
  }
  return out;
}

// "<name>.kt-tmp-<pid>-<n>": a name the clean-up of dead processes'
// temporaries knows. A writer's own temporary name ("<name>.~<pid>-<n>",
// renamed later) gives its "<name>" only, so the clean-up reads the pid of
// this temporary and not of the writer's.
std::string temporary_for(const std::string& path) {
  std::string base = path;
  std::size_t slash = base.rfind('/');
  std::size_t own = base.find(".~", slash == std::string::npos ? 0 : slash + 1);
  if (own != std::string::npos && own > 0) base.erase(own);
  return base + ".kt-tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++);
}

std::string parent_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Appends the current contents of `from` (a file written so far by
// appending: an exemption file, a log), read with the checks of every
// engine read: a FIFO or a device in its place is no contents to copy.
bool copy_bytes(const std::string& from, std::FILE* to, int* error) {
  WholeFileRefusal why = WholeFileRefusal::kNone;
  std::FILE* in = or_open_checked_path(from, kLongestEngineFile, &why);
  if (in == nullptr) {
    if (why == WholeFileRefusal::kMissing) return true;
    *error = errno ? errno : EIO;
    return false;
  }
  char block[16384];
  std::size_t n;
  bool ok = true;
  while (ok && (n = std::fread(block, 1, sizeof block, in)) > 0) ok = std::fwrite(block, 1, n, to) == n;
  if (!ok) *error = errno ? errno : EIO;
  if (ok && std::ferror(in)) {
    *error = errno ? errno : EIO;
    ok = false;
  }
  std::fclose(in);
  return ok;
}

void forget_temporary(Entry& e) {
  if (!e.temporary.empty()) ::unlink(e.temporary.c_str());
  e.temporary.clear();
}

// Makes the renames and deletions in a folder durable: 0, or the errno of
// a sync that failed (a failing disk). A folder this process may not open
// (no right to list it) cannot be synced by it at all, which is no failure.
int sync_folder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// Puts one marker's renames and deletions in place; false (errno in *error)
// at the first rename that fails, the rest left for another try, or when a
// folder's sync failed after them (*unsynced set, *failed the first file
// done in that folder): every file is in place then, but the disk did not
// confirm it holds them, and the marker must stay for the next start.
bool apply(const std::vector<std::pair<std::string, std::string>>& renames,
           const std::vector<std::string>& deletions, int* error, std::string* failed = nullptr,
           bool* unsynced = nullptr) {
  std::map<std::string, std::string> folders;  // folder, its first file done
  for (const auto& [temporary, target] : renames) {
    if (::rename(temporary.c_str(), target.c_str()) != 0 && errno != ENOENT) {
      if (error) *error = errno;
      if (failed) *failed = target;
      return false;
    }
    folders.emplace(parent_of(target), target);
  }
  for (const std::string& target : deletions) {
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) {
      if (error) *error = errno;
      if (failed) *failed = target;
      return false;
    }
    folders.emplace(parent_of(target), target);
  }
  for (const auto& [folder, first] : folders) {
    if (int why = sync_folder(folder)) {
      if (error) *error = why;
      if (failed) *failed = first;
      if (unsynced) *unsynced = true;
      return false;
    }
  }
  return true;
}

// The marker's text: head with the process, one line per rename ("W",
// temporary, target, the temporary's inode) and per deletion ("D",
// target), and its end. The inode tells a rename already done (the target
// is the temporary) from a temporary that is gone: a folder brought back
// from an archive, which holds no temporary, has the marker and the files
// from before the step.
std::string marker_text(const Journal& j) {
  std::string text = std::string(kMarkerHead) + " " + std::to_string(::getpid()) + "\n";
  for (const auto& [path, e] : j.entries) {
    if (e.deleted) {
      text += "D\t" + path + "\n";
    } else {
      struct stat st;
      unsigned long long inode = ::stat(e.temporary.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0;
      text += "W\t" + e.temporary + "\t" + path + "\t" + std::to_string(inode) + "\n";
    }
  }
  return text + kMarkerEnd + "\n";
}

void drop_kept(Journal& j, bool put_back) {
  for (auto& [path, k] : j.kept) {
    if (put_back) {
      if (k.existed && !k.copy.empty())
        ::rename(k.copy.c_str(), path.c_str());
      else if (!k.existed)
        ::unlink(path.c_str());
    }
    if (!k.copy.empty()) ::unlink(k.copy.c_str());
  }
  j.kept.clear();
}

// Whether a path lies below the command's own (school) folder by its name:
// relative, and no ".." on the way. A name that climbs (a description's
// name made into a path unchecked) names no file of the command.
bool below_run_folder(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (path.compare(start, slash - start, "..") == 0) return false;
    start = slash + 1;
  }
  return true;
}

// Makes the folders above `path` that are missing, noting them so that a
// failed command takes them away again: only below the command's own
// folder, never above or beside it. Answers 0, or why a folder could not be
// made (no right to write in the school's folder, say), which is the reason
// the file cannot be made either.
int make_parent_folders(Journal& j, const std::string& path) {
  std::vector<std::string> missing;
  for (std::string folder = parent_of(path); !folder.empty() && folder != "/" && !kt::folder_exists(folder);
       folder = parent_of(folder))
    missing.push_back(folder);
  if (!missing.empty() && !below_run_folder(path)) return ENOENT;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0777) == 0)
      j.made_folders.push_back(*it);
    else if (errno != EEXIST)
      return errno;
  }
  return 0;
}

void end_journal() {
  delete t_journal;
  t_journal = nullptr;
}

bool process_alive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

// One rename a marker decides: its temporary, its target and the
// temporary's inode (0 when the marker, of an older program, has none).
struct MarkedRename {
  std::string temporary;
  std::string target;
  unsigned long long inode = 0;
};

// Whether a marker's renames can all be completed. A rename is done when
// its temporary is gone and the target is that temporary (same inode), to
// do when the temporary is there. A temporary that is gone otherwise is
// lost (a folder restored from an archive, which never holds temporaries,
// has the marker beside the files from before the step): completing the
// rest would mix the step's files with the ones before it, and its
// deletions would remove files that nothing replaces. A marker without
// inodes whose missing temporaries all come before the first one still
// there is a run killed among its renames, which go in marker order.
bool renames_complete(const std::vector<MarkedRename>& renames) {
  bool unknown_before = false, present_seen = false;
  for (const MarkedRename& r : renames) {
    struct stat st;
    if (::lstat(r.temporary.c_str(), &st) == 0) {
      present_seen = true;
      continue;
    }
    bool done = r.inode != 0 && ::stat(r.target.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_ino) == r.inode;
    if (done) continue;
    if (present_seen || r.inode != 0) return false;
    unknown_before = true;
  }
  return !unknown_before || present_seen;
}

// A temporary of this journal: a name with ".kt-tmp-" in the target's own folder.
bool plausible_rename(const std::string& temporary, const std::string& target) {
  return temporary.find(".kt-tmp-") != std::string::npos && parent_of(temporary) == parent_of(target) &&
         target.find("..") == std::string::npos && temporary.find('\n') == std::string::npos;
}

}  // namespace

void or_run_files_begin() {
  end_journal();
  t_journal = new Journal;
}

bool or_run_files_commit(std::string* failed, int* error, bool* pending, bool* unconfirmed) {
  if (pending) *pending = false;
  if (unconfirmed) *unconfirmed = false;
  Journal* j = t_journal;
  if (j == nullptr) return true;
  auto fail = [&](const std::string& path, int why) {
    if (failed) *failed = path;
    if (error) *error = why != 0 ? why : EIO;
    return false;
  };
  if (!j->entries.empty()) {
    // Every new contents on the disk before the marker decides them: one
    // sync of the file system rather than one per report.
    int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
      int why = errno;
      if (fd >= 0) ::close(fd);
      return fail(kMarker, why);
    }
    ::close(fd);
    int why = 0;
    if (!kt::write_file_atomically(kMarker, marker_text(*j), &why)) return fail(kMarker, why);
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::string> deletions;
    for (const auto& [path, e] : j->entries) {
      if (e.deleted)
        deletions.push_back(path);
      else
        renames.emplace_back(e.temporary, path);
    }
    // From here on the marker names the temporaries: nothing may remove them.
    j->entries.clear();
    std::string target;
    bool unsynced = false;
    if (!apply(renames, deletions, &why, &target, &unsynced)) {
      drop_kept(*j, false);
      end_journal();
      if (pending) *pending = true;
      if (unconfirmed) *unconfirmed = unsynced;
      return fail(target, why);
    }
    // Every file is on the disk by now: a marker that came back after a
    // failed sync here would only be found complete at the next start.
    ::unlink(kMarker);
    static_cast<void>(sync_folder(""));
  }
  drop_kept(*j, false);
  end_journal();
  return true;
}

bool or_run_files_active() { return t_journal != nullptr; }

void or_run_files_abort() {
  Journal* j = t_journal;
  if (j == nullptr) return;
  for (auto& [path, e] : j->entries) forget_temporary(e);
  drop_kept(*j, true);
  // Only a folder left empty goes: the command made it for what it dropped.
  for (auto it = j->made_folders.rbegin(); it != j->made_folders.rend(); ++it) ::rmdir(it->c_str());
  end_journal();
}

std::FILE* or_run_files_open_write(const std::string& path, bool append, int* error, bool* handled) {
  *handled = t_journal != nullptr;
  if (!*handled) return nullptr;
  std::string key = normal(path);
  // Nothing a command writes lies above its folder.
  if (key[0] != '/' && !below_run_folder(key)) {
    *error = EACCES;
    return nullptr;
  }
  // A command's first write into an output folder makes it: before that
  // the command has created nothing.
  // What a plain write there would refuse is refused now, not at the end of
  // the command when the new file is put in place: a folder in the file's
  // place, a file the user made read-only.
  struct stat there {};
  if (::stat(key.c_str(), &there) == 0) {
    if (S_ISDIR(there.st_mode)) {
      *error = EISDIR;
      return nullptr;
    }
    if (::access(key.c_str(), W_OK) != 0) {
      *error = errno ? errno : EACCES;
      return nullptr;
    }
  }
  if (int why = make_parent_folders(*t_journal, key)) {
    *error = why;
    return nullptr;
  }
  std::string temporary = temporary_for(key);
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) {
    *error = errno ? errno : EIO;
    return nullptr;
  }
  Entry& e = t_journal->entries[key];
  if (append && !e.deleted) {
    int why = 0;
    if (!copy_bytes(e.temporary.empty() ? key : e.temporary, f, &why)) {
      std::fclose(f);
      ::unlink(temporary.c_str());
      *error = why;
      return nullptr;
    }
  }
  forget_temporary(e);
  e.deleted = false;
  e.temporary = temporary;
  return f;
}

bool or_run_files_read_path(const std::string& path, std::string* read_from) {
  if (t_journal == nullptr) return false;
  auto it = t_journal->entries.find(normal(path));
  if (it == t_journal->entries.end()) {
    *read_from = path;
  } else {
    *read_from = it->second.deleted ? "" : it->second.temporary;
  }
  return true;
}

bool or_run_files_read_bytes(const std::string& path, long long max_bytes, std::string* out, WholeFileRefusal* why) {
  std::string from = path;
  *why = WholeFileRefusal::kNone;
  if (or_run_files_read_path(path, &from) && from.empty()) {
    *why = WholeFileRefusal::kMissing;
    return false;
  }
  std::FILE* in = or_open_checked_path(from, max_bytes, why);
  if (in == nullptr) return false;
  char block[16384];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, in)) > 0) out->append(block, n);
  bool failed = std::ferror(in) != 0;
  int error = errno;
  std::fclose(in);
  errno = error;
  return !failed;
}

bool or_run_files_remove(const std::string& path) {
  if (t_journal == nullptr) return false;
  std::string key = normal(path);
  auto it = t_journal->entries.find(key);
  if (it != t_journal->entries.end()) forget_temporary(it->second);
  struct stat st;
  if (::lstat(key.c_str(), &st) != 0) {
    // Nothing on the disk to delete: the name was only ever the command's own.
    if (it != t_journal->entries.end()) t_journal->entries.erase(it);
    return true;
  }
  Entry& e = t_journal->entries[key];
  e.deleted = true;
  return true;
}

bool or_run_files_rename(const std::string& from, const std::string& to) {
  if (t_journal == nullptr) return false;
  auto it = t_journal->entries.find(normal(from));
  if (it == t_journal->entries.end() || it->second.deleted) return false;
  std::string temporary = it->second.temporary;
  it->second.temporary.clear();
  t_journal->entries.erase(it);
  Entry& e = t_journal->entries[normal(to)];
  forget_temporary(e);
  e.deleted = false;
  e.temporary = temporary;
  return true;
}

int or_run_files_exists(const std::string& path) {
  if (t_journal == nullptr) return -1;
  auto it = t_journal->entries.find(normal(path));
  if (it == t_journal->entries.end()) return -1;
  return it->second.deleted ? 0 : 1;
}

void or_run_files_before_direct_write(const std::string& path, bool undo) {
  if (t_journal == nullptr) return;
  std::string key = normal(path);
  auto it = t_journal->entries.find(key);
  if (it != t_journal->entries.end()) {
    forget_temporary(it->second);
    t_journal->entries.erase(it);
  }
  if (!undo || t_journal->kept.count(key)) return;
  Kept k;
  struct stat st;
  k.existed = ::stat(key.c_str(), &st) == 0;
  if (k.existed) {
    k.copy = temporary_for(key);
    if (::link(key.c_str(), k.copy.c_str()) != 0) {
      // A file system without hard links: a copy does the same.
      std::FILE* out = std::fopen(k.copy.c_str(), "wb");
      int why = 0;
      bool ok = out != nullptr && copy_bytes(key, out, &why);
      if (out != nullptr) ok = std::fclose(out) == 0 && ok;
      if (!ok) {
        ::unlink(k.copy.c_str());
        k.copy.clear();
      }
    }
  }
  t_journal->kept[key] = k;
}

void or_run_files_drop_write(const std::string& path, const std::string& temporary) {
  if (t_journal == nullptr) return;
  auto it = t_journal->entries.find(normal(path));
  if (it == t_journal->entries.end() || it->second.temporary != temporary) return;
  forget_temporary(it->second);
  t_journal->entries.erase(it);
}

void or_run_files_forget(const std::string& path) {
  if (t_journal == nullptr) return;
  auto it = t_journal->entries.find(normal(path));
  if (it == t_journal->entries.end()) return;
  forget_temporary(it->second);
  t_journal->entries.erase(it);
}

const char* or_settle_failure_reason(int error, int language) {
  // A folder in the marker's place says so itself.
  return t_marker_unread && error != EISDIR ? or_read_failure_reason(language) : or_write_failure_reason(error, language);
}

bool or_settle_run_files(int* error, bool* dropped) { return or_settle_run_files_in("", error, dropped, true); }

bool or_settle_run_files_in(const std::string& folder, int* error, bool* dropped, bool remove_stale) {
  t_marker_unread = false;
  if (dropped != nullptr) *dropped = false;
  // The marker's paths are relative to the school folder: below `folder`
  // when one is given, else below the current one.
  auto at = [&folder](const std::string& path) { return folder.empty() ? path : folder + "/" + path; };
  bool settled = true;
  errno = 0;
  // A marker is a few lines per file of one command: anything else in its
  // place (a FIFO would hold every command at its start) is not read.
  WholeFileRefusal why = WholeFileRefusal::kNone;
  std::FILE* in = or_open_checked_path(at(kMarker), kLongestEngineFile, &why);
  // A marker that is there but does not open or read is no missing marker:
  // the temporaries it names may be the only copy of a command's results,
  // so it stays, with them, for a later try.
  if (in == nullptr && why != WholeFileRefusal::kMissing) {
    t_marker_unread = true;
    if (error != nullptr) *error = errno != 0 ? errno : EIO;
    return false;
  }
  if (in != nullptr) {
    std::string text;
    char block[4096];
    std::size_t n;
    errno = 0;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0) text.append(block, n);
    int read_error = std::ferror(in) != 0 ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(in);
    if (read_error != 0) {
      t_marker_unread = true;
      if (error != nullptr) *error = read_error;
      return false;
    }
    std::istringstream lines(text);
    std::string line;
    long owner = 0;
    bool whole = static_cast<bool>(std::getline(lines, line)) && line.rfind(kMarkerHead, 0) == 0;
    if (whole) owner = std::strtol(line.c_str() + std::strlen(kMarkerHead), nullptr, 10);
    // A command of another process still running is finishing its own marker.
    bool others = owner != ::getpid() && process_alive(owner);
    std::vector<MarkedRename> marked;
    std::vector<std::string> deletions;
    bool ended = false;
    while (whole && !ended && std::getline(lines, line)) {
      std::vector<std::string> fields;
      std::size_t start = 0;
      for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
      fields.push_back(line.substr(start));
      if (line == kMarkerEnd)
        ended = true;
      else if ((fields.size() == 3 || fields.size() == 4) && fields[0] == "W" && plausible_rename(fields[1], fields[2]))
        marked.push_back({at(fields[1]), at(fields[2]), fields.size() == 4 ? std::strtoull(fields[3].c_str(), nullptr, 10) : 0});
      else if (fields.size() == 2 && fields[0] == "D" && fields[1].find("..") == std::string::npos)
        deletions.push_back(at(fields[1]));
      else
        whole = false;
    }
    if (!others) {
      // A marker not written whole decides nothing: its temporaries are
      // stale. One whose temporaries are lost cannot be completed: the files
      // from before the step stay as they are, all of them, and the marker
      // goes with the temporaries that are left; the caller says so, since
      // the step it recorded is not done.
      std::vector<std::pair<std::string, std::string>> renames;
      for (const MarkedRename& r : marked) renames.emplace_back(r.temporary, r.target);
      bool complete = whole && ended && renames_complete(marked);
      if (complete && !apply(renames, deletions, error)) settled = false;
      if (settled) {
        ::unlink(at(kMarker).c_str());
        if (whole && ended && !complete && dropped != nullptr) *dropped = true;
      }
    }
  }
  // A marker that stays names temporaries of a process gone: they are the
  // only copy of what it decided, and the clean-up of dead processes'
  // temporaries would take them, leaving the marker a step it can no longer
  // complete.
  if (!settled || !remove_stale) return settled;
  // The desktop's save that stopped after its marker waits in the same
  // folder for the desktop's next opening: the clean-up leaves what any
  // marker there names, the output folders' included.
  const std::string school = folder.empty() ? "." : folder;
  kt::remove_stale_temporaries(school);
  for (const char* name : kOutputFolders) {
    std::string output = at(name);
    if (!kt::folder_exists(output)) continue;
    kt::remove_stale_temporaries(output, true, school);
    for (const char* sub : kReportSubFolders) {
      std::string path = output + "/" + sub;
      if (kt::folder_exists(path)) kt::remove_stale_temporaries(path, true, school);
    }
  }
  return settled;
}

std::FILE* or_open_output_file(const std::string& path, const char* mode) {
  int error = 0;
  bool handled = false;
  std::FILE* f = or_run_files_open_write(path, mode[0] == 'a', &error, &handled);
  if (handled) {
    if (f == nullptr) errno = error;
    return f;
  }
  return std::fopen(path.c_str(), mode);
}
