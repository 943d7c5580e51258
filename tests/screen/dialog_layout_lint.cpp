// The layout lint (see dialog_layout_lint.h). Templates hold at most a few
// hundred controls, so the overlap check compares every pair.
#include "screen/dialog_layout_lint.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "platform/controls/button.h"
#include "platform/controls/list_view.h"
#include "platform/device_context.h"
#include "platform/dialog.h"
#include "platform/fltk/replay_plan.h"

namespace kt::ui {

namespace {

// Advance widths of the 256 code page 1252 characters, Liberation Sans at
// 10 pixels (control characters 0), as the FLTK backend measures them.
constexpr float kRegular[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    3, 3, 4, 6, 6, 9, 7, 2, 3, 3, 4, 6, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 6, 6, 6, 6,
    10, 7, 7, 7, 7, 7, 6, 8, 7, 3, 5, 7, 6, 8, 7, 8, 7, 8, 7, 7, 6, 7, 7, 9, 7, 7, 6, 3, 3, 3, 5, 6,
    3, 6, 6, 5, 6, 6, 3, 6, 6, 2, 2, 5, 2, 8, 6, 6, 6, 6, 3, 5, 3, 6, 5, 7, 5, 5, 5, 3, 3, 3, 6, 4,
    6, 6, 2, 6, 3, 10, 6, 6, 3, 10, 7, 3, 10, 6, 6, 6, 6, 2, 2, 3, 3, 4, 6, 10, 3, 10, 5, 3, 9, 6, 5, 7,
    3, 3, 6, 6, 6, 6, 3, 6, 3, 7, 4, 6, 6, 3, 7, 6, 4, 5, 3, 3, 3, 6, 5, 3, 3, 3, 4, 6, 8, 8, 8, 6,
    7, 7, 7, 7, 7, 7, 10, 7, 7, 7, 7, 7, 3, 3, 3, 3, 7, 7, 8, 8, 8, 8, 8, 6, 8, 7, 7, 7, 7, 7, 7, 6,
    6, 6, 6, 6, 6, 6, 9, 5, 6, 6, 6, 6, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 6, 6, 6, 5, 6, 5,
};
constexpr float kBold[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    3, 3, 5, 6, 6, 9, 7, 2, 3, 3, 4, 6, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 6, 6, 6, 6,
    10, 7, 7, 7, 7, 7, 6, 8, 7, 3, 6, 7, 6, 8, 7, 8, 7, 8, 7, 7, 6, 7, 7, 9, 7, 7, 6, 3, 3, 3, 6, 6,
    3, 6, 6, 6, 6, 6, 3, 6, 6, 3, 3, 6, 3, 9, 6, 6, 6, 6, 4, 6, 3, 6, 6, 8, 6, 6, 5, 4, 3, 4, 6, 4,
    6, 6, 3, 6, 5, 10, 6, 6, 3, 10, 7, 3, 10, 6, 6, 6, 6, 3, 3, 5, 5, 4, 6, 10, 3, 10, 6, 3, 9, 6, 5, 7,
    3, 3, 6, 6, 6, 6, 3, 6, 3, 7, 4, 6, 6, 3, 7, 6, 4, 5, 3, 3, 3, 6, 6, 3, 3, 3, 4, 6, 8, 8, 8, 6,
    7, 7, 7, 7, 7, 7, 10, 7, 7, 7, 7, 7, 3, 3, 3, 3, 7, 7, 8, 8, 8, 8, 8, 6, 8, 7, 7, 7, 7, 7, 7, 6,
    6, 6, 6, 6, 6, 6, 9, 6, 6, 6, 6, 6, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 6, 6, 6, 6, 6, 6,
};
constexpr int kLineHeight = 13;

// Pixel size of the font: points times 5/4, rounded to nearest, with 8 points when none is set.
// For example, 8 points gives (40+2)/4 = 10 and 10 points gives 52/4 = 13; the tables below are
// for 10 pixels.
int font_pixels(const Font& font) { return ((font.points > 0 ? font.points : 8) * 5 + 2) / 4; }

// One line per problem: a line break of a caption is written as a backslash
// and "n", letters above ASCII as a backslash, "x" and two hex digits.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    unsigned char ch = static_cast<unsigned char>(c);
    if (ch == '\n') {
      out += "\\n";
    } else if (ch >= 0x80) {  // accented letters as hex, so the worklist stays ASCII
      const char* hex = "0123456789ABCDEF";
      // Each byte of 0x80 or above becomes four ASCII characters, high nibble first: byte 0xE9
      // gives ch>>4 = 14, 'E', and ch&15 = 9, '9', so "\xE9".
      out += {'\\', 'x', hex[ch >> 4], hex[ch & 15]};
    } else if (ch != '\r') {
      out += char(ch);
    }
  }
  return out;
}

// A null caption counts as empty. The result opens every lint line, and the worklist compares
// lines whole, so its wording must stay stable.
std::string where(const DialogTemplate& t, const ControlTemplate& c) {
  return "template " + std::to_string(t.id) + ", control " + std::to_string(c.id) + " \"" +
         escaped(c.caption ? c.caption : "") + "\"";
}

// Controls meant to have others lying on them (custom panels, group boxes, static rectangles and
// frames) are left out of the overlap pairs.
bool holds_others(const ControlTemplate& c) {
  std::string_view cls = c.class_name ? c.class_name : "";
  if (cls == "Custom") return true;
  if (cls == "Button") return (c.style & kBsTypeMask) == kBsGroupBox;
  if (cls == "Static") {
    std::uint32_t type = c.style & kSsTypeMask;
    // Takes the range of types from kSsBlackRect up to two past kSsBlackFrame, plus etched frames.
    return (type >= kSsBlackRect && type <= kSsBlackFrame + 2) || type == kSsEtchedFrame;  // rectangles, frames
  }
  return false;
}

}  // namespace

int ScreenFontMetrics::TextWidth(const Font& font, std::string_view text) const {
  const float* widths = font.bold ? kBold : kRegular;
  double sum = 0;
  // Widths are summed at 10 pixels and scaled by font_pixels/10 before rounding. A sum of 50 is 50
  // pixels at 8 points and 65 at 10 points. A tab is measured as a space.
  for (char ch : text) sum += widths[static_cast<unsigned char>(ch == '\t' ? ' ' : ch)];
  return int(std::lround(sum * font_pixels(font) / 10.0));
}

// Scales the 13-pixel line at 10 pixels, rounding: 10 pixels gives (130+5)/10 = 13 and 13 pixels
// gives (169+5)/10 = 17.
int ScreenFontMetrics::LineHeight(const Font& font) const { return (kLineHeight * font_pixels(font) + 5) / 10; }

std::vector<std::string> lint_dialog_on_screen(const DialogTemplate& t, const TextMetrics& metrics, Size screen) {
  // Child and sizeable templates give no line at all.
  if (t.style & (kWsChild | kWsThickFrame)) return {};
  Font font;
  font.face = t.font_face ? t.font_face : "MS Sans Serif";
  font.points = t.font_points;
  Rect r = dialog_units_to_pixels(0, 0, t.cx, t.cy, metrics.DialogBaseUnits(font));
  constexpr int kTitleBar = 24, kBorders = 6;
  // Adds borders on both axes and the title bar to the height only, so a 300x200 client needs
  // 306x230 pixels.
  int width = r.Width() + kBorders, height = r.Height() + kTitleBar + kBorders;
  // A dialog exactly the screen's size still fits.
  if (width <= screen.cx && height <= screen.cy) return {};
  return {"template " + std::to_string(t.id) + ": " + std::to_string(width) + "x" + std::to_string(height) +
          " pixels, more than a " + std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + " screen shows"};
}

std::vector<std::string> lint_dialog_layout(const DialogTemplate& t, const TextMetrics& metrics,
                                            const ShownCaption& caption, const std::vector<SharedPlace>& shared) {
  std::vector<std::string> out;
  Font font;
  font.face = t.font_face ? t.font_face : "MS Sans Serif";
  font.points = t.font_points;
  Size base = metrics.DialogBaseUnits(font);
  int line = metrics.LineHeight(font);
  // A drop-down combo box's template height is that of its open list; on
  // the page it takes one field.
  auto px = [&](const ControlTemplate& c) {
    Rect r = dialog_units_to_pixels(c.x, c.y, c.cx, c.cy, base);
    if (std::string_view(c.class_name ? c.class_name : "") == "ComboBox" && (c.style & kCbsTypeMask) != kCbsSimple)
      r.bottom = std::min(r.bottom, r.top + line + 8);
    return r;
  };
  for (const ControlTemplate& c : t.controls) {
    // Works in dialog units on the template and runs before any caption test, so controls skipped
    // below are still checked. A control touching the dialog's edge passes.
    if (c.x < 0 || c.y < 0 || c.x + c.cx > t.cx || c.y + c.cy > t.cy)
      out.push_back(where(t, c) + ": outside the dialog");
    std::string text = caption ? caption(t, c) : std::string(c.caption ? c.caption : "");
    std::string_view cls = c.class_name ? c.class_name : "";
    // Empty captions and captions beginning with "ac_" are not measured.
    if (text.empty() || text.rfind("ac_", 0) == 0) continue;
    Rect r = px(c);
    int room = 0;
    bool wraps = false;
    if (cls == "Static") {
      std::uint32_t type = c.style & kSsTypeMask;
      // Of the static types, only left, centre and right (which wrap) and simple and left-no-wrap
      // (one line) carry text to measure.
      if (type > kSsRight && type != kSsSimple && type != kSsLeftNoWordWrap) continue;
      room = r.Width();
      wraps = type <= kSsRight;
    } else if (cls == "Button") {
      std::uint32_t type = c.style & kBsTypeMask;
      if (c.style & kBsBitmap) continue;
      if (type == kBsGroupBox) {
        // The caption sits inside the box's frame, so 16 pixels of the width are not available.
        room = r.Width() - 16;
      } else if (!(c.style & kBsPushLike) &&
                 (type == kBsCheckBox || type == kBsAutoCheckBox || type == kBs3State || type == kBsAuto3State ||
                  type == kBsRadioButton || type == kBsAutoRadioButton)) {
        room = r.Width() - 16;
        wraps = (c.style & kBsMultiLine) != 0;
      } else {
        room = r.Width() - 4;  // inside the button's raised frame
        // Owner-drawn buttons are measured as wrapping, like multiline ones.
        wraps = (c.style & kBsMultiLine) != 0 || type == kBsOwnerDraw;
      }
    } else {
      continue;
    }
    // Drawing marks of owner-drawn captions ("!SALVA", "@...") are not shown.
    std::string shown = text;
    if (cls == "Button" && (c.style & kBsTypeMask) == kBsOwnerDraw)
      while (!shown.empty() && (shown[0] == '!' || shown[0] == '@')) shown.erase(0, 1);
    std::string one_line;
    for (char ch : shown)
      if (ch != '&' && ch != '\r') one_line += ch;
    if (!wraps) {
      bool fits = true;
      std::size_t start = 0;
      // Each line-feed-separated piece must fit on its own. For "ab\ncd", start goes 0, 3, 6,
      // ending past size 5. A trailing line feed yields a final empty piece.
      while (start <= one_line.size()) {
        std::size_t nl = one_line.find('\n', start);
        if (nl == std::string::npos) nl = one_line.size();
        if (metrics.TextWidth(font, std::string_view(one_line).substr(start, nl - start)) > room) fits = false;
        start = nl + 1;
      }
      if (!fits) out.push_back(where(t, c) + ": caption wider than its control");
      continue;
    }
    int lines = int(DeviceContext::BreakLines(metrics, font, one_line, room, true).size());
    // A button's text loses 2 pixels of height to its frame.
    int height = cls == "Button" ? r.Height() - 2 : r.Height();
    bool too_wide = false;
    for (std::string_view word : DeviceContext::BreakLines(metrics, font, one_line, room, true))
      if (metrics.TextWidth(font, word) > room) too_wide = true;
    if (too_wide || lines * line > std::max(height, line))
      out.push_back(where(t, c) + ": caption needs " + std::to_string(lines) + " lines");
  }
  for (std::size_t i = 0; i < t.controls.size(); ++i) {
    const ControlTemplate& a = t.controls[i];
    if (holds_others(a)) continue;
    for (std::size_t k = i + 1; k < t.controls.size(); ++k) {
      const ControlTemplate& b = t.controls[k];
      if (holds_others(b)) continue;
      // A shared pair is matched in either order and only for this template's id.
      if (std::any_of(shared.begin(), shared.end(), [&](const SharedPlace& s) {
            return s.template_id == t.id &&
                   ((s.control == a.id && s.other == b.id) || (s.control == b.id && s.other == a.id));
          }))
        continue;
      // Uses the same pixel rectangles as the caption check, so a drop-down combo's open list
      // overlaps nothing.
      Rect ra = px(a), rb = px(b);
      if (!ra.Intersect(rb).IsEmpty()) out.push_back(where(t, a) + " overlaps control " + std::to_string(b.id));
    }
  }
  return out;
}

namespace {

// The dialog a window belongs to (its template) and its control id.
std::string shown_where(Window& w, std::string_view text) {
  int template_id = 0;
  // The nearest Dialog ancestor gives the template. Only when there is none does the window itself
  // count, if it is a Dialog; otherwise the template is 0.
  for (Window* p = w.GetParent(); p && !template_id; p = p->GetParent())
    if (auto* d = dynamic_cast<Dialog*>(p)) template_id = d->template_id();
  if (auto* d = dynamic_cast<Dialog*>(&w); d && !template_id) template_id = d->template_id();
  return "template " + std::to_string(template_id) + ", control " + std::to_string(w.GetDlgCtrlID()) + " \"" +
         escaped(text) + "\"";
}

// What a list column shows a text in (top-level client coordinates), as the
// list draws it: a heading between 5 pixels from its left edge and 3 from
// its right, a cell 5 pixels in from both.
bool list_text_room(Window& top, ListView& list, const DrawItemOp& op, Rect& room) {
  // A subitem outside the columns gives no room, and the caller skips the op. An op whose item is
  // below zero is the column heading.
  if (op.subitem < 0 || op.subitem >= list.GetColumnCount()) return false;
  Rect r;
  if (op.item < 0) {
    r = list.GetHeaderItemRect(op.subitem);
    r = Rect{r.left + 5, r.top, r.right - 3, r.bottom};
  } else {
    if (!list.GetSubItemRect(op.item, op.subitem, r)) return false;
    r = Rect{r.left + 5, r.top, r.right - 5, r.bottom};
  }
  // The rectangle comes from list client coordinates through the screen into top's client
  // coordinates, the space the clip and the op boxes are compared in.
  room = top.ScreenToClient(list.ClientToScreen(r));
  return true;
}

}  // namespace

std::vector<std::string> lint_window_shown(Window& top, const DisplayList& painted, const TextMetrics& metrics) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  auto report = [&](const std::string& line) {
    // Identical lines are kept once, in first-seen order, so a cell cut on every row is reported a
    // single time.
    if (seen.insert(line).second) out.push_back(line);
  };
  ClipTracker clips(top);
  for (const DrawItemOp& op : painted.ops()) {
    // ClipFor is asked for every op, including those skipped just below.
    Rect clip = clips.ClipFor(op);
    // Only text ops with something other than spaces and tabs are checked.
    if (op.op != DrawOp::kText || op.text.find_first_not_of(" \t") == std::string::npos) continue;
    Window* w = Window::FromHandle(op.window);
    if (!w || clip.IsEmpty()) continue;
    const Rect& box = op.rect;  // the line's own box: its width is the text's
    if (auto* list = dynamic_cast<ListView*>(w); list && op.subitem >= 0) {
      Rect room;
      if (!list_text_room(top, *list, op, room)) continue;
      std::string column = "column " + std::to_string(op.subitem);
      // Allows one pixel of slack on each side. The right limit is the nearer of the column's room
      // and the clip.
      if (box.right > std::min(room.right, clip.right) + 1 || box.left < clip.left - 1)
        report(shown_where(*w, list->GetColumnHeading(op.subitem)) + ": " + column +
               (op.item < 0 ? " shows its heading cut" : " shows a text cut (\"" + escaped(op.text) + "\")"));
      continue;
    }
    // Across, what the control shows is cut by everything it lies in; down,
    // only by the control itself (the page around it scrolls). A button's
    // caption keeps off its frame, as the template lint's room says.
    Rect own = top.ScreenToClient(w->ClientToScreen(w->GetClientRect()));
    // The button's caption must stay 2 pixels clear of its client edge, a tighter limit than the
    // clip.
    if (dynamic_cast<Button*>(w)) clip.right = std::min(clip.right, own.right - 2);
    int half_line = metrics.LineHeight(op.font) / 2;
    bool cut_across = box.right > clip.right + 1 || box.left < clip.left - 1;
    // Vertically, a text may spill by less than half a line: with a 13-pixel line, 6 pixels above
    // or below the control pass.
    bool cut_down = box.bottom > own.bottom + half_line || box.top < own.top - half_line;
    // When a text is cut both ways, the line says "at the side".
    if (cut_across || cut_down)
      report(shown_where(*w, w->GetWindowText()) + ": \"" + escaped(op.text) + "\" cut " +
             (cut_across ? "at the side" : "at the bottom"));
  }
  // A list that scrolls sideways hides columns until the user scrolls.
  std::vector<Window*> pending{&top};
  // A depth-first walk from top. A hidden window's children are not visited, so lists on hidden
  // pages are not reported.
  while (!pending.empty()) {
    Window* w = pending.back();
    pending.pop_back();
    if (!w->IsWindowVisible()) continue;
    if (auto* list = dynamic_cast<ListView*>(w); list && list->HasColumnsScrollBar())
      report(shown_where(*w, "") + ": the columns are wider than the list");
    for (Window* c : w->Children()) pending.push_back(c);
  }
  return out;
}

WorklistDiff diff_with_worklist(const std::set<std::string>& found, const std::string& path) {
  std::set<std::string> listed;
  // An unreadable or missing file gives an empty list, and then every found problem is added.
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') listed.insert(line);
  WorklistDiff diff;
  for (const std::string& f : found)
    if (!listed.count(f)) diff.added += f + "\n";
  for (const std::string& l : listed)
    if (!found.count(l)) diff.gone += l + "\n";
  return diff;
}

}  // namespace kt::ui
