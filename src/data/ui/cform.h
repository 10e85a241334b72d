#pragma once
// Screen binding: loads one row of a row source into the controls of one
// window. A window registers each bound control as a field (AddField) and
// hands a select template in which each column is followed by a token
// "<<FIELD>>" naming the field it fills; the first row selected is loaded
// into the controls.
//
// Templates are upper-cased as a whole. The condition may carry parameters
// of its own (SetSelectWhere("R_SSN = ? AND PERSID = ?", {ssn, id})). Text
// columns of the program's tables are declared COLLATE NOCASE, so the
// comparisons of a condition ignore case as the old engine's did,
// upper-cased literals of a template included.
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

class QWidget;

class CForm {
 public:
  CForm();
  ~CForm();
  CForm(const CForm &) = delete;
  CForm &operator=(const CForm &) = delete;

  bool SetSelect(const QString &strIn);
  // nFType: 2 text, 4 whole number, 5 date, 6 yes/no, 7 and 8 amounts.
  // nDisplayType: 1 text box, 2/6 label, 3 check box, 4 picture,
  // 5 combo box, 8 amount label. Always answers false.
  bool AddField(const QString &strFName, int nFType, bool bKey, int nDisplayType, QWidget *pControl,
                const std::optional<QString> &vTrue = std::nullopt,
                const std::optional<QString> &vFalse = std::nullopt);
  bool ExecuteSelect();
  bool CheckFieldExists(const QString &strField);
  bool LoadToForm();
  // A leading "WHERE " is optional (upper case, with the blank).
  void SetSelectWhere(const QString &strIn, const sql::Params &params = {});
  int NumRecs() const { return numRecs_; }

  // The statement ExecuteSelect runs.
  QString SelectStatement() const;
  CFormFld *Field(const QString &strFName) const;

 private:
  using Pieces = bindtemplate::Pieces;

  // How this binding finds the fields its templates name.
  bindtemplate::Fields templateFields();
  bool onRow() const;

  std::map<QString, std::unique_ptr<CFormFld>> fields_;
  Recordset recordset_;
  bool recordsetOpen_ = false;

  Pieces select_;
  QString selectCond_;
  sql::Params selectParams_;
  int selectColumns_ = 0;
  int numRecs_ = 0;
};
