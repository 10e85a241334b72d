#include "data/ui/cform.h"

#include <QDate>

#include "data/bindtemplate.h"
#include "data/statements.h"
#include "data/richconst_common.h"
#include "data/richconst_format.h"
#include "data/ui/cgrid.h"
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
  field->SetField(name, nFType, bKey, nDisplayType, pControl, vTrue, vTrue ? vFalse : std::nullopt);
  // A name is registered once; the first registration stays.
  fields_.emplace(name, std::move(field));
  return false;
}

CFormFld *CForm::Field(const QString &strFName) const {
  const auto it = fields_.find(strFName.toUpper());
  return it == fields_.end() ? nullptr : it->second.get();
}

bool CForm::CheckFieldExists(const QString &strField) {
  if (Field(strField)) return true;
  bindtemplate::ShowMissingField(kBinding, strField);
  return false;
}

const CFormFld *CForm::fieldFound(const QString &strFName, bool &bGotIt, bool &bKey) const {
  const CFormFld *f = Field(strFName);
  bGotIt = f != nullptr;
  if (f) bKey = f->KEY();
  return f;
}

QString CForm::GetFormData(const QString &strFName, bool &bGotIt, bool &bKey) const {
  const CFormFld *f = fieldFound(strFName, bGotIt, bKey);
  return f ? f->GetDataSql() : QString();
}

QString CForm::GetFormDataNonSQL(const QString &strFName, bool &bGotIt, bool &bKey) const {
  const CFormFld *f = fieldFound(strFName, bGotIt, bKey);
  return f ? f->GetData() : QString();
}

QString CForm::GetGridData(const QString &strFName, bool &bGotIt, bool &bKey) const {
  if (!gridAttached_ || !grid_) return {};
  return grid_->GetGridData(strFName, bGotIt, bKey);
}

void CForm::PutDataToForm(const QString &strFName, const QString &strData) {
  if (CFormFld *f = Field(strFName)) f->PutData(strData);
}

void CForm::SetGridObj(CGrid *pGridObj) {
  grid_ = pGridObj;
  gridAttached_ = true;
}

void CForm::ClearGridObj() {
  if (!gridAttached_) return;
  grid_ = nullptr;
  gridAttached_ = false;
}

// ---- templates

bindtemplate::Fields CForm::templateFields() {
  bindtemplate::Fields f;
  f.binding = kBinding;
  // Criteria and insert templates look for a qualified token's field in
  // this binding, the others in the attached grid binding.
  f.knowsQualified = [this](Kind kind, const QString &field) {
    if (kind == Kind::Criteria || kind == Kind::Insert) return CheckFieldExists(field);
    return gridAttached_ && grid_ && grid_->CheckFieldExists(field);
  };
  f.knowsPlain = [this](Kind, const QString &name) { return CheckFieldExists(name); };
  return f;
}

bool CForm::SetSelect(const QString &strIn) {
  QString part;
  if (!bindtemplate::SplitAtWhere(kBinding, Kind::Select, strIn.toUpper(), part, selectCond_)) return false;
  selectParams_.clear();
  // A new template replaces the pieces of the one before.
  select_.clear();
  selectColumns_ = 0;
  return bindtemplate::ParseTokens(Kind::Select, part, templateFields(), select_, &selectColumns_);
}

bool CForm::SetUpdate(const QString &strIn) {
  update_.clear();
  const auto parts = bindtemplate::SplitUpdate(kBinding, strIn.toUpper());
  if (!parts) return false;
  updateHead_ = parts->head;
  updateCond_ = parts->condition;
  updateParams_.clear();
  return bindtemplate::ParseTokens(Kind::Update, parts->list, templateFields(), update_);
}

bool CForm::SetDelete(const QString &strIn) {
  QString head;
  QString condition;
  if (!bindtemplate::SplitAtWhere(kBinding, Kind::Delete, strIn.toUpper(), head, condition)) return false;
  delete_.clear();
  deleteCond_ = condition;
  deleteParams_.clear();
  return bindtemplate::ParseTokens(Kind::Delete, head, templateFields(), delete_);
}

bool CForm::SetCriteria(const QString &strIn) {
  criteria_.clear();
  return bindtemplate::ParseTokens(Kind::Criteria, strIn.toUpper(), templateFields(), criteria_);
}

bool CForm::SetInsert(const QString &strIn) {
  using richconst::NextToken;
  const QString op = bindtemplate::OpName(kBinding, Kind::Insert);
  const QString s = strIn.toUpper();
  insertColumns_.clear();
  insertValues_.clear();
  if (!s.contains(QLatin1String(" VALUES "))) {
    if (s.contains(QLatin1String(" SELECT "))) {
      insertKind_ = 2;
      PlainBox(op + QStringLiteral(" : ERROR - Sorry - We don't support select based inserts yet!"));
    } else {
      bindtemplate::ShowError(op, bindtemplate::kImproper);
    }
    return false;
  }
  insertKind_ = 1;
  const QString head = NextToken(s, QStringLiteral("("));
  if (IsBlank(head)) {
    bindtemplate::ShowError(op, bindtemplate::kImproper);
    return false;
  }
  insertHead_ = head + QStringLiteral("(");
  const QString columns = NextToken(QString(), QStringLiteral(")"));
  if (IsBlank(columns)) {
    bindtemplate::ShowError(op, bindtemplate::kImproper);
    return false;
  }
  NextToken(QString(), QStringLiteral("("));  // the text between the two lists
  insertMiddle_ = QStringLiteral(") VALUES (");
  const QString values = NextToken(QString(), QStringLiteral(")"));

  int sequence = 1;
  for (QString c = NextToken(columns, QStringLiteral(",")); !c.isEmpty(); c = NextToken(QString(), QString())) {
    CSQL p;
    p.AddData(c, false, QString(), QString(), QString::number(sequence++));
    insertColumns_.push_back(p);
  }
  QStringList items;
  for (QString v = NextToken(values, QStringLiteral(",")); !v.isEmpty(); v = NextToken(QString(), QString()))
    items << v.trimmed();
  if (items.isEmpty()) {
    PlainBox(op + bindtemplate::kImproper + QStringLiteral(" No values list."));
    return false;
  }

  sequence = 1;
  for (const QString &item : items) {
    CSQL p;
    const qsizetype open = item.indexOf(QLatin1String("<<"));
    if (open < 0) {
      p.AddData(item, false, QString(), QString(), QString::number(sequence++));
    } else {
      const qsizetype close = item.indexOf(QLatin1String(">>"), open + 2);
      const QString name = item.mid(open + 2, close < 0 ? -1 : close - open - 2).trimmed();
      const SqlHelp::QualifiedName q = SqlHelp::SplitQualified(name);
      if (!CheckFieldExists(q.field)) {
        bindtemplate::ShowUnknownToken(op, name, q.qualified);
        return false;
      }
      p.AddData(item.left(open), true, q.grid, q.field, QString::number(sequence++));
    }
    insertValues_.push_back(p);
  }
  return true;
}

void CForm::SetSelectWhere(const QString &strIn, const sql::Params &params) {
  selectCond_ = conditionOf(strIn);
  selectParams_ = params;
}

void CForm::SetDeleteWhere(const QString &strIn, const sql::Params &params) {
  deleteCond_ = conditionOf(strIn);
  deleteParams_ = params;
}

void CForm::SetUpdateWhere(const QString &strIn, const sql::Params &params) {
  updateCond_ = conditionOf(strIn.toUpper());
  updateParams_ = params;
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
  recordsetOpen_ = false;
  const sql::Params params = IsBlank(selectCond_) ? sql::Params{} : selectParams_;
  if (!db().OpenRecordSet(recordset_, statement, 2, params)) {
    numRecs_ = 0;
    return false;
  }
  recordsetOpen_ = true;
  openedStatement_ = statement;
  openedParams_ = params;
  numRecs_ = recordset_->recordCount();
  recordset_->moveFirst();
  return true;
}

bool CForm::onRow() const {
  return recordsetOpen_ && recordset_ && recordset_->recordCount() > 0 && !recordset_->bof() && !recordset_->eof();
}

bool CForm::LoadToForm() {
  if (!onRow()) return false;
  for (int i = 1; i <= selectColumns_ && i <= int(select_.size()); ++i) {
    if (i - 1 >= recordset_->fieldCount()) break;
    const QString text = binding::ColumnText(recordset_->value(i - 1), recordset_->declaredType(i - 1));
    if (CFormFld *f = Field(select_[size_t(i - 1)].FName())) {
      f->PutData(text);
      f->SetPriorValue(text);
    }
  }
  return true;
}

void CForm::requery() {
  if (!recordsetOpen_) return;
  Recordset fresh;
  if (db().OpenRecordSet(fresh, openedStatement_, 2, openedParams_)) {
    db().CloseRecordSet(recordset_);
    recordset_ = std::move(fresh);
    numRecs_ = recordset_->recordCount();
    recordset_->moveFirst();
  }
}

// ---- statements

std::optional<CForm::PieceValue> CForm::pieceValue(const CSQL &piece) const {
  bool gotIt = false;
  bool key = false;
  PieceValue v;
  if (piece.Grid()) {
    if (!gridAttached_ || !grid_) return std::nullopt;
    v.sql = grid_->GetGridData(piece.FName(), gotIt, key);
    v.bound = grid_->GetGridValue(piece.FName(), gotIt);
  } else {
    v.sql = GetFormData(piece.FName(), gotIt, key);
    if (gotIt) v.bound = Field(piece.FName())->GetDataValue();
  }
  if (!gotIt) return std::nullopt;
  v.key = key;
  v.screen = !piece.Grid();
  return v;
}

bool CForm::ExecuteUpdate() {
  if (update_.empty()) return false;
  const auto built = bindtemplate::BuildUpdateList(update_, [this](const CSQL &piece) { return pieceValue(piece); });
  if (built.unknown) {
    bindtemplate::ShowNoFieldInfo(built.unknown->Grid() ? QStringLiteral("ExecuteUpdate") : QStringLiteral("CForm.ExecuteUpdate"),
                                  QStringLiteral("select clause"), built.unknown->FName());
    return false;
  }
  if (built.blankKey) {
    lastError_ = QStringLiteral("ExecuteUpdate: Got a Key field in the UPDATE Statement and there is no data for that field.");
    PlainBox(lastError_);
    return false;
  }
  if (built.list.isEmpty()) return true;
  const QString statement =
      updateHead_ + QLatin1Char(' ') + richconst::StripListSeparator(built.list) + QStringLiteral(" WHERE ") + updateCond_;
  return !db().Execute(statement, QStringLiteral("CForm.ExecuteUpdate"), built.params + updateParams_);
}

bool CForm::ExecuteInsert() {
  if (insertColumns_.empty()) return false;
  if (insertKind_ == 2) {
    PlainBox(QStringLiteral("CForm.ExecuteInsert: Not supporting Select based inserts yet - try it later amigo!"));
    return false;
  }
  if (insertValues_.size() < insertColumns_.size()) {
    lastError_ = QStringLiteral("CForm.ExecuteInsert: The insert statement has fewer values than columns.");
    return false;
  }
  QString columns;
  QString values;
  sql::Params params;
  for (size_t i = 0; i < insertColumns_.size(); ++i) {
    const CSQL &piece = insertValues_[i];
    QString value = piece.SQL();
    if (piece.Insert()) {
      const auto v = pieceValue(piece);
      if (!v) {
        bindtemplate::ShowNoFieldInfo(QStringLiteral("CForm.ExecuteInsert"), QStringLiteral("insert statement"),
                                      piece.FName());
        return false;
      }
      if (v->key && (v->sql.isEmpty() || v->sql == QLatin1String("''"))) {
        lastError_ = QStringLiteral("CForm.ExecuteInsert: Got a Key field in the insert statement and there is no data for that field.");
        return false;
      }
      if (v->sql.isEmpty()) continue;  // left out with its column
      value += QStringLiteral("?");
      params << v->bound;
    }
    columns += QStringLiteral(", ") + insertColumns_[i].SQL();
    values += QStringLiteral(", ") + value;
  }
  if (IsBlank(columns)) return false;
  const QString statement = insertHead_ + QLatin1Char(' ') + richconst::StripListSeparator(columns) + QLatin1Char(' ') +
                            insertMiddle_ + QLatin1Char(' ') + richconst::StripListSeparator(values) +
                            QLatin1Char(')');
  return !db().Execute(statement, QStringLiteral("CForm.ExecuteInsert"), params);
}

bool CForm::ExecuteDelete() {
  if (delete_.empty()) return false;
  QString text;
  sql::Params params;
  bool whereSeen = false;
  for (const CSQL &piece : delete_) {
    text += piece.SQL();
    if (text.contains(QLatin1String("WHERE "))) whereSeen = true;
    if (!piece.Insert()) continue;
    if (piece.Grid()) {
      PlainBox(QStringLiteral("CForm.ExecuteDelete: ERROR - Form level Delete cannot have grid fields in it."));
      return false;
    }
    const auto v = pieceValue(piece);
    if (!v) {
      bindtemplate::ShowNoFieldInfo(QStringLiteral("ExecuteConditionalSelect"), QStringLiteral("select clause"),
                                    piece.FName());
      return false;
    }
    if (v->key && whereSeen && (v->sql.isEmpty() || v->sql == QLatin1String("''"))) {
      lastError_ = QStringLiteral("CForm.ExecuteDelete: Got a Key field in the WHERE clause and there is no data for that field.");
      return false;
    }
    text += QStringLiteral("?");
    params << v->bound;
  }
  if (text.isEmpty()) return false;
  const bool ok = !db().Execute(text + QStringLiteral(" WHERE ") + deleteCond_, QStringLiteral("CForm.ExecuteDelete"),
                                params + deleteParams_);
  requery();
  return ok;
}


// ---- navigation

bool CForm::findFirst(const QString &criteria, const sql::Params &params) {
  if (!recordsetOpen_ || !recordset_) return false;
  // The rows of the open select that meet the criteria; the first row of
  // the recordset among them becomes the current row.
  sql::Params all;
  const QString statement = bindtemplate::Narrowed(select_, selectCond_, openedParams_, criteria, params, all);
  Recordset matches;
  if (!db().OpenSnap(matches, statement, all)) return false;
  QList<QList<QVariant>> rows;
  for (matches->moveFirst(); !matches->eof(); matches->moveNext()) {
    QList<QVariant> row;
    for (int i = 0; i < matches->fieldCount(); ++i) row << matches->value(i);
    rows << row;
  }
  db().CloseSnap(matches);
  if (rows.isEmpty()) return false;
  for (recordset_->moveFirst(); !recordset_->eof(); recordset_->moveNext()) {
    QList<QVariant> row;
    for (int i = 0; i < recordset_->fieldCount(); ++i) row << recordset_->value(i);
    if (rows.contains(row)) return true;
  }
  recordset_->moveFirst();
  return false;
}

bool CForm::RepositionRecordset() {
  if (criteria_.empty()) return false;
  QString criteria;
  sql::Params params;
  for (const CSQL &piece : criteria_) {
    criteria += QLatin1Char(' ') + piece.SQL();
    if (const CFormFld *f = Field(piece.FName())) {
      criteria += QStringLiteral(" ?");
      params << f->GetDataValue();
    }
  }
  if (!findFirst(criteria, params)) return false;
  for (auto &[name, f] : fields_) f->ResetPriorValue();
  state_ = 1;
  return true;
}

int CForm::MoveToNext() {
  if (!recordsetOpen_ || !recordset_ || recordset_->eof()) return 0;
  recordset_->moveNext();
  return 2;
}

int CForm::MoveToSearch(const QString &strSearch, const sql::Params &params) {
  if (!recordsetOpen_ || !recordset_ || recordset_->eof()) return 0;
  findFirst(strSearch, params);
  return 2;
}

bool CForm::MoveToFirst() {
  if (!recordsetOpen_ || !recordset_ || recordset_->bof()) return false;
  recordset_->moveFirst();
  return true;
}

int CForm::GetRecordNum() const {
  if (!recordsetOpen_ || !recordset_ || recordset_->recordCount() == 0) return -1;
  return recordset_->position() + 1;
}

void CForm::SetNumRecs(int) {
  bindtemplate::RefuseSetNumRecs();
}
