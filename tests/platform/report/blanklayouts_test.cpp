// Every blank-paper layout the catalog ships, measured as the engine sets
// its text: each caption and title stands whole inside its place and
// inside the page, and none runs over another or over a value's line.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include "platform/report/catalog.h"
#include "platform/report/layout.h"
#include "shippedreports.h"

namespace {

// The engine's font: a point is twenty twips.
QFont FontOf(const report::Font &f) {
  QFont font(f.family);
  font.setPixelSize(std::max(1, int(std::lround(f.points * 20))));
  font.setBold(f.bold);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

int AlignOf(report::Align a) {
  return a == report::Align::Right ? Qt::AlignRight : a == report::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
}

struct Placed {
  QString what;
  QRectF at;  // where the text is set
};

// Where a caption's wrapped text stands, and whether it fits its place.
Placed Set(const report::Figure &f, const QString &text, QStringList &cut) {
  const QRectF place(f.x, f.y, f.width, f.height > 0 ? f.height : f.font.points * 20 * 1.4);
  const QRectF needed = QFontMetricsF(FontOf(f.font))
                            .boundingRect(place, AlignOf(f.align) | Qt::AlignTop | Qt::TextWordWrap, text);
  // A point of slack for the glyphs' side bearings.
  if (needed.width() > place.width() + 20 || needed.height() > place.height() + 10)
    cut << QStringLiteral("\"%1\" needs %2 x %3 in %4 x %5")
               .arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')))
               .arg(needed.width(), 0, 'f', 0)
               .arg(needed.height(), 0, 'f', 0)
               .arg(place.width())
               .arg(place.height());
  return {QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), needed.intersected(place)};
}

TEST(BlankLayouts, CaptionsStandWholeAndApartFromEachOtherAndTheValues) {
  const QString folder = QStringLiteral(VANTREL_REPORTS_DIR);
  const report::Catalog catalog = report::Catalog::load(folder);
  ASSERT_GT(catalog.size(), 0);
  int checked = 0;
  for (const QString &name : ShippedReportNames(folder)) {
    const auto entry = catalog.find(name);
    if (!entry || entry->paper != report::Paper::Blank) continue;
    QString error;
    const auto layout = report::loadLayout(catalog.layoutPath(*entry), &error);
    ASSERT_TRUE(layout) << error.toStdString();
    if (layout->figures.isEmpty() && layout->pageFigures.isEmpty()) continue;  // a list, not a form
    ++checked;
    SCOPED_TRACE(name.toStdString());
    QStringList cut, over;
    std::vector<Placed> texts;
    for (const report::Figure &f : layout->figures) {
      if (f.kind != report::Figure::Kind::Label && f.kind != report::Figure::Kind::Caption) continue;
      const QString text = f.kind == report::Figure::Kind::Caption ? entry->caption : f.text;
      if (text.trimmed().isEmpty()) continue;
      texts.push_back(Set(f, text, cut));
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const QRectF both = texts[i].at.intersected(texts[j].at);
        if (both.width() > 10 && both.height() > 10)
          over << QStringLiteral("\"%1\" runs over \"%2\"").arg(texts[i].what, texts[j].what);
      }
    // A value's line: its font's height, set in the middle of its place.
    for (const report::Field &v : layout->fields) {
      const double line = QFontMetricsF(FontOf(v.font)).height();
      const double h = v.height > 0 ? v.height : v.font.points * 20 * 1.4;
      const QRectF at(v.x, v.y + (h - line) / 2, v.width, line);
      for (const Placed &t : texts) {
        const QRectF both = at.intersected(t.at);
        if (both.width() > 10 && both.height() > 10)
          over << QStringLiteral("\"%1\" runs under the value of %2").arg(t.what, v.column);
      }
    }
    // Each slot's texts on the page.
    for (const report::Slot &s : layout->places)
      for (const Placed &t : texts)
        if (!QRectF(0, 0, layout->pageWidth, layout->pageHeight).contains(t.at.translated(s.x, s.y)))
          cut << QStringLiteral("\"%1\" leaves the page").arg(t.what);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(over.isEmpty()) << over.join(QLatin1Char('\n')).toStdString();
  }
  EXPECT_GT(checked, 60);
}

}  // namespace
