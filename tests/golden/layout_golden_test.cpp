// Golden print layouts: for every report name of the catalog, what the
// report engine places on the page as it reads the catalog and the layout
// (the row source, the page, the slots, every field's column, place, size,
// font and alignment in twips, and on blank paper the form's lines, boxes,
// texts and copy caption; the boxes whose lines are laid out together),
// one file per report name in
// tests/golden/layouts/. VANTREL_WRITE_GOLDEN=1 writes them instead (see
// golden.h).
#include <gtest/gtest.h>

#include <cmath>

#include "golden.h"
#include "platform/report/catalog.h"
#include "platform/report/layout.h"
#include "shippedreports.h"

namespace {

// The report names whose layouts the re-measure of the pre-printed 1099-MISC,
// W-2 and W-3 forms changes on purpose. They are pinned like every other
// layout; the change that re-measures them rewrites their goldens
// (VANTREL_WRITE_GOLDEN=1), has them reviewed, and takes them off this list.
// Every other golden must stay as it is.
const QStringList kRemeasured = {};

report::Catalog Reports() { return report::Catalog::load(QStringLiteral(VANTREL_REPORTS_DIR)); }

QString FileOf(const QString &report) {
  return (report.endsWith(QLatin1String(".rpt")) ? report.chopped(4) : report) + QStringLiteral(".txt");
}

QString Quoted(const QString &text) { return QLatin1Char('"') + golden::OneLine(text) + QLatin1Char('"'); }

const char *AlignName(report::Align a) {
  switch (a) {
    case report::Align::Right: return "right";
    case report::Align::Center: return "center";
    case report::Align::Left: break;
  }
  return "left";
}

const char *FormatName(report::Format f) {
  switch (f) {
    case report::Format::Amount: return "amount";
    case report::Format::Tin: return "tin";
    case report::Format::Check: return "check";
    case report::Format::Text: break;
  }
  return "text";
}

QString FontOf(const report::Font &f) {
  return QStringLiteral("font=%1 %2pt%3")
      .arg(Quoted(f.family), QString::number(f.points, 'g', 6), f.bold ? QStringLiteral(" bold") : QString());
}

// The height the engine gives a place of no height: the font's line.
int HeightOf(int height, const report::Font &font) {
  return height > 0 ? height : int(std::lround(font.points * 20 * 1.4));
}

QString Place(int x, int y, int w, int h) { return QStringLiteral("x=%1 y=%2 w=%3 h=%4").arg(x).arg(y).arg(w).arg(h); }

QStringList Figures(const char *what, const QVector<report::Figure> &figures) {
  QStringList out;
  int n = 0;
  for (const report::Figure &f : figures) {
    QString line = QStringLiteral("%1 %2: ").arg(QLatin1String(what)).arg(++n);
    switch (f.kind) {
      case report::Figure::Kind::Line:
        line += QStringLiteral("line ") + Place(f.x, f.y, f.width, f.height) + QStringLiteral(" pen=%1").arg(f.pen);
        break;
      case report::Figure::Kind::Box:
        line += QStringLiteral("box ") + Place(f.x, f.y, f.width, f.height) + QStringLiteral(" pen=%1").arg(f.pen);
        break;
      case report::Figure::Kind::Label:
      case report::Figure::Kind::Caption:
        line += (f.kind == report::Figure::Kind::Label ? QStringLiteral("label ") : QStringLiteral("copy caption ")) +
                Place(f.x, f.y, f.width, HeightOf(f.height, f.font)) + QLatin1Char(' ') +
                QLatin1String(AlignName(f.align)) + QLatin1Char(' ') + FontOf(f.font);
        if (f.kind == report::Figure::Kind::Label) line += QStringLiteral(" text=") + Quoted(f.text);
        break;
    }
    out << line;
  }
  return out;
}

// What the engine draws for one report name, as it draws it with no
// alignment offsets.
QStringList Drawn(const report::CatalogEntry &e, const report::Layout &l) {
  const bool blank = e.paper == report::Paper::Blank;
  using golden::Labelled;
  QStringList out{Labelled(QStringLiteral("report"), e.name),
                  Labelled(QStringLiteral("paper"), blank ? QStringLiteral("blank") : QStringLiteral("pre-printed")),
                  Labelled(QStringLiteral("copy"), e.copy),
                  Labelled(QStringLiteral("caption"), Quoted(e.caption)),
                  Labelled(QStringLiteral("source"), l.source),
                  QStringLiteral("page: %1 x %2").arg(l.pageWidth).arg(l.pageHeight),
                  Labelled(QStringLiteral("one record on every slot"), l.sheet ? QStringLiteral("yes") : QStringLiteral("no"))};
  // Each slot's corner as the engine works it out: below the band above
  // the first record, each further slot lower by the band below a record.
  const int top = l.bands.value(QStringLiteral("GH1")), gap = l.bands.value(QStringLiteral("GF1"));
  QStringList bands;
  for (auto it = l.bands.cbegin(); it != l.bands.cend(); ++it) bands << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
  bands.sort();
  out << Labelled(QStringLiteral("bands"), bands.join(QLatin1Char(' ')));
  for (int s = 0; s < l.places.size(); ++s) {
    const report::Slot &slot = l.places[s];
    QString line = QStringLiteral("slot %1: x=%2 y=%3").arg(s + 1).arg(slot.x).arg(top + slot.y + s * gap);
    if (blank) line += QStringLiteral(" caption=") + Quoted(slot.caption.isEmpty() ? e.caption : slot.caption);
    out << line;
  }
  int n = 0;
  for (const report::Field &f : l.fields) {
    QString line = QStringLiteral("field %1: %2").arg(++n).arg(Quoted(f.column));
    if (!f.maskedColumn.isEmpty()) line += QStringLiteral(" masked=") + Quoted(f.maskedColumn);
    // A check mark is centred whatever its alignment; a field of no width
    // runs to the page's width.
    const report::Align align = f.format == report::Format::Check ? report::Align::Center : f.align;
    line += QLatin1Char(' ') + QLatin1String(FormatName(f.format)) + QLatin1Char(' ') + QLatin1String(AlignName(align)) +
            QLatin1Char(' ') + Place(f.x, f.y, f.width > 0 ? f.width : l.pageWidth, HeightOf(f.height, f.font)) +
            QLatin1Char(' ') + FontOf(f.font);
    if (f.fit) line += QStringLiteral(" smaller-to-fit");
    if (f.wrap) line += QStringLiteral(" wrapped-row-grows");
    if (f.block >= 0) line += QStringLiteral(" in-lines-box=%1").arg(f.block + 1);
    out << line;
  }
  // The boxes whose lines run on or are set smaller together.
  for (int b = 0; b < l.blocks.size(); ++b) {
    const report::Block &block = l.blocks[b];
    out << QStringLiteral("lines box %1: %2 floor=%3pt%4")
               .arg(b + 1)
               .arg(Place(block.x, block.y, block.width, block.height), QString::number(block.floor, 'g', 6),
                    block.fromTop ? QStringLiteral(" from-the-top") : QString());
  }
  if (blank) out << Figures("figure", l.figures) << Figures("page figure", l.pageFigures);
  return out;
}

TEST(GoldenLayouts, EveryReportAsTheEngineDrawsIt) {
  QString error;
  const report::Catalog catalog = report::Catalog::load(QStringLiteral(VANTREL_REPORTS_DIR), &error);
  ASSERT_GT(catalog.size(), 0) << error.toStdString();
  QStringList made;
  for (const QString &name : ShippedReportNames(QStringLiteral(VANTREL_REPORTS_DIR))) {
    const auto found = catalog.find(name);
    ASSERT_TRUE(found) << name.toStdString();
    const report::CatalogEntry e = *found;
    const auto layout = report::loadLayout(catalog.layoutPath(e), &error);
    ASSERT_TRUE(layout) << name.toStdString() << ": " << error.toStdString();
    const QString file = FileOf(name);
    made << file;
    EXPECT_GOLDEN(QStringLiteral("layouts/") + file, Drawn(e, *layout),
                  kRemeasured.contains(name) ? QStringLiteral("This pre-printed layout is re-measured on purpose.")
                                             : QString());
  }
  EXPECT_EQ(golden::Unmade(QStringLiteral("layouts"), made), QStringList{});
}

// The list of layouts meant to change names reports of the catalog, all
// on pre-printed paper.
TEST(GoldenLayouts, TheRemeasuredListNamesPrePrintedReports) {
  const report::Catalog catalog = Reports();
  for (const QString &name : kRemeasured) {
    const auto e = catalog.find(name);
    ASSERT_TRUE(e) << name.toStdString();
    EXPECT_EQ(e->paper, report::Paper::PrePrinted) << name.toStdString();
  }
}

}  // namespace
