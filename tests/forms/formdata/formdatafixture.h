#pragma once
// Payers, payees and screen values for the per-form data module's tests.
#include <QMap>
#include <QString>
#include <QVariant>

#include "../../payers/payerfixture.h"
#include "forms/formdata/formvalues.h"

class FormDataTest : public PayerFixture {
 protected:
  void SetUp() override;

  // Payer 1's screen with a recipient new to it: names and addresses hold
  // apostrophes, so escaping shows in every column.
  static formdata::ScreenValues Sample(int companyId = 1, int persId = 1);
  // One row of a statement as column -> text ("<null>" for a null).
  static QMap<QString, QString> Row(const QString &statement, const sql::Params &params = {});
  // Failed statements logged so far.
  static qint64 Errors();
};
