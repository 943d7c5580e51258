// The restore of a school archive of many empty files (60000 by default,
// in folders of 1000, beside the small sample's description): the time to
// read and check the archive, to restore it into a new folder and again
// over that folder, and the syncs each restore asked of the disk. Shaped
// for the hostile archive of a few megabytes that once took minutes, one
// sync per file on the interface thread. Run by hand:
//   build/bench/archive_restore_bench [files]
#include <minizip/zip.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system_atomic_write.h"
#include "remote/school_archive.h"

namespace fs = std::filesystem;

namespace {

std::atomic<long> g_syncs{0};
int count_syncs(kt::AtomicStep step, const std::string&) {
  if (step == kt::AtomicStep::kSync) ++g_syncs;
  return 0;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void add(zipFile zip, const std::string& name, const std::string& bytes) {
  zip_fileinfo info{};
  zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
  zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
  zipCloseFileInZip(zip);
}

}  // namespace

int main(int argc, char** argv) {
  long files = argc > 1 ? std::atol(argv[1]) : 60000;
  fs::path dir = fs::temp_directory_path() / ("archive_restore_" + std::to_string(getpid()));
  fs::create_directories(dir / "dati");
  std::ifstream in(std::string(KT_SOURCE_DIR) + "/examples/piccola/scuola2.txt", std::ios::binary);
  std::string description{std::istreambuf_iterator<char>(in), {}};
  zipFile zip = zipOpen64((dir / "molti.zip").c_str(), APPEND_STATUS_CREATE);
  add(zip, "molti/scuola2.txt", description);
  for (long i = 0; i < files; ++i) add(zip, "molti/d" + std::to_string(i / 1000) + "/f" + std::to_string(i), "");
  zipClose(zip, nullptr);
  std::printf("archive: %ld empty files, %.1f MB\n", files, double(fs::file_size(dir / "molti.zip")) / 1e6);

  auto start = std::chrono::steady_clock::now();
  std::string bytes, why;
  RestorePlan plan;
  if (!og_load_archive_file((dir / "molti.zip").string(), &bytes, &why) ||
      !og_read_school_archive(bytes.data(), static_cast<std::uint32_t>(bytes.size()), "molti.zip", &plan, &why)) {
    std::printf("refused: %s\n", why.c_str());
    return 1;
  }
  std::printf("read and checked: %.2f s\n", seconds_since(start));
  kt::set_atomic_write_fault(count_syncs);
  int rc = 0;
  for (const char* into : {"into a new folder", "over that folder"}) {
    g_syncs = 0;
    start = std::chrono::steady_clock::now();
    ArchiveResult result = og_restore_school_archive(plan, (dir / "dati").string(), [](const std::string&) { return true; });
    std::printf("restored %s: %.2f s, %ld syncs%s%s\n", into, seconds_since(start), g_syncs.load(),
                result.ok ? "" : ", failed: ", result.ok ? "" : result.message.c_str());
    if (!result.ok) rc = 1;
  }
  fs::remove_all(dir);
  return rc;
}
