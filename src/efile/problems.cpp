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

bool ProblemKeys::leadsToScreen() const {
  switch (screen) {
    case Screen::None: return false;
    case Screen::Payer: return payer > 0;
    case Screen::Payee: return payer > 0 && payee > 0;
    case Screen::Return:
      return payer > 0 && !formCode.isEmpty() &&
             (formCode == QLatin1String("W3") || (returnKey.persId > 0 && !returnKey.idClient.isEmpty()));
  }
  return false;
}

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
