/*
 * Cuts delimited text into pieces, takes characters off the front of a string, works out window
 * positions in twips and shows a help hint. The cutting keeps its remaining text and delimiter
 * between calls, so the call that passes the text comes before those that continue it. The
 * positions keep no state, and each coordinate goes through one rounding that stops at 0.
 */
#include "data/richconst_common.h"

#include <cmath>
#include <stdexcept>

#include "platform/prompt.h"

namespace richconst {

namespace {

struct Tokenizer {
  QString text;
  QString delimiter;
};

Tokenizer &tokenizer() {
  static Tokenizer state;
  return state;
}

// Only the space character is trimmed; tabs and line breaks stay.
QString trimLeftBlanks(const QString &s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
  return s.mid(i);
}

QString trimRightBlanks(const QString &s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
  return s.left(n);
}

}  // namespace

QString NextToken(const QString &text, const QString &delimiter) {
  Tokenizer &t = tokenizer();
  if (!text.isEmpty()) t.text = text;
  if (!delimiter.isEmpty()) t.delimiter = delimiter;
  if (t.text.isEmpty()) return {};
  t.text = trimLeftBlanks(t.text);
  // An empty delimiter would match at 0 and never use up the text, so it counts as not found.
  const qsizetype p = t.delimiter.isEmpty() ? -1 : t.text.indexOf(t.delimiter);
  if (p >= 0) {
    // Two delimiters in a row give an empty piece: "a,,b" gives "a", "", "b", so an empty result
    // need not mean the end.
    const QString piece = t.text.left(p);
    t.text = t.text.mid(p + t.delimiter.size());
    return piece;
  }
  const QString piece = trimRightBlanks(t.text);
  t.text.clear();
  return piece;
}

QString TakeLeft(QString &text, int count) {
  if (text.isEmpty() || count <= 0) return {};
  const QString head = text.left(count);
  text = text.mid(count);
  return head;
}

int PlacementTwips(double twips) {
  // The default rounding mode sends halves to the even number, as the old
  // run time converted them.
  const double v = std::nearbyint(twips);
  return v < 0 ? 0 : int(v);
}

QPoint DockRightTwips(QSize background, QSize windowInner) {
  return {PlacementTwips(double(background.width()) - windowInner.width() - 100), PlacementTwips(10)};
}

QPoint DockBottomTwips(QSize background, QSize windowInner) {
  return {PlacementTwips(100), PlacementTwips(double(background.height()) - windowInner.height() - 200)};
}

QPoint CenterInMainTwips(QSize mainInner, QSize windowInner) {
  // Taking 6400 off before halving puts the window 3200 left of centre: 20000 and 8000 wide give
  // 2800, not 6000.
  return {PlacementTwips((double(mainInner.width()) - 6400 - windowInner.width()) / 2),
          PlacementTwips((double(mainInner.height()) - 4000 - windowInner.height()) / 2)};
}

void ShowQuickReference() {
  prompt::msgBox(QStringLiteral("Please refer to the Quick Reference on ") + QStringLiteral("\r\n") +
                     QStringLiteral("how to use Vantrel software.") + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("(The Link is at the LOWER LEFT CORNER.)"),
                 prompt::OKOnly | prompt::Question, QStringLiteral("Quick Reference"));
}

}  // namespace richconst
