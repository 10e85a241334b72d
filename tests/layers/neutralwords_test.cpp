// A payer or a recipient is a business as often as a person: what the
// program says of one names it ("the payer's returns", "the recipient"),
// never as "he" or "she". The scan reads every source's literals (as the
// compiler reads them) and fails on a gendered pronoun in any of them.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "sourcetext.h"
#include "sourcewalk.h"

namespace {

bool Gendered(const QString &text) {
  static const QRegularExpression pronoun(QStringLiteral("\\b(he|him|his|himself|she|her|hers|herself)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pronoun.match(text).hasMatch();
}

TEST(NeutralWords, NoMessageCallsAPayerOrRecipientHeOrShe) {
  QStringList found;
  int sources = 0;
  for (const SourceFile *f : sourcewalk::Files()) {
    ++sources;
    for (const Literal &l : Literals(f->text)) {
      if (Gendered(l.text)) found << QStringLiteral("%1:%2: %3").arg(f->path).arg(l.line).arg(l.text);
    }
  }
  EXPECT_GT(sources, 300) << "the sources were not found under " << sourcewalk::Root().toStdString();
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(NeutralWords, EveryPronounIsFoundInAnyCase) {
  for (const char *text : {"The payer chosen could not be shown, as his totals could not be built",
                           "His 1099-MISC would be refused:", "cannot be started for him as he is kept",
                           "kept as she was", "HER W-2"})
    EXPECT_TRUE(Gendered(QString::fromLatin1(text))) << text;
  for (const char *text : {"the payer's returns", "SELECT THEIR FROM HERE", "shear", "ethic"})
    EXPECT_FALSE(Gendered(QString::fromLatin1(text))) << text;
}

}  // namespace
