#include "platform/typeahead.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <vector>
#include <xcb/xcb.h>

#include "platform/modal.h"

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

// The X time of the last key the program saw, and how soon after it a key
// still goes on the same typing (a person reads nothing in that time).
xcb_timestamp_t g_lastKey = 0;
bool g_anyKey = false;
constexpr xcb_timestamp_t kTyping = 400;

bool IsKey(const xcb_generic_event_t *event) {
  const int type = event->response_type & ~0x80;
  return type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE;
}

void NoteKey(const xcb_key_press_event_t &key) {
  g_lastKey = key.time;
  g_anyKey = true;
}

// Notes the time of every key, for the question that comes next.
class KeyTimes final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type == "xcb_generic_event_t" && IsKey(static_cast<xcb_generic_event_t *>(message)))
      NoteKey(*static_cast<xcb_key_press_event_t *>(message));
    return false;
  }
};

// The keys of a question: from its showing until it is answered none reaches
// it; those of the typing under way are held, and once it is answered they
// go to the window they were typed at when it has the keyboard again, ahead
// of any typed in the meantime. Lives until they are back from the server.
class QuestionKeys final : public QObject, public QAbstractNativeEventFilter {
 public:
  QuestionKeys(QDialog &question, xcb_connection_t *connection)
      : question_(&question), behind_(QGuiApplication::focusWindow()), connection_(connection) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~QuestionKeys() override { Stop(); }
  QuestionKeys(const QuestionKeys &) = delete;
  QuestionKeys &operator=(const QuestionKeys &) = delete;

  // The question is answered (and hidden): the keys held go on.
  void Answered() {
    question_ = nullptr;
    if (held_.empty() || !behind_) return Finish();
    behindId_ = static_cast<xcb_window_t>(behind_->winId());
    if (QGuiApplication::focusWindow() == behind_) Release();
    // Where the window system gives the keyboard back late, or not at all
    // (no window manager), the keys go to the window all the same.
    QTimer::singleShot(300, this, [this] { Release(); });
    QTimer::singleShot(3000, this, [this] { Finish(); });
  }

  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (stopped_ || type != "xcb_generic_event_t") return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    const int kind = event->response_type & ~0x80;
    if (kind == XCB_FOCUS_IN && !question_) {
      const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
      if (focus->event == behindId_ && focus->detail != XCB_NOTIFY_DETAIL_POINTER) Release();
      return false;
    }
    if (!IsKey(event)) return false;
    const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
    if (!question_) {
      if ((event->response_type & 0x80) && key->event == behindId_ && onTheirWay_ > 0) {
        // A held key back from the server: the window takes it.
        if (--onTheirWay_ == 0 && held_.empty() && released_) Finish();
        return false;
      }
      // Typed after the question went, while held keys are still on their
      // way: it waits its turn.
      held_.push_back(*key);
      if (released_) Release();
      return true;
    }
    // A window opened over the question takes its own keys.
    if (QGuiApplication::modalWindow() != question_->windowHandle()) return false;
    const bool typing = typing_ && g_anyKey && xcb_timestamp_t(key->time - g_lastKey) <= kTyping;
    NoteKey(*key);
    typing_ = typing;
    if (!typing) return false;  // typed after a pause: the question has been read, the key answers it
    held_.push_back(*key);
    return true;
  }

 private:
  void Release() {
    released_ = true;
    if (stopped_ || question_) return;
    for (xcb_key_press_event_t key : held_) {
      key.response_type &= ~0x80;
      key.event = behindId_;
      key.child = XCB_NONE;
      xcb_send_event(connection_, false, behindId_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&key));
      ++onTheirWay_;
    }
    held_.clear();
    xcb_flush(connection_);
    if (onTheirWay_ == 0) Finish();
  }
  void Stop() {
    if (stopped_) return;
    stopped_ = true;
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
  void Finish() {
    Stop();
    deleteLater();
  }

  QDialog *question_;
  QPointer<QWindow> behind_;
  xcb_window_t behindId_ = XCB_NONE;
  xcb_connection_t *connection_;
  std::vector<xcb_key_press_event_t> held_;
  int onTheirWay_ = 0;
  bool typing_ = true;
  bool released_ = false;
  bool stopped_ = false;
};

// Where the window system hands the program no key first (offscreen, or
// another platform) the keys of the typing under way as the question opens
// are dropped at the question; a key after a pause answers it. The time of
// the last key is the application's: the filter is installed over the
// question's run, ahead of the clock, so it sees the time before this key.
qint64 g_lastQtKey = -1;
QElapsedTimer &KeyClock() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock;
}
constexpr qint64 kTypingMs = kTyping;

class KeyTime final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) g_lastQtKey = KeyClock().elapsed();
    return false;
  }
};

class NoKeys final : public QObject {
 public:
  explicit NoKeys(QDialog &question) : question_(question) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &question_) return false;
    const qint64 now = KeyClock().elapsed();
    const bool typing = typing_ && g_lastQtKey >= 0 && now - g_lastQtKey <= kTypingMs;
    if (type == QEvent::ShortcutOverride) return typing;
    typing_ = typing;
    if (typing) g_lastQtKey = now;
    return typing;
  }

 private:
  QDialog &question_;
  bool typing_ = true;
};

xcb_connection_t *X11Connection() {
  auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

void WatchTypedKeys() {
  static bool watching = false;
  if (watching || !QCoreApplication::instance()) return;
  watching = true;
  KeyClock();
  QCoreApplication::instance()->installEventFilter(new KeyTime(QCoreApplication::instance()));
  if (X11Connection()) QCoreApplication::instance()->installNativeEventFilter(new KeyTimes);
}

int ExecLeavingTypedKeys(QDialog &question) {
  for (QWidget *child : question.findChildren<QWidget *>()) child->setFocusPolicy(Qt::NoFocus);
  WatchTypedKeys();
  xcb_connection_t *connection = X11Connection();
  if (!connection) {
    NoKeys noKeys(question);
    QCoreApplication::instance()->installEventFilter(&noKeys);
    const int answer = question.exec();
    QCoreApplication::instance()->removeEventFilter(&noKeys);
    return answer;
  }
  auto *keys = new QuestionKeys(question, connection);
  const int answer = question.exec();
  keys->Answered();
  return answer;
}

int ExecTakingTypedKeys(QDialog &dialog) {
  WatchTypedKeys();
  auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return RunModal(dialog);
  KeyHold hold(dialog, x11->connection());
  return RunModal(dialog);
}

}  // namespace platform
