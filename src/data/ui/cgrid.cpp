/*
 * Binds the rows of a select to a table widget and writes single rows back. SetFormObj and
 * AddField come before the template setters, which check their tokens against the form and the
 * fields; ExecuteSelect then opens the recordset and LoadToGrid fills the cells. SetNewRow looks
 * the chosen row up through RepositionRecordset, which sets state_ to 1 for a row found and 2 for
 * one not found, and SaveCurrentRow updates or inserts by that state. Cell values are read at
 * row_, the row last handed in. Rows and columns count from 1 here.
 */
#include "data/ui/cgrid.h"

#include <QAbstractButton>
#include <QTableWidget>

#include "data/bindtemplate.h"
#include "data/bindvalues.h"
#include "data/statements.h"
#include "data/richconst_common.h"
#include "data/richconst_format.h"
#include "data/ui/cform.h"
#include "platform/sqltable.h"

namespace {

using bindtemplate::IsBlank;
using bindtemplate::Kind;
using bindtemplate::PlainBox;

const QString kBinding = QStringLiteral("CGrid");

// The text a cell shows for a column value. Yes/no columns show their
// stored -1/0, so that a check cell given a false value stays unmarked;
// a null shows as an empty cell whatever the type.
QString cellText(const QVariant &v, const QString &declared) {
  if (v.isNull()) return {};
  if (!declared.isEmpty()) {
    const sql::ColumnDef col = sql::columnFromDeclared(QString(), declared);
    // Any nonzero value is brought to "-1", so a stored 1 and a stored -1 look alike to the cell.
    if (col.type == sql::ColumnType::Boolean) return v.toLongLong() != 0 ? QStringLiteral("-1") : QStringLiteral("0");
  }
  return binding::ColumnText(v, declared);
}

// The binding counts from 1 and Qt from 0: row 1, column 3 is item(0, 2). The answer is null
// without a grid and also for a cell that never got an item.
QTableWidgetItem *itemAt(const QTableWidget *grid, int row, int column) {
  return grid ? grid->item(row - 1, column - 1) : nullptr;
}

// The grid must not be null here. A new item passes to the table, which deletes it.
QTableWidgetItem *ensureItem(QTableWidget *grid, int row, int column) {
  QTableWidgetItem *item = grid->item(row - 1, column - 1);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row - 1, column - 1, item);
  }
  return item;
}

}  // namespace

void CGridFld::SetField(const QString &name, int fieldType, bool key, int column, int displayType, int setting,
                        int lockAlso) {
  name_ = name;
  type_ = fieldType;
  key_ = key;
  column_ = column;
  display_ = displayType;
  setting_ = setting;
  lockAlso_ = lockAlso;
}

// The text that goes into statements. A button cell gives its button's caption, or the item's text
// when no button sits in the cell; a row number is computed from the row and needs no cell. Check
// cells fall to the default and give empty text.
QString CGridFld::raw(const QTableWidget *grid, int row) const {
  switch (display_) {
    case TextCell: {
      const auto *item = itemAt(grid, row, column_);
      return item ? item->text() : QString();
    }
    case ButtonCell: {
      if (grid) {
        if (auto *b = qobject_cast<QAbstractButton *>(grid->cellWidget(row - 1, column_ - 1))) return b->text();
      }
      const auto *item = itemAt(grid, row, column_);
      return item ? item->text() : QString();
    }
    case RowNumber:
      return QString::number(row);
    default:
      return {};
  }
}

QString CGridFld::GetDataSql(const QTableWidget *grid, int row) const {
  const QString text = raw(grid, row);
  if (type_ == binding::Amount) {
    // An amount is never NULL: an empty cell or a text such as "abc" is written as 0.00.
    const QString t = text.trimmed();
    return t.isEmpty() || !binding::IsNumberText(t) ? QStringLiteral("0.00") : binding::FormatAmount(t);
  }
  // Grid fields know no "0 when empty" whole-number rule: any type but text,
  // date and amount is a plain value, NULL when empty.
  const int type = (type_ == binding::Text || type_ == binding::Date) ? type_ : 0;
  return binding::ForType(text, type, true).sql;
}

// The value to bind for the same cell GetDataSql writes as text. Both must reduce the type in the
// same way, because fieldValue puts the two results side by side in one PieceValue.
QVariant CGridFld::GetDataValue(const QTableWidget *grid, int row) const {
  const QString text = raw(grid, row);
  if (type_ == binding::Amount) return GetDataSql(grid, row);
  const int type = (type_ == binding::Text || type_ == binding::Date) ? type_ : 0;
  return binding::ForType(text, type, true).bound;
}

// What the cell shows, as kept for the prior value. Unlike raw, it reads the mark of a check cell
// and gives nothing for a row number.
QString CGridFld::GetData(const QTableWidget *grid, int row) const {
  if (display_ == ButtonCell) return raw(grid, row);
  if (display_ != TextCell && display_ != CheckCell) return {};
  const auto *item = itemAt(grid, row, column_);
  return item ? item->text() : QString();
}

void CGridFld::lock(QTableWidget *grid, int row, int column, bool locked) const {
  // The editable flag lives on the item, so an empty cell needs one before it can be locked. The
  // other flags are kept.
  QTableWidgetItem *item = ensureItem(grid, row, column);
  item->setFlags(locked ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
}

void CGridFld::PutData(QTableWidget *grid, int row, const QString &value) {
  if (!grid) return;
  switch (display_) {
    case TextCell:
      ensureItem(grid, row, column_)->setText(value);
      break;
    case ButtonCell:
      if (auto *b = qobject_cast<QAbstractButton *>(grid->cellWidget(row - 1, column_ - 1))) b->setText(value);
      else ensureItem(grid, row, column_)->setText(value);
      break;
    case CheckCell: {
      const bool marked = value != QLatin1String("0");
      ensureItem(grid, row, column_)->setText(marked ? QStringLiteral("x") : QString());
      // Setting -1 locks the cell whatever its mark, -3 only a marked one and -2 only an unmarked
      // one. With -3, a loaded "-1" shows "x" and is locked, while "0" leaves the cell empty and
      // editable.
      const bool locked = marked ? (setting_ == -1 || setting_ == -3) : (setting_ == -1 || setting_ == -2);
      lock(grid, row, column_, locked);
      // The companion column is only ever locked here; a later value that unlocks this cell does
      // not unlock that one.
      if (locked && lockAlso_ > 0) lock(grid, row, lockAlso_, true);
      break;
    }
    default:
      break;
  }
}

// A text comes back quoted for use in SQL; other types come back as they were kept.
QString CGridFld::PriorValue() const { return type_ == binding::Text ? binding::Quoted(prior_) : prior_; }

bool CGridFld::ResetPriorValue(const QTableWidget *grid, int row) {
  prior_ = GetData(grid, row);
  return true;
}

CGrid::CGrid() = default;

CGrid::~CGrid() {
  if (recordsetOpen_ && recordset_) db().CloseRecordSet(recordset_);
}

void CGrid::SetGrid(QTableWidget *grid, const QString &gridName) {
  grid_ = grid;
  gridName_ = gridName;
}

bool CGrid::AddField(const QString &name, int fieldType, bool key, int column, int displayType, int setting,
                     int lockAlso) {
  auto field = std::make_unique<CGridFld>();
  const QString upper = name.toUpper();
  field->SetField(upper, fieldType, key, column, displayType, setting, lockAlso);
  // emplace keeps the first field registered under a name, and a second one is discarded. The
  // answer is false in either case.
  fields_.emplace(upper, std::move(field));
  return false;
}

CGridFld *CGrid::Field(const QString &name) const {
  const auto it = fields_.find(name.toUpper());
  return it == fields_.end() ? nullptr : it->second.get();
}

// Shows a message for an unknown name, which suits the parsing of templates; the code that reads
// values uses the silent Field instead.
bool CGrid::CheckFieldExists(const QString &name) {
  if (Field(name)) return true;
  bindtemplate::ShowMissingField(kBinding, name);
  return false;
}

// Reads from row_, so the caller must have set it. key is left untouched when the field is
// unknown.
QString CGrid::GetGridData(const QString &name, bool &gotIt, bool &key) const {
  const CGridFld *f = Field(name);
  if (!f) {
    gotIt = false;
    return {};
  }
  gotIt = true;
  key = f->KEY();
  return f->GetDataSql(grid_, row_);
}

QVariant CGrid::GetGridValue(const QString &name, bool &gotIt) const {
  const CGridFld *f = Field(name);
  gotIt = f != nullptr;
  return f ? f->GetDataValue(grid_, row_) : QVariant();
}

// The form is only referred to, so it must outlive its use here. Set it before any template with
// plain tokens, as without a form each of those is refused.
void CGrid::SetFormObj(CForm *form) { form_ = form; }

QString CGrid::GetFormData(const QString &name, bool &gotIt, bool &key) const {
  // gotIt and key are not written without a form; fieldValue relies on having set both to false
  // beforehand.
  if (!form_) return {};
  return form_->GetFormData(name, gotIt, key);
}

// ---- templates

bindtemplate::Fields CGrid::templateFields() {
  bindtemplate::Fields f;
  f.binding = kBinding;
  // A qualified token is judged by its field name alone; its grid name is not compared with
  // gridName_.
  f.knowsQualified = [this](Kind, const QString &field) { return CheckFieldExists(field); };
  f.knowsPlain = [this](Kind, const QString &name) { return form_ && form_->CheckFieldExists(name); };
  f.grid = true;
  return f;
}

void CGrid::SetSelectOrderBy(const QString &text) {
  const QString upper = text.toUpper();
  const qsizetype at = upper.indexOf(QLatin1String("ORDER BY "));
  // The nine characters of "ORDER BY " are cut off because SelectStatement adds them again: "order
  // by name" is kept as "NAME".
  orderBy_ = at < 0 ? upper : upper.mid(at + 9);
}

bool CGrid::SetSelect(const QString &strIn) {
  QString part;
  if (!bindtemplate::SplitAtWhere(kBinding, Kind::Select, strIn.toUpper(), part, selectWhere_)) return false;
  // Parameters of an earlier condition end here, so SetSelectWhere has to follow SetSelect.
  selectParams_.clear();
  // A new template replaces the pieces of the one before.
  select_.clear();
  selectColumns_ = 0;
  return bindtemplate::ParseTokens(Kind::Select, part, templateFields(), select_, &selectColumns_);
}

void CGrid::SetSelectWhere(const QString &text, const sql::Params &params) {
  const qsizetype at = text.indexOf(QLatin1String("WHERE "));
  // Everything up to and including "WHERE " goes: "WHERE ID = ?" is kept as "ID = ?". Only upper
  // case is matched, and the text is not upper-cased.
  selectWhere_ = at < 0 ? text : text.mid(at + 6);
  selectParams_ = params;
}

bool CGrid::SetUpdate(const QString &strIn) {
  // Cleared before the split, so a refused template leaves no pieces and ExecuteUpdate answers
  // false instead of running the earlier one.
  update_.clear();
  const auto parts = bindtemplate::SplitUpdate(kBinding, strIn.toUpper());
  if (!parts) return false;
  updateHead_ = parts->head;
  // Kept with its tokens unfilled; conditionWithValues puts in the row's values at each update.
  updateWhere_ = parts->condition;
  return bindtemplate::ParseTokens(Kind::Update, parts->list, templateFields(), update_);
}

bool CGrid::SetInsert(const QString &strIn) {
  insert_.clear();
  return bindtemplate::ParseTokens(Kind::Insert, strIn.toUpper(), templateFields(), insert_);
}

bool CGrid::SetCriteria(const QString &strIn) {
  criteria_.clear();
  return bindtemplate::ParseTokens(Kind::Criteria, strIn.toUpper(), templateFields(), criteria_);
}

// ---- select and load

QString CGrid::SelectStatement() const {
  QString statement = bindtemplate::Joined(select_);
  if (!IsBlank(selectWhere_)) statement += QStringLiteral(" WHERE ") + selectWhere_;
  if (!IsBlank(orderBy_)) statement += QStringLiteral(" ORDER BY ") + orderBy_;
  return statement;
}

bool CGrid::ExecuteSelect() {
  if (select_.empty()) return false;
  if (recordsetOpen_ && recordset_) db().CloseRecordSet(recordset_);
  recordsetOpen_ = false;
  // Parameters go along only when the statement has the WHERE that uses them.
  const sql::Params params = IsBlank(selectWhere_) ? sql::Params{} : selectParams_;
  if (!db().OpenRecordSet(recordset_, SelectStatement(), 2, params)) return false;
  recordsetOpen_ = true;
  numRecs_ = recordset_->recordCount() < 1 ? 0 : recordset_->recordCount();
  recordset_->moveFirst();
  return true;
}

bool CGrid::LoadToGrid(int row) {
  if (!grid_) return false;
  // The row count is set before the checks, so a select without rows also empties the grid.
  grid_->setRowCount(numRecs_);
  if (numRecs_ == 0 || !recordsetOpen_ || !recordset_) return false;
  // Only -1 asks for the cells to be filled; any other row number just sizes the grid.
  if (row != -1) return true;
  recordset_->moveFirst();
  for (int gridRow = 1; !recordset_->eof(); ++gridRow, recordset_->moveNext()) {
    for (int i = 1; i <= selectColumns_ && i <= int(select_.size()) && i <= recordset_->fieldCount(); ++i) {
      CGridFld *f = Field(select_[size_t(i - 1)].FName());
      if (!f) continue;
      const QString text = cellText(recordset_->value(i - 1), recordset_->declaredType(i - 1));
      f->PutData(grid_, gridRow, text);
      // Prior values describe a single row. After a load that is the first, until
      // RepositionRecordset takes them from another.
      if (gridRow == 1) f->SetPriorValue(text);
    }
  }
  recordset_->moveFirst();
  return true;
}

// Empties the texts but keeps rows, items and buttons, and with them any locks on cells.
void CGrid::ClearGrid() {
  if (!grid_) return;
  for (int r = 0; r < grid_->rowCount(); ++r) {
    for (int c = 0; c < grid_->columnCount(); ++c) {
      if (auto *b = qobject_cast<QAbstractButton *>(grid_->cellWidget(r, c))) b->setText(QString());
      else if (QTableWidgetItem *item = grid_->item(r, c)) item->setText(QString());
    }
  }
}

void CGrid::SetNumRecs(int) { bindtemplate::RefuseSetNumRecs(); }

// ---- statements

std::optional<CGrid::PieceValue> CGrid::fieldValue(const QString &gridName, const QString &field) const {
  bool gotIt = false;
  bool key = false;
  PieceValue v;
  // A token with a grid name takes its value from the current grid row, a plain one from the form.
  if (!gridName.isEmpty()) {
    v.sql = GetGridData(field, gotIt, key);
    if (gotIt) v.bound = GetGridValue(field, gotIt);
  } else {
    v.sql = GetFormData(field, gotIt, key);
    // form_ cannot be null here, since GetFormData leaves gotIt false without a form.
    if (gotIt) v.bound = form_->Field(field)->GetDataValue();
  }
  if (!gotIt) return std::nullopt;
  v.key = key;
  v.screen = gridName.isEmpty();
  return v;
}

// Turns "ID = <<G.ID>> AND YR = <<YR>>" into "ID = ? AND YR = ?" and appends the two values in
// that order. An unknown field shows a message and gives no condition, so the caller must not run
// the statement.
std::optional<QString> CGrid::conditionWithValues(const QString &condition, sql::Params &params,
                                                 const QString &step) const {
  // Each "<<FIELD>>" of the condition takes the current row's value.
  QString out;
  qsizetype at = 0;
  while (true) {
    const qsizetype open = condition.indexOf(QLatin1String("<<"), at);
    if (open < 0) break;
    const qsizetype close = condition.indexOf(QLatin1String(">>"), open + 2);
    // An opening mark that is never closed stays in the condition as plain text.
    if (close < 0) break;
    const QString name = condition.mid(open + 2, close - open - 2).trimmed();
    const SqlHelp::QualifiedName q = SqlHelp::SplitQualified(name);
    const auto v = fieldValue(q.grid, q.field);
    if (!v) {
      bindtemplate::ShowNoFieldInfo(step, QStringLiteral("select clause"), name);
      return std::nullopt;
    }
    out += condition.mid(at, open - at) + QStringLiteral("?");
    params << v->bound;
    at = close + 2;
  }
  return out + condition.mid(at);
}

bool CGrid::ExecuteUpdate(int row) {
  row_ = row;
  if (update_.empty()) return false;
  const QString step = QStringLiteral("CGrid.ExecuteUpdate");
  bindtemplate::UpdateList built = bindtemplate::BuildUpdateList(
      update_, [this](const CSQL &piece) { return fieldValue(piece.GridName(), piece.FName()); });
  if (built.unknown) {
    bindtemplate::ShowNoFieldInfo(step, QStringLiteral("select clause"), built.unknown->FName());
    return false;
  }
  // Nothing is written when a key is blank or no column is left to set.
  if (built.blankKey || built.list.isEmpty()) return false;
  // The condition's values are appended after those of the list because its question marks come
  // later in the statement.
  const auto condition = conditionWithValues(updateWhere_, built.params, step);
  if (!condition) return false;
  const QString statement =
      updateHead_ + QLatin1Char(' ') + richconst::StripListSeparator(built.list) + QStringLiteral(" WHERE ") + *condition;
  return !db().Execute(statement, step, built.params);
}

bool CGrid::ExecuteInsert(int row) {
  row_ = row;
  if (insert_.empty()) return false;
  QString statement;
  sql::Params params;
  for (const CSQL &piece : insert_) {
    statement += piece.SQL();
    // Such a piece adds only its SQL text and binds nothing.
    if (!piece.Insert()) continue;
    const auto value = fieldValue(piece.GridName(), piece.FName());
    if (!value) {
      bindtemplate::ShowNoFieldInfo(QStringLiteral("CGrid.ExecuteInsert"), QStringLiteral("select clause"),
                                    piece.FName());
      return false;
    }
    statement += QStringLiteral("?");
    params << value->bound;
  }
  // With no value bound, nothing is run and the answer is still true.
  if (params.isEmpty()) return true;
  return !db().Execute(statement, QStringLiteral("CGrid.ExecuteInsert"), params);
}

bool CGrid::SaveCurrentRow(int row) {
  switch (state_) {
    case 1:
      return ExecuteUpdate(row);
    case 2: {
      // The state returns to 1 before the insert, whatever its outcome, so another save without a
      // new lookup is an update. The select is then run again to renew the recordset and its
      // count; the grid is not refilled, and the answer is the insert's.
      state_ = 1;
      const bool ok = ExecuteInsert(row);
      ExecuteSelect();
      return ok;
    }
    default:
      PlainBox(QStringLiteral("CGrid.SaveCurrentRow: m_State has an invalid value!"));
      return false;
  }
}

bool CGrid::SetNewRow(int row, int column) {
  if (row < 1) return true;
  RepositionRecordset(row);
  // Needed although RepositionRecordset also sets row_, because it returns before doing so when
  // there are no criteria. It also comes before setCurrentCell, whose signals may run the window's
  // handlers.
  row_ = row;
  if (grid_) grid_->setCurrentCell(row - 1, column - 1);
  return true;
}

// Finds out whether the grid row exists in the database. The early returns leave state_ and the
// prior values unchanged. Despite the name, recordset_ is not moved: the search uses a snapshot of
// its own.
bool CGrid::RepositionRecordset(int row) {
  if (criteria_.empty()) return false;
  row_ = row;
  QString criteria;
  sql::Params params;
  for (const CSQL &piece : criteria_) {
    criteria += piece.SQL();
    if (piece.FName().isEmpty()) continue;
    bool gotIt = false;
    const QVariant v = GetGridValue(piece.FName(), gotIt);
    if (!gotIt) return false;
    criteria += QStringLiteral("?");
    params << v;
  }
  if (IsBlank(criteria) || !recordsetOpen_) return false;

  // The record of the row is among the select's rows that meet the criteria.
  sql::Params all;
  // Searching within the select's own condition keeps a record outside the shown rows from
  // counting as a match.
  const QString statement = bindtemplate::Narrowed(select_, selectWhere_, selectParams_, criteria, params, all);
  Recordset matches;
  bool found = false;
  // A snapshot that cannot be opened counts as no match.
  if (db().OpenSnap(matches, statement, all)) {
    found = !matches->eof();
    db().CloseSnap(matches);
  }
  if (!found) {
    // A row without a record has no earlier values, and state 2 makes the next SaveCurrentRow
    // insert it.
    for (auto &[name, f] : fields_) f->ClearPriorValue();
    state_ = 2;
    return false;
  }
  // The prior values are taken from the grid's cells, not from the record just found.
  for (auto &[name, f] : fields_) f->ResetPriorValue(grid_, row_);
  state_ = 1;
  return true;
}
