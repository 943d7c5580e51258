// The desktop program's frame on a real display with a window manager
// (openbox, started for the test when installed), driven as the user drives
// it: events go through the X server. The frame tells the window manager it
// can be sized (a least size, no largest) also after it grew for a page, the
// user's resize and the window manager's maximise and restore reach the
// frame and its page; the "Pagine" panel stays beside the frame, and every
// row of it can be scrolled into view with the wheel and opened; the section
// buttons answer after a change of language, the choice of a school and the
// substitutions window; a section menu opened from the keyboard opens under
// its button, one opened with the mouse beside the pointer.
//
// Modal runs (a menu, a dialog) hold the test's thread: what the user does
// inside them is done by a timer's steps (Stepper) that run in their loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop_wiring.h"
#include "platform/controls/list_view.h"
#include "platform/controls/popup_menu.h"
#include "schooldata/school_folder_chooser.h"
#include "schooldata/ui_school_model.h"
#include "screen/screen_support.h"
#include "screen/x_input.h"
#include "shell/app_startup.h"
#include "shell/frame.h"
#include "shell/home_page.h"
#include "shell/launcher_panel.h"
#include "shell/message_box.h"
#include "shell/ml_text.h"
#include "shell/page_scroller.h"
#include "shell/status_file.h"
#include "substitutions/computed_school.h"
#include "substitutions/substitutions_dialog.h"

namespace {

namespace fs = std::filesystem;
using namespace kt::ui;
using kt::ui::screen::pump_until;
using Window = kt::ui::Window;  // not X's

void settle() {
  for (int i = 0; i < 6; ++i) {
    pump_pending();
    fltk_flush(0.02);
  }
}

// Steps done while a modal loop holds the thread: every 50 ms the step runs
// until it says it is done.
class Stepper : public Window {
 public:
  explicit Stepper(std::function<bool()> step) : step_(std::move(step)) {
    CreateParams p;
    p.class_name = "Window";
    p.style = kWsPopup;
    p.rect = {0, 0, 1, 1};
    if (CreateEx(p)) SetTimer(1, 50);
  }
  ~Stepper() override {
    if (IsWindow()) DestroyWindow();
  }
  bool done = false;

 protected:
  void OnTimer(WParam) override {
    if (done || !step_()) return;
    done = true;
    KillTimer(1);
  }

 private:
  std::function<bool()> step_;
};

// The step that closes a menu once it is shown, keeping where it lay.
std::function<bool()> close_menu(Rect* where) {
  return [where] {
    PopupMenu* menu = PopupMenu::Tracking();
    if (!menu || !menu->MenuWindow()) return false;
    *where = menu->MenuWindow()->GetWindowRect();
    menu->Cancel();
    return true;
  };
}

class FrameOnScreen : public screen::OnScreenTest {
 protected:
  void SetUp() override {
    OnScreenTest::SetUp();
    if (!started_) return;
    manager_ = std::make_unique<screen::WindowManager>();
    char pattern[] = "/tmp/kt-frame-screen-XXXXXX";
    root_ = ::mkdtemp(pattern);
    cwd_ = fs::current_path();
    ::setenv("KESTRINTEMPUS_ROOT", root_.c_str(), 1);
    substitution_test::copy_computed_school(root_ / "KestrinTempusDati" / "piccola");
    kestrintempus_install();
    og_set_unsaved_changes_prompt([] { return 2; });
    g_hint_flags = 1;
    g_language = 0;
    x_ = XOpenDisplay(nullptr);
    ASSERT_NE(x_, nullptr);
    ASSERT_TRUE(manager_->running()) << "no window manager (openbox) came up on the display";
  }
  void TearDown() override {
    if (started_) {
      if (g_frame.IsWindow()) g_frame.DestroyWindow();
      og_set_unsaved_changes_prompt(nullptr);
      g_language = 0;
      if (x_) XCloseDisplay(x_);
      fs::current_path(cwd_);
      ::unsetenv("KESTRINTEMPUS_ROOT");
      fs::remove_all(root_);
      manager_.reset();
    }
    OnScreenTest::TearDown();
  }
  // The frame on the small sample school, back home from the configuration
  // menu, with its "Pagine" panel beside it.
  void OpenFrameWithPanel() {
    OpenFrame("\\KestrinTempusDati\\piccola");
    alfadlg_go_to_page(kPageConfigMenu);
    alfadlg_go_to_page(kPageHome);
    settle();
    ASSERT_TRUE(g_launcher_panel.IsWindowVisible());
  }
  void OpenFrame(const char* folder) {
    ASSERT_TRUE(og_set_current_folder(folder));
    ASSERT_TRUE(g_frame.Create(nullptr));
    g_frame.ShowWindow(kSwShow);
    ASSERT_TRUE(pump_until([] { return native_window(g_frame) != 0; }));
    settle();
  }
  // A click at a control's centre, through the X server.
  void Click(Window& control) {
    Window& top = *control.GetTopLevel();
    Point screen = control.ClientToScreen(control.GetClientRect().Center());
    screen::x_click(x_, native_window(top), top.ScreenToClient(screen), screen);
  }
  // A click as a window manager that focuses the window clicked passes it
  // on: the keyboard moves to the window, the press follows, and the
  // button comes up a moment later (a person's click).
  void ClickFocusing(Window& control) {
    Window& top = *control.GetTopLevel();
    Point screen = control.ClientToScreen(control.GetClientRect().Center());
    XSetInputFocus(x_, native_window(top), RevertToParent, CurrentTime);
    screen::x_button_event(x_, native_window(top), top.ScreenToClient(screen), screen, ButtonPress);
    settle();
    screen::x_button_event(x_, native_window(top), top.ScreenToClient(screen), screen, ButtonRelease);
  }
  void DoubleClick(Window& top, Point screen) {
    for (int i = 0; i < 2; ++i) screen::x_click(x_, native_window(top), top.ScreenToClient(screen), screen);
  }
  // Clicks a frame's section button and waits for the menu it opens; the
  // menu's place is kept, and the menu closed.
  bool SectionMenuOpens(int section_id, Rect* where = nullptr) {
    Rect menu_rect;
    Stepper closing(close_menu(&menu_rect));
    Click(*g_frame.GetDlgItem(section_id));
    bool opened = pump_until([&] { return closing.done; });
    if (where) *where = menu_rect;
    return opened;
  }

  // Where the screen shows a window's client area, in screen coordinates
  // (empty when it shows none).
  Rect Shown(Window& top) {
    ::Window xid = native_window(top), child = 0;
    XWindowAttributes a{};
    int x = 0, y = 0;
    if (!xid || !XGetWindowAttributes(x_, xid, &a) ||
        !XTranslateCoordinates(x_, xid, DefaultRootWindow(x_), 0, 0, &x, &y, &child))
      return {};
    return {x, y, x + a.width, y + a.height};
  }
  // The screen shows the window where the program has it: a window
  // manager's placement or move has reached the program.
  bool ShownWhereItIs(Window& top) { return Shown(top) == top.ClientToScreen(top.GetClientRect()); }

  // The page covers the frame's page area, less the bars of a page larger
  // than the area.
  static bool PageFillsItsArea() {
    Rect area = g_frame.PageArea();
    Rect page = g_frame.ScreenToClient(g_current_page->GetWindowRect());
    const int bar = PageScrollBar::kThickness;
    return page.left <= area.left && page.top <= area.top && page.right >= area.right - bar &&
           page.bottom >= area.bottom - bar;
  }

  std::unique_ptr<screen::WindowManager> manager_;
  fs::path root_, cwd_;
  Display* x_ = nullptr;
};

TEST_F(FrameOnScreen, TheUserAndTheWindowManagerSizeTheFrameAndItsPage) {
  if (!started_) return;
  OpenFrame("\\KestrinTempusDati\\piccola");
  Rect start = g_frame.GetClientRect();
  Rect work = backend().WorkArea();
  alfadlg_go_to_page(kPageConfigMenu);
  settle();
  if (g_frame.GetWindowRect().Height() < work.Height()) {
    EXPECT_GT(g_frame.GetClientRect().Height(), start.Height()) << "the frame grows for the configuration menu";
  }
  // Grown by the program, the frame is still sizeable: its own start is the
  // least, and there is no largest.
  Size least, largest;
  ASSERT_TRUE(pump_until([&] { return window_size_hints(g_frame, least, largest); }));
  EXPECT_EQ(least, (Size{start.Width(), start.Height()}));
  EXPECT_EQ(largest, (Size{0, 0}));

  // The user makes it larger (as far as the screen has room): the frame and
  // its page follow.
  Rect before = g_frame.GetClientRect();
  int wider = std::clamp(work.right - g_frame.GetWindowRect().right, 1, 120);
  XResizeWindow(x_, native_window(g_frame), unsigned(before.Width() + wider), unsigned(before.Height()));
  XFlush(x_);
  ASSERT_TRUE(pump_until([&] { return g_frame.GetClientRect().Width() == before.Width() + wider; }));
  settle();
  EXPECT_TRUE(PageFillsItsArea()) << "the page follows the frame";
  ASSERT_TRUE(window_size_hints(g_frame, least, largest));
  EXPECT_EQ(largest, (Size{0, 0}));

  ASSERT_TRUE(window_manager_running());
  Rect sized = g_frame.GetWindowRect();
  ASSERT_TRUE(ask_window_manager_to_maximise(g_frame));
  ASSERT_TRUE(pump_until([&] { return g_frame.IsZoomed(); }));
  ASSERT_TRUE(pump_until([&] { return g_frame.GetClientRect().Width() > before.Width() + wider; }));
  EXPECT_GT(g_frame.GetWindowRect().Width(), work.Width() - 10);
  settle();
  EXPECT_TRUE(PageFillsItsArea()) << "the page follows the maximised frame";
  EXPECT_FALSE(g_launcher_panel.IsWindowVisible()) << "no room beside a maximised frame: the panel waits";
  // Another page keeps the user's maximised frame.
  alfadlg_go_to_page(kPageHome);
  settle();
  EXPECT_TRUE(g_frame.IsZoomed());
  EXPECT_TRUE(window_manager_shows_maximised(g_frame));
  // Restored, it has its size from before and its place.
  g_frame.ShowWindow(kSwRestore);
  ASSERT_TRUE(pump_until([&] { return !window_manager_shows_maximised(g_frame); }));
  // (The window manager's own restore comes first, at the size it saved;
  // on a busy machine the program's size can follow it later than a
  // settle.)
  EXPECT_TRUE(pump_until([&] { return g_frame.GetWindowRect() == sized; }));
  EXPECT_FALSE(g_frame.IsZoomed());
  EXPECT_EQ(g_frame.GetWindowRect(), sized);

  // Maximised by the program (the courses board wants the whole screen)
  // and restored by it (the next page), it has its size from before too,
  // not the screen's that the program gave it on the way.
  g_frame.ShowWindow(kSwShowMaximized);
  ASSERT_TRUE(pump_until([&] { return window_manager_shows_maximised(g_frame); }));
  settle();
  EXPECT_GT(g_frame.GetWindowRect().Width(), work.Width() - 10);
  g_frame.ShowWindow(kSwRestore);
  ASSERT_TRUE(pump_until([&] { return !window_manager_shows_maximised(g_frame); }));
  EXPECT_TRUE(pump_until([&] { return g_frame.GetWindowRect() == sized; }));
  EXPECT_FALSE(g_frame.IsZoomed());
  EXPECT_EQ(g_frame.GetWindowRect(), sized);
  // The screen's window takes that size when the server has handled the
  // program's request, after the program's own rectangle has it.
  auto same_size = [&] {
    Rect shown = Shown(g_frame), frame = g_frame.GetClientRect();
    return shown.Width() == frame.Width() && shown.Height() == frame.Height();
  };
  EXPECT_TRUE(pump_until(same_size)) << "the screen's window and the program's frame";
}

TEST_F(FrameOnScreen, ThePagesPanelStaysBesideTheFrameAndReachesEveryRow) {
  if (!started_) return;
  OpenFrameWithPanel();
  auto beside = [] {
    Rect frame = g_frame.GetWindowRect(), panel = g_launcher_panel.GetWindowRect();
    return panel.left >= frame.right && panel.top == frame.top;
  };
  // The window manager places the frame and the panel, after each change of
  // size, in its own time, and the program hears of it later still: they
  // are compared once the screen shows each where the program has it.
  auto placed_beside = [&] {
    return ShownWhereItIs(g_frame) &&
           (!g_launcher_panel.IsWindowVisible() || (ShownWhereItIs(g_launcher_panel) && beside()));
  };
  auto rects = [&] {
    auto text = [](Rect r) {
      return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
             std::to_string(r.bottom);
    };
    return "frame " + text(g_frame.GetWindowRect()) + " shown " + text(Shown(g_frame)) + ", panel " +
           text(g_launcher_panel.GetWindowRect()) + " shown " + text(Shown(g_launcher_panel));
  };
  EXPECT_TRUE(pump_until(placed_beside)) << "the panel sits at the frame's right edge: " << rects();
  EXPECT_TRUE(g_launcher_panel.IsWindowVisible());
  ASSERT_EQ(g_launcher_panel.RowCount(), 26);
  Window* last = g_launcher_panel.GetDlgItem(Calfaopi::TextId(25));
  ASSERT_NE(last, nullptr);
  ASSERT_GT(last->GetRectInParent().bottom, g_launcher_panel.GetClientRect().bottom)
      << "the rows are higher than the panel here";

  // The wheel over the rows brings the last one into view: into the panel
  // as it is at each turn, since a window manager's late answer to an
  // earlier size of the frame's can still size the panel after it stood
  // beside the frame.
  auto in_view = [&] { return last->GetRectInParent().bottom <= g_launcher_panel.GetClientRect().bottom; };
  Window* row = g_launcher_panel.GetDlgItem(Calfaopi::TextId(3));
  Point at = row->ClientToScreen(row->GetClientRect().Center());
  for (int turn = 0; turn < 40 && !in_view(); ++turn) {
    screen::x_button(x_, native_window(g_launcher_panel), g_launcher_panel.ScreenToClient(at), at, Button5);
    int offset = g_launcher_panel.ScrollOffset();
    // A turn the panel has not taken yet is followed by another: the loop
    // ends once the last row is in view.
    pump_until([&] { return g_launcher_panel.ScrollOffset() != offset; }, 4000);
  }
  EXPECT_TRUE(in_view()) << "panel shown " << g_launcher_panel.IsWindowVisible() << ", " << rects();
  EXPECT_GE(last->GetRectInParent().top, 0);
  // ... and it opens its page.
  Window* make = g_launcher_panel.GetDlgItem(Calfaopi::TextId(21));  // "Calcolo dell'Orario"
  ASSERT_EQ(g_launcher_panel.PageOf(21), kPageMake);
  ASSERT_TRUE(make->IsWindowVisible());
  Click(*make);
  EXPECT_TRUE(pump_until([] { return g_current_page_template == 158u; }));

  // A larger page makes the frame grow: the panel keeps its side, or waits
  // hidden; it never lies over the frame.
  alfadlg_go_to_page(kPageParameters2);
  EXPECT_TRUE(pump_until(placed_beside)) << rects();
  alfadlg_go_to_page(kPageHome);
  EXPECT_TRUE(pump_until(placed_beside)) << rects();
  EXPECT_TRUE(g_launcher_panel.IsWindowVisible());
}

TEST_F(FrameOnScreen, TheSectionButtonsAnswerAfterALanguageASchoolAndTheSubstitutions) {
  if (!started_) return;
  OpenFrame("\\KestrinTempusDati");
  // A school chosen with the chooser: double clicks on its row, then on ".".
  int step = 0;
  Stepper choose([&] {
    Cselscuole* chooser = nullptr;
    for (Window* w : top_level_windows())
      if (auto* c = dynamic_cast<Cselscuole*>(w); c && c->IsWindowVisible()) chooser = c;
    if (!chooser) return false;
    auto* list = static_cast<ListView*>(chooser->GetDlgItem(Cselscuole::kListId));
    std::string want = step == 0 ? "piccola" : ".";
    for (int i = 0; i < list->GetItemCount(); ++i) {
      Rect cell;
      if (list->GetItemText(i, 0) != want || !list->GetSubItemRect(i, 0, cell)) continue;
      DoubleClick(*chooser, list->ClientToScreen(cell.Center()));
      return ++step == 2;
    }
    return false;
  });
  Click(*g_home_page.GetDlgItem(CPlenixDlg::kSelectSchool));
  ASSERT_TRUE(pump_until([&] { return choose.done && og_current_folder_path() == "\\KestrinTempusDati\\piccola"; }));
  settle();
  EXPECT_TRUE(SectionMenuOpens(1773)) << "after choosing a school";

  // The language: English, then back.
  Click(*g_home_page.GetDlgItem(CPlenixDlg::kEnglish));
  ASSERT_TRUE(pump_until([] { return g_language == 2 && g_home_page.IsWindow(); }));
  settle();
  EXPECT_TRUE(SectionMenuOpens(1774)) << "after the language";
  EXPECT_EQ(g_language, 2) << "a click on a section button reaches nothing else";
  Click(*g_home_page.GetDlgItem(CPlenixDlg::kItalian));
  ASSERT_TRUE(pump_until([] { return g_language == 0 && g_home_page.IsWindow(); }));
  settle();

  // The substitutions window, closed with its close box.
  Stepper close_substitutions([&] {
    for (Window* w : top_level_windows())
      if (auto* d = dynamic_cast<Cmenu_sost*>(w); d && d->IsWindowVisible() && native_window(*d)) {
        screen::x_close(x_, native_window(*d));
        return true;
      }
    return false;
  });
  Click(*g_home_page.GetDlgItem(CPlenixDlg::kSubstitutions));
  ASSERT_TRUE(pump_until([&] { return close_substitutions.done; }));
  settle();
  EXPECT_TRUE(SectionMenuOpens(1773)) << "after the substitutions window";

  // Opened with the mouse, a menu lies beside the pointer; from the keyboard,
  // under its button.
  Window* processing = g_frame.GetDlgItem(1774);
  Rect button = processing->GetWindowRect();
  Point pointer = button.Center();
  XWarpPointer(x_, None, DefaultRootWindow(x_), 0, 0, 0, 0, pointer.x, pointer.y);
  XFlush(x_);
  settle();
  Rect menu;
  ASSERT_TRUE(SectionMenuOpens(1774, &menu));
  EXPECT_EQ(menu.TopLeft(), (Point{pointer.x + 20, pointer.y + 20}));
  // The user clicks in the frame (a free point of the page), then moves the
  // focus to the button and presses Space, the pointer left where it was.
  Rect area = g_frame.PageArea();
  Point free_point{area.right - 4, area.bottom - 4};
  screen::x_click(x_, native_window(g_frame), free_point, g_frame.ClientToScreen(free_point));
  XWarpPointer(x_, None, DefaultRootWindow(x_), 0, 0, 0, 0, 2, 2);
  XFlush(x_);
  settle();
  processing->SetFocus();
  Stepper keyboard_menu(close_menu(&menu));
  screen::x_key(x_, native_window(g_frame), XK_space);
  ASSERT_TRUE(pump_until([&] { return keyboard_menu.done; }));
  EXPECT_EQ(menu.TopLeft(), (Point{button.left, button.bottom}));
}

// The "Pagine" panel, shown again without the keyboard after a message box
// and made again after a change of language, opens a row's page on the
// user's first click: the click that moves the keyboard to the panel is
// not taken back by the frame.
TEST_F(FrameOnScreen, AFirstClickOnAPagineRowAfterABoxOrALanguageOpensItsPage) {
  if (!started_) return;
  OpenFrameWithPanel();
  Stepper close_box([&] {
    for (Window* w : top_level_windows())
      if (auto* box = dynamic_cast<CMessageBox*>(w); box && box->IsWindowVisible() && native_window(*box)) {
        Click(*box->GetDlgItem(CMessageBox::kButtonIds[0]));
        return true;
      }
    return false;
  });
  ui_message_box("Prova");
  ASSERT_TRUE(close_box.done);
  settle();
  ASSERT_TRUE(g_launcher_panel.IsWindowVisible());
  ClickFocusing(*g_launcher_panel.GetDlgItem(Calfaopi::TextId(4)));  // "Sedi (Plessi) ..."
  EXPECT_TRUE(pump_until([] { return g_current_page_template == 141u; })) << "after a message box";

  alfadlg_go_to_page(kPageHome);
  settle();
  Click(*g_home_page.GetDlgItem(CPlenixDlg::kEnglish));
  ASSERT_TRUE(pump_until([] { return g_language == 2 && g_home_page.IsWindow(); }));
  settle();
  ASSERT_TRUE(g_launcher_panel.IsWindowVisible());
  ClickFocusing(*g_launcher_panel.GetDlgItem(Calfaopi::TextId(5)));  // the subjects
  EXPECT_TRUE(pump_until([] { return g_current_page_template == 142u; })) << "after a change of language";
  alfadlg_go_to_page(kPageHome);
  Click(*g_home_page.GetDlgItem(CPlenixDlg::kItalian));
  pump_until([] { return g_language == 0 && g_home_page.IsWindow(); });
}

// The frame runs modally from the program's start to its end, with no owner:
// for the window manager it is the program's main window, not a dialog. It
// is not typed as a dialog nor transient for anything, its Motif hints (when
// it has any) do not take away the minimise, and the window manager
// minimises it when asked.
TEST_F(FrameOnScreen, TheModalFrameIsAMainWindowThatCanBeMinimised) {
  if (!started_) return;
  ASSERT_TRUE(og_set_current_folder("\\KestrinTempusDati\\piccola"));
  constexpr unsigned long kFunctions = 1, kDecorations = 2, kFuncAll = 1, kFuncMinimise = 8, kDecorAll = 1,
                          kDecorMinimise = 32;
  std::vector<unsigned long> type, hints, transient;
  unsigned long dialog_kind = XInternAtom(x_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  bool read = false, asked = false, iconified = false;
  ::Window xid = 0;
  // Steps of 50 ms; only a bound for a window manager that never answers,
  // so that a refusal ends the run too.
  int waits = 0;
  constexpr int kMostWaits = 1200;
  constexpr int kNormal = 1, kIconic = 3;  // WM_STATE's states
  Stepper reading([&] {
    if (!read) {
      if (!g_frame.IsWindowVisible() || !native_window(g_frame)) return false;
      xid = native_window(g_frame);
      XSync(x_, False);
      type = screen::property_words(x_, xid, "_NET_WM_WINDOW_TYPE");
      hints = screen::property_words(x_, xid, "_MOTIF_WM_HINTS");
      transient = screen::property_words(x_, xid, "WM_TRANSIENT_FOR");
      read = true;
      return false;
    }
    // A window manager takes a request to minimise a window only once it
    // has adopted it (given it a state), and then in its own time.
    if (!asked && ++waits < kMostWaits) {
      if (screen::wm_state(x_, xid) != kNormal) return false;
      XIconifyWindow(x_, xid, DefaultScreen(x_));
      XFlush(x_);
      asked = true;
      return false;
    }
    if (asked && !iconified && ++waits < kMostWaits) {
      if (screen::wm_state(x_, xid) != kIconic) return false;
      iconified = true;
    }
    g_frame.EndDialog(kIdCancel);
    return true;
  });
  g_frame.DoModal();
  ASSERT_TRUE(read);
  EXPECT_TRUE(type.empty() || type[0] != dialog_kind) << "the main window is typed as a dialog";
  EXPECT_TRUE(transient.empty() || transient[0] == 0) << "the main window is transient for another";
  bool lists_functions = hints.size() >= 2 && (hints[0] & kFunctions) && !(hints[1] & kFuncAll);
  EXPECT_FALSE(lists_functions && !(hints[1] & kFuncMinimise)) << "the main window may not be minimised";
  bool lists_decorations = hints.size() >= 3 && (hints[0] & kDecorations) && !(hints[2] & kDecorAll);
  EXPECT_FALSE(lists_decorations && !(hints[2] & kDecorMinimise)) << "the main window has no minimise button";
  EXPECT_TRUE(iconified) << "the window manager minimised the frame";
}

}  // namespace
