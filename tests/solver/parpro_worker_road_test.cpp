// The road a worker process of a plain computation takes: it leaves the
// staging at its first counted cycle, switches every stage on and searches
// the gap stage's open search (nobody in test, tolerance 0) from there to
// an honest zero, from a first timetable it placed itself with its own
// seed. The main process, and one process alone, keep the staged road.
// Each run is a real seeded computation of a sample school through the
// engine's entry, in a shared area of three processes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_main.h"
#include "engine/shell_services.h"
#include "engine/status_block.h"
#include "school_fixture.h"
#include "solver/constraint_staging.h"
#include "solver/gap_stage.h"
#include "solver/local_search.h"
#include "solver/parpro_area.h"
#include "solver/placement_state.h"
#include "solver/solver_state.h"

namespace fs = std::filesystem;

namespace {

// What the run looked like at the start of its second cycle, after its
// first counted one.
struct SecondCycle {
  int first = -1;
  bool seen = false;
  bool open_search = false;
  int switched_off = 0;
  int stage = -1;
  int tolerance = -1;
  std::vector<std::uint16_t> first_placement;
};
SecondCycle g_second;
bool g_stop_there = false;

void watch(int cycle) {
  if (g_second.first < 0) {
    g_second.first = cycle;
    g_second.first_placement.assign(kMaxLessons, 0);
    or_copy_placement(g_second.first_placement.data());
  }
  if (g_second.seen || cycle != g_second.first + 1) return;
  g_second.seen = true;
  if (g_stop_there) g_status.run_state.store(kRunStateStopRequested);
  g_second.open_search = or_gap_stage_open();
  g_second.switched_off = or_count_switched_off();
  g_second.stage = g_status.stage_id;
  g_second.tolerance = g_status.gap_tolerance_level;
}

class WorkerRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    school_ = std::make_unique<SchoolCopy>("liceo");
    old_ = fs::current_path();
    fs::current_path(school_->folder());
    ::setenv("KESTRINTEMPUS_ROOT", school_->root().c_str(), 1);
    std::string tag = "wroad" + std::to_string(::getpid());
    ::setenv("KESTRINTEMPUS_PARPRO_TAG", tag.c_str(), 1);
    parpro_remove_names();
    ASSERT_TRUE(parpro_create(3, "/tmp", "scuola2.txt"));
  }
  void TearDown() override {
    or_set_cycle_observer(nullptr);
    g_process_number = 0;
    g_solver.worker_index = 0;
    parpro_close();
    parpro_remove_names();
    ::unsetenv("KESTRINTEMPUS_PARPRO_TAG");
    ::unsetenv("KESTRINTEMPUS_ROOT");
    g_requested_seed = -1;
    for (ConstraintSwitch& s : ConstraintSwitchTable) s.off = 0;
    fs::current_path(old_);
    reset_run_state();
  }
  // A plain computation of seed 2 (or `seed`) as process `number` (0: the
  // main), stopped at its second cycle when `stop` says so.
  std::string compute(int number, bool stop, int seed = 2) {
    g_status.clear();
    g_stop_there = stop;
    g_requested_seed = seed;
    g_process_number = static_cast<std::int8_t>(number);
    g_solver.worker_index = number;
    g_second = {};
    or_set_cycle_observer(watch);
    testing::internal::CaptureStdout();
    const char* argv[] = {"Questo non serve", "CALC:scuola2.txt", nullptr};
    result_ = or_main(1, 2, argv);
    or_set_cycle_observer(nullptr);
    return testing::internal::GetCapturedStdout();
  }

  std::unique_ptr<SchoolCopy> school_;
  fs::path old_;
  int result_ = -1;
};

// Each worker starts from a first timetable of its own, placed with its own
// seed: from the main's one timetable the workers' roads were alike, and a
// poor start for the open search held all of them. The main, started again
// with the same seed, starts from the timetable it saved.
TEST_F(WorkerRoadTest, EachWorkerStartsFromAFirstTimetableOfItsOwn) {
  // The seeds a main of seed 2 gives its workers (17 apart, as a go does).
  auto worker_seed = [](int number) { return 2 + 17 * number; };
  compute(0, true);
  ASSERT_TRUE(g_second.seen) << g_status.message;
  std::vector<std::uint16_t> main_first = g_second.first_placement;
  compute(1, true, worker_seed(1));
  ASSERT_TRUE(g_second.seen) << g_status.message;
  std::vector<std::uint16_t> worker1 = g_second.first_placement;
  compute(2, true, worker_seed(2));
  ASSERT_TRUE(g_second.seen) << g_status.message;
  std::vector<std::uint16_t> worker2 = g_second.first_placement;
  EXPECT_NE(worker1, main_first) << "worker 1 started from the main's timetable";
  EXPECT_NE(worker2, main_first) << "worker 2 started from the main's timetable";
  EXPECT_NE(worker1, worker2) << "two workers started from one timetable";
  // Again with the same seed, each worker places the same first timetable:
  // a benchmark run can be repeated.
  compute(1, true, worker_seed(1));
  ASSERT_TRUE(g_second.seen) << g_status.message;
  EXPECT_EQ(g_second.first_placement, worker1);
}

// The main process is stopped at its second cycle, still on the staged
// road; worker 1, from a first timetable of its own, is in the open search
// at its second cycle and searches to its end.
TEST_F(WorkerRoadTest, AWorkerSearchesTheOpenGapStageFromItsFirstCycleTheMainKeepsTheStages) {
  std::string trace = compute(0, true);
  ASSERT_TRUE(g_second.seen) << g_status.message << "\n" << trace;
  EXPECT_FALSE(g_second.open_search) << "M1 the main keeps the staged road";
  EXPECT_NE(g_second.stage, kGapStageId) << "M2 an earlier stage";
  EXPECT_GT(g_second.switched_off, 0) << "M3 stages still off";

  compute(1, false);
  ASSERT_TRUE(g_second.seen) << g_status.message;
  EXPECT_TRUE(g_second.open_search) << "W1 the worker is in the open search";
  EXPECT_EQ(g_second.stage, kGapStageId) << "W2";
  EXPECT_EQ(g_second.switched_off, 0) << "W3 every stage is on";
  EXPECT_EQ(g_second.tolerance, 0) << "W4 no gap tolerated";
  // Its run ends as any computation's: an honest zero at tolerance 0.
  EXPECT_EQ(result_, 0) << g_status.message;
  EXPECT_EQ(g_status.error_count.load(), 0) << "W5";
  EXPECT_EQ(g_status.gap_count.load(), 0) << "W6";
  EXPECT_EQ(+g_status.gap_tolerance_level.load(), 0) << "W7";
  EXPECT_EQ(or_count_switched_off(), 0) << "W8";
}

}  // namespace
