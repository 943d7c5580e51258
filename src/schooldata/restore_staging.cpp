// Staging folders of restores (see restore_staging.h). A data root holds a
// few dozen school folders, so the clear reads it whole at each restore and
// each opening of a school; it is written for that and nothing larger.
#include "schooldata/restore_staging.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/system_files.h"

namespace {

constexpr const char kStagingMark[] = ".ripristino-";

// The pid of a staging folder's name, 0 for any other name.
long staging_owner(const std::string& name) {
  std::size_t at = name.rfind(kStagingMark);
  if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at < 2) return 0;
  std::string digits = name.substr(at + sizeof kStagingMark - 1);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::strtol(digits.c_str(), nullptr, 10);
}

bool process_gone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string og_restore_staging_name(const std::string& folder) {
  return "." + folder + kStagingMark + std::to_string(::getpid());
}

int og_clear_stale_restore_staging(const std::string& root) {
  std::vector<std::string> stale;
  DIR* dir = ::opendir(root.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = ::readdir(dir)) {
    long owner = staging_owner(entry->d_name);
    if (owner > 0 && owner != ::getpid() && process_gone(owner)) stale.push_back(root + "/" + entry->d_name);
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& path : stale) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && kt::remove_folder_tree(path)) ++removed;
  }
  return removed;
}
