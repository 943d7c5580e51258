// Every page of the desktop program as a 1366x768 screen shows it, in
// Italian, German and English: the program started as main() starts it on
// the small sample school with a computed week, measured with the screen
// font's widths (headless). Each page is opened as the "Pagine" rows open
// it; on it no text is cut (a caption set at run time, a column heading or
// a cell, a column past its list's edge), no list scrolls sideways and the
// frame shows the page without a bar across; so do the teaching-weight
// dialog of page 15, the "Pagine" panel and the problems monitor of the
// computation page. What is found is compared with the worklist
// (pages_worklist.txt beside this file) as the template lint does: a new
// problem fails, and so does a listed one that no longer occurs. A few
// column widths are fixed on purpose and named below with the reason.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/problems_monitor.h"
#include "constraints/special_options.h"
#include "structure/trial_computation.h"
#include "screen/dialog_layout_lint.h"
#include "shell/frame_test_support.h"
#include "shell/home_page.h"
#include "shell/page_scroller.h"
#include "substitutions/computed_school.h"

namespace {

using namespace kt_app_test;
using namespace kt::ui;

// The test driver's headless backend, measured as the screen measures and
// with the screen's size.
class MeasuredAsScreen final : public Backend {
 public:
  MeasuredAsScreen(HeadlessBackend& headless, Rect screen) : headless_(headless), screen_(screen) {}
  const TextMetrics& metrics() const override { return metrics_; }
  Clock& clock() override { return headless_.clock(); }
  bool WaitForEvents(std::int64_t deadline_ms, ModalFrame& frame) override {
    return headless_.WaitForEvents(deadline_ms, frame);
  }
  void Wake() override { headless_.Wake(); }
  void Beep(int kind) override { headless_.Beep(kind); }
  Rect WorkArea() override { return screen_; }

 private:
  HeadlessBackend& headless_;
  ScreenFontMetrics metrics_;
  Rect screen_;
};

constexpr int kPages[] = {kPageHome,        kPageConfigMenu,     kPageProscuola,   kPagePlessi,
                          kPageMaterie,     kPageLapal,          kPagePale,        kPageProqui,
                          kPageLacoco,      kPageProcat,         kPageSyncat,      kPageVicat,
                          kPageVipro,       kPageVidia,          kPageParameters1, kPageParameters2,
                          kPageParameters3, kPageParameters4,    kPageOraspec,     kPageProcessingMenu,
                          kPageMake,        kPageQuadro,         kPageBila,        kPageQcorsi,
                          kPageQuadroStandby};

// Column headings cut on purpose: the widths are fixed by what the column
// holds, not by its heading. The list's place, then the column.
const std::pair<const char*, const char*> kFixedColumns[] = {
    {"template 141, control 1393 ", "column 1 shows its heading cut"},  // "Sezione": 20 pixels for a letter
    {"template 157, control 1200 ", "column 9 shows its heading cut"},  // a teacher's hours: "Ore totali" wide
};

bool fixed_on_purpose(const std::string& problem) {
  for (const auto& [list, column] : kFixedColumns)
    if (problem.rfind(list, 0) == 0 && problem.find(column) != std::string::npos) return true;
  return false;
}

// Whether the frame shows its page bar across.
bool page_bar_across() {
  for (Window* c : g_frame.Children())
    if (auto* bar = dynamic_cast<PageScrollBar*>(c); bar && bar->IsWindowVisible()) {
      Rect r = bar->GetRectInParent();
      if (r.Width() > r.Height()) return true;
    }
  return false;
}

class PagesShown : public ProgramOnSample {
 protected:
  void SetUp() override {
    ProgramOnSample::SetUp();
    // A week computed to its end: its pages open without asking.
    fs::path school = data_root() / "piccola";
    substitution_test::write_file(school / "savego.txt",
                                  substitution_test::read_file(fs::path(KT_SOURCE_DIR) /
                                                               "tests/data/savefiles/piccola-savego.txt"));
    for (const char* name : {"scuola1.txt", "scuola2.txt"}) {
      std::string text = substitution_test::read_file(school / name);
      substitution_test::replace_once(text, "STATUSINFO:0000001000|", "STATUSINFO:0005001000|");
      substitution_test::write_file(school / name, text);
    }
  }
  void Note(const char* language, const std::string& where, const std::vector<std::string>& problems) {
    for (const std::string& p : problems)
      if (!fixed_on_purpose(p)) found_.insert(std::string(language) + " " + where + ": " + p);
  }
  std::set<std::string> found_;
};

TEST_F(PagesShown, OnAWideScreenEveryPageShowsItsDataWhole) {
  MeasuredAsScreen screen(ui.headless(), Rect{0, 0, 1366, 768});
  set_backend(&screen);
  const char* const kLanguages[3] = {"it", "de", "en"};
  const int kButtons[3] = {CPlenixDlg::kItalian, CPlenixDlg::kGerman, CPlenixDlg::kEnglish};
  run_program(ui, [&] {
    for (int language = 0; language < 3; ++language) {
      alfadlg_go_to_page(kPageHome);
      ASSERT_TRUE(ui.Click(g_home_page, kButtons[language]));
      for (int page : kPages) {
        alfadlg_go_to_page(page);
        ASSERT_NE(g_current_page, nullptr);
        std::string where = "page " + std::to_string(g_current_page_template);
        Note(kLanguages[language], where, lint_window_shown(g_frame, ui.Render(g_frame), screen.metrics()));
        if (page_bar_across()) Note(kLanguages[language], where, {"the page scrolls sideways"});
        if (g_launcher_panel.IsWindowVisible())
          Note(kLanguages[language], "Pagine", lint_window_shown(g_launcher_panel, ui.Render(g_launcher_panel),
                                                                 screen.metrics()));
        if (page == kPageMake) {
          ASSERT_TRUE(ui.Click(*g_current_page, Cmake::kProblemsId));
          ASSERT_TRUE(g_problems_monitor.IsWindowVisible());
          Note(kLanguages[language], "problems", lint_window_shown(g_problems_monitor, ui.Render(g_problems_monitor),
                                                                   screen.metrics()));
          ui.Click(g_problems_monitor, Cquadropbs::kCloseId);
        }
      }
      alfadlg_go_to_page(kPageOraspec);
      ui.OnNextModal([&](Dialog& d) {
        Note(kLanguages[language], "dialog " + std::to_string(d.template_id()),
             lint_window_shown(d, ui.Render(d), screen.metrics()));
        d.EndDialog(kIdCancel);
      });
      ASSERT_TRUE(ui.Click(*g_current_page, Coraspec::kWeightId));
    }
    alfadlg_go_to_page(kPageHome);
    ui.Click(g_home_page, CPlenixDlg::kItalian);
  });
  set_backend(&ui.headless());

  WorklistDiff diff = diff_with_worklist(found_, std::string(KT_SOURCE_DIR) + "/tests/screen/pages_worklist.txt");
  EXPECT_TRUE(diff.added.empty()) << "new problems of pages shown:\n" << diff.added;
  EXPECT_TRUE(diff.gone.empty()) << "mended, take them off the worklist:\n" << diff.gone;
}

}  // namespace
