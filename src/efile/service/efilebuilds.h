#pragma once
// The e-file text builds, one per form code: the W-2 build (the SSA wage
// file) and the IRS build of each form the program e-files to the IRS are
// here from the start; a ReplacedBuild puts another in a form's place for
// as long as it lives.
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/keys.h"
#include "efile/builttext.h"

namespace efileservice {

using ReturnKey = ::ReturnKey;

struct BuildRequest {
  QString form;          // form code: "W2", "1099MISC" ...
  QList<PayerId> payers;  // in the order of their blocks in the file
  // With one payer: only these returns (empty: every return to send).
  QList<ReturnKey> returns;
};

using SentReturn = ::SentReturn;

// What a build answers: `returns` are exactly the returns in the text.
using BuiltFile = efile::BuiltText;

// Builds the text (in one transaction over the staging tables, which must
// be set up) and writes its record lines, each ending in CR LF, to the
// device as they are made; marks nothing. After a refusal the device holds
// the start of a text that must not be used.
using BuildFunction = std::function<BuiltFile(const BuildRequest &, QIODevice &text)>;

// Puts `build` in the place of a form code's build, and the one before it
// back when it ends, so a replacement never outlives what it captured.
class ReplacedBuild {
 public:
  ReplacedBuild(const QString &formCode, BuildFunction build);
  ~ReplacedBuild();
  ReplacedBuild(const ReplacedBuild &) = delete;
  ReplacedBuild &operator=(const ReplacedBuild &) = delete;

 private:
  QString code_;
  BuildFunction before_;
};

// The build of a form code, or an empty function.
BuildFunction FindBuild(const QString &formCode);

}  // namespace efileservice
