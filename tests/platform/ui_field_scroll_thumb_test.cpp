// A multi-line field's scroll bar tells where the lines shown are. Scrolled
// a line at a time from the top, the field shows its last line at the same
// scroll that puts the thumb against the down arrow, and goes no further: a
// field whose height leaves room for most of one more line drew that line
// but counted only whole ones, so the last line came into view with the
// thumb a step above the bottom, and one more scroll left a blank line
// under it. At the first line the thumb touches the up arrow. Read-only or
// not, with a frame or without (the computation page's result area has none).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/test_driver.h"
#include "platform/ui_backend.h"
#include "platform/window.h"

namespace kt::ui {
namespace {

class FieldScrollThumb : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateParams p;
    p.style = kWsPopup | kWsVisible;
    p.rect = {0, 0, 600, 500};
    ASSERT_TRUE(page.CreateEx(p));
  }
  // What the field draws: the bar's three raised parts top to bottom (up
  // arrow, thumb, down arrow: the field draws no other raised frame) and
  // the lines of text.
  struct Drawn {
    std::vector<Rect> bar;
    std::vector<std::string> lines;
  };
  Drawn Draw(int id) {
    Drawn d;
    DisplayList list = ui.Render(page);
    for (const DrawItemOp* op : list.ForControl(id)) {
      if (op->op == DrawOp::kButtonFrame) d.bar.push_back(op->rect);
      if (op->op == DrawOp::kText) d.lines.push_back(op->text);
    }
    std::sort(d.bar.begin(), d.bar.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
    return d;
  }
  TestDriver ui;
  Window page;
};

TEST_F(FieldScrollThumb, TheLastLineComesIntoViewWithTheThumbAgainstTheBottom) {
  std::string text;
  for (int i = 1; i <= 11; ++i) text += "Riga " + std::to_string(i) + " del risultato\r\n";
  text += "ultima riga";
  // Heights of 68 and 77 pixels leave most of a line below the whole ones
  // (13-pixel lines); 72 and 150 leave little.
  struct Case {
    const char* what;
    std::uint32_t style;
    Rect rect;
  } cases[] = {
      {"read-only result area", kEsReadOnly | kEsAutoVScroll, {10, 10, 570, 78}},
      {"read-only, a little taller", kEsReadOnly | kEsAutoVScroll, {10, 90, 570, 162}},
      {"read-only, framed, tall", kEsReadOnly | kEsAutoVScroll | kWsBorder, {10, 170, 570, 320}},
      {"editable", kEsAutoVScroll | kEsWantReturn, {10, 330, 300, 407}},
  };
  int id = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Edit area;
    CreateParams p;
    p.class_name = "Edit";
    p.style = kEsMultiLine | kWsVScroll | kWsChild | kWsVisible | c.style;
    p.rect = c.rect;
    p.parent = &page;
    p.id = ++id;
    ASSERT_TRUE(area.CreateEx(p));
    area.SetWindowText(text);
    ASSERT_GT(area.GetLineCount(), area.VisibleLineCount());
    Drawn top = Draw(id);
    ASSERT_EQ(top.bar.size(), 3u) << "a bar with its thumb";
    EXPECT_EQ(top.bar[1].top, top.bar[0].bottom) << "the first line: the thumb under the up arrow";
    EXPECT_LT(top.bar[1].bottom, top.bar[2].top);
    EXPECT_EQ(int(top.lines.size()), area.VisibleLineCount()) << "the lines drawn are the lines counted";

    int scrolls = 0;
    Drawn now = top;
    while (now.lines.empty() || now.lines.back() != "ultima riga") {
      ASSERT_LT(++scrolls, 20) << "the last line never came into view";
      int before = area.GetFirstVisibleLine();
      area.LineScroll(1);
      ASSERT_EQ(area.GetFirstVisibleLine(), before + 1);
      now = Draw(id);
      ASSERT_EQ(now.bar.size(), 3u);
      if (now.lines.back() != "ultima riga")
        EXPECT_LT(now.bar[1].bottom, now.bar[2].top) << "lines left below: the thumb above the bottom";
    }
    EXPECT_EQ(now.bar[1].bottom, now.bar[2].top) << "the last line shown: the thumb over the down arrow";
    EXPECT_EQ(now.bar[1].Height(), top.bar[1].Height()) << "one size wherever it stands";
    area.LineScroll(1);
    Drawn after = Draw(id);
    EXPECT_EQ(after.lines, now.lines) << "no scroll past the last line";
    EXPECT_EQ(after.bar, now.bar);

    area.LineScroll(-area.GetLineCount());
    EXPECT_EQ(area.GetFirstVisibleLine(), 0);
    EXPECT_EQ(Draw(id).bar, top.bar) << "back at the first line";
    area.DestroyWindow();
  }
}

}  // namespace
}  // namespace kt::ui
