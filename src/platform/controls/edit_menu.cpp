// The menu of an edit field (see edit.h): what a right click opens in a GTK
// or Qt field, built from the layer's own pop-up menu, so a test and a
// screenshot see the same menu. Its captions are the layer's own texts in
// the user's language (layer_language.h); each item does exactly what its
// key does, through the same member (Undo, Cut, Copy, Paste, the Delete
// key's erase, Ctrl+A's selection), so a paste meets the field's rules and
// the page hears of it as of typing. A right click takes the keyboard to the
// field and leaves its caret and selection where they were (GTK's and Qt's
// way), so the menu acts on what the user had selected. Select All makes
// the text the primary selection too, as Ctrl+A does. The menu is made
// when it opens and thrown away when it closes: six items.
#include <algorithm>

#include "platform/controls/edit.h"
#include "platform/controls/popup_menu.h"
#include "platform/cp1252.h"
#include "platform/layer_language.h"
#include "platform/ui_backend.h"

namespace kt::ui {

namespace {

struct MenuCaptions {
  const char *undo, *cut, *copy, *paste, *erase, *select_all;
};

// Italian, German, English, as the desktops' own fields say them.
const MenuCaptions kCaptions[3] = {
    {"Annulla", "Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto"},
    {"Rückgängig"_cp, "Ausschneiden", "Kopieren", "Einfügen"_cp, "Löschen"_cp, "Alles auswählen"_cp},
    {"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"},
};

}  // namespace

int Edit::TrackEditMenu(Point screen) {
  const MenuCaptions& t = kCaptions[layer_language()];
  int a = std::min(sel_start_, sel_end_), b = std::max(sel_start_, sel_end_), n = GetWindowTextLength();
  bool selected = a != b;
  bool shown = !(GetStyle() & kEsPassword);  // a password's text is neither copied nor cut
  // A read-only or greyed field's text can be copied, never changed.
  bool editable = !IsReadOnly() && IsEnabledWithAncestors();
  PopupMenu menu;
  auto item = [&](int id, const char* caption, bool does_something) {
    menu.AppendMenu(does_something ? kMfString : kMfGrayed, id, caption);
  };
  if (editable) {
    item(kEditMenuUndo, t.undo, can_undo_);
    menu.AppendMenu(kMfSeparator);
    item(kEditMenuCut, t.cut, selected && shown);
  }
  item(kEditMenuCopy, t.copy, selected && shown);
  if (editable) {
    item(kEditMenuPaste, t.paste, !backend().GetClipboardText().empty());
    item(kEditMenuDelete, t.erase, selected);
  }
  menu.AppendMenu(kMfSeparator);
  item(kEditMenuSelectAll, t.select_all, n > 0 && (a > 0 || b < n));
  WindowHandle self = handle();
  int chosen = menu.TrackPopupMenu(kTpmReturnCmd, screen.x, screen.y, this);
  // The field may have gone while the menu was up (its page closed).
  if (FromHandle(self) != this) return 0;
  switch (chosen) {
    case kEditMenuUndo: Undo(); break;
    case kEditMenuCut: Cut(); break;
    case kEditMenuCopy: Copy(); break;
    case kEditMenuPaste: Paste(); break;
    case kEditMenuDelete: EraseSel(); break;
    case kEditMenuSelectAll:
      SetSel(0, -1);
      PublishSelection();
      break;
    default: return 0;
  }
  ShowCaret();
  return chosen;
}

void Edit::OnRButtonDown(Point p, unsigned) {
  if (IsEnabledWithAncestors()) SetFocus();
  TrackEditMenu(ClientToScreen(p));
}

Point Edit::MenuPointFromKeyboard() const {
  Rect r = GetClientRect();
  if (!(GetStyle() & kEsMultiLine)) return {0, r.bottom};
  int line_height = std::max(1, backend().metrics().LineHeight(GetFont()));
  int below = 2 + (LineFromChar(sel_end_) - first_line_ + 1) * line_height;
  return {0, std::clamp(below, 0, r.bottom)};
}

}  // namespace kt::ui
