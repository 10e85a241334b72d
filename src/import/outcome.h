#pragma once
// What a whole import answers the import screen.
#include <QString>

#include "data/savefailure.h"
#include "import/importmodule.h"

namespace imports {

struct ImportOutcome {
  enum class State {
    Imported,  // committed; counts say what was read, refused and posted
    NoRows,    // the sheet gave no row to import (wrong sheet, empty rows): nothing changed
    Failed,    // a step failed: nothing was changed
  };
  State state = State::Imported;
  QString failedStep;  // Failed: what the import was doing ("posting the returns")
  Counts counts;
  MovedRecipients moved;  // recipients held before that took a new address
  qint64 postMs = 0;  // how long the post (recipients, returns, transmittals) took

  bool imported() const { return state == State::Imported; }
  // What a user cannot see from the counts: recipients held before that
  // took the sheet's address, which their returns saved before keep
  // (empty when none did).
  QString MovedMessage() const;
  // "The import stopped while posting the returns. Nothing was changed."
  QString FailureMessage() const {
    return SaveFailure(QStringLiteral("The import stopped while %1").arg(failedStep));
  }
};

}  // namespace imports
