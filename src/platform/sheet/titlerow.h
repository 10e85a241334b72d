#pragma once
// A file's first row and the template it is read by: where the first row
// names the template's columns, each column is read from the place its name
// gives, whatever their order, letter case or the blanks around them (a
// column left untitled at its own place, as a row that titles only the
// columns it fills leaves the last ones, is read from there); a first row
// that names none of them leaves the columns in the template's order. One rule for every road that reads a sheet or a text by a
// template: the workbooks, a text file opened as one, the text import.
#include <QList>
#include <QSet>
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
  // The file's row of titles (0 for its first): the rows above it are no
  // records, nor is it; -1: the file has none, and its first row is a
  // record.
  int titleRow = 0;
  // How many of the file's lines the title row spans: a text's quoted
  // title may run over a line break, and the lines it runs over are no
  // records either.
  int titleLines = 1;
  // The last line of the title row (titleRow where it spans one; -1:
  // the file has none).
  int TitleEnd() const { return titleRow < 0 ? titleRow : titleRow + titleLines - 1; }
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

// How many of a file's first rows a title row is looked for in: a caption
// or two may stand above it.
inline constexpr int kTitleRowsSought = 10;
// How many of the cells name one of the template's columns (in any letter
// case, or as the template spells it: a row below the title row is judged
// so, as a value may be a name in other letters).
int NamedColumns(const QStringList &cells, const QList<QStringList> &names,
                 Qt::CaseSensitivity cs = Qt::CaseInsensitive);
// The names of the template's columns as every record below the title row
// is judged by them: as the template spells them, each cell looked up once
// rather than against each name in turn.
class SpelledNames {
 public:
  explicit SpelledNames(const QList<QStringList> &names);
  // NamedColumns(cells, names, Qt::CaseSensitive).
  int Named(const QStringList &cells) const;

 private:
  QSet<QString> names_;
};
// The title row of a file whose first rows are `rows`: the first of them
// (within kTitleRowsSought) whose cells name a template column, judged as
// JudgeTitleRow judges a first row (order.titleRow its index). Where none
// does, the columns are the template's, in its order, and the first row
// is a record where it reads as one (order.titleRow -1: a cell of it holds
// a digit, and it fills at least half as many cells as the row after it),
// else a heading of other names or a caption (order.titleRow 0).
TitleRow FindTitleRow(const QList<QStringList> &rows, const QList<QStringList> &names);
// What the import's outcome says of where the title row stood
// (order.titleRow): the captions above it skipped, or no title row at all;
// empty where it is the first row.
QString TitleRowSaid(int titleRow);

}  // namespace sheet
