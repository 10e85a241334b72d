#pragma once
// Form 1096 totals of a payer per return type: computed from the returns
// into the work table Temp1096, kept in step with the stored paper rows of
// [1096], loaded for the 1096 screen, and saved from it. One computation,
// driven by the type table, serves every type; every build, load and save
// runs in one transaction, so a failed step leaves [1096] (and Temp1096)
// as they were.
//
// Counted returns: the payer's finished (FINISHED -1), non-void returns of
// the type; the paper row counts only those not e-filed (EFILE "N"). The
// payer's name and address come from the payer record.
#include <QMap>
#include <QString>
#include <QStringList>

#include "data/keys.h"
#include "platform/sqldatabase.h"
#include "people/payersave.h"
#include "totals/form1096types.h"

namespace MOD1096 {

// What the paper build did to the payer's stored paper row of the type.
enum class Stored {
  Failed,     // nothing kept (logged in SQLErrors)
  NoPayer,    // no payer key: Temp1096 emptied, null payer e-mails filled
  NoType,     // the code has no 1096 (W-2, W-3, the 1096 itself ...): nothing written
  Created,
  Updated,
  Deleted,    // no counted return is left
  Unchanged,  // no counted return and no stored row
};
// What a view left in Temp1096 for the 1096 screen.
enum class View {
  Failed,
  NoPayer,  // Temp1096 emptied only
  NoRows,   // Temp1096 empty: the screen says there is no information
  Rows,     // Temp1096 holds the payer's row
};

// The paper row of the payer and type in [1096] created, updated or deleted;
// Temp1096 is empty afterwards. An update leaves the row's TINs, final-return
// mark and type marks as they are.
Stored Build1096(PayerId companyId, const QString &formCode);
// From start-up on, the payer's paper 1096 of a type is rebuilt (Build1096)
// once for every unit of work that wrote his returns of that type, after it
// is kept and before the windows hear of it (work::Records): the types
// summarised on it, never a transmittal; not where the writer rebuilt it
// with the returns (work::Change::transmittalBuilt). Installed once.
void Follow1096();
// The same for the e-file row (FILING "E"): the finished, non-void returns
// marked e-filed.
Stored Build1096Efile(PayerId companyId, const QString &formCode);
// The e-file row after an upload: what it stated of the returns filed
// before, with the returns `sent` (statement text over a return row r, its
// parameters `sentParams`) added, so that a return filed and corrected on
// paper since keeps on it what was filed; where none is stored, the row
// Build1096Efile makes.
Stored Add1096Efile(PayerId companyId, const QString &formCode, const QString &sent, const sql::Params &sentParams);
// The views of the 1096 screen, built in Temp1096 alone: no stored row is
// written by showing one. Each shows the payer's final-return mark of the
// type as stored (his whatever the method), and where its e-mail address is
// empty the first one of his other 1096 rows; a save stores what it shows.
// The all-methods totals (every counted return whatever its e-file state,
// no FILING) of the payer and type.
View Build1096Type(PayerId companyId, const QString &formCode);
// The stored row of a filing method ("P" or "E"); where none is stored, the
// row the method's returns make, which its save stores.
View Load1096Type(PayerId companyId, const QString &formCode, const QString &filing);

// The selection window's two recipient lists for the type: payees without
// returns of the type, and with. `changed` false: leave both lists as they are;
// `read` false: the file refused the read, and the lists are empty.
struct PayeeLists {
  bool changed = true;
  bool read = true;
  QStringList upper;  // switch column 0
  QStringList lower;  // switch column -1
};
// sortText: the selection window's sort choice ("TIN", "Last Name", ...).
PayeeLists FillPayeeList1096(PayerId companyId, const QString &formCode, const QString &sortText);

// The 1096 screen's boxes at a save, as typed.
struct Values1096 {
  PayerId companyId = 0;     // the payer key box
  QString formCode;      // the type shown (the selection window's type label)
  QString filing;        // the method shown: "P", "E" or "A"
  // The text of each box of the 1096's rows by its column ("P_NAME",
  // "totCount", "FEDTAX" ...), as shown.
  QMap<QString, QString> boxes;
  QMap<QString, QString> typeBoxes;  // type column -> its box's text
  // The payer's contact facts as the screen shows them; his copies among
  // the boxes (names, address, TIN, contact) are his save's to write.
  payers::PayerFacts contact;
  QString box(const char *column) const { return boxes.value(QLatin1String(column)); }
};
enum class Saved {
  Full,         // the 1096 row (rows) of the method shown written
  ContactOnly,  // no 1096 was shown (no form count) or none is stored: the payer's contact facts only
  NotFound,     // the stored row of the method shown is gone, and no fact of the payer changed; nothing kept
  Refused,      // the payer's save refused the change (its words in payer.words): nothing kept
  Failed,       // a statement failed; nothing kept
};
// The 1096 shown written to the stored row of its method (paper or e-file:
// every box but the payer's copies), a row its returns call for made first
// where none is stored (all methods: each method's), the final-return mark
// to every row of the payer and type, and the payer's contact facts the
// screen shows into his record and every copy of them through his one save
// (judged first); what that save answered goes into payer.
Saved Save1096(const Values1096 &values, payers::PayerSaved *payer = nullptr);

// The payer's contact (name, telephone, fax, e-mail) on a row of
// `table` ("Temp1096", "TempPrint1096") as every 1096 view and paper shows
// it, as statement text for an UPDATE's SET: his record's, and where his
// e-mail address is empty the first one of his 1096 rows. A stored row
// shown or printed takes it afresh, as the e-file reads his record, and no
// stored row is written for it.
QString SqlPayerFacts1096(const QString &table);

// The print copy of a 1096 run with apostrophes for printing.
bool RestoreQuotes1096(const QString &printCopy = QStringLiteral("TempPrint1096"));

}  // namespace MOD1096
