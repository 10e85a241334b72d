#pragma once
// The work in hand: the payer and return type chosen, the return made
// current and, while a transmittal is in work, the recipients its figures
// count. The work session (worksession/session.h) is one; every window that
// works on the same payer and form reads it and follows its signals instead
// of asking another window for its widget text. Qt Core only, no form.
#include <QObject>
#include <QString>
#include <QStringList>

#include "data/keys.h"

namespace work {

class WorkInHand : public QObject {
  Q_OBJECT
 public:
  explicit WorkInHand(QObject *parent = nullptr) : QObject(parent) {}

  PayerId payer() const { return payer_; }
  // The payer as the lists show it ("Name - EIN"), empty when none is chosen.
  QString payerText() const { return payerText_; }
  // The form code of the return type in work ("W2", "1099MISC" ...).
  const QString &formCode() const { return formCode_; }
  // While the 1096 is in work: the return type it totals ("1099MISC" ...),
  // empty while none is chosen. Printing opens on that type.
  QString summarisedForm() const { return summarisedForm_; }
  ReturnKey currentReturn() const { return return_; }

  // While a transmittal is in work, the recipients its figures count as the
  // selection window lists them (plain entries, which pick nothing): upper,
  // those without a return of the type; lower, those with one; and the
  // captions under the two lists. The transmittal screen has the session
  // list them, the selection window shows them, and they are emptied when
  // it opens on a form or a payer is chosen there.
  struct Listing {
    QStringList upper, lower;
    QString upperCaption, lowerCaption;
  };
  const Listing &listing() const { return listing_; }

  // A transmittal command set its screen up for the payer in work, and the
  // screen shows his figures: the selection window offers its Save. (Its
  // Save is off when it opens; a payer picked in it turns it on itself.)
  void offerSave() { emit saveOffered(); }
  // A save of the return in work begins, and ends once the window went on
  // to what follows it (the next payee): a screen's notices of the save
  // follow them.
  void beginSave() { emit saveBegun(); }
  void endSave() { emit saveEnded(); }
  // A return is being typed in after New (the selection window's Delete
  // reads Cancel): a screen's Close and Print are off until it is saved or
  // cancelled.
  bool entering() const { return entering_; }

 protected:
  // The writers of the work in hand are the work session's alone
  // (worksession/session.h): windows ask it by command and follow the
  // signals below. Each writer signals only a real change; a new payer or
  // form forgets the return shown, since it belonged to the old one.
  void setPayer(PayerId payer, const QString &text = QString());
  void clearPayer() { setPayer(0, QString()); }
  void setFormCode(const QString &code);
  void setSummarisedForm(const QString &code) { summarisedForm_ = code; }
  void setCurrentReturn(const ReturnKey &key);
  // The lists change; their captions stay as they are.
  void setListed(const QStringList &upper, const QStringList &lower);
  void setListCaptions(const QString &upper, const QString &lower);
  void clearListing() { setListing({}); }
  void setEntering(bool on);

 signals:
  void payerChanged(PayerId payer);
  // The payer in work is the same, his name as the lists show it changed.
  void payerTextChanged(const QString &text);
  void formChanged(const QString &code);
  void currentReturnChanged(const ReturnKey &key);
  // The lists, or their captions, changed.
  void listedChanged(const QStringList &upper, const QStringList &lower);
  void listCaptionsChanged(const QString &upper, const QString &lower);
  void saveOffered();
  // The selection window chose a payer, anew or again; the screen is set up
  // for him next.
  void payerChosen(PayerId payer);
  void saveBegun();
  void saveEnded();
  void enteringChanged(bool on);

 private:
  // Tests put a return in work without a screen to show it.
  friend struct WorkInHandTestAccess;

  PayerId payer_ = 0;
  QString payerText_;
  QString formCode_;
  QString summarisedForm_;
  ReturnKey return_;
  Listing listing_;
  bool entering_ = false;

  void setListing(const Listing &listing);
};

}  // namespace work
