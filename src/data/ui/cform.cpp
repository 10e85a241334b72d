/*
 * Fills a window's controls from the first row of a select. AddField registers the controls under
 * upper-cased names, SetSelect parses the template into pieces, ExecuteSelect opens the recordset,
 * and LoadToForm puts each column into the field its piece names. Fields must be registered before
 * SetSelect, since the template's tokens are checked against them as it is parsed. The recordset
 * stays open until the next ExecuteSelect or the end of the form.
 */
#include "data/ui/cform.h"

#include <QDate>

#include "data/bindtemplate.h"
#include "data/statements.h"
#include "data/richconst_common.h"
#include "data/richconst_format.h"
#include "platform/sqltable.h"

namespace {

using bindtemplate::IsBlank;
using bindtemplate::Kind;
using bindtemplate::PlainBox;

// Condition setters: a leading "WHERE " is optional; a second one ends the
// condition.
QString conditionOf(const QString &text) {
  if (!text.contains(QLatin1String("WHERE "))) return text;
  richconst::NextToken(text, QStringLiteral("WHERE "));
  return richconst::NextToken(QString(), QString());
}

const QString kBinding = QStringLiteral("CForm");

}  // namespace

CForm::CForm() = default;

CForm::~CForm() {
  if (recordsetOpen_ && recordset_) db().CloseRecordSet(recordset_);
}

// ---- fields

bool CForm::AddField(const QString &strFName, int nFType, bool bKey, int nDisplayType, QWidget *pControl,
                     const std::optional<QString> &vTrue, const std::optional<QString> &vFalse) {
  const QString name = strFName.toUpper();
  auto field = std::make_unique<CFormFld>();
  // A false text counts only beside a true text; given alone it is dropped.
  field->SetField(name, nFType, bKey, nDisplayType, pControl, vTrue, vTrue ? vFalse : std::nullopt);
  // A name is registered once; the first registration stays.
  fields_.emplace(name, std::move(field));
  return false;
}

// An unknown name gives null without a message, unlike CheckFieldExists. The form owns the field,
// so the pointer must not outlive it.
CFormFld *CForm::Field(const QString &strFName) const {
  const auto it = fields_.find(strFName.toUpper());
  return it == fields_.end() ? nullptr : it->second.get();
}

bool CForm::CheckFieldExists(const QString &strField) {
  if (Field(strField)) return true;
  bindtemplate::ShowMissingField(kBinding, strField);
  return false;
}

// ---- templates

bindtemplate::Fields CForm::templateFields() {
  bindtemplate::Fields f;
  f.binding = kBinding;
  // A screen binding has no grid for a qualified token to name.
  f.knowsQualified = [](Kind, const QString &) { return false; };
  f.knowsPlain = [this](Kind, const QString &name) { return CheckFieldExists(name); };
  return f;
}

bool CForm::SetSelect(const QString &strIn) {
  QString part;
  if (!bindtemplate::SplitAtWhere(kBinding, Kind::Select, strIn.toUpper(), part, selectCond_)) return false;
  // These parameters belonged to an earlier condition. SetSelectWhere therefore has to be called
  // after SetSelect, or its parameters are lost here.
  selectParams_.clear();
  // A new template replaces the pieces of the one before.
  select_.clear();
  selectColumns_ = 0;
  return bindtemplate::ParseTokens(Kind::Select, part, templateFields(), select_, &selectColumns_);
}

void CForm::SetSelectWhere(const QString &strIn, const sql::Params &params) {
  selectCond_ = conditionOf(strIn);
  selectParams_ = params;
}

// ---- select and load

QString CForm::SelectStatement() const {
  QString statement = bindtemplate::Joined(select_);
  if (!statement.isEmpty() && !IsBlank(selectCond_)) statement += QStringLiteral(" WHERE ") + selectCond_;
  return statement;
}

bool CForm::ExecuteSelect() {
  if (select_.empty()) return false;
  const QString statement = SelectStatement();
  if (statement.isEmpty()) return false;
  if (recordsetOpen_ && recordset_) db().CloseRecordSet(recordset_);
  // The flag falls before the new open, so that after a failed one neither LoadToForm nor the
  // destructor touches the closed recordset.
  recordsetOpen_ = false;
  // A blank condition puts no WHERE into the statement, so parameters kept for it would have no
  // question mark to fill.
  const sql::Params params = IsBlank(selectCond_) ? sql::Params{} : selectParams_;
  if (!db().OpenRecordSet(recordset_, sql::Hold::Browsed, statement, 2, params)) {
    numRecs_ = 0;
    return false;
  }
  recordsetOpen_ = true;
  numRecs_ = recordset_->recordCount();
  recordset_->moveFirst();
  return true;
}

bool CForm::onRow() const {
  return recordsetOpen_ && recordset_ && recordset_->recordCount() > 0 && !recordset_->bof() && !recordset_->eof();
}

bool CForm::LoadToForm() {
  if (!onRow()) return false;
  // Piece i - 1 names the field for column i - 1, so the loop stops at the shortest of the counted
  // columns, the pieces and the recordset's columns.
  for (int i = 1; i <= selectColumns_ && i <= int(select_.size()); ++i) {
    if (i - 1 >= recordset_->fieldCount()) break;
    const QString text = binding::ColumnText(recordset_->value(i - 1), recordset_->declaredType(i - 1));
    if (CFormFld *f = Field(select_[size_t(i - 1)].FName())) {
      f->PutData(text);
    }
  }
  return true;
}
