#include "efile/problems.h"

#include <QStringList>

#include "efile/staging.h"

namespace efile {

namespace {
ProblemScope *&Open() {
  static ProblemScope *scope = nullptr;
  return scope;
}
}  // namespace

ProblemScope::ProblemScope() { Open() = this; }
ProblemScope::~ProblemScope() { Open() = nullptr; }

void ProblemScope::add(Problem problem) {
  for (const Problem &p : problems_)
    if (p.message == problem.message) return;
  problems_ << std::move(problem);
}

void Refuse(Problem problem) {
  if (!Open()) throw Refused{problem.message};
  Open()->add(std::move(problem));
}

QString Sentences(const QList<Problem> &problems) {
  QStringList out;
  for (const Problem &p : problems) out << p.message;
  return out.join(QLatin1Char('\n'));
}

}  // namespace efile
