// What the checks of a return read, read alike on the short roads a check
// of many rows takes: an amount shown and read back by its digits alone,
// a box found by its name among the form's sorted names.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "data/richconst.h"
#include "forms/formdata/boxrules.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/returnsave.h"
#include "forms/table/table.h"

namespace {

// The grouped format as the locale writes a text read as a number.
QString FormattedByLocale(const QString &text) {
  const QString bare = richconst::RemoveCommas(text).trimmed();
  if (bare.isEmpty()) return text.trimmed().isEmpty() ? QString() : text;
  bool ok = false;
  const double value = bare.toDouble(&ok);
  if (!ok) return text;
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(std::round(value * 100.0) / 100.0, 'f', 2);
}

// The number at the start of a text, its commas removed, read by the
// text's own reading as a number.
double LeadingByReading(const QString &text) {
  const QString t = richconst::RemoveCommas(text).trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
  bool point = false;
  for (; end < t.size(); ++end) {
    if (t[end].isDigit()) continue;
    if (t[end] == u'.' && !point) {
      point = true;
      continue;
    }
    break;
  }
  return t.left(end).toDouble();
}

TEST(CheckReads, AmountsShowAndReadAsTheirNumbersDo) {
  const char *texts[] = {
      "", "0", "0.00", "000", "7", "12.5", "0.1", "0.3", "0.07", "1234", "1234.56", "0001234.50",
      "999999999.99", "9999999999.99", "1234567890123.45", "12345678901234", "123456789012345.6",
      "1234567890123456", "1,234.56", "1,2,3.4", ",5", ".5", "5.", "1.2,3", "12.345", "-12.00", "+5",
      " 12.00", "12.00 ", "12abc", "1e5", "abc", ".", "1..2", "4,000", "52,000.50", "0.005", "2.675"};
  for (const char *t : texts) {
    const QString text = QLatin1String(t);
    SCOPED_TRACE(t);
    EXPECT_EQ(formdata::FormatAmount(text), FormattedByLocale(text));
    const double read = richconst::LeadingAmount(text), byReading = LeadingByReading(text);
    EXPECT_EQ(std::memcmp(&read, &byReading, sizeof read), 0) << read << " beside " << byReading;
  }
  // Every cent of a span, where two decimals meet the double's rounding.
  for (int cents = 0; cents < 100000; cents += 7) {
    const QString text = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    ASSERT_EQ(formdata::FormatAmount(text), FormattedByLocale(text)) << text.toStdString();
    ASSERT_EQ(richconst::LeadingAmount(text), LeadingByReading(text)) << text.toStdString();
  }
}

// Every kind of box tells its empty forms, and only them, as empty without
// its shown text made, as the shown text itself tells it.
TEST(CheckReads, EachKindOfBoxTellsItsEmptyFormsAsItsShownTextDoes) {
  using formtable::Kind;
  const Kind kinds[] = {Kind::Text, Kind::Escaped, Kind::Amount, Kind::Mark,
                        Kind::Number, Kind::Date, Kind::Code, Kind::FullDate};
  const char16_t *texts[] = {u"", u" ", u"  ", u"\t", u" \t\n", u"\u00a0", u"0", u"0.00", u" 0.00 ", u",", u".",
                             u"-", u"X", u"'", u"\"", u"  /  /    ", u"01/02/2014", u"12.5", u"1,234.56", u"abc"};
  for (Kind kind : kinds) {
    formtable::Box box;
    box.kind = kind;
    for (const char16_t *t : texts) {
      const QString text = QString::fromUtf16(t);
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " text \"" << text.toStdString() << '"');
      EXPECT_EQ(formdata::ShowsEmpty(box, text), formdata::ShownValue(box, text).isEmpty());
    }
    EXPECT_TRUE(formdata::ShowsEmpty(box, QString()));
  }
  // The kinds' empty forms: only an amount of blanks alone shows empty
  // besides the empty text.
  formtable::Box amount;
  amount.kind = Kind::Amount;
  EXPECT_TRUE(formdata::ShowsEmpty(amount, u"\t"));
  EXPECT_FALSE(formdata::ShowsEmpty(amount, u","));
  formtable::Box text;
  EXPECT_FALSE(formdata::ShowsEmpty(text, u"\t"));
}

// Values kept by the boxes' places.
struct KeptValues final : formdata::BoxValues {
  std::vector<QString> kept;
  const QString &At(std::size_t place) const override { return kept[place]; }
};

// Every box of every form read by its name, found among the sorted names,
// or by its place, as the form's own order finds it; a name no box has
// reads empty.
TEST(CheckReads, BoxesFoundByTheirSortedNamesReadAsInTheFormsOrder) {
  // A rule's box of a name, or of a source, read on the documents of every
  // form in turn, twice over: each form's own box.
  std::map<QString, std::unique_ptr<formdata::RuleBox>> ruleBoxes;
  std::map<formtable::Source, std::unique_ptr<formdata::RuleBox>> sourceBoxes;
  std::vector<const formtable::Entry *> forms;
  for (const formtable::Entry &form : formtable::All()) forms.push_back(&form);
  forms.insert(forms.end(), forms.begin(), forms.end());
  for (const formtable::Entry *each : forms) {
    const formtable::Entry &form = *each;
    SCOPED_TRACE(form.code.toStdString());
    work::ReturnDocument doc;
    int n = 0;
    for (const formtable::Box &b : form.boxes) doc.setValue(b.column, QStringLiteral("v%1").arg(++n));
    const formdata::BoxNames names(form);
    const formdata::CheckedDocument plain(form, doc), sorted(form, doc, &names);
    // The same by place: each box named as it is, and the place a name or
    // a source gives, also where the values are kept by place.
    KeptValues byPlace;
    for (const formtable::Box &b : form.boxes) byPlace.kept.push_back(doc.value(b.column));
    const formdata::CheckedDocument placed(form, doc, &names, nullptr, &byPlace);
    using D = formdata::CheckedDocument;
    for (const formtable::Box &b : form.boxes) {
      EXPECT_EQ(sorted.Text(b.name), plain.Text(b.name)) << b.name.toStdString();
      EXPECT_EQ(sorted.Text(b.name.toLatin1().constData()), plain.Text(b.name)) << b.name.toStdString();
      auto &named = ruleBoxes[b.name];
      if (!named) named = std::make_unique<formdata::RuleBox>(b.name);
      auto &sourced = sourceBoxes[b.source];
      if (!sourced) sourced = std::make_unique<formdata::RuleBox>(b.source);
      for (const D *d : {&plain, &sorted, &placed}) {
        EXPECT_EQ(d->Text(*named), plain.Text(b.name)) << b.name.toStdString();
        EXPECT_EQ(d->Text(*sourced), plain.TextOf(b.source)) << b.name.toStdString();
        EXPECT_EQ(d->Text(b), plain.Text(b.name)) << b.name.toStdString();
        EXPECT_EQ(d->TextAt(D::PlaceOf(form, QLatin1StringView(b.name.toLatin1()))), plain.Text(b.name))
            << b.name.toStdString();
        EXPECT_EQ(d->TextAt(D::PlaceOf(form, b.source)), plain.TextOf(b.source)) << b.name.toStdString();
      }
    }
    EXPECT_TRUE(sorted.Text("noSuchBox").isEmpty());
    EXPECT_TRUE(placed.TextAt(D::PlaceOf(form, QLatin1StringView("noSuchBox"))).isEmpty());
    // A column read by its first box's place reads as the document's value
    // of it, in any letter case.
    for (const formtable::Box &b : form.boxes) {
      if (formdata::IsKeySource(b.source)) continue;
      EXPECT_EQ(placed.TextAt(D::PlaceOfColumn(form, b.column.toLower())), doc.value(b.column)) << b.name.toStdString();
    }
    EXPECT_EQ(D::PlaceOfColumn(form, u"noSuchColumn"), -1);
  }
}

// An amount entered is found by place as the save's own test finds it: no
// entered box holding more than blanks, or one of them alone holding a text.
TEST(CheckReads, AnAmountEnteredIsFoundByPlaceAsTheSaveFindsIt) {
  for (const formtable::Entry &form : formtable::All()) {
    SCOPED_TRACE(form.code.toStdString());
    std::vector<qsizetype> entered{-1};  // -1: every box blank
    for (std::size_t i = 0; i < form.boxes.size(); ++i)
      if (form.boxes[i].entered) entered.push_back(qsizetype(i));
    for (const qsizetype filled : entered) {
      work::ReturnDocument doc;
      KeptValues byPlace;
      for (std::size_t i = 0; i < form.boxes.size(); ++i) {
        const formtable::Box &b = form.boxes[i];
        if (formdata::IsKeySource(b.source)) {
          byPlace.kept.emplace_back();
          continue;
        }
        const QString text = qsizetype(i) == filled ? QStringLiteral("5") : form.boxes[i].entered ? QStringLiteral(" ") : QString();
        doc.setValue(b.column, text);
        byPlace.kept.push_back(text);
      }
      const bool saved = formdata::HasEntry(form, formdata::ValuesOf(form, doc));
      EXPECT_EQ(saved, filled >= 0);
      EXPECT_EQ(formdata::CheckedDocument(form, doc).AnyEntered(), saved);
      EXPECT_EQ(formdata::CheckedDocument(form, doc, nullptr, nullptr, &byPlace).AnyEntered(), saved);
    }
  }
}

// A fact of the payer is read once for the documents that share it; without
// a keeper it is read each time.
TEST(CheckReads, APayersFactIsReadOncePerKeeper) {
  const formtable::Entry &form = *formtable::Find(QStringLiteral("W2"));
  work::ReturnDocument doc;
  int reads = 0;
  const auto read = [&reads] { return QStringLiteral("Household Employer %1").arg(++reads); };
  formdata::PayerFacts kept;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(formdata::CheckedDocument(form, doc, nullptr, &kept).PayerFact("kind", read),
              QStringLiteral("Household Employer 1"));
  EXPECT_EQ(formdata::CheckedDocument(form, doc).PayerFact("kind", read), QStringLiteral("Household Employer 2"));
  EXPECT_EQ(reads, 2);
}


// An amount box's rule takes a short road for an amount as it is stored or
// shown (digits, the thousands grouped, its cents): it answers as the full
// rule does on every text, on both limits.
TEST(ShapeRules, TheAmountsShortRoadAnswersAsTheFullRule) {
  const char *const texts[] = {"0",        "7",           "12.5",        "1234.56",        "1,234.56",
                               "1,234",    "12,34.00",    ",123.00",     "1234,567.00",    "1,234,567.00",
                               "999999999.99", "1000000000.00", "9,999,999,999.99", "10,000,000,000.00",
                               "12.345",   "1.",          ".5",          "1.2.3",          "-5",
                               "0012.00",  "12a",         "1 234.00",    "123456789012"};
  for (const bool limit1099 : {false, true}) {
    formtable::Entry form;
    form.amountLimit1099 = limit1099;
    formtable::Box box;
    box.kind = formtable::Kind::Amount;
    box.group = formtable::Group::Return;
    box.name = QStringLiteral("txtAmount");
    box.caption = QStringLiteral("1 Amount");
    for (const char *t : texts) {
      SCOPED_TRACE(std::string(t) + (limit1099 ? " (1099)" : " (W-2)"));
      const QString text = QString::fromLatin1(t);
      const std::optional<formdata::Refusal> full =
          formdata::AmountRefused(text, limit1099 ? richconst::AmountLimit::Form1099 : richconst::AmountLimit::W2,
                                  false, formdata::BoxLabel(box), QString());
      const std::optional<formdata::Refusal> judged = formdata::ShapeRefused(form, box, text);
      EXPECT_EQ(judged.has_value(), full.has_value());
      if (judged && full) {
        EXPECT_EQ(judged->text(), full->text());
      }
    }
  }
}

}  // namespace
