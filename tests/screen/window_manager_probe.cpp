// The screen tests' check that a window manager handles windows: one that
// has just started names itself on the display (what the program's
// window_manager_running() reads) well before it handles a window, and on a
// busy machine a window shown in between waits seconds for it. A window of
// the probe's own connection, shown and given a state by the window
// manager, says it is there; the probe waits on that, not on a time.
#include "screen/screen_support.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include "platform/fltk/fltk_backend.h"
#include "platform/ui_clock.h"

namespace kt::ui::screen {

bool window_manager_handles_windows() {
  ::Display* x = XOpenDisplay(nullptr);
  if (!x) return false;
  ::Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(x, probe);
  Atom wm_state = XInternAtom(x, "WM_STATE", False);
  bool managed = false;
  MonotonicClock clock;
  for (std::int64_t until = clock.NowMs() + 20000; !managed && clock.NowMs() < until;) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x, probe, wm_state, 0, 2, False, AnyPropertyType, &type, &format, &items, &left, &data);
    if (data) XFree(data);
    managed = items > 0;
    if (!managed) ::usleep(20000);
  }
  XDestroyWindow(x, probe);
  XCloseDisplay(x);
  return managed && window_manager_running();
}

}  // namespace kt::ui::screen
