/*
 * Setters compare, store and only then signal, so a slot that reads the work in hand back finds
 * the new value, and setting an equal value ends without a signal.
 */
#include "work/workinhand.h"

namespace work {

void WorkInHand::setPayer(PayerId payer, const QString &text) {
  if (payer == payer_ && text == payerText_) return;
  const bool samePayer = payer == payer_;
  payer_ = payer;
  payerText_ = text;
  if (samePayer) {
    emit payerTextChanged(payerText_);
    return;
  }
  // Emptied before payerChanged goes out, so its followers find no return of the old payer;
  // followers of currentReturnChanged already read the new payer and text.
  setCurrentReturn({});
  emit payerChanged(payer_);
}

void WorkInHand::setFormCode(const QString &code) {
  if (code == formCode_) return;
  formCode_ = code;
  setCurrentReturn({});
  emit formChanged(formCode_);
}

void WorkInHand::setCurrentReturn(const ReturnKey &key) {
  if (key == return_) return;
  return_ = key;
  emit currentReturnChanged(return_);
}

void WorkInHand::setListed(const QStringList &upper, const QStringList &lower) {
  setListing({upper, lower, listing_.upperCaption, listing_.lowerCaption});
}

void WorkInHand::setListCaptions(const QString &upper, const QString &lower) {
  setListing({listing_.upper, listing_.lower, upper, lower});
}

void WorkInHand::setListing(const Listing &listing) {
  // Compared before listing_ is overwritten; since lists and captions are stored together, a
  // follower of listedChanged already reads the new captions.
  const bool lists = listing.upper != listing_.upper || listing.lower != listing_.lower;
  const bool captions = listing.upperCaption != listing_.upperCaption || listing.lowerCaption != listing_.lowerCaption;
  listing_ = listing;
  if (lists) emit listedChanged(listing_.upper, listing_.lower);
  if (captions) emit listCaptionsChanged(listing_.upperCaption, listing_.lowerCaption);
}

void WorkInHand::setEntering(bool on) {
  if (on == entering_) return;
  entering_ = on;
  emit enteringChanged(on);
}

}  // namespace work
