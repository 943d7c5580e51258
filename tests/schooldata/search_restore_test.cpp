// Restoring a found copy and deleting a copy from the pen: the questions
// asked, the files copied, the data files of later work set aside, the
// folders a deletion never touches.
#include "schooldata/data_file_restore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/folder_lock.h"

#include "search_test_support.h"

namespace {

using namespace kt_search_test;

// Collects every question and message the restore code gives through the dialogue and answers from
// a script. Each lambda captures `this`, so an Answers must outlive any DataFileDialogue it
// returns; the tests keep both within one call.
struct Answers {
  std::vector<std::string> asked, told;
  std::vector<bool> replies;  // in order; missing replies are Yes
  int chooser = 0;
  bool chooser_called = false;
  DataFileDialogue dialogue() {
    DataFileDialogue d;
    d.ask_yes_no = [this](const std::string& t) {
      asked.push_back(t);
      // `asked` already holds the new question, so its size is the 1-based number of this
      // question. With replies {true, false}, the first question gets replies[0] (Yes), the second
      // gets replies[1] (No), and a third falls past the end.
      return asked.size() <= replies.size() ? bool(replies[asked.size() - 1]) : true;
    };
    d.tell = [this](const std::string& t) { told.push_back(t); };
    // Both folder arguments are ignored; the call is only recorded and answered with the fixed
    // `chooser` value, so a test can check whether the chooser was reached at all.
    d.choose_data_folder = [this](const std::string&, const std::string&) {
      chooser_called = true;
      return chooser;
    };
    return d;
  }
};

// The nine data files of a school. Each restore test checks, name by name, which of them came from
// the copy and which were set aside.
const char* kAllFiles[] = {"scuola1.txt", "scuola2.txt", "scuola3.txt", "scuola3P.txt", "savego.txt",
                           "saveprov.txt", "assenze.txt", "ricevi.txt", "cattPROV.txt"};

class SearchRestore : public SearchFolders {
 protected:
  // Writes each file with content tag + name, such as "Wscuola1.txt" for tag "W", and passes
  // `when` on to file() for every one of them.
  void school(const std::string& folder, const std::string& tag, std::time_t when = 1700000000) {
    for (const char* name : kAllFiles) file(folder + "/" + name, tag + name, when);
  }
  // A name is listed only while its content is still tag + name, so a file that was replaced or
  // moved drops out. Results keep kAllFiles order, which lets whole vectors be compared.
  std::vector<std::string> present(const std::string& folder, const std::string& tag) {
    std::vector<std::string> out;
    for (const char* name : kAllFiles)
      if (read(folder + "/" + name) == tag + name) out.push_back(name);
    return out;
  }
};

TEST_F(SearchRestore, ToWorkingFolderCopiesEightFiles) {
  std::string work = drive_ + "/KestrinTempusDati/work", copy = drive_ + "/old/copy";
  school(work, "W");
  school(copy, "C");
  Answers a;
  EXPECT_EQ(data_file_restore_to_working("", work, a.dialogue(), 2), DataFileOutcome::kNothingSelected);
  EXPECT_EQ(a.told.back(), "Select a Folder / School before proceeding");
  // A trailing slash on the selection still counts as the folder in use.
  EXPECT_EQ(data_file_restore_to_working(work + "/", work, a.dialogue(), 2), DataFileOutcome::kSameFolder);
  EXPECT_EQ(a.told.back(), "Choose a folder other than the one in use");
  // The first question is answered No, so nothing is copied.
  a.replies = {false};
  EXPECT_EQ(data_file_restore_to_working(copy, work, a.dialogue(), 0), DataFileOutcome::kCancelled);
  EXPECT_EQ(a.asked.back(), "Sicuro di ricoprire la configurazione esistente?");
  EXPECT_EQ(present(work, "C"), std::vector<std::string>{});
  // `asked` is emptied so that the size check below counts only this restore's questions.
  a.replies.clear();
  a.asked.clear();
  EXPECT_EQ(data_file_restore_to_working(copy, work, a.dialogue(), 0), DataFileOutcome::kRestored);
  EXPECT_EQ(a.asked.size(), 1u);
  EXPECT_EQ(present(work, "C"), (std::vector<std::string>{"scuola1.txt", "scuola2.txt", "scuola3.txt", "scuola3P.txt",
                                                          "savego.txt", "saveprov.txt", "assenze.txt", "ricevi.txt"}));
  // The provisional description the copy did not give is set aside.
  EXPECT_EQ(present(work, "W"), std::vector<std::string>{});
  // Only cattPROV.txt is set aside here; the other eight files are overwritten by the copy's.
  EXPECT_EQ(read(work + "/Prima del ripristino/cattPROV.txt"), "WcattPROV.txt");
  EXPECT_EQ(a.told.back(),
            "I file di dati di un lavoro successivo alla copia ripristinata (cattPROV.txt) sono stati spostati nella "
            "sottocartella [Prima del ripristino] della scuola.");
}

// A file of later work that cannot be moved (here its new path would be
// longer than a path may be) is named with the reason; the copy's files
// are in place all the same and the restore is done, the files that could
// be moved are set aside, and the one left is still whole.
TEST_F(SearchRestore, AFileOfLaterWorkThatCannotBeMovedIsNamed) {
  // `work` is built up to exactly `length` characters. Each round appends up to 200 'w's and a
  // slash, and the last round fills exactly to `length`, so the final slash makes it one character
  // too long and pop_back removes it. The ASSERT checks the result.
  std::string work = drive_ + "/KestrinTempusDati/";
  const std::size_t length = PATH_MAX - 40;  // room for the restore's temporaries, not for the longest move
  while (work.size() < length) work += std::string(std::min<std::size_t>(200, length - work.size()), 'w') + "/";
  work.pop_back();
  ASSERT_EQ(work.size(), length);
  std::string copy = drive_ + "/old/copy";
  file(copy + "/scuola2.txt", "copia");
  file(work + "/scuola2.txt", "nuova");
  file(work + "/savego.txt", "orario dopo");
  // This name is longer than savego.txt, so only its move into [Prima del ripristino] runs past
  // the length limit.
  file(work + "/savego_precedente.txt", "orario messo da parte");
  Answers a;
  EXPECT_EQ(data_file_restore_to_working(copy, work, a.dialogue(), 2), DataFileOutcome::kRestored);
  EXPECT_EQ(read(work + "/scuola2.txt"), "copia");
  EXPECT_EQ(read(work + "/Prima del ripristino/savego.txt"), "orario dopo");
  EXPECT_EQ(read(work + "/savego_precedente.txt"), "orario messo da parte");
  // The moved file and the file that could not be moved are both reported in the same single
  // message.
  ASSERT_EQ(a.told.size(), 1u);
  EXPECT_NE(a.told[0].find("(savego.txt) were moved into the sub-folder [Prima del ripristino]"), std::string::npos)
      << a.told[0];
  EXPECT_NE(a.told[0].find("The file [savego_precedente.txt] of work later than the restored copy could not be moved ("),
            std::string::npos)
      << a.told[0];
}

// The table shows how a pen folder maps to a disk folder. A path under Copia_Dati_Orario, in any
// letter case, goes under KestrinTempusDati in the home folder. Any other path keeps its path
// relative to the pen. A trailing slash is dropped, and the name matches only as a whole path
// component ("name-inside").
TEST(SearchPenTarget, Table) {
  struct Case {
    const char* id;
    const char* selected;
    const char* want;
  } cases[] = {
      {"backup", "/media/u/PEN/Copia_Dati_Orario/liceo", "/home/u/KestrinTempusDati/liceo"},
      {"backup-slash", "/media/u/PEN/Copia_Dati_Orario/liceo/", "/home/u/KestrinTempusDati/liceo"},
      {"backup-case", "/media/u/PEN/COPIA_DATI_ORARIO/a/b", "/home/u/KestrinTempusDati/a/b"},
      {"elsewhere", "/media/u/PEN/scuole/liceo", "/home/u/scuole/liceo"},
      {"name-inside", "/media/u/PEN/xCopia_Dati_Orario/a", "/home/u/xCopia_Dati_Orario/a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(data_file_pen_target(c.selected, "/media/u/PEN", "/home/u/"), c.want) << c.id;
}

// In each case the copy's files are written with the fixed time 1700000000 and the disk folder's
// files with `disk_time`. The restore asks a second question, starting "CAUTION:", only when
// disk_time is later; equal or earlier times ask just once.
TEST_F(SearchRestore, FromPenAsksTwiceOnlyWhenDiskIsNewer) {
  std::string copy = pen_ + "/Copia_Dati_Orario/liceo", target = drive_ + "/KestrinTempusDati/liceo";
  struct Case {
    const char* id;
    std::time_t disk_time;
    std::vector<bool> replies;
    std::size_t questions;
    DataFileOutcome outcome;
  } cases[] = {
      {"equal-times", 1700000000, {}, 1, DataFileOutcome::kRestored},
      {"disk-newer", 1700000060, {}, 2, DataFileOutcome::kRestored},
      {"disk-newer-no", 1700000060, {true, false}, 2, DataFileOutcome::kCancelled},
      {"first-no", 1700000000, {false}, 1, DataFileOutcome::kCancelled},
      {"disk-older", 1600000000, {}, 1, DataFileOutcome::kRestored},
  };
  for (const Case& c : cases) {
    // The target is rebuilt for every case, so earlier restores and set-aside folders don't carry
    // over.
    fs::remove_all(target);
    school(copy, "P", 1700000000);
    school(target, "D", c.disk_time);
    Answers a;
    a.replies = c.replies;
    std::string now;
    // A successful restore moves the current folder to the target (checked below), so it is set
    // back to drive_ before every call.
    fs::current_path(drive_);
    EXPECT_EQ(data_file_restore_from_pen(copy, pen_, drive_ + "/KestrinTempusDati", true, a.dialogue(), 2, &now),
              c.outcome)
        << c.id;
    EXPECT_EQ(a.asked.size(), c.questions) << c.id;
    if (c.questions == 2) {
      EXPECT_EQ(a.asked[1].substr(0, 8), "CAUTION:") << c.id;
    }
    // With the fourth argument true, the chooser is never consulted.
    EXPECT_FALSE(a.chooser_called) << c.id;
    if (c.outcome == DataFileOutcome::kRestored) {
      EXPECT_EQ(now, target) << c.id;
      EXPECT_EQ(fs::current_path().string(), target) << c.id;
      EXPECT_EQ(present(target, "P"), (std::vector<std::string>{"scuola1.txt", "scuola2.txt", "scuola3.txt",
                                                                "savego.txt", "saveprov.txt", "assenze.txt",
                                                                "ricevi.txt"}))
          << c.id;
      EXPECT_EQ(present(target, "D"), std::vector<std::string>{}) << c.id;
      // In this restore scuola3P.txt is set aside along with cattPROV.txt, unlike the restore into
      // the working folder, which takes scuola3P.txt from the copy.
      EXPECT_EQ(read(target + "/Prima del ripristino/scuola3P.txt"), "Dscuola3P.txt") << c.id;
      EXPECT_EQ(read(target + "/Prima del ripristino/cattPROV.txt"), "DcattPROV.txt") << c.id;
    } else {
      EXPECT_EQ(present(target, "P"), std::vector<std::string>{}) << c.id;
    }
  }
}

// The mapped target folder does not exist yet, so there is nothing to overwrite and no question is
// asked.
TEST_F(SearchRestore, FromPenIntoNewFolderAsksNothing) {
  std::string copy = pen_ + "/Copia_Dati_Orario/nuova";
  school(copy, "P");
  Answers a;
  std::string now;
  EXPECT_EQ(data_file_restore_from_pen(copy, pen_, drive_ + "/KestrinTempusDati", true, a.dialogue(), 0, &now),
            DataFileOutcome::kRestored);
  EXPECT_TRUE(a.asked.empty());
  EXPECT_EQ(now, drive_ + "/KestrinTempusDati/nuova");
  EXPECT_EQ(read(now + "/scuola2.txt"), "Pscuola2.txt");
}

// With the fourth argument false, the chooser decides. -1 cancels without creating the mapped
// folder, and with 11 the copy goes into `work` instead of the mapped folder.
TEST_F(SearchRestore, FromPenChooserDecides) {
  std::string copy = pen_ + "/Copia_Dati_Orario/liceo", work = drive_ + "/KestrinTempusDati/altra";
  school(copy, "P");
  school(work, "W");
  Answers a;
  a.chooser = -1;
  std::string now;
  EXPECT_EQ(data_file_restore_from_pen(copy, pen_, work, false, a.dialogue(), 0, &now), DataFileOutcome::kCancelled);
  EXPECT_TRUE(a.chooser_called);
  EXPECT_FALSE(fs::exists(drive_ + "/KestrinTempusDati/liceo"));
  a.chooser = 11;
  EXPECT_EQ(data_file_restore_from_pen(copy, pen_, work, false, a.dialogue(), 0, &now), DataFileOutcome::kRestored);
  EXPECT_EQ(now, work);
  EXPECT_EQ(read(work + "/scuola1.txt"), "Pscuola1.txt");
  EXPECT_FALSE(fs::exists(drive_ + "/KestrinTempusDati/liceo"));
}

// A copy under Copia_Dati_Orario is moved to Copia_Dati_DELETE under the same name, while any
// other folder is removed outright and its parent left in place.
TEST_F(SearchRestore, DeleteMovesBackupsAndRemovesOthers) {
  std::string backup = pen_ + "/Copia_Dati_Orario/liceo", other = pen_ + "/mie/scuola";
  school(backup, "P");
  school(other, "O");
  Answers a;
  a.replies = {false};
  EXPECT_EQ(data_file_delete_copy(backup, pen_, drive_, a.dialogue(), 2), DataFileOutcome::kCancelled);
  // The confirmation question names the folder in square brackets.
  EXPECT_NE(a.asked[0].find("[" + backup + "]"), std::string::npos);
  EXPECT_TRUE(fs::exists(backup + "/scuola2.txt"));
  a.replies.clear();
  EXPECT_EQ(data_file_delete_copy(backup, pen_, drive_, a.dialogue(), 2), DataFileOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(read(pen_ + "/Copia_Dati_DELETE/liceo/scuola2.txt"), "Pscuola2.txt");
  EXPECT_EQ(data_file_delete_copy(other, pen_, drive_, a.dialogue(), 2), DataFileOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(other));
  EXPECT_TRUE(fs::exists(pen_ + "/mie"));
  // A second copy of the same name: the moved one is there, so it is removed.
  school(backup, "Q");
  EXPECT_EQ(data_file_delete_copy(backup, pen_, drive_, a.dialogue(), 2), DataFileOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(read(pen_ + "/Copia_Dati_DELETE/liceo/scuola2.txt"), "Pscuola2.txt");
}

// The pen root, a folder off the pen, the working folder itself (even written with a trailing
// slash) and the folder holding the working folder are all refused. Across the five calls, four
// messages are given and no question is asked.
TEST_F(SearchRestore, DeleteRefusesRootsAndTheWorkingFolder) {
  std::string copy = pen_ + "/Copia_Dati_Orario/liceo";
  school(copy, "P");
  Answers a;
  EXPECT_EQ(data_file_delete_copy(pen_, pen_, drive_, a.dialogue(), 0), DataFileOutcome::kFailed);
  EXPECT_EQ(data_file_delete_copy(drive_ + "/x", pen_, drive_, a.dialogue(), 0), DataFileOutcome::kFailed);
  EXPECT_EQ(data_file_delete_copy(copy, pen_, copy + "/", a.dialogue(), 0), DataFileOutcome::kFailed);
  EXPECT_EQ(data_file_delete_copy(pen_ + "/Copia_Dati_Orario", pen_, copy, a.dialogue(), 0), DataFileOutcome::kFailed);
  EXPECT_EQ(data_file_delete_copy("", pen_, drive_, a.dialogue(), 0), DataFileOutcome::kNothingSelected);
  EXPECT_TRUE(a.asked.empty());
  EXPECT_EQ(a.told.size(), 4u);
  EXPECT_TRUE(fs::exists(copy + "/scuola2.txt"));
}

// A computation's step that a killed run left in the school folder (its
// marker, and a temporary the marker puts over ricevi.txt) was left there
// by a restore, so the next command completed it over the restored file.
// Both restores, from the pen and into the working folder, now complete it
// first, under the folder's lock: the restored file stays and nothing is
// left to complete. While a computation holds the lock the restore is
// refused before it asks anything, and no file changes.
TEST_F(SearchRestore, AKilledRunsStepIsCompletedBeforeTheCopyAndAComputationRefusesIt) {
  // A child that exits at once and is reaped leaves a pid that no longer runs, which stands as the
  // killed run's process.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string gone = std::to_string(child);
  std::string work = drive_ + "/KestrinTempusDati/liceo", copy = pen_ + "/Copia_Dati_Orario/liceo";
  school(copy, "P");
  auto restore = [&](bool from_pen, Answers& a) {
    std::string now;
    return from_pen ? data_file_restore_from_pen(copy, pen_, work, false, a.dialogue(), 0, &now)
                    : data_file_restore_to_working(copy, work, a.dialogue(), 0);
  };
  for (bool from_pen : {true, false}) {
    SCOPED_TRACE(from_pen ? "from the pen" : "into the working folder");
    fs::remove_all(work);
    school(work, "W");
    file(work + "/ricevi.txt.kt-tmp-" + gone + "-1", "ricevimento del calcolo");
    // The marker names the dead pid and one step that puts the temporary over ricevi.txt.
    file(work + "/orario.kt-commit", "KT-RUN " + gone + "\nW\tricevi.txt.kt-tmp-" + gone + "-1\tricevi.txt\nEND\n");
    {
      // Holding the folder's lock in this process plays a running computation, which is why the
      // refusal names getpid(). The lock is released when this block ends, before the second
      // restore.
      kt::FolderLock computing = kt::FolderLock::acquire(work + "/orario.lock");
      ASSERT_TRUE(computing);
      Answers a;
      EXPECT_NE(restore(from_pen, a), DataFileOutcome::kRestored);
      EXPECT_TRUE(a.asked.empty());
      ASSERT_EQ(a.told.size(), 1u);
      EXPECT_NE(a.told[0].find("un calcolo \xE8 in corso nella cartella della scuola (processo " +
                               std::to_string(::getpid()) + ")"),
                std::string::npos)
          << a.told[0];
      // After the refusal, every file is still the working folder's own and the marker is
      // untouched.
      EXPECT_EQ(present(work, "W").size(), std::size(kAllFiles));
      EXPECT_TRUE(fs::exists(work + "/orario.kt-commit"));
    }
    Answers a;
    EXPECT_EQ(restore(from_pen, a), DataFileOutcome::kRestored);
    // ricevi.txt holds the copy's content rather than the temporary's, which shows the killed
    // run's step was completed before the copy, not over it.
    EXPECT_EQ(read(work + "/ricevi.txt"), "Pricevi.txt");
    EXPECT_EQ(read(work + "/scuola2.txt"), "Pscuola2.txt");
    std::vector<std::string> left;
    // No .kt- name is left, and no orario.lock either, once the restore is done.
    for (const auto& e : fs::directory_iterator(work))
      if (e.path().filename().string().find(".kt-") != std::string::npos || e.path().filename() == "orario.lock")
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

}  // namespace
