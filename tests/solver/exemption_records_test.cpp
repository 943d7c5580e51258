// The exemption of every violation the check of a fixed week reports, granted
// alone on a fresh load: the violation it was granted for counts less (or no
// more, for a rule whose relaxation is a step), no other teacher's or class's
// violations change (a free day granted hands its teacher over to the second
// choice of free days, which may count then), and what each grant leaves is
// the recorded one
// (tests/data/residual/NAME_grants.txt, rewritten only by a change meant to
// alter what a grant relaxes, with KT_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bundled_schools.h"
#include "engine/engine_main.h"
#include "engine/reception_exemption_files.h"
#include "engine/status_block.h"
#include "grant_walk.h"
#include "school_fixture.h"
#include "solver/cost_evaluation.h"
#include "solver/exemptions.h"

namespace fs = std::filesystem;

namespace {

using grant_walk::check_week;

class ExemptionRecords : public ::testing::TestWithParam<BundledWeek> {};

TEST_P(ExemptionRecords, EachGrantRelaxesOnlyItsOwnViolation) {
  const BundledWeek& c = GetParam();
  std::unique_ptr<SchoolCopy> school = bundled_copy(c);
  fs::path old = fs::current_path();
  fs::current_path(school->folder());
  std::string log = grant_walk::each_grant_alone(c.name);
  fs::current_path(old);
  reset_run_state();

  fs::path recorded = fs::path(KT_TEST_DATA) / "residual" / (std::string(c.name) + "_grants.txt");
  if (const char* update = std::getenv("KT_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(recorded, std::ios::binary | std::ios::trunc) << log;
    GTEST_SKIP() << "recorded grants written";
  }
  std::vector<std::string> want = split_lines(file_text(recorded)), got = split_lines(log);
  ASSERT_FALSE(want.empty()) << recorded;
  for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
    std::string a = i < want.size() ? want[i] : "(none)", b = i < got.size() ? got[i] : "(none)";
    ASSERT_EQ(a, b) << c.name << " grant " << i + 1;
  }
}

// The whole list granted as the problems page grants it: every record with a
// rule is applied and appended to the exemption file, one line each; the
// next check that prepares a search reads the file back and finds the week
// as relaxed as the grants left it, with fewer errors than before.
TEST_P(ExemptionRecords, GrantingTheWholeListStoresEachGrantAndTheReloadAgrees) {
  const BundledWeek& c = GetParam();
  std::unique_ptr<SchoolCopy> school = bundled_copy(c);
  fs::path old = fs::current_path();
  fs::current_path(school->folder());
  check_week();
  int before = g_status.error_count.load(), with_rule = 0;
  for (int i = 0; i < g_status.violation_count.load(); ++i)
    with_rule += or_apply_exemption(or_exemption_from_violation(g_status.violations[i], 0), 0) >= 0 ? 1 : 0;
  ASSERT_GT(with_rule, 0);
  ASSERT_EQ(or_apply_exemption_records(0), 0);
  or_evaluate_all_constraints(0);
  int granted = g_status.error_count.load();
  EXPECT_LT(granted, before);
  int lines = 0;
  for (const std::string& line : split_lines(file_text(school->folder() / "scuola3.txt")))
    lines += line.size() >= 10 ? 1 : 0;
  EXPECT_EQ(lines, with_rule);
  // The check with the search's tables re-reads the granted exemptions.
  g_status.clear();
  const char* argv[] = {"Questo non serve", "SNOD:scuola2.txt", "NEDE", nullptr};
  ASSERT_EQ(or_main(1, 3, argv), 0) << g_status.message;
  EXPECT_EQ(g_status.error_count.load(), granted);
  // The exemption list page tries the stored lines on a fresh check, one
  // record at a time through its own entry (applied and evaluated): all of
  // them give the same count again.
  std::vector<ExemptionRecord> stored;
  check_week();
  for (int i = 0; i < g_status.violation_count.load(); ++i)
    stored.push_back(or_exemption_from_violation(g_status.violations[i], 0));
  for (const ExemptionRecord& record : stored) {
    g_exemption_current = record;
    or_apply_exemption_records(1);
  }
  EXPECT_EQ(g_status.error_count.load(), granted);
  fs::current_path(old);
  reset_run_state();
}

// Every violation must have its record for the counts to be the whole
// week's, and the record list stops at 199. Liceo's computed week with the
// first turn of the bundles has more violations than that since the
// late-lessons share counts in its named tracks; with the last turn it has
// 195 records, among them the gap hours and days of two gaps, the first
// hours, the daily presence and the class calendar that only that week has.
const BundledWeek kGrantWeeks[] = {
    kBundledWeeks[0], kBundledWeeks[1], kBundledWeeks[2], kBundledWeeks[3], kBundledWeeks[4],
    {"liceo_computed_12", "liceo", "liceo_computed.txt", 12},
    kBundledWeeks[6],
};

INSTANTIATE_TEST_SUITE_P(
    Weeks, ExemptionRecords, ::testing::ValuesIn(kGrantWeeks),
    [](const ::testing::TestParamInfo<BundledWeek>& info) { return std::string(info.param.name); });

}  // namespace
