// A cursor that reads every row of its query when it opens (a snapshot:
// data/statements.h OpenSnap, the import's imports::Read, a connection's
// own sql::Database::query) holds them all until it closes; a pass that
// reads its rows once, forward, steps them through OpenForward and holds
// one at a time. The scan reads every source (comments left out): each
// snapshot opened is listed below with why it needs one, so that a new
// one-pass loop takes the forward cursor or says why not.
#include <gtest/gtest.h>

#include <QStringList>

#include "patternscan.h"

namespace {

const ScanPattern kSnapshots[] = {
    {"a snapshot opened", R"(\bOpenSnap\s*\()"},
    // The import's own snapshot read (imports::Read), called with its batch.
    {"an import's snapshot read", R"(\bRead\s*\(\s*batch_?\s*,)"},
    // A connection's own snapshot query (sql::Database::query).
    {"a snapshot queried", R"((\.|->)query\s*\()"},
};

// Why a place keeps a snapshot.
const char *const kOneRow = "reads its first row only (a count, a sum, a look-up by key): nothing to stream";
const char *const kCursor = "the snapshot's own declaration and definition";
const char *const kRecord = "opens one stored record and hands the cursor on standing on its row";
const char *const kWritesInside = "writes inside its loop to the table it reads, which a stepping cursor would see";
const char *const kImportRead =
    "the import's snapshot read (imports::Read), which only the callers listed below open: a loop that only reads "
    "its rows steps them through imports::Each";
const char *const kRewritesItsOrder =
    "rewrites, row by row, the very column it reads its rows in order of (the TINs' normalising), which a stepping "
    "cursor would meet again";

const char *const kSchemaList =
    "the file's list of its tables or views, as few rows as the schema has objects: kept off the forward cursors, "
    "whose rows stepped (ForwardCursor::RowsStepped) count a walk of the returns";
const char *const kNoCursor = "a name's own query part (a URL's, a print form's), no cursor";
const char *const kTotalsRead =
    "the totals' snapshot read (totals::Work::Rows), whose callers read one row of sums or a payer's W-3 rows, one "
    "a method";
const char *const kDamagedFile =
    "the repair's read of a file that may be damaged: every row is read, and a damaged page found, before any is "
    "used";

const ScanAllowance kAllowed[] = {
    {"data/dbobj.cpp", "out=db_->query(strSQL,params,kind);", kCursor},
    {"efile/buildrun.cpp", "auto company=db().Connection().query(", kRecord},
    {"efile/irs/firebuild.cpp", "auto c=db().Connection().query(QStringLiteral(\"SELECT * FROM IRS_T", kOneRow},
    {"efile/ssa/efw2build.cpp", "p.company=db().Connection().query(", kRecord},
    {"efile/ssa/efw2build.cpp", "return db().Connection().query(", kRecord},
    {"forms/formdata/printtotals.cpp", "auto rows=d.query(", kWritesInside},
    {"platform/https.cpp", "url_.query(", kNoCursor},
    {"platform/sqlcursor.cpp", "auto c=db_->query(QStringLiteral(\"SELECT %1 FROM %2 WHERE _rowid_ = ?\")", kOneRow},
    {"platform/sqldatabase.cpp", "auto c=const_cast<Database*>(this)->query(", kSchemaList, 2},
    {"platform/sqlfile.cpp", "db.query(", kDamagedFile},
    {"platform/sqlfile.cpp", "target.query(", kDamagedFile, 3},
    {"platform/sqlfile.cpp", "target->query(", kDamagedFile, 4},
    {"platform/sqlschema.cpp", "auto c=const_cast<Database*>(this)->query(", kOneRow},
    {"print/boxlayout.cpp", "form.query()", kNoCursor},
    {"print/formlayout.cpp", "form.query()", kNoCursor},
    {"print/printbuild.cpp", "auto rows=db().Connection().query(", kWritesInside},
    {"print/printquery.cpp", "f.query()", kNoCursor, 2},
    {"print/ui/formpdf.cpp", "auto year=Db().query(", kOneRow},
    {"rollover/state.cpp", "db().Connection().query(", kOneRow},
    {"rollover/ui/frmimport.cpp", "auto cursor=db().Connection().query(", kOneRow},
    {"totals/statelines.cpp", "auto c=db().GetDBHandle()->query(text,params);", kOneRow},
    {"totals/statelines.cpp", "c=db().GetDBHandle()->query(text,l.params);", kOneRow},
    {"totals/statelines.cpp", "auto c=db().GetDBHandle()->query(text,{state,payer});", kOneRow},
    {"totals/work.cpp", "return d->query(strSQL,params);", kTotalsRead},
    {"data/dbobj.cpp", "OpenSnap(Recordset&snap,const QString&strSQL,con", kCursor},
    {"data/dbobj.h", "OpenSnap(Recordset&snap,const QString&strSQL,con", kCursor},
    {"data/dbobj_log.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT MAX(Entry) ", kOneRow},
    {"data/nextnumbers.cpp", "OpenSnap(snap,statement,params))return std::null", kOneRow},
    {"data/recordread.cpp", "OpenSnap(snap,sql,params))return result::Status:", kRecord},
    {"data/richconst_format.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT Prefixes FR", kOneRow},
    {"data/statements.h", "OpenSnap(Recordset&snap,const QString&strSQL,con", kCursor},
    {"efile/service/efilemarks.cpp", "OpenSnap(rs,sql,{companyId}))return-1;", kOneRow, 2},
    {"efile/service/storedaccount.cpp", "OpenSnap(rs,QStringLiteral(\"SELECT * FROM EfileA", kOneRow},
    {"efile/service/storedaccount.cpp", "OpenSnap(rs,QStringLiteral(\"SELECT UserID, Partn", kOneRow},
    {"forms/1099b/rules.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT State FROM ", kOneRow},
    {"forms/1099c/frm1099c.cpp", "OpenSnap(name,QStringLiteral(\"SELECT Name FROM I", kOneRow},
    {"forms/1099q/frm1099q.cpp", "OpenSnap(", kOneRow},
    {"forms/entryscreen/returnscreen_payee.cpp", "OpenSnap(found,QStringLiteral(\"SELECT StateID FR", kOneRow},
    {"forms/entryscreen/returnscreen_payee.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT State FROM ", kOneRow},
    {"forms/formdata/documentload.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT * FROM %1 W", kOneRow},
    {"forms/formdata/documentload.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT COUNT(*) FR", kOneRow},
    {"forms/formdata/peoplechange.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT COUNT(*) FR", kOneRow},
    {"forms/formdata/printtotals.cpp", "OpenSnap(payer,QStringLiteral(\"SELECT Name, Name", kOneRow},
    {"forms/formdata/printtotals.cpp", "OpenSnap(totals,", kOneRow},
    {"forms/formdata/returnlist.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT COUNT(*) FR", kOneRow},
    {"forms/formdata/returnsave.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT VOID FROM %", kOneRow},
    {"forms/formdata/returnsave.cpp", "OpenSnap(snap,text,{payer}))return std::nullopt;", kOneRow},
    {"forms/formdata/savesteps.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT StateID FRO", kOneRow},
    {"forms/formdata/savesteps.cpp", "OpenSnap(snap,statement,params)){", kOneRow},
    {"forms/w2/frmw2_rules.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT State FROM ", kOneRow},
    {"forms/w2/w2checks.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT TYPE FROM C", kOneRow},
    {"forms/w2c/frmw2c.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT State FROM ", kOneRow},
    {"forms/w2c/frmw2c.cpp", "OpenSnap(found,QStringLiteral(\"SELECT StateID FR", kOneRow},
    {"forms/w2c/w2csave.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT YR_CORR FRO", kOneRow},
    {"import/cleanup.cpp", "OpenSnap(snap,sql,{companyId}))return std::nullo", kOneRow},
    {"import/importpayer.cpp", "OpenSnap(snap,", kOneRow},
    {"import/importpost.cpp", "OpenSnap(rows,", kOneRow},
    {"import/recipients.cpp", "Read(batch,rows,QStringLiteral(\"SELECT rowid, EE_SSN, PHONE FROM", kRewritesItsOrder},
    {"import/recipients.cpp", "Read(batch,row,QStringLiteral(\"SELECT EE_SSN FROM ImportPayees", kOneRow},
    {"import/recipients.cpp", "Read(batch,people,", kWritesInside},
    {"import/staging.cpp", "OpenSnap(rows,sql,params))return true;", kImportRead},
    {"import/staging.cpp", "Read(batch,r,sql,params))return std::nullopt;", kOneRow},
    {"payees/accountnumbers.cpp", "OpenSnap(snap,", kOneRow},
    {"payees/payeechecks.cpp", "OpenSnap(snap,text,params))return std::nullopt;", kOneRow},
    {"payees/payeechecks.cpp", "OpenSnap(snap,", kOneRow, 2},
    {"payees/payeerecord.cpp", "OpenSnap(snap,richconst::HighestPayeeNumberSql(", kOneRow},
    {"payees/ui/frmemployees_fields.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT State FROM ", kOneRow},
    {"payers/payerdeletion.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT Name, Offic", kOneRow},
    {"payers/payerlist.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT Comp_ID FRO", kOneRow},
    {"payers/payerlist.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT CompanyID F", kOneRow},
    {"payers/payerlist.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT MAX(OfficeC", kOneRow},
    {"payers/payerlist.cpp", "OpenSnap(snap,text,params))return std::nullopt;", kOneRow},
    {"payers/payerrecord.cpp", "OpenSnap(snap,sqlText,params))return result::Che", kOneRow},
    {"payers/stateids.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT StateID FRO", kOneRow},
    {"payers/ui/formcommands.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT rowid, User", kWritesInside},
    {"payers/ui/formcommands.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT AccountCrea", kOneRow},
    {"payers/ui/payerscreen.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT State FROM ", kOneRow},
    {"print/alignment.cpp", "OpenSnap(rows,select,{formName}))return std::nul", kOneRow},
    {"print/efilechecks.cpp", "OpenSnap(rows,QStringLiteral(\"SELECT EfileMsg FR", kOneRow},
    {"print/efilechecks.cpp", "OpenSnap(rows,", kOneRow},
    {"print/printcounts.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT COUNT(*) FR", kOneRow},
    {"print/screentotals.cpp", "OpenSnap(rows,text,params))return std::nullopt;", kOneRow, 2},
    {"shell/menucommands.cpp", "OpenSnap(snap,statement))return values;", kOneRow},
    {"worksession/session.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT PERSID FROM", kOneRow},
    {"worksession/session.cpp", "OpenSnap(snap,QStringLiteral(\"SELECT COUNT(*) FR", kOneRow},
    {"worksession/session.cpp", "OpenSnap(snap,", kOneRow},
};

QStringList Findings(const QString &source, const QString &code, QStringList *used = nullptr) {
  return PatternFindings(source, code, kSnapshots, kAllowed, used);
}

TEST(Snapshots, EverySnapshotOpenedSaysWhyItIsNoForwardPass) {
  ASSERT_GT(sourcewalk::All().size(), 100u) << "the sources were not found under " << sourcewalk::Root().toStdString();
  QStringList found, used;
  for (const SourceFile *f : sourcewalk::Files()) found << Findings(f->path, f->text, &used);
  EXPECT_TRUE(found.isEmpty()) << "snapshots opened that no entry names; a pass that reads its rows once, forward, "
                                  "opens them with OpenForward:\n"
                               << found.join(QLatin1Char('\n')).toStdString();
  // An entry no source needs any more goes from the list.
  const QStringList unused = UnusedAllowances(kAllowed, used);
  EXPECT_TRUE(unused.isEmpty()) << "no longer needed:\n" << unused.join(QLatin1Char('\n')).toStdString();
}

TEST(Snapshots, ANewSnapshotIsFound) {
  for (const char *code : {"if (!db().OpenSnap(rows, QStringLiteral(\"SELECT * FROM W2\"))) return;",
                           "Recordset r;\ndb()\n  .OpenSnap (r, text, params);",
                           "Recordset rows;\nif (!Read(batch_, rows, QStringLiteral(\"SELECT rowid FROM W2\"))) return false;",
                           "auto c = db().Connection().query(QStringLiteral(\"SELECT PERSID FROM W2\"));",
                           "for (auto c = d->query(text, params); !c->eof(); c->moveNext()) {}"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Findings(QStringLiteral("print/planted.cpp"), QString::fromUtf8(code)).size(), 1);
  }
  for (const char *code : {"if (!db().OpenForward(rows, text, params)) return;", "// db().OpenSnap(rows, text)",
                           "if (!Each(batch, text, params, [&](const sql::ForwardCursor &row) {})) return false;",
                           "const QDate d = dates::Read(text);",
                           "auto c = db().Connection().forwardQuery(text, params);"}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(Findings(QStringLiteral("print/planted.cpp"), QString::fromUtf8(code)).isEmpty());
  }
}

}  // namespace
