// Page 6B's hour grid in the program started as main() starts it: a click
// on the subject of a frontal hour begins a join and shows the co-teaching
// hint once, beside the grid and without taking the keyboard; the arrow
// keys then move the highlight down past the rows in sight, the grid
// scrolls with it, the hint is not shown again, and the join still waits
// for the click on a yellow cell that picks its second hour. So on the
// test screen and on a small one (1024x600), where the hint finds no room
// under the grid.
#include <algorithm>

#include "frame_test_support.h"
#include "remote/guide_windows.h"
#include "shell/cell_grid.h"
#include "structure/lessons_by_class_page.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;

using ClassHoursGrid = ProgramOnSample;

std::vector<Window*> hints_shown() {
  std::vector<Window*> out;
  for (Window* w : top_level_windows())
    if (dynamic_cast<Clegslaco*>(w) && w->IsWindowVisible()) out.push_back(w);
  return out;
}

void arrows_scroll_and_the_hint_shows_once(TestDriver& ui) {
  {
    alfadlg_go_to_page(kPageLacoco);
    auto* page = dynamic_cast<Clacoco*>(g_current_page);
    ASSERT_NE(page, nullptr);
    auto* grid = dynamic_cast<CXQLix*>(page->GetDlgItem(Clacoco::kGridId));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->RowCount(), grid->GetCountPerPage() + 3) << "class 1A has more hours than the grid shows";
    ASSERT_EQ(page->Rows()[0].second_teacher, -1);

    ASSERT_TRUE(ui.ClickCell(*page, Clacoco::kGridId, 0, 1));
    ASSERT_TRUE(page->Joining());
    ASSERT_EQ(hints_shown().size(), 1u);
    Window* hint = hints_shown()[0];
    Rect at = hint->GetWindowRect();
    EXPECT_TRUE(at.Intersect(grid->GetWindowRect()).IsEmpty()) << "the hint lies over the grid";
    EXPECT_EQ(Window::GetFocus(), grid) << "the hint took the keyboard";

    int target = grid->RowCount() - 1;
    for (int row = 1; row <= target; ++row) {
      ASSERT_TRUE(ui.Key(kVkDown));
      ASSERT_EQ(grid->HighlightRow(), row);
      EXPECT_TRUE(row >= grid->GetTopIndex() && row < grid->GetTopIndex() + grid->GetCountPerPage())
          << "row " << row << " highlighted out of sight, rows from " << grid->GetTopIndex();
      EXPECT_EQ(Window::GetFocus(), grid);
    }
    EXPECT_EQ(hints_shown().size(), 1u);
    EXPECT_EQ(hint->GetWindowRect(), at);
    EXPECT_TRUE(page->Joining()) << "a key picked the join's second hour";
    EXPECT_EQ(page->CurrentHour().teacher, page->Rows()[0].teacher);

    // The second hour is picked with a click, as before the keys.
    int other = -1;
    for (int r = 0; r < int(page->Rows().size()) && other < 0; ++r) {
      const ClassHourRow& row = page->Rows()[std::size_t(r)];
      if (row.teacher != page->Rows()[0].teacher && row.conversation < 0 && row.lab < 0) other = r;
    }
    ASSERT_GE(other, 0);
    int first = page->Rows()[0].teacher, second = page->Rows()[std::size_t(other)].teacher;
    ASSERT_TRUE(ui.ClickCell(*page, Clacoco::kGridId, other, 7));
    EXPECT_FALSE(page->Joining());
    EXPECT_TRUE(std::any_of(page->Rows().begin(), page->Rows().end(), [&](const ClassHourRow& r) {
      return r.teacher == second && r.second_teacher == first;
    })) << "the two hours were not joined";
    ui.Click(*hint, CGuideWindow::kCloseId);
    ui.Click(*page, Clacoco::kAbandon2Id);  // the school as it was
  }
}

TEST_F(ClassHoursGrid, ArrowsScrollToTheHighlightAndTheJoinHintShowsOnce) {
  Run([&] { arrows_scroll_and_the_hint_shows_once(ui); });
}

TEST_F(ClassHoursGrid, OnASmallScreenTheHintLeavesTheGridInSight) {
  ui.headless().SetWorkArea(Rect{0, 0, 1024, 600});
  Run([&] { arrows_scroll_and_the_hint_shows_once(ui); });
}

}  // namespace
