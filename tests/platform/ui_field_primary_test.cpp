// The primary selection of X11 desktops in the text fields: a selection
// the user makes (a drag, a double or triple click, Shift with the arrows,
// Ctrl+A, the menu's Select All, one made in the screen's native entry)
// becomes the primary selection, never the clipboard, and a password's
// never does; one the program sets is not the user's. A middle click in a
// field pastes the primary selection where it points, as in GTK and FLTK
// fields: the caret goes there first, unless the click falls inside the
// selection of the field that has the keyboard, which is replaced. The
// paste keeps to the field's rules as Ctrl+V's does (number only, upper
// case, length limit, one line, read-only and greyed fields take nothing),
// the page hears EN_CHANGE for it and Ctrl+Z takes it back alone. Middle
// clicks elsewhere do nothing. Positions are given as (anchor, caret).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "field_page.h"
#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/popup_menu.h"
#include "platform/test_driver.h"
#include "platform/ui_input.h"

namespace kt::ui {
namespace {

// The page notes its fields' change and full notifications and its buttons' clicks.
class NotingPage : public Window {
 public:
  int changes = 0, full = 0, clicks = 0;

 protected:
  bool OnCommand(WParam w, LParam) override {
    if (command_code(w) == kEnChange) ++changes;
    if (command_code(w) == kEnMaxText) ++full;
    if (command_code(w) == kBnClicked) ++clicks;
    return true;
  }
};

using Sel = std::pair<int, int>;

class FieldPrimary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(create_field_page(page, &line, &note));
    CreateParams p;
    p.parent = &page;
    p.class_name = "Button";
    p.style = kBsPushButton | kWsChild | kWsVisible | kWsTabStop;
    p.rect = {10, 150, 100, 175};
    p.id = 73;
    p.text = "OK";
    ASSERT_TRUE(ok.CreateEx(p));
  }
  void TearDown() override { EXPECT_EQ(ui.Problems(), std::vector<std::string>{}); }

  // The field's style, text and selection as the program sets them, and
  // the primary selection and the clipboard as other programs left them.
  void Set(Edit& field, const char* text, Sel sel, std::uint32_t add_style = 0) {
    field.ModifyStyle(kEsNumber | kEsUpperCase | kEsPassword | kEsReadOnly, add_style);
    field.SetLimitText(0);
    field.SetWindowText(text);
    field.SetSel(sel.first, sel.second);
    ui.headless().SetSelectionText("prima");
    ui.headless().SetClipboardText("appunti");
    page.changes = page.full = 0;
    ui.ClearBeeps();
  }
  static Sel Of(const Edit& e) { return selection_of(e); }
  Point LineAt(const std::string& prefix) { return line_point(ui, line, prefix); }
  Point NoteAt(int row, const std::string& prefix) { return note_point(ui, note, row, prefix); }
  std::string Primary() { return ui.headless().GetSelectionText(); }

  TestDriver ui;
  NotingPage page;
  Edit line, note;
  Button ok;
};

TEST_F(FieldPrimary, WhatTheUserSelectsBecomesThePrimarySelection) {
  struct Case {
    const char* id;
    bool multi;
    const char* text;
    Sel sel;
    std::uint32_t style;
    std::function<void()> act;
    const char* primary;
  } cases[] = {
      {"P1 a drag", false, "Lab chimica", {0, 0}, 0,
       [&] { ui.Drag(line, {LineAt("Lab "), LineAt("Lab ch"), LineAt("Lab chim")}); }, "chim"},
      {"P2 a drag backwards across lines", true, "prima riga\r\nseconda", {0, 0}, 0,
       [&] { ui.Drag(note, {NoteAt(1, "sec"), NoteAt(0, "prima ")}); }, "riga\r\nsec"},
      {"P3 a double click", false, "Lab chimica", {0, 0}, 0, [&] { ui.ClickAt(line, LineAt("Lab ch"), 0, 2); },
       "chimica"},
      {"P4 a triple click", true, "prima riga\r\nseconda", {0, 0}, 0, [&] { ui.ClickAt(note, NoteAt(0, "pr"), 0, 3); },
       "prima riga\r\n"},
      {"P5 Shift+click", false, "Lab chimica", {4, 4}, 0, [&] { ui.ClickAt(line, LineAt("Lab chi"), kModShift); },
       "chi"},
      {"P6 Shift+arrows", false, "Lab chimica", {0, 0}, 0,
       [&] {
         line.SetFocus();
         for (int i = 0; i < 3; ++i) ui.Key(kVkRight, kModShift);
       },
       "Lab"},
      {"P7 Ctrl+Shift+Left", false, "Lab chimica", {11, 11}, 0,
       [&] {
         line.SetFocus();
         ui.Key(kVkLeft, kModShift | kModControl);
       },
       "chimica"},
      {"P8 Shift+Down in lines", true, "prima\r\nseconda", {0, 0}, 0,
       [&] {
         note.SetFocus();
         ui.Key(kVkDown, kModShift);
       },
       "prima\r\n"},
      {"P9 Ctrl+A", false, "Lab chimica", {3, 3}, 0,
       [&] {
         line.SetFocus();
         ui.Key('A', kModControl);
       },
       "Lab chimica"},
      {"P10 the menu's Select All", false, "Aula magna", {0, 0}, 0,
       [&] {
         ui.ChooseNextMenuItem("Seleziona tutto");
         ui.RightClick(line);
       },
       "Aula magna"},
      {"P11 a selection made in the native entry", false, "Aula magna", {0, 0}, 0,
       [&] { line.TakeEntrySelection(10, 5); }, "magna"},
      {"P12 a read-only field's text can be taken too", false, "Aula magna", {0, 0}, kEsReadOnly,
       [&] { ui.ClickAt(line, LineAt("Au"), 0, 2); }, "Aula"},
      // What leaves the primary selection as it was.
      {"N1 a click with nothing selected", false, "Lab chimica", {0, 4}, 0,
       [&] { ui.ClickAt(line, LineAt("Lab ch")); }, "prima"},
      {"N2 a password's text", false, "segreto", {0, 0}, kEsPassword,
       [&] {
         ui.ClickAt(line, LineAt("se"), 0, 3);
         ui.Key('A', kModControl);
         ui.Key(kVkLeft, kModShift);
         line.TakeEntrySelection(0, 7);
       },
       "prima"},
      {"N3 the program's own selection", false, "Lab chimica", {0, 0}, 0, [&] { line.SetSel(0, -1); }, "prima"},
      {"N4 a cut and a copy", false, "Lab chimica", {0, 3}, 0,
       [&] {
         line.SetFocus();
         ui.Key('C', kModControl);
         ui.Key('X', kModControl);
       },
       "prima"},
  };
  for (const Case& c : cases) {
    Edit& field = c.multi ? note : line;
    Set(field, c.text, c.sel, c.style);
    c.act();
    EXPECT_EQ(Primary(), c.primary) << c.id;
    if (std::string(c.id) != "N4 a cut and a copy") {
      EXPECT_EQ(ui.headless().GetClipboardText(), "appunti") << c.id << ": the clipboard stays as it was";
    }
  }
}

TEST_F(FieldPrimary, AMiddleClickPastesWhereItPoints) {
  struct Case {
    const char* id;
    bool multi;
    bool focused;  // the field had the keyboard before the click
    const char* text;
    Sel sel;
    const char* primary;
    Point at;
    const char* after;
    Sel sel_after;
  } cases[] = {
      {"C1 at a caret", false, true, "Lab chimica", {0, 0}, "nuovo ", LineAt("Lab "), "Lab nuovo chimica", {10, 10}},
      {"C2 beside the selection, which stays in the text", false, true, "Lab chimica", {0, 3}, "nuovo ",
       LineAt("Lab "), "Lab nuovo chimica", {10, 10}},
      {"C3 inside the selection, which it replaces", false, true, "Lab chimica", {4, 11}, "fisica",
       LineAt("Lab chi"), "Lab fisica", {10, 10}},
      {"C4 at the selection's end, which counts as inside", false, true, "Lab chimica", {4, 11}, "fisica",
       LineAt("Lab chimica"), "Lab fisica", {10, 10}},
      {"C5 a field without the keyboard shows no selection", false, false, "Lab chimica", {0, 11}, "X",
       LineAt("Lab"), "LabX chimica", {4, 4}},
      {"C6 past the end of the text", false, true, "Lab", {0, 0}, " 2", {250, 8}, "Lab 2", {5, 5}},
      {"C7 on the second line of a multi-line field", true, true, "prima\r\nseconda", {0, 0}, "la ",
       NoteAt(1, ""), "prima\r\nla seconda", {10, 10}},
      {"C8 lines into a multi-line field", true, false, "prima\r\nseconda", {0, 0}, "a\r\nb\r\n", NoteAt(1, "sec"),
       "prima\r\nseca\r\nb\r\nonda", {16, 16}},
  };
  for (const Case& c : cases) {
    Edit& field = c.multi ? note : line;
    Set(field, c.text, c.sel);
    (c.focused ? field : static_cast<Edit&>(c.multi ? line : note)).SetFocus();
    ui.headless().SetSelectionText(c.primary);
    ASSERT_TRUE(ui.MiddleClick(field, c.at)) << c.id;
    EXPECT_EQ(field.GetWindowText(), c.after) << c.id;
    EXPECT_EQ(Of(field), c.sel_after) << c.id;
    EXPECT_EQ(Window::GetFocus(), &field) << c.id << ": the click takes the keyboard to the field";
    EXPECT_EQ(page.changes, 1) << c.id;
    EXPECT_EQ(ui.beeps(), 0) << c.id;
    EXPECT_EQ(Primary(), c.primary) << c.id << ": the paste leaves the primary selection as it was";
    EXPECT_EQ(ui.headless().GetClipboardText(), "appunti") << c.id << ": and the clipboard";
  }
  // With nothing in the primary selection the field stays as it was.
  Set(line, "Lab", {1, 2});
  line.SetFocus();
  ui.headless().SetSelectionText("");
  ASSERT_TRUE(ui.MiddleClick(line, LineAt("")));
  EXPECT_EQ(line.GetWindowText(), "Lab");
  EXPECT_EQ(page.changes, 0);
}

TEST_F(FieldPrimary, TheMiddleClicksPasteKeepsToTheFieldsRules) {
  struct Case {
    const char* id;
    std::uint32_t style;
    int limit;
    const char* text;
    const char* primary;
    const char* after;
    int changes, beeps, full;
  } cases[] = {
      {"R1 digits into a number field", kEsNumber, 0, "12", "34", "1234", 1, 0, 0},
      {"R2 anything else refused whole", kEsNumber, 0, "12", "3a", "12", 0, 1, 0},
      {"R3 an upper-case field", kEsUpperCase, 0, "AULA ", "magna \xE8", "AULA MAGNA \xC8", 1, 0, 0},
      {"R4 cut to the length limit", 0, 8, "Lab ", "chimica", "Lab chim", 1, 1, 1},
      {"R5 a full field takes nothing", 0, 4, "Lab ", "chimica", "Lab ", 0, 1, 1},
      {"R6 the first line in a one-line field", 0, 0, "Aula ", "magna\r\nseconda", "Aula magna", 1, 0, 0},
      {"R7 a read-only field takes nothing", kEsReadOnly, 0, "Aula", "magna", "Aula", 0, 1, 0},
  };
  for (const Case& c : cases) {
    Set(line, c.text, {0, 0}, c.style);
    if (c.limit) line.SetLimitText(c.limit);
    ui.headless().SetSelectionText(c.primary);
    ASSERT_TRUE(ui.MiddleClick(line, {280, 8})) << c.id;  // past the text
    EXPECT_EQ(line.GetWindowText(), c.after) << c.id;
    EXPECT_EQ(page.changes, c.changes) << c.id;
    EXPECT_EQ(ui.beeps(), c.beeps) << c.id;
    EXPECT_EQ(page.full, c.full) << c.id;
  }
  // A greyed field takes no click at all.
  Set(line, "Aula", {0, 0});
  line.EnableWindow(false);
  EXPECT_FALSE(ui.MiddleClick(line));
  EXPECT_EQ(line.GetWindowText(), "Aula");
  EXPECT_EQ(page.changes, 0);
}

TEST_F(FieldPrimary, CtrlZTakesBackTheMiddleClicksPasteAlone) {
  for (Edit* field : {&line, &note}) {
    Point after_a = field == &line ? LineAt("a") : NoteAt(0, "a");
    Set(*field, "", {0, 0});
    ui.Type(*field, "ab");
    ui.headless().SetSelectionText("XYZ");
    ASSERT_TRUE(ui.MiddleClick(*field, after_a));
    EXPECT_EQ(field->GetWindowText(), "aXYZb");
    ui.Key('Z', kModControl);
    EXPECT_EQ(field->GetWindowText(), "ab") << "the keys typed before stay";
    EXPECT_EQ(Of(*field), Sel(1, 1));
    ui.Key('Z', kModControl);
    EXPECT_EQ(field->GetWindowText(), "aXYZb");
    EXPECT_EQ(page.changes, 5);
  }
}

TEST_F(FieldPrimary, MiddleClicksElsewhereDoNothing) {
  Set(line, "Aula", {0, 4});
  line.SetFocus();
  ui.headless().SetSelectionText("magna");
  ASSERT_TRUE(ui.MiddleClick(ok));
  EXPECT_EQ(page.clicks, 0) << "a button is not pressed by it";
  EXPECT_EQ(Window::GetFocus(), &line);
  EXPECT_EQ(line.GetWindowText(), "Aula");
  // With a pop-up menu up, a middle click in a field only closes the menu
  // (left up, the driver would report its run abandoned).
  ui.OnNextMenu([&](PopupMenu&) {
    Point in_note = page.ScreenToClient(note.ClientToScreen(Point{20, 20}));
    EXPECT_FALSE(input_mouse(page, kMsgMButtonDown, in_note));
    EXPECT_FALSE(input_mouse(page, kMsgMButtonUp, in_note));
  });
  ui.RightClick(line);
  EXPECT_EQ(ui.PendingSteps(), 0u) << "the menu came up";
  EXPECT_EQ(PopupMenu::Tracking(), nullptr);
  EXPECT_EQ(note.GetWindowText(), "");
  EXPECT_EQ(page.changes, 0);
}

}  // namespace
}  // namespace kt::ui
