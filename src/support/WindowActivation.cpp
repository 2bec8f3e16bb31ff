/*
 * Both functions talk to the X server over the connection Qt already holds, and do nothing unless
 * the xcb platform is running with one.
 */
#include "WindowActivation.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace WindowActivation {

bool MapAgain(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers too, without a connection.
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb") || !window.windowHandle())
        return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    const auto id = xcb_window_t(window.winId());
    xcb_unmap_window(connection, id);
    xcb_unmap_notify_event_t withdrawn{};
    withdrawn.response_type = XCB_UNMAP_NOTIFY;
    withdrawn.event = screen->root;
    withdrawn.window = id;
    withdrawn.from_configure = 0;
    // Window managers select substructure events on the root window, so these masks bring the
    // notice to them. The plain unmap above is not enough for a window that is already unmapped,
    // as the server then reports nothing.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&withdrawn));
    xcb_map_window(connection, id);
    // xcb only queues the requests above, so they are pushed out here.
    xcb_flush(connection);
    return true;
}

void SendNow()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb"))
        xcb_flush(x11->connection());
}

}  // namespace WindowActivation
