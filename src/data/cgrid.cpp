#include "data/cgrid.h"

#include <QAbstractButton>
#include <QTableWidget>

#include "data/bindvalues.h"
#include "data/cform.h"
#include "platform/prompt.h"

namespace {

QTableWidgetItem *itemAt(const QTableWidget *grid, int row, int column) {
  return grid ? grid->item(row - 1, column - 1) : nullptr;
}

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
    const QString t = text.trimmed();
    return t.isEmpty() || !binding::IsNumberText(t) ? QStringLiteral("0.00") : binding::FormatAmount(t);
  }
  // Grid fields know no "0 when empty" whole-number rule: any type but text,
  // date and amount is a plain value, NULL when empty.
  const int type = (type_ == binding::Text || type_ == binding::Date) ? type_ : 0;
  return binding::ForType(text, type, true).sql;
}

QVariant CGridFld::GetDataValue(const QTableWidget *grid, int row) const {
  const QString text = raw(grid, row);
  if (type_ == binding::Amount) return GetDataSql(grid, row);
  const int type = (type_ == binding::Text || type_ == binding::Date) ? type_ : 0;
  return binding::ForType(text, type, true).bound;
}

QString CGridFld::GetData(const QTableWidget *grid, int row) const {
  if (display_ == ButtonCell) return raw(grid, row);
  if (display_ != TextCell && display_ != CheckCell) return {};
  const auto *item = itemAt(grid, row, column_);
  return item ? item->text() : QString();
}

void CGridFld::lock(QTableWidget *grid, int row, int column, bool locked) const {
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
      const bool locked = marked ? (setting_ == -1 || setting_ == -3) : (setting_ == -1 || setting_ == -2);
      lock(grid, row, column_, locked);
      if (locked && lockAlso_ > 0) lock(grid, row, lockAlso_, true);
      break;
    }
    default:
      break;
  }
}

QString CGridFld::PriorValue() const { return type_ == binding::Text ? binding::Quoted(prior_) : prior_; }

bool CGridFld::ResetPriorValue(const QTableWidget *grid, int row) {
  prior_ = GetData(grid, row);
  return true;
}

CGrid::CGrid() = default;
CGrid::~CGrid() = default;

void CGrid::SetGrid(QTableWidget *grid, const QString &gridName) {
  grid_ = grid;
  gridName_ = gridName;
}

bool CGrid::AddField(const QString &name, int fieldType, bool key, int column, int displayType, int setting,
                     int lockAlso) {
  auto field = std::make_unique<CGridFld>();
  const QString upper = name.toUpper();
  field->SetField(upper, fieldType, key, column, displayType, setting, lockAlso);
  fields_.emplace(upper, std::move(field));
  return false;
}

CGridFld *CGrid::Field(const QString &name) const {
  const auto it = fields_.find(name.toUpper());
  return it == fields_.end() ? nullptr : it->second.get();
}

bool CGrid::CheckFieldExists(const QString &name) {
  if (Field(name)) return true;
  prompt::msgBox(QStringLiteral("CGrid.CheckFieldExists : ERROR - Found field called ") + name +
                 QStringLiteral(" in the SQL statement but the field does not exist in the Grid Fields collection."));
  return false;
}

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

void CGrid::PutDataToGrid(const QString &name, const QString &value, int row) {
  if (CGridFld *f = Field(name)) f->PutData(grid_, row, value);
}

void CGrid::SetFormObj(CForm *form) { form_ = form; }

void CGrid::ClearFormObj() { form_ = nullptr; }

QString CGrid::GetFormData(const QString &name, bool &gotIt, bool &key) const {
  if (!form_) return {};
  return form_->GetFormData(name, gotIt, key);
}
