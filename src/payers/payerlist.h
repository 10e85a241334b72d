#pragma once
// The payers as the windows list and look them up: the selection window's
// payer list and checks, the lists of the other windows, and the location
// code checks of the payer screen. Reads only; text is given as stored
// unless said otherwise.
// An entry reads: location code, three blanks, name, one blank, second name
// line, and the CompanyID pushed far to the right by blanks, so that the
// last nine characters, trimmed, are the key.
#include <QString>
#include <QVector>
#include <optional>

#include "data/keys.h"

namespace payerlist {

// The longest name (and second name line) a payer's screen takes.
constexpr int kNameLength = 40;

struct Entry {
  QString text;
  PayerId companyId = 0;
};

// What an entry's text holds before the name: the location code and the
// blanks after it.
QString EntryLead(const QString &officeCode);
QString EntryText(const QString &officeCode, const QString &name, const QString &name2, PayerId companyId);
// Every payer, ordered by name, then second name line; nullopt when the
// payers could not be read.
std::optional<QVector<Entry>> Entries();
// The key at the end of a list text: its last nine characters, trimmed, as
// a CompanyID (0 to 32767); nullopt when they are no such number.
std::optional<PayerId> KeyOf(const QString &text);
// Whether the payer has an EIN (COMPANY.Comp_ID not empty); false also when
// the payer is not there or the look-up failed.
bool HasFederalId(PayerId companyId);
// Whether at least one payer exists; nullopt when the payers could not be read.
std::optional<bool> AnyPayer();
// Removes from last year's recipient pool every TIN that is a payee's TIN
// of any payer ("Delete Recipient Dupes"); false when it failed (logged).
bool DeleteRecipientDupes();

// A payer as the lists name it; names with their apostrophes restored.
struct Listed {
  PayerId companyId = 0;
  QString ein, ssn;  // Comp_ID, E_SSN
  QString name, name2, officeCode;
};
// Every payer ordered by name, second name line and key; nullopt when the
// payers could not be read.
std::optional<QVector<Listed>> ByName();
// Every payer's key in ascending order.
std::optional<QVector<PayerId>> Keys();

// The TIN column a payer's TIN is kept in: an EIN in Comp_ID, an SSN or
// "APPLIED FOR" in E_SSN.
enum class TinColumn { Ein, Ssn };
// The highest location code of the payers under the TIN; empty when none
// has one.
std::optional<QString> HighestOfficeCode(TinColumn column, const QString &tin);
// Whether a payer under the TIN holds the location code.
std::optional<bool> HoldsOfficeCode(TinColumn column, const QString &tin, const QString &officeCode);
// Whether a payer of the name and second name line (and the TIN, when one
// is given) at another street holds the location code. Texts as typed.
struct OfficeCodeAsked {
  QString officeCode, name, name2, tin;
  TinColumn column = TinColumn::Ein;
  QString street;  // the first address line
};
std::optional<bool> OfficeCodeElsewhere(const OfficeCodeAsked &asked);

}  // namespace payerlist
