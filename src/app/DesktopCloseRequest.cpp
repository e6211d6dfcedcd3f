/*
 * Looks up two X11 atoms once, at construction, then compares each incoming client message with
 * them in an application-wide native event filter. The filter is installed only if both lookups
 * succeed; m_watching records that for the destructor.
 */
#include "app/DesktopCloseRequest.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace tv::ui {

namespace {

std::uint32_t internAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  // Waits for the server's answer; xcb allocates the reply and the caller must free it.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  // 0 is no valid atom, so the constructor takes it as failure and installs nothing.
  if (!reply) return 0;
  const std::uint32_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

DesktopCloseRequest::DesktopCloseRequest(QWidget* window, std::function<void()> onClose)
    : m_window(window), m_onClose(std::move(onClose)) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  m_protocols = internAtom(connection, "WM_PROTOCOLS");
  m_deleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
  if (m_protocols == 0 || m_deleteWindow == 0) return;
  qApp->installNativeEventFilter(this);
  m_watching = true;
}

DesktopCloseRequest::~DesktopCloseRequest() {
  if (m_watching) qApp->removeNativeEventFilter(this);
}

bool DesktopCloseRequest::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The high bit marks an event another client sent, as the window manager sends this one.
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
  // WM_PROTOCOLS also carries other requests, such as pings; the first data word tells them apart.
  if (request->format != 32 || request->type != m_protocols ||
      request->data.data32[0] != m_deleteWindow)
    return false;
  // internalWinId, unlike winId, never forces a native window into being.
  if (request->window != m_window->internalWinId() || !QApplication::activeModalWidget())
    return false;
  if (m_onClose) m_onClose();
  // True keeps Qt from handling the message as well.
  return true;
}

}  // namespace tv::ui
