#pragma once
// What an e-file text build answers, whichever service the text is for.
#include <QList>
#include <QStringList>

#include "data/keys.h"
#include "data/result.h"
#include "efile/problems.h"

namespace efile {

// The words of a build's or a run's status as the user reads them: a text
// of their own, or a refused build's every refused problem's sentence, one
// a line. Those are kept as the problems list (shared, not copied) and
// joined only when the whole text is read: a build that refuses each of
// 100,000 records would otherwise hold 100,000 sentences in one text beside
// the list that says them, for callers that show the list instead.
class StatusText {
 public:
  StatusText() = default;
  StatusText(const QString &text) : text_(text) {}  // NOLINT: words of their own
  // The refused problems' sentences, in the order noted; the list's own
  // words where it refuses nothing.
  static StatusText Refusals(const ProblemList &problems, const QString &otherwise = {}) {
    StatusText out(otherwise);
    for (qsizetype i = 0; i < problems.size(); ++i)
      if (!problems.noticeAt(i)) {
        out.refusals_ = problems;
        break;
      }
    return out;
  }
  // The whole text, made now when it is a list's.
  QString text() const { return refusals_.isEmpty() ? text_ : Sentences(refusals_, false); }
  bool isEmpty() const { return refusals_.isEmpty() && text_.isEmpty(); }
  // Whether the words are a refused build's problems.
  bool ofProblems() const { return !refusals_.isEmpty(); }

 private:
  QString text_;
  ProblemList refusals_;  // empty: the words are text_
};

// How a build ended. A refusal's message names payer, recipient and box of
// every problem found (the list's sentences) or, where none was listed,
// why the build could not be made.
struct BuildStatus {
  result::Status status = result::Status::Ok;

  BuildStatus() = default;  // made
  // A refusal in its own words (the set-up's, a stand-in build's).
  BuildStatus(const result::Result &r) : status(r.status), message_(r.message) {}  // NOLINT
  static BuildStatus Done() { return {}; }
  static BuildStatus Refusal(const StatusText &message) {
    BuildStatus out;
    out.status = result::Status::Refused;
    out.message_ = message;
    return out;
  }
  bool ok() const { return status == result::Status::Ok; }
  // The whole message, made when asked.
  QString message() const { return message_.text(); }
  const StatusText &words() const { return message_; }

 private:
  StatusText message_;
};

struct BuiltText {
  BuildStatus status;
  QList<PayerId> payersBuilt;
  QList<SentReturn> returns;  // the returns the text carries, in its order
  QStringList notices;        // payers left out, and why
  // Refused: every problem found in the selection (status names them
  // all); made or refused, the notices of fields the file leaves blank.
  ProblemList problems;
};

}  // namespace efile
