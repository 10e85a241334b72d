#pragma once
// The field rules of the IRS information-return file, each a small
// function of text.
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace irs {

// A TIN as the records take it: nine digits, or nine blanks with a blank
// TIN type for "APPLIED FOR", no TIN, or a number the IRS takes as none
// (an EIN beginning 00, an SSN beginning 000).
struct Tin {
  QString type;    // payee records: "1" EIN, "2" SSN, " " none
  QString digits;  // nine digits or nine blanks
  bool ok = true;  // false: the stored text is no TIN the record can hold
};
// The payer's TIN: its SSN when it has one, else its EIN; fewer than nine
// digits are filled with zeros on the left.
Tin PayerTin(const QString &ssn, const QString &ein);
// A payee's TIN as the return stores it: nnn-nn-nnnn (SSN) or nn-nnnnnnn
// (EIN).
Tin PayeeTin(const QString &stored);
// A payee's TIN stored as most are, nnn-nn-nnnn or nn-nnnnnnn (the bytes
// the row holds), as a number: its nine digits, or -1 for a number the IRS
// takes as none, as PayeeTin reads it. Nothing for any other text, which
// PayeeTin then reads.
std::optional<qint64> PlainTinNumber(QByteArrayView stored);

// A ZIP code without separators; nine characters ending in 0000 keep their
// first five and four blanks.
QString ZipCode(const QString &stored);
// A telephone number reduced to its digits (and letters).
QString Phone(const QString &stored);
// A payee name line: only the letters, digits, blanks, hyphens and
// ampersands the record's name lines hold (the apostrophe, periods, commas
// and other punctuation removed), trimmed, in capitals. Inner blanks stay;
// a character removed between two words leaves one blank ("C/O" gives
// "C O"), an apostrophe inside a word none ("O'NEIL").
QString NameLine(const QString &stored);
// A check mark of the return ("X") as a record indicator: the code ("1",
// or "2" for the second TIN notice) or a blank.
QString Indicator(const QString &mark, const QString &code = QStringLiteral("1"));
// A date of the return (stored as mm/dd/yyyy, or as an import left it) as
// the records write it, YYYYMMDD; eight blanks for an empty text; empty
// when the text is no date.
QString RecordDate(const QString &stored);
// Whole cents (as the records carry them) back as a decimal amount.
QString DecimalOf(const QString &cents);
// The same written into `out` (room for efile::Stager::kAmountTextRoom
// bytes), for the work rows a build stages: how many bytes it took.
int DecimalText(QStringView cents, char *out);

}  // namespace irs
