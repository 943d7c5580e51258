// The menu a right click opens in a text field, as in GTK and Qt programs:
// Undo, Cut, Copy, Paste, Delete and Select All in the user's language,
// greyed where they would do nothing; a read-only or greyed field offers
// Copy and Select All only. It is the layer's pop-up menu (the driver sees
// what the screen shows), at the pointer and inside the screen; Shift+F10
// and the Menu key open it too; Esc or a click elsewhere closes it with no
// effect. Each item does what its key does: a paste meets the field's
// length limit, number and upper-case styles exactly as Ctrl+V and typing
// do, and the page hears EN_CHANGE for it; Undo takes back a paste alone
// and a typed run at once, also for the changes the screen's native entry
// hands the field. Items are written "~" when greyed, "|" a separator.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "field_page.h"
#include "platform/controls/edit.h"
#include "platform/controls/popup_menu.h"
#include "platform/layer_language.h"
#include "platform/test_driver.h"
#include "platform/ui_input.h"

namespace kt::ui {
namespace {

// The page notes its fields' change and full notifications.
class NotingPage : public Window {
 public:
  int changes = 0, full = 0;

 protected:
  bool OnCommand(WParam w, LParam) override {
    if (command_code(w) == kEnChange) ++changes;
    if (command_code(w) == kEnMaxText) ++full;
    return true;
  }
};

using Sel = std::pair<int, int>;

std::vector<std::string> shown_items(const PopupMenu& m) {
  std::vector<std::string> out;
  for (const MenuItem& item : m.items())
    out.push_back((item.flags & kMfSeparator) ? "|" : ((item.flags & kMfGrayed) ? "~" : "") + item.text);
  return out;
}

class FieldMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(create_field_page(page, &line, &note));
  }
  void TearDown() override { EXPECT_EQ(ui.Problems(), std::vector<std::string>{}); }

  // The items a right click on the field shows; the menu is closed after.
  std::vector<std::string> ItemsOf(Edit& field) {
    std::vector<std::string> items;
    ui.OnNextMenu([&](PopupMenu& m) {
      items = shown_items(m);
      m.Cancel();
    });
    EXPECT_TRUE(ui.RightClick(field));
    return items;
  }
  // A right click on the field and the item of that caption chosen.
  void Choose(Edit& field, const char* caption) {
    ui.ChooseNextMenuItem(caption);
    EXPECT_TRUE(ui.RightClick(field));
    EXPECT_EQ(ui.PendingSteps(), 0u) << caption;
  }
  void Set(Edit& field, const char* text, Sel sel, std::uint32_t add_style = 0) {
    field.ModifyStyle(kEsNumber | kEsUpperCase | kEsPassword | kEsReadOnly, add_style);
    field.SetWindowText(text);
    field.SetSel(sel.first, sel.second);
    page.changes = page.full = 0;  // the program's own text is told too
  }
  static Sel SelOf(const Edit& e) {
    int a = 0, b = 0;
    e.GetSel(a, b);
    return {a, b};
  }

  TestDriver ui;
  NotingPage page;
  Edit line, note;
};

TEST_F(FieldMenu, ARightClickOpensTheMenuGreyedWhereAnItemWouldDoNothing) {
  const std::vector<std::string> none = {"~Annulla", "|", "~Taglia", "~Copia", "~Incolla", "~Elimina", "|",
                                         "~Seleziona tutto"};
  struct Case {
    const char* id;
    bool multi;
    const char* text;
    Sel sel;
    std::uint32_t style;
    const char* clipboard;
    std::vector<std::string> items;
  } cases[] = {
      {"M1 empty field and clipboard", false, "", {0, 0}, 0, "", none},
      {"M2 a caret only, a clipboard", false, "Rossi", {2, 2}, 0, "Bianchi",
       {"~Annulla", "|", "~Taglia", "~Copia", "Incolla", "~Elimina", "|", "Seleziona tutto"}},
      {"M3 a selection", false, "Rossi", {0, 3}, 0, "",
       {"~Annulla", "|", "Taglia", "Copia", "~Incolla", "Elimina", "|", "Seleziona tutto"}},
      {"M4 all of it selected", false, "Rossi", {5, 0}, 0, "x",
       {"~Annulla", "|", "Taglia", "Copia", "Incolla", "Elimina", "|", "~Seleziona tutto"}},
      {"M5 a password is neither copied nor cut", false, "segreto", {0, 3}, kEsPassword, "x",
       {"~Annulla", "|", "~Taglia", "~Copia", "Incolla", "Elimina", "|", "Seleziona tutto"}},
      {"M6 read-only: Copy and Select All only", false, "Rossi", {0, 3}, kEsReadOnly, "x",
       {"Copia", "|", "Seleziona tutto"}},
      {"M7 read-only, nothing selected", false, "Rossi", {5, 5}, kEsReadOnly, "x", {"~Copia", "|", "Seleziona tutto"}},
      {"M8 a multi-line field", true, "riga\r\naltra", {0, 4}, 0, "x",
       {"~Annulla", "|", "Taglia", "Copia", "Incolla", "Elimina", "|", "Seleziona tutto"}},
  };
  for (const Case& c : cases) {
    Edit& field = c.multi ? note : line;
    Set(field, c.text, c.sel, c.style);
    ui.headless().SetClipboardText(c.clipboard);
    EXPECT_EQ(ItemsOf(field), c.items) << c.id;
    EXPECT_EQ(Window::GetFocus(), &field) << c.id << ": the right click takes the keyboard to the field";
    EXPECT_EQ(SelOf(field), c.sel) << c.id << ": and leaves the selection where it was";
  }
  // A change the user made can be undone.
  Set(line, "Rossi", {5, 5});
  ui.Type(line, "ni");
  std::vector<std::string> items = ItemsOf(line);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front(), "Annulla");
}

// Each row pastes one clipboard into a field holding "12" (caret at its
// end, or the multi-line field) through the menu and through Ctrl+V: the
// same text, beeps and notifications both ways.
TEST_F(FieldMenu, APasteMeetsTheFieldsRulesAsTypingDoesAndIsToldAsAChange) {
  struct Case {
    const char* id;
    bool multi;
    std::uint32_t style;
    int limit;
    const char* clipboard;
    const char* after;
    int beeps, changes, full;
  } cases[] = {
      {"P1 plain", false, 0, 0, "3 aule", "123 aule", 0, 1, 0},
      {"P2 cut to the limit", false, 0, 5, "3456789", "12345", 1, 1, 1},
      {"P3 no room left", false, 0, 2, "3", "12", 1, 0, 1},
      {"P4 digits in a number field", false, kEsNumber, 0, "345", "12345", 0, 1, 0},
      {"P5 a letter refuses it whole", false, kEsNumber, 0, "3a4", "12", 1, 0, 0},
      {"P6 upper case", false, kEsUpperCase, 0, "\xE8 aula", "12\xC8 AULA", 0, 1, 0},
      {"P7 the first line in a one-line field", false, 0, 0, "prima\r\nseconda", "12prima", 0, 1, 0},
      {"P8 lines in a multi-line field", true, 0, 0, "prima\r\nseconda", "12prima\r\nseconda", 0, 1, 0},
  };
  for (const Case& c : cases)
    for (bool menu : {true, false}) {
      std::string id = std::string(c.id) + (menu ? " (menu)" : " (Ctrl+V)");
      Edit& field = c.multi ? note : line;
      Set(field, "12", {2, 2}, c.style);
      field.SetLimitText(c.limit);
      ui.headless().SetClipboardText(c.clipboard);
      field.SetFocus();
      ui.ClearBeeps();
      page.changes = page.full = 0;
      if (menu) Choose(field, "Incolla");
      else ui.Key('V', kModControl);
      EXPECT_EQ(field.GetWindowText(), c.after) << id;
      EXPECT_EQ(ui.beeps(), c.beeps) << id;
      EXPECT_EQ(page.changes, c.changes) << id;
      EXPECT_EQ(page.full, c.full) << id;
      field.SetLimitText(0);
    }
}

TEST_F(FieldMenu, CutCopyDeleteAndSelectAllDoWhatTheirKeysDo) {
  Set(line, "Aula magna", {5, 10});
  ui.headless().SetClipboardText("");
  Choose(line, "Copia");
  EXPECT_EQ(ui.headless().GetClipboardText(), "magna");
  EXPECT_EQ(line.GetWindowText(), "Aula magna");
  EXPECT_EQ(page.changes, 0) << "a copy changes nothing";
  Choose(line, "Seleziona tutto");
  EXPECT_EQ(SelOf(line), (Sel{0, 10}));
  line.SetSel(4, 10);
  Choose(line, "Taglia");
  EXPECT_EQ(line.GetWindowText(), "Aula");
  EXPECT_EQ(ui.headless().GetClipboardText(), " magna");
  EXPECT_EQ(page.changes, 1);
  line.SetSel(0, 2);
  Choose(line, "Elimina");
  EXPECT_EQ(line.GetWindowText(), "la");
  EXPECT_EQ(ui.headless().GetClipboardText(), " magna") << "a deletion leaves the clipboard alone";
  EXPECT_EQ(page.changes, 2);
  // In a multi-line field the same.
  Set(note, "prima\r\nseconda", {0, 7});
  Choose(note, "Taglia");
  EXPECT_EQ(note.GetWindowText(), "seconda");
  EXPECT_EQ(ui.headless().GetClipboardText(), "prima\r\n");
}

TEST_F(FieldMenu, EscOrAClickElsewhereClosesTheMenuWithNoEffect) {
  Set(line, "Aula magna", {0, 4});
  ui.headless().SetClipboardText("x");
  line.SetFocus();
  ui.OnNextMenu([&](PopupMenu&) { ui.Key(kVkEscape); });
  ui.RightClick(line);
  EXPECT_EQ(ui.PendingSteps(), 0u) << "the menu came up";
  EXPECT_EQ(PopupMenu::Tracking(), nullptr);
  // A click on the other field, while the menu is up, only closes it.
  ui.OnNextMenu([&](PopupMenu&) {
    Point in_note = page.ScreenToClient(note.ClientToScreen(Point{20, 20}));
    input_mouse(page, kMsgLButtonDown, in_note);
    input_mouse(page, kMsgLButtonUp, in_note);
  });
  ui.RightClick(line);
  EXPECT_EQ(ui.PendingSteps(), 0u) << "the menu came up";
  EXPECT_EQ(PopupMenu::Tracking(), nullptr);
  ui.Pump();
  EXPECT_EQ(line.GetWindowText(), "Aula magna");
  EXPECT_EQ(SelOf(line), (Sel{0, 4}));
  EXPECT_EQ(ui.headless().GetClipboardText(), "x");
  EXPECT_EQ(page.changes, 0);
  EXPECT_EQ(Window::GetFocus(), &line) << "the click elsewhere went nowhere";
}

TEST_F(FieldMenu, UndoTakesBackTheMenusPasteAloneAndTheTypedRunAtOnce) {
  for (Edit* field : {&line, &note}) {
    Set(*field, "", {0, 0});
    ui.Type(*field, "Rossi");
    ui.headless().SetClipboardText(" Mario");
    Choose(*field, "Incolla");
    ui.Type(*field, "!");
    EXPECT_EQ(field->GetWindowText(), "Rossi Mario!");
    Choose(*field, "Annulla");
    EXPECT_EQ(field->GetWindowText(), "Rossi Mario") << "the typed run after the paste";
    Set(*field, "", {0, 0});
    ui.Type(*field, "Rossi");
    Choose(*field, "Incolla");
    int heard = page.changes;
    Choose(*field, "Annulla");
    EXPECT_EQ(field->GetWindowText(), "Rossi") << "the paste alone, the typing before it kept";
    EXPECT_EQ(SelOf(*field), (Sel{5, 5}));
    EXPECT_EQ(page.changes, heard + 1) << "the page hears of the undone text";
    ui.Key('Z', kModControl);
    EXPECT_EQ(field->GetWindowText(), "Rossi Mario") << "Ctrl+Z brings it back";
    Choose(*field, "Annulla");
    ui.Key('Z', kModControl);
    EXPECT_EQ(field->GetWindowText(), "Rossi Mario");
    Choose(*field, "Annulla");
    Choose(*field, "Annulla");
    EXPECT_EQ(field->GetWindowText(), "Rossi Mario");
  }
}

// The screen's native entry over a one-line field hands each change to the
// field (Edit::TakeEntryChange): Ctrl+Z takes them back by the same steps
// as the field's own typing, and the field's rules hold for them.
TEST_F(FieldMenu, TheNativeEntrysChangesAreUndoneByTheFieldsOwnSteps) {
  Set(line, "", {0, 0});
  line.SetFocus();
  line.TakeEntryChange("R", 1, 1, true);
  line.TakeEntryChange("Ro", 2, 2, true);
  line.TakeEntryChange("Ros", 3, 3, true);
  line.TakeEntryChange("Ros Mario", 9, 9, false);  // a paste in the entry
  line.TakeEntryChange("Ros Mario!", 10, 10, true);
  EXPECT_EQ(page.changes, 5);
  ui.Key('Z', kModControl);
  EXPECT_EQ(line.GetWindowText(), "Ros Mario");
  line.TakeEntryChange("Ros Mario?", 10, 10, true);
  line.TakeEntryChange("Ros Mario", 9, 9, false);  // Backspace
  line.TakeEntryChange("Ros ", 4, 4, false);       // the word selected and cut
  ui.Key('Z', kModControl);
  EXPECT_EQ(line.GetWindowText(), "Ros Mario") << "the cut alone";
  // The typed run before a paste comes back at one Ctrl+Z once the paste is given back.
  Set(line, "", {0, 0});
  line.TakeEntryChange("a", 1, 1, true);
  line.TakeEntryChange("ab", 2, 2, true);
  line.SetSel(0, 2);  // the entry's selection, handed over
  line.TakeEntryChange("XY", 2, 2, false);
  ui.Key('Z', kModControl);
  EXPECT_EQ(line.GetWindowText(), "ab");
  EXPECT_EQ(SelOf(line), (Sel{0, 2})) << "the selection the paste replaced";
  // A caret move ends the run.
  Set(line, "", {0, 0});
  line.TakeEntryChange("ab", 2, 2, true);
  line.SetSel(0, 0);
  line.TakeEntryChange("xab", 1, 1, true);
  ui.Key('Z', kModControl);
  EXPECT_EQ(line.GetWindowText(), "ab");
  // The rules: a letter in a number field is refused whole, the limit cuts.
  Set(line, "12", {2, 2}, kEsNumber);
  ui.ClearBeeps();
  line.TakeEntryChange("12a3", 4, 4, false);
  EXPECT_EQ(line.GetWindowText(), "12");
  EXPECT_EQ(SelOf(line), (Sel{2, 2}));
  EXPECT_EQ(ui.beeps(), 1);
  Set(line, "12", {0, 0}, kEsNumber);
  line.SetLimitText(4);
  line.TakeEntryChange("345612", 4, 4, false);
  EXPECT_EQ(line.GetWindowText(), "3412");
  EXPECT_EQ(page.full, 1);
  line.SetLimitText(0);
}

TEST_F(FieldMenu, AReadOnlyOrGreyedFieldsTextCanBeSelectedAndCopied) {
  for (bool greyed : {false, true}) {
    const char* id = greyed ? "greyed" : "read-only";
    Set(line, "Aula magna", {2, 2}, greyed ? 0 : kEsReadOnly);
    page.SetFocus();
    line.EnableWindow(!greyed);
    ui.headless().SetClipboardText("");
    EXPECT_EQ(ItemsOf(line), (std::vector<std::string>{"~Copia", "|", "Seleziona tutto"})) << id;
    Choose(line, "Seleziona tutto");
    EXPECT_EQ(SelOf(line), (Sel{0, 10})) << id;
    Choose(line, "Copia");
    EXPECT_EQ(ui.headless().GetClipboardText(), "Aula magna") << id;
    EXPECT_EQ(line.GetWindowText(), "Aula magna") << id;
    EXPECT_EQ(page.changes, 0) << id;
    EXPECT_EQ(Window::GetFocus() == &line, !greyed) << id << ": a greyed field never takes the keyboard";
    // What is selected is lit, for the user to see what a Copy takes.
    DisplayList shown = ui.Render(line);
    bool lit = false;
    for (const DrawItemOp* op : shown.ForControl(line.GetDlgCtrlID()))
      lit = lit || (op->op == DrawOp::kFill && op->color == kHighlightColor);
    EXPECT_TRUE(lit) << id;
    line.EnableWindow(true);
  }
  // A selection made before the field was greyed is not the user's choice any more.
  line.SetFocus();
  line.SetSel(0, 4);
  line.EnableWindow(false);
  EXPECT_EQ(ItemsOf(line), (std::vector<std::string>{"~Copia", "|", "Seleziona tutto"}));
  EXPECT_FALSE(ui.Click(line)) << "a left click on a greyed field is refused as before";
}

TEST_F(FieldMenu, TheCaptionsSpeakTheUsersLanguage) {
  Set(line, "Rossi", {0, 0});
  ui.headless().SetClipboardText("x");
  struct Case {
    int language;
    std::vector<std::string> items;
  } cases[] = {
      {1, {"~R\xFC" "ckg\xE4ngig", "|", "~Ausschneiden", "~Kopieren", "Einf\xFCgen", "~L\xF6schen", "|",
           "Alles ausw\xE4hlen"}},
      {2, {"~Undo", "|", "~Cut", "~Copy", "Paste", "~Delete", "|", "Select All"}},
      {0, {"~Annulla", "|", "~Taglia", "~Copia", "Incolla", "~Elimina", "|", "Seleziona tutto"}},
      {7, {"~Annulla", "|", "~Taglia", "~Copia", "Incolla", "~Elimina", "|", "Seleziona tutto"}},
  };
  static int language = 0;
  set_layer_language_source([] { return language; });
  for (const Case& c : cases) {
    language = c.language;
    EXPECT_EQ(ItemsOf(line), c.items) << c.language;
  }
  set_layer_language_source(nullptr);
}

TEST_F(FieldMenu, TheMenuOpensAtThePointerOrUnderTheFieldAndStaysOnTheScreen) {
  Set(line, "Rossi", {0, 0});
  Rect menu;
  auto where = [&] {
    ui.OnNextMenu([&](PopupMenu& m) {
      menu = m.MenuWindow()->GetWindowRect();
      m.Cancel();
    });
  };
  where();
  ui.RightClick(line);
  EXPECT_EQ(menu.TopLeft(), line.ClientToScreen(line.GetClientRect().Center()));
  // From the keyboard: under the field, at its left edge.
  line.SetFocus();
  for (auto [key, mods] : {std::pair<int, unsigned>{kVkF10, kModShift}, {kVkApps, 0u}}) {
    where();
    ui.Key(key, mods);
    EXPECT_EQ(ui.PendingSteps(), 0u) << key;
    EXPECT_EQ(menu.TopLeft(), line.ClientToScreen(Point{0, line.GetClientRect().bottom})) << key;
  }
  // Near the screen's bottom right corner it opens above and to the left of the pointer.
  line.MoveWindow(Rect{10, 200, 300, 220});
  ui.headless().SetWorkArea({0, 0, 200, 250});
  where();
  ui.RightClick(line);
  Point at = line.ClientToScreen(line.GetClientRect().Center());
  EXPECT_EQ((Point{menu.right, menu.bottom}), at);
  EXPECT_GE(menu.left, 0);
  EXPECT_GE(menu.top, 0);
}

}  // namespace
}  // namespace kt::ui
