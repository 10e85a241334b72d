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
// Use: SetGrid; optionally SetFormObj; AddField for every column; SetSelect
// (with SetSelectWhere, SetSelectOrderBy), SetUpdate, SetInsert,
// SetCriteria; ExecuteSelect; LoadToGrid(-1); then for each edited row
// SetNewRow and SaveCurrentRow, which updates the row's record when the
// criteria found one and inserts it otherwise.
//
// Values read from the cells reach the database as bound parameters: each
// value position of a template becomes a "?" in the statement.
//
// Misuse (a bad template, a token naming no field) is shown at once in a
// plain message box and the operation answers false.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/bindtemplate.h"
#include "data/csql.h"
#include "data/recordset.h"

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
  int DisplayType() const { return display_; }
  int Column() const { return column_; }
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
  // Closes its recordset.
  ~CGrid();
  CGrid(const CGrid &) = delete;
  CGrid &operator=(const CGrid &) = delete;

  void SetGrid(QTableWidget *grid, const QString &gridName);
  QTableWidget *Grid() const { return grid_; }
  QString GridName() const { return gridName_; }

  // The ORDER BY of the select, upper-cased; a leading "ORDER BY " is optional.
  void SetSelectOrderBy(const QString &text);
  // Parses the select template; dotted tokens name grid fields, plain ones
  // fields of the attached screen binding. At least one grid field.
  bool SetSelect(const QString &strIn);
  // The select's condition; a leading "WHERE " is optional. Outside values
  // travel as parameters of "?" positions.
  void SetSelectWhere(const QString &text, const sql::Params &params = {});
  // Opens the select; NumRecs becomes its record count.
  bool ExecuteSelect();
  // Fills the grid, one record per row, when row is -1 (any other row
  // loads nothing). False when there are no records.
  bool LoadToGrid(int row);
  // Empties every cell.
  void ClearGrid();
  bool SetUpdate(const QString &strIn);
  bool ExecuteUpdate(int row);
  bool SetInsert(const QString &strIn);
  bool ExecuteInsert(int row);
  // The template that finds a grid row's record ("ID = <<GRID.ID>>").
  bool SetCriteria(const QString &strIn);
  // Makes a cell current and finds its row's record: found, the row
  // updates it when saved; not found, the row is inserted.
  bool SetNewRow(int row, int column);
  // Update or insert, as SetNewRow decided.
  bool SaveCurrentRow(int row);
  int NumRecs() const { return numRecs_; }
  // Refused with a message: the count comes from the last select.
  void SetNumRecs(int numRecs);
  // The statement ExecuteSelect runs.
  QString SelectStatement() const;
  int SelectColumnCount() const { return selectColumns_; }
  // 1: the current row updates its record; 2: it is inserted.
  int State() const { return state_; }
  const std::map<QString, std::unique_ptr<CGridFld>> &GridFieldCollection() const { return fields_; }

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
  // The attached screen binding (not owned).
  void SetFormObj(CForm *form);
  QString GetFormData(const QString &name, bool &gotIt, bool &key) const;

 private:
  using Pieces = bindtemplate::Pieces;
  using PieceValue = bindtemplate::PieceValue;

  // How this binding finds the fields its templates name.
  bindtemplate::Fields templateFields();
  // The value of a token's field in the current row; nullopt when unknown.
  std::optional<PieceValue> fieldValue(const QString &gridName, const QString &field) const;
  // The update condition with its tokens as parameters of the current row.
  std::optional<QString> conditionWithValues(const QString &condition, sql::Params &params, const QString &step) const;
  bool RepositionRecordset(int row);

  QPointer<QTableWidget> grid_;
  QString gridName_;
  CForm *form_ = nullptr;
  std::map<QString, std::unique_ptr<CGridFld>> fields_;
  int row_ = 1;
  int state_ = 1;

  Recordset recordset_;
  bool recordsetOpen_ = false;
  int numRecs_ = 0;
  int selectColumns_ = 0;
  Pieces select_;
  QString selectWhere_;
  sql::Params selectParams_;
  QString orderBy_;
  Pieces update_;
  QString updateHead_;
  QString updateWhere_;
  Pieces insert_;
  Pieces criteria_;
};
