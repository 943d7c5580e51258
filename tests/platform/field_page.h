// The page the text-field tests type into: a one-line field (id 71, from
// (10,10) to (300,30)) above a multi-line field (id 72, from (10,40) to
// (300,140)) on a 400 x 300 pop-up; either field may be left out.
#pragma once

#include <string>
#include <utility>

#include "platform/controls/edit.h"
#include "platform/test_driver.h"
#include "platform/window.h"

namespace kt::ui {

inline bool create_field_page(Window& page, Edit* line, Edit* note) {
  CreateParams p;
  p.style = kWsPopup | kWsVisible;
  p.rect = {0, 0, 400, 300};
  if (!page.CreateEx(p)) return false;
  p.class_name = "Edit";
  p.parent = &page;
  if (line != nullptr) {
    p.style = kEsAutoHScroll | kWsChild | kWsVisible | kWsTabStop;
    p.rect = {10, 10, 300, 30};
    p.id = 71;
    if (!line->CreateEx(p)) return false;
  }
  if (note != nullptr) {
    p.style = kEsMultiLine | kEsWantReturn | kWsChild | kWsVisible | kWsTabStop;
    p.rect = {10, 40, 300, 140};
    p.id = 72;
    if (!note->CreateEx(p)) return false;
  }
  return true;
}

// A field's selection as (start, end).
inline std::pair<int, int> selection_of(const Edit& e) {
  int a = 0, b = 0;
  e.GetSel(a, b);
  return {a, b};
}

// The point of a one-line field at the boundary after `prefix`.
inline Point line_point(TestDriver& ui, const Edit& line, const std::string& prefix) {
  return {ui.headless().metrics().TextWidth(line.GetFont(), prefix) + 2, 8};
}

// The point of a multi-line field at the boundary after `prefix` of its shown line `row`.
inline Point note_point(TestDriver& ui, const Edit& note, int row, const std::string& prefix) {
  const TextMetrics& m = ui.headless().metrics();
  int lh = m.LineHeight(note.GetFont());
  return {3 + m.TextWidth(note.GetFont(), prefix), 2 + row * lh + lh / 2};
}

}  // namespace kt::ui
