/*
 * Makes the list of form entries on the first read and answers lookups on it. Registered() runs
 * the entry functions, applies a test's amendment, then derives what comes from the box rows;
 * Every() keeps the result for the life of the program. All() keeps a second list, copied from the
 * first without the table-only types, so a listed form stands at two addresses: match forms by
 * code, not by pointer. The lists of tables and columns are made anew at the call, while the
 * target tables are kept once built.
 */
#include "forms/table/table.h"

#include <QSet>
#include <algorithm>
#include <functional>

#include "forms/table/entries.h"
#include "forms/table/menu.h"
#include "platform/sqltable.h"

namespace formtable {

namespace {

// Held inside a function so that it exists whichever source file asks first. Left empty, it means
// there is nothing to amend.
std::function<void(std::vector<Entry> &)> &Amendment() {
  static std::function<void(std::vector<Entry> &)> amend;
  return amend;
}

// The codes as the entries were written, filled as the table is made.
std::vector<QString> &CodesAsWritten() {
  static std::vector<QString> codes;
  return codes;
}

// The totalled amounts of a type that has its box rows: every amount box,
// in the order of the boxes, with two decimals unless it prints as stored,
// less the amounts the totals leave alone.
std::vector<Amount> BoxAmounts(const std::vector<Box> &boxes) {
  std::vector<Amount> out;
  for (const Box &b : boxes)
    if (b.kind == Kind::Amount && !b.untotalled) out.push_back({b.column, b.printsAsStored ? AmountFormat::Keep : AmountFormat::TwoDecimals});
  return out;
}

// The lists an entry's box rows give: its state lines (the state and state
// number of each line), the state taxes that print their lines blank and
// the list reports' "-0-" totals.
void DeriveLists(Entry &e) {
  // An entry without box rows keeps the lists it was written with; one with rows has them cleared
  // and made afresh, so writing them by hand there has no effect.
  if (e.boxes.empty()) return;
  e.stateLines.clear();
  e.print.stateTaxes.clear();
  e.report.dashColumns.clear();
  const auto lineOf = [&e](const Box &b) -> StateLine & {
    if (int(e.stateLines.size()) < b.stateLine) e.stateLines.resize(std::size_t(b.stateLine));
    return e.stateLines[std::size_t(b.stateLine - 1)];
  };
  // Indexed by line so that the order of the boxes does not matter. A line without such a tax
  // below one that has it keeps an empty text, which holds the later tax at its own place.
  std::vector<QString> taxes;
  for (const Box &b : e.boxes) {
    if (b.stateLine > 0 && b.linePart == Box::LinePart::State) lineOf(b).state = b.column;
    if (b.stateLine > 0 && b.linePart == Box::LinePart::Number) lineOf(b).id = b.column;
    if (b.stateLine > 0 && b.blanksLine) {
      if (int(taxes.size()) < b.stateLine) taxes.resize(std::size_t(b.stateLine));
      taxes[std::size_t(b.stateLine - 1)] = b.column;
    }
    if (b.dashTotal) e.report.dashColumns << b.column;
  }
  for (const QString &t : taxes) e.print.stateTaxes << t;
}

// Every form of the registration list, in its order. What an entry makes
// of its box rows is made here, after every entry is written.
std::vector<Entry> Registered() {
#define VANTREL_MAKE_ENTRY(Name, Screen) entries::Name(),
  // Each expansion ends in a comma, the last one too, which a braced list allows. The braces also
  // run the entry functions in the order of the list.
  std::vector<Entry> every = {VANTREL_FORMS(VANTREL_MAKE_ENTRY)};
#undef VANTREL_MAKE_ENTRY
  // Taken before the amendment, so a form that a test adds or renames does not show in these
  // codes.
  for (const Entry &e : every) CodesAsWritten().push_back(e.code);
  if (Amendment()) Amendment()(every);
  // Has to follow the amendment: the totals and lists are then made from the boxes as amended.
  // Amounts written by hand are replaced where amountsFromBoxes is set.
  for (Entry &e : every) {
    if (e.totals.amountsFromBoxes) e.totals.amounts = BoxAmounts(e.boxes);
    DeriveLists(e);
  }
  return every;
}

}  // namespace

namespace testing {
void AmendEntries(std::function<void(std::vector<Entry> &)> amend) { Amendment() = std::move(amend); }
}  // namespace testing

// Built once, by the first caller. Neither an entry function nor an amendment may call this or
// anything that reads it, since the list is still being made while they run.
const std::vector<Entry> &Every() {
  static const std::vector<Entry> every = Registered();
  return every;
}

const std::vector<QString> &RegisteredCodes() {
  // Called for its effect: making the table is what fills the codes, which would otherwise be
  // empty for a caller that came here first.
  Every();
  return CodesAsWritten();
}

namespace {

std::vector<TargetTable> BuildTargets() {
  std::vector<TargetTable> targets;
  for (const Entry &e : Every()) {
    if (e.transmittal || e.byPersId) continue;
    TargetTable t;
    t.code = e.code;
    t.payerPrefix = e.shape.payer;
    targets.push_back(t);
  }
  return targets;
}

}  // namespace

// The pointer leads into this entry's own boxes, which CaptionOf relies on to work out the box's
// position. It holds until the boxes change.
const Box *Entry::BoxOf(const QString &column) const {
  for (const Box &b : boxes)
    if (b.column.compare(column, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

// Tries in turn the box's own caption, that of the box holding its code, that of its counterpart
// on the first state line, and the nearest caption before it on the same line. The W-2's BX13_AMT1
// has none of its own and gets "12a" from BX13_COD1. An unknown column gives an empty text.
QString Entry::CaptionOf(const QString &column) const {
  const Box *box = BoxOf(column);
  if (!box) return {};
  if (!box->caption.isEmpty()) return box->caption;
  if (!box->codedBy.isEmpty()) {
    // Follows codedBy from box to box, so those links must not lead back to a box already passed.
    const QString coded = CaptionOf(box->codedBy);
    if (!coded.isEmpty()) return coded;
  }
  const std::size_t at = std::size_t(box - boxes.data());
  if (box->stateLine > 1) {
    // The line's boxes stand in the order of the first line's.
    std::size_t k = 0;
    for (std::size_t i = 0; i < at; ++i) k += boxes[i].stateLine == box->stateLine;
    for (const Box &b : boxes) {
      if (b.stateLine != 1 || k--) continue;
      const QString first = CaptionOf(b.column);
      return first.isEmpty() ? first : first + QStringLiteral(" (line %1)").arg(box->stateLine);
    }
  }
  // Reached by boxes outside the further lines, and by one whose first line has no counterpart.
  // Going backwards finds the heading of a block: E_NAME2 takes the caption of E_NAME.
  for (std::size_t i = at; i-- > 0;)
    if (boxes[i].stateLine == box->stateLine && !boxes[i].caption.isEmpty()) return boxes[i].caption;
  return {};
}

QStringList Entry::typedColumns() const {
  QStringList columns;
  for (const Box &b : boxes) {
    if (b.group != Group::Return || b.filledOnNew) continue;
    // A column that the create list fills is not typed afresh. The two lists may differ in case,
    // as the W-2's "State_Ln1" and "STATE_LN1" do.
    const bool made = std::any_of(create.begin(), create.end(), [&b](const Column &c) {
      return c.name.compare(b.column, Qt::CaseInsensitive) == 0;
    });
    if (!made) columns << b.column;
  }
  return columns;
}

QString Entry::payerPhone() const { return shape.phone ? shape.payer + QStringLiteral("PHONE") : payerColumns.phone; }

SizedColumn Entry::accountColumn() const {
  // Without box rows the width comes from the shape, and is 0 when there is no account column.
  // With them the first box fed by the account decides: for the W-2, CONTR_NO and its seven
  // characters.
  if (boxes.empty()) return {shape.account, shape.account.isEmpty() ? 0 : shape.accountWidth};
  for (const Box &b : boxes)
    if (b.source == Source::Acct) return {b.column, b.maxLength};
  return {};
}

bool Entry::numbersReturns() const {
  return std::any_of(create.begin(), create.end(), [](const Column &c) { return c.source == Source::IDClient; });
}

// Quoted because a code may begin with a digit, as 1096 does, and could not stand bare in a
// statement. The return table and the switch column share the code as their name.
QString Entry::table() const { return sql::quoteIdentifier(code); }
QString Entry::switchColumn() const { return sql::quoteIdentifier(code); }

const std::vector<Entry> &All() {
  static const std::vector<Entry> all = [] {
    std::vector<Entry> listed;
    for (const Entry &e : Every())
      if (!e.tableOnly) listed.push_back(e);
    return listed;
  }();
  return all;
}

bool OfTable(const Entry &form) {
  // std::less orders pointers into different arrays consistently, which the plain operator does
  // not promise. Both lists are tested because the entries of All() are copies.
  const std::less<const Entry *> before;
  const auto within = [&](const std::vector<Entry> &entries) {
    return !entries.empty() && !before(&form, &entries.front()) && !before(&entries.back(), &form);
  };
  return within(All()) || within(Every());
}

QStringList ReturnTables() {
  QStringList tables;
  for (const Entry &e : Every())
    if (!e.transmittal) tables << e.code;
  return tables;
}

QStringList TransmittalTables() {
  QStringList tables;
  for (const Entry &e : Every())
    if (e.transmittal) tables << e.code;
  return tables;
}

QHash<QString, QString> RecipientTinColumns() {
  QHash<QString, QString> out;
  for (const Entry &e : Every())
    if (!e.transmittal && !e.shape.tin.isEmpty()) out.insert(e.code, e.shape.tin);
  return out;
}

namespace {

// The copies of the payer, of the recipient, or of both.
QHash<QString, QStringList> CopiesOf(bool payer, bool recipient) {
  static const QSet<Source> payerCopies = {Source::FedID,    Source::Payer, Source::Payer2, Source::Address1,
                                           Source::Address2, Source::E_CSZ, Source::E_Phone};
  static const QSet<Source> recipientCopies = {Source::SSN,     Source::FName,        Source::LName,
                                               Source::MI,      Source::Suffix,       Source::Name2,
                                               Source::Address, Source::Address2Line, Source::StreetLine,
                                               Source::CSZ};
  QHash<QString, QStringList> out;
  for (const Entry &e : Every()) {
    if (e.transmittal) continue;
    // Makes the type's list even if nothing is added, so a return type without such columns is
    // found with an empty list.
    QStringList &c = out[e.code];
    // The same column can come from the prefix, the payer columns and the boxes; the first
    // spelling stays and later ones are dropped, whatever their case.
    const auto add = [&c](const QString &column) {
      if (!column.isEmpty() && !c.contains(column, Qt::CaseInsensitive)) c << column;
    };
    const Shape &s = e.shape;
    if (payer) {
      if (!s.payer.isEmpty())
        for (const char *n : {"NAME", "NAME2", "ADDRLN1", "ADDRLN2", "CSZ", "PHONE"}) add(s.payer + QLatin1String(n));
      const PayerColumns &pc = e.payerColumns;
      for (const QString &n : {pc.tin, pc.phone, pc.contact, pc.email, pc.ssn, pc.fax, pc.locationCode}) add(n);
      // Adds something new only where the shape has a telephone but no payer prefix, giving plain
      // "PHONE"; otherwise the column is already in the list.
      add(e.payerPhone());
    }
    if (recipient) {
      if (!s.payee.isEmpty())
        for (const char *n : {"SSN", "FNAME", "LNAME", "MNAME", "SUFFIX", "NAME2"}) add(s.payee + QLatin1String(n));
      for (const QString &street : s.streets) add(street);
      add(s.cityLine);
      add(s.tin);
    }
    for (const Box &b : e.boxes)
      if ((payer && payerCopies.contains(b.source)) || (recipient && recipientCopies.contains(b.source)))
        add(b.column);
  }
  return out;
}

}  // namespace

QHash<QString, QStringList> CopyColumns() { return CopiesOf(true, true); }
QHash<QString, QStringList> PayerCopyColumns() { return CopiesOf(true, false); }
QHash<QString, QStringList> RecipientCopyColumns() { return CopiesOf(false, true); }

const Entry *Find(const QString &code) {
  for (const auto &t : All())
    if (t.code.compare(code, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

const Entry *DataEntry(const QString &code) {
  const Entry *e = Find(code);
  return e && e->hasDataModule() && !e->tableOnly ? e : nullptr;
}

QStringList NumberedForms() {
  QStringList codes;
  for (const Entry &e : All())
    if (!e.transmittal && !e.oneReturnPerPayee()) codes << e.code;
  return codes;
}

const std::vector<TargetTable> &TargetTables() {
  static const std::vector<TargetTable> targets = BuildTargets();
  return targets;
}

const TargetTable *Target(const QString &code) {
  for (const auto &t : TargetTables())
    if (t.code.compare(code, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

// A source not named here counts as plain text, the initial and the suffix among them. A new
// source whose text is stored escaped has to be added to the cases.
bool IsEscaped(Source source) {
  switch (source) {
    case Source::Payer:
    case Source::Payer2:
    case Source::Address1:
    case Source::Address2:
    case Source::E_CSZ:
    case Source::FName:
    case Source::LName:
    case Source::Name2:
    case Source::Address:
    case Source::Address2Line:
    case Source::CSZ:
      return true;
    default:
      return false;
  }
}

QString NoEFileNotice(const Entry &type) {
  return QStringLiteral("Tax Form ") + type.displayName +
         QStringLiteral(" --- This software does not support E-File for this form type.");
}

}  // namespace formtable
