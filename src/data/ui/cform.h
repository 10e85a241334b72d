#pragma once
// Screen binding: ties the controls of one window to the columns of one
// row source, one row at a time. A window registers each bound control as
// a field (AddField) and hands SQL templates in which every value position
// is a token "<<FIELD>>" (or "<<GRID.FIELD>>" for a field of an attached
// grid binding). A select template loads the current row into the
// controls; update, insert and delete templates build statements from the
// controls' contents.
//
// Templates are upper-cased as a whole. Values read from the controls
// reach the database as bound parameters: each value position becomes a
// "?" in the statement. Conditions may carry parameters of their own
// (SetSelectWhere("R_SSN = ? AND PERSID = ?", {ssn, id})). Text columns of
// the program's tables are declared COLLATE NOCASE, so the comparisons of
// a condition ignore case as the old engine's did, upper-cased literals of
// a template included.
//
// Misuse (a bad template, a token naming no field) is shown at once in a
// plain message box and the operation answers false.
#include <QString>
#include <QVariant>
#include <map>
#include <vector>
#include <memory>
#include <optional>

#include "data/bindtemplate.h"
#include "data/csql.h"
#include "data/recordset.h"
#include "data/ui/cformfld.h"

class CGrid;
class QWidget;

class CForm {
 public:
  CForm();
  ~CForm();
  CForm(const CForm &) = delete;
  CForm &operator=(const CForm &) = delete;

  void PutDataToForm(const QString &strFName, const QString &strData);
  bool SetSelect(const QString &strIn);
  // nFType: 2 text, 4 whole number, 5 date, 6 yes/no, 7 and 8 amounts.
  // nDisplayType: 1 text box, 2/6 label, 3 check box, 4 picture,
  // 5 combo box, 8 amount label. Always answers false.
  bool AddField(const QString &strFName, int nFType, bool bKey, int nDisplayType, QWidget *pControl,
                const std::optional<QString> &vTrue = std::nullopt,
                const std::optional<QString> &vFalse = std::nullopt);
  bool ExecuteSelect();
  bool CheckFieldExists(const QString &strField);
  bool SetUpdate(const QString &strIn);
  // True when the statement ran (or there was nothing to update).
  bool ExecuteUpdate();
  bool SetCriteria(const QString &strIn);
  bool RepositionRecordset();
  bool SetInsert(const QString &strIn);
  bool ExecuteInsert();
  bool SetDelete(const QString &strIn);
  bool ExecuteDelete();
  QString GetGridData(const QString &strFName, bool &bGotIt, bool &bKey) const;
  // A field's value as SQL literal text ('O''Brien', 12, -1 ...).
  QString GetFormData(const QString &strFName, bool &bGotIt, bool &bKey) const;
  void SetGridObj(CGrid *pGridObj);
  void ClearGridObj();
  // 2 moved, 0 not.
  int MoveToNext();
  int MoveToSearch(const QString &strSearch, const sql::Params &params = {});
  bool LoadToForm();
  bool MoveToFirst();
  // A leading "WHERE " is optional (upper case, with the blank).
  void SetSelectWhere(const QString &strIn, const sql::Params &params = {});
  void SetDeleteWhere(const QString &strIn, const sql::Params &params = {});
  void SetUpdateWhere(const QString &strIn, const sql::Params &params = {});
  bool CheckForward() const { return false; }
  bool CheckBackward() const { return false; }
  QString GetFormDataNonSQL(const QString &strFName, bool &bGotIt, bool &bKey) const;
  int NumRecs() const { return numRecs_; }
  // Refused with a message: the count comes from the last select.
  void SetNumRecs(int nNumRecs);
  int GetRecordNum() const;

  // The key-field message of the last failing update, insert or delete.
  QString LastError() const { return lastError_; }
  // The statement ExecuteSelect runs, and the columns LoadToForm moves.
  QString SelectStatement() const;
  QString SelectCondition() const { return selectCond_; }
  int SelectColumnCount() const { return selectColumns_; }
  CFormFld *Field(const QString &strFName) const;

 private:
  using Pieces = bindtemplate::Pieces;
  using PieceValue = bindtemplate::PieceValue;

  // The named field, with the caller's found and key flags set.
  const CFormFld *fieldFound(const QString &strFName, bool &bGotIt, bool &bKey) const;
  // How this binding finds the fields its templates name.
  bindtemplate::Fields templateFields();
  // Value of a piece's field for a statement; nullopt when the field is
  // unknown.
  std::optional<PieceValue> pieceValue(const CSQL &piece) const;
  bool findFirst(const QString &criteria, const sql::Params &params);
  void requery();
  bool onRow() const;

  std::map<QString, std::unique_ptr<CFormFld>> fields_;
  int state_ = 1;
  CGrid *grid_ = nullptr;
  bool gridAttached_ = false;
  Recordset recordset_;
  bool recordsetOpen_ = false;
  QString openedStatement_;
  sql::Params openedParams_;

  Pieces select_;
  QString selectCond_;
  sql::Params selectParams_;
  int selectColumns_ = 0;
  int numRecs_ = 0;

  QString updateHead_;
  Pieces update_;
  QString updateCond_;
  sql::Params updateParams_;

  int insertKind_ = 0;
  QString insertHead_;
  QString insertMiddle_;
  Pieces insertColumns_;
  Pieces insertValues_;

  Pieces delete_;
  QString deleteCond_;
  sql::Params deleteParams_;

  Pieces criteria_;
  QString lastError_;
};
