// The computation page driven as the officer drives it, for the tests that
// run the desktop program from start-up: a technique chosen in its list and
// started by its button, and the engine's run followed to its end.
#pragma once

#include <gtest/gtest.h>

#include "board/computation_page.h"
#include "platform/test_driver.h"
#include "shell/engine_commands.h"
#include "shell/frame.h"

namespace board_test {

// Opens the computation page by its page command and starts `technique`
// (0: a whole new timetable, which asks first).
inline void start_computation(kt::ui::TestDriver& ui, int technique) {
  alfadlg_go_to_page(kPageMake);
  ASSERT_EQ(g_current_page, &g_make_page);
  ui.Select(g_make_page, Cmake::kTechniqueId, technique);
  ui.Click(g_make_page, Cmake::kStartId);
}

// Waits for the engine's thread, then lets the page's timer see the end.
inline void wait_computation_end(kt::ui::TestDriver& ui) {
  g_engine_thread.Join();
  ui.Advance(Cmake::kTimerMs);
  EXPECT_TRUE(g_make_page.Finished());
}

}  // namespace board_test
