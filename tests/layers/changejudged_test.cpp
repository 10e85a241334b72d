// A road that hands a recipient's or a payer's record to his stored returns
// asks first whether it would leave one of them refused by its own Save
// (forms/formdata/peoplechange.h). The test reads every source and fails on
// one that saves such a record into his returns without asking: the next
// road that rewrites the returns from outside them asks too.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "sourcewalk.h"
#include "sourcetext.h"

namespace {

struct Road {
  QString save;         // the save that rewrites the returns
  QString asks;         // the judgement its caller asks first; none: no caller but its own
  QStringList sources;  // where it is defined and called by its own module
};

TEST(ChangeJudged, EveryRoadThatRewritesTheReturnsAsksFirst) {
  const Road roads[] = {
      // The recipient's write: his one save's alone, which judges first.
      {QStringLiteral("UpdatePayee"),
       QString(),
       {QStringLiteral("payees/payeerecord.cpp"), QStringLiteral("people/payeesave.cpp")}},
      {QStringLiteral("UpdatePayer"), QStringLiteral("PayerChangeJudged"), {QStringLiteral("payers/payerrecord.cpp")}},
      // The rewrites themselves are those saves' alone.
      {QStringLiteral("PropagatePayee"),
       QString(),
       {QStringLiteral("payees/payeerecord.cpp"), QStringLiteral("payees/payeepropagation.cpp")}},
      {QStringLiteral("PropagatePayer"),
       QString(),
       {QStringLiteral("payers/payerrecord.cpp"), QStringLiteral("payers/payerpropagation.cpp")}},
      // A return's save hands its recipient to his one save only through
      // the saves that set SaveRules::recipient.
      {QStringLiteral("UpdateDocument"),
       QString(),
       {QStringLiteral("forms/formdata/documentsave.cpp"), QStringLiteral("people/returnsave.cpp")}},
      {QStringLiteral("SaveNewDocument"),
       QString(),
       {QStringLiteral("forms/formdata/documentsave.cpp"), QStringLiteral("people/returnsave.cpp")}},
      // The payer's write without the payer screen's checks: his one save's.
      {QStringLiteral("WritePayer"),
       QString(),
       {QStringLiteral("payers/payerrecord.cpp"), QStringLiteral("people/payersave.cpp")}},
  };
  QMap<QString, int> callers;
  for (const SourceFile *f : sourcewalk::Files({}, true)) {
    const QString &relative = f->path;
    const QList<SourceToken> tokens = SourceTokens(f->text);
    QMap<QString, int> calls;
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i)
      if (tokens[i].kind == SourceToken::Word && tokens[i + 1].kind == SourceToken::Punct &&
          tokens[i + 1].text == QLatin1String("("))
        ++calls[tokens[i].text];
    for (const Road &r : roads) {
      if (calls.value(r.save) == 0 || r.sources.contains(relative)) continue;
      ++callers[r.save];
      if (r.asks.isEmpty())
        ADD_FAILURE() << relative.toStdString() << " calls " << r.save.toStdString()
                      << ": only the record's own save hands it to his returns";
      else
        EXPECT_GT(calls.value(r.asks), 0) << relative.toStdString() << " calls " << r.save.toStdString()
                                           << " without asking formdata::" << r.asks.toStdString() << " first";
    }
  }
  EXPECT_GT(callers.value(QStringLiteral("UpdatePayer")), 0) << "the payer's one save";
}

}  // namespace
