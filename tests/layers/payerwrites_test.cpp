// A payer's and a recipient's facts are written by their own modules
// alone: the payer module's one save judges every return first and then
// writes the record and every copy of it (people/payersave.h); the
// payee module does the same for a recipient. The test reads every source
// outside those modules, reads each string literal (adjacent literals
// joined, escapes undone) as a statement, and fails on one that writes a
// COMPANY or PERSON column, or a payer's or recipient's copy in a return
// or transmittal table with a value of its own (one it does not read from
// COMPANY or PERSON in the same statement). The roads that still do so are
// listed below by file, with the count of their statements: a new file or
// a rise in a count fails (a count that falls is brought down with the
// code).
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "sourcewalk.h"
#include "forms/table/table.h"
#include "sourcetext.h"

namespace {

bool OwnModule(const QString &path) {
  return path.startsWith(QLatin1String("payers/")) || path.startsWith(QLatin1String("payees/"));
}

// The columns of each return and transmittal table (by upper-case code)
// that copy the payer or a recipient.
QMap<QString, QSet<QString>> CopyColumns() {
  using S = formtable::Source;
  static const QSet<S> copies = {S::FedID, S::Payer,   S::Payer2, S::Address1, S::Address2,     S::E_CSZ,
                                 S::E_Phone, S::SSN,   S::FName,  S::LName,    S::MI,           S::Suffix,
                                 S::Name2,   S::Address, S::Address2Line, S::StreetLine, S::CSZ};
  QMap<QString, QSet<QString>> out;
  for (const formtable::Entry &e : formtable::All()) {
    QSet<QString> &c = out[e.code.toUpper()];
    const QString p = e.payerPrefix().toUpper();
    if (!p.isEmpty())
      for (const char *n : {"NAME", "NAME2", "ADDRLN1", "ADDRLN2", "CSZ", "PHONE"}) c << p + QLatin1String(n);
    const formtable::PayerColumns &pc = e.payerColumns;
    for (const QString &n : {pc.tin, pc.phone, pc.contact, pc.email, pc.ssn, pc.fax, pc.locationCode})
      if (!n.isEmpty()) c << n.toUpper();
    for (const formtable::Box &b : e.boxes)
      if (copies.contains(b.source)) c << b.column.toUpper();
  }
  return out;
}

QString Unquoted(QString name) {
  name = name.trimmed();
  if (name.size() >= 2 && (name.front() == QLatin1Char('[') || name.front() == QLatin1Char('"') ||
                           name.front() == QLatin1Char('`')))
    name = name.mid(1, name.size() - 2);
  return name.toUpper();
}

// What a literal writes that it should not: "COMPANY", "PERSON", or a
// return table's copy column ("[1096].P_CONTACT"); empty when nothing.
QStringList FactWrites(const QString &sql, const QMap<QString, QSet<QString>> &copyColumns) {
  static const QRegularExpression update(
      QStringLiteral(R"(\bUPDATE\s+(?:OR\s+\w+\s+)?(?:\w+\.)?(\[[^\]]+\]|"[^"]+"|`[^`]+`|\w+)\s+SET\b)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression insert(
      QStringLiteral(R"(\b(?:INSERT|REPLACE)\s+(?:OR\s+\w+\s+)?INTO\s+(?:\w+\.)?(\[[^\]]+\]|"[^"]+"|`[^`]+`|\w+)\s*(\([^)]*\))?)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression deletion(
      QStringLiteral(R"(\bDELETE\s+FROM\s+(?:\w+\.)?(\[[^\]]+\]|"[^"]+"|`[^`]+`|\w+))"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression assigned(
      QStringLiteral(R"((?:^|[,(]|\bSET\b)\s*(\[[^\]]+\]|"[^"]+"|`[^`]+`|\w+)\s*(?==|,|\)))"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression fromRecords(QStringLiteral(R"(\b(?:FROM|JOIN)\s+(?:COMPANY|PERSON)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  const auto people = [](const QString &t) { return t == QLatin1String("COMPANY") || t == QLatin1String("PERSON"); };
  for (auto m = deletion.globalMatch(sql); m.hasNext();)
    if (const QString t = Unquoted(m.next().captured(1)); people(t)) out << t;
  const bool readsRecords = fromRecords.match(sql).hasMatch();
  const auto columns = [&](const QString &table, const QString &part) {
    if (people(table)) {
      out << table;
      return;
    }
    if (!copyColumns.contains(table) || readsRecords) return;
    const QSet<QString> &copies = copyColumns[table];
    for (auto c = assigned.globalMatch(part); c.hasNext();)
      if (const QString col = Unquoted(c.next().captured(1)); copies.contains(col)) out << table + u'.' + col;
  };
  for (auto m = update.globalMatch(sql); m.hasNext();) {
    const auto u = m.next();
    // The SET part, up to its WHERE.
    QString part = sql.mid(u.capturedEnd());
    if (const qsizetype where = part.indexOf(QLatin1String(" WHERE "), 0, Qt::CaseInsensitive); where >= 0)
      part.truncate(where);
    columns(Unquoted(u.captured(1)), QStringLiteral(",") + part);
  }
  for (auto m = insert.globalMatch(sql); m.hasNext();) {
    const auto i = m.next();
    columns(Unquoted(i.captured(1)), i.captured(2));
  }
  out.removeDuplicates();
  return out;
}

// The roads that write a payer's or a recipient's facts outside their
// modules today, by file, with the count of their statements, and why.
struct Road {
  const char *source;
  int statements;
  const char *why;
};
const Road kRoads[] = {
    // The payers the roll-over adds are new (no return copies them yet);
    // the payer it joins is this year's as the user left it.
    {"rollover/priordb.cpp", 1, "the roll-over's new payers"},
    {"rollover/payeepass.cpp", 1, "the roll-over's new recipients"},
    {"rollover/exportfiles.cpp", 5, "the export file's own COMPANY and PERSON tables"},
    // A recipient's switch of a type, his list line and TIN mark, and the
    // recipients an import or a W-2c adds: the recipient's facts are the
    // payee module's to take over.
    {"forms/formdata/savesteps.cpp", 4, "a recipient's switch and city, by the return's save"},
    {"forms/formdata/insertemp.cpp", 1, "a new recipient of a return's save"},
    {"forms/formdata/returnsave.cpp", 1, "a recipient's switch"},
    {"forms/w2/w2save.cpp", 1, "a recipient's TIN of his employer"},
    {"forms/w2c/w2csave.cpp", 3, "the W-2c's recipient and switch"},
    {"worksession/cleanup.cpp", 2, "the recipients' switches"},
    {"totals/modw3c.cpp", 1, "the W-2c switches after a W-3c's deletion"},
    {"import/importpost.cpp", 16, "the import's recipients"},
    {"import/newrecipients.cpp", 1, "the import's new recipients"},
    {"import/recipients.cpp", 7,
     "the import's recipients, and a held recipient's record put back where a return of his refuses the list's row"},
    {"import/cleanup.cpp", 2, "an import's reset"},
    {"import/heldfollow.cpp", 3,
     "a held recipient's record put back where a return of his refuses the post's change, a fact of his a blank "
     "cell of the row would have emptied, and his spelling of a part of his address the row gave in other capitals "
     "alone"},
    {"data/tinupkeep.cpp", 1, "the file's upkeep at open: a TIN older roads stored in another form, as the screens write it"},
};

TEST(PayerWrites, OnlyThePayerAndPayeeModulesWriteTheirFactsOrCopies) {
  const auto copyColumns = CopyColumns();
  ASSERT_TRUE(copyColumns.value(QStringLiteral("1096")).contains(QStringLiteral("P_CONTACT")));
  ASSERT_TRUE(copyColumns.value(QStringLiteral("W3")).contains(QStringLiteral("FAX")));
  QMap<QString, QStringList> found;
  int files = 0;
  for (const SourceFile *f : sourcewalk::Files()) {
    const QString &path = f->path;
    if (OwnModule(path) || path.startsWith(QLatin1String("platform/"))) continue;
    ++files;
    for (const Literal &l : Literals(f->text))
      if (const QStringList w = FactWrites(l.text, copyColumns); !w.isEmpty())
        found[path] << QStringLiteral("%1: %2").arg(l.line).arg(w.join(QStringLiteral(", ")));
  }
  EXPECT_GT(files, 100) << "the sources were not found under " << sourcewalk::Root().toStdString();
  QSet<QString> listed;
  for (const Road &r : kRoads) {
    const QString source = QLatin1String(r.source);
    listed << source;
    EXPECT_LE(found.value(source).size(), r.statements)
        << source.toStdString() << " (" << r.why << ") writes more of them than before; they go through the "
        << "module's save:\n"
        << found.value(source).join(QLatin1Char('\n')).toStdString();
  }
  for (auto f = found.cbegin(); f != found.cend(); ++f)
    if (!listed.contains(f.key()))
      ADD_FAILURE() << f.key().toStdString() << " writes a payer's or recipient's facts by statements of its own; "
                    << "they go through his module's save:\n"
                    << f.value().join(QLatin1Char('\n')).toStdString();
}

// The reading itself: a copy written with a value of the statement's own
// is found, in any quoting; one read from the payer's record is not, nor
// a transmittal's own box.
TEST(PayerWrites, TheReadingFindsEveryWriteOfAFact) {
  const auto copyColumns = CopyColumns();
  const auto writes = [&](const char *sql) { return FactWrites(QString::fromLatin1(sql), copyColumns); };
  EXPECT_EQ(writes("UPDATE [1096] SET P_CONTACT = ?, P_PHONE = ? WHERE COMPFEDID = ?"),
            (QStringList{"1096.P_CONTACT", "1096.P_PHONE"}));
  EXPECT_EQ(writes("update W3 set CONTACT_NAME = ?, FAX = ? where COMPFEDID = ?"),
            (QStringList{"W3.CONTACT_NAME", "W3.FAX"}));
  EXPECT_EQ(writes("UPDATE COMPANY SET Type = ? WHERE CompanyID = ?"), QStringList{"COMPANY"});
  EXPECT_EQ(writes("INSERT INTO Person (CompanyID, SSN) VALUES (?, ?)"), QStringList{"PERSON"});
  EXPECT_EQ(writes("UPDATE \"1099MISC\" SET P_PHONE = ? WHERE COMPFEDID = ?"), QStringList{"1099MISC.P_PHONE"});
  EXPECT_TRUE(writes("UPDATE W3 SET CTRL_NO = ?, BOX13 = ? WHERE COMPFEDID = ?").isEmpty());
  EXPECT_TRUE(writes("UPDATE W3 SET (ESTAB_NUM, FAX) = (SELECT c.OfficeCode, c.Fax FROM COMPANY c WHERE "
                     "c.CompanyID = W3.COMPFEDID)")
                  .isEmpty());
  EXPECT_TRUE(writes("SELECT P_CONTACT FROM [1096] WHERE COMPFEDID = ?").isEmpty());
}

}  // namespace
