#pragma once
// How much of a workbook or text file a reader holds, whatever the file
// declares or inflates to: a small file must not take gigabytes.
#include <QtGlobal>

#include "platform/ziparchive.h"  // PartLimits

namespace sheet {

// A cell (or delimited field) longer than this is handed on cut to one
// character more: still longer than any column a cell is stored in, so its
// row is refused as too long, and no reader holds more of it.
inline constexpr qsizetype kMaxCellLength = 1024;
// The same in UTF-8 bytes, for readers that gather bytes.
inline constexpr qsizetype kMaxCellBytes = 4 * (kMaxCellLength + 1);
// A tag, comment or other markup of an XML part longer than this refuses
// the workbook; text is handed on in pieces no longer than this.
inline constexpr qsizetype kMaxXmlToken = 1024 * 1024;
// The most of one line of a delimited text file that is kept; the rest of
// the line is passed over.
inline constexpr qsizetype kMaxLineBytes = 1024 * 1024;

// The memory the helper that reads a workbook is given (its address
// space); a workbook whose reading would take more is refused in words.
inline constexpr quint64 kReaderMemoryBytes = 1024ULL * 1024 * 1024;

// Cuts a text longer than kMaxCellLength to kMaxCellLength + 1 characters.
inline void CapCell(QString &cell) {
  if (cell.size() > kMaxCellLength + 1) cell.truncate(kMaxCellLength + 1);
}

// Appends to a cell's UTF-8 bytes, which began at `start` of `out`, no
// more than kMaxCellBytes of them.
inline void CapCellBytes(QByteArray &out, qsizetype start) {
  if (out.size() - start > kMaxCellBytes) out.truncate(start + kMaxCellBytes);
}

}  // namespace sheet
