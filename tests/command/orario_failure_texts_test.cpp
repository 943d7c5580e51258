// The orario program says what failed, in the user's language and naming the
// file, where a later symptom used to speak: a balanced week that does not
// read is no timetable "not yet computed", a saved week whose lines were
// moved is damaged and no change of the teaching posts, links that lead
// round in a circle are no file written in part, a link in the absences'
// place shows nothing of the file it leads to, a disk that does not confirm
// a run's files fails the run, and a seed is a whole number the engine takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "orario_run_support.h"

namespace fs = std::filesystem;
using engine_test::read_file;
using engine_test::TempDir;
using engine_test::write_file;
using orario_test::contains;

TEST(OrarioFailureTexts, EachFailureIsSaidAsWhatItIs) {
  const std::string plain = read_file(std::string(KT_TEST_DATA) + "/savefiles/piccola-savego.txt");
  auto line = [&plain](int n) {
    std::size_t at = 0;
    while (n-- > 0) at = plain.find('\n', at) + 1;
    return at;
  };
  // ROSSI's eighteen lines moved to the end; twelve lines dropped as after a change of the posts.
  const std::string moved = plain.substr(line(18)) + plain.substr(0, line(18));
  const std::string other_posts = plain.substr(0, line(60)) + plain.substr(line(72));
  using Setup = std::function<void(const TempDir&)>;
  auto file = [](const char* name, std::string bytes) -> Setup {
    return [name, bytes](const TempDir& s) { write_file(s.file(name), bytes); };
  };
  // A link to itself, or to another file of the folder with a line of its own.
  auto link = [](const char* name, bool loop) -> Setup {
    return [name, loop](const TempDir& s) {
      write_file(s.file("altro.txt"), "first line of someone else's file\n");
      fs::create_symlink(loop ? name : "altro.txt", s.path() / name);
    };
  };
  const std::string sync_fault = std::string("ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=") + KT_FAILING_FLUSH +
                                 " KT_FAIL_FOLDER_SYNC=/Orario LANG=it_IT.UTF-8";
  const struct {
    const char* id;
    Setup setup;
    std::string env;
    const char* args;
    int status;
    const char *text, *not_said;
  } rows[] = {
      {"sbil-cut", file("savebi.txt", plain.substr(0, 100)), "LANG=it_IT.UTF-8", "SBIL:scuola2.txt", 3,
       "[Il file dell'orario bilanciato (savebi.txt) è danneggiato", "non ancora elaborato"},
      {"sbil-empty", file("savebi.txt", ""), "LANG=de_DE.UTF-8", "SBIL:scuola2.txt", 3,
       "[Die Datei des ausgeglichenen Stundenplans (savebi.txt) ist beschädigt", "noch nicht berechnet"},
      {"sbil-moved", file("savebi.txt", moved), "LANG=en_GB.UTF-8", "SBIL:scuola2.txt", 3,
       "[The balanced timetable's file (savebi.txt) is damaged", "not computed yet"},
      {"sbil-posts", file("savebi.txt", other_posts), "LANG=it_IT.UTF-8", "SBIL:scuola2.txt", 3,
       "[L'orario bilanciato (savebi.txt) non corrisponde più alle cattedre", "non ancora elaborato"},
      {"moved-snod", file("savego.txt", moved), "LANG=it_IT.UTF-8", "SNOD:scuola2.txt", 4,
       "il file dell'orario salvato era danneggiato (conservato come savego_danneggiato.txt)", "cattedre cambiate"},
      {"moved-repo", file("savego.txt", moved), "LANG=it_IT.UTF-8", "REPO:scuola2.txt", 4,
       "il file dell'orario salvato era danneggiato (conservato come savego_danneggiato.txt)", "cattedre cambiate"},
      {"loop-calc", link("scuola3.txt", true), "LANG=en_GB.UTF-8", "--time-limit 2 CALC:scuola2.txt", 1,
       "[scuola3.txt]\n[The name is a symbolic link that leads round in a circle to no file]", "not written whole"},
      {"loop-disp", link("scuola3.txt", true), "LANG=en_GB.UTF-8", "DISP:scuola2.txt", 1,
       "[scuola3.txt]\n[The name is a symbolic link that leads round in a circle to no file]", "not written whole"},
      {"absences-link", link("assenze.txt", false), "LANG=de_DE.UTF-8", "SOST:scuola2.txt", 1,
       "[assenze.txt]\n[Ist eine Verknüpfung zu einer anderen Datei: sie wird nicht gelesen]", "someone else"},
      {"folder-sync", file("assenze.txt", ""), sync_fault, "REPO:scuola2.txt", 1,
       "sono stati sostituiti, ma il disco non ha confermato di averli registrati (il prossimo avvio li verifica) - "
       "Errore del disco in scrittura]", nullptr},
      {"seed-huge", file("assenze.txt", ""), "LANG=it_IT.UTF-8", "--seed 99999999999999999999999 CALC:scuola2.txt", 1,
       "Opzione non valida: --seed \"99999999999999999999999\" (il seme è un numero intero da 0 a 2147483646)\n",
       "SEME"},
      {"seed-negative", file("assenze.txt", ""), "LANG=it_IT.UTF-8", "--seed -1 CALC:scuola2.txt", 1,
       "Opzione non valida: --seed \"-1\" (il seme è un numero intero da 0 a 2147483646)\n", "SEME"},
  };
  for (const auto& r : rows) {
    TempDir school;
    orario_test::piccola_with_saved_week(school);
    r.setup(school);
    const std::string saved = read_file(school.file("savego.txt"));
    orario_test::Outcome o = orario_test::run_orario(school, r.env, r.args);
    EXPECT_EQ(o.status, r.status) << r.id << ": " << o.err;
    EXPECT_TRUE(contains(o.err, r.text)) << r.id << ": " << o.err;
    if (r.not_said) { EXPECT_FALSE(contains(o.err + o.out, r.not_said)) << r.id << ": " << o.err; }
    // A damaged save is kept as it was; every other failure leaves the saved week.
    EXPECT_EQ(read_file(school.file(r.status == 4 ? "savego_danneggiato.txt" : "savego.txt")), saved) << r.id;
  }
}
