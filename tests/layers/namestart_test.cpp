// A box that shows a payer's or recipient's name, and that the user can pick
// or type into, shows the name's beginning once it is cut: every such
// editable combo box is handed to the one mechanism that does it
// (dialogs::ShowStartWhenCut). A box that takes no typing elides its end by
// itself. The test reads every source for a combo box made editable whose
// name tells it holds names, or a combo box class of its own for them.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "sourcewalk.h"

namespace {

const QRegularExpression kNameBox(QStringLiteral("company|payer|recipient|payee|employee|name"),
                                  QRegularExpression::CaseInsensitiveOption);

TEST(NameBoxes, EveryEditableNameBoxShowsTheNamesBeginning) {
  static const QRegularExpression editable(QStringLiteral("(?:\\b(\\w+)->)?\\bsetEditable\\(true\\)"));
  static const QRegularExpression ownClass(QStringLiteral("\\b(\\w+)::\\1\\([^)]*\\)\\s*:\\s*QComboBox\\("));
  QStringList faults;
  int seen = 0;
  for (const SourceFile *f : sourcewalk::Files({}, true)) {
    const QString &text = f->text;
    const QString &name = f->path;
    const auto handed = [&](const QString &box) {
      return text.contains(QStringLiteral("ShowStartWhenCut(%1)").arg(box));
    };
    for (auto m = editable.globalMatch(text); m.hasNext();) {
      const auto hit = m.next();
      QString box = hit.captured(1);
      if (box.isEmpty()) {
        // A combo box class of its own: its name tells what it holds.
        const auto cls = ownClass.match(text);
        if (!cls.hasMatch() || !kNameBox.match(cls.captured(1)).hasMatch()) continue;
        box = QStringLiteral("this");
      } else if (!kNameBox.match(box).hasMatch()) {
        continue;
      }
      ++seen;
      if (!handed(box)) faults << name + QStringLiteral(": ") + box;
    }
  }
  EXPECT_GE(seen, 3) << "the payer boxes of the payers-and-recipients, import and selection windows are found";
  EXPECT_TRUE(faults.isEmpty()) << "editable name boxes that show a cut name by its end:\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
