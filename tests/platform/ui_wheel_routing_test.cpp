// The wheel as the screen hands it on: over a control that scrolls by it (a
// multi-line field, a list) that control scrolls; over one that does not (a
// button, a static text, a one-line field, a greyed control) the wheel goes
// up to the window that holds it, as the system's default handling sends it,
// so a scrolled page can move under it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/edit.h"
#include "platform/test_driver.h"
#include "platform/ui_input.h"

namespace kt::ui {
namespace {

// A pane inside the top-level window that notes the wheel it gets.
class WheelPane : public Window {
 public:
  std::vector<int> deltas;
  std::vector<Point> points;

 protected:
  void OnMouseWheel(int delta, Point p) override {
    deltas.push_back(delta);
    points.push_back(p);
  }
};

class WheelRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateParams p;
    p.style = kWsPopup | kWsVisible;
    p.rect = {0, 0, 400, 300};
    ASSERT_TRUE(top.CreateEx(p));
    p.parent = &top;
    p.style = kWsChild | kWsVisible;
    p.rect = {20, 20, 380, 280};
    ASSERT_TRUE(pane.CreateEx(p));
    p.parent = &pane;
    p.class_name = "Button";
    p.text = "Stampa";
    p.rect = {10, 10, 110, 34};
    p.id = 1;
    ASSERT_TRUE(button.CreateEx(p));
    p.class_name = "Edit";
    p.text = "";
    p.style = kWsChild | kWsVisible | kEsAutoHScroll;
    p.rect = {10, 50, 200, 70};
    p.id = 2;
    ASSERT_TRUE(line.CreateEx(p));
    p.style = kWsChild | kWsVisible | kEsMultiLine;
    p.rect = {10, 90, 200, 130};
    p.id = 3;
    ASSERT_TRUE(note.CreateEx(p));
    note.SetWindowText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    p.class_name = "Button";
    p.text = "Spento";
    p.style = kWsChild | kWsVisible | kWsDisabled;
    p.rect = {10, 150, 110, 174};
    p.id = 4;
    ASSERT_TRUE(greyed.CreateEx(p));
  }
  // One notch down with the pointer at a point of the top-level window.
  void Wheel(Point at) {
    input_mouse(top, kMsgMouseWheel, at, unsigned(std::uint16_t(std::int16_t(-120))) << 16);
    ui.Pump();
  }

  TestDriver ui;
  Window top;
  WheelPane pane;
  Window button, greyed;
  Edit line, note;
};

TEST_F(WheelRouting, ControlsThatDoNotScrollHandTheWheelToTheirWindow) {
  Wheel({20 + 30, 20 + 20});  // the button
  ASSERT_EQ(pane.deltas, std::vector<int>{-120});
  EXPECT_EQ(pane.points.back(), (Point{30, 20})) << "in the pane's own coordinates";
  Wheel({20 + 30, 20 + 60});  // the one-line field
  EXPECT_EQ(pane.deltas.size(), 2u);
  Wheel({20 + 30, 20 + 160});  // the greyed button
  EXPECT_EQ(pane.deltas.size(), 3u) << "a greyed control does not swallow the wheel";
}

TEST_F(WheelRouting, AControlThatScrollsKeepsTheWheel) {
  Wheel({20 + 30, 20 + 100});  // the multi-line field
  EXPECT_GT(note.GetFirstVisibleLine(), 0);
  EXPECT_TRUE(pane.deltas.empty());
}

}  // namespace
}  // namespace kt::ui
