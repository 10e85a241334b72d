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
// recipient) and field, and what is wrong with it, as one text.
QString KeyOf(const Problem &p) {
  const ProblemKeys &k = p.keys;
  QString key;
  key.reserve(p.payer.size() + p.recipient.size() + p.form.size() + p.box.size() + p.what.size() + 64);
  const QChar sep(0x1f);
  key += QString::number(int(k.screen)) + sep + QString::number(k.payer) + sep + QString::number(k.payee) + sep +
         k.formCode + sep + QString::number(k.returnKey.persId) + sep + k.returnKey.idClient + sep + p.payer + sep +
         p.recipient + sep + p.form + sep + p.box + sep + p.what + sep + QChar(p.notice ? u'n' : u'r');
  // A refusal of the whole run names nothing but its sentence.
  if (p.box.isEmpty() && p.what.isEmpty()) key += sep + p.message;
  return key;
}

}  // namespace

void ProblemScope::add(Problem problem) {
  QString key = KeyOf(problem);
  if (seen_.contains(key)) return;
  seen_.insert(std::move(key));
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

QString Sentences(const QList<Problem> &problems) {
  QStringList out;
  for (const Problem &p : problems) out << p.message;
  return out.join(QLatin1Char('\n'));
}

}  // namespace efile
