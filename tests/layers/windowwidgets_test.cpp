// No code reaches into another window's widgets: what windows share goes
// through the session, the announcements or a command the window offers.
// The test reads every source for a window found from outside it (by
// FindWindow, Loaded() or Instance()) whose child widgets are then asked
// for (findChild) or used by their names (cmd..., txt..., tab...); a
// window found by the code of its own folder is its own business, and a
// window placing itself may read the main window's work area.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "sourcewalk.h"

namespace {

// The variables a source sets to a window found from outside it, and the
// window's class where the finder names one.
struct Found {
  QString variable, window;
};

QList<Found> FoundWindows(const QString &text) {
  QList<Found> out;
  static const QRegularExpression assigned(
      QStringLiteral("\\b(\\w+)\\s*=\\s*(?:(\\w+)::(?:Loaded|Instance)\\(\\)|dialogs::FindWindow\\()"));
  for (auto m = assigned.globalMatch(text); m.hasNext();) {
    const auto hit = m.next();
    out.push_back({hit.captured(1), hit.captured(2)});
  }
  return out;
}

const QRegularExpression &WidgetUse(const QString &variable) {
  static QHash<QString, QRegularExpression> made;
  auto it = made.find(variable);
  if (it == made.end())
    it = made.insert(variable, QRegularExpression(
                                   QStringLiteral("\\b%1->(?:findChild<(?!QMdiArea)|findChildren<|"
                                                  "(?:cmd|txt|lst|cbo|tab|chk|opt|grd|lbl|pnl)[A-Z]\\w*\\b(?!\\())")
                                       .arg(QRegularExpression::escape(variable))));
  return *it;
}

TEST(WindowWidgets, NoCodeReachesIntoAnotherWindowsWidgets) {
  QStringList faults;
  static const QRegularExpression direct(
      QStringLiteral("(?:(\\w+)::(?:Loaded|Instance)\\(\\)|dialogs::FindWindow\\([^)]*\\))->(?:findChild<(?!QMdiArea)|"
                     "findChildren<|(?:cmd|txt|lst|cbo|tab|chk|opt|grd|lbl|pnl)[A-Z]\\w*\\b(?!\\())"));
  for (const SourceFile *f : sourcewalk::Files({}, true)) {
    const QString &text = f->text;
    // A window's own folder (a header beside the source declares it) offers
    // what it offers of itself.
    const QString folder = f->path.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/');
    const auto own = [&](const QString &window) {
      if (window.isEmpty()) return false;
      for (const SourceFile *h : sourcewalk::Files(folder))
        if (!h->cpp() && !h->path.mid(folder.size()).contains(QLatin1Char('/')) &&
            h->text.contains(QStringLiteral("class ") + window + QLatin1Char(' ')))
          return true;
      return false;
    };
    const QString &name = f->path;
    for (auto m = direct.globalMatch(text); m.hasNext();) {
      const auto hit = m.next();
      if (!own(hit.captured(1))) faults << name + QStringLiteral(": ") + hit.captured(0);
    }
    for (const Found &w : FoundWindows(text)) {
      if (own(w.window)) continue;
      for (auto m = WidgetUse(w.variable).globalMatch(text); m.hasNext();)
        faults << name + QStringLiteral(": ") + m.next().captured(0);
    }
  }
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
