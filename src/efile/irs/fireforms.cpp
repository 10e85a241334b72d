#include "efile/irs/fireforms.h"

#include "efile/irs/firerecords.h"
#include "efile/irs/firerules.h"
#include "efile/recordtext.h"
#include "forms/table/table.h"

#include <algorithm>
#include <cmath>

namespace irs {

namespace {


// The column of an own field, as the form's box rows name it.
QString slot(const ReturnFields &r, const char *field) { return r.columns.own(field).name; }

// An own field of the record takes its value by the position found once
// for the query (nowhere where the line carries no such field).
void put(efile::Record &v, const ReturnColumns::OwnField &f, QString value) {
  if (f.at >= 0) v[f.at] = std::move(value);
}

// The text of an own field's box, upper-cased: of a box whose lines the
// field carries joined, its lines as the form table joins them. A message
// names the box.
void boxText(const ReturnFields &r, efile::Record &v, const char *field) {
  const ReturnColumns::OwnField &f = r.columns.ownField(field);
  // Most such boxes are one line: its typed text is already what joining
  // would leave, so no list is made for every return.
  QString text;
  if (f.lines) {
    QStringList parts;
    for (const QString &c : *f.lines) parts << r.typed(c);
    text = formtable::JoinedLines(parts).toUpper();
  } else {
    text = r.upper(f.column);
  }
  put(v, f, r.fitTo(f.width ? *f.width : int(text.size()), text, f.column.name));
}

// An own field's mark as an indicator ("1", or `code`, or blank).
void markOf(const ReturnFields &r, efile::Record &v, const char *field, const QString &code = QStringLiteral("1")) {
  const ReturnColumns::OwnField &f = r.columns.ownField(field);
  put(v, f, Indicator(r.stored(f.column), code));
}

// Form 1098: the free text of box 5 goes out as special data.
void own1098(const ReturnFields &r, efile::Record &v) { boxText(r, v, "Special_Data"); }

// Form 1098-T: the student's and the period's check marks as indicators.
void own1098T(const ReturnFields &r, efile::Record &v) {
  for (const char *field : {"Half_Time", "Graduate", "Academic", "Method2006"}) markOf(r, v, field);
}

FireForm row(const char *code, const char *returnType, const char *amountCodes) {
  FireForm f;
  f.code = QString::fromLatin1(code);
  f.returnType = QString::fromLatin1(returnType);
  f.amountCodes = QString::fromLatin1(amountCodes);
  return f;
}

// The upper-cased text of a column in a field of the record.
void upperText(const ReturnFields &r, efile::Record &v, const char *field, const QString &column) {
  v[QString::fromLatin1(field)] = r.fit(field, r.typed(column).toUpper(), column);
}

void own1099MISC(const ReturnFields &r, efile::Record &v) {
  markOf(r, v, "Second_TIN", QStringLiteral("2"));
  markOf(r, v, "Sales_Indicator");
  boxText(r, v, "Special_Data");
}

void own1099INT(const ReturnFields &r, efile::Record &v) {
  markOf(r, v, "Second_TIN", QStringLiteral("2"));
  for (const char *field : {"Foreign_Country", "CUSIP", "Blank7", "Special_Data"})
    boxText(r, v, field);
}

void own1099DIV(const ReturnFields &r, efile::Record &v) {
  markOf(r, v, "Second_TIN", QStringLiteral("2"));
  for (const char *field : {"Foreign_Country", "Special_Data"}) boxText(r, v, field);
}

void own1099C(const ReturnFields &r, efile::Record &v) {
  boxText(r, v, "EventCode");
  v[QStringLiteral("Date_Canceled")] = r.date(slot(r, "Date_Canceled"));
  boxText(r, v, "Debt_Description");
  markOf(r, v, "Liability");
}

void own1099S(const ReturnFields &r, efile::Record &v) {
  markOf(r, v, "Property_Indicator");
  v[QStringLiteral("Closing_Date")] = r.date(slot(r, "Closing_Date"));
  boxText(r, v, "Description");
}

void own1099R(const ReturnFields &r, efile::Record &v) {
  boxText(r, v, "Distribution_Code");
  for (const char *field : {"Tax_Not_Indicator", "Total_Indicator", "IRA_Indicator"})
    v[QString::fromLatin1(field)] = Indicator(r.stored(r.columns.own(field)));
  // The gross distribution is reported again as amount A only for an
  // IRA/SEP/SIMPLE distribution.
  if (v.value(QStringLiteral("IRA_Indicator")) != QLatin1String("1")) v[QStringLiteral("Amount_A")].clear();
  const QString percentColumn = slot(r, "Percent_Distribution");
  QString percent = r.typed(percentColumn).trimmed();
  // The IRS field holds whole percentages 01 to 99, a fraction rounded to
  // the nearest (10.5 % is 11); a whole distribution (100 %) is left blank.
  if (bool number = false; !percent.isEmpty()) {
    const double value = percent.toDouble(&number);
    if (number) percent = QString::number(std::llround(value));
    if (number && std::llround(value) == 100) percent.clear();
  }
  v[QStringLiteral("Percent_Distribution")] = r.fit(
      "Percent_Distribution", percent.isEmpty() ? percent : percent.rightJustified(2, QLatin1Char('0')), percentColumn);
  const QString roth = slot(r, "Date_Roth");
  v[QStringLiteral("Date_Roth")] = r.fit("Date_Roth", r.typed(roth), roth);
  boxText(r, v, "Blank7_1");
  boxText(r, v, "Special_Data");
}

bool marked(const ReturnFields &r, const char *column) {
  return Indicator(r.stored(QString::fromLatin1(column))) == QLatin1String("1");
}

// Of two marks the second wins: "2", else "1" for the first, else blank.
QString eitherMark(const ReturnFields &r, const char *first, const char *second) {
  return marked(r, second) ? QStringLiteral("2") : marked(r, first) ? QStringLiteral("1") : QStringLiteral(" ");
}

void own1099B(const ReturnFields &r, efile::Record &v) {
  v[QStringLiteral("Second_TIN")] = Indicator(r.stored(QStringLiteral("TIN_2")), QStringLiteral("2"));
  // A noncovered security, with its basis reported ("2") or not ("1").
  v[QStringLiteral("NonCovered")] =
      !marked(r, "BOX5") ? QStringLiteral(" ") : marked(r, "BOX3") ? QStringLiteral("2") : QStringLiteral("1");
  v[QStringLiteral("Gain_Loss")] = eitherMark(r, "BOX2_1", "BOX2_2");
  v[QStringLiteral("Gross_Indicator")] = eitherMark(r, "BOX6_1", "BOX6_2");
  v[QStringLiteral("Loss_Indicator")] = Indicator(r.stored(QStringLiteral("BOX7")));
  v[QStringLiteral("Sale_Date")] = r.date(QStringLiteral("BOX1C"));
  v[QStringLiteral("Acquisition_Date")] = r.date(QStringLiteral("BOX1B"));
  upperText(r, v, "CUSIP", "CUSIP");
  upperText(r, v, "Description", "PROPERTY_DISC");
  upperText(r, v, "Form8949", "FORM8949_0");
  upperText(r, v, "Codes", "BOX1F");
  // The state number is its line's own field, so the build moves it to
  // the line it reports.
  boxText(r, v, "Special_Data");
}

// The code of an amount field in the payer record: "Amount1" -> "1",
// "Amount_A" -> "A".
QString amountCode(const QString &field) {
  QString code = field.mid(QStringLiteral("Amount").size());
  if (code.startsWith(QLatin1Char('_'))) code.remove(0, 1);
  return code;
}

FireForm fromRows(const char *code, const char *returnType, void (*ownFields)(const ReturnFields &, efile::Record &)) {
  FireForm f = row(code, returnType, "");
  f.ownFields = ownFields;
  return ReadBoxRows(f, *formtable::Find(f.code));
}

std::vector<FireForm> build() {
  std::vector<FireForm> forms;
  forms.push_back(fromRows("1098", "3", own1098));
  forms.push_back(fromRows("1098T", "8", own1098T));
  {
    FireForm f = fromRows("1099B", "B", own1099B);
    f.ownColumns << QStringLiteral("TIN_2") << QStringLiteral("BOX5") << QStringLiteral("BOX3")
                 << QStringLiteral("BOX2_1") << QStringLiteral("BOX2_2") << QStringLiteral("BOX6_1")
                 << QStringLiteral("BOX6_2") << QStringLiteral("BOX7") << QStringLiteral("BOX1B")
                 << QStringLiteral("BOX1C") << QStringLiteral("CUSIP") << QStringLiteral("PROPERTY_DISC")
                 << QStringLiteral("FORM8949_0") << QStringLiteral("BOX1F");
    forms.push_back(f);
  }
  forms.push_back(fromRows("1099C", "5", own1099C));
  forms.push_back(fromRows("1099DIV", "1", own1099DIV));
  forms.push_back(fromRows("1099INT", "6", own1099INT));
  forms.push_back(fromRows("1099MISC", "A", own1099MISC));
  forms.push_back(fromRows("1099R", "9", own1099R));
  forms.push_back(fromRows("1099S", "S", own1099S));
  return forms;
}

}  // namespace

FireForm ReadBoxRows(FireForm f, const formtable::Entry &type) {
  f.amounts.clear();
  f.amountCodes.clear();
  f.stateColumn.clear();
  f.stateTaxColumn.clear();
  f.localTaxColumn.clear();
  f.stateLines.clear();
  f.ownColumns.clear();
  f.ownSlots.clear();
  f.ownLines.clear();
  for (const formtable::Box &b : type.boxes) {
    if (b.fire.isEmpty()) continue;
    if (b.fire.startsWith(QLatin1String("Amount"))) {
      f.amounts.push_back({b.fire, b.column, b.fireSigned});
      if (!b.fireAgain.isEmpty()) f.amounts.push_back({b.fireAgain, b.column, b.fireSigned});
    } else if (b.fire == QLatin1String("State_Tax_Withheld") || b.fire == QLatin1String("Local_Tax_Withheld")) {
      // A tax box of no state line (the 1099-R's local lines, which stand
      // apart on its screen) takes the first line without that tax.
      const bool state = b.fire == QLatin1String("State_Tax_Withheld");
      int line = b.stateLine;
      for (std::size_t i = 0; line <= 0; ++i)
        if (i >= f.stateLines.size() || (state ? f.stateLines[i].stateTax : f.stateLines[i].localTax).isEmpty())
          line = int(i) + 1;
      if (int(f.stateLines.size()) < line) f.stateLines.resize(std::size_t(line));
      FireForm::StateLine &l = f.stateLines[std::size_t(line - 1)];
      (state ? l.stateTax : l.localTax) = b.column;
      if (b.stateLine > 0 && b.stateLine <= int(type.stateLines.size())) {
        l.state = type.stateLines[b.stateLine - 1].state;
        l.id = type.stateLines[b.stateLine - 1].id;
      }
    } else {
      // A field that carries several lines joined reads every line.
      f.ownSlots.insert(b.fire, b.column);
      if (b.joinedLines.isEmpty()) {
        f.ownColumns << b.column;
      } else {
        f.ownLines.insert(b.fire, b.joinedLines);
        f.ownColumns << b.joinedLines;
      }
    }
  }
  std::stable_sort(f.amounts.begin(), f.amounts.end(),
                   [](const AmountSlot &a, const AmountSlot &b) { return amountCode(a.field) < amountCode(b.field); });
  for (const AmountSlot &a : f.amounts) f.amountCodes += amountCode(a.field);
  if (!f.stateLines.empty()) {
    f.stateColumn = f.stateLines.front().state;
    f.stateTaxColumn = f.stateLines.front().stateTax;
    f.localTaxColumn = f.stateLines.front().localTax;
  }
  f.combinedFedState = !f.stateColumn.isEmpty();
  return f;
}

const std::vector<FireForm> &FireForms() {
  static const std::vector<FireForm> forms = build();
  return forms;
}

const FireForm *FindFireForm(const QString &code) {
  for (const auto &f : FireForms())
    if (f.code.compare(code, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

}  // namespace irs
