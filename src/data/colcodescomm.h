#pragma once
// One asset code with its active flag and the grid cell that shows it.
#include <QString>
#include <QVariant>
#include <cstdint>

class ColCodesComm {
 public:
  QString AssetCode() const { return assetCode_; }
  void AssetCode(const QString &strAssetCode) { assetCode_ = strAssetCode; }
  // The flag is kept as given; reading converts it to a truth value.
  bool CommActive() const { return commActive_.toBool(); }
  void CommActive(const QVariant &bCommVal) { commActive_ = bCommVal; }
  std::int32_t Row() const { return row_; }
  void Row(std::int32_t inRow) { row_ = inRow; }
  std::int32_t Col() const { return col_; }
  void Col(std::int32_t inCol) { col_ = inCol; }

 private:
  QString assetCode_;
  std::int32_t col_ = -1;
  std::int32_t row_ = -1;
  QVariant commActive_ = false;
};
