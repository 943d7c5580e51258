// The solver's pieces as the running program calls them, through the orario
// program (or or_main) on a copy of a sample school: balancing, the
// exemption search, the single-teacher test, lab groups and worker output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_main.h"
#include "engine/model.h"
#include "engine/status_block.h"
#include "platform/process.h"
#include "solver/local_search.h"
#include "solver/parpro_area.h"
#include "school_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs orario in the school's folder; the console output.
std::string run_orario(const SchoolCopy& school, const std::string& arguments) {
  std::string out;
  EXPECT_EQ(run_orario_in(school.folder(), school.root(), arguments, &out), 0) << arguments << "\n" << out;
  return out;
}

// Replaces one line of the school's description (it must be there).
void replace_line(const SchoolCopy& school, const std::string& from, const std::string& to) {
  fs::path path = school.folder() / "scuola2.txt";
  std::string text = file_text(path);
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The exchanges of each balancing cycle, by cycle number ("c:N-k S:total/kept").
std::map<int, int> balancing_exchanges(const std::string& trace) {
  std::map<int, int> kept;
  std::regex cycle("Bilancia  : .* c:([0-9]+)-[0-9]+ S:[0-9]+/([0-9]+)");
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), cycle); it != std::sregex_iterator(); ++it)
    kept[std::stoi((*it)[1])] += std::stoi((*it)[2]);
  return kept;
}

TEST(WiredRuns, BalancingRotatesLessonsBetweenColleagues) {
  SchoolCopy school("piccola");
  std::string calc = run_orario(school, "CALC:scuola2.txt --seed 3");
  ASSERT_NE(calc.find("Coppie di colleghi allocate"), std::string::npos) << calc;
  std::string trace = run_orario(school, "BILA:scuola2.txt - 3");
  // The odd cycles are the colleague pass: it keeps rotations now that the
  // loader builds the table.
  int odd = 0, cycles = 0;
  for (auto [cycle, kept] : balancing_exchanges(trace)) {
    ++cycles;
    if (cycle % 2 == 1) odd += kept;
  }
  EXPECT_GT(cycles, 2) << trace;
  EXPECT_GT(odd, 0) << trace;
}

TEST(WiredRuns, ExemptionSearchGrantsTheForcedViolationOnce) {
  // MANCINI may teach only on Saturday (5 hours) but has 6 lessons: at least
  // one forbidden hour is forced.
  SchoolCopy school("piccola");
  replace_line(school, "V:\tMANCINI\tGMAX:2\t", "V:\tMANCINI\tOP:LU:1-5MA:1-5ME:1-5GI:1-5VE:1-5\t");
  run_orario(school, "CALC:scuola2.txt DERR --seed 1");
  std::string granted = file_text(school.folder() / "scuola3.txt");
  // A stored record: "0219", request and spare byte, then the id (6) and the
  // teacher (MANCINI, 12) as little-endian words.
  const std::string mancini_hours = "0219" "0100" "06000000" "0c000000";
  ASSERT_NE(granted.find(mancini_hours), std::string::npos) << granted;
  // Every grant is a different violation: none is written twice.
  std::set<std::string> seen;
  std::istringstream lines(granted);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 60) continue;
    std::string key = line.substr(0, 44) + line.substr(52);  // without the record number
    EXPECT_TRUE(seen.insert(key).second) << line;
  }
  // The next computation applies it at load: the forbidden hours no longer count.
  std::string again = run_orario(school, "CALC:scuola2.txt --seed 1 --time-limit 60");
  // It starts from the saved timetable, checked for class gaps (none to close).
  EXPECT_NE(again.find("Orario precedente non valido - RESET necessario (0)"), std::string::npos) << again;
  std::string residual = file_text(school.folder() / "Orario" / "Errori Residui.txt");
  EXPECT_EQ(residual.find("MANCINI"), std::string::npos) << residual;
}

// Equipment items on the laboratory lines: the six lab hours fit only in
// six slots of two days, three a day, and no day can hold three lessons of
// one item, so the laboratory's equipment changes within a day somewhere,
// unless the search puts lab lessons where the lab is closed, which is
// priced too. Which of the two a time-limited run ends with depends on how
// far it got (a fast machine gets to the second), so either is listed; were
// the equipment rule not counted, nothing would push a lesson out of the
// lab's six hours and neither would be.
TEST(WiredRuns, EquipmentChangingWithinADayInOneLabIsAViolation) {
  SchoolCopy school("piccola");
  replace_line(school, "OR:LU:1-5MA:1-5ME:1-5GI:1-5VE:1-5", "OR:LU:1-3MA:1-3");
  const char* items[][2] = {{"COLOMBO\tSCIENZE\t1A 1", "MICROSCOPI"}, {"COLOMBO\tSCIENZE\t2A 1", "MICROSCOPI"},
                            {"COLOMBO\tSCIENZE\t3A 1", "PROVETTE"},   {"RICCI\tSCIENZE\t1B 1", "PROVETTE"},
                            {"RICCI\tSCIENZE\t2B 1", "LENTI"},        {"RICCI\tSCIENZE\t3B 1", "LENTI"}};
  for (const auto& item : items) replace_line(school, item[0], std::string(item[0]) + " ATTRE:" + item[1]);
  std::string out;
  run_orario_in(school.folder(), school.root(), "CALC:scuola2.txt --seed 1 --time-limit 3", &out);
  std::string listed = run_orario(school, "SNOD:scuola2.txt");
  EXPECT_TRUE(listed.find("Attrezzatura di Laboratorio") != std::string::npos ||
              listed.find("Laboratori, ore") != std::string::npos)
      << listed;
}

TEST(WiredRuns, TeacherTestVisitsEveryTeacherInTurn) {
  SchoolCopy school("piccola");
  std::string trace = run_orario(school, "CALC:scuola2.txt TPRO --seed 2");
  std::set<std::string> visited;
  std::regex line("TEST SINGOLI SU +[0-9]+ ([A-Z ]+?) Punti=");
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), line); it != std::sregex_iterator(); ++it)
    visited.insert((*it)[1]);
  for (const char* name : {"ROSSI", "BIANCHI", "FERRARI", "GALLO", "CONTI", "DE LUCA"})
    EXPECT_EQ(visited.count(name), 1u) << name << "\n" << trace;
}

// "TCLA" tests the classes one after the other, each under test through
// its own search, and the trace names the class under test.
TEST(WiredRuns, ClassTestTracesEveryClassItTests) {
  SchoolCopy school("piccola");
  std::string trace = run_orario(school, "CALC:scuola2.txt TCLA --seed 2 --time-limit 60");
  std::set<std::string> tested;
  std::regex line("TEST SINGOLE CLASSI +CLASSE: +[0-9]+/[0-9]+ = ([0-9A-Z]+) ");
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), line); it != std::sregex_iterator(); ++it)
    tested.insert((*it)[1]);
  // A class whose search has nothing to release prints no line.
  EXPECT_GE(tested.size(), 2u) << trace;
  std::set<std::string> classes{"1A", "2A", "3A", "1B", "2B", "3B"};
  for (const std::string& c : tested) EXPECT_EQ(classes.count(c), 1u) << c;
}

// A computing run looks up the worst teacher and class after each kept
// move (the worst-teacher sweep works on them); a teacher test leaves them
// unset.
TEST(WiredRuns, ComputingRunsFindTheWorstTeacher) {
  SchoolCopy school("piccola");
  fs::path old = fs::current_path();
  fs::current_path(school.folder());
  int found[2] = {-3, -3};
  const char* options[2] = {nullptr, "TPRO"};
  for (int k = 0; k < 2; ++k) {
    g_requested_seed = 3;
    g_status.clear();
    std::vector<const char*> argv = {"Questo non serve", "CALC:scuola2.txt"};
    if (options[k]) argv.push_back(options[k]);
    int result = or_main(1, static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(result, 0) << k;
    found[k] = g_status.worst_teacher.load();
  }
  g_requested_seed = -1;
  fs::current_path(old);
  EXPECT_GE(found[0], 0);
  EXPECT_LT(found[0], g_eng_school.teacher_count);
  EXPECT_EQ(found[1], -2);
}

TEST(WiredRuns, LabGroupLessonsTakeALabOfTheirGroup) {
  SchoolCopy school("piccola");
  replace_line(school, "LOC:PALESTRA", "GRULLAB:LABORATORI|LAB SCIENZE|\nLOC:PALESTRA");
  replace_line(school, "GALLO\t1A 2\t", "GALLO\t1A 2 GLB:LABORATORI-\t");
  fs::path old = fs::current_path();
  fs::current_path(school.folder());
  // As orario starts a command: the seed of "--seed 5" and a clear status,
  // whatever run the process made before.
  g_requested_seed = 5;
  g_status.clear();
  const char* argv[] = {"Questo non serve", "CALC:scuola2.txt"};
  int result = or_main(1, 2, argv);
  g_requested_seed = -1;
  fs::current_path(old);
  ASSERT_EQ(result, 0);
  int grouped = 0, in_lab = 0;
  for (int l = 0; l < g_eng_school.lesson_count; ++l) {
    const EngineLesson& x = g_eng_lessons[l];
    if (x.lab_group < 0) continue;
    ++grouped;
    if (x.chosen_laboratory < 0) continue;
    ++in_lab;
    EXPECT_STREQ(g_eng_rooms[x.chosen_laboratory].name, "LAB SCIENZE");
    for (int o = 0; o < g_eng_school.lesson_count; ++o) {
      if (o == l || g_eng_lessons[o].day != x.day || g_eng_lessons[o].hour != x.hour) continue;
      EXPECT_NE(g_eng_lessons[o].room, x.chosen_laboratory) << "lab taken twice at lesson " << l;
    }
  }
  EXPECT_EQ(grouped, 2);
  EXPECT_GT(in_lab, 0);
}

// The violation lines of a trace or residual list: each starts "E:" (other
// lines, such as the hour totals of the load, may hold "E:" inside).
int violation_lines(const std::string& text) {
  int n = text.rfind("E:", 0) == 0 ? 1 : 0;
  for (std::size_t at = text.find("\nE:"); at != std::string::npos; at = text.find("\nE:", at + 1)) ++n;
  return n;
}

TEST(WiredRuns, WorkersKeepTheirTraceAndListsToThemselves) {
  // The forced violation keeps all three processes searching to the limit,
  // the workers restarting from every published timetable.
  SchoolCopy school("piccola");
  replace_line(school, "V:\tMANCINI\tGMAX:2\t", "V:\tMANCINI\tOP:LU:1-5MA:1-5ME:1-5GI:1-5VE:1-5\t");
  std::string trace = run_orario(school, "CALC:scuola2.txt --processes 3 --seed 4 --time-limit 4");
  auto count = [&trace](const std::string& what) {
    int n = 0;
    for (std::size_t at = trace.find(what); at != std::string::npos; at = trace.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("CARICATO"), 1) << trace;
  EXPECT_EQ(count("Finito seme="), 1) << trace;
  EXPECT_EQ(count("Coppie di colleghi"), 1) << trace;
  // Every residual line is the main's: printed once, and in the file.
  std::string residual = file_text(school.folder() / "Orario" / "Errori Residui.txt");
  EXPECT_NE(residual.find("MANCINI"), std::string::npos) << residual;
  EXPECT_EQ(violation_lines(trace), violation_lines(residual)) << trace;
}

// The trading side of a run: the main process is this one (or_main, as
// orario runs it after starting its workers), its worker a real orario
// worker. The main holds at its first search cycle until the worker has
// offered a result, however slowly the worker started on a busy machine;
// the main then takes it from the slot, and the run still ends with no
// error left, as a single process does on this school.
std::atomic<bool> g_offer_waited{false};
void wait_for_a_worker_offer(int) {
  if (g_offer_waited.exchange(true)) return;
  // Only a bound for a machine that never gets there.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (bool offered = false; !offered && std::chrono::steady_clock::now() < deadline;) {
    if (parpro_lock()) {
      offered = parpro_area()->slot_a_state == kSlotAFull || parpro_area()->slot_b_state == kSlotBFull;
      parpro_unlock();
    }
    if (!offered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(WiredRuns, TwoProcessesTradeAndFinish) {
  SchoolCopy school("piccola");
  // The area's names are this test's own, and go with it.
  ::setenv("KESTRINTEMPUS_PARPRO_TAG", ("wired" + std::to_string(::getpid())).c_str(), 1);
  struct Area {
    ~Area() {
      parpro_close();
      parpro_remove_names();
      ::unsetenv("KESTRINTEMPUS_PARPRO_TAG");
    }
  } area;
  ASSERT_TRUE(parpro_create(2, school.folder().c_str(), "scuola2.txt"));
  kt::ChildProcess worker =
      kt::ChildProcess::spawn(std::string(KT_BINARY_DIR) + "/apps/orario/orario", {"PARPRO:1-2"});
  ASSERT_TRUE(worker);
  fs::path old = fs::current_path();
  fs::current_path(school.folder());
  g_offer_waited = false;
  or_set_cycle_observer(wait_for_a_worker_offer);
  g_requested_seed = 1;
  g_status.clear();
  const char* argv[] = {"Questo non serve", "CALC:scuola2.txt"};
  ::testing::internal::CaptureStdout();
  int result = or_main(1, 2, argv);
  std::string trace = ::testing::internal::GetCapturedStdout();
  or_set_cycle_observer(nullptr);
  g_requested_seed = -1;
  fs::current_path(old);
  parpro_set_all_commands(kParproQuit);
  auto ended = worker.wait_for(std::chrono::seconds(60));
  reset_run_state();
  ASSERT_EQ(result, 0) << trace;
  EXPECT_TRUE(ended.has_value() && ended->success()) << "the worker quits when told";
  EXPECT_NE(trace.find("Finito raggiunto record=0 "), std::string::npos) << trace;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(trace, m, std::regex("Scambi tra processi: presi=([0-9]+) ripresi=([0-9]+)")))
      << trace;
  EXPECT_GT(std::stoi(m[1]), 0) << trace;
}

}  // namespace

namespace {

// A worker runs every published computation with or_main in the same
// process: the second run starts with the settings of a fresh process, so
// its search does not report (and print) violations as the end of the
// first run did.
TEST(WiredRuns, ASecondRunInTheSameProcessStartsWithFreshSettings) {
  for (int run = 0; run < 2; ++run) {
    SchoolCopy school("piccola");
    fs::path old = fs::current_path();
    fs::current_path(school.folder());
    g_requested_seed = 7;  // as "--seed 7", with the clear status orario starts from
    g_status.clear();
    const char* argv[] = {"Questo non serve", "CALC:scuola2.txt"};
    ::testing::internal::CaptureStdout();
    int result = or_main(1, 2, argv);
    std::string trace = ::testing::internal::GetCapturedStdout();
    g_requested_seed = -1;
    fs::current_path(old);
    ASSERT_EQ(result, 0) << trace;
    std::size_t end = trace.find("Finito seme=7");
    ASSERT_NE(end, std::string::npos) << trace;
    EXPECT_EQ(violation_lines(trace.substr(0, end)), 0) << "run " << run << "\n" << trace;
  }
}

}  // namespace
