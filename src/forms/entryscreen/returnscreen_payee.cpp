// The payer and recipient blocks of a return screen, filled from the
// selection window's hand-off row (TempInfo) and completed from the payer's
// and payee's records; the state lines' look-ups.
#include <QCoreApplication>

#include "data/dbobj.h"
#include "data/richconst.h"
#include "forms/entryscreen/returnscreen.h"
#include "platform/prompt.h"

namespace {

int IntOf(const QString &text) { return text.trimmed().toInt(); }

struct Foreign {
  QString province, postal, country;
};

Foreign ReadForeign(const QString &sql, const sql::Params &params) {
  Foreign f;
  Recordset snap;
  if (!db().OpenSnap(snap, sql, params)) return f;
  if (!snap->eof()) {
    f.province = snap->text(QStringLiteral("Province")).trimmed();
    f.postal = snap->text(QStringLiteral("PostalCode")).trimmed();
    f.country = snap->text(QStringLiteral("CountryName")).trimmed();
  }
  db().CloseSnap(snap);
  return f;
}

// A city line in the US form: "city, ST 12345", without a leading comma when
// the city is empty; a ZIP stored with a dash but no extension loses it.
QString UsCityLine(QLineEdit *city, QLineEdit *state, QLineEdit *zip) {
  if (zip->text().endsWith(QLatin1Char('-'))) zip->setText(zip->text().chopped(1));
  QString line = city->text() + QStringLiteral(", ") + state->text() + QLatin1Char(' ') + zip->text();
  if (line.startsWith(QLatin1Char(','))) line = line.mid(2);
  return line;
}

// The hand-off row's columns and the boxes they fill.
using ColumnMap = std::vector<std::pair<const char *, const char *>>;
const ColumnMap kPayerMap = {
    {"PAYERTIN", "txtFedID"}, {"Name", "txtPayer"}, {"E_Name2", "txtPayer2"}, {"Address1", "txtAddress1"},
    {"Address2", "txtAddress2"}, {"City", "txtCity"}, {"State", "txtSt"}, {"Zip", "txtZip"},
    {"Phone", "txt_E_Phone"}, {"CompanyID", "txtCompanyID"},
};
const ColumnMap kRecipientMap = {
    {"SSN", "txt_EE_SSN"},         {"LName", "txt_EE_LName"},          {"FName", "txt_EE_FName"},
    {"MName", "txtMI"},            {"Suffix", "txtSuffix"},            {"EE_Name2", "txtName2"},
    {"EE_Address1", "txt_EE_Address"}, {"EE_Address2", "txt_EE_Address2"}, {"EE_City", "txtEE_City"},
    {"EE_State", "txtEE_State"},   {"EE_Zip", "txtEE_Zip"},            {"PersID", "txtPersID"},
    {"CONTROLID", "txtAcct"},
};

}  // namespace

// The payer's TIN comes from Comp_ID, or from E_SSN for a payer known by an SSN.
QString ReturnScreen::PayerTinColumn() const {
  Recordset snap;
  QString column = QStringLiteral("E_SSN");
  if (!db().OpenSnap(snap, QStringLiteral("SELECT DISTINCT Comp_ID FROM TempInfo WHERE CompanyID = ?"),
                     {SelectedPayer()}))
    return column;
  if (!snap->eof() && !snap->text(QStringLiteral("Comp_ID")).isEmpty()) column = QStringLiteral("Comp_ID");
  db().CloseSnap(snap);
  return column;
}

// The payer's city line; a foreign payer's goes by its postal code (the
// payer alone) or by its country (payer and recipient).
void ReturnScreen::ComposePayerLine(bool byCountry) {
  const Foreign f = ReadForeign(
      QStringLiteral("SELECT Province, PostalCode, CountryName FROM COMPANY WHERE CompanyID = ?"), {CompanyKey()});
  QLineEdit *city = Named(QStringLiteral("txtCity"));
  QString line = UsCityLine(city, Named(QStringLiteral("txtSt")), Named(QStringLiteral("txtZip")));
  if (byCountry) {
    if (!f.country.isEmpty())
      line = city->text() + QStringLiteral(", ") + f.province + QStringLiteral(", ") + f.postal + QLatin1Char(' ') +
             f.country;
    line.remove(QStringLiteral(" ,"));
  } else if (!f.postal.isEmpty() && !f.province.isEmpty()) {
    line = city->text() + QStringLiteral(", ") + f.province + QStringLiteral(", ") + f.postal + QLatin1Char(' ') +
           f.country;
  } else if (!f.postal.isEmpty()) {
    line = city->text() + QStringLiteral(", ") + f.postal + QLatin1Char(' ') + f.country;
  }
  Named(QStringLiteral("txt_E_CSZ"))->setText(richconst::RestoreQuotes(line));
}

void ReturnScreen::SetCompInfo() {
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT %1 AS PAYERTIN, Name, E_Name2, Address1, Address2, City, State, Zip, "
                                    "Phone, CompanyID FROM TempInfo WHERE CompanyID = ?")
                         .arg(PayerTinColumn()),
                     {SelectedPayer()}))
    return;
  if (!snap->eof())
    for (const auto &[column, box] : kPayerMap) Named(QLatin1String(box))->setText(snap->text(QLatin1String(column)));
  db().CloseSnap(snap);
  ComposePayerLine(false);
  for (const formtable::Box &b : Def().boxes)
    if (b.group == formtable::Group::Payer && b.kind == formtable::Kind::Escaped)
      Named(b.name)->setText(richconst::RestoreQuotes(Named(b.name)->text()));
}

void ReturnScreen::SetInfo() {
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT %1 AS PAYERTIN, * FROM TempInfo WHERE SSN = ? AND PersID = ?")
                         .arg(PayerTinColumn()),
                     {strSSN, Selection() ? IntOf(Selection()->PersIDText()) : 0}))
    return;
  if (!snap->eof()) {
    for (const auto &[column, box] : kPayerMap) Named(QLatin1String(box))->setText(snap->text(QLatin1String(column)));
    for (const auto &[column, box] : kRecipientMap)
      Named(QLatin1String(box))->setText(snap->text(QLatin1String(column)));
  }
  db().CloseSnap(snap);
  QCoreApplication::processEvents();
  ComposePayerLine(true);

  const Foreign payee = ReadForeign(
      QStringLiteral("SELECT Province, PostalCode, CountryName FROM PERSON WHERE CompanyID = ? AND SSN = ?"),
      {CompanyKey(), strSSN});
  QLineEdit *city = Named(QStringLiteral("txtEE_City"));
  QString line = UsCityLine(city, Named(QStringLiteral("txtEE_State")), Named(QStringLiteral("txtEE_Zip")));
  if (!payee.country.isEmpty()) {
    line = city->text() + QStringLiteral(", ") + payee.province + QLatin1Char(' ') + payee.postal + QLatin1Char(' ') +
           payee.country;
    line.replace(QStringLiteral("  "), QStringLiteral(" "));
  }
  Named(QStringLiteral("txt_EE_CSZ"))->setText(line.trimmed());
  QLineEdit *street = Named(QStringLiteral("txt_EE_Address"));
  QLineEdit *street2 = Named(QStringLiteral("txt_EE_Address2"));
  street->setText((street->text().trimmed() + QLatin1Char(' ') + street2->text().trimmed()).trimmed());
  street2->clear();
  for (const formtable::Box &b : Def().boxes)
    if ((b.group == formtable::Group::Payer || b.group == formtable::Group::Recipient) &&
        b.kind == formtable::Kind::Escaped)
      Named(b.name)->setText(richconst::RestoreQuotes(Named(b.name)->text()));

  // An EIN (2-7) is no SSN; a business named in the last-name box moves to
  // the second name line.
  ShowTinKind();
  QLineEdit *name2 = Named(QStringLiteral("txtName2"));
  QLineEdit *last = Named(QStringLiteral("txt_EE_LName"));
  if (!chkSSN()->isChecked() && name2->text().isEmpty() && Text("txt_EE_FName").isEmpty() &&
      !last->text().isEmpty()) {
    name2->setText(last->text());
    last->clear();
  }
  SetChanged(false);
  QLineEdit *acct = Named(QStringLiteral("txtAcct"));
  if (acct->text().isEmpty()) {
    Recordset ctl;
    if (db().OpenSnap(ctl,
                      QStringLiteral("SELECT ControlID FROM PERSON WHERE PersID = ? AND CompanyID = ? AND Comp_ID = ?"),
                      {IntOf(Text("txtPersID")), CompanyKey(), Text("txtFedID")})) {
      if (!ctl->eof()) acct->setText(ctl->text(QStringLiteral("ControlID")));
      db().CloseSnap(ctl);
    }
  }
}

// ---- State lines ------------------------------------------------------------

bool ReturnScreen::StateRulesApply() const {
  if (face_.stateRulesByFirstName) return !(Text("txtPayer").isEmpty() && Text("txt_EE_FName").isEmpty());
  return !Text("txtPayer").isEmpty();
}

void ReturnScreen::StateLeave(const formtable::StateLine &line) {
  QLineEdit *state = Named(Def().BoxOf(line.state)->name);
  QLineEdit *id = Named(Def().BoxOf(line.id)->name);
  if (!StateRulesApply() || state->text().isEmpty()) return;
  Recordset snap;
  if (db().OpenSnap(snap, QStringLiteral("SELECT State FROM States WHERE State = ?"), {state->text()})) {
    const bool known = !snap->eof();
    db().CloseSnap(snap);
    if (!known) {
      state->setFocus();
      Msg(QStringLiteral("Please enter a proper state."), prompt::Information);
      return;
    }
  }
  if (face_.stateIdWhenEmpty && !id->text().isEmpty()) return;
  // The payer's number for the state, by the payer's key.
  Recordset found;
  if (!db().OpenSnap(found, QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
                     {CompanyKey(), state->text()}))
    return;
  if (!found->eof()) id->setText(found->text(QStringLiteral("StateID")));
  db().CloseSnap(found);
}

void ReturnScreen::StateIDLeave(const formtable::StateLine &line) {
  if (!StateRulesApply()) return;
  if (Named(Def().BoxOf(line.state)->name)->text().isEmpty() != Named(Def().BoxOf(line.id)->name)->text().isEmpty())
    Msg(face_.stateMessage, prompt::Critical);
}

// Shown each time a box of the second state line takes the focus while a
// recipient is shown.
void ReturnScreen::SecondStateMsg() {
  if (Text("txt_EE_SSN").isEmpty()) return;
  Msg(QStringLiteral("It looks like you are about to enter tax data for a second state.  "
                     "If you decide to e-file this form, only the first line of state tax data "
                     "will be transmitted to the IRS (for states participating in the IRS CFSFP).  "
                     "You will need to file the second state separately by paper."),
      prompt::Critical);
}

void ReturnScreen::SetStateID() {
  if (Def().stateLines.empty()) return;
  QLineEdit *recipientState = Named(QStringLiteral("txtEE_State"));
  recipientState->setText(recipientState->text().trimmed());
  const QString state = recipientState->text().isEmpty() ? Text("txtSt") : recipientState->text();
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT State, StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
                     {CompanyKey(), state}))
    return;
  if (!snap->eof()) {
    const formtable::StateLine &line = Def().stateLines.front();
    Named(Def().BoxOf(line.state)->name)->setText(snap->text(QStringLiteral("State")));
    Named(Def().BoxOf(line.id)->name)->setText(snap->text(QStringLiteral("StateID")));
  }
  db().CloseSnap(snap);
}
