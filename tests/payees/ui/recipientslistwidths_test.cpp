// The recipients list keeps of each column what the payee screen's box for
// it takes, so that a recipient's text is not cut on one road and whole on
// another: a column that differs from its box fails here.
#include <QLineEdit>
#include <QSet>

#include "import/recipients.h"
#include "payeescreen_fixture.h"

namespace {

using RecipientsListWidths = PayeeScreenTest;

// The most characters a box takes when typed; 0 for a box of no limit.
int Typed(const QLineEdit *box) { return box->maxLength() == QLineEdit().maxLength() ? 0 : box->maxLength(); }

TEST_F(RecipientsListWidths, EveryColumnKeepsWhatThePayeeScreenTakes) {
  frmEmployees &w = OpenNew(1);
  enum class Kept {
    AsTheBox,   // the same width, or both without a limit
    Whole,      // never cut: the import judges the whole value
    MoreThanTheBox,
  };
  const struct {
    const char *column;
    QLineEdit *box;
    Kept kept;
  } cases[] = {
      // A TIN is refused whole when it is not one: cut, a wrong one could
      // pass for a right one.
      {"EE_SSN", w.txtSSN, Kept::Whole},
      {"FIRSTNAME", w.txtFName, Kept::AsTheBox},
      {"MIDDLENAME", w.txtMI, Kept::AsTheBox},
      {"LASTNAME", w.txtLName, Kept::AsTheBox},
      {"SUFFIX", w.txtSuffix, Kept::AsTheBox},
      {"NAME2", w.txtName2, Kept::AsTheBox},
      {"ADDRESS1", w.txtAddress1, Kept::AsTheBox},
      {"ADDRESS2", w.txtAddress2, Kept::AsTheBox},
      // A list's city keeps what the IRS record carries; the box shows a
      // stored one whole.
      {"CITY", w.txtCity, Kept::MoreThanTheBox},
      {"STATE", w.cboState->lineEdit(), Kept::AsTheBox},
      {"ZIP", w.txtZip, Kept::AsTheBox},
      {"PROVINCE", w.txtLocale, Kept::AsTheBox},
      {"POSTALCODE", w.txtPostal, Kept::AsTheBox},
      // The screen takes a country from its list; a code not in it is
      // refused, never cut into another country's.
      {"COUNTRYCODE", w.txtCountryCode, Kept::AsTheBox},
      // The box has no limit: the phone's form keeps ten digits.
      {"PHONE", w.txtPhone, Kept::AsTheBox},
      {"IDNUMBER", w.cboControlID->lineEdit(), Kept::AsTheBox},
  };
  QSet<QString> checked;
  for (const imports::RecipientColumn &c : imports::RecipientColumns()) {
    const auto it = std::find_if(std::begin(cases), std::end(cases),
                                 [&](const auto &row) { return QLatin1String(row.column) == QLatin1String(c.name); });
    ASSERT_NE(it, std::end(cases)) << c.name << ": a column the payee screen has no box named for here";
    checked.insert(QLatin1String(c.name));
    const int typed = Typed(it->box);
    switch (it->kept) {
      case Kept::AsTheBox:
        EXPECT_EQ(c.width, typed) << c.name << " against "
                                  << (it->box->objectName().isEmpty() ? it->box->parent()->objectName()
                                                                      : it->box->objectName())
                                         .toStdString();
        break;
      case Kept::Whole:
        EXPECT_EQ(c.width, 0) << c.name;
        EXPECT_GT(typed, 0) << c.name;
        break;
      case Kept::MoreThanTheBox:
        EXPECT_GT(c.width, typed) << c.name;
        EXPECT_GT(typed, 0) << c.name;
        break;
    }
  }
  EXPECT_EQ(checked.size(), imports::kRecipientColumns);
}

}  // namespace
