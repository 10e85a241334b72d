#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

#include "platform/prompt.h"
#include "platform/promptdialogs.h"
#include "platform/typeahead.h"

// Keys typed while a dialog opens reach the program as the window's typed
// into until the window manager gives the new window the keyboard; Qt
// drops keys meant for a window a modal dialog blocks. Only a real X
// server shows it: the test runs its second half in a copy of this program
// on a private X server (no window manager, so the dialog gets the
// keyboard the moment it is mapped, as Qt asks for it).

namespace {

constexpr char kChildVariable[] = "VANTREL_TYPEAHEAD_UNDER_X";

// The X keysym of a character typed: a digit or a small letter is its own,
// "\n" is Return.
xcb_keysym_t SymOf(QChar c) { return c == QLatin1Char('\n') ? 0xff0d : xcb_keysym_t(c.unicode()); }

// The key code of the X keyboard that types each character.
xcb_keycode_t CodeOf(xcb_connection_t *c, QChar ch) {
  const xcb_setup_t *setup = xcb_get_setup(c);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> map(
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr), &free);
  if (!map) return 0;
  const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int k = 0; k < count; ++k)
    if (syms[k * map->keysyms_per_keycode] == SymOf(ch)) return xcb_keycode_t(setup->min_keycode + k);
  return 0;
}

// Types the digits at the window as the server sends what a person types:
// each key pressed and let go.
// (Only pressed, without `release`: let go once the window is no more his.)
void TypeAt(xcb_connection_t *c, xcb_window_t window, const QString &digits, xcb_timestamp_t &time,
            bool release = true) {
  for (QChar d : digits) {
    const xcb_keycode_t code = CodeOf(c, d);
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
      if (type == XCB_KEY_RELEASE && !release) continue;
      xcb_key_press_event_t key{};
      key.response_type = type;
      key.detail = code;
      key.time = time += 15;
      key.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
      key.event = window;
      key.same_screen = 1;
      xcb_send_event(c, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&key));
    }
  }
  xcb_flush(c);
}

// A screen whose box opens a dialog on the first key typed into it, as the
// entry screens' recipient boxes open the recipient screen: the dialog's
// box holds the first key and is typed into next.
struct Opener : QObject {
  QLineEdit *box = nullptr;
  QString rest;  // typed at once after the first key, while the dialog is being made
  QString got;
  int opened = 0;
  // Set: a second dialog opens over the first at once, and this is typed
  // into it; what it got.
  QString typedIntoSecond;
  QString secondGot;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != box || event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->text().isEmpty())
      return false;
    ++opened;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_timestamp_t time = 1000;
    TypeAt(x11->connection(), xcb_window_t(box->window()->winId()), rest, time);
    QDialog dialog(box->window());
    // (A line edit would select its text as the dialog shows.)
    auto *typed = new QPlainTextEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(typed);
    typed->insertPlainText(static_cast<QKeyEvent *>(event)->text());
    typed->setFocus();
    QThread::msleep(150);  // a screen that takes a while to make
    QTimer::singleShot(2000, &dialog, &QDialog::accept);
    if (!typedIntoSecond.isEmpty())
      QTimer::singleShot(0, &dialog, [this, &dialog] {
        QDialog second(&dialog);
        auto *text = new QPlainTextEdit(&second);
        (new QVBoxLayout(&second))->addWidget(text);
        text->setFocus();
        QTimer::singleShot(0, &second, [this, &second, text] {
          // (Qt takes it as active before the server gives it the keyboard.)
          if (QTest::qWaitForWindowActive(&second)) {
            QTest::qWait(300);
            xcb_timestamp_t at = 5000;
            TypeAt(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(),
                   xcb_window_t(second.winId()), typedIntoSecond, at);
            QDeadlineTimer end(2000);
            while (text->toPlainText() != typedIntoSecond && !end.hasExpired()) QTest::qWait(20);
          }
          secondGot = text->toPlainText();
          second.accept();
        });
        second.exec();
      });
    platform::ExecTakingTypedKeys(dialog);
    got = typed->toPlainText();
    return true;
  }
};

// Runs the events until `done` holds or five seconds have gone.
bool Within5s(const std::function<bool()> &done) {
  QDeadlineTimer end(5000);
  while (!done() && !end.hasExpired()) QTest::qWait(20);
  return done();
}

}  // namespace

// The half that runs on the X server.
TEST(TypeAheadUnderX, KeysTypedWhileTheDialogOpensGoIntoItInOrder) {
  if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "run by TypeAheadTest on a private X server";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  QWidget screen;
  Opener opener;
  opener.box = new QLineEdit(&screen);
  opener.box->installEventFilter(&opener);
  opener.rest = QStringLiteral("79988776");
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  opener.box->setFocus();
  xcb_timestamp_t time = 100;
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  TypeAt(x11->connection(), xcb_window_t(screen.winId()), QStringLiteral("4"), time);
  Within5s([&] { return !opener.got.isEmpty(); });
  EXPECT_EQ(opener.got.toStdString(), "479988776") << "every key typed while the dialog opened is in its box, in order";
  EXPECT_EQ(opener.opened, 1) << "the keys typed ahead opened no second dialog";
  // Typed once the dialog is gone, keys go where they are typed again.
  opener.box->setFocus();
  opener.box->removeEventFilter(&opener);
  TypeAt(x11->connection(), xcb_window_t(screen.winId()), QStringLiteral("12"), time);
  Within5s([&] { return opener.box->text() == QLatin1String("12"); });
  EXPECT_EQ(opener.box->text().toStdString(), "12");
}

// A message or dialog that opens over the dialog before it has the keyboard
// takes what is typed into it.
TEST(TypeAheadUnderX, ADialogOpenedOverItTakesItsOwnKeys) {
  if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "run by TypeAheadTest on a private X server";
  QWidget screen;
  Opener opener;
  opener.box = new QLineEdit(&screen);
  opener.box->installEventFilter(&opener);
  opener.typedIntoSecond = QStringLiteral("6");
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  opener.box->setFocus();
  xcb_timestamp_t time = 100;
  TypeAt(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(), xcb_window_t(screen.winId()),
         QStringLiteral("4"), time, false);
  Within5s([&] { return !opener.got.isEmpty(); });
  EXPECT_EQ(opener.secondGot.toStdString(), "6");
  EXPECT_EQ(opener.got.toStdString(), "4");
}

// A question that comes up as the user types (a box left asks about what
// was typed) on each road of the prompts: the keys of the typing under way
// go, once it is answered, to the screen it came over, in the order typed;
// a key typed after a pause answers the question, and goes nowhere else.
TEST(TypeAheadUnderX, KeysTypedWhileAQuestionOpensGoToTheScreenBehindIt) {
  if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "run by TypeAheadTest on a private X server";
  prompt::installDialogs();
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  struct Road {
    const char *name;
    std::function<int()> ask;
    int answer;  // what Return, typed once the question has been read, answers: its default
  };
  const std::vector<Road> roads = {
      {"message", [] { return prompt::msgBox(QStringLiteral("Use the recipient?"), prompt::YesNo | prompt::Question); },
       prompt::Yes},
      {"choice",
       [] {
         return prompt::choose(QStringLiteral("Overwrite or add?"),
                               {QStringLiteral("Overwrite"), QStringLiteral("Add"), QStringLiteral("Cancel")});
       },
       0},
  };
  for (const Road &road : roads) {
    SCOPED_TRACE(road.name);
    QWidget screen;
    auto *box = new QLineEdit(&screen);
    box->setGeometry(0, 0, 200, 24);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    box->setFocus();
    int answer = -100;
    bool openAtClick = false;
    xcb_timestamp_t time = 100;
    struct Asker : QObject {
      std::function<void()> ask;
      bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->text() != QLatin1String("5"))
          return false;
        ask();
        return true;
      }
    } asker;
    asker.ask = [&] {
      // Typed on at once, while the question is being made and shown: a
      // letter that is a button's key and Return, which presses the default.
      TypeAt(x11->connection(), xcb_window_t(screen.winId()), QStringLiteral("n4\n7a"), time);
      QThread::msleep(150);
      QTimer::singleShot(400, [&] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!question) return;
        // Nothing typed ahead answered it; Return typed once it has been
        // read answers it.
        openAtClick = QApplication::activeModalWidget() == question;
        xcb_timestamp_t later = time + 2000;
        TypeAt(x11->connection(), xcb_window_t(question->winId()), QStringLiteral("\n"), later);
      });
      answer = road.ask();
    };
    box->installEventFilter(&asker);
    TypeAt(x11->connection(), xcb_window_t(screen.winId()), QStringLiteral("5"), time);
    Within5s([&] { return answer != -100 && box->text() == QLatin1String("n47a"); });
    EXPECT_TRUE(openAtClick) << "no key typed ahead answered the question";
    EXPECT_EQ(answer, road.answer) << "Return typed after a pause answers";
    EXPECT_EQ(box->text().toStdString(), "n47a") << "the keys typed as it opened, in the screen behind, in order";
    QTest::qWait(300);
    EXPECT_EQ(box->text().toStdString(), "n47a") << "nothing typed at the question reaches the screen";
  }
}

TEST(TypeAheadTest, KeysTypedWhileADialogOpensUnderXGoIntoIt) {
  if (!qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP();
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "no Xvfb to run an X server";
  QProcess server;
  server.setProcessChannelMode(QProcess::SeparateChannels);
  server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("640x480x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  ASSERT_TRUE(server.waitForStarted(10000));
  QString display;
  for (int i = 0; i < 100 && !display.endsWith(QLatin1Char('\n')); ++i) {
    server.waitForReadyRead(100);
    display += QString::fromLatin1(server.readAllStandardOutput());
  }
  ASSERT_FALSE(display.trimmed().isEmpty()) << "the X server told no display";
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display.trimmed());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=TypeAheadUnderX.*")});
  const bool finished = child.waitForFinished(60000);
  const QString said = QString::fromLocal8Bit(child.readAll());
  server.terminate();
  server.waitForFinished(5000);
  ASSERT_TRUE(finished) << said.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
  EXPECT_TRUE(said.contains(QLatin1String("[  PASSED  ] 3 tests"))) << said.toStdString();
}
