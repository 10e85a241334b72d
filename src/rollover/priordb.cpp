#include "rollover/priordb.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/nextnumbers.h"
#include "data/statements.h"
#include "data/stored.h"
#include "data/keys.h"
#include "data/richconst_format.h"
#include "data/richconst_text.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/peoplechange.h"
#include "forms/formdata/peoplerule.h"
#include "forms/formdata/savejudgement.h"
#include "payees/recipientcopies.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "platform/bulkjournal.h"
#include "platform/prioryear/source.h"
#include "platform/sqlcursor.h"
#include "platform/sqlstatement.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "rollover/exportfiles.h"
#include "rollover/payeepass.h"
#include "rollover/replacement.h"
#include "rollover/state.h"
#include "work/factguard.h"
#include "work/records.h"
#include "data/streetlines.h"
#include "efile/payeetexts.h"
#include "payees/nameplacing.h"
#include "payers/payerdeletion.h"
#include "people/payeesave.h"

namespace rollover {

namespace {

// The return tables last year's rows are read from, in the order of their
// codes: every return type whose entry says the roll-over reads it.
const QStringList &ReturnTables() {
  static const QStringList tables = [] {
    QStringList codes;
    for (const formtable::Entry &e : formtable::Every())
      if (!e.transmittal && e.rolledOver) codes << e.code;
    codes.sort();
    return codes;
  }();
  return tables;
}

const QStringList kCompanyColumns = {"CompanyID", "OFFICECODE", "Comp_ID",  "E_SSN",      "Name",      "Name2",
                                     "Address1",  "Address2",   "City",     "State",      "Zip",       "PROVINCE",
                                     "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Telephone", "Fax", "CONTACTNAME",
                                     "EMAIL",     "Type",       "KIND",     "SelComp"};
const QStringList kPersonColumns = {"Comp_ID", "SSN",      "CHKSSN",     "NameList",    "LName",       "MName",
                                    "FName",   "Name2",    "Address1",   "Address2",    "City",        "State",
                                    "Zip",     "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Phone",
                                    "ControlID", "CompanyID", "PersID"};
const QStringList kStateIdColumns = {"Comp_ID", "CompName", "State", "StateID"};

// Columns kept as whole numbers, so keys compare as the program's do.
const QSet<QString> kNumberColumns = {"companyid", "persid", "compfedid", "id_client", "tempid"};

QString q(const QString &name) { return sql::quoteIdentifier(name); }

QStringList thisYearColumns(const QString &table) {
  QStringList names;
  for (const sql::ColumnDef &c : db().Connection().columns(table)) names << c.name;
  return names;
}

QStringList priorColumns(const PriorTable &t) {
  if (t.source == QLatin1String("Company")) return kCompanyColumns;
  if (t.source == QLatin1String("Person")) return kPersonColumns;
  if (t.source == QLatin1String("StateID")) return kStateIdColumns;
  if (t.source == QLatin1String("FormAlignment")) return thisYearColumns(QStringLiteral("FormAlignment"));
  if (t.source == QLatin1String("Recipient")) return thisYearColumns(QStringLiteral("Recipient"));
  const QString account = t.source == QLatin1String("W2") ? QStringLiteral("CONTR_NO") : QStringLiteral("ACCT_NO");
  return {QStringLiteral("COMPFEDID"), QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT"), account};
}

void say(const Progress &progress, const QString &line) {
  if (progress) progress(line);
}

// ---- Staging: last year's payers, kept from the file's opening, into
// v2013Company; its payees, state numbers, alignments, pool and account
// numbers as the file is read again for the import (below).

void stagePayers(const ImportRequest &r, const Progress &progress) {
  const QString company = QStringLiteral(
      "OFFICECODE, COMP_ID, E_SSN, Name, Name2, Address1, Address2, City, State, Zip, PROVINCE, POSTALCODE, "
      "COUNTRYCODE, COUNTRYNAME, Telephone, FAX, CONTACTNAME, EMAIL, Type, KIND, Selcomp");
  say(progress, QStringLiteral("Collecting payers' data..."));
  if (r.singleCompany) {
    Run(QStringLiteral("Collecting payers' data"),
        QStringLiteral("INSERT INTO v2013Company (Comp_Num, CompanyID, ") + company +
            QStringLiteral(") SELECT CompanyID, 0, ") + company + QStringLiteral(" FROM W2013Company WHERE CompanyID = ?;"),
        {r.priorCompanyId.toLongLong()});
  } else {
    Run(QStringLiteral("Collecting payers' data"), QStringLiteral("INSERT INTO v2013Company (Comp_Num, ") + company +
                                                       QStringLiteral(") SELECT CompanyID, ") + company +
                                                       QStringLiteral(" FROM W2013Company;"));
  }
}

// ---- Renumbering and account numbers

// Each of the columns is set to '' where it is null: one pass over the
// table, rewriting only the rows that hold a null in one of them.
void setEmptyWhereNull(const QString &step, const QString &table, const QStringList &columns) {
  QStringList sets, nulls;
  for (const QString &c : columns) {
    sets << q(c) + QStringLiteral(" = IFNULL(") + q(c) + QStringLiteral(", '')");
    nulls << q(c) + QStringLiteral(" IS NULL");
  }
  Run(step, QStringLiteral("UPDATE ") + q(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ") + nulls.join(QStringLiteral(" OR ")) + QLatin1Char(';'));
}

// Blanks off both ends of each of the columns, in one pass that rewrites
// only the rows that have any.
void trim(const QString &step, const QString &table, const QStringList &columns) {
  QStringList sets, padded;
  for (const QString &c : columns) {
    sets << q(c) + QStringLiteral(" = trim(") + q(c) + QStringLiteral(", ' ')");
    padded << q(c) + QStringLiteral(" <> trim(") + q(c) + QStringLiteral(", ' ')");
  }
  Run(step, QStringLiteral("UPDATE ") + q(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ") + padded.join(QStringLiteral(" OR ")) + QLatin1Char(';'));
}

// ---- Checks: a staged row the screens would refuse stays behind, listed.

// This year's widths of the columns of a table, in their order (0: no limit).
std::vector<int> widthsOf(const QString &table, const QStringList &columns) {
  const QHash<QString, int> widths = TextWidths(table);
  std::vector<int> out;
  for (const QString &c : columns) out.push_back(widths.value(c.toUpper()));
  return out;
}

// The first fault of the values read from `columns` (row[1] on).
QString textFault(const QStringList &columns, const QVariantList &row, const std::vector<int> &widths) {
  for (int i = 0; i < columns.size(); ++i)
    if (QString fault = ValueFault(columns[i], row[i + 1].toString(), widths[size_t(i)]); !fault.isEmpty())
      return fault;
  return {};
}

const QStringList kCheckedCompanyColumns = {"OFFICECODE", "COMP_ID",  "E_SSN",       "Name",        "Name2",
                                            "Address1",   "Address2", "City",        "State",       "Zip",
                                            "PROVINCE",   "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Telephone",
                                            "FAX",        "CONTACTNAME", "EMAIL",       "Type",        "KIND"};
const QStringList kCheckedPersonColumns = {"SSN",   "LName",      "MName",       "FName",       "NAME2",
                                           "Address1", "Address2", "City",       "State",       "Zip",
                                           "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Phone", "ControlID"};

QString shown(const QVariant &v) { return richconst::RestoreQuotes(v.toString().trimmed()); }

// Deletes the rows of a staged table by rowid, once they have been read.
void deleteRows(const QString &step, const QString &table, const QVariantList &rowids) {
  for (const QVariant &rowid : rowids)
    Run(step, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid = ?;"), {rowid});
}

// The payer columns the clean-up trims before they are checked.
const QStringList kTrimmedCompanyColumns = {"Name", "Name2", "Address1", "Address2", "City", "CONTACTNAME"};

// Why a payer cannot be rolled over ("" when it can), from its checked
// columns as the clean-up leaves them (row[1] on, in their order): its EIN
// (or SSN) by the rules the payer screen keeps, then its texts.
QString payerFault(const QVariantList &row, const std::vector<int> &widths) {
  const QString tin = row[2].toString().isEmpty() ? row[3].toString() : row[2].toString();
  QString fault = tin.trimmed().isEmpty() ? QStringLiteral("No TIN") : TinRefusal(tin.trimmed());
  if (fault.isEmpty()) fault = textFault(kCheckedCompanyColumns, row, widths);
  return fault;
}

// Refuses staged payers with a faulty value; returns last year's numbers
// of the payers refused.
QSet<PayerId> refusePayers(const QString &step, std::vector<Refusal> &refused, QHash<PayerId, QString> &names) {
  QSet<qint64> gone;
  QVariantList rowids;
  const std::vector<int> widths = widthsOf(QStringLiteral("COMPANY"), kCheckedCompanyColumns);
  ForEach(step,
          QStringLiteral("SELECT rowid, ") + kCheckedCompanyColumns.join(QStringLiteral(", ")) +
              QStringLiteral(", Comp_Num FROM v2013COMPANY ORDER BY rowid;"),
          [&](const QVariantList &row) {
            const QString fault = payerFault(row, widths);
            if (fault.isEmpty()) return;
            const QString tin = row[2].toString().isEmpty() ? row[3].toString() : row[2].toString();
            refused.push_back({tin, shown(row[4]), fault});
            gone.insert(row.last().toLongLong());
            names.insert(row.last().toLongLong(), PayerLineName(shown(row[4]), shown(row[5])));
            rowids << row[0];
          });
  deleteRows(step, q(QStringLiteral("v2013COMPANY")), rowids);
  return gone;
}

// Refuses staged state numbers the payer screen would not take: a state
// the program does not know, a number with a control character or longer
// than this year's column.
void refuseStateIds(const QString &step, std::vector<Refusal> &refused) {
  const QHash<QString, int> widths = TextWidths(QStringLiteral("StateID"));
  QVariantList rowids;
  ForEach(step,
          QStringLiteral("SELECT rowid, Comp_ID, CompName, State, StateID, TRIM(IFNULL(State, '')) = '' OR EXISTS "
                         "(SELECT 1 FROM States s WHERE s.State = TRIM(v.State)) FROM v2013StateID v ORDER BY rowid;"),
          [&](const QVariantList &row) {
            QString fault = row[5].toBool() ? QString() : QStringLiteral("Unknown state in State");
            if (fault.isEmpty()) fault = ValueFault(QStringLiteral("StateID"), row[4].toString(), widths.value(QStringLiteral("STATEID")));
            if (fault.isEmpty()) return;
            refused.push_back({row[1].toString(), shown(row[2]), fault});
            rowids << row[0];
          });
  deleteRows(step, q(QStringLiteral("v2013StateID")), rowids);
}

// Refuses staged alignments whose offsets are no numbers (this year's
// alignment of the form stays).
void refuseAlignments(const QString &step, std::vector<Refusal> &refused) {
  static const QStringList kOffsets = {QStringLiteral("UpDown"), QStringLiteral("LeftRight"), QStringLiteral("SecondForm")};
  QVariantList rowids;
  ForEach(step, QStringLiteral("SELECT rowid, FormName, UpDown, LeftRight, SecondForm FROM v2013FormAlign ORDER BY rowid;"),
          [&](const QVariantList &row) {
            QString fault;
            for (int i = 0; i < kOffsets.size() && fault.isEmpty(); ++i) {
              const QString value = row[i + 2].toString().trimmed();
              bool number = value.isEmpty();
              if (!number) value.toDouble(&number);
              if (!number) fault = kOffsets[i] + QStringLiteral(" is no number");
            }
            if (fault.isEmpty()) return;
            refused.push_back({QString(), shown(row[1]), fault});
            rowids << row[0];
          });
  deleteRows(step, q(QStringLiteral("v2013FormAlign")), rowids);
}

QString personName(const QVariant &last, const QVariant &first, const QVariant &name2) {
  return RecipientLineName(shown(last), shown(first), shown(name2));
}

// Refuses staged rows of the recipient pool whose text holds a control
// character or is longer than this year's column, as a payee is refused.
void refusePool(const QString &step, std::vector<Refusal> &refused) {
  static const QStringList kColumns = {"SSN",       "FirstName",   "Initial",  "LastName", "Suffix",
                                       "NameLine2", "AddressType", "Address1", "Address2", "City",
                                       "State",     "Zip",         "EMail",    "ControlID"};
  const std::vector<int> widths = widthsOf(QStringLiteral("Recipient"), kColumns);
  QVariantList rowids;
  ForEach(step,
          QStringLiteral("SELECT rowid, ") + kColumns.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM v2013Recipient ORDER BY rowid;"),
          [&](const QVariantList &row) {
            const QString fault = textFault(kColumns, row, widths);
            if (fault.isEmpty()) return;
            refused.push_back({row[1].toString(), personName(row[4], row[2], row[6]), fault});
            rowids << row[0];
          });
  deleteRows(step, q(QStringLiteral("v2013Recipient")), rowids);
}

QString tinFault(const QString &tin) { return tin.isEmpty() ? QStringLiteral("No TIN") : TinRefusal(tin); }

// Last year's payee columns the checks read, in the order they report.
const PayeeColumn kCheckedPayeeColumns[] = {PSsn,     PLName,      PMName,      PFName,       PName2,      PAddress1,
                                            PAddress2, PCity,      PState,      PZip,         PProvince,   PPostalCode,
                                            PCountryCode, PCountryName, PPhone, PControlId};

// A payee may hold a fault when its TIN is refused or one of the columns
// holds more than printable ASCII (which may be a control character) or is
// longer than its width; only those are checked value by value, so a
// hundred thousand plain rows cost a look at their bytes. The look is at
// the values as read: a value plain as read is plain staged.
bool plainPayee(const StagedPayee &p, const std::vector<int> &widths) {
  if (!tinFault(p.read[PSsn].string().trimmed()).isEmpty()) return false;
  for (size_t i = 1; i < std::size(kCheckedPayeeColumns); ++i) {
    const QByteArrayView bytes = p.read[kCheckedPayeeColumns[i]].bytes;
    for (const char c : bytes)
      if (c < ' ' || c > '~') return false;
    if (widths[i] > 0 && bytes.size() > widths[i]) return false;
  }
  return true;
}

// A payee's TIN the screens refuse or the first faulty value; empty when
// it may go in.
QString payeeFault(const StagedPayee &p, const std::vector<int> &widths) {
  if (plainPayee(p, widths)) return {};
  QVariantList row{QVariant()};
  for (const PayeeColumn c : kCheckedPayeeColumns) row << p.staged[c].variant();
  QString fault = tinFault(p.staged[PSsn].string().trimmed());
  if (fault.isEmpty()) fault = textFault(kCheckedPersonColumns, row, widths);
  return fault;
}

// Where last year's names and address, handed to this year's returns of
// the recipient, would leave one of them refused by its screen's Save where
// it was not (or in other words than before), why it would be refused;
// empty when none would be.
QString ReturnsRefuse(PayerId payer, const payees::PayeeRecord &rec, formdata::ChangeJudged &judged) {
  judged = formdata::PayeeChangeJudged(payer, rec);
  if (!judged.read) return QStringLiteral("the recipient's returns could not be read");
  if (judged.refused.empty()) return {};
  const formdata::ReturnLeftRefused &r = judged.refused.front();
  return QStringLiteral("the recipient's %1 would be refused (%2)")
      .arg(r.form->displayName, QString(r.words).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified());
}

// Where `rec` in the place of `here` would make an e-file of one of his
// returns refused that takes this year's: the first field of the payee
// record of the return's file (the W-2's wage record, the IRS payee record)
// that refuses his texts as the return carries them, which this year's do
// not, named by its box and its record; empty when none would. His texts
// are judged first, so only a record whose texts would be refused is
// looked for among his returns.
QString EfileRefuses(PayerId payer, const payees::PayeeRecord &here, const payees::PayeeRecord &rec) {
  // His texts of PERSON's columns as a return of the form carries them.
  const auto carried = [](const payees::PayeeRecord &stored, bool showsName2) {
    const payees::PayeeRecord r = payees::Normalised(stored);
    payees::PayeeRecord placed = r;
    const payees::ReturnNames names = payees::PlacedNames(showsName2, r.SSN, {r.FName, r.LName, r.Name2});
    placed.FName = names.first;
    placed.LName = names.last;
    placed.Name2 = names.name2;
    QHash<QString, QString> text;
    for (const auto *fields : {&payees::NameFields(), &payees::AddressFields()})
      for (const payees::RecordField &f : *fields) text.insert(f.column.toUpper(), placed.*f.member);
    // The records' declarations name the columns in capitals.
    return [text](const QString &column) {
      const auto at = text.constFind(column);
      return at != text.cend() ? *at : text.value(column.toUpper());
    };
  };
  // The first fault `rec` brings into each file's record, by whether the
  // form shows a second name line: found once for the forms alike.
  std::optional<efile::PayeeTextFault> fresh[2][2];
  bool judged[2][2] = {};
  const auto freshFault = [&](efile::Agency agency, bool shows) -> const std::optional<efile::PayeeTextFault> & {
    const int a = agency == efile::Agency::SSA ? 0 : 1, n = shows ? 1 : 0;
    if (judged[a][n]) return fresh[a][n];
    judged[a][n] = true;
    const std::vector<efile::PayeeTextFault> after = efile::PayeeTextFaults(agency, carried(rec, shows));
    if (after.empty()) return fresh[a][n];
    const std::vector<efile::PayeeTextFault> before = efile::PayeeTextFaults(agency, carried(here, shows));
    for (const efile::PayeeTextFault &f : after)
      if (std::none_of(before.begin(), before.end(), [&](const efile::PayeeTextFault &b) { return b.field == f.field; })) {
        fresh[a][n] = f;
        break;
      }
    return fresh[a][n];
  };
  for (const formtable::Entry *copy : payees::RecipientCopies()) {
    const formtable::Entry &e = *copy;
    if (e.efile == formtable::EFile::None) continue;
    const auto &fault = freshFault(e.efile == formtable::EFile::SSA ? efile::Agency::SSA : efile::Agency::IRS,
                                   payees::ShowsName2(e));
    if (!fault) continue;
    work::ReturnDocument doc;
    if (!formdata::LoadDocument(e, doc, QStringLiteral("COMPFEDID = ? AND PERSID = ?"), {payer, rec.PersID})) continue;
    QString what = fault->what;
    if (!what.isEmpty()) what[0] = what[0].toLower();
    return QStringLiteral("the recipient's %1 could not be e-filed (%2 %3)").arg(e.displayName, what, fault->fault);
  }
  return {};
}

// Whether two records of one recipient hold the same names, address and
// telephone (what a replacement takes from last year's).
bool SameFacts(const payees::PayeeRecord &a, const payees::PayeeRecord &b) {
  for (const auto *fields : {&payees::NameFields(), &payees::AddressFields()})
    for (const payees::RecordField &f : *fields)
      if (a.*f.member != b.*f.member) return false;
  return a.Phone == b.Phone && a.SSN == b.SSN && a.PersID == b.PersID && a.CompanyID == b.CompanyID;
}

// Last year's names and address of a payee of last year's file, placed
// as for a payee added: each field of them from the column last year's file
// keeps it in (it keeps no suffix).
payees::PayeeRecord lastYears(const StagedPayee &p) {
  // Each field's column of last year's, found once.
  static const std::vector<std::pair<QString payees::PayeeRecord::*, PayeeColumn>> placed = [] {
    std::vector<std::pair<QString payees::PayeeRecord::*, PayeeColumn>> out;
    for (const auto *fields : {&payees::NameFields(), &payees::AddressFields()})
      for (const payees::RecordField &f : *fields)
        for (qsizetype at = 0; at < kPersonColumns.size(); ++at)
          if (kPersonColumns[at].compare(f.column, Qt::CaseInsensitive) == 0) out.emplace_back(f.member, PayeeColumn(at));
    return out;
  }();
  payees::PayeeRecord last;
  const auto text = [&](PayeeColumn c) { return richconst::RestoreQuotes(p.staged[c].string()); };
  for (const auto &[member, column] : placed) last.*member = text(column);
  last.Phone = text(PPhone);
  last.Suffix = SuffixOnNameLine2(p);
  if (!last.Suffix.isEmpty()) last.Name2.clear();
  // Last year's second street line alone was his street.
  const streetlines::Lines street = streetlines::Placed(last.Address1, last.Address2);
  last.Address1 = street.first;
  last.Address2 = street.second;
  return last;
}

// Last year's payees whose TIN the payer they join already had when the
// import began: this year's recipient is kept, or takes last year's names
// and address (and passes them to its returns, as the payee screen's save
// does); either way last year's row is not added a second time.
class Joining {
 public:
  Joining(const QString &step, const ImportRequest &r)
      : step_(step), r_(r), there_(step, r.intoPayer) {
    held_.emplace(r.intoPayer);
  }

  // Keep: true when the payee's TIN is one the payer held, and he is kept.
  bool joins(const StagedPayee &p, PriorImport &out) {
    const StagedPayee::Text &ssn = p.staged[PSsn];
    const QString names = RecipientNameKey(p);
    if (ssn.null || !there_.holds(ssn.bytes, names)) return false;
    // A recipient last year's file lists twice is kept once.
    if (const QString key = ssn.string() + u'\x1e' + names; !keptKeys_.contains(key)) {
      keptKeys_.insert(key);
      ++out.kept;
    }
    return true;
  }

  // Replace: which of last year's payees (`count`, in the order read) join
  // the recipients of their TIN the payer held, each of whom takes last
  // year's names and address (and passes them to his returns, as the
  // payee screen's save does). They are looked up together; one who holds
  // no return has nothing his returns or their e-file could refuse, and
  // those are written together once all are judged.
  std::vector<bool> joinAll(std::size_t count, const std::function<const StagedPayee &(std::size_t)> &payeeAt,
                            PriorImport &out) {
    std::vector<bool> joined(count);
    if (!there_.any()) return joined;
    struct Here {
      std::size_t at;  // the place of last year's payee of his TIN
      qint64 rowid;
      payees::PayeeRecord record;
      QString storedTin;  // as his row holds it
      bool write = false;  // written with the others holding no return
    };
    std::vector<Here> here;
    const bool read = payees::EachPayeeOfTins(
        r_.intoPayer, count,
        [&](std::size_t at) {
          const StagedPayee::Text &ssn = payeeAt(at).staged[PSsn];
          return ssn.null ? QByteArrayView() : ssn.bytes.data() ? ssn.bytes : QByteArrayView("", 0);
        },
        [&](std::size_t at, payees::PayeeRecord &&rec, qint64 rowid) {
          QString tin = rec.SSN;
          here.push_back({at, rowid, std::move(rec), std::move(tin)});
        });
    if (!read) throw StepError(step_, QStringLiteral("The recipients could not be read."));
    // A recipient of the TIN under other names is another person: last
    // year's payee joins only this year's of his TIN and names.
    std::erase_if(here, [&](const Here &h) {
      return RecipientNameKey(h.record.FName, h.record.LName, h.record.Name2) != RecipientNameKey(payeeAt(h.at));
    });
    // Each TIN's recipients in the order of last year's payees, then by number.
    std::stable_sort(here.begin(), here.end(), [](const Here &a, const Here &b) {
      return a.at != b.at ? a.at < b.at : a.record.PersID < b.record.PersID;
    });
    // A recipient his TIN's second payee of last year finds again is as
    // the first left him: the place of his latest record, by number.
    std::unordered_map<int, std::size_t> latest;
    for (std::size_t from = 0; from < here.size();) {
      std::size_t to = from;
      while (to < here.size() && here[to].at == here[from].at) ++to;
      const StagedPayee &p = payeeAt(here[from].at);
      joined[here[from].at] = true;
      const QString ssn = p.staged[PSsn].string();
      const payees::PayeeRecord last = lastYears(p);
      const QString lastName =
          personName(p.staged[PLName].variant(), p.staged[PFName].variant(), p.staged[PName2].variant());
      for (std::size_t at = from; at < to; ++at) {
        Here &h = here[at];
        const auto before = latest.find(h.record.PersID);
        if (before != latest.end()) h.record = here[before->second].record;
        const payees::PayeeRecord &one = h.record;
        const std::optional<QSet<QString>> types = payees::TypesHeld(r_.intoPayer, one.PersID);
        const bool holdsNone = types && types->isEmpty();
        // Nothing stored is left for its screen or its e-file to refuse: a
        // block his returns would not take with last year's stays this year's.
        // The candidate last taken, with his returns' judgement: the one
        // taken is the last that passed, and his save does not judge him
        // again.
        std::optional<std::pair<payees::PayeeRecord, formdata::ChangeJudged>> passed;
        const Replacement taken = WithLastYears(one, last, [&](const payees::PayeeRecord &candidate) {
          if (holdsNone) return QString();
          formdata::ChangeJudged judged;
          QString refused = ReturnsRefuse(r_.intoPayer, candidate, judged);
          if (refused.isEmpty()) refused = EfileRefuses(r_.intoPayer, one, candidate);
          if (refused.isEmpty()) passed.emplace(candidate, std::move(judged));
          return refused;
        });
        // Where the TIN is that of more than one of his recipients, each
        // line names this year's recipient it tells of.
        if (!taken.kept.isEmpty())
          out.refused.push_back(
              {ssn, to - from > 1 ? RecipientLineName(one.LName, one.FName, one.Name2) : lastName,
               taken.keptSaid()});
        // A recipient last year's file lists twice is counted once.
        const bool counts = !countedPayees_.contains(one.PersID);
        countedPayees_.insert(one.PersID);
        if (!taken.anyTaken()) {
          if (counts) ++(taken.holdsLastYears() ? out.already : out.kept);
          continue;
        }
        if (!payees::FoundBySave(one))
          throw StepError(step_, QStringLiteral("The recipient ") + ssn + QStringLiteral(" could not be saved."));
        // Each save sets the TIN-form flag of the recipient it writes.
        if (!holdsNone) {
          const payees::PayeeSaved saved =
              passed && SameFacts(passed->first, taken.record)
                  ? payees::SavePayeeJudged(taken.record, one.SSN, passed->second)
                  : payees::SavePayee(taken.record, one.SSN);
          if (!saved.written())
            throw StepError(step_, QStringLiteral("The recipient ") + ssn + QStringLiteral(" could not be saved."));
        }
        if (before != latest.end()) here[before->second].write = false;
        h.record = taken.record;
        h.write = holdsNone;
        latest[h.record.PersID] = at;
        if (counts) ++(taken.kept.isEmpty() ? out.replaced : out.partly);
      }
      from = to;
    }
    std::erase_if(here, [](const Here &h) { return !h.write; });
    if (!payees::WritePayeeRecords(
             here.size(),
             [&](std::size_t i) -> const payees::PayeeRecord & { return here[i].record; },
             [&](std::size_t i) { return here[i].rowid; }, [&](std::size_t i) { return here[i].storedTin; })
             .ok())
      throw StepError(step_, QStringLiteral("The recipients could not be saved."));
    return joined;
  }

  // Once every payee of last year is read, before any is appended.
  void finish() { held_.reset(); }

 private:
  QString step_;
  const ImportRequest &r_;
  HeldTins there_;
  QSet<QString> keptKeys_;     // Keep: the recipients counted kept
  QSet<qint64> countedPayees_;  // Replace: the recipients counted, by number
  // Each save writes the returns of the tables there; none is made or
  // dropped while last year's file is read.
  stored::TableNamesScope tables_;
  // Nor is a return of the payer added or deleted until finish: the types
  // each of his recipients holds are read once for all of them.
  std::optional<payees::TypesHeldScope> held_;
};

// Last year's payers cleaned, checked and numbered, before a payee is
// read; returns last year's numbers of the payers refused.
QSet<PayerId> processPayers(const ImportRequest &r, const Progress &progress, std::vector<Refusal> &refused,
                            QHash<PayerId, QString> &refusedNames) {
  const QString p1 = QStringLiteral("Process payers' data");
  say(progress, QStringLiteral("Process payers' data..."));
  setEmptyWhereNull(p1, QStringLiteral("v2013COMPANY"),
                    {"OFFICECODE", "COMP_ID", "E_SSN", "Name", "Name2", "Address1", "Address2", "City", "PROVINCE",
                     "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "CONTACTNAME", "TELEPHONE", "FAX", "EMAIL", "TYPE",
                     "KIND"});
  trim(p1, QStringLiteral("v2013COMPANY"), kTrimmedCompanyColumns);
  const QSet<PayerId> refusedPayers = refusePayers(p1, refused, refusedNames);

  // Payer numbers: all companies count on from the staged payers (1, 2,
  // 3 ... in table order), a single company from this year's payers.
  // Each number is the next after the highest so far: after this year's
  // highest for a single company (which numbering the staged row does not
  // change), after the one just given for all companies.
  // A payer joining this year's payer of its TIN takes that payer's number.
  if (r.intoPayer > 0) {
    Run(p1, QStringLiteral("UPDATE v2013COMPANY SET CompanyID = ?;"), {r.intoPayer});
  } else {
    const QString maxFrom = r.singleCompany ? richconst::HighestPayerNumberSql(formtable::ReturnTables())
                                            : QStringLiteral("SELECT MAX(CompanyID) FROM v2013COMPANY;");
    QVariant highest = Scalar(p1, maxFrom);
    for (const QVariantList &row : Select(p1, QStringLiteral("SELECT rowid FROM v2013COMPANY ORDER BY rowid;"))) {
      const QString next = NextAfter(highest);
      Run(p1, QStringLiteral("UPDATE v2013COMPANY SET CompanyID = ? WHERE rowid = ?;"), {next.toLongLong(), row[0]});
      if (!r.singleCompany) highest = next.toLongLong();
    }
  }
  return refusedPayers;
}

// The payers staged: last year's number of each and its new one, in order.
// Last year's number of a staged payer as the payees' pass reads theirs.
WholeValue wholeOf(const QVariant &number) {
  WholeValue old;
  switch (number.typeId()) {
    case QMetaType::LongLong:
      old.kind = WholeValue::Integer;
      old.integer = number.toLongLong();
      break;
    case QMetaType::Double:
      old.kind = WholeValue::Real;
      old.real = number.toDouble();
      break;
    default:
      if (!number.isNull()) {
        old.kind = WholeValue::Text;
        old.text = number.toString().toUtf8();
      }
  }
  return old;
}

std::vector<std::pair<WholeValue, PayerId>> stagedPayerNumbers(const QString &step) {
  std::vector<std::pair<WholeValue, PayerId>> out;
  for (const QVariantList &row :
       Select(step, QStringLiteral("SELECT Comp_Num, CompanyID FROM v2013COMPANY ORDER BY rowid;")))
    out.push_back({wholeOf(row[0]), row[1].toLongLong()});
  return out;
}

// The staged payers' names as the lines name them, by the key of last
// year's number (WholeValue::key); the first of a number names it.
std::unordered_map<std::string, QString> stagedPayerNames(const QString &step) {
  std::unordered_map<std::string, QString> out;
  for (const QVariantList &row :
       Select(step, QStringLiteral("SELECT Comp_Num, Name, Name2 FROM v2013COMPANY ORDER BY rowid;")))
    out.emplace(wholeOf(row[0]).key(), PayerLineName(shown(row[1]), shown(row[2])));
  return out;
}

// ---- Roll-forward into this year's tables

struct LabelRow {
  QStringList stored;
  QString label;
};

QString labelFor(const std::vector<LabelRow> &table, const QString &stored) {
  for (const LabelRow &r : table)
    if (r.stored.contains(stored)) return r.label;
  return stored;
}

const std::vector<LabelRow> &upDownTable() {
  static const std::vector<LabelRow> t = {
      {{"0.00"}, "0.00 Line"},
      {{"-0.25"}, "0.25 Line Up"},
      {{"-0.50"}, "0.50 Line Up"},
      {{"-0.75"}, "0.75 Line Up"},
      {{"-1.00"}, "1.00 Line Up"},
      {{"-1.25"}, "1.25 Lines Up"},
      {{"-1.50", "-1.75", "-2.00", "-2.25", "-2.50", "-2.75", "-3.00"}, "1.50 Lines Up"},
      {{"0.25"}, "0.25 Line Down"},
      {{"0.50"}, "0.50 Line Down"},
      {{"0.75"}, "0.75 Line Down"},
      {{"1.00"}, "1.00 Line Down"},
      {{"1.25"}, "1.25 Lines Down"},
      {{"1.50", "1.75", "2.00", "2.25", "2.50", "2.75", "3.00"}, "1.50 Lines Down"},
  };
  return t;
}

const std::vector<LabelRow> &secondFormTable() {
  static const std::vector<LabelRow> t = {
      {{"0.00"}, "0.00 Line"},
      {{"-0.25"}, "0.25 Line Up"},
      {{"-0.50"}, "0.50 Line Up"},
      {{"-0.75"}, "0.75 Line Up"},
      {{"-1.00", "-1.25", "-1.50", "-1.75", "-2.00", "-2.25", "-2.50", "-2.75", "-3.00"}, "1.00 Line Up"},
      {{"0.25"}, "0.25 Line Down"},
      {{"0.50"}, "0.50 Line Down"},
      {{"0.75"}, "0.75 Line Down"},
      {{"1.00", "1.25", "1.50", "1.75", "2.00", "2.25", "2.50", "2.75", "3.00"}, "1.00 Line Down"},
  };
  return t;
}

const std::vector<LabelRow> &leftRightTable() {
  static const std::vector<LabelRow> t = {
      {{"0.00"}, "0.00 Column"},
      {{"-0.25", "-0.50"}, "0.50 Column Left"},
      {{"-0.75", "-1.00"}, "1.00 Column Left"},
      {{"-1.25", "-1.50"}, "1.50 Columns Left"},
      {{"-1.75", "-2.00", "-2.25", "-2.50", "-2.75", "-3.00", "-3.25", "-3.50", "-3.75", "-4.00"}, "2.00 Columns Left"},
      {{"0.25", "0.50"}, "0.50 Column Right"},
      {{"0.75", "1.00"}, "1.00 Column Right"},
      {{"1.25", "1.50"}, "1.50 Columns Right"},
      {{"1.75", "2.00", "2.25", "2.50", "2.75", "3.00", "3.25", "3.50", "3.75", "4.00"}, "2.00 Columns Right"},
  };
  return t;
}

void convertLabels(const QString &step, const QString &column, const std::vector<LabelRow> &table) {
  for (const LabelRow &r : table)
    for (const QString &stored : r.stored)
      Run(step, QStringLiteral("UPDATE FormAlignment SET ") + q(column) + QStringLiteral(" = ? WHERE ") + q(column) +
                    QStringLiteral(" = ?;"),
          {r.label, stored});
}

// The payers added into COMPANY, before any payee is read; a payer without
// a location code gets the first one. Only the rows added are written: the
// staged payers hold no null where this year's rows hold the empty text,
// and the payer a single company joins is this year's as the user left it.
// The payees the roll-over writes hold none either (those appended are
// staged so, and a recipient taking last year's names is saved whole), so
// no payee of this year is cleaned after them.
void rollForwardPayers(const ImportRequest &r, const Progress &progress) {
  const QString r1 = QStringLiteral("Roll forward payers' data");
  say(progress, QStringLiteral("Roll forward payers' data..."));
  if (r.intoPayer <= 0)
    Run(r1, QStringLiteral("INSERT INTO COMPANY (CompanyID, OFFICECODE, COMP_ID, E_SSN, NAME, NAME2, ADDRESS1, ADDRESS2, "
                         "CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, TELEPHONE, FAX, CONTACTNAME, "
                         "TYPE, KIND, SELCOMP, Email) SELECT CompanyID, CASE WHEN IFNULL(OFFICECODE, '') = '' THEN '0001' "
                         "ELSE OFFICECODE END, COMP_ID, E_SSN, NAME, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
                         "PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, TELEPHONE, FAX, CONTACTNAME, TYPE, KIND, "
                         "IFNULL(SELCOMP, 0), EMAIL FROM v2013COMPANY;"));
}

// State numbers, alignments and the recipient pool, once they are staged
// and checked.
void rollForwardTheRest(const ImportRequest &r, bool recipientsExist, const Progress &progress) {
  const QString r4 = QStringLiteral("Roll forward StateID and Alignment data");
  say(progress, QStringLiteral("Roll forward StateID and Alignment data..."));
  // Each state number goes to the new payer of its TIN: the screens and
  // prints look state numbers up by payer key.
  // A payer of this year keeps the state numbers it has.
  Run(r4, QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) SELECT s.Comp_ID, "
                         "s.CompName, s.State, s.StateID, c.CompanyID FROM v2013StateID s JOIN v2013COMPANY c ON "
                         "IFNULL(s.Comp_ID, '') <> '' AND (s.Comp_ID = c.COMP_ID OR s.Comp_ID = c.E_SSN)") +
                (r.intoPayer > 0 ? QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM StateID t WHERE t.CompanyID = "
                                                  "c.CompanyID AND t.State = s.State)")
                                 : QString()) +
                QStringLiteral(" ORDER BY s.rowid, c.CompanyID;"));
  Run(r4, QStringLiteral("UPDATE FormAlignment SET UpDown = (SELECT a.UpDown FROM v2013FormAlign a WHERE a.FormName = "
                         "FormAlignment.FormName), LeftRight = (SELECT a.LeftRight FROM v2013FormAlign a WHERE a.FormName "
                         "= FormAlignment.FormName), SecondForm = (SELECT a.SecondForm FROM v2013FormAlign a WHERE "
                         "a.FormName = FormAlignment.FormName) WHERE FormName IN (SELECT FormName FROM v2013FormAlign);"));
  convertLabels(r4, QStringLiteral("UpDown"), upDownTable());
  convertLabels(r4, QStringLiteral("SecondForm"), secondFormTable());
  convertLabels(r4, QStringLiteral("LeftRight"), leftRightTable());

  if (!recipientsExist) {
    Run(r4, QStringLiteral("INSERT INTO Recipient SELECT * FROM v2013Recipient;"));
    setEmptyWhereNull(r4, QStringLiteral("Recipient"),
                      {"FirstName", "Initial", "LastName", "Suffix", "NameLine2", "AddressType", "Address1", "Address2",
                       "City", "State", "Zip", "EMail", "ControlID"});
  }
}

const QStringList kStaging = {"v2013Company",  "v2013Person",     "v2013StateID", "v2013FormAlign",
                              "v2013ControlID", "v2013Recipient"};

void clearStagingTables() {
  Empty(QStringLiteral("Clear staging tables"),
        kStaging + QStringList{"RecipientTemp", "TempPayer", "TempPayee", "TempPayerErr", "TempPayeeErr", "PayeeCntErr",
                               "ErrorCount"});
}

void clearCompanyAndEmployees() {
  QStringList tables = kStaging;
  tables << "Person" << "Company" << "Recipient" << "RecipientTemp" << "W2" << "W2C" << "W3" << "W3C" << "W2G";
  for (const QString &form : ReturnTables())
    if (form != QLatin1String("W2")) tables << form;
  // Last year's account numbers would otherwise attach to reused payer numbers.
  tables << "1096" << "StateID" << "ControlID" << "TxtPayer" << "TxtPayee" << "TxtStateID" << "TempPayer" << "TempPayee"
         << "TempPayerErr" << "TempPayeeErr" << "PayeeCntErr" << "ErrorCount";
  // And everything else a payer holds: the next payer of his number starts
  // with none of it.
  for (const QString &held : payers::PayerHeldTables())
    if (!tables.contains(held, Qt::CaseInsensitive)) tables << held;
  EmptyEveryPayer(QStringLiteral("Clear payers and payees"), tables);
}

// ---- The import's reading of last year's file: its payees straight into
// this year's PERSON, its state numbers, alignments and recipient pool
// into staging, its account numbers into ControlID, in one reading.

// A staged row inserted as it is read, its values bound as the reader's bytes.
class StagedInsert {
 public:
  StagedInsert(const QString &step, const QString &statement)
      : step_(step), insert_(db().Connection(), statement) {}
  void add(const prioryear::Source::Utf8Row &row) {
    try {
      for (int i = 0; i < int(row.size()); ++i) {
        if (row[i].null) insert_.bindNull(i);
        else insert_.bindUtf8(i, row[i].data, int(row[i].size));
      }
      insert_.run();
    } catch (const sql::Error &e) {
      throw StepError(step_, e.text(), e.number());
    }
  }

 private:
  QString step_;
  sql::Statement insert_;
};

QString placeholders(int n) {
  QStringList marks;
  for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
  return marks.join(QStringLiteral(", "));
}

struct ImportRead {
  QSet<PayerId> refusedPayers;
  QHash<PayerId, QString> refusedNames;  // by last year's number, as lines name them
  std::vector<Refusal> payees, orphans;  // refused, in the file's order
  int appended = 0;
};

// The file as it is now (it was opened before: the payer list came from
// it); a table it lacks stops the import at the step that reads it.
std::unique_ptr<prioryear::Source> openForImport(const ImportRequest &r) {
  std::unique_ptr<prioryear::Source> source;
  try {
    source = prioryear::open(r.path);
  } catch (const prioryear::SourceError &e) {
    throw StepError(QStringLiteral("Collecting payees' data"), QString::fromStdString(e.what()));
  }
  const QList<std::pair<QString, QString>> steps = {{"Person", "Collecting payees' data"},
                                                    {"StateID", "Collecting payers' StateID data"},
                                                    {"FormAlignment", "Collecting Forms Alignment data"},
                                                    {"Recipient", "Collecting Recipient data"}};
  for (const auto &[table, step] : steps)
    if (source->findTable(table).isEmpty())
      throw StepError(step, QStringLiteral("Last year's file %1 has no table %2.").arg(r.path, table));
  for (const QString &form : ReturnTables())
    if (source->findTable(form).isEmpty())
      throw StepError(QStringLiteral("Collecting Account Number"),
                      QStringLiteral("Last year's file %1 has no table %2.").arg(r.path, form));
  return source;
}

void readFile(const prioryear::Source &source, const ImportRequest &r, PriorImport &out, ImportRead &read,
              const Progress &progress) {
  const QString payeeStep = QStringLiteral("Collecting payees' data");
  say(progress, QStringLiteral("Collecting payees' data..."));
  const std::vector<int> widths = widthsOf(QStringLiteral("PERSON"), kCheckedPersonColumns);
  std::optional<Joining> joining;
  if (r.intoPayer > 0) joining.emplace(QStringLiteral("Process payees' data"), r);
  PayeePass::Rules rules;
  rules.payers = stagedPayerNumbers(QStringLiteral("Process payees' data"));
  if (r.singleCompany) rules.onlyPayer = r.priorCompanyId.toLongLong();
  rules.countOnFromThisYear = r.intoPayer > 0;
  rules.appendAfterPayees = r.intoPayer > 0 && r.sameRecipient == SameRecipient::Replace;
  // A country code the program's list does not hold is refused as the
  // imports refuse it.
  QSet<QByteArray> countries;
  for (const QVariantList &row :
       Select(payeeStep, QStringLiteral("SELECT UPPER(TRIM(CountryCode)) FROM SSA_Country WHERE TRIM(CountryCode) <> '';"), {}))
    countries.insert(row[0].toString().toUtf8());
  // Each line names the payer of the recipient it tells of.
  const std::unordered_map<std::string, QString> payerNames = stagedPayerNames(QStringLiteral("Process payees' data"));
  const auto payerOf = [&](const StagedPayee &p) {
    const auto found = payerNames.find(p.payer.key());
    return found == payerNames.end() ? QString() : found->second;
  };
  const auto lineName = [](const StagedPayee &p) {
    return personName(p.staged[PLName].variant(), p.staged[PFName].variant(), p.staged[PName2].variant());
  };
  rules.refused = [&](const StagedPayee &p) {
    QString fault = payeeFault(p, widths);
    if (fault.isEmpty())
      fault = richconst::CountryCodeFault(countries, QStringLiteral("COUNTRYCODE"), p.staged[PCountryCode].string());
    if (fault.isEmpty()) return false;
    read.payees.push_back({p.staged[PSsn].string(), lineName(p), fault, payerOf(p)});
    return true;
  };
  rules.orphaned = [&](const StagedPayee &p) {
    const QVariant payer = p.payer.variant();
    const bool payerRefused = !payer.isNull() && read.refusedPayers.contains(payer.toLongLong());
    read.orphans.push_back({p.staged[PSsn].string(), lineName(p),
                            payerRefused ? QStringLiteral("Its payer was not rolled over")
                                         : QStringLiteral("Its payer is not in last year's file"),
                            payerRefused ? read.refusedNames.value(payer.toLongLong()) : QString()});
  };
  if (joining && rules.appendAfterPayees)
    rules.joinAll = [&](std::size_t count, const std::function<const StagedPayee &(std::size_t)> &payeeAt) {
      return joining->joinAll(count, payeeAt, out);
    };
  else if (joining)
    rules.joins = [&](const StagedPayee &p) { return joining->joins(p, out); };
  PayeePass pass(std::move(rules), QStringLiteral("Roll forward payees' data"), QStringLiteral("Collecting Account Number"));

  StagedInsert stateIds(QStringLiteral("Collecting payers' StateID data"),
                        QStringLiteral("INSERT INTO v2013StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?);"));
  const QStringList alignColumns = thisYearColumns(QStringLiteral("FormAlignment"));
  StagedInsert alignments(QStringLiteral("Collecting Forms Alignment data"),
                          QStringLiteral("INSERT INTO v2013FormAlign VALUES (") + placeholders(int(alignColumns.size())) +
                              QStringLiteral(");"));
  const QStringList poolColumns = thisYearColumns(QStringLiteral("Recipient"));
  StagedInsert pool(QStringLiteral("Collecting Recipient data"),
                    QStringLiteral("INSERT INTO v2013Recipient VALUES (") + placeholders(int(poolColumns.size())) +
                        QStringLiteral(");"));
  const QByteArray taxId = r.taxId.toUtf8();

  std::vector<prioryear::Source::TableRead> reads;
  reads.push_back({source.findTable(QStringLiteral("Person")), kPersonColumns,
                   [&](const prioryear::Source::Utf8Row &row) { pass.payee(row); }});
  reads.push_back({source.findTable(QStringLiteral("StateID")), kStateIdColumns,
                   [&](const prioryear::Source::Utf8Row &row) {
                     // A single company: the state numbers of its TIN.
                     if (r.singleCompany && (row[0].null || QByteArrayView(row[0].data, row[0].size) != taxId)) return;
                     stateIds.add(row);
                   }});
  reads.push_back({source.findTable(QStringLiteral("FormAlignment")), alignColumns,
                   [&](const prioryear::Source::Utf8Row &row) { alignments.add(row); }});
  reads.push_back({source.findTable(QStringLiteral("Recipient")), poolColumns,
                   [&](const prioryear::Source::Utf8Row &row) { pool.add(row); }});
  std::vector<QByteArray> codes;
  codes.reserve(size_t(ReturnTables().size()));
  for (const QString &form : ReturnTables()) {
    codes.push_back(form.toUtf8());
    const QByteArray &code = codes.back();
    const QString account = form == QLatin1String("W2") ? QStringLiteral("CONTR_NO") : QStringLiteral("ACCT_NO");
    reads.push_back({source.findTable(form),
                     {QStringLiteral("COMPFEDID"), QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT"), account},
                     [&pass, &code](const prioryear::Source::Utf8Row &row) { pass.account(code, row); }});
  }
  try {
    source.eachUtf8(reads);
  } catch (const prioryear::SourceError &e) {
    throw StepError(payeeStep, QString::fromStdString(e.what()));
  }
  pass.settle();
  if (joining) joining->finish();
  pass.appendHeld();
  read.appended = pass.appended();
}

}  // namespace

const std::vector<PriorTable> &PriorTables() {
  static const std::vector<PriorTable> tables = [] {
    std::vector<PriorTable> t = {{"Company"}, {"Person"}, {"StateID"}, {"FormAlignment"}, {"Recipient"}};
    for (const QString &form : ReturnTables()) t.push_back({form});
    return t;
  }();
  return tables;
}

QStringList PriorColumns(const PriorTable &table) { return priorColumns(table); }

void LinkPreviousData(const prioryear::Source &source) {
  DeleteW2013Data();
  sql::Database &c = db().Connection();
  std::vector<prioryear::Source::TableRead> reads;
  // The payers as read, each value bound as the reader's bytes; their
  // numbers kept as whole numbers, so they compare as the program's do.
  std::optional<sql::Statement> addPayer;
  if (const QString table = source.findTable(QStringLiteral("Company")); !table.isEmpty()) {
    QStringList defs;
    for (const QString &col : kCompanyColumns)
      defs << q(col) + (kNumberColumns.contains(col.toLower()) ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
    c.exec(QStringLiteral("CREATE TEMP TABLE W2013Company (") + defs.join(QStringLiteral(", ")) + QStringLiteral(");"));
    addPayer.emplace(c, QStringLiteral("INSERT INTO temp.W2013Company VALUES (") +
                            placeholders(int(kCompanyColumns.size())) + QStringLiteral(");"));
    reads.push_back({table, kCompanyColumns, [&](const prioryear::Source::Utf8Row &row) {
                       for (int i = 0; i < int(row.size()); ++i) {
                         if (row[i].null) addPayer->bindNull(i);
                         else addPayer->bindUtf8(i, row[i].data, int(row[i].size));
                       }
                       addPayer->run();
                     }});
  }
  // Of the payees only how many each payer number has, which the list shows.
  QHash<QByteArray, int> payees;
  int payeesWithoutPayer = 0;
  const QString personTable = source.findTable(QStringLiteral("Person"));
  if (!personTable.isEmpty())
    reads.push_back({personTable, {QStringLiteral("CompanyID")}, [&](const prioryear::Source::Utf8Row &row) {
                       if (row[0].null) ++payeesWithoutPayer;
                       else ++payees[QByteArray(row[0].data, row[0].size)];
                     }});
  // Every table in one reading of the file and one transaction; a file
  // that cannot be read leaves none of its rows.
  sql::Transaction batch(c);
  source.eachUtf8(reads);
  if (!personTable.isEmpty()) {
    // The numbers as read, kept as whole numbers, so that two spellings of
    // one number count together.
    c.exec(QStringLiteral("CREATE TEMP TABLE W2013PayeeCount (CompanyID INTEGER, Payees INTEGER);"));
    sql::Statement add(c, QStringLiteral("INSERT INTO temp.W2013PayeeCount VALUES (?, ?);"));
    for (auto n = payees.cbegin(); n != payees.cend(); ++n) {
      add.bindUtf8(0, n.key().constData(), int(n.key().size()));
      add.bind(1, qint64(n.value()));
      add.run();
    }
    if (payeesWithoutPayer > 0) {
      add.bindNull(0);
      add.bind(1, qint64(payeesWithoutPayer));
      add.run();
    }
  }
  batch.commit();
}

void DeleteW2013Data() {
  sql::Database &c = db().Connection();
  for (const char *t : {"W2013Company", "W2013PayeeCount"})
    c.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + QLatin1String(t) + QLatin1Char(';'));
}

int PriorPayees() {
  try {
    return db().Connection().scalar(QStringLiteral("SELECT IFNULL(SUM(Payees), 0) FROM temp.W2013PayeeCount;")).toInt();
  } catch (const sql::Error &) {
    return 0;
  }
}

int PriorPayees(const QString &priorCompanyId) {
  try {
    return db()
        .Connection()
        .scalar(QStringLiteral("SELECT IFNULL(SUM(Payees), 0) FROM temp.W2013PayeeCount WHERE CompanyID = ?;"),
                {priorCompanyId.toLongLong()})
        .toInt();
  } catch (const sql::Error &) {
    return 0;
  }
}

int RecipientsAlreadyThere(const QString &path, const QString &priorCompanyId, PayerId payer, int *toAdd) {
  const QString step = QStringLiteral("Collecting payees");
  // Found as the import finds them, each of last year's TINs by the TIN index.
  HeldTins there(step, payer);
  const qint64 prior = priorCompanyId.toLongLong();
  int count = 0, adds = 0;
  QSet<QString> counted;
  try {
    const std::unique_ptr<prioryear::Source> source = prioryear::open(path);
    const QString table = source->findTable(QStringLiteral("Person"));
    if (table.isEmpty()) throw StepError(step, QStringLiteral("Last year's file %1 has no table Person.").arg(path));
    WholeReader whole;
    source->eachUtf8(table,
                     {QStringLiteral("CompanyID"), QStringLiteral("SSN"), QStringLiteral("FName"),
                      QStringLiteral("LName"), QStringLiteral("Name2"), QStringLiteral("CHKSSN")},
                     [&](const prioryear::Source::Utf8Row &row) {
                       if (row[1].null) return;
                       const WholeValue number = whole.read(row[0]);
                       if (number.kind != WholeValue::Integer || number.integer != prior) return;
                       const auto text = [&](int at) { return QString::fromUtf8(row[at].data, row[at].size); };
                       const QByteArrayView flag(row[5].data, row[5].null ? 0 : row[5].size);
                       const int kind = row[5].null ? 1 : flag == "0" || flag.compare("false", Qt::CaseInsensitive) == 0 ? 0 : -1;
                       const QString tin = richconst::TinInScreensForm(text(1), kind), name2 = text(4);
                       const QString names = RecipientNameKey(
                           text(2), text(3), tin.size() == 11 && !payees::SuffixOnNameLine2(tin, name2).isEmpty()
                                                 ? QString()
                                                 : name2);
                       // A recipient last year's file lists twice is one.
                       const QString key = tin + u'\x1e' + names;
                       if (counted.contains(key)) return;
                       counted.insert(key);
                       if (there.holds(tin.toUtf8(), names))
                         ++count;
                       else if (tinFault(tin.trimmed()).isEmpty())
                         ++adds;
                     });
  } catch (const prioryear::SourceError &e) {
    throw StepError(step, QString::fromStdString(e.what()));
  }
  if (toAdd) *toAdd = adds;
  return count;
}

void ListJoinedAsPresent(const QString &path, PriorPayers &payers) {
  std::vector<PriorPayer> listed;
  for (PriorPayer &p : payers.listed) {
    const std::vector<PayerHere> here = PayersWithTin(p.tin);
    // One whose recipients are all there but those the roll-over refuses
    // (or lists twice) would add no one: offered again, he would be
    // rolled over a second time for nothing.
    int toAdd = 0;
    const int there = here.empty() ? 0 : RecipientsAlreadyThere(path, p.priorId, here.front().id, &toAdd);
    if (there > 0 && toAdd == 0)
      payers.present.push_back({p.tin, shown(p.name),
                                QStringLiteral("Its recipients are all among those of ") + here.front().name +
                                    QStringLiteral(" already")});
    else
      listed.push_back(std::move(p));
  }
  payers.listed = std::move(listed);
}

std::vector<PayerHere> PayersWithTin(const QString &tin) {
  const QString column = tin.size() == 11 ? QStringLiteral("E_SSN") : QStringLiteral("COMP_ID");
  std::vector<PayerHere> out;
  for (const QVariantList &row :
       Select(QStringLiteral("Collecting payers"),
              QStringLiteral("SELECT CompanyID, Name, OFFICECODE FROM COMPANY WHERE ") + column +
                  QStringLiteral(" = ? ORDER BY CompanyID;"),
              {tin}))
    out.push_back({row[0].toLongLong(), shown(row[1]), row[2].toString()});
  return out;
}

PriorPayers CollectPayers() {
  const QString step = QStringLiteral("Collecting payers");
  // A COMPANY row under the same TIN (in the column named) and office code.
  const auto here = [](const QString &column) {
    return QStringLiteral("EXISTS (SELECT 1 FROM COMPANY c WHERE c.") + column +
           QStringLiteral(" = p.tin AND (c.OFFICECODE = p.office OR (c.OFFICECODE = '0001' AND "
                          "IFNULL(p.office, '') = '')))");
  };
  // The checked columns as the clean-up of a roll-over leaves them, so
  // that a payer it would refuse is listed with why rather than offered.
  QStringList checked, checkedNames;
  for (int i = 0; i < kCheckedCompanyColumns.size(); ++i) {
    const QString &c = kCheckedCompanyColumns[i];
    const QString value = QStringLiteral("IFNULL(") + q(c) + QStringLiteral(", '')");
    checked << (kTrimmedCompanyColumns.contains(c) ? QStringLiteral("trim(") + value + QStringLiteral(", ' ')") : value) +
                   QStringLiteral(" AS k") + QString::number(i);
    checkedNames << QStringLiteral("k") + QString::number(i);
  }
  const auto byTin = [&](const QString &column) {
    return QStringLiteral("SELECT ") + column + QStringLiteral(" AS tin, Name, NAME2, OFFICECODE AS office, CompanyID, ") +
           checked.join(QStringLiteral(", ")) + QStringLiteral(" FROM W2013COMPANY WHERE ") + column +
           QStringLiteral(" IS NOT NULL AND ") + column + QStringLiteral(" <> ''");
  };
  const std::vector<int> widths = widthsOf(QStringLiteral("COMPANY"), kCheckedCompanyColumns);
  PriorPayers out;
  std::vector<Refusal> bySsn;
  const QString reason = QStringLiteral("A payer with this TIN and office code is already in this year's data");
  for (const QVariantList &row :
       Select(step, QStringLiteral("SELECT tin, Name, NAME2, office, CompanyID, ") + here(QStringLiteral("COMP_ID")) +
                        QStringLiteral(", ") + here(QStringLiteral("E_SSN")) + QStringLiteral(", ") +
                        checkedNames.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                        byTin(QStringLiteral("Comp_ID")) + QStringLiteral(" UNION ALL ") +
                        byTin(QStringLiteral("E_SSN")) + QStringLiteral(") p ORDER BY Name COLLATE NOCASE;"))) {
    const QString tin = row[0].toString();
    if (row[5].toBool())
      out.present.push_back({tin, shown(row[1]), reason});
    else if (row[6].toBool())
      bySsn.push_back({tin, shown(row[1]), reason});
    else
      out.listed.push_back({tin, row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString(),
                            payerFault(row.mid(6), widths)});
  }
  out.present.insert(out.present.end(), bySsn.begin(), bySsn.end());
  return out;
}


std::optional<StepError> ImportPriorYear(const ImportRequest &r, const Progress &progress, PriorImport *outcome) {
  PriorImport out;
  // The rolled-over rows are pages new to the file: written once through a
  // rollback journal rather than twice through the log.
  const sql::BulkJournalScope journal(db().Connection());
  // The roll-over's payers and recipients, new and joined.
  const work::FactWriter writer(work::Scope::RollOver);
  auto failure = Atomically([&] {
    const bool recipientsExist =
        r.singleCompany && Scalar(QStringLiteral("Recipients"), QStringLiteral("SELECT count(*) FROM Recipient;")).toInt() > 0;
    const std::unique_ptr<prioryear::Source> source = openForImport(r);
    // Every payer is wiped for all companies; one joins or is added for one.
    const QSet<PayerId> before = PayerKeys();
    if (!r.singleCompany) clearCompanyAndEmployees();
    clearStagingTables();
    stagePayers(r, progress);
    ImportRead read;
    std::vector<Refusal> payers, stateIds, alignments;
    read.refusedPayers = processPayers(r, progress, payers, read.refusedNames);
    rollForwardPayers(r, progress);
    readFile(*source, r, out, read, progress);
    const QString p1 = QStringLiteral("Process payers' data");
    refuseStateIds(p1, stateIds);
    refuseAlignments(p1, alignments);
    // The pool is carried over only into an empty one.
    std::vector<Refusal> pool;
    if (!recipientsExist) refusePool(p1, pool);
    for (std::vector<Refusal> *list : {&payers, &stateIds, &alignments, &read.payees, &pool, &read.orphans})
      out.refused.insert(out.refused.end(), list->begin(), list->end());
    out.payers = r.intoPayer > 0 ? 0
                                 : Scalar(QStringLiteral("Count"), QStringLiteral("SELECT count(*) FROM v2013COMPANY;"))
                                       .toInt();
    out.payees = read.appended;
    rollForwardTheRest(r, recipientsExist, progress);
    QSet<PayerId> written = PayerKeys();
    if (r.singleCompany) {
      written.subtract(before);
      if (r.intoPayer > 0) written << r.intoPayer;
    } else {
      written.unite(before);
    }
    NoteWritten(written);
    // The file may have been chosen after the search found nothing: the
    // row then speaks of this program's file.
    Run(QStringLiteral("Update Status"), QStringLiteral("DELETE FROM PriorVersionLocation WHERE SoftwareName <> ?;"),
        {kThisProgram2013});
    Run(QStringLiteral("Update Status"),
        QStringLiteral("UPDATE PriorVersionLocation SET DirectoryName = ?, Status = 'Imported' WHERE SoftwareName = ?;"),
        {r.path, kThisProgram2013});
    Run(QStringLiteral("Update Status"),
        QStringLiteral("INSERT INTO PriorVersionLocation (SoftwareName, DirectoryName, Status) SELECT ?, ?, 'Imported' "
                       "WHERE NOT EXISTS (SELECT 1 FROM PriorVersionLocation);"),
        {kThisProgram2013, r.path});
    clearStagingTables();
    say(progress, QString());
  });
  if (outcome) *outcome = failure ? PriorImport{} : std::move(out);
  return failure;
}

QString UpDownLabel(const QString &stored) { return labelFor(upDownTable(), stored); }
QString SecondFormLabel(const QString &stored) { return labelFor(secondFormTable(), stored); }
QString LeftRightLabel(const QString &stored) { return labelFor(leftRightTable(), stored); }

}  // namespace rollover
