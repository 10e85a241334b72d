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

namespace {

// A problem's record (its keys, or for one of no screen its payer and
// recipient) and field, and what is wrong with it; a refusal of the whole
// run, which names no field, by its sentence.
size_t HashOf(const Problem &p) {
  const ProblemKeys &k = p.keys;
  size_t h = qHashMulti(0, int(k.screen), k.payer, k.payee, k.formCode, k.returnKey.persId, k.returnKey.idClient,
                        p.payer, p.recipient, p.form, p.box, p.what, p.notice);
  if (p.box.isEmpty() && p.what.isEmpty()) h = qHashMulti(h, p.message);
  return h;
}

bool Same(const Problem &a, const Problem &b) {
  const ProblemKeys &x = a.keys, &y = b.keys;
  return x.screen == y.screen && x.payer == y.payer && x.payee == y.payee && x.formCode == y.formCode &&
         x.returnKey == y.returnKey && a.payer == b.payer && a.recipient == b.recipient && a.form == b.form &&
         a.box == b.box && a.what == b.what && a.notice == b.notice &&
         (!a.box.isEmpty() || !a.what.isEmpty() || a.message == b.message);
}

}  // namespace

void ProblemScope::add(Problem problem) {
  const size_t hash = HashOf(problem);
  for (auto it = seen_.constFind(hash); it != seen_.cend() && it.key() == hash; ++it)
    if (Same(problems_[*it], problem)) return;
  seen_.insert(hash, problems_.size());
  if (!problem.notice) ++refusals_;
  problems_ << std::move(problem);
}

void Refuse(Problem problem) {
  if (!Open()) throw Refused{problem.message};
  problem.notice = false;
  Open()->add(std::move(problem));
}

void Notice(Problem problem) {
  if (!Open()) return;
  problem.notice = true;
  Open()->add(std::move(problem));
}

QString Sentences(const QList<Problem> &problems, bool notices) {
  QStringList out;
  for (const Problem &p : problems)
    if (notices || !p.notice) out << p.message;
  return out.join(QLatin1Char('\n'));
}

}  // namespace efile
