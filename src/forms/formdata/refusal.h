#pragma once
// Why a check before a save refuses a return, as a type's checks give it
// on the values of its return document: the screen shows it and sends the
// user to its box; a view without widgets reads it.
#include <QString>

#include "data/richconst.h"
#include "forms/table/source.h"
#include "platform/prompt.h"

namespace formdata {

struct Refusal {
  QString text;
  int style = 0;  // the message's icon (platform/prompt.h)
  // The box the user is sent to, by what it holds (Empty: none).
  formtable::Source focus = formtable::Source::Empty;
  // The SSN rules' own message is shown instead of the text.
  bool invalidSsn = false;
  // The message's title; empty: the screen's own.
  QString title{};
  // The box the user is sent to by its name, for a box of the return's own
  // (one that holds no payer or recipient value); empty: focus decides.
  QString focusBox{};
};

// Tells the user: the message under its title (title: the screen's, unless
// the refusal names its own).
inline void Tell(const Refusal &r, const QString &title) {
  if (r.invalidSsn)
    richconst::ShowInvalidSSN();
  else
    prompt::msgBox(r.text, r.style, r.title.isEmpty() ? title : r.title);
}

}  // namespace formdata
