#pragma once
// A file's first row and the template it is read by: where the first row
// names the template's columns, each column is read from the place its name
// gives, whatever their order, letter case or the blanks around them (a
// column left untitled at its own place, as a row that titles only the
// columns it fills leaves the last ones, is read from there); a first row
// that names none of them leaves the columns in the template's order. One rule for every road that reads a sheet or a text by a
// template: the workbooks, a text file opened as one, the text import.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace sheet {

// Where a template's columns stand in a file.
struct ColumnOrder {
  // For each column of the template, the file's column it is read from
  // (-1: none); empty where the file's columns are the template's, in its
  // order.
  std::vector<int> from;
  // For each column of the file its first row gives, whether that row
  // leaves it unnamed: a value under it refuses its row.
  std::vector<bool> unnamed;
  bool ByName() const { return !from.empty(); }
  // The file's columns read: its first row's, or the template's `columns`
  // where that row names none of them.
  int Width(int columns) const;
  // Whether the file's columns are read as they stand: the template's in
  // its order, no column unnamed.
  bool AsTheyStand() const;
  // For each file column read (Width), the template's column it is read
  // into (-1: none).
  std::vector<int> Into(int columns) const;
};

struct TitleRow {
  // Why the first row refuses the file (empty: it does not), naming the
  // columns: one the template does not have, one it misses, one named
  // twice.
  QString refusal;
  ColumnOrder order;
  bool ok() const { return refusal.isEmpty(); }
};

// The first row's cells judged by `names`: for each template column, the
// names it goes by (the first is the one the refusal says).
TitleRow JudgeTitleRow(const QStringList &first, const QList<QStringList> &names);

}  // namespace sheet
