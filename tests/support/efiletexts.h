#pragma once
// The e-file builds with their whole text kept in memory, for the tests
// that read it back line by line (the program writes it to a file).
#include <QBuffer>
#include <QString>

#include "efile/irs/firebuild.h"
#include "efile/ssa/efw2build.h"

namespace efiletexts {

// A build and its text: the record lines, each ending in CR LF; empty
// when the build was refused.
template <class B>
struct Text : B {
  QString text;
};

template <class B, class Request, class Run>
Text<B> Built(const Request &request, Run run) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  Text<B> out{run(request, buffer), {}};
  if (out.status.ok()) out.text = QString::fromLatin1(buffer.data());
  return out;
}

inline Text<irs::Build> BuildFire(const irs::Request &request) {
  return Built<irs::Build>(request, [](const irs::Request &r, QIODevice &d) { return irs::BuildFire(r, d); });
}

inline Text<efw2::Build> BuildEfw2(const efw2::Request &request) {
  return Built<efw2::Build>(request, [](const efw2::Request &r, QIODevice &d) { return efw2::BuildEfw2(r, d); });
}

}  // namespace efiletexts
