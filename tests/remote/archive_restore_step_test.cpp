// A school restored from its archive is one step of the school folder,
// however many files the archive holds: killed before the step is decided
// (while its files are written) it leaves the old school as it was, every
// report included; killed after (among its renames) it is completed by the
// next opening, so reports of the archive never stand beside the old
// timetable. A restore into a new folder killed while it wrote leaves its
// staging folder in the data root, which the next opening removes. While
// the files are written the interface answers and shows the progress, and
// a thousand files are synced once per folder, not once each. The kills
// and the looks go through the write layer's fault seam.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iterator>

#include "platform/controls/progress_bar.h"
#include "platform/system_atomic_write.h"
#include "platform/ui_thread.h"
#include "remote/restore_progress.h"
#include "remote/school_archive.h"
#include "remote_test_support.h"
#include "schooldata/zip_test_support.h"
#include "shell/home_page.h"

namespace {

using namespace kt_remote_test;
using kt_zip_test::ZipItem;
using kt_zip_test::write_zip;

struct Kill {
  kt::AtomicStep step;
  const char* file;
};
Kill g_kill;
int kill_at(kt::AtomicStep step, const std::string& target) {
  if (step == g_kill.step && target.ends_with(g_kill.file)) ::_exit(9);
  return 0;
}

class ArchiveRestoreStep : public RemoteProgram {
 protected:
  static std::string report(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Orario/r%02d.txt", i);
    return name;
  }
  // An archive of the sample school in `folder` with a timetable and 80
  // reports; its files by their path in the school.
  std::map<std::string, std::string> Archive(const std::string& folder) {
    std::map<std::string, std::string> files = folder_files(school());
    files["savego.txt"] = "orario archiviato\n";
    for (int i = 0; i < 80; ++i) files[report(i)] = "archiviato " + std::to_string(i) + "\n";
    std::vector<ZipItem> items;
    for (const auto& [name, bytes] : files) items.push_back({folder + "/" + name, bytes});
    write_zip((root_ / "archivio.zip").string(), items);
    return files;
  }
  // Restores the archive with the routine the page calls, in a process
  // that dies at `step` of the file whose path ends with `file`.
  void RestoreKilledAt(kt::AtomicStep step, const char* file) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string bytes, why;
      RestorePlan plan;
      if (!og_load_archive_file((root_ / "archivio.zip").string(), &bytes, &why) ||
          !og_read_school_archive(bytes.data(), std::uint32_t(bytes.size()), "archivio.zip", &plan, &why))
        ::_exit(2);
      g_kill = {step, file};
      kt::set_atomic_write_fault(kill_at);
      og_restore_school_archive(plan, data_root().string(), [](const std::string&) { return true; });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9) << "the restore died where it was to";
  }
  // The school opened as the user opens it, from the configuration menu.
  void OpenTheSchool() {
    ASSERT_TRUE(alfadlg_go_to_page(kPageConfigMenu));
    ui.Pump();
  }
  // The school's files that the program reads: not the lock file the
  // killed restore held, nor a killed writer's temporaries (when `all`
  // is false).
  std::map<std::string, std::string> SchoolFiles(bool all = false) {
    auto files = folder_files(school());
    files.erase("orario.lock");
    for (auto it = files.begin(); it != files.end();)
      it = !all && it->first.find(".~") != std::string::npos ? files.erase(it) : std::next(it);
    return files;
  }
};

TEST_F(ArchiveRestoreStep, KilledAnywhereItLeavesTheOldSchoolOrTheNextOpeningCompletesIt) {
  const auto archived = Archive("piccola");
  fs::create_directories(school() / "Orario");
  for (int i = 0; i < 80; ++i) write(school() / report(i), "dopo " + std::to_string(i) + "\n");
  write(school() / "savego.txt", "orario dopo\n");
  const auto later = SchoolFiles();

  ASSERT_NO_FATAL_FAILURE(RestoreKilledAt(kt::AtomicStep::kWrite, "Orario/r40.txt"));
  EXPECT_EQ(SchoolFiles(), later) << "killed while writing: no file of the archive beside the later timetable";

  ASSERT_NO_FATAL_FAILURE(RestoreKilledAt(kt::AtomicStep::kRename, "Orario/r40.txt"));
  EXPECT_TRUE(fs::exists(school() / "scuola.kt-commit")) << "killed among its renames: decided";
  EXPECT_EQ(read(school() / report(79)), "dopo 79\n");
  Run([&] {
    OpenTheSchool();
    EXPECT_EQ(SchoolFiles(true), archived) << "completed by the opening, the first kill's temporaries gone";
  });
}

TEST_F(ArchiveRestoreStep, TheStagingFolderOfAKilledRestoreGoesAtTheNextOpening) {
  Archive("nuova");
  ASSERT_NO_FATAL_FAILURE(RestoreKilledAt(kt::AtomicStep::kWrite, "Orario/r40.txt"));
  std::vector<fs::path> staging;
  for (const auto& e : fs::directory_iterator(data_root()))
    if (e.path().filename().string().rfind(".nuova.ripristino-", 0) == 0) staging.push_back(e.path());
  ASSERT_EQ(staging.size(), 1u);
  EXPECT_FALSE(fs::exists(data_root() / "nuova"));
  Run([&] {
    OpenTheSchool();
    EXPECT_FALSE(fs::exists(staging[0]));
  });
}

// What the interface thread saw when the worker was at the 41st report.
struct Look {
  int template_id = 0;
  int position = 0;
  std::string count;
};
Look g_look;
int look_at_the_window(kt::AtomicStep step, const std::string& target) {
  if (step != kt::AtomicStep::kWrite || !target.ends_with("Orario/r40.txt")) return 0;
  kt::ui::call_on_ui([] {
    auto* window = dynamic_cast<kt::ui::Dialog*>(kt::ui::Window::GetActiveWindow());
    if (!window) return;
    g_look.template_id = window->template_id();
    if (auto* bar = dynamic_cast<kt::ui::ProgressBar*>(window->GetDlgItem(CRestoreProgress::kBarId)))
      g_look.position = bar->GetPos();
    if (kt::ui::Window* count = window->GetDlgItem(CRestoreProgress::kCountId)) g_look.count = count->GetWindowText();
  });
  return 0;
}

TEST_F(ArchiveRestoreStep, WhileTheFilesAreWrittenTheInterfaceAnswersAndShowsHowFar) {
  const auto archived = Archive("piccola");
  std::string said;
  Run([&] {
    answers_.push_back("\\archivio.zip");
    InArchiveDialog([&](Dialog& d) {
      AnswerBox(nullptr, kIdYes);
      AnswerBox(&said);
      InArchiveDialog([](Dialog&) {});
      ui.Click(d, Carchivio::kRestoreId);
    });
    g_look = Look{};
    kt::set_atomic_write_fault(look_at_the_window);
    EXPECT_TRUE(ui.Click(g_home_page, CPlenixDlg::kArchive));
    kt::set_atomic_write_fault(nullptr);
  });
  EXPECT_EQ(said.rfind("Scuola ripristinata nella cartella [piccola] (83 file).", 0), 0u) << said;
  EXPECT_EQ(g_look.template_id, CRestoreProgress::kTemplate);
  EXPECT_GE(g_look.position, 1);
  EXPECT_LT(g_look.position, 83);
  EXPECT_NE(g_look.count.find(" file scritti su 83"), std::string::npos) << g_look.count;
  EXPECT_EQ(SchoolFiles(true), archived);
}

std::atomic<int> g_syncs{0};
int count_syncs(kt::AtomicStep step, const std::string&) {
  if (step == kt::AtomicStep::kSync) ++g_syncs;
  return 0;
}

TEST_F(ArchiveRestoreStep, AThousandFilesAreSyncedOncePerFolderNotOnceEach) {
  std::vector<ZipItem> items = {{"molti/scuola2.txt", read(school() / "scuola2.txt")}};
  for (int i = 0; i < 1000; ++i) items.push_back({"molti/d" + std::to_string(i % 4) + "/f" + std::to_string(i), ""});
  write_zip((root_ / "molti.zip").string(), items);
  std::string bytes, why;
  RestorePlan plan;
  ASSERT_TRUE(og_load_archive_file((root_ / "molti.zip").string(), &bytes, &why)) << why;
  ASSERT_TRUE(og_read_school_archive(bytes.data(), std::uint32_t(bytes.size()), "molti.zip", &plan, &why)) << why;
  kt::set_atomic_write_fault(count_syncs);
  for (const char* into : {"a new folder", "the same folder again"}) {
    g_syncs = 0;
    ArchiveResult result = og_restore_school_archive(plan, data_root().string(), [](const std::string&) { return true; });
    EXPECT_TRUE(result.ok) << into << ": " << result.message;
    EXPECT_LE(g_syncs.load(), 6) << into;
  }
  kt::set_atomic_write_fault(nullptr);
  EXPECT_EQ(folder_files(data_root() / "molti").size(), 1001u);
}

}  // namespace
