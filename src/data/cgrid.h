#pragma once
// Grid binding: the columns of a QTableWidget bound to one row source, one
// record per grid row, with the same "<<...>>" templates as the screen
// binding. A screen binding and a grid binding can be attached to each
// other, so that a screen template names grid fields as "<<GRID.FIELD>>"
// and a grid template names screen fields without a dot.
//
// Rows and columns are numbered from 1 as the program counts them; grid
// row r is table row r - 1.
//
// This holds the field list and the cell values that screen templates use;
// the grid's own templates, loading and saving build on it.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

class CForm;
#include <QTableWidget>

class CGridFld {
 public:
  // Display types of a grid column.
  enum Display : int { TextCell = 1, ButtonCell = 2, CheckCell = 3, RowNumber = 7 };

  void SetField(const QString &name, int fieldType, bool key, int column, int displayType, int setting = 0,
                int lockAlso = -1);
  // The cell of the given row as SQL literal text, and as a parameter.
  QString GetDataSql(const QTableWidget *grid, int row) const;
  QVariant GetDataValue(const QTableWidget *grid, int row) const;
  // The raw cell text (text, button caption, or "x"/"" of a check cell).
  QString GetData(const QTableWidget *grid, int row) const;
  void PutData(QTableWidget *grid, int row, const QString &value);

  QString PriorValue() const;
  void SetPriorValue(const QString &v) { prior_ = v; }
  bool ResetPriorValue(const QTableWidget *grid, int row);
  void ClearPriorValue() { prior_.clear(); }
  bool KEY() const { return key_; }
  void SetKEY(bool k) { key_ = k; }
  int DisplayType() const { return display_; }
  void SetDisplayType(int d) { display_ = d; }
  int Column() const { return column_; }
  void SetColumn(int c) { column_ = c; }
  int FieldType() const { return type_; }
  QString Name() const { return name_; }

 private:
  QString raw(const QTableWidget *grid, int row) const;
  void lock(QTableWidget *grid, int row, int column, bool locked) const;

  QString name_;
  int type_ = 0;
  bool key_ = false;
  int column_ = 0;
  int display_ = TextCell;
  int setting_ = 0;
  int lockAlso_ = -1;
  QString prior_;
};

class CGrid {
 public:
  CGrid();
  ~CGrid();
  CGrid(const CGrid &) = delete;
  CGrid &operator=(const CGrid &) = delete;

  void SetGrid(QTableWidget *grid, const QString &gridName);
  QTableWidget *Grid() const { return grid_; }
  QString GridName() const { return gridName_; }

  // Always false, as the program's callers expect.
  bool AddField(const QString &name, int fieldType, bool key, int column, int displayType, int setting = 0,
                int lockAlso = -1);
  // True when the field list holds the name; otherwise its message.
  bool CheckFieldExists(const QString &name);
  CGridFld *Field(const QString &name) const;

  // The grid's current row (1-based) whose cells the field values come from.
  int Row() const { return row_; }
  void SetRow(int row) { row_ = row; }

  // A field of the current row as SQL text; gotIt false for an unknown name.
  QString GetGridData(const QString &name, bool &gotIt, bool &key) const;
  QVariant GetGridValue(const QString &name, bool &gotIt) const;
  // Writes a value into the field's cell of a row; the current row stays.
  void PutDataToGrid(const QString &name, const QString &value, int row);

  // The attached screen binding (not owned).
  void SetFormObj(CForm *form);
  void ClearFormObj();
  QString GetFormData(const QString &name, bool &gotIt, bool &key) const;

 private:
  QPointer<QTableWidget> grid_;
  QString gridName_;
  CForm *form_ = nullptr;
  std::map<QString, std::unique_ptr<CGridFld>> fields_;
  int row_ = 1;
};
