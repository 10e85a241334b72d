#include "platform/steps.h"

namespace steps {

namespace {
Shower *&installed() {
  static Shower *shower = nullptr;
  return shower;
}
}  // namespace

void setShower(Shower *shower) { installed() = shower; }

Shown::Shown(const QString &caption, When when) : shower_(installed()) {
  if (shower_) shower_->begin(caption, when);
}

Shown::~Shown() {
  if (shower_) shower_->end();
}

void Shown::step(const QString &name) {
  if (shower_) shower_->step(name);
}

}  // namespace steps
