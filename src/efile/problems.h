#pragma once
// The problems a build finds in the returns it was given. A build checks
// the whole selection before anything is written or sent: each problem is
// noted and the checks go on, so the user sees every problem of the run in
// one list; a build that noted any writes nothing.
#include <QHash>
#include <QList>
#include <QString>

#include "data/keys.h"

namespace efile {

// The record a problem is in, by its keys, and so the screen that mends
// it: the payer's own data (name, address, contact, TIN) on the payer
// screen, a recipient's own data (name, TIN, address), which every return
// of his copies, on the payee screen, and a box of a return on that
// return's screen (the W-3's own boxes on the payer's W-3).
struct ProblemKeys {
  enum class Screen { None, Payer, Payee, Return };
  Screen screen = Screen::None;
  PayerId payer = 0;
  qint64 payee = 0;     // the recipient's PERSID (a payee's or a return's problem)
  QString formCode;     // the return's type ("W2", "1099MISC"; "W3" for the payer's W-3)
  ReturnKey returnKey;  // the return; null for the W-3, which is the payer's one

  static ProblemKeys OfPayer(PayerId payer) { return {Screen::Payer, payer, 0, {}, {}}; }
  static ProblemKeys OfPayee(PayerId payer, qint64 persId) { return {Screen::Payee, payer, persId, {}, {}}; }
  static ProblemKeys OfReturn(PayerId payer, const QString &formCode, const ReturnKey &key) {
    return {Screen::Return, payer, key.persId, formCode, key};
  }
  // Every key its screen needs is known.
  bool leadsToScreen() const;
};

struct Problem {
  QString payer;      // the payer's name
  QString recipient;  // empty: the payer's own data
  QString form;       // "W-2", "1099-MISC"; empty for the payer's own data
  QString box;        // "Box \"d Control number\"", "The city"
  QString what;       // what is wrong with it
  QString message;    // the whole sentence, as a single refusal says it
  // Where it is mended; no screen for a refusal of the whole run (a
  // setting of the service, a payer's total).
  ProblemKeys keys{};
  // A field the record may leave blank, left blank: the file is made all
  // the same, and the list tells the user what it carries without.
  bool notice = false;
};

// While one lives, Refuse notes problems in its list instead of ending the
// build. Scopes do not nest: a build opens one.
class ProblemScope {
 public:
  ProblemScope();
  ~ProblemScope();
  ProblemScope(const ProblemScope &) = delete;
  ProblemScope &operator=(const ProblemScope &) = delete;
  // Every problem and notice, in the order noted.
  const QList<Problem> &problems() const { return problems_; }
  // Whether any problem refuses the build (a notice does not).
  bool refused() const { return refusals_ > 0; }
  // Notes a problem; one already noted of the same record and field (a
  // value read twice) is not repeated. Constant time: a build that refuses
  // each of its records notes as fast as one that passes.
  void add(Problem problem);

 private:
  QList<Problem> problems_;
  // Each problem's place in the list by the hash of its record, field and
  // fault; problems alike in hash are told apart by those themselves.
  QMultiHash<size_t, qsizetype> seen_;
  qsizetype refusals_ = 0;
};

// Notes the problem in the open scope's list and returns, so the caller
// goes on with a filler value; without a scope it ends the build (throws
// Refused with the message).
void Refuse(Problem problem);

// Notes a field left blank that the record may leave so: the build goes
// on and the file is made; without a scope it is not told.
void Notice(Problem problem);

// Each problem's sentence, one a line; without the notices unless asked.
QString Sentences(const QList<Problem> &problems, bool notices = true);

}  // namespace efile
