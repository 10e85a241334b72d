#pragma once
// The transmittal figures the print screen shows in place of its recipient
// lists: the payer's 1096 of a return type or its W-3, by filing method,
// with the number of returns already printed. Showing them writes nothing
// stored: each prints the payer's contact as the screen's view shows it.
#include <QString>
#include <optional>

#include "data/keys.h"
#include "print/transmittals.h"

namespace print {

struct TransmittalFigures {
  bool found = false;  // false: the payer has no transmittal of the method
  QString count, amount, fedTax;  // as stored; empty when null
  qint64 printed = 0;             // returns marked printed, not void
};

// Why the payer has no W-3 of a method to print: no counted W-2 at all,
// every W-2 e-filed (for paper), none e-filed (for the e-file method), or
// none of those (the W-3 not built yet). Nothing when a query failed.
enum class NoW3 { NoW2s, AllEfiled, NoneEfiled, NotBuilt };
std::optional<NoW3> WhyNoW3(PayerId payer, Filing method);

// The payer's 1096 of the form code as its run prints it (BuildPrint1096:
// the view of the method, or with All the sums of both methods' views). No
// row, or a sums row of nulls, counts as not found. Printed: the type's printed returns of the method's EFILE
// value (any with All). Nothing when a query failed.
std::optional<TransmittalFigures> Figures1096(PayerId payer, const QString &formCode, Filing method);

// The payer's corrected 1096 of the form code: its corrected returns are
// gathered into the print tables and summed into TempPrint1096, which the
// corrected 1096 prints from.
std::optional<TransmittalFigures> CorrectedFigures1096(PayerId payer, const QString &formCode);

// The payer's W-3: the stored row of the method, or with All the totals of
// all its counting W-2s, built into TempW3 for the W-3 run. Printed: its
// printed W-2s of the method, not void.
std::optional<TransmittalFigures> FiguresW3(PayerId payer, Filing method);

// An amount as the screen shows it: "$1,234.50"; empty stays empty.
QString CurrencyText(const QString &amount);

}  // namespace print
