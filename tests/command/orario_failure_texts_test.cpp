// The orario program says what failed, in the user's language and naming the
// file, where a later symptom used to speak: a balanced week that does not
// read is no timetable "not yet computed", a saved week whose lines were
// moved is damaged and no change of the teaching posts, links that lead
// round in a circle are no file written in part, a link in the absences'
// place shows nothing of the file it leads to, a disk that does not confirm
// a run's files fails the run, and a seed is a whole number the engine takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "orario_run_support.h"

namespace fs = std::filesystem;
using engine_test::read_file;
using engine_test::TempDir;
using engine_test::write_file;
using orario_test::contains;
using orario_test::entries;
using orario_test::Outcome;
using orario_test::run_orario;

namespace {

std::string plain_save() { return read_file(std::string(KT_TEST_DATA) + "/savefiles/piccola-savego.txt"); }

// The first n lines of text, and the rest.
std::pair<std::string, std::string> split_lines(const std::string& text, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
  return {text.substr(0, at), text.substr(at)};
}

// The hand-made week with its first eighteen lines (ROSSI's) moved to its end.
std::string reordered_save() {
  auto [head, rest] = split_lines(plain_save(), 18);
  return rest + head;
}

// The same with twelve lines dropped in the middle: the lines after them
// name other lessons, as after a change of the teaching posts.
std::string save_of_other_posts() {
  auto [head, rest] = split_lines(plain_save(), 60);
  return head + split_lines(rest, 12).second;
}

}  // namespace

// "SBIL:" on a balanced week that is there but does not read says so, with
// the file, and leaves both weeks as they are.
TEST(OrarioFailureTexts, TheBalancedWeeksCheckSaysWhatIsWrongWithItsFile) {
  const char* kDamaged[3] = {"Il file dell'orario bilanciato (savebi.txt) è danneggiato",
                             "Die Datei des ausgeglichenen Stundenplans (savebi.txt) ist beschädigt",
                             "The balanced timetable's file (savebi.txt) is damaged"};
  const char* kOtherPosts[3] = {"L'orario bilanciato (savebi.txt) non corrisponde più alle cattedre",
                                "Der ausgeglichene Stundenplan (savebi.txt) passt nicht mehr zum Unterricht",
                                "The balanced timetable (savebi.txt) no longer fits the lessons"};
  const char* kEnv[3] = {"LANG=it_IT.UTF-8", "LANG=de_DE.UTF-8", "LANG=en_GB.UTF-8"};
  const struct { const char* id; std::string save; const char* const* text; } cases[] = {
      {"cut", plain_save().substr(0, 100), kDamaged},
      {"empty", "", kDamaged},
      {"reordered", reordered_save(), kDamaged},
      {"other posts", save_of_other_posts(), kOtherPosts},
  };
  int language = 0;
  for (const auto& c : cases) {
    language = (language + 1) % 3;
    TempDir school;
    orario_test::piccola_with_saved_week(school);
    write_file(school.file("savebi.txt"), c.save);
    Outcome o = run_orario(school, kEnv[language], "SBIL:scuola2.txt");
    EXPECT_EQ(o.status, 3) << c.id << ": " << o.err;
    EXPECT_TRUE(contains(o.err, std::string("[") + c.text[language])) << c.id << ": " << o.err;
    EXPECT_FALSE(contains(o.err, "non ancora elaborato") || contains(o.err, "not computed yet")) << c.id;
    EXPECT_EQ(read_file(school.file("savebi.txt")), c.save) << c.id;
    EXPECT_EQ(read_file(school.file("savego.txt")), plain_save()) << c.id;
    EXPECT_EQ(entries(school).count("savebi_danneggiato.txt") + entries(school).count("savego_danneggiato.txt"), 0u)
        << c.id;
  }
}

// A saved week whose lines were moved about is a damaged file, kept as it
// was, and the week is taken back from its lines by their names.
TEST(OrarioFailureTexts, ASavedWeekWithMovedLinesIsDamagedNotOfChangedPosts) {
  for (const char* command : {"SNOD:scuola2.txt", "REPO:scuola2.txt"}) {
    TempDir school;
    orario_test::piccola_with_saved_week(school);
    write_file(school.file("savego.txt"), reordered_save());
    Outcome o = run_orario(school, "LANG=it_IT.UTF-8", command);
    EXPECT_EQ(o.status, 4) << command << ": " << o.err;
    EXPECT_TRUE(contains(o.err, "il file dell'orario salvato era danneggiato (conservato come savego_danneggiato.txt)"))
        << command << ": " << o.err;
    EXPECT_FALSE(contains(o.err, "cattedre cambiate")) << command;
    EXPECT_EQ(read_file(school.file("savego_danneggiato.txt")), reordered_save()) << command;
    Outcome next = run_orario(school, "", "SNOD:scuola2.txt");
    EXPECT_EQ(next.status, 0) << command << ": " << next.err;
  }
}

// Links that lead round in a circle in the exemptions' place: the command
// that reads them and the one that writes them say so.
TEST(OrarioFailureTexts, ALinkLoopInAFilesPlaceIsSaidAsSuch) {
  for (const char* command : {"--time-limit 2 CALC:scuola2.txt", "DISP:scuola2.txt"}) {
    TempDir school;
    orario_test::piccola_with_saved_week(school);
    fs::create_symlink("scuola3.txt", school.path() / "scuola3.txt");
    Outcome o = run_orario(school, "LANG=en_GB.UTF-8", command);
    EXPECT_EQ(o.status, 1) << command << ": " << o.err;
    EXPECT_TRUE(contains(o.err, "[scuola3.txt]\n[The name is a symbolic link that leads round in a circle to no file"))
        << command << ": " << o.err;
    EXPECT_FALSE(contains(o.err, "not written whole")) << command;
    EXPECT_EQ(read_file(school.file("savego.txt")), plain_save()) << command;
  }
}

// The absences linked to another file: the substitutions refuse the link
// and show none of that file's text.
TEST(OrarioFailureTexts, AnAbsencesFileLinkedElsewhereIsRefusedUnread) {
  TempDir school, elsewhere;
  orario_test::piccola_with_saved_week(school);
  write_file(elsewhere.file("private.txt"), "first line of someone else's file\n");
  fs::create_symlink(elsewhere.file("private.txt"), school.path() / "assenze.txt");
  for (const char* command : {"SOST:scuola2.txt", "SOLO:scuola2.txt"}) {
    Outcome o = run_orario(school, "LANG=de_DE.UTF-8", command);
    EXPECT_EQ(o.status, 1) << command << ": " << o.err;
    EXPECT_TRUE(
        contains(o.err, "[assenze.txt]\n[Ist eine Verknüpfung zu einer anderen Datei: sie wird nicht gelesen]"))
        << command << ": " << o.err;
    EXPECT_FALSE(contains(o.err + o.out, "someone else")) << command;
  }
}

// The disk fails the sync of the report folder after the run decided its
// files: the run fails saying so and names a file; the next command finds
// every file in place and ends well.
TEST(OrarioFailureTexts, AFolderSyncThatFailsAfterTheRunsMarkerFailsTheRun) {
  TempDir school;
  orario_test::piccola_with_saved_week(school);
  Outcome o = run_orario(school,
                         std::string("LANG=it_IT.UTF-8 ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=") +
                             KT_FAILING_FLUSH + " KT_FAIL_FOLDER_SYNC=/Orario",
                         "REPO:scuola2.txt");
  EXPECT_EQ(o.status, 1) << o.out << o.err;
  EXPECT_TRUE(contains(o.err, "[Orario/")) << o.err;
  EXPECT_TRUE(contains(o.err, "I file dell'elaborazione sono stati sostituiti, ma il disco non ha confermato di averli "
                              "registrati (il prossimo avvio li verifica) - Errore del disco in scrittura]"))
      << o.err;
  EXPECT_TRUE(fs::exists(school.path() / "Orario" / "Orario Classi.txt"));
  Outcome next = run_orario(school, "", "SNOD:scuola2.txt");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(entries(school).count("orario.kt-commit"), 0u);
}

// A seed is a whole number from 0 to 2147483646: one past either end is
// refused with that said, the largest is taken as given.
TEST(OrarioFailureTexts, ASeedOutsideTheEnginesRangeIsRefusedSayingSo) {
  TempDir school;
  orario_test::piccola_with_saved_week(school);
  for (const char* seed : {"99999999999999999999999", "2147483647", "-1", "7x"}) {
    Outcome o = run_orario(school, "LANG=it_IT.UTF-8", std::string("--seed ") + seed + " CALC:scuola2.txt");
    EXPECT_EQ(o.status, 1) << seed;
    EXPECT_EQ(o.err.rfind(std::string("Opzione non valida: --seed \"") + seed +
                              "\" (il seme è un numero intero da 0 a 2147483646)\nUso: orario",
                          0),
              0u)
        << seed << ": " << o.err;
    EXPECT_EQ(read_file(school.file("savego.txt")), plain_save()) << seed;
  }
  Outcome largest = run_orario(school, "", "--seed 2147483646 --time-limit 1 CALC:scuola2.txt");
  EXPECT_EQ(largest.status, 0) << largest.err;
  EXPECT_TRUE(contains(largest.out, " SEME 2147483646 ")) << largest.out.substr(0, 400);
}
