#pragma once
// The problems a build finds in the returns it was given. A build checks
// the whole selection before anything is written or sent: each problem is
// noted and the checks go on, so the user sees every problem of the run in
// one list; a build that noted any writes nothing.
#include <QList>
#include <QString>

namespace efile {

struct Problem {
  QString payer;      // the payer's name
  QString recipient;  // empty: the payer's own data
  QString form;       // "W-2", "1099-MISC"; empty for the payer's own data
  QString box;        // "Box \"d Control number\"", "The city"
  QString what;       // what is wrong with it
  QString message;    // the whole sentence, as a single refusal says it
  // The payer's key where the problem is in his own data (recipient empty):
  // the payer screen mends it. 0: unknown.
  qint64 payerKey = 0;
};

// While one lives, Refuse notes problems in its list instead of ending the
// build. Scopes do not nest: a build opens one.
class ProblemScope {
 public:
  ProblemScope();
  ~ProblemScope();
  ProblemScope(const ProblemScope &) = delete;
  ProblemScope &operator=(const ProblemScope &) = delete;
  const QList<Problem> &problems() const { return problems_; }
  // Notes a problem; one already noted (a value read twice) is not
  // repeated.
  void add(Problem problem);

 private:
  QList<Problem> problems_;
};

// Notes the problem in the open scope's list and returns, so the caller
// goes on with a filler value; without a scope it ends the build (throws
// Refused with the message).
void Refuse(Problem problem);

// Each problem's sentence, one a line.
QString Sentences(const QList<Problem> &problems);

}  // namespace efile
