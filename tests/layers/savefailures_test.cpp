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

// A source's code as the compiler reads it, comments and the texts of its
// literals left out (a name in a message is no use of it).
QString Code(const QString &text) {
  QString code = WithoutComments(text);
  static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\\n]|\\.)*")"));
  return code.replace(literal, QStringLiteral("\"\""));
}

// The sources (path, code) that tell a SaveFailure without holding the
// file's fault: a failure made or named, by its type or any other name the
// sources give it (a constant, an alias of the type), in a source that
// declares no FaultToldBySave.
QStringList Unheld(const QMap<QString, QString> &codes, int *telling = nullptr) {
  // The names the sources give a failure: constants of the type, however
  // initialised, and aliases of the type itself.
  static const QRegularExpression aliased(
      QStringLiteral(R"(\busing\s+(\w+)\s*=\s*(?:const\s+)?SaveFailure\b|\btypedef\s+(?:const\s+)?SaveFailure\s+(\w+)\s*;)"));
  QSet<QString> names, types{QStringLiteral("SaveFailure")};
  for (const QString &code : codes) {
    for (auto m = aliased.globalMatch(code); m.hasNext();) {
      const auto a = m.next();
      types << (a.captured(1).isEmpty() ? a.captured(2) : a.captured(1));
    }
  }
  for (const QString &code : codes)
    for (const QString &type : std::as_const(types)) {
      const QRegularExpression of(QStringLiteral(R"(\b%1\s+(?:const\s+)?(\w+)\s*[{=(])").arg(type));
      for (auto m = of.globalMatch(code); m.hasNext();) names << m.next().captured(1);
    }
  QStringList alternatives;
  for (const QString &t : std::as_const(types)) alternatives << QStringLiteral("\\b%1\\s*[({]").arg(t);
  for (const QString &n : std::as_const(names)) alternatives << QStringLiteral("\\b%1\\b").arg(n);
  const QRegularExpression tells(alternatives.join(QLatin1Char('|')));
  static const QRegularExpression held(QStringLiteral(R"(\bFaultToldBySave\s+\w+\s*[;({])"));
  QStringList out;
  if (telling) *telling = 0;
  for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
    if (!it.key().endsWith(QLatin1String(".cpp")) || !it.value().contains(tells)) continue;
    if (telling) ++*telling;
    if (ToldInsideAHold().contains(it.key())) continue;
    if (!it.value().contains(held)) out << it.key();
  }
  return out;
}

TEST(SaveFailures, EveryCommandThatTellsOneHoldsTheFilesFault) {
  QMap<QString, QString> codes;
  for (const SourceFile *f : sourcewalk::Files()) codes.insert(f->path, Code(f->text));
  ASSERT_TRUE(codes.value(QStringLiteral("data/savefailure.h")).contains(QLatin1String("class SaveFailure")));
  int telling = 0;
  for (const QString &path : Unheld(codes, &telling))
    ADD_FAILURE() << path.toStdString() << " tells a SaveFailure without holding the file's fault: hold it "
                  << "(const FaultToldBySave told;) in the command, so that the failure is one message";
  EXPECT_GT(telling, 10);
  const QRegularExpression tells(QStringLiteral(R"(\bSaveFailure\s*[({]|\bkMsg\w*)"));
  for (auto it = ToldInsideAHold().cbegin(); it != ToldInsideAHold().cend(); ++it)
    EXPECT_TRUE(codes.value(it.key()).contains(tells)) << it.key().toStdString() << " no longer tells one";
}

// Sources that tell a failure past a scan of the type's name alone, one way
// each: each is found; a source that holds the fault is not.
TEST(SaveFailures, EveryPlantedUnheldFailureIsFound) {
  const QString header = QStringLiteral("payers/planted.h");
  const struct {
    const char *why, *header, *source;
  } planted[] = {
      {"a constant initialised by =", "inline const SaveFailure kLost = SaveFailure(QStringLiteral(\"Lost\"));",
       "void Save() { if (!Write()) Tell(kLost); }"},
      {"an alias of the type", "using Failure = SaveFailure;",
       "void Save() { if (!Write()) Tell(Failure(QStringLiteral(\"Lost\"))); }"},
      {"a constant of the alias", "typedef SaveFailure Failure;\ninline const Failure kGone{QStringLiteral(\"Gone\")};",
       "void Save() { if (!Write()) Tell(kGone); }"},
      {"the hold named in a text alone", "",
       "void Save() { Log(\"FaultToldBySave told;\"); if (!Write()) Tell(SaveFailure(QStringLiteral(\"Lost\"))); }"},
      {"the hold named in a comment alone", "",
       "void Save() {\n  // const FaultToldBySave told;\n  if (!Write()) Tell(SaveFailure{QStringLiteral(\"Lost\")});\n}"},
  };
  for (const auto &p : planted) {
    SCOPED_TRACE(p.why);
    QMap<QString, QString> codes{{header, Code(QLatin1String(p.header))},
                                 {QStringLiteral("payers/planted.cpp"), Code(QLatin1String(p.source))}};
    EXPECT_EQ(Unheld(codes), QStringList{QStringLiteral("payers/planted.cpp")});
    codes[QStringLiteral("payers/planted.cpp")].prepend(QStringLiteral("void Held() { const FaultToldBySave told; }\n"));
    EXPECT_TRUE(Unheld(codes).isEmpty());
  }
}

}  // namespace
