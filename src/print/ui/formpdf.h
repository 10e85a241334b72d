#pragma once
// The PDF a print run would print for the returns of some payers: one copy
// of one type on pre-printed or blank paper. The print table is filled and
// emptied inside one transaction that is rolled back, so nothing is kept
// and no return is marked printed.
#include <QList>
#include <QString>
#include <optional>

#include "data/keys.h"

namespace print {

struct FormPdfRequest {
  QString form;          // "1099MISC"
  QString copy;          // "A", "B", "C", "D", "1", "2"; "" for the W-3, W-3c and 1096
  bool blankPaper = false;
  QList<PayerId> payers;     // every payer when empty
  QString path;          // the PDF file
};

// The failure's text, or nothing.
std::optional<QString> WriteFormPdf(const FormPdfRequest &request);

}  // namespace print
