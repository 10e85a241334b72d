// A save the file refuses is told once: the command that tells its own
// failure by a SaveFailure holds the file's fault meanwhile
// (FaultToldBySave), or else the user reads "The database file cannot be
// written" and then the command's own message. The test reads every source
// of the program and fails on one that tells a SaveFailure without holding
// the fault, unless the failure is told inside a command that holds it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "sourcewalk.h"
#include "../support/sourcetext.h"

namespace {

// Sources whose SaveFailures are told inside a command of another source
// that holds the fault, each with that command.
const QMap<QString, QString> &ToldInsideAHold() {
  static const QMap<QString, QString> told = {
      {QStringLiteral("forms/entryscreen/entryscreen.cpp"), QStringLiteral("the session's save writes the screen")},
      {QStringLiteral("forms/formdata/returnsave.cpp"), QStringLiteral("the session's save and delete write the return")},
      {QStringLiteral("totals/screens/frm1096.cpp"), QStringLiteral("the session's save writes the transmittal")},
      {QStringLiteral("totals/screens/frmw3.cpp"), QStringLiteral("the session's save writes the transmittal")},
      {QStringLiteral("totals/screens/frmw3c.cpp"), QStringLiteral("the session's save and delete write the W-3c")},
  };
  return told;
}

TEST(SaveFailures, EveryCommandThatTellsOneHoldsTheFilesFault) {
  // The SaveFailure constants the sources declare ("kMsgSaveFailed").
  static const QRegularExpression declared(QStringLiteral("\\bSaveFailure\\s+(\\w+)\\s*\\{"));
  QMap<QString, QString> texts;
  QSet<QString> names;
  for (const SourceFile *f : sourcewalk::Files()) {
    const QString text = WithoutComments(f->text);
    texts.insert(f->path, text);
    for (auto m = declared.globalMatch(text); m.hasNext();) names << m.next().captured(1);
  }
  ASSERT_TRUE(names.contains(QStringLiteral("kMsgSaveFailed")));
  QStringList alternatives{QStringLiteral("SaveFailure\\s*\\(")};
  for (const QString &n : std::as_const(names)) alternatives << QStringLiteral("\\b%1\\b").arg(n);
  const QRegularExpression tells(alternatives.join(QLatin1Char('|')));
  int telling = 0;
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    if (!it.key().endsWith(QLatin1String(".cpp")) || !it.value().contains(tells)) continue;
    ++telling;
    if (ToldInsideAHold().contains(it.key())) continue;
    EXPECT_TRUE(it.value().contains(QLatin1String("FaultToldBySave")))
        << it.key().toStdString() << " tells a SaveFailure without holding the file's fault: hold it "
        << "(const FaultToldBySave told;) in the command, so that the failure is one message";
  }
  EXPECT_GT(telling, 10);
  for (auto it = ToldInsideAHold().cbegin(); it != ToldInsideAHold().cend(); ++it)
    EXPECT_TRUE(texts.value(it.key()).contains(tells)) << it.key().toStdString() << " no longer tells one";
}

}  // namespace
