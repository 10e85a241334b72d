#pragma once
// The e-file text builds, one per form code. The W-2 build (the SSA wage
// file) is here from the start; the IRS builds are registered by their
// library at start-up (RegisterBuild for each of its form codes).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/keys.h"
#include "data/result.h"
#include "efile/problems.h"

namespace efileservice {

using ReturnKey = ::ReturnKey;

struct BuildRequest {
  QString form;          // form code: "W2", "1099MISC" ...
  QList<PayerId> payers;  // in the order of their blocks in the file
  // With one payer: only these returns (empty: every return to send).
  QList<ReturnKey> returns;
};

// A return the text carries.
struct SentReturn {
  PayerId companyId = 0;
  qint64 persId = 0;
  QString idClient;
};

struct BuiltFile {
  result::Result status;  // Refused: the message naming payer, recipient and box
  QString text;           // the record lines, each ending in CR LF
  QList<PayerId> payersBuilt;
  QList<SentReturn> returns;  // exactly the returns in the text
  QStringList notices;        // payers left out, and why
  QList<efile::Problem> problems;  // Refused: every problem of the selection
};

// Builds the text (in one transaction over the staging tables, which must
// be set up); marks nothing.
using BuildFunction = std::function<BuiltFile(const BuildRequest &)>;

void RegisterBuild(const QString &formCode, BuildFunction build);
// The build of a form code, or an empty function.
BuildFunction FindBuild(const QString &formCode);

}  // namespace efileservice
