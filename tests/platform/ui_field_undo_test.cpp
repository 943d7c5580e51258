// Ctrl+Z in the fields the core types (multi-line fields, and one-line
// fields without the native entry): it gives back the text and selection
// before the user's last change, a run of typed characters being one change
// and a caret move ending the run; a second Ctrl+Z brings the change back;
// a cut, a paste and a deletion are changes of their own; the parent hears
// of the undone text as of typing; a text the program sets, and a read-only
// field, leave nothing to undo. Keys go through the platform's input, as
// the screen sends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_page.h"
#include "platform/controls/edit.h"
#include "platform/test_driver.h"
#include "platform/ui_input.h"

namespace kt::ui {
namespace {

// The page notes the change notifications of its fields.
class NotingPage : public Window {
 public:
  int changes = 0;

 protected:
  bool OnCommand(WParam w, LParam) override {
    if (command_code(w) == kEnChange) ++changes;
    return true;
  }
};

class FieldUndo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(create_field_page(page, nullptr, &note));
    note.SetFocus();
  }
  void Undo() { ui.Key('Z', kModControl); }
  std::string Sel() {
    int a = 0, b = 0;
    note.GetSel(a, b);
    return std::to_string(a) + "," + std::to_string(b);
  }

  TestDriver ui;
  NotingPage page;
  Edit note;
};

TEST_F(FieldUndo, CtrlZTakesBackTheTypedRunAndASecondBringsItBack) {
  note.SetWindowText("Aula ");
  note.SetSel(5, 5);
  ui.Type(note, "magna");
  EXPECT_EQ(note.GetWindowText(), "Aula magna");
  int heard = page.changes;
  Undo();
  EXPECT_EQ(note.GetWindowText(), "Aula ") << "the whole typed run goes, at one Ctrl+Z";
  EXPECT_EQ(Sel(), "5,5");
  EXPECT_GT(page.changes, heard) << "the page hears of the undone text";
  Undo();
  EXPECT_EQ(note.GetWindowText(), "Aula magna") << "a second Ctrl+Z brings it back";
  EXPECT_EQ(Sel(), "10,10");
}

TEST_F(FieldUndo, ACaretMoveEndsTheRunAndPasteCutAndDeleteAreChangesOfTheirOwn) {
  note.SetWindowText("");
  ui.Type(note, "uno");
  ui.Key(kVkLeft);
  ui.Key(kVkRight);
  ui.Type(note, " due");
  Undo();
  EXPECT_EQ(note.GetWindowText(), "uno") << "typing after a caret move is a change of its own";

  note.SetWindowText("prima riga");
  note.SetSel(0, 5);
  ui.Key('X', kModControl);
  EXPECT_EQ(note.GetWindowText(), " riga");
  Undo();
  EXPECT_EQ(note.GetWindowText(), "prima riga") << "the cut is given back";
  EXPECT_EQ(Sel(), "0,5") << "with its selection";

  ui.headless().SetClipboardText("ultima");
  note.SetSel(0, 5);
  ui.Key('V', kModControl);
  EXPECT_EQ(note.GetWindowText(), "ultima riga");
  Undo();
  EXPECT_EQ(note.GetWindowText(), "prima riga") << "the paste is taken back";

  note.SetSel(10, 10);
  ui.Type(note, "\b\b");  // Backspace, as the screen hands it on
  EXPECT_EQ(note.GetWindowText(), "prima ri");
  Undo();
  EXPECT_EQ(note.GetWindowText(), "prima rig") << "one Backspace at a time";
  note.SetSel(0, 0);
  ui.Key(kVkDelete);
  EXPECT_EQ(note.GetWindowText(), "rima rig");
  Undo();
  EXPECT_EQ(note.GetWindowText(), "prima rig");
}

TEST_F(FieldUndo, TheProgramsTextAndAReadOnlyFieldLeaveNothingToUndo) {
  ui.Type(note, "appunto");
  note.SetWindowText("dal programma");
  EXPECT_FALSE(note.CanUndo());
  Undo();
  EXPECT_EQ(note.GetWindowText(), "dal programma");

  ui.Type(note, "x");
  note.SetReadOnly(true);
  std::string before = note.GetWindowText();
  Undo();
  EXPECT_EQ(note.GetWindowText(), before) << "a read-only field keeps its text";
}

}  // namespace
}  // namespace kt::ui
