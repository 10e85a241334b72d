#pragma once
// One location entry: a code, a label, a type and three flags.
#include <QString>
#include <cstdint>

class CLocRecs {
 public:
  void AddData(std::int32_t nLCode, const QString &strLoc, const QString &strType, bool bNew, bool bHasAssets,
               bool bZapIt) {
    locCode_ = nLCode;
    locLabel_ = strLoc;
    locType_ = strType;
    isNew_ = bNew;
    hasAssets_ = bHasAssets;
    zapIt_ = bZapIt;
  }

  bool IsNew() const { return isNew_; }
  void IsNew(bool value) { isNew_ = value; }
  bool HasAssets() const { return hasAssets_; }
  void HasAssets(bool value) { hasAssets_ = value; }
  bool ZapIt() const { return zapIt_; }
  void ZapIt(bool value) { zapIt_ = value; }
  std::int32_t LocCode() const { return locCode_; }
  void LocCode(std::int32_t value) { locCode_ = value; }
  QString LocType() const { return locType_; }
  void LocType(const QString &value) { locType_ = value; }
  QString LocLabel() const { return locLabel_; }
  void LocLabel(const QString &value) { locLabel_ = value; }

 private:
  std::int32_t locCode_ = 0;
  QString locLabel_;
  QString locType_;
  bool isNew_ = false;
  bool hasAssets_ = false;
  bool zapIt_ = false;
};
