// Every name and address line at its full length (the payer's, the
// recipient's, and the others': the insured's, the corporation's, a name
// previously reported, a contact person) prints whole on every copy of
// every type and on the transmittals,
// on pre-printed and on blank paper: each part of each line (the last name
// above all) is read back (pdftotext -bbox) inside its own box, none of it
// cut; a line too long for its place runs on or is set smaller instead.
// The W-2's reduced sheets, whose lines are set no smaller than 5 points,
// print them whole too.
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "data/ui/reportrunners.h"
#include "forms/table/table.h"
#include "pdftext.h"
#include "print/formlayout.h"
#include "print/runplan.h"
#include "print/ui/formpdf.h"
#include "printscreen_fixture.h"

namespace {

using formtable::Source;

// Each line at the length its column holds; the city line a foreign one.
QString FullLength(Source s) {
  switch (s) {
    case Source::FName: return QStringLiteral("BARTHOLOMEW-MAXIMILIAN-ALEXANDER-JOHNATH");
    case Source::MI: return QStringLiteral("Q");
    case Source::LName: return QStringLiteral("VANDERWOUDE-FITZGERALD-MONTGOMERY-SMYTHE");
    case Source::Suffix: return QStringLiteral("III");
    case Source::Name2: return QStringLiteral("AS TRUSTEE FOR THE WELLINGTON FAMILY TRT");
    case Source::Address: return QStringLiteral("12345 NORTHWEST WILLOWBROOK CREEK APT 67");
    case Source::Address2Line: return QStringLiteral("BUILDING 7 NORTH TOWER SUITE 1200 FLR 9");
    case Source::CSZ:
    case Source::E_CSZ: return QStringLiteral("SAINT-JEAN-SUR-RICHELIEU, QUEBEC, J3B 7B2 CANADA");
    case Source::Payer: return QStringLiteral("CONSOLIDATED AMALGAMATED WIDGET HOLDINGS");
    case Source::Payer2: return QStringLiteral("DIVISION OF INTERNATIONAL MANUFACTURINGS");
    case Source::Address1: return QStringLiteral("98765 SOUTHEAST INDUSTRIAL PARKWAY STE 4");
    case Source::Address2: return QStringLiteral("ATTENTION ACCOUNTS PAYABLE DEPT ROOM 210");
    case Source::E_Phone: return QStringLiteral("555-123-4567 EXT 8901");
    default: return {};
  }
}

// A line the form table marks as a name or address line: the line of its
// box at the length its column holds, each line of a box its own.
QString FullLength(const formtable::Box &b) {
  if (!b.place.nameLine) return FullLength(b.source);
  static const QString kLines[] = {QStringLiteral("ALEXANDRIA-WILLOWBROOK INDUSTRIES INCORP"),
                                   QStringLiteral("ATTN SHAREHOLDER SERVICES DEPARTMENT 12"),
                                   QStringLiteral("12345 NORTHWEST WILLOWBROOK CREEK APT 67"),
                                   QStringLiteral("SAINT-JEAN-SUR-RICHELIEU QC J3B 7B2 CAN")};
  return kLines[b.place.line % 4].left(b.maxLength).trimmed();
}

// The name and address lines a type prints: its payer's and recipient's
// text boxes but the TINs, and the lines the form table marks as another's
// name and address.
std::vector<const formtable::Box *> Lines(const formtable::Entry &e) {
  std::vector<const formtable::Box *> lines;
  for (const formtable::Box &b : e.boxes)
    if ((b.place.nameLine || b.group == formtable::Group::Payer || b.group == formtable::Group::Recipient) &&
        !FullLength(b).isEmpty() && !b.place.box.isNull())
      lines.push_back(&b);
  return lines;
}

// The copy whose form a copy prints on: pre-printed paper prints some
// copies on another's (the W-2's D and 1 on Copy A's).
QString PrintsOn(const QString &code, const QString &copy, bool blank) {
  const print::RunForm *run = print::FindRunForm(code);
  if (blank || !run || copy.size() != 1) return copy;
  for (int i = 0; i + 1 < run->preAs.size(); i += 2)
    if (run->preAs[i] == copy.front()) return QString(run->preAs[i + 1]);
  return copy;
}

QString Squeezed(QString text) {
  text.remove(QLatin1Char(' '));
  return text;
}

// A place of a copy, where the page shows it: a reduced sheet's first slot
// scales the copy's places.
struct Frame {
  double sx = 1, sy = 1;
  bool reduced() const { return sx != 1 || sy != 1; }
};

bool Inside(const WordBox &w, const formtable::Rect &r, const Frame &f) {
  const double slack = 10;
  return w.xMin * 20 >= r.x * f.sx - slack && w.xMax * 20 <= (r.x + r.w) * f.sx + slack &&
         w.yMin * 20 >= r.y * f.sy - slack && w.yMax * 20 <= (r.y + r.h) * f.sy + slack;
}

// Every line of the copy read back inside its own box, whole and uncut;
// the page prints no cut anywhere.
void ExpectWhole(const QString &pdf, const formtable::Entry &e, const QString &copy, const QString &placesOf,
                 const Frame &frame) {
  const PdfWords words(pdf);
  for (const auto &[word, at] : words.all()) EXPECT_FALSE(word.contains(QChar(0x2026))) << word.toStdString();
  for (const formtable::Box *line : Lines(e)) {
    const formtable::Rect box = line->place.on(placesOf);
    if (box.isNull()) continue;
    QString inside;
    for (const auto &[word, at] : words.all())
      if (at.page == 1 && Inside(at, box, frame)) inside += word;
    EXPECT_TRUE(inside.contains(Squeezed(FullLength(*line))))
        << e.code.toStdString() << ' ' << copy.toStdString() << ' ' << line->column.toStdString() << ": "
        << inside.toStdString();
  }
}

class WholeLines : public PrintScreenTest {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
  }
  void TearDown() override {
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }
  // A return of the type whose every name and address line is full.
  void AddFullReturn(const formtable::Entry &e, int persId) {
    QMap<QString, QVariant> row{{e.shape.tin, "123-45-6789"}};
    for (const formtable::Box *line : Lines(e)) row.insert(line->column, FullLength(*line));
    const QByteArray code = e.code.toLatin1();
    AddPayee(1, persId, "123-45-6789", qPrintable(FullLength(Source::FName)), qPrintable(FullLength(Source::LName)),
             code.constData());
    AddReturn(code.constData(), 1, persId, "1", row);
  }
  QTemporaryDir dir_;
};

TEST_F(WholeLines, EveryNameAndAddressLineAtItsFullLengthPrintsWholeOnEveryCopy) {
  ASSERT_TRUE(dir_.isValid());
  int persId = 100, types = 0;
  for (const QString &code : print::PlacedForms()) {
    const formtable::Entry &e = *formtable::Find(code);
    if (e.transmittal) continue;
    ++types;
    AddFullReturn(e, ++persId);
    // The copies, and the W-2's sheets of reduced copies.
    std::vector<std::pair<QString, Frame>> copies;
    for (const formtable::FormCopy &c : e.sheet.copies) copies.push_back({c.copy, {}});
    for (const formtable::ReducedSheet &r : e.sheet.reduced)
      copies.push_back({r.name.toUpper(),
                        {12240.0 / r.across / e.sheet.slotWidth, 15840.0 / r.down / e.sheet.slotHeight()}});
    for (const auto &[copy, frame] : copies) {
      for (const bool blank : {false, true}) {
        SCOPED_TRACE((code + QLatin1Char(' ') + copy + (blank ? " blank" : " pre-printed")).toStdString());
        const QString pdf = dir_.filePath(code + copy + (blank ? "b" : "p") + QStringLiteral(".pdf"));
        const auto failure = print::WriteFormPdf({code, copy, blank, {1}, pdf});
        ASSERT_FALSE(failure) << failure->toStdString();
        // A reduced sheet's slots show its first copy's places.
        const QString placesOf = copy.size() == 1 ? PrintsOn(code, copy, blank) : QStringLiteral("B");
        ExpectWhole(pdf, e, copy, placesOf, frame);
      }
    }
  }
  // Every return type with a paper form was printed.
  const auto printed = std::count_if(formtable::All().begin(), formtable::All().end(), [](const formtable::Entry &e) {
    return !e.transmittal && !e.sheet.copies.empty();
  });
  EXPECT_EQ(types, printed);
  EXPECT_GE(types, 26);
}

}  // namespace

namespace {

// The transmittals: the W-3 worked out from a W-2 whose employer lines are
// full, the W-3c and the 1096 from their rows.
TEST_F(WholeLines, TheTransmittalsPrintTheFilersLinesWhole) {
  ASSERT_TRUE(dir_.isValid());
  AddFullReturn(*formtable::Find(QStringLiteral("W2")), 100);
  // The W-3's contact person and street lines are the payer's, as his
  // W-2s copy them.
  for (const formtable::Box *line : Lines(*formtable::Find(QStringLiteral("W3"))))
    if (line->place.nameLine)
      Exec(QStringLiteral("UPDATE COMPANY SET CONTACTNAME = ? WHERE CompanyID = 1"), {FullLength(*line)});
  Exec(QStringLiteral("UPDATE COMPANY SET Address1 = ?, Address2 = ? WHERE CompanyID = 1"),
       {FullLength(Source::Address1), FullLength(Source::Address2)});
  QMap<QString, QVariant> w3c{{"COMPFEDID", 1}, {"YR_CORR", "2013"}, {"E_FEDIDNO", "12-3456701"}};
  QMap<QString, QVariant> f1096{{"COMPFEDID", 1}, {"FEDERALID", "12-3456701"}, {"totCount", 1}, {"FILING", "P"}};
  for (const auto &[code, row] : {std::pair{QStringLiteral("W3C"), &w3c}, {QStringLiteral("1096"), &f1096}})
    for (const formtable::Box *line : Lines(*formtable::Find(code))) row->insert(line->column, FullLength(*line));
  const auto insert = [](const QString &table, const QMap<QString, QVariant> &row) {
    QStringList columns, marks;
    sql::Params values;
    for (auto it = row.begin(); it != row.end(); ++it) {
      columns << QLatin1Char('"') + it.key() + QLatin1Char('"');
      marks << QStringLiteral("?");
      values.push_back(it.value());
    }
    Exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")), values);
  };
  insert(QStringLiteral("W3C"), w3c);
  insert(QStringLiteral("1096"), f1096);
  for (const QString code : {"W3", "W3C", "1096"}) {
    const formtable::Entry &e = *formtable::Find(code);
    ASSERT_FALSE(Lines(e).empty()) << code.toStdString();
    for (const bool blank : {false, true}) {
      SCOPED_TRACE((code + (blank ? " blank" : " pre-printed")).toStdString());
      const QString pdf = dir_.filePath(code + (blank ? "b" : "p") + QStringLiteral(".pdf"));
      const auto failure = print::WriteFormPdf({code, QString(), blank, {1}, pdf});
      ASSERT_FALSE(failure) << failure->toStdString();
      ExpectWhole(pdf, e, QString(), QString(), {});
    }
  }
}

}  // namespace

namespace {

// The W-2's sheets of reduced copies, whose boxes are the smallest: in every
// slot (the copies B, C and 2), on both papers, the first name at its full
// length with the initial, the last name at its full length and the suffix
// each read back whole inside their own box, none of them cut, and set at
// 5 points or more (a word of it is at least as tall as a 5-point word,
// 1.16 times its size in this font, is read back); so are an amount, a
// state number of 20 digits and a locality of 7 letters, which a line
// holds set narrower.
TEST_F(WholeLines, TheReducedW2SheetsPrintEveryNamePartWholeInItsOwnBoxOnEverySlot) {
  ASSERT_TRUE(dir_.isValid());
  const formtable::Entry &w2 = *formtable::Find(QStringLiteral("W2"));
  AddFullReturn(w2, 100);
  Exec(QStringLiteral("UPDATE W2 SET WAGES = '987654.32', STATE_LN1 = 'WI', E_ID_LN1 = '12345678901234567890', "
                      "LOC_LN1 = 'MADISON' WHERE PERSID = 100"));
  const struct {
    const char *column;
    QString text;
  } parts[] = {{"EE_FNAME", FullLength(Source::FName) + QLatin1Char(' ') + FullLength(Source::MI)},
               {"EE_LNAME", FullLength(Source::LName)},
               {"EE_SUFFIX", FullLength(Source::Suffix)},
               {"WAGES", QStringLiteral("987654.32")},
               {"E_ID_LN1", QStringLiteral("12345678901234567890")},
               {"LOC_LN1", QStringLiteral("MADISON")}};
  ASSERT_FALSE(w2.sheet.reduced.empty());
  for (const formtable::ReducedSheet &sheet : w2.sheet.reduced) {
    const double width = 12240.0 / sheet.across, height = 15840.0 / sheet.down;
    const Frame frame{width / w2.sheet.slotWidth, height / w2.sheet.slotHeight()};
    for (const bool blank : {false, true}) {
      SCOPED_TRACE((sheet.name + (blank ? " blank" : " pre-printed")).toStdString());
      const QString pdf = dir_.filePath(sheet.name + (blank ? "b" : "p") + QStringLiteral(".pdf"));
      const auto failure = print::WriteFormPdf({QStringLiteral("W2"), sheet.name.toUpper(), blank, {1}, pdf});
      ASSERT_FALSE(failure) << failure->toStdString();
      const PdfWords words(pdf);
      for (const auto &[word, at] : words.all()) EXPECT_FALSE(word.contains(QChar(0x2026))) << word.toStdString();
      for (int slot = 0; slot < sheet.copies.size(); ++slot) {
        // The slot's place on the page, in points.
        const double left = (slot % sheet.across) * width / 20, top = (slot / sheet.across) * height / 20;
        for (const auto &part : parts) {
          const formtable::Rect box = w2.BoxOf(QLatin1String(part.column))->place.on(QStringLiteral("B"));
          QString inside;
          double lowest = 100;
          for (auto [word, at] : words.all()) {
            at.xMin -= left, at.xMax -= left, at.yMin -= top, at.yMax -= top;
            if (at.page != 1 || !Inside(at, box, frame)) continue;
            inside += word;
            if (part.text.contains(word)) lowest = std::min(lowest, at.yMax - at.yMin);
          }
          EXPECT_TRUE(inside.contains(Squeezed(part.text)))
              << "slot " << slot << ' ' << part.column << ": " << inside.toStdString();
          EXPECT_GE(lowest, 5 * 1.16) << "slot " << slot << ' ' << part.column;
        }
      }
    }
  }
}

}  // namespace

namespace {

// The boxes of one line that hold a long value: every state number at the
// length its box takes, beside its state, and the 1099-A's description of
// the property, each read back whole inside its own box on every copy of
// every type on both papers, none of it cut and set at 5 points or more,
// narrower where its line needs it.
TEST_F(WholeLines, EveryStateNumberAndTheDescriptionPrintWholeAtFivePointsOrMoreOnEveryCopy) {
  ASSERT_TRUE(dir_.isValid());
  int persId = 300, numbers = 0;
  for (const QString &code : print::PlacedForms()) {
    const formtable::Entry &e = *formtable::Find(code);
    if (e.transmittal) continue;
    std::map<QString, QString> values;  // by column
    for (const formtable::Box &b : e.boxes) {
      if (b.place.box.isNull()) continue;
      if (b.linePart == formtable::Box::LinePart::Number && b.maxLength > 0)
        values[b.column] = QStringLiteral("98765432109876543210").left(b.maxLength);
      else if (b.linePart == formtable::Box::LinePart::State)
        values[b.column] = QStringLiteral("WI");
      else if (b.stateLine > 0 && b.kind == formtable::Kind::Amount)
        values[b.column] = QStringLiteral("12.00");  // a line without its tax prints blank
    }
    if (code == QLatin1String("1099A"))
      values[QStringLiteral("DESC1")] = QStringLiteral("LOT 14 BLOCK 7 WILLOWBROOK ESTATES SUBDIVISION PHASE IIB LOT");
    if (values.empty()) continue;
    QMap<QString, QVariant> row{{e.shape.tin, "123-45-6789"}};
    for (const auto &[column, value] : values) row.insert(column, value);
    const QByteArray c = code.toLatin1();
    AddPayee(1, ++persId, "123-45-6789", "ANN", "LEE", c.constData());
    AddReturn(c.constData(), 1, persId, "1", row);
    for (const formtable::FormCopy &copy : e.sheet.copies) {
      for (const bool blank : {false, true}) {
        SCOPED_TRACE((code + QLatin1Char(' ') + copy.copy + (blank ? " blank" : " pre-printed")).toStdString());
        const QString pdf = dir_.filePath(code + copy.copy + (blank ? "b" : "p") + QStringLiteral("one.pdf"));
        const auto failure = print::WriteFormPdf({code, copy.copy, blank, {1}, pdf});
        EXPECT_FALSE(failure) << failure->toStdString();
        if (failure) continue;
        const PdfWords words(pdf);
        for (const auto &[word, at] : words.all()) EXPECT_FALSE(word.contains(QChar(0x2026))) << word.toStdString();
        const QString placesOf = PrintsOn(code, copy.copy, blank);
        for (const auto &[column, value] : values) {
          if (value == QLatin1String("WI") || value == QLatin1String("12.00")) continue;
          const formtable::Rect box = e.BoxOf(column)->place.on(placesOf);
          if (box.isNull()) continue;
          QString inside;
          double lowest = 100;
          for (const auto &[word, at] : words.all()) {
            if (at.page != 1 || !Inside(at, box, {})) continue;
            inside += word;
            if (value.contains(word)) lowest = std::min(lowest, at.yMax - at.yMin);
          }
          EXPECT_TRUE(inside.contains(Squeezed(value))) << column.toStdString() << ": " << inside.toStdString();
          EXPECT_GE(lowest, 5 * 1.16) << column.toStdString();
          ++numbers;
        }
      }
    }
  }
  EXPECT_GT(numbers, 40);
}

}  // namespace
