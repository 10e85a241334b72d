#pragma once
// Hand-made record lines and the rows of small IRS filings.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <utility>

#include "efilefixture.h"

// A hand-made record: blanks, with the given texts at their 1-based
// positions.
QString record(int length, std::initializer_list<std::pair<int, QString>> parts);
inline QString z(int n) { return QString(n, QLatin1Char('0')); }
// Digits zero-filled on the left to the width.
inline QString amt(const char *digits, int width) {
  return QString::fromLatin1(digits).rightJustified(width, QLatin1Char('0'));
}
inline std::string S(const QString &s) { return s.toStdString(); }
#define EXPECT_LINE(actual, expected) EXPECT_EQ(S(actual), S(expected))

// The e-file tables set up and the payers of the sample filings:
// 1 Acme Mortgage (EIN, domestic), 2 Beta Bank (SSN, foreign address).
class FireTest : public EfileTest {
 protected:
  void SetUp() override;
  // A payee of a payer, flagged for the form.
  static void payee(int payer, int persId, const QString &form, const QString &city, const QString &state,
                    const QString &zip, const QString &country = {}, const QString &province = {},
                    const QString &postal = {});
  // The lines of a build's text (without the empty rest after the last
  // line end).
  static QStringList lines(const QString &text);
};
