// The real window that mirrors one top-level window of the core. It paints
// the display list the backend rendered for it and turns FLTK events into
// the core's input: mouse buttons (a second click within the desktop's
// double-click time is a double click; the middle one is routed as the
// others are, for the text fields' paste of the primary selection), moves,
// the wheel (120 per notch, up positive, carried in the high word of the
// message's first parameter), keys and the characters they type
// (as 1252 bytes), activation, the window manager's close (the core's close
// message: a dialog answers it as Cancel), moves or resizes by the user, and
// the user's restore of a minimised window (as the window manager's WM_STATE
// tells it: a map alone may be the window manager adopting the window).
//
// FLTK's own Esc handling never runs: every key is taken here, and the close
// callback ignores the Esc shortcut. Anything that would run a window
// procedure (activation, placement) is posted to the user-interface queue,
// so FLTK callbacks never re-enter the core.
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "platform/cp1252.h"
#include "platform/fltk/fltk_internal.h"
#include "platform/ui_input.h"
#include "platform/ui_thread.h"

namespace kt::ui {

namespace {

// The desktop's double-click time (GTK's and Qt's default): FLTK counts
// presses up to about a second apart as one double click, so two
// deliberate clicks on a row opened it.
constexpr unsigned long kDoubleClickMs = 400;

// Ends FLTK's count of quick presses when this press comes later than the
// double-click time after the one before; every press of every window is
// counted here, before the window or its native entry reads the count.
void count_presses_by_desktop_time() {
  static unsigned long last_press = 0;
  static bool pressed_before = false;
  unsigned long now = fl_event_time;
  if (pressed_before && now - last_press > kDoubleClickMs) Fl::event_clicks(0);
  last_press = now;
  pressed_before = true;
}

// Whether a mouse button is down with the pointer over the window: the
// window manager moves the keyboard to a window the user clicks before the
// press itself arrives, so a focus that comes then is the user's choice.
bool pressed_inside(Fl_Window& window) {
  ::Window root = 0, child = 0;
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned int mask = 0;
  if (!window.shown() || !XQueryPointer(fl_display, fl_xid(&window), &root, &child, &root_x, &root_y, &x, &y, &mask))
    return false;
  bool pressed = (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
  return pressed && x >= 0 && y >= 0 && x < window.w() && y < window.h();
}

void close_callback(Fl_Widget* widget, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  auto* m = static_cast<MirrorWindow*>(widget);
  if (Window* top = Window::FromHandle(m->core())) input_close(*top);
}

}  // namespace

MirrorWindow::MirrorWindow(FltkBackend& backend, Window& core, const Rect& client)
    : Fl_Double_Window(client.left, client.top, std::max(1, client.Width()), std::max(1, client.Height())),
      backend_(backend),
      core_(core.handle()) {
  overlay = new EditOverlay(*this);
  end();
  resizable(nullptr);
  callback(close_callback);
}

MirrorWindow::~MirrorWindow() = default;

void MirrorWindow::draw() {
  fl_rectf(0, 0, w(), h(), uchar(red_of(kButtonFaceColor)), uchar(green_of(kButtonFaceColor)),
           uchar(blue_of(kButtonFaceColor)));
  if (Window* top = Window::FromHandle(core_)) replay_display_list(list, *top);
  ++painted;
  if (overlay && overlay->visible()) draw_child(*overlay);
}

void MirrorWindow::resize(int x, int y, int w, int h) {
  Fl_Double_Window::resize(x, y, w, h);
  if (syncing || !shown()) return;
  WindowHandle handle = core_;
  Rect r{x, y, x + w, y + h};
  screen_rect = r;
  // The window manager may have maximised or restored it (its title bar's
  // button): the core learns the state with the size, and tells it from the
  // state before a maximise or restore of its own that is still on its way.
  bool zoomed = window_is_maximised(fl_xid(this));
  post_to_ui([handle, r, zoomed] {
    Window* top = Window::FromHandle(handle);
    if (!top) return;
    // A move and a resize come as two events: only the last is where the
    // window is. Handing the core the first would send the screen back a
    // size it has left, which a window manager takes as the user's.
    auto* screen = dynamic_cast<FltkBackend*>(&backend());
    MirrorWindow* m = screen ? screen->Find(*top) : nullptr;
    if (m && m->screen_rect != r) return;
    input_screen_zoomed(*top, zoomed);
    input_client_placement(*top, r);
  });
}

int MirrorWindow::handle(int event) {
  Window* top = Window::FromHandle(core_);
  if (!top) return Fl_Double_Window::handle(event);
  bool in_overlay = overlay && overlay->visible() && Fl::event_inside(overlay);
  if (event == FL_PUSH) count_presses_by_desktop_time();
  switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOVE:
    case FL_MOUSEWHEEL: {
      // The right button over the native entry is the core field's (its
      // menu), and so is the middle one (the primary selection's paste).
      bool core_button = event != FL_MOVE &&
                         (Fl::event_button() == FL_RIGHT_MOUSE || Fl::event_button() == FL_MIDDLE_MOUSE);
      if (in_overlay && event != FL_MOUSEWHEEL && !core_button) {
        int used = Fl_Double_Window::handle(event);
        // A drag the core's field began (a press on a field the entry
        // came up over after it) goes on and ends in the core, which
        // holds the mouse until the button goes up; a field without the
        // mouse leaves the move and the release alone.
        if ((event == FL_DRAG || event == FL_RELEASE) && Fl::event_button() == FL_LEFT_MOUSE) HandleMouse(event, *top);
        return used;
      }
      return HandleMouse(event, *top);
    }
    case FL_ENTER:
    case FL_LEAVE:
      return 1;
    case FL_HIDE:
      if (iconic && window_manager_state(fl_xid(this)) == IconicState) iconic_seen = true;
      return Fl_Double_Window::handle(event);
    case FL_SHOW:
      if (iconic) {
        // A map is no restore by itself: a window manager that adopts a
        // shown window (one starting, or started again) unmaps and maps it,
        // and that map can come after the program's minimise. Restored by
        // the user is what the window manager says: the window it showed
        // minimised is no longer so.
        int state = window_manager_state(fl_xid(this));
        if (state == IconicState) iconic_seen = true;
        if (iconic_seen && state != IconicState) {
          iconic = false;
          WindowHandle handle = core_;
          post_to_ui([handle] {
            if (Window* w = Window::FromHandle(handle)) w->ModifyStyle(kWsMinimize, 0);
          });
        }
      }
      return Fl_Double_Window::handle(event);
    case FL_FOCUS: {
      // A pop-up never takes the activation from the window it serves.
      if (menu) return 1;
      WindowHandle handle = core_;
      // The window manager's own choice for a window the program mapped
      // without activation (a window manager that focuses every new window):
      // the active window keeps the keyboard. A click on the window is the
      // user's choice: refused, the keyboard would go back to the other
      // window while the button is down, and the press lose its control's
      // focus and so its click (the first click on a "Pagine" row after the
      // panel was shown again).
      bool refused = mapped_inactive && !pressed_inside(*this);
      mapped_inactive = false;
      refusal_pending = refused;
      post_to_ui([handle, refused] {
        Window* w = Window::FromHandle(handle);
        if (!w || !w->IsWindowVisible()) return;
        Window* active = Window::GetActiveWindow();
        auto* screen = dynamic_cast<FltkBackend*>(&backend());
        bool refuse = refused;
        if (refuse) {
          // A press on the window read after the focus: the user's click.
          MirrorWindow* m = screen ? screen->Find(*w) : nullptr;
          if (m && !m->refusal_pending) refuse = false;
          if (m) m->refusal_pending = false;
        }
        // A press under way in the active window (its control holds the
        // mouse) keeps that window active until the button comes up: the
        // keyboard the window manager gives back elsewhere meanwhile would
        // take the pressed control's focus, and with it the click.
        Window* held = Window::GetCapture();
        bool pressing = held && active && held->GetTopLevel() == active && active != w;
        if (refuse && active && active != w && active->IsWindowVisible() && screen) screen->GiveKeyboardBack(*active);
        else if (pressing) return;
        else if (w->IsWindowEnabled() && active != w) w->SetActiveWindow();
        // A window under a modal dialog brings the dialog back to the front.
        else if (!w->IsWindowEnabled() && active && active != w) backend().TopLevelActivated(*active);
      });
      Fl_Double_Window::handle(event);
      return 1;
    }
    case FL_UNFOCUS:
      Fl_Double_Window::handle(event);
      return 1;
    case FL_KEYBOARD:
      // Here as the focus, or as the parent of a native entry that left
      // the key (Tab, Enter, Esc) to the dialog: the core's either way.
      return HandleKey(*top);
    case FL_KEYUP:
    case FL_SHORTCUT:
      return 1;
    default:
      return Fl_Double_Window::handle(event);
  }
}

int MirrorWindow::HandleMouse(int event, Window& top) {
  Point p{Fl::event_x(), Fl::event_y()};
  unsigned mods = core_mods(Fl::event_state());
  bool right = Fl::event_button() == FL_RIGHT_MOUSE;
  bool middle = Fl::event_button() == FL_MIDDLE_MOUSE;
  std::uint32_t message = kMsgMouseMove;
  switch (event) {
    case FL_PUSH:
      mapped_inactive = false;
      refusal_pending = false;
      if (menu && !Fl::event_inside(0, 0, w(), h())) {
        post_to_ui([] { input_outside_click(); });
        return 1;
      }
      if (Fl::focus() != this && !(overlay && Fl::focus() == overlay)) Fl::focus(this);
      // Quick presses in one place: every second one is a double click, as
      // before (two double clicks in a row on a list, one after the other,
      // both open what they point at), and the third is marked as the third
      // for the text fields, which then take the line.
      // The middle button's quick presses are each a paste of their own.
      message = right    ? kMsgRButtonDown
                : middle ? kMsgMButtonDown
                         : (Fl::event_clicks() % 2 == 1 ? kMsgLButtonDblClk : kMsgLButtonDown);
      if (!right && !middle && Fl::event_clicks() == 2) mods |= kModTripleClick;
      break;
    case FL_RELEASE:
      message = right ? kMsgRButtonUp : middle ? kMsgMButtonUp : kMsgLButtonUp;
      break;
    case FL_MOUSEWHEEL: {
      int dy = Fl::event_dy();
      if (dy == 0) return 1;
      message = kMsgMouseWheel;
      mods |= unsigned(std::uint16_t(std::int16_t(-dy * 120))) << 16;
      break;
    }
    default:
      break;
  }
  input_mouse(top, message, p, mods);
  return 1;
}

int MirrorWindow::HandleKey(Window&) {
  int key = core_key_for(Fl::event_key());
  unsigned mods = core_mods(Fl::event_state());
  if (key == kVkShift || key == kVkControl) return 1;
  if (key && !input_key(key, mods)) return 1;
  if (key == kVkBack) {
    input_char('\b', mods);
  } else if (key == kVkReturn) {
    input_char('\r', mods);
  } else if (!(mods & (kModControl | kModAlt)) && Fl::event_length() > 0) {
    const char* text = Fl::event_text();
    if (static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F) {
      for (char ch : utf8_to_cp1252(std::string_view(text, std::size_t(Fl::event_length()))))
        input_char(static_cast<unsigned char>(ch), mods);
    }
  }
  return 1;
}

}  // namespace kt::ui
