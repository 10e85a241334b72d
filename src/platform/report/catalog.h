#pragma once
// The report names the program runs, each mapped to a layout, the paper it
// is printed on and the copy it is.
#include <QHash>
#include <QString>
#include <optional>

namespace report {

enum class Paper { PrePrinted, Blank };

struct CatalogEntry {
  QString name;
  QString layout;   // the layout file, relative to the catalog's folder
  Paper paper = Paper::PrePrinted;
  QString copy;     // "A", "B", "1", "B2", ... empty for lists
  QString caption;  // the copy caption blank paper shows
};

class Catalog {
 public:
  // Reads catalog.json in folder; an empty catalog with *error set when it
  // cannot be read.
  static Catalog load(const QString &folder, QString *error = nullptr);
  static Catalog parse(const QByteArray &json, const QString &folder, QString *error = nullptr);

  // Report names are matched without regard to letter case.
  std::optional<CatalogEntry> find(const QString &name) const;
  QString layoutPath(const CatalogEntry &entry) const;
  int size() const { return int(entries_.size()); }

 private:
  QString folder_;
  QHash<QString, CatalogEntry> entries_;  // by lower-case name
};

}  // namespace report
