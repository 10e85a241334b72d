#include "reports/listlayouts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "reports/masterlists.h"
#include "reports/reportforms.h"

namespace reports {

namespace {

// Landscape letter, in twips.
constexpr int kWide = 15840, kTall = 12240;
constexpr int kMargin = 360;
constexpr int kLine = 220;
constexpr int kAmountWidth = 1180;
constexpr int kHeadTop = 1080;

// A column of the fixed part at the left: heading, column(s), place. Its
// columns apart by blanks print as one text; a line break puts the columns
// after it on the record's next line (the second street line).
struct Fixed {
  const char *heading, *column;
  int x, width;
  bool right = false;
  // A name, street or city line: one too long for its place runs on over
  // the lines of its record, set smaller where those are too few, as the
  // paper forms' name and address boxes print, so that it prints whole
  // rather than cut.
  bool runsOn = false;
};

// The advance of each printable ASCII character of the headings' font
// (DejaVu Sans Bold) in thousandths of its size; what the headings' width
// is reckoned by.
constexpr int kBoldAdvance[95] = {
    348, 456, 521, 838, 696, 1002, 872, 306, 457, 457, 523, 838, 380, 415, 380, 365,  // ' ' to '/'
    696, 696, 696, 696, 696, 696,  696, 696, 696, 696, 400, 400, 838, 838, 838, 580,  // '0' to '?'
    1000, 774, 762, 734, 830, 683, 683, 821, 837, 372, 372, 775, 637, 995, 837, 850,  // '@' to 'O'
    733, 850, 770, 720, 682, 812, 774, 1103, 771, 724, 725, 457, 365, 457, 838, 500,  // 'P' to '_'
    500, 675, 716, 593, 716, 678, 435, 716, 712, 343, 343, 665, 343, 1042, 712, 687,  // '`' to 'o'
    716, 716, 493, 595, 478, 712, 652, 924, 645, 652, 582, 712, 365, 712, 838};       // 'p' to '~'

// The width of a heading in twips at a size in points (20 twips a point).
int HeadingWidth(QStringView text, int points) {
  int thousandths = 0;
  for (const QChar c : text)
    thousandths += c.unicode() >= 32 && c.unicode() < 127 ? kBoldAdvance[c.unicode() - 32] : 1000;
  return (thousandths * points * 20 + 999) / 1000;
}

// The lines a heading takes when it wraps at blanks within its width, as
// the report engine draws it.
int HeadingLines(const QString &text, int width, int points) {
  int lines = 1, used = 0;
  const int blank = HeadingWidth(u" ", points);
  for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
    const int w = HeadingWidth(word, points);
    if (used > 0 && used + blank + w > width) {
      ++lines;
      used = w;
    } else {
      used += (used > 0 ? blank : 0) + w;
    }
  }
  return lines;
}

// The size a heading is printed at: 7 points, or smaller where one of its
// words is wider than the column at 7 points (a word is never broken).
int HeadingSize(const QString &text, int width) {
  int points = 7;
  for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
    while (points > 5 && HeadingWidth(word, points) > width) --points;
  return points;
}

QJsonObject Label(int x, int y, int w, int h, const QString &text, int size, bool right) {
  QJsonObject o{{QStringLiteral("kind"), QStringLiteral("label")},
                {QStringLiteral("x"), x},
                {QStringLiteral("y"), y},
                {QStringLiteral("w"), w},
                {QStringLiteral("h"), h},
                {QStringLiteral("text"), text},
                {QStringLiteral("font"), QJsonObject{{QStringLiteral("size"), size}, {QStringLiteral("bold"), true}}}};
  if (right) o.insert(QStringLiteral("align"), QStringLiteral("right"));
  return o;
}

QJsonObject Field(const QString &column, int x, int y, int w, bool amount, bool right) {
  QJsonObject o{{QStringLiteral("column"), column},
                {QStringLiteral("x"), x},
                {QStringLiteral("y"), y},
                {QStringLiteral("w"), w},
                {QStringLiteral("h"), kLine - 10}};
  if (amount) o.insert(QStringLiteral("format"), QStringLiteral("amount"));
  if (right) o.insert(QStringLiteral("align"), QStringLiteral("right"));
  return o;
}

// One record to a band of at least minLines lines: the fixed columns, then
// the amounts from amountX on, wrapping onto further lines of the band when
// they do not fit the page; the headings above a rule, as many bands to a
// page as fit below it.
QByteArray List(const QString &name, const QString &source, const QString &title, const std::vector<Fixed> &fixed,
                const std::vector<TotalsAmount> &amounts, int amountX, bool formatted, int minLines = 1) {
  const int perLine = std::max(1, (kWide - kMargin - amountX) / kAmountWidth);
  const int rows = int((amounts.size() + perLine - 1) / perLine);
  const int lines = std::max(minLines, rows);
  // Each row of headings takes the lines its longest heading wraps to, so
  // that no heading runs into the row below it or into the rule.
  std::vector<int> headingLines(std::max(1, rows), 1);
  const auto linesOf = [](const QString &text, int width) {
    return HeadingLines(text, width, HeadingSize(text, width));
  };
  for (const Fixed &f : fixed) headingLines[0] = std::max(headingLines[0], linesOf(QLatin1String(f.heading), f.width));
  for (int k = 0; k < int(amounts.size()); ++k)
    headingLines[k / perLine] = std::max(headingLines[k / perLine], linesOf(amounts[k].caption, kAmountWidth - 60));
  std::vector<int> headingY(headingLines.size(), kHeadTop);
  for (size_t r = 1; r < headingLines.size(); ++r) headingY[r] = headingY[r - 1] + headingLines[r - 1] * kLine;
  const int headingsHeight = headingY.back() + headingLines.back() * kLine - kHeadTop;
  QJsonArray fields, figures, blocks;
  figures.append(Label(kMargin, 600, kWide - 2 * kMargin, 360, title, 13, false));
  for (const Fixed &f : fixed) {
    const QString heading = QLatin1String(f.heading);
    figures.append(
        Label(f.x, kHeadTop, f.width, headingLines[0] * kLine, heading, HeadingSize(heading, f.width), f.right));
    const QStringList columns = QString::fromLatin1(f.column).split(QLatin1Char('\n'));
    for (int line = 0; line < columns.size(); ++line) {
      QJsonObject field = Field(columns[line], f.x, line * kLine, f.width, false, f.right);
      if (f.runsOn) field.insert(QStringLiteral("block"), int(blocks.size()));
      fields.append(field);
    }
    // The record's lines and the space below them but a gap to the next.
    if (f.runsOn)
      blocks.append(QJsonObject{{QStringLiteral("x"), f.x},
                                {QStringLiteral("y"), 0},
                                {QStringLiteral("w"), f.width},
                                {QStringLiteral("h"), lines * kLine + 60},
                                {QStringLiteral("top"), true}});
  }
  for (int k = 0; k < int(amounts.size()); ++k) {
    const int row = k / perLine;
    const int x = amountX + (k % perLine) * kAmountWidth;
    const QString &heading = amounts[k].caption;
    figures.append(Label(x, headingY[row], kAmountWidth - 60, headingLines[row] * kLine, heading,
                         HeadingSize(heading, kAmountWidth - 60), true));
    fields.append(Field(amounts[k].column, x, row * kLine, kAmountWidth - 60, formatted && amounts[k].amount, true));
  }
  const int rule = kHeadTop + std::max(lines * kLine, headingsHeight) + 40;
  figures.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("line")},
                             {QStringLiteral("x"), kMargin},
                             {QStringLiteral("y"), rule},
                             {QStringLiteral("w"), kWide - 2 * kMargin},
                             {QStringLiteral("h"), 0},
                             {QStringLiteral("pen"), 20}});
  const int top = rule + 100;
  const int step = lines * kLine + 80;
  QJsonObject layout{
      {QStringLiteral("name"), name},
      {QStringLiteral("source"), source},
      {QStringLiteral("pageWidth"), kWide},
      {QStringLiteral("pageHeight"), kTall},
      {QStringLiteral("font"), QJsonObject{{QStringLiteral("family"), QStringLiteral("DejaVu Sans")},
                                           {QStringLiteral("size"), 7}}},
      {QStringLiteral("repeat"), QJsonObject{{QStringLiteral("top"), top},
                                             {QStringLiteral("step"), step},
                                             {QStringLiteral("count"), (kTall - 600 - top) / step}}},
      {QStringLiteral("fields"), fields},
      {QStringLiteral("pageFigures"), figures}};
  if (!blocks.isEmpty()) layout.insert(QStringLiteral("blocks"), blocks);
  return QJsonDocument(layout).toJson(QJsonDocument::Indented);
}

// The layout file of a report: its name in lower case, the totals of a
// type named after its summary ("info99misctotals.json", and so the W-2's
// totals by employer too).
QString FileOf(const QString &report) { return report.chopped(4).toLower() + QStringLiteral(".json"); }

}  // namespace

std::vector<ListLayout> ListLayouts() {
  std::vector<ListLayout> out;
  out.push_back({QStringLiteral("payerinfo.rpt"), QStringLiteral("payerinfo.json"),
                 List(QStringLiteral("Payer/Recipient Report"), kPayerInfo, QStringLiteral("Payer/Recipient Report"),
                      {{"Payer TIN", "COMP_ID E_SSN", 360, 1200},
                       {"Payer", "NAME NAME2", 1620, 2800, false, true},
                       {"Recipient TIN", "SSN", 4480, 1200},
                       {"Recipient", "FullName", 5740, 2800, false, true},
                       {"Name line 2", "P_NAME2", 8600, 2000, false, true},
                       {"Address", "P_ADDRESS1\nP_ADDRESS2", 10660, 2500, false, true},
                       {"City, State ZIP", "P_CITY P_STATE P_ZIP", 13220, 2260, false, true}},
                      {}, kWide, false, 2)});  // its records stand two lines apart
  for (const ReportForm &r : ReportForms()) {
    const QString display = r.displayName();
    const QString summaryFile = FileOf(r.summaryReport);
    out.push_back({r.summaryReport, summaryFile,
                   List(display + QStringLiteral(" Summary Report"), r.query,
                        QStringLiteral("Form ") + display + QStringLiteral(" Summary Report"),
                        {{"Payer", "RptPayer", 360, 2500, false, true},
                         {"Recipient TIN", "RptTIN", 2920, 1150},
                         {"Recipient", "RptRecipient", 4130, 2700, false, true}},
                        r.amounts, 6900, true)});
    const QString title = !r.totalsTitle.isEmpty() ? r.totalsTitle
                                                   : QStringLiteral("Form ") + display + QStringLiteral(" Totals by Payer");
    out.push_back({r.totalsReport, summaryFile.chopped(5) + QStringLiteral("totals.json"),
                   List(display + QStringLiteral(" Totals Report"), r.totalsQuery, title,
                        {{"Payer", "RptPayer RptPayer2", 360, 3300, false, true},
                         {"TIN", "RptTIN", 3720, 1150},
                         {"Forms", "RptCount", 4930, 700, true}},
                        r.amounts, 5760, false)});
  }
  return out;
}

}  // namespace reports
