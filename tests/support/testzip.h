#pragma once
// A zip package put together part by part, each part stored or deflated,
// so that a test knows exactly what a reader meets.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace testzip {

struct Part {
  QString name;
  QByteArray data;
  bool deflate = true;
};

struct Package {
  QByteArray bytes;
  QHash<QString, qsizetype> dataAt;  // where each part's (packed) content begins
};

Package Zip(const std::vector<Part> &parts);

}  // namespace testzip
