// Edit fields, one line or many: 1252 text with a length limit, a selection
// (start and end; the caret is the end), read-only, upper-case, number-only
// and password styles, cut, copy and paste through the backend's clipboard.
// Typing replaces the selection; a character that would pass the limit is
// refused with a beep and EN_MAXTEXT. Every change of the text, typed or set
// by SetWindowText, tells the parent EN_UPDATE then EN_CHANGE; focus changes
// tell EN_SETFOCUS and EN_KILLFOCUS. Lines of a multi-line field end with
// "\r\n"; Enter adds one only with the want-return style. A multi-line
// field wraps its lines at its edge (unless it scrolls sideways) and, with
// the vertical-scroll style, draws a scroll bar at its right edge while its
// text has more lines than fit; a log shown through SetLogText follows its
// newest line until the user scrolls up to read. Keys and clicks select as
// in GTK and Qt fields: Left and Right with a selection end it at its start
// or end, Ctrl with them goes a word, Shift+click or a drag with the button
// held extends it from its anchor, a double click takes a word and a triple
// click the line (a one-line field's whole text); a drag after either goes
// on by whole words or whole lines, as in GTK; held above or below a
// multi-line field, it goes on scrolling the lines in. A right click (or
// Shift+F10, or the Menu key) opens the field's menu, as in GTK and Qt
// programs (edit_menu.cpp). As in every X11 field, a selection the user
// makes (a drag, a double or triple click, Shift with the keys that move,
// Select All) becomes the desktop's primary selection, apart from the
// clipboard (a password's never does), and a middle click pastes the
// primary selection where it points (see OnMButtonDown).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

namespace kt::ui {

class TextMetrics;

// The word a double click takes at a place of a text: the run of letters
// and digits (accented ones too) touching it; start == end where none
// does. The native entry over a one-line field takes words by it too.
struct TextSpan {
  int start = 0, end = 0;
};
TextSpan word_at(std::string_view text, int at);

// The items of a field's menu, by command id.
inline constexpr int kEditMenuUndo = 0xE101, kEditMenuCut = 0xE102, kEditMenuCopy = 0xE103,
                     kEditMenuPaste = 0xE104, kEditMenuDelete = 0xE105, kEditMenuSelectAll = 0xE106;

class Edit : public Window {
 public:
  const char* ClassName() const override { return "Edit"; }
  bool Create(std::uint32_t style, const Rect& r, Window* parent, int id);

  void SetWindowText(std::string_view text) override;
  void SetLimitText(int max_chars) { limit_ = max_chars <= 0 ? kDefaultLimit : max_chars; }
  void LimitText(int max_chars) { SetLimitText(max_chars); }
  int GetLimitText() const { return limit_; }
  // end -1: to the end of the text; start -1: no selection.
  void SetSel(int start, int end);
  void GetSel(int& start, int& end) const { start = sel_start_; end = sel_end_; }
  void ReplaceSel(std::string_view text);
  void SetReadOnly(bool read_only);
  bool IsReadOnly() const { return (GetStyle() & kEsReadOnly) != 0; }
  int GetLineCount() const;
  // Multi-line fields: the first line shown, and scrolling by lines. Lines
  // here are the lines as shown (a wrapped line counts once per piece); the
  // last line can come up to the bottom of the field, no further.
  int GetFirstVisibleLine() const { return first_line_; }
  void LineScroll(int lines);
  // How many lines the field shows (the last may reach half a line into its margin).
  int VisibleLineCount() const;
  // The shown line that holds a character of the text.
  int LineFromChar(int index) const;
  // The bar drawn at the right edge (empty when none is drawn).
  Rect ScrollBarRect() const;
  // Replaces the text of a log the program keeps adding lines to, whose
  // oldest lines may go from its top: a field that showed its last line
  // shows the new last line; one the user scrolled up keeps showing the
  // lines the user was reading, as long as they are still there.
  void SetLogText(std::string_view text);
  std::string GetLine(int index) const;
  void Clear() { ReplaceSel(""); }
  // Copy, cut and paste as Ctrl+C, Ctrl+X and Ctrl+V do them: a cut and a
  // paste are changes the user made (one step of Undo each), and a paste
  // meets the field's rules as typing does (see Type).
  void Copy() const;
  void Cut();
  void Paste();
  // Ctrl+Z: gives back the text and selection before the user's last change
  // (a run of typed characters is one change; a paste, a cut, a deletion
  // are one each), and a second Ctrl+Z the change again, as the system's
  // fields do. A text the program sets leaves nothing to undo. False when
  // there is nothing to give back.
  bool Undo();
  bool CanUndo() const { return can_undo_; }
  // The field's menu, as GTK and Qt fields have it: Undo, Cut, Copy, Paste,
  // Delete and Select All in the user's language (layer_language.h), greyed
  // where they would do nothing (no selection, nothing to undo, an empty
  // clipboard, a password's text); a read-only or greyed field offers Copy
  // and Select All only. It is the layer's own pop-up menu, its corner at a
  // point of the screen; the item chosen does what its key does, and Esc or
  // a click elsewhere closes it with no effect. Returns the item chosen, 0
  // for none.
  int TrackEditMenu(Point screen);
  // A change the user made in a native entry over the field (the screen's
  // one-line entry): the text became `text`, selected from `anchor` to
  // `caret`. It is taken as the same change typed or pasted in the core
  // would be: the part put in meets the field's rules (refused with a beep,
  // or cut to the limit), the parent hears EN_UPDATE and EN_CHANGE, and
  // Undo takes it back as one step, on its own or (`typing`: a key typed)
  // with the run of keys typed before it.
  void TakeEntryChange(std::string_view text, int anchor, int caret, bool typing);
  // A selection the user made in the native entry (keys, mouse) without
  // changing the text: the field's own, and the primary selection as one
  // made in the core is.
  void TakeEntrySelection(int anchor, int caret);

  unsigned GetDlgCode(int key) const override;
  void OnPaint(DeviceContext& dc) override;
  static constexpr int kDefaultLimit = 30000;

 protected:
  void OnChar(unsigned char ch, unsigned mods) override;
  void OnKeyDown(int key, unsigned mods) override;
  void OnLButtonDown(Point p, unsigned mods) override;
  void OnLButtonDblClk(Point p, unsigned mods) override;
  void OnMouseMove(Point p, unsigned mods) override;
  void OnLButtonUp(Point p, unsigned mods) override;
  void OnRButtonDown(Point p, unsigned mods) override;
  // Pastes the primary selection at the character boundary clicked, as GTK
  // and FLTK fields do: the caret goes there first, so the field's own
  // selection stays in its text, unless the click falls inside it (ends
  // included), which then is replaced. A field that had not the keyboard
  // showed no selection, so there the caret always goes to the click. The
  // paste meets the field's rules as Ctrl+V's does (a read-only field beeps
  // and takes nothing) and is one step of Undo.
  void OnMButtonDown(Point p, unsigned mods) override;
  void OnMouseWheel(int delta, Point p) override;
  void OnTimer(WParam id) override;
  void OnSetFocus(Window* old) override;
  void OnKillFocus(Window* next) override;
  void OnEnable(bool enable) override;
  void OnDestroy() override;

 private:
  // Replaces the selection with what the user typed or pasted, by the
  // field's rules: nothing in a read-only field, the first line only in a
  // one-line field, digits only in a number field (anything else refused
  // whole), upper case in an upper-case field, and no more than the length
  // limit leaves room for (cut to it, with a beep and EN_MAXTEXT). A refusal
  // beeps and changes nothing. `typing`: a key typed, which Undo takes back
  // with the keys typed just before it.
  bool Type(std::string_view text, bool typing);
  // Deletes the selection as the user does (one step of Undo).
  void EraseSel();
  // Where the menu opens from the keyboard: under the caret's line, at the
  // field's left edge (client coordinates).
  Point MenuPointFromKeyboard() const;
  void Changed();
  // Makes the selected text the primary selection (nothing when none is
  // selected, or the field holds a password).
  void PublishSelection() const;
  // The shown lines of a text (views into it), the rectangle they are drawn
  // in, and whether the scroll bar is drawn beside them.
  struct Layout {
    std::vector<std::string_view> lines;
    Rect inner;
    bool bar = false;
  };
  Layout LayOut(const TextMetrics& m, const Font& f, std::string_view text) const;
  int LastFirstLine(const Layout& l, int line_height) const;
  // The character boundary a click at a point of the client area goes to;
  // `beyond`: a point above a multi-line field goes to the line before the
  // first shown (a drag goes on up).
  int CharFromPoint(Point p, bool beyond = false) const;
  // Scrolls a multi-line field to show the caret's line.
  void ShowCaret();
  // What the mouse selects by: characters after a press, words after a
  // double click, lines after a triple click (until the button goes up).
  enum class Unit { kChar, kWord, kLine };
  // The word or line (as unit_) at a place of the text.
  TextSpan UnitAt(const std::string& text, int at) const;
  // Runs the selection from the unit first taken to the unit at a place.
  void SelectUnitsTo(int at);

  // Runs the selection to a point while the button is held (by unit_).
  void DragTo(Point p);

  Unit unit_ = Unit::kChar;
  TextSpan first_unit_;
  // While a drag is held above or below a multi-line field, its lines go
  // on scrolling in on a timer, the mouse still (as in GTK), from the last
  // point the mouse was at.
  static constexpr WParam kEdgeScrollTimer = 0x4544;
  static constexpr std::uint32_t kEdgeScrollMs = 50;
  bool edge_scrolling_ = false;
  Point drag_point_{};

  // Keeps what Undo gives back before a change the user makes; `typing`:
  // a typed character, which goes on the run of characters typed before it.
  void NoteUndo(bool typing);
  std::string undo_text_;
  int undo_start_ = 0, undo_end_ = 0;
  bool can_undo_ = false;
  bool typing_run_ = false;

  int limit_ = kDefaultLimit;
  int sel_start_ = 0, sel_end_ = 0;
  int first_line_ = 0;
};

}  // namespace kt::ui
