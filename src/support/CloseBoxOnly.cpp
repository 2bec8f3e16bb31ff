#include "CloseBoxOnly.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The window's types as Qt set them, behind the toolbar type.
void MarkAsToolbar(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t property = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t toolbar = Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    if (property == XCB_ATOM_NONE || toolbar == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> types{toolbar};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 32), nullptr);
    if (reply) {
        const auto* given = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count; ++i)
            if (given[i] != toolbar)
                types.push_back(given[i]);
        std::free(reply);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, uint32_t(types.size()),
                        types.data());
    xcb_flush(connection);
}

}  // namespace

CloseBoxOnly::CloseBoxOnly(QWidget& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

bool CloseBoxOnly::eventFilter(QObject* watched, QEvent* event)
{
    // The Show event comes after the native window is made and before it is
    // mapped, which is when the window manager reads the type.
    if (watched == &window_ && event->type() == QEvent::Show && window_.isWindow()) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // The offscreen platform answers too, without a connection.
        if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb"))
            MarkAsToolbar(x11->connection(), xcb_window_t(window_.winId()));
    }
    return false;
}
