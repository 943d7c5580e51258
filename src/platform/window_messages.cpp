// The window procedure and message routing (see window.h): the message map
// first, then the reflection of a child's command, notification, colour
// request or drawing request to that child, then the virtual handlers.
// dispatch_to wraps every window procedure: it counts the object as busy
// (so it is not deleted under its own feet), runs the dispatch hooks after
// it, and deletes buried auto-delete objects once nothing of theirs runs.
#include <algorithm>

#include "platform/device_context.h"
#include "platform/ui_internals.h"
#include "platform/ui_thread.h"
#include "platform/window.h"

namespace kt::ui {

// The root of every map chain: its base is null, so the walk up the base chain in find_entry stops
// after it.
const MessageMap* Window::ThisMessageMap() {
  static const MessageEntry entries[] = {MessageEntry{}};
  static const MessageMap map{nullptr, entries};
  return &map;
}

// Window's own map; a class that overrides GetMessageMap has its entries searched first, then
// those of each base map in turn.
const MessageMap* Window::GetMessageMap() const { return ThisMessageMap(); }

namespace {

// An entry with a specific code matches only that code; kAnyCommandCode accepts codes 0 and 1 and
// nothing else. Example: an entry with kAnyCommandCode and a command made by
// make_command_param(40, 1) match, but the same command with code 2 does not.
bool code_matches(int entry_code, int code) {
  return entry_code == code || (entry_code == kAnyCommandCode && (code == 0 || code == 1));
}

// Finds the entry for a message; index receives the handler's index.
const MessageEntry* find_entry(const MessageMap* map, std::uint32_t message, WParam w, LParam l, int* index) {
  // Only commands and notifications carry an id and a code; for every other message both stay 0
  // and only kMessage entries can match. A command's id is the low 32 bits of wparam and its code
  // bits 32 to 47, so make_command_param(1001, 3) gives id 1001 and code 3.
  int id = 0, code = 0;
  if (message == kMsgCommand) {
    id = command_id(w);
    code = command_code(w);
  } else if (message == kMsgNotify && l) {
    // lparam points to the sender's header; a notification with a null lparam skips this and keeps
    // id 0 and code 0.
    const NotifyHeader* h = reinterpret_cast<const NotifyHeader*>(l);
    id = h->id;
    code = h->code;
  }
  // The derived map is searched before its bases, and inside a map the first matching entry wins,
  // so an earlier entry, or one in a more derived map, hides a later one for the same message or
  // id.
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const MessageEntry* e = map->entries; e->kind != MapKind::kEnd; ++e) {
      *index = 0;
      switch (e->kind) {
        case MapKind::kMessage:
          if (e->message == message) return e;
          break;
        case MapKind::kCommand:
          if (message == kMsgCommand && id == e->first && code_matches(e->code, code)) return e;
          break;
        case MapKind::kCommandRange:
          // A range answers every id from first to last inclusive and passes the offset as the
          // index: first 100, last 110 and id 104 give index 4.
          if (message == kMsgCommand && id >= e->first && id <= e->last && code_matches(e->code, code)) {
            *index = id - e->first;
            return e;
          }
          break;
        case MapKind::kCommandList:
          // A list checks the code once, then looks for the id among its id_count ids; the
          // position found is the index, so ids {5, 9, 12} and id 12 give index 2.
          if (message == kMsgCommand && code_matches(e->code, code))
            for (std::size_t i = 0; i < e->id_count; ++i)
              if (e->ids[i] == id) {
                *index = int(i);
                return e;
              }
          break;
        // Notifications need the exact code; kAnyCommandCode is not accepted here.
        case MapKind::kNotify:
          if (message == kMsgNotify && id == e->first && code == e->code) return e;
          break;
        case MapKind::kEnd:
          break;
      }
    }
  }
  return nullptr;
}

// The window that sent a message, when the message names one. A command carries the sender's
// handle in lparam, a notification its header's from handle, and a colour request its control
// pointer. A drawing request carries its window unless it draws a menu item, which has no control
// to reflect to.
Window* child_of_message(std::uint32_t message, WParam w, LParam l) {
  switch (message) {
    case kMsgCommand:
      return l ? Window::FromHandle(WindowHandle::FromParam(l)) : nullptr;
    case kMsgNotify:
      return l ? Window::FromHandle(reinterpret_cast<const NotifyHeader*>(l)->from) : nullptr;
    case kMsgCtlColor:
      return l ? reinterpret_cast<const CtlColorRequest*>(l)->control : nullptr;
    case kMsgDrawItem: {
      const DrawItemInfo* d = reinterpret_cast<const DrawItemInfo*>(l);
      return d && d->ctl_type != kOdtMenu ? d->window : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

bool Window::RouteThroughMaps(std::uint32_t message, WParam w, LParam l, LResult* result) {
  int index = 0;
  const MessageEntry* e = find_entry(GetMessageMap(), message, w, l, &index);
  if (!e) return false;
  *result = e->call(*this, index, w, l);
  return true;
}

LResult Window::WindowProc(std::uint32_t message, WParam w, LParam l) {
  LResult result = 0;
  // Reflection goes only to a direct child of this window and never to this window itself, so a
  // message from an owned or deeper window reaches this window's own handlers.
  if (Window* child = child_of_message(message, w, l); child && child != this && child->parent_ == this) {
    if (child->OnChildNotify(message, w, l, &result)) return result;
    // The child's handler may have destroyed this window; its own handlers are then skipped and
    // the result so far is returned.
    if (!IsWindow()) return result;
  }
  // Commands and notifications skip the map here and reach it through OnCommand and OnNotify from
  // DefWindowProc. A class that overrides those two can therefore act before its map or instead of
  // it, as Carchivio does for clicks.
  if (message != kMsgCommand && message != kMsgNotify && RouteThroughMaps(message, w, l, &result)) return result;
  return DefWindowProc(message, w, l);
}

// The default handles only colour and drawing. A control answers a colour request when its
// CtlColor gives something other than kNoColor, and a drawing request when DrawItem returns true;
// otherwise the parent's OnCtlColor or OnDrawItem runs.
bool Window::OnChildNotify(std::uint32_t message, WParam w, LParam l, LResult* result) {
  if (message == kMsgCtlColor) {
    const CtlColorRequest* req = reinterpret_cast<const CtlColorRequest*>(l);
    Color c = CtlColor(*req->dc, req->type);
    if (c == kNoColor) return false;
    *result = LResult(c);
    return true;
  }
  if (message == kMsgDrawItem) return DrawItem(*reinterpret_cast<DrawItemInfo*>(l));
  return false;
}

bool Window::OnCommand(WParam w, LParam l) {
  // The handler's result is dropped; only whether an entry matched reaches DefWindowProc, which
  // turns it into 1 or 0.
  LResult ignored = 0;
  return RouteThroughMaps(kMsgCommand, w, l, &ignored);
}

bool Window::OnNotify(WParam w, LParam l, LResult* result) { return RouteThroughMaps(kMsgNotify, w, l, result); }

// Unpacks each message's parameters for its virtual handler. Mouse messages carry the modifiers in
// wparam and the point in lparam, and keys carry the key in wparam and the modifiers in lparam.
// Focus messages carry the other window's handle in wparam, which becomes null when that window is
// gone.
LResult Window::DefWindowProc(std::uint32_t message, WParam w, LParam l) {
  switch (message) {
    case kMsgCreate:
      // A create answers 1 when OnCreate accepts and 0 when it refuses.
      return OnCreate() ? 1 : 0;
    case kMsgDestroy:
      OnDestroy();
      return 0;
    case kMsgCommand:
      return OnCommand(w, l) ? 1 : 0;
    case kMsgNotify: {
      LResult result = 0;
      OnNotify(w, l, &result);
      return result;
    }
    case kMsgCtlColor: {
      const CtlColorRequest* req = reinterpret_cast<const CtlColorRequest*>(l);
      return LResult(OnCtlColor(*req->dc, req->control, req->type));
    }
    case kMsgDrawItem:
      OnDrawItem(int(w), *reinterpret_cast<DrawItemInfo*>(l));
      return 1;
    case kMsgMeasureItem:
      OnMeasureItem(int(w), *reinterpret_cast<MeasureItemInfo*>(l));
      return 1;
    case kMsgTimer:
      OnTimer(w);
      return 0;
    case kMsgSize: {
      // Width and height come as two signed 16-bit halves: lparam 0x00C80140 gives cx 320 and cy
      // 200.
      Point p = point_from_param(l);
      OnSize(int(w), p.x, p.y);
      return 0;
    }
    case kMsgMove: {
      Point p = point_from_param(l);
      OnMove(p.x, p.y);
      return 0;
    }
    case kMsgShowWindow:
      OnShowWindow(w != 0);
      return 0;
    case kMsgEnable:
      OnEnable(w != 0);
      return 0;
    case kMsgActivate:
      OnActivate(w != 0);
      return 0;
    case kMsgSetFocus:
      OnSetFocus(FromHandle(WindowHandle::FromParam(LParam(w))));
      return 0;
    case kMsgKillFocus:
      OnKillFocus(FromHandle(WindowHandle::FromParam(LParam(w))));
      return 0;
    case kMsgKeyDown:
      OnKeyDown(int(w), unsigned(l));
      return 0;
    case kMsgKeyUp:
      OnKeyUp(int(w), unsigned(l));
      return 0;
    case kMsgChar:
      // A character arrives as one byte; any higher bits of wparam are dropped.
      OnChar(static_cast<unsigned char>(w), unsigned(l));
      return 0;
    case kMsgLButtonDown:
      OnLButtonDown(point_from_param(l), unsigned(w));
      return 0;
    case kMsgLButtonUp:
      OnLButtonUp(point_from_param(l), unsigned(w));
      return 0;
    case kMsgLButtonDblClk:
      OnLButtonDblClk(point_from_param(l), unsigned(w));
      return 0;
    case kMsgRButtonDown:
      OnRButtonDown(point_from_param(l), unsigned(w));
      return 0;
    case kMsgRButtonUp:
      OnRButtonUp(point_from_param(l), unsigned(w));
      return 0;
    case kMsgMButtonDown:
      OnMButtonDown(point_from_param(l), unsigned(w));
      return 0;
    case kMsgMButtonUp:
      OnMButtonUp(point_from_param(l), unsigned(w));
      return 0;
    case kMsgMouseMove:
      OnMouseMove(point_from_param(l), unsigned(w));
      return 0;
    case kMsgMouseWheel:
      // The wheel delta sits in bits 16 to 31 of wparam, sign-extended: 0xFF880000 gives -120.
      OnMouseWheel(int(std::int16_t(w >> 16)), point_from_param(l));
      return 0;
    case kMsgClose:
      OnClose();
      return 0;
    case kMsgSysCommand:
      OnSysCommand(w, l);
      return 0;
    default:
      return 0;
  }
}

// The message is recorded before the call because the procedure may destroy the window; the hooks
// still receive the handle it was sent to.
LResult dispatch_to(Window& w, std::uint32_t message, WParam wp, LParam lp) {
  UiState& s = ui_state();
  Message m{w.handle(), message, wp, lp};
  // The busy count keeps DeleteBuried from deleting this object while its procedure, or a nested
  // one, is on the stack.
  ++UiInternals::Busy(w);
  LResult r = UiInternals::Proc(w, message, wp, lp);
  --UiInternals::Busy(w);
  if (!s.hooks.empty()) {
    auto hooks = s.hooks;  // a hook may remove itself
    // A hook added during this loop runs from the next message on, and one removed during it still
    // runs this once.
    for (auto& [id, hook] : hooks) hook(m, r);
  }
  // Deletion runs after the hooks, so a hook still sees the message of a buried object; objects
  // whose procedures are still running wait for a later dispatch.
  if (!s.graveyard.empty()) UiInternals::DeleteBuried();
  return r;
}

// Deletes each buried object that is no longer live and has no window procedure on the stack; the
// others stay in the graveyard. The index advances only when nothing was erased, because erasing
// moves the next entry into place.
void UiInternals::DeleteBuried() {
  UiState& s = ui_state();
  for (std::size_t i = 0; i < s.graveyard.size();) {
    Window* w = s.graveyard[i];
    if (w->busy_ == 0 && !w->IsWindow()) {
      s.graveyard.erase(s.graveyard.begin() + std::ptrdiff_t(i));
      w->auto_delete_ = false;
      delete w;
    } else {
      ++i;
    }
  }
}

// Ids come from a counter that only grows, so no id is handed out twice, and removing one hook
// leaves the ids of the others valid.
int add_dispatch_hook(DispatchHook hook) {
  check_ui_thread("add_dispatch_hook");
  UiState& s = ui_state();
  s.hooks.emplace_back(s.next_hook, std::move(hook));
  return s.next_hook++;
}

// Removes every hook with this id; an unknown id changes nothing.
void remove_dispatch_hook(int id) {
  UiState& s = ui_state();
  s.hooks.erase(std::remove_if(s.hooks.begin(), s.hooks.end(), [id](auto& h) { return h.first == id; }),
                s.hooks.end());
}

}  // namespace kt::ui
