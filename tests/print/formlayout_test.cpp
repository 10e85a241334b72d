// The layouts drawn from the box places: the kept files are the ones the
// places give (VANTREL_WRITE_LAYOUTS=1 writes them), the catalog sends each
// copy's reports to its own layout, every field reads a column of the
// print rows, and the places make sense on the paper.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "data/statements.h"
#include "filewriteguard.h"
#include "forms/table/table.h"
#include "platform/report/catalog.h"
#include "platform/report/layout.h"
#include "print/boxlayout.h"
#include "print/formlayout.h"
#include "print/runplan.h"
#include "printfixture.h"
#include "registeredforms.h"

namespace {

const QString kReports = QStringLiteral(VANTREL_REPORTS_DIR);

QStringList Columns(const QString &table) {
  return db()
      .GetDBHandle()
      ->query(sql::Hold::Compared, QStringLiteral("SELECT * FROM \"%1\" WHERE 0").arg(table))
      ->fieldNames();
}

class FormLayouts : public PrintFixture {};

QStringList ReducedSheets(const QString &code) {
  QStringList out;
  for (const formtable::ReducedSheet &r : formtable::Find(code)->sheet.reduced) out << r.name;
  return out;
}

TEST_F(FormLayouts, KeptLayoutsAreTheOnesThePlacesGive) {
  const bool write = qEnvironmentVariableIsSet("VANTREL_WRITE_LAYOUTS");
  // Every form but the 1099-H, in the order of the list; a type added
  // later takes its place among these.
  const QStringList kKnown{"W2",       "W2C",   "W2G",   "1098",     "1098E",    "1098T",   "1099A", "1099B",
                           "1099C",    "1099CAP", "1099DIV", "1099G", "1099INT", "1099LTC", "1099MISC",
                           "1099MSA",  "1099OID", "1099PATR", "1099Q", "1099R",   "1099S",   "3921",
                           "3922",     "5498",  "5498ESA", "5498MSA", "W3",      "W3C",     "1096"};
  QStringList known = print::PlacedForms();
  known.removeIf([&](const QString &code) { return !kKnown.contains(code); });
  ASSERT_EQ(known, kKnown);
  ASSERT_EQ(print::PlacedForms().size(), registeredforms::kForms - 1);
  for (const QString &code : print::PlacedForms()) {
    const print::PrintForm form = *print::PlacedForm(code);
    for (const QString &copy : print::FormLayoutCopies(form)) {
      QFile kept(kReports + QLatin1Char('/') + print::FormLayoutFile(form, copy));
      const QByteArray drawn = print::FormLayout(form, copy);
      if (write) {
        const filewriteguard::WritingKeptFiles keeping(kReports.toStdString());
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
        kept.write(drawn);
        continue;
      }
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
      EXPECT_EQ(kept.readAll(), drawn) << kept.fileName().toStdString() << ": run with VANTREL_WRITE_LAYOUTS=1";
    }
  }
}

// Each report of a run of the type reads the layout of its own copy, whose
// fields all name columns of the print rows.
TEST_F(FormLayouts, EachCopysReportsReadItsLayoutAndItsColumns) {
  const report::Catalog catalog = report::Catalog::load(kReports);
  for (const QString &code : print::PlacedForms()) {
    const print::PrintForm form = *print::PlacedForm(code);
    // The saved query reads every column of the print table.
    const QStringList columns = Columns(form.printTable.isEmpty() ? form.query() : form.printTable);
    std::vector<print::RunReportEntry> runs = print::RunReportEntries(code);
    // A transmittal prints one form, on either paper.
    if (code == QLatin1String("W3")) runs = {{"rptw3pre.rpt", "pre-printed", ""}, {"rptw3_ssa.rpt", "blank", ""}};
    if (code == QLatin1String("1096"))
      runs = {{"rpt1096pre.rpt", "pre-printed", ""}, {"rpt1096laser.rpt", "blank", ""}};
    if (code == QLatin1String("W3C")) runs = {{print::kW3CPreReport, "pre-printed", ""}, {print::kW3CBlankReport, "blank", ""}};
    const bool transmittal = formtable::Find(code)->transmittal;
    int reports = 0;
    for (const print::RunReportEntry &run : runs) {
      const auto entry = catalog.find(run.report);
      ASSERT_TRUE(entry) << run.report.toStdString();
      if (!print::FormLayoutCopies(form).contains(entry->copy)) continue;  // a W-2 sheet of several copies
      ++reports;
      EXPECT_EQ(entry->layout, print::FormLayoutFile(form, entry->copy)) << run.report.toStdString();
      const auto layout = report::loadLayout(catalog.layoutPath(*entry));
      ASSERT_TRUE(layout) << run.report.toStdString();
      EXPECT_EQ(layout->source, form.query());
      EXPECT_FALSE(layout->fields.isEmpty());
      for (const report::Field &f : layout->fields)
        for (const QString &c : f.column.split(QLatin1Char(' ')) + QStringList{f.maskedColumn})
          EXPECT_TRUE(c.isEmpty() || columns.contains(c, Qt::CaseInsensitive))
              << run.report.toStdString() << ": " << c.toStdString();
    }
    // A copy that pre-printed paper prints on another copy's form (the
    // 1099-G's C on A's) has no pre-printed report of its own.
    EXPECT_GE(reports, transmittal ? 2 : 4) << code.toStdString();
  }
}

// Every printed box whose caption speaks of a name, an address or a city
// line, whoever's it is (a locality's name but), lays its text lines out together as one block on
// every copy, so that none is cut where the box has room to run it on or
// set it smaller. A box added with such a caption and left out fails here.
TEST_F(FormLayouts, EveryNameAndAddressBoxIsOneBlockOfLines) {
  const QRegularExpression named(QStringLiteral("\\b(name|address|city)\\b"),
                                 QRegularExpression::CaseInsensitiveOption);
  int boxes = 0;
  for (const QString &code : print::PlacedForms()) {
    const print::PrintForm form = *print::PlacedForm(code);
    const formtable::Entry &e = *formtable::Find(code);
    for (const QString &copy : print::FormLayoutCopies(form)) {
      const auto layout = report::parseLayout(print::FormLayout(form, copy));
      ASSERT_TRUE(layout) << code.toStdString();
      for (const formtable::Box &b : e.boxes) {
        if ((b.kind != formtable::Kind::Text && b.kind != formtable::Kind::Escaped) || b.place.box.isNull() ||
            b.source == formtable::Source::FedID || b.source == formtable::Source::SSN ||
            b.column.compare(form.tinColumn, Qt::CaseInsensitive) == 0 ||
            form.truncatedTins.contains(b.column, Qt::CaseInsensitive))
          continue;
        // The caption of its printed box: any of the box's lines'.
        QString caption;
        for (const formtable::Box &other : e.boxes)
          if (other.place.box == b.place.box) caption += other.caption + QLatin1Char(' ');
        // An email address is no line of a postal address; a locality's
        // name keeps to its state line, level with the state's amounts.
        if (!named.match(caption).hasMatch() || caption.contains(QLatin1String("email"), Qt::CaseInsensitive) ||
            caption.contains(QLatin1String("locality"), Qt::CaseInsensitive))
          continue;
        for (const report::Field &f : layout->fields)
          if (f.column.split(QLatin1Char(' ')).contains(b.column, Qt::CaseInsensitive)) {
            ++boxes;
            EXPECT_GE(f.block, 0) << code.toStdString() << ' ' << copy.toStdString() << ' ' << b.column.toStdString()
                                  << ": " << caption.toStdString();
          }
      }
    }
  }
  EXPECT_GT(boxes, 0);
}

// The name parts a return keeps of its payer and its recipient, read from
// the form table's shape of its return table: every one of them prints on
// every copy and every sheet, and the print rows copy it.
TEST_F(FormLayouts, EveryCopyPrintsEveryNamePartOfItsForm) {
  int parts = 0;
  for (const QString &code : print::PlacedForms()) {
    const formtable::Entry &e = *formtable::Find(code);
    if (e.transmittal) continue;
    const print::PrintForm form = *print::PlacedForm(code);
    const formtable::Shape &s = e.shape;
    QStringList names{s.payer + "NAME", s.payee + "FNAME", s.payee + "MNAME", s.payee + "LNAME", s.payee + "SUFFIX"};
    if (s.payerName2) names << s.payer + "NAME2";
    if (s.payeeName2) names << s.payee + "NAME2";
    const QStringList kept = Columns(form.returnTable);
    for (const QString &copy : print::FormLayoutCopies(form)) {
      const auto layout = report::parseLayout(print::FormLayout(form, copy));
      ASSERT_TRUE(layout) << code.toStdString();
      QStringList printed;
      for (const report::Field &f : layout->fields) printed << f.column.split(QLatin1Char(' '));
      for (const QString &name : names) {
        if (!kept.contains(name, Qt::CaseInsensitive)) continue;
        ++parts;
        EXPECT_TRUE(printed.contains(name, Qt::CaseInsensitive))
            << code.toStdString() << ' ' << copy.toStdString() << ": " << name.toStdString();
        EXPECT_FALSE(form.notCopied.contains(name, Qt::CaseInsensitive)) << code.toStdString() << ": " << name.toStdString();
      }
    }
  }
  EXPECT_GT(parts, 26 * 5);
}

// A name or address line is set no smaller than 5 points on any copy or
// sheet: the W-2's reduced sheets keep the floor their forms' boxes have.
TEST_F(FormLayouts, NameAndAddressLinesKeepTheirFloorOnEverySheet) {
  int sheets = 0;
  for (const QString &code : print::PlacedForms()) {
    const print::PrintForm form = *print::PlacedForm(code);
    for (const QString &copy : print::FormLayoutCopies(form)) {
      const auto layout = report::parseLayout(print::FormLayout(form, copy));
      ASSERT_TRUE(layout) << code.toStdString();
      for (const report::Block &b : layout->blocks) EXPECT_GE(b.floor, 5) << code.toStdString() << ' ' << copy.toStdString();
      for (const report::Field &f : layout->fields) {
        if (f.block < 0) continue;
        EXPECT_GE(f.font.points, 5) << code.toStdString() << ' ' << copy.toStdString() << ' ' << f.column.toStdString();
      }
      sheets += ReducedSheets(code).contains(copy);
    }
  }
  EXPECT_EQ(sheets, 3) << "the W-2's 3-up, 4-up and 4-box sheets";
}

// Two boxes overlap by more than the few twips the measured rules of
// neighbouring boxes may differ by.
bool Overlap(const formtable::Rect &a, const formtable::Rect &b) {
  constexpr int kSlack = 5;
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

bool Inside(const formtable::Rect &in, const formtable::Rect &out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

// On every copy: every place lies in the slot, no two printed boxes
// overlap, a mark's square lies in its cell, and the copy's caption stands
// clear of the boxes.
TEST(FormPlaces, LieInTheSlotAndApart) {
  for (const QString &code : print::PlacedForms()) {
    const formtable::Entry &e = *formtable::Find(code);
    const formtable::Rect slot{0, 0, e.sheet.slotWidth, e.sheet.slotHeight()};
    // A form without copies (the W-3) is checked once, with no caption.
    std::vector<formtable::FormCopy> copies = e.sheet.copies;
    if (copies.empty()) copies.push_back({});
    for (const formtable::FormCopy &copy : copies) {
      std::vector<std::pair<QString, formtable::Rect>> boxes;
      for (const formtable::Box &b : e.boxes) {
        const formtable::Rect r = b.place.on(copy.copy);
        if (r.isNull()) continue;
        const std::string what = (code + ' ' + copy.copy + ' ' + b.column).toStdString();
        EXPECT_TRUE(Inside(r, slot)) << what;
        if (!b.place.cell.isNull()) {
          EXPECT_TRUE(Inside(r, b.place.cell)) << what;
        }
        EXPECT_FALSE(Overlap(r, copy.at)) << what;
        for (const auto &[column, other] : boxes)
          EXPECT_TRUE(other == r || !Overlap(other, r)) << what << " overlaps " << column.toStdString();
        boxes.push_back({b.column, r});
      }
      EXPECT_GT(boxes.size(), 10u) << code.toStdString();
    }
  }
}

}  // namespace
