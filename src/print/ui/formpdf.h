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
  // The PDF is written though the paper cuts some of its texts.
  bool keepCut = false;
};

// The failure's text, or nothing. The texts the paper cuts, each with its
// recipient, its box by its caption and what prints of it, are added to
// *cut; with any, the PDF is written only when the request keeps them
// (else the failure says so and nothing is written).
std::optional<QString> WriteFormPdf(const FormPdfRequest &request, QStringList *cut = nullptr);

}  // namespace print
