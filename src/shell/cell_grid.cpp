// Painting, keys and clicks of the timetable grids (see cell_grid.h). The
// grids answer the platform's custom-draw requests themselves: each cell
// is filled with its colour and its text drawn 5 pixels from the left, so
// the platform's own selection colours never show. Moves and clicks go
// through one path that repaints the old and the new cell and tells the
// page once.
#include "shell/cell_grid.h"

#include <algorithm>

using namespace kt::ui;

// One remembered row per grid class, shared by every grid of that class: it holds the row last
// chosen as a whole and goes back to -1 when a grid is cleared.
int CXQLix::s_last_cell = -1;
int CXQcLix::s_last_cell = -1;

namespace {

// Timer id of a delayed highlight move; OnTimer hands any other id to the base class.
constexpr WParam kMoveTimer = 0x5151;
constexpr Color kWhite = rgb(255, 255, 255);
// Background of the row chosen as a whole, by a click on the row column or by a request with
// column 0.
constexpr Color kWholeRow = rgb(247, 248, 205);

}  // namespace

// Codes outside 1 to 9, including the 0 used when no colour callback is set, give black text.
Color xq_text_color(int code) {
  switch (code) {
    case 1: return rgb(0, 0, 255);
    case 2: return rgb(255, 0, 0);
    case 3: return rgb(0, 255, 0);
    case 4: return rgb(0, 255, 255);
    case 5: return rgb(255, 255, 0);
    case 6: return rgb(255, 0, 255);
    case 7: return rgb(255, 0, 240);
    case 8: return rgb(240, 0, 255);
    case 9: return rgb(0, 255, 240);
    default: return rgb(0, 0, 0);
  }
}

// ---- shared grid behaviour ----

int CXQGridBase::InsertColumn(int index, std::string_view heading, int format, int width, int subitem) {
  // A column is counted only when the list accepted it, so m_columns stays the real column count
  // that MoveTo, clicks and keys check their bounds against.
  int column = ListView::InsertColumn(index, heading, format, width, subitem);
  if (column >= 0) ++m_columns;
  return column;
}

int CXQGridBase::InsertRow(int index, std::string_view text, std::uintptr_t data) {
  int row = ListView::InsertItem(index, text, data);
  if (row >= 0) ++m_rows;
  return row;
}

// Only the rows go: the columns and their headings stay, so m_columns is kept.
void CXQGridBase::ClearCounts() {
  DeleteAllItems();
  m_rows = 0;
  m_row = m_column = m_prev_row = m_prev_column = m_whole_row = -1;
  SharedLastCell() = -1;
  Invalidate(false);
}

// The columns die with the window, so both counts go back to zero here.
void CXQGridBase::OnDestroy() {
  kt::ui::ListView::OnDestroy();
  m_rows = m_columns = 0;
  m_row = m_column = m_prev_row = m_prev_column = m_whole_row = -1;
}

// The shared row is reset only when it equals this grid's whole row; the list is repainted only if
// a cell or a row was actually shown.
void CXQGridBase::ClearHighlight() {
  bool shown = m_row >= 0 || m_whole_row >= 0;
  if (m_whole_row >= 0 && SharedLastCell() == m_whole_row) SharedLastCell() = -1;
  m_row = m_column = m_prev_row = m_prev_column = m_whole_row = -1;
  if (shown && IsWindow()) Invalidate(false);
}

// The whole list is repainted, but only for a cell in range, so the (-1, -1) previous cell of a
// first move repaints nothing.
void CXQGridBase::InvalidateCell(int row, int column) {
  if (row >= 0 && row < m_rows && column >= 0 && column < m_columns) Invalidate(false);
}

// An out-of-range cell changes nothing and answers false. The old cell is saved before being
// overwritten so both can be repainted, and the page hears of the move once, with flag 0 for a
// left press, 1 for a right press, 2 for a key.
bool CXQGridBase::MoveTo(int row, int column, int flag) {
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return false;
  m_prev_row = m_row;
  m_prev_column = m_column;
  m_row = row;
  m_column = column;
  m_whole_row = -1;
  EnsureVisible(row);
  EnsureColumnVisible(column);
  InvalidateCell(m_prev_row, m_prev_column);
  InvalidateCell(row, column);
  OnCellSelected(row, column, flag);
  return true;
}

void CXQGridBase::Clicked(Point p, int flag) {
  SetFocus();
  if (flag == 0 && PressOnFrame(p)) return;
  int column = -1;
  bool on_header = false;
  int row = SubItemHitTest(p, &column, &on_header);
  // A press on a heading is the list's own: the page that owns the grid
  // sorts its rows by that column.
  if (on_header && flag == 0) return UserClickHeader(column);
  // A right press on a heading, or a press outside the counted rows and columns, does nothing.
  if (on_header || row < 0 || row >= m_rows || column < 0 || column >= m_columns) return;
  // Choosing a whole row does not go through MoveTo: the current cell stays and the page is not
  // told.
  if (IsRowColumn(column)) {
    m_whole_row = row;
    SharedLastCell() = row;
    Invalidate(false);
    return;
  }
  MoveTo(row, column, flag);
}

void CXQGridBase::OnLButtonDown(Point p, unsigned) { Clicked(p, 0); }

void CXQGridBase::OnRButtonDown(Point p, unsigned) { Clicked(p, 1); }

void CXQGridBase::OnKeyDown(int key, unsigned mods) {
  if (m_rows == 0 || m_columns == 0) return;
  // With no current cell the move starts from row 0 and the first data column; e.g. m_row -1,
  // m_column -1, first data column 1 and Down give (1, 1).
  int row = std::max(m_row, 0), column = std::max(m_column, m_first_data_column);
  switch (key) {
    case kVkPrior: row = 0; break;
    case kVkNext: row = m_rows - 1; break;
    case kVkEnd: column = m_columns - 1; break;
    case kVkHome: column = m_first_data_column; break;
    case kVkUp: row = std::max(0, row - 1); break;
    case kVkDown: row = std::min(m_rows - 1, row + 1); break;
    case kVkLeft: column = std::max(m_first_data_column, column - 1); break;
    case kVkRight: column = std::min(m_columns - 1, column + 1); break;
    case kVkDelete:
      if (m_on_delete_key) m_on_delete_key();
      return;
    default: ListView::OnKeyDown(key, mods); return;
  }
  // The min keeps the column in range even when the first data column lies past the last column.
  MoveTo(row, std::min(column, m_columns - 1), 2);
}

bool CXQGridBase::OnChildNotify(std::uint32_t message, WParam w, LParam l, LResult* result) {
  // Only custom-draw notices from this very grid are painted here; any other message goes to the
  // list.
  if (message != kMsgNotify || !l) return ListView::OnChildNotify(message, w, l, result);
  NotifyHeader* header = reinterpret_cast<NotifyHeader*>(l);
  if (header->code != kNmCustomDraw || header->window != this) return ListView::OnChildNotify(message, w, l, result);
  ListViewCustomDraw* cd = reinterpret_cast<ListViewCustomDraw*>(l);
  // The first two answers ask the platform to come back for each item and then for each subitem; a
  // cell is drawn only at the subitem stage and only when a device context is given.
  if (cd->stage == kCddsPrePaint) {
    *result = kCdrfNotifyItemDraw;
  } else if (cd->stage == kCddsItemPrePaint) {
    *result = kCdrfNotifySubItemDraw;
  } else if (cd->stage == (kCddsItemPrePaint | kCddsSubItem) && cd->dc) {
    Color back = kWhite, text = rgb(0, 0, 0);
    CellColors(cd->item, cd->subitem, back, text);
    DeviceContext& dc = *cd->dc;
    dc.FillRect(cd->rect, back);
    dc.SetTextColor(text);
    dc.SetBkMode(kBkTransparent);
    Rect text_rect{cd->rect.left + 5, cd->rect.top, cd->rect.right, cd->rect.bottom};
    dc.DrawText(GetItemText(cd->item, cd->subitem), text_rect,
                kDtLeft | kDtSingleLine | kDtVCenter | kDtNoPrefix);
    *result = kCdrfSkipDefault;
  } else {
    *result = kCdrfDoDefault;
  }
  // True tells the platform the notice was handled and *result holds the answer.
  return true;
}

// ---- lessons by class ----

void CXQLix::ClearAll() {
  // Painted colours are dropped with the rows, so none carries over to rows added later.
  m_painted.clear();
  ClearCounts();
}

// A painted colour stays on its cell until ClearAll; painting the cell again replaces it.
void CXQLix::PaintCell(int row, int column, Color color) {
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return;
  m_painted[{row, column}] = color;
  InvalidateCell(row, column);
}

// Later steps win: stripe, then whole row, then painted colour, then the current cell's highlight.
void CXQLix::CellColors(int row, int column, Color& back, Color& text) const {
  back = row % 2 == 0 ? kEvenRow : kWhite;
  if (row == m_whole_row) back = kWholeRow;
  if (auto it = m_painted.find({row, column}); it != m_painted.end()) back = it->second;
  if (row == m_row && column == m_column) back = m_highlight_color;
  text = xq_text_color(m_text_code ? m_text_code(row, column) : 0);
}

// A pause of zero or less moves at once; otherwise the move waits for the timer.
void CXQLix::MoveHighlight(int pause_ms) {
  if (pause_ms <= 0) return ApplyRequest();
  SetTimer(kMoveTimer, std::uint32_t(pause_ms));
}

void CXQLix::OnTimer(WParam id) {
  if (id != kMoveTimer) return CXQGridBase::OnTimer(id);
  KillTimer(kMoveTimer);
  ApplyRequest();
}

// An out-of-range request row is ignored; column 0 chooses the whole row, and a bad column is
// refused by MoveTo.
void CXQLix::ApplyRequest() {
  if (m_request_row < 0 || m_request_row >= m_rows) return;
  if (m_request_column == 0) {
    m_whole_row = m_request_row;
    s_last_cell = m_request_row;
    Invalidate(false);
    return;
  }
  MoveTo(m_request_row, m_request_column, 0);
}

// ---- courses board ----

void CXQcLix::ClearAll() { ClearCounts(); }

// The counts are zeroed without deleting the items.
void CXQcLix::ResetSelection() {
  m_row = m_column = m_prev_row = m_prev_column = m_whole_row = -1;
  s_last_cell = -1;
  m_rows = 0;
  m_columns = 0;
  m_redraw = 1;
}

// Each later test overrides the earlier ones, so the order is the precedence: e.g. state 5 (bits 0
// and 2) turns green and then ends lavender; bit 4 is tested again so it outranks the highlight
// and bit 1; a negative state always ends yellow.
Color CXQcLix::StateColor(int state, bool highlighted) {
  Color c = kWhite;
  bool bits = state >= 0;  // a negative state is a mark of its own, not a set of bits
  auto bit = [&](int n) { return bits && (state & (1 << n)) != 0; };
  if (bit(3)) c = rgb(255, 249, 210);
  if (bit(4)) c = rgb(255, 153, 51);
  if (bit(5)) c = rgb(255, 204, 255);
  if (bit(6)) c = rgb(227, 250, 180);
  if (highlighted) c = rgb(255, 0, 0);
  if (bit(1)) c = rgb(247, 248, 205);
  if (bit(4)) c = rgb(255, 153, 51);
  if (bit(2)) c = rgb(131, 255, 170);
  if (state < 0) c = rgb(255, 255, 0);
  if (bit(0)) c = rgb(176, 172, 250);
  return c;
}

// A cell left white, and every cell of the marker column, falls back to the stripe or the
// whole-row colour, so the marker column never shows a state or the highlight.
void CXQcLix::CellColors(int row, int column, Color& back, Color& text) const {
  int state = quadro_course_cell_state ? quadro_course_cell_state(row, column) : 0;
  back = StateColor(state, row == m_row && column == m_column);
  if (back == kWhite || column == m_marker_column) {
    if (row == m_whole_row) back = kWholeRow;
    else back = row % 2 == 0 ? CXQLix::kEvenRow : kWhite;
  }
  text = xq_text_color(quadro_course_cell_color ? quadro_course_cell_color(row, column) : 0);
}
