// The page the text-field tests type into: a one-line field (id 71, from
// (10,10) to (300,30)) above a multi-line field (id 72, from (10,40) to
// (300,140)) on a 400 x 300 pop-up; either field may be left out.
#pragma once

#include "platform/controls/edit.h"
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

}  // namespace kt::ui
