#pragma once

class QWidget;

// Brings back a window that the window manager took off the screen by
// itself. Show desktop (what Super+D does) unmaps every window; openbox then
// shows only the window that is activated next and keeps a helper window of
// the same program, such as the console, hidden for good, and Qt neither
// maps nor activates again a window it still counts as shown. On X11 the
// window is withdrawn and mapped anew, as the window system's rules have a
// program do (a synthetic UnmapNotify to the root window, then a map), which
// every window manager answers by managing it again where it was; Qt's own
// hide would end a modal box. Elsewhere nothing is done.
namespace WindowActivation {

// True when the window was asked back.
bool MapAgain(QWidget& window);

// Sends what the program asked of the window system so far (a window shown,
// moved, raised) now. Qt sends it when the event loop next waits, which a
// long start-up holds back: the first window would be mapped only once all
// of them are made and painted. Elsewhere than on X11 nothing is done.
void SendNow();

}  // namespace WindowActivation
