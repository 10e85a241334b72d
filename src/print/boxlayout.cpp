/*
 * Generates a plain JSON layout for a form from its table entry and the columns its query returns,
 * and lists the report files that a form's print runs can ask for. The layout is built in stages:
 * columns are sorted into payer, recipient and grid, then the heading, the left blocks and the
 * grid are placed by arithmetic on fixed positions. A running y carries the left side downwards,
 * so its steps depend on their order. The report list comes from planning trial jobs for the
 * combinations of copy, preview and paper.
 */
#include "print/boxlayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "forms/table/table.h"
#include "print/layoutjson.h"
#include "print/runplan.h"

namespace print {

namespace {

constexpr int kPageWidth = 12240, kPageHeight = 15840;
// The left blocks end at 360 + 5040 = 5400, which leaves 120 before the grid.
constexpr int kLeft = 360, kBlockWidth = 5040, kGridLeft = 5520, kGridRight = 11400;
constexpr int kLine = 190;

// One box of the grid; a column without a table entry keeps the Text kind.
struct Cell {
  QString column, caption;
  formtable::Kind kind = formtable::Kind::Text;
};

using layoutjson::Field;
using layoutjson::Figure;

bool Has(const QStringList &columns, const QString &c) { return columns.contains(c, Qt::CaseInsensitive); }

// The columns a plain layout never shows: keys, flags and the marker.
bool Bookkeeping(const PrintForm &form, const QString &c) {
  // VOID and CORRECTED are in the list because the heading draws them as marks; without this they
  // would appear again in the grid.
  static const QStringList skip = {QStringLiteral("COMPFEDID"), QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT"),
                                   QStringLiteral("FINISHED"),  QStringLiteral("PRINTED"), QStringLiteral("EFILE"),
                                   QStringLiteral("ROW_KIND"),  QStringLiteral("YEAR"),    QStringLiteral("VOID"),
                                   QStringLiteral("CORRECTED")};
  // The masked column differs from form to form, so it is compared apart from the fixed list. An
  // empty one matches no named column.
  return skip.contains(c, Qt::CaseInsensitive) || c.compare(form.maskedColumn, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString BoxTableLayoutFile(const PrintForm &form) { return form.printCode.toLower() + QStringLiteral(".json"); }

// A copy not listed here gives an empty caption.
QString CopyCaption(const QString &copy) {
  if (copy == QLatin1String("A")) return QStringLiteral("Copy A\nFor Internal Revenue\nService Center");
  if (copy == QLatin1String("B")) return QStringLiteral("Copy B\nFor Recipient");
  if (copy == QLatin1String("C")) return QStringLiteral("Copy C\nFor Payer");
  if (copy == QLatin1String("D")) return QStringLiteral("Copy D\nFor Payer");
  if (copy == QLatin1String("1")) return QStringLiteral("Copy 1\nFor State Tax\nDepartment");
  if (copy == QLatin1String("2"))
    return QStringLiteral("Copy 2\nTo be filed with recipient's state income tax return, when required.");
  return {};
}

QByteArray BoxTableLayout(const PrintForm &form, const QStringList &columns) {
  // May be null, in which case prefixes and columns are worked out from the names alone.
  const formtable::Entry *def = form.data;
  const QString pp = def ? def->payerPrefix() : Has(columns, QStringLiteral("E_NAME")) ? QStringLiteral("E_") : QStringLiteral("P_");
  // Without an entry the prefix is the TIN column's name up to and including its first underscore,
  // so "R_TIN" would give "R_". A name without an underscore gives an empty prefix, as indexOf
  // returns -1 and left(0) is empty.
  const QString rp = def ? def->payeePrefix() : form.tinColumn.left(form.tinColumn.indexOf(QLatin1Char('_')) + 1);
  const QString payerTin = Has(columns, QStringLiteral("FEDERALID")) ? QStringLiteral("FEDERALID") : QStringLiteral("E_FEDIDNO");
  // The payer block, the recipient block and the grid of the return's boxes.
  QStringList payer, recipient;
  std::vector<Cell> grid;
  // Columns already dealt with, so that none is shown twice.
  QStringList placed;
  if (def && !def->boxes.empty()) {
    for (const formtable::Box &b : def->boxes) {
      if (!Has(columns, b.column) || Bookkeeping(form, b.column) || placed.contains(b.column, Qt::CaseInsensitive))
        continue;
      // Noted before the TIN test below, so a TIN column counts as placed although it joins none
      // of the three groups.
      placed << b.column;
      // The two TINs have boxes of their own below the payer.
      if (b.column == payerTin || b.column.compare(form.tinColumn, Qt::CaseInsensitive) == 0)
        continue;
      if (b.group == formtable::Group::Payer)
        payer << b.column;
      else if (b.group == formtable::Group::Recipient)
        recipient << b.column;
      else if (b.group != formtable::Group::Hidden)
        grid.push_back({b.column, b.caption, b.kind});
    }
  } else {
    // Without a list of boxes the blocks are filled by the usual column names behind each prefix,
    // taking those the query has.
    for (const char *c : {"NAME", "NAME2", "ADDRLN1", "ADDRLN2", "CSZ", "PHONE"})
      if (Has(columns, pp + QLatin1String(c))) payer << pp + QLatin1String(c);
    for (const QString &c : {form.firstName, rp + QStringLiteral("MNAME"), form.lastName, rp + QStringLiteral("SUFFIX"),
                             form.name2, def ? def->street() : QString(), def ? def->cityLine() : QString()})
      if (!c.isEmpty() && Has(columns, c) && !recipient.contains(c)) recipient << c;
    // The TINs are added here because they get boxes of their own; otherwise the loop below would
    // put them in the grid.
    placed << payer << recipient << form.tinColumn << payerTin;
    // What is left goes into the grid in query order, captioned with the column's own name, so a
    // new column shows up without a change here.
    for (const QString &c : columns)
      if (!Bookkeeping(form, c) && !placed.contains(c, Qt::CaseInsensitive))
        grid.push_back({c, c, formtable::Kind::Text});
  }
  const formtable::Entry *type = formtable::Find(form.code);
  const QString title = QStringLiteral("Form ") + (type ? type->displayName : form.code) + QStringLiteral("  2014");

  // The number of fillers is one less than the forms on a sheet. With two, the slots are 15840 / 3
  // = 5280 high and start at 0, 5280 and 10560.
  const int perSheet = form.fillers == Fillers::Two ? 3 : form.fillers == Fillers::One ? 2 : 1;
  const int slotHeight = kPageHeight / perSheet;
  QJsonArray fields, figures, places;
  for (int i = 0; i < perSheet; ++i) places.append(QJsonObject{{QStringLiteral("x"), 0}, {QStringLiteral("y"), i * slotHeight}});

  // Heading: title, void and corrected marks, the copy's caption.
  figures.append(Figure("label", kLeft, 120, 4000, 260, title, 10));
  // Moves on only past a mark that is drawn: with both columns VOID stands at 4500 and CORRECTED
  // at 6000, while CORRECTED alone takes 4500.
  int markX = 4500;
  for (const char *mark : {"VOID", "CORRECTED"}) {
    if (!Has(columns, QLatin1String(mark))) continue;
    figures.append(Figure("box", markX, 160, 160, 160));
    figures.append(Figure("label", markX + 200, 140, 1200, 200, QLatin1String(mark), 7));
    fields.append(Field(QLatin1String(mark), markX, 120, 160, 240, formtable::Kind::Mark, 9));
    markX += 1500;
  }
  // The function is not told which copy is printed, so this figure fixes the place and alignment
  // and leaves the text empty.
  QJsonObject caption = Figure("caption", 8400, 100, 3480, 420, {}, 7);
  caption.insert(QStringLiteral("align"), QStringLiteral("right"));
  figures.append(caption);

  // Left: payer, TINs, recipient.
  int y = 560;
  // At least one line, so that the box keeps its height when there are no payer columns.
  const int blockLines = std::max<int>(int(payer.size()), 1);
  figures.append(Figure("box", kLeft, y, kBlockWidth, 200 + blockLines * kLine));
  figures.append(Figure("label", kLeft + 40, y + 10, kBlockWidth - 80, 180,
                        QStringLiteral("PAYER'S name, street address, city or town, state or province, country, ZIP "
                                       "or foreign postal code, and telephone no."),
                        5.5));
  // The payer's lines, and the recipient's, are each one box of lines: one
  // too long for its place runs on over the box or is set smaller, rather
  // than cut.
  QJsonArray blocks;
  // Adds a block and returns its index in the array. The lines refer to their block by that index,
  // so blocks may be appended but not reordered or removed.
  const auto block = [&](int top, int lines) {
    blocks.append(QJsonObject{{QStringLiteral("x"), kLeft + 60},
                              {QStringLiteral("y"), top},
                              {QStringLiteral("w"), kBlockWidth - 120},
                              {QStringLiteral("h"), lines * kLine},
                              {QStringLiteral("floor"), 5},
                              {QStringLiteral("top"), true}});
    return int(blocks.size()) - 1;
  };
  // The -1 is not written anywhere: with no payer columns the loop below does not run.
  const int payerBlock = payer.isEmpty() ? -1 : block(y + 200, blockLines);
  for (int i = 0; i < payer.size(); ++i) {
    QJsonObject line = Field(payer[i], kLeft + 60, y + 200 + i * kLine, kBlockWidth - 120, kLine, formtable::Kind::Text, 7.5);
    line.insert(QStringLiteral("block"), payerBlock);
    fields.append(line);
  }
  // Five payer lines move y from 560 to 560 + 200 + 5 * 190 + 40 = 1750, where the TIN boxes
  // start.
  y += 200 + blockLines * kLine + 40;
  const int half = kBlockWidth / 2;
  figures.append(Figure("box", kLeft, y, half, 420));
  figures.append(Figure("label", kLeft + 40, y + 10, half - 80, 160, QStringLiteral("PAYER'S federal identification number"), 5.5));
  // The box and its label are drawn above in any case; the value is added only if the query has
  // the column, so the layout names no payer TIN the data lacks.
  if (Has(columns, payerTin))
    fields.append(Field(payerTin, kLeft + 60, y + 180, half - 120, 220, formtable::Kind::Text, 9));
  // This condition covers the recipient's whole block as well as the number: a form without a TIN
  // column gets neither.
  if (!form.tinColumn.isEmpty()) {
  figures.append(Figure("box", kLeft + half, y, half, 420));
  figures.append(Figure("label", kLeft + half + 40, y + 10, half - 80, 160, QStringLiteral("RECIPIENT'S identification number"), 5.5));
  QJsonObject tin = Field(form.tinColumn, kLeft + half + 60, y + 180, half - 120, 220, formtable::Kind::Text, 9);
  tin.insert(QStringLiteral("format"), QStringLiteral("tin"));
  if (!form.maskedColumn.isEmpty()) tin.insert(QStringLiteral("masked"), form.maskedColumn);
  fields.append(tin);
  y += 460;
  // Counted before the name parts are joined into one line, so the box can have spare height: six
  // columns, three of them names, make four lines in the room of six. The block below gets the
  // same height.
  const int recipientLines = std::max<int>(int(recipient.size()), 1);
  figures.append(Figure("box", kLeft, y, kBlockWidth, 200 + recipientLines * kLine));
  figures.append(Figure("label", kLeft + 40, y + 10, kBlockWidth - 80, 180,
                        QStringLiteral("RECIPIENT'S name, street address, city or town, state or province, country, "
                                       "and ZIP or foreign postal code"),
                        5.5));
  // First, middle and last names and the suffix print on one line, in that
  // order whatever the order of the boxes.
  QStringList lines;
  // Sets the order of the name line. The loops below take these parts out of the recipient's
  // columns and leave the others in their order.
  const QStringList nameOrder = {form.firstName, rp + QStringLiteral("MNAME"), form.lastName,
                                 rp + QStringLiteral("SUFFIX")};
  QStringList nameParts;
  for (const QString &part : nameOrder)
    if (recipient.contains(part)) nameParts << part;
  for (const QString &c : recipient)
    if (!nameOrder.contains(c)) lines << c;
  // Joins column names, not values: the first line becomes one field that names several columns
  // separated by spaces.
  if (!nameParts.isEmpty()) lines.prepend(nameParts.join(QLatin1Char(' ')));
  const int recipientBlock = lines.isEmpty() ? -1 : block(y + 200, recipientLines);
  for (int i = 0; i < lines.size(); ++i) {
    QJsonObject line = Field(lines[i], kLeft + 60, y + 200 + i * kLine, kBlockWidth - 120, kLine, formtable::Kind::Text, 7.5);
    line.insert(QStringLiteral("block"), recipientBlock);
    fields.append(line);
  }
  }

  // Right: the return's boxes, three cells to a row, as tall as the slot allows.
  const int columnsPerRow = 3;
  const int cellWidth = (kGridRight - kGridLeft) / columnsPerRow;
  // Rounds up, so 7 boxes make 3 rows. The minimum of 1 keeps the division below from dividing by
  // zero when the grid is empty.
  const int rows = std::max<int>(1, int((grid.size() + columnsPerRow - 1) / columnsPerRow));
  // Three to a sheet leaves 5280 - 700 = 4580 for the grid: 8 rows would be 572 each and are held
  // to 520, 10 rows get 458.
  const int cellHeight = std::min(520, (slotHeight - 700) / rows);
  // Fills row by row: box 4 (the fifth) falls in column 1 of row 1, at x 5520 + 1960 = 7480 and y
  // 560 + 520 = 1080 when the cells are at full height.
  for (size_t i = 0; i < grid.size(); ++i) {
    const int cx = kGridLeft + int(i % columnsPerRow) * cellWidth;
    const int cy = 560 + int(i / columnsPerRow) * cellHeight;
    figures.append(Figure("box", cx, cy, cellWidth, cellHeight));
    if (!grid[i].caption.isEmpty())
      figures.append(Figure("label", cx + 30, cy + 10, cellWidth - 60, std::min(200, cellHeight / 2), grid[i].caption, 5));
    // The value sits at the foot of the cell, under the caption: in a cell of 520 it is 220 high
    // and starts 290 down.
    const int valueHeight = std::min(220, cellHeight / 2);
    fields.append(Field(grid[i].column, cx + 40, cy + cellHeight - valueHeight - 10, cellWidth - 80, valueHeight,
                        grid[i].kind, 7.5));
  }

  // Fields and figures are listed once however many forms share the sheet; the slots give the
  // offset of each form.
  QJsonObject layout{{QStringLiteral("name"), type ? type->displayName : form.code},
                     {QStringLiteral("source"), form.query()},
                     {QStringLiteral("pageWidth"), kPageWidth},
                     {QStringLiteral("pageHeight"), kPageHeight},
                     {QStringLiteral("font"), QJsonObject{{QStringLiteral("family"), QStringLiteral("DejaVu Sans")},
                                                          {QStringLiteral("size"), 8}}},
                     {QStringLiteral("bands"), QJsonObject{{QStringLiteral("GH1"), 0}, {QStringLiteral("GF1"), 0}}},
                     {QStringLiteral("slots"), places},
                     {QStringLiteral("fields"), fields},
                     {QStringLiteral("figures"), figures}};
  // Left out when neither payer nor recipient has lines; no field refers to a block then.
  if (!blocks.isEmpty()) layout.insert(QStringLiteral("blocks"), blocks);
  return QJsonDocument(layout).toJson(QJsonDocument::Indented);
}

// Plans a job for each combination of copy, preview and paper, and collects the reports named. An
// unknown form code gives an empty list.
std::vector<RunReportEntry> RunReportEntries(const QString &formCode) {
  std::vector<RunReportEntry> entries;
  const RunForm *form = FindRunForm(formCode);
  if (!form) return entries;
  // A report already entered is skipped, so its first appearance decides the paper and copy
  // recorded for it.
  auto add = [&](const QString &report, bool blank, QChar copy) {
    for (const auto &e : entries)
      if (e.report == report) return;
    entries.push_back({report, blank ? QStringLiteral("blank") : QStringLiteral("pre-printed"), QString(copy)});
  };
  for (QChar copy : form->copies) {
    for (bool preview : {false, true}) {
      for (bool blank : {false, true}) {
        RunChoices c;
        c.preview = preview;
        c.blankPaper = blank;
        c.copies = QString(copy);
        c.layout = form->perJob == 3 ? SheetLayout::ThreeUp : SheetLayout::TwoUp;
        // The plan is made for a single placeholder record, since only the report names of the
        // jobs are used.
        for (const PlannedJob &job : PlanJobs(*form, c, {{1, QStringLiteral("1")}})) {
          // The paper is read from the file name's ending and not from the choice made above, so a
          // report planned under both choices is entered the same way.
          const bool blankFile = job.report.endsWith(QLatin1String("lazer.rpt")) ||
                                 job.report.endsWith(QLatin1String("laser.rpt"));
          // A file shared by several copies is entered under the copy it is named after.
          const int at = job.report.lastIndexOf(QLatin1Char('_'), job.report.lastIndexOf(QLatin1Char('_')) - 1);
          // The letter after the last underscore but one names the copy: "misc_b_lazer.rpt" gives
          // B. A name with fewer than two underscores falls back to the copy being planned.
          const QChar named = at >= 0 ? job.report.at(at + 1).toUpper() : copy;
          add(job.report, blankFile, named);
        }
      }
    }
  }
  return entries;
}

}  // namespace print
