#include "platform/typeahead.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWindow>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The key events of the X connection from the dialog's showing until it has
// the keyboard and every key held has come back to it from the server.
class KeyHold final : public QAbstractNativeEventFilter {
 public:
  KeyHold(QDialog &dialog, xcb_connection_t *connection) : dialog_(dialog), connection_(connection) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~KeyHold() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  KeyHold(const KeyHold &) = delete;
  KeyHold &operator=(const KeyHold &) = delete;

  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (done_ || type != "xcb_generic_event_t") return false;
    const xcb_window_t mine = Window();
    if (mine == XCB_NONE) return false;  // not shown yet
    auto *event = static_cast<xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
      case XCB_FOCUS_IN: {
        // Qt takes the window as the keyboard's from this event on (as it
        // does, a pointer-only notice changes nothing).
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        if (focus->event == mine && focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
          focused_ = true;
          Release();
          done_ = onTheirWay_ == 0;
        }
        return false;
      }
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE: {
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        const bool resent = (event->response_type & 0x80) != 0;
        if (resent && key->event == mine && onTheirWay_ > 0) {
          // A held key back from the server: Qt gives it to the dialog.
          --onTheirWay_;
          done_ = focused_ && onTheirWay_ == 0 && held_.empty();
          return false;
        }
        // A dialog or message opened over this one takes its keys itself.
        if (QGuiApplication::modalWindow() != dialog_.windowHandle()) return false;
        // Meant for a window the dialog blocks, or typed after keys still on
        // their way: it waits its turn.
        held_.push_back(*key);
        if (focused_) Release();
        return true;
      }
      default:
        return false;
    }
  }

 private:
  xcb_window_t Window() const {
    QWindow *window = dialog_.windowHandle();
    return window && window->handle() ? static_cast<xcb_window_t>(window->winId()) : XCB_NONE;
  }

  // Sends the held keys to the dialog's window, in the order typed; the
  // server returns them behind every event it sent before.
  void Release() {
    const xcb_window_t mine = Window();
    static_assert(sizeof(xcb_key_press_event_t) == 32, "an X event is 32 bytes");
    for (xcb_key_press_event_t key : held_) {
      key.response_type &= ~0x80;
      key.event = mine;
      key.child = XCB_NONE;
      // An empty mask sends it to the window's own client: this program.
      xcb_send_event(connection_, false, mine, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&key));
      ++onTheirWay_;
    }
    held_.clear();
    xcb_flush(connection_);
  }

  QDialog &dialog_;
  xcb_connection_t *connection_;
  std::vector<xcb_key_press_event_t> held_;
  int onTheirWay_ = 0;
  bool focused_ = false;
  bool done_ = false;
};

}  // namespace

int ExecTakingTypedKeys(QDialog &dialog) {
  auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return dialog.exec();
  KeyHold hold(dialog, x11->connection());
  return dialog.exec();
}

}  // namespace platform
