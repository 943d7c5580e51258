// Restoring a school from its archive (see school_archive.h). The archive is
// read whole into memory and opened with ui_zip_open_memory, as an archive
// received from elsewhere would be; every entry is inflated (its CRC checked
// by the reader, its size bounded) before a single byte is written, so a
// damaged or hostile archive is refused with the school as it was. Names
// come from the reader's safe names, and the plan is written only below the
// school folder it restores into.
//
// The writing is one step of the file system however many files the archive
// holds (tens of thousands of empty ones, a hostile archive's): a new school
// is written whole in a staging folder and renamed into place, an existing
// one has every file (its sub-folders' included) replaced together under one
// marker. Either way no file is synced on its own: one sync of the file
// system before the step is decided, one per folder after it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/run_files.h"
#include "engine/school_folder_lock.h"
#include "engine/text_lines.h"
#include "platform/cp1252.h"
#include "platform/system_atomic_write.h"
#include "platform/system_files.h"
#include "remote/school_archive.h"
#include "schooldata/later_work_aside.h"
#include "schooldata/restore_staging.h"
#include "schooldata/school_files.h"
#include "schooldata/zip_archive_check.h"
#include "schooldata/zip_reader.h"
#include "shell/ml_text.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kUnixEpochIn1601 = 11644473600ull;
// The end of an archive its directory's record may lie in: the record and the longest comment.
constexpr std::uint32_t kZipTailSpan = 22 + 0xFFFF;

const MlText kDamaged = {"Archivio non ripristinato: %s.",
                         "Archiv nicht wiederhergestellt: %s.",
                         "Archive not restored: %s."};
const MlText kReachesOut = {
    "Archivio non ripristinato: il file [%s] vi \xE8 registrato con un percorso che porta fuori dalla cartella "
    "della scuola.",
    "Archiv nicht wiederhergestellt: die Datei [%s] ist darin mit einem Pfad gespeichert, der aus dem Ordner der "
    "Schule hinausf\xFChrt.",
    "Archive not restored: the file [%s] is stored in it with a path that leads out of the school folder."};
const MlText kStrayFile = {"Archivio non ripristinato: contiene il file [%s], che non appartiene a una scuola.",
                           "Archiv nicht wiederhergestellt: es enth\xE4lt die Datei [%s], die zu keiner Schule geh\xF6rt.",
                           "Archive not restored: it holds the file [%s], which belongs to no school."};
const MlText kTwice = {"Archivio non ripristinato: il file [%s] compare due volte.",
                       "Archiv nicht wiederhergestellt: die Datei [%s] kommt zweimal vor.",
                       "Archive not restored: the file [%s] appears twice."};
const MlText kEmpty = {"Archivio non ripristinato: l'archivio [%s] \xE8 vuoto, non contiene alcun file.",
                       "Archiv nicht wiederhergestellt: das Archiv [%s] ist leer, es enth\xE4lt keine Datei.",
                       "Archive not restored: the archive [%s] is empty, it holds no file."};
const MlText kNotWhole = {
    "Archivio non ripristinato: il file [%s] non \xE8 un archivio zip completo (\xE8 danneggiato o troncato, o non "
    "\xE8 un archivio zip).",
    "Archiv nicht wiederhergestellt: die Datei [%s] ist kein vollst\xE4ndiges Zip-Archiv (sie ist besch\xE4" "digt "
    "oder abgeschnitten, oder kein Zip-Archiv).",
    "Archive not restored: the file [%s] is not a whole zip archive (it is damaged or cut short, or not a zip "
    "archive)."};
const MlText kSeveralSchools = {
    "Archivio non ripristinato: l'archivio [%s] contiene pi\xF9 scuole, ognuna nella sua cartella (%s). Si "
    "ripristina una scuola alla volta, da un archivio che contiene solo quella.",
    "Archiv nicht wiederhergestellt: das Archiv [%s] enth\xE4lt mehrere Schulen, jede in ihrem Ordner (%s). Es "
    "wird eine Schule nach der anderen wiederhergestellt, aus einem Archiv, das nur sie enth\xE4lt.",
    "Archive not restored: the archive [%s] holds several schools, each in its own folder (%s). One school is "
    "restored at a time, from an archive that holds only that one."};
const MlText kNoSchool = {"Archivio non ripristinato: non contiene una scuola (manca scuola2.txt).",
                          "Archiv nicht wiederhergestellt: es enth\xE4lt keine Schule (scuola2.txt fehlt).",
                          "Archive not restored: it holds no school (scuola2.txt is missing)."};
const MlText kTooLarge = {"Archivio non ripristinato: il file \xE8 troppo grande per l'archivio di una scuola.",
                          "Archiv nicht wiederhergestellt: die Datei ist zu gro\xDF f\xFCr das Archiv einer Schule.",
                          "Archive not restored: the file is too large for the archive of a school."};
const MlText kCannotReadArchive = {"Impossibile leggere l'archivio (%s):\r\n%s",
                                   "Das Archiv kann nicht gelesen werden (%s):\r\n%s",
                                   "The archive cannot be read (%s):\r\n%s"};
const MlText kNotAFolder = {"Archivio non ripristinato: [%s] esiste gi\xE0 e non \xE8 una cartella.",
                            "Archiv nicht wiederhergestellt: [%s] ist bereits vorhanden und kein Ordner.",
                            "Archive not restored: [%s] already exists and is not a folder."};
const MlText kCannotWrite = {"Archivio non ripristinato (%s):\r\n%s", "Archiv nicht wiederhergestellt (%s):\r\n%s",
                             "Archive not restored (%s):\r\n%s"};
const MlText kComputing = {
    "Archivio non ripristinato: un calcolo \xE8 in corso nella cartella [%s] (processo %s). Attendere che finisca "
    "e ripetere il ripristino.",
    "Archiv nicht wiederhergestellt: im Ordner [%s] l\xE4uft eine Berechnung (Prozess %s). Warten, bis sie endet, "
    "und die Wiederherstellung wiederholen.",
    "Archive not restored: a computation is running in the folder [%s] (process %s). Wait until it ends and "
    "restore again."};
const MlText kRunNotCompleted = {
    "Archivio non ripristinato: i file dell'ultima elaborazione nella cartella [%s], rimasti a met\xE0, non si "
    "possono completare (%s). Il file orario.kt-commit e i file temporanei accanto restano nella cartella.",
    "Archiv nicht wiederhergestellt: die halb geschriebenen Dateien der letzten Verarbeitung im Ordner [%s] "
    "k\xF6nnen nicht vervollst\xE4ndigt werden (%s). Die Datei orario.kt-commit und die tempor\xE4ren Dateien "
    "daneben bleiben im Ordner.",
    "Archive not restored: the half-written files of the last run in the folder [%s] cannot be completed (%s). "
    "The file orario.kt-commit and the temporary files beside it stay in the folder."};
const MlText kMarkerLeftOut = {
    "Il file orario.kt-commit dell'archivio (un'elaborazione rimasta a met\xE0 quando l'archivio fu creato) non "
    "\xE8 stato ripristinato: i file temporanei che indica non sono nell'archivio, e i file della scuola restano "
    "quelli archiviati.",
    "Die Datei orario.kt-commit des Archivs (eine Verarbeitung, die beim Archivieren halb fertig war) wurde nicht "
    "wiederhergestellt: die tempor\xE4ren Dateien, die sie nennt, sind nicht im Archiv, und die Dateien der "
    "Schule bleiben die archivierten.",
    "The archive's file orario.kt-commit (a run left half-done when the archive was made) was not restored: the "
    "temporary files it names are not in the archive, and the school's files stay the archived ones."};
const MlText kRestored = {"Scuola ripristinata nella cartella [%s] (%d file).",
                          "Schule im Ordner [%s] wiederhergestellt (%d Dateien).",
                          "School restored into the folder [%s] (%d files)."};

std::string format(const MlText& text, const std::string& a, const std::string& b = std::string()) {
  std::vector<char> out(std::string(text.Get()).size() + a.size() + b.size() + 16);
  std::snprintf(out.data(), out.size(), text.Get(), a.c_str(), b.c_str());
  return out.data();
}

std::int64_t unix_time(const UiFileTime& t) {
  std::uint64_t ticks = (static_cast<std::uint64_t>(t.high) << 32) | t.low;
  return static_cast<std::int64_t>(ticks / 10000000ull) - static_cast<std::int64_t>(kUnixEpochIn1601);
}

// The entry's bytes through the reader, piece by piece.
std::uint32_t inflate_entry(UiZipHandle* zip, int index, std::string* bytes) {
  char piece[16384];
  for (;;) {
    std::uint32_t produced = 0;
    std::uint32_t rc = ui_zip_extract_to_memory(zip, index, piece, sizeof piece, &produced);
    bytes->append(piece, produced);
    if (rc != kZipMoreData) return rc;
  }
}

// The school folder's name from the archive's file name: without its
// folder and ".zip".
std::string stem(const std::string& archive_name) {
  std::string name = archive_name;
  std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 4 && kt::cp1252_upper_copy(name.substr(name.size() - 4)) == ".ZIP") name.erase(name.size() - 4);
  return name;
}

// As the names of new school folders: letters and digits kept, every other
// character '_'.
std::string folder_name(const std::string& raw) {
  std::string out = raw;
  for (char& c : out)
    if (!or_is_alnum(static_cast<unsigned char>(c))) c = '_';
  return out;
}

// The archive's own folder name, when it can name a folder of the data root
// as it is, so the school comes back into the folder it was archived from
// ("Liceo Galilei" as much as "liceo"): one component, not hidden (the
// lists skip names that begin with '.', and restores stage under such
// names), and none of the characters a pen's or another system's file
// names refuse.
bool usable_as_is(const std::string& name) {
  if (name.empty() || name[0] == '.' || name[0] == ' ' || name.back() == ' ' || name.back() == '.') return false;
  for (unsigned char c : name)
    if (c < 32 || c == 127 || std::strchr("\\/:*?\"<>|", c)) return false;
  return true;
}

// One top folder for every file: it is the school's folder and goes from the names.
void take_top_folder(RestorePlan* plan, const std::string& archive_name) {
  std::string top;
  bool shared = !plan->files.empty();
  for (const RestorePlan::File& f : plan->files) {
    std::size_t slash = f.name.find('/');
    std::string first = slash == std::string::npos ? std::string() : f.name.substr(0, slash);
    if (first.empty() || (!top.empty() && first != top)) shared = false;
    if (top.empty()) top = first;
  }
  if (shared) {
    for (RestorePlan::File& f : plan->files) f.name.erase(0, top.size() + 1);
  } else {
    top = stem(archive_name);
  }
  plan->folder = shared && usable_as_is(top) ? top : folder_name(top);
}

bool fits(const fs::path& path) {
  if (path.native().size() >= PATH_MAX) return false;
  for (const fs::path& part : path)
    if (part.native().size() > NAME_MAX) return false;
  return true;
}

void set_time(const fs::path& path, std::int64_t when) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(when);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The folders of the archive (below its own top folder) that each hold a
// school, "[a], [b]", when there are two or more: a folder counts as a copy
// of a school when it holds scuola2.txt. Empty otherwise.
std::string school_folders(const RestorePlan& plan) {
  std::vector<std::string> folders;
  for (const RestorePlan::File& f : plan.files) {
    std::size_t slash = f.name.find('/');
    if (slash == std::string::npos || f.name.find('/', slash + 1) != std::string::npos ||
        kt::cp1252_upper_copy(f.name.substr(slash + 1)) != "SCUOLA2.TXT")
      continue;
    folders.push_back("[" + f.name.substr(0, slash) + "]");
  }
  if (folders.size() < 2) return std::string();
  std::string list;
  for (const std::string& f : folders) list += (list.empty() ? "" : ", ") + f;
  return list;
}

// A new school: written whole under a name the folder lists skip, synced
// once, then renamed into place. errno on failure (the file or folder in
// *failed), with nothing left in the data root.
int write_new_folder(const RestorePlan& plan, const fs::path& data_root, const fs::path& target,
                     const RestoreProgress& progress, std::string* failed) {
  fs::path staging = data_root / kt::cp1252_to_utf8(og_restore_staging_name(plan.folder));
  kt::remove_folder_tree(staging.string());
  int failure = 0;
  std::string made;  // the last folder known to be there
  for (std::size_t i = 0; i < plan.files.size() && !failure; ++i) {
    const RestorePlan::File& f = plan.files[i];
    fs::path path = staging / kt::cp1252_to_utf8(f.name);
    std::string parent = path.parent_path().string();
    if (parent != made && !kt::make_folders(parent, &failure)) {
      if (!failure) failure = EIO;
    } else if (!kt::write_new_file(path.string(), f.bytes, &failure)) {
      if (!failure) failure = EIO;
    } else {
      made = parent;
      set_time(path, f.written);
      if (progress) progress(i + 1, plan.files.size());
    }
    if (failure) *failed = f.name;
  }
  if (!failure && !kt::sync_file_system(staging.string(), &failure)) *failed = plan.folder;
  if (!failure && ::rename(staging.c_str(), target.c_str()) != 0) {
    failure = errno;
    *failed = plan.folder;
  }
  if (failure) {
    kt::remove_folder_tree(staging.string());
    return failure;
  }
  kt::sync_folder_entries(data_root.string());
  return 0;
}

// Temporaries of the layer's replacements whose process is gone, in every
// folder of the school (links not followed): a restore killed before its
// marker left them beside the files of any sub-folder. What a marker names
// stays (remove_stale_temporaries).
void clear_stale_temporaries(const std::string& folder, const std::string& school) {
  kt::remove_stale_temporaries(folder, false, school);
  std::vector<std::string> subfolders;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      struct stat info {};
      if (name != "." && name != ".." && ::lstat((folder + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        subfolders.push_back(folder + "/" + name);
    }
    ::closedir(dir);
  }
  for (const std::string& sub : subfolders) clear_stale_temporaries(sub, school);
}

// An existing school: every file of the archive, its sub-folders' too,
// replaced together, so a restore stopped anywhere leaves the school's
// files all as they were or, once its marker is written, all the
// archive's for the next opening to complete (see school_archive.h).
// errno on failure (what failed in *failed); the later work set aside.
int replace_in_folder(const RestorePlan& plan, const fs::path& target, const RestoreProgress& progress,
                      std::string* failed, LaterWorkAside* aside) {
  clear_stale_temporaries(target.string(), target.string());
  std::vector<std::pair<std::string, std::string_view>> files;
  files.reserve(plan.files.size());
  for (const RestorePlan::File& f : plan.files) files.emplace_back((target / kt::cp1252_to_utf8(f.name)).string(), f.bytes);
  // The temporary takes the archived time, which its rename keeps.
  auto written = [&](std::size_t i, const std::string& temporary) {
    set_time(temporary, plan.files[i].written);
    if (progress) progress(i + 1, plan.files.size());
  };
  // The marker tells the opening that completes a restore stopped on the
  // way that it was an archive's, and stays until the later work is set
  // aside: the opening sets it aside then, as this restore does.
  std::string marker = (target / og_school_commit_marker_name()).string();
  std::string path;
  int failure = 0;
  if (!kt::replace_tree_together(files, marker, &path, &failure, true, kArchiveRestoreNote, written)) {
    *failed = path.empty() ? plan.folder : kt::utf8_to_cp1252(fs::path(path).lexically_relative(target).generic_string());
    return failure ? failure : EIO;
  }
  // Only now that the archive's files are in place (a failed restore
  // keeps the later work where it was): the school's data files the
  // archive lacks would be read with its older description.
  std::set<std::string> top;
  for (const RestorePlan::File& f : plan.files)
    if (f.name.find('/') == std::string::npos) top.insert(kt::cp1252_to_utf8(f.name));
  *aside = og_set_aside_later_work(target.string(), top);
  // Done even when a file could not be set aside (it is named). A marker
  // that cannot be removed only has the next opening complete it again: its
  // files are all in place, so nothing is renamed, and what is still to set
  // aside is set aside then.
  ::unlink(marker.c_str());
  return 0;
}

bool folder_holds_files(const fs::path& folder) {
  auto entries = kt::list_folder(folder.string());
  return !entries || !entries->empty();
}

}  // namespace

bool og_is_replacement_leftover(const std::string& name) {
  if (name == og_school_commit_marker_name() || name.find(".kt-tmp-") != std::string::npos) return true;
  std::size_t at = name.rfind(".~");
  return at != std::string::npos && at + 2 < name.size() && name[at + 2] >= '0' && name[at + 2] <= '9';
}

bool og_load_archive_file(const std::string& path, std::string* bytes, std::string* why) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = format(kCannotReadArchive, og_write_failure_reason(errno ? errno : ENOENT), kt::utf8_to_cp1252(path));
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > kArchiveFileLimit) {
    *why = kTooLarge.Get();
    return false;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  bytes->assign(static_cast<std::size_t>(st.st_size), '\0');
  bool ok = in && std::fread(bytes->data(), 1, bytes->size(), in) == bytes->size() && !std::ferror(in);
  int error = errno;
  if (in) std::fclose(in);
  if (!ok) *why = format(kCannotReadArchive, og_write_failure_reason(error ? error : EIO), kt::utf8_to_cp1252(path));
  return ok;
}

bool og_read_school_archive(const void* block, std::uint32_t length, const std::string& archive_name,
                            RestorePlan* plan, std::string* why) {
  *plan = RestorePlan{};
  int language = ui_language();
  const std::string shown = archive_name.substr(archive_name.find_last_of("/\\") + 1);
  if (length == 0) {
    *why = format(kEmpty, shown);
    return false;
  }
  UiZipHandle* zip = ui_zip_open_memory(block, length, nullptr);
  if (!zip) {
    // The reader opens no archive of no file; else it found no directory at
    // the end: a file cut short, damaged there, or no zip at all.
    std::uint32_t span = length < kZipTailSpan ? length : kZipTailSpan;
    bool empty = kt_zip::archive_tail_is_empty(static_cast<const unsigned char*>(block) + (length - span), span, length);
    *why = format(empty ? kEmpty : kNotWhole, shown);
    return false;
  }
  ui_zip_set_limits(zip, kArchiveEntryLimit, kArchiveTotalLimit);
  UiZipEntry count;
  std::uint32_t rc = ui_zip_get_item(zip, -1, &count);
  if (rc == kZipOk && count.index == 0) {
    ui_zip_close(zip);
    *why = format(kEmpty, shown);
    return false;
  }
  std::set<std::string> seen;
  for (int i = 0; rc == kZipOk && i < count.index; ++i) {
    UiZipEntry entry;
    if ((rc = ui_zip_get_item(zip, i, &entry)) != kZipOk) break;
    if (ui_zip_entry_reaches_out(zip, i)) {
      *why = format(kReachesOut, entry.name);
      ui_zip_close(zip);
      return false;
    }
    if ((entry.attributes & kUiZipAttrDirectory) || entry.name[0] == '\0') continue;
    std::string name = entry.name;
    std::string base = name.substr(name.find_last_of('/') + 1);
    const MlText* refusal = og_is_replacement_leftover(base) ? &kStrayFile : nullptr;
    if (!seen.insert(kt::cp1252_upper_copy(name)).second) refusal = &kTwice;
    if (refusal) {
      *why = format(*refusal, name);
      ui_zip_close(zip);
      return false;
    }
    RestorePlan::File file;
    file.name = name;
    file.written = unix_time(entry.write_time);
    if ((rc = inflate_entry(zip, i, &file.bytes)) != kZipOk) break;
    plan->files.push_back(std::move(file));
  }
  ui_zip_close(zip);
  if (rc != kZipOk) {
    *plan = RestorePlan{};
    *why = format(kDamaged, ui_zip_error_text(rc, language));
    return false;
  }
  take_top_folder(plan, archive_name);
  for (auto it = plan->files.begin(); it != plan->files.end();) {
    if (!or_is_folder_step_file(it->name)) {
      ++it;
      continue;
    }
    if (it->name != "orario.lock") plan->step_marker_left_out = true;
    it = plan->files.erase(it);
  }
  bool school = false;
  for (const RestorePlan::File& f : plan->files) school = school || kt::cp1252_upper_copy(f.name) == "SCUOLA2.TXT";
  if (!school || plan->folder.empty()) {
    std::string schools = school_folders(*plan);
    *why = schools.empty() ? kNoSchool.Get() : format(kSeveralSchools, shown, schools);
    *plan = RestorePlan{};
    return false;
  }
  return true;
}

ArchiveResult og_restore_school_archive(const RestorePlan& plan, const std::string& data_root,
                                        const std::function<bool(const std::string& folder)>& confirm_replace,
                                        const RestoreProgress& progress) {
  ArchiveResult result;
  fs::path target = fs::path(data_root) / kt::cp1252_to_utf8(plan.folder);
  for (const RestorePlan::File& f : plan.files) {
    if (!fits(target / kt::cp1252_to_utf8(f.name))) {
      result.message = format(kDamaged, ui_zip_error_text(kZipNameTooLong, ui_language()));
      return result;
    }
  }
  // What a restore killed on the way left in the data root goes first.
  og_clear_stale_restore_staging(data_root);
  std::error_code error;
  bool exists = fs::exists(target, error) || fs::is_symlink(target, error);
  if (exists && !fs::is_directory(target, error)) {
    result.message = format(kNotAFolder, plan.folder);
    return result;
  }
  // Looked at before the lock's own file is made in it.
  bool holds_files = exists && folder_holds_files(target);
  // A computation in the folder would write its files over the restored
  // ones when it ends; a step a killed run left would be completed over
  // them by the next command. The step is completed first, under the
  // lock, rather than dropped: the folder is then as its last run left it,
  // and the restore replaces (or sets aside) its files as it does any
  // later work, so nothing the user did not ask to replace is lost.
  SettledSchoolFolder folder_state;
  if (exists) {
    folder_state = or_lock_school_folder_at(target.string());
    if (folder_state.busy) {
      result.message = format(kComputing, plan.folder, folder_state.holder > 0 ? std::to_string(folder_state.holder) : "?");
      return result;
    }
  }
  if (holds_files && !(confirm_replace && confirm_replace(plan.folder))) {
    result.cancelled = true;
    return result;
  }
  if (exists && !or_settle_locked_school_folder(folder_state, target.string(), false)) {
    result.message = format(kRunNotCompleted, plan.folder, or_settle_failure_reason(folder_state.error, ui_language()));
    return result;
  }
  std::string failed;
  LaterWorkAside aside;
  int failure = exists ? replace_in_folder(plan, target, progress, &failed, &aside)
                       : write_new_folder(plan, fs::path(data_root), target, progress, &failed);
  if (failure) {
    result.message = format(kCannotWrite, og_write_failure_reason(failure), failed);
    return result;
  }
  result.ok = true;
  result.path = target.string();
  std::vector<char> text(std::string(kRestored.Get()).size() + plan.folder.size() + 32);
  std::snprintf(text.data(), text.size(), kRestored.Get(), plan.folder.c_str(), static_cast<int>(plan.files.size()));
  result.message = text.data();
  // The archive's files are what the program now reads, so the restore is
  // done even when a file of later work could not be moved: it is named.
  std::string later = og_later_work_message(aside, ui_language());
  if (!later.empty()) result.message += "\r\n" + later;
  if (folder_state.dropped) result.message += std::string("\r\n") + or_dropped_step_warning(ui_language());
  if (plan.step_marker_left_out) result.message += std::string("\r\n") + kMarkerLeftOut.Get();
  return result;
}
