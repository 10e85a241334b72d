#pragma once
// The text a spreadsheet shows for a number under a number format code
// ("#,##0.00", "000-00-0000", "m/d/yyyy", "General", ...). Covers the codes
// workbooks use for amounts, identification numbers, percentages and dates;
// a code it cannot read shows the number as "General" would.
#include <QString>
#include <cstddef>
#include <map>
#include <vector>

namespace sheet {

// The format code of a built-in format number of the .xlsx file format
// (0 "General" ... 49 "@"); empty for a number that names none.
QString BuiltinFormat(int id);

// Whether a code formats dates or times.
bool IsDateFormat(const QString &code);
// Whether a date format shows the time of day too (hours or seconds).
bool HasTimeOfDay(const QString &code);
// Whether a number format shows its value as a percentage.
bool IsPercentFormat(const QString &code);

// value rendered under code; dates count days from 1899-12-30.
QString FormatNumber(double value, const QString &code);

// The days a workbook of the 1904 date system counts its dates from after
// the day the 1900 system counts from: its serial 0 is 1904-01-01, the
// other's serial 1462.
inline constexpr double k1904Days = 1462;
// A number of a workbook whose serials count from `shift` days after the
// 1900 system's day 0, as `code` is to show it: a date's serial in the
// count dates are shown in, any other number as it is.
inline double SerialShown(double value, const QString &code, double shift) {
  return shift != 0 && IsDateFormat(code) ? value + shift : value;
}

// A number as the "General" format shows it: up to eleven significant
// characters, no trailing zeros.
QString GeneralNumber(double value);

// A number as it is held, whatever its format: up to fifteen significant
// digits (what a spreadsheet keeps), never an exponent, no trailing zeros.
QString StoredNumber(double value);

// A workbook's number formats by number and its cell formats by index,
// each cell format naming a number format.
class CellFormats {
 public:
  void AddNumberFormat(size_t id, const QString &code) { codes_[id] = code; }
  void AddCellFormat(size_t numberFormat) { cellFormats_.push_back(numberFormat); }
  // The code a cell of that cell format shows its number under; "General"
  // for a format the workbook does not define.
  QString CodeOf(size_t cellFormat) const;

 private:
  std::map<size_t, QString> codes_;
  std::vector<size_t> cellFormats_;
};

}  // namespace sheet
