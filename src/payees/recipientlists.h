#pragma once
// The two recipient lists of the selection window for one payer and return
// type, as plain data: the upper list (payees without a return of the type,
// and last year's pool recipients the payer does not have yet) and the lower
// list (payees with one). Filling them rebuilds the work table RecipientTemp,
// from which the payee screen and the hand-off to the entry screen read a
// pool recipient back. The window shows the item texts; the keys travel
// beside them.
#include <QString>
#include <QVector>
#include <optional>

#include "data/keys.h"
#include "data/result.h"
#include "payees/recipientrows.h"

namespace payees {

enum class RecipientGroup {
  General,      // 1098, 1099-A ... 1099-S, 5498 (and every 1099 of a business)
  Individual,   // employees and payees who need an SSN (Entry::payeeNeedsSsn): SSN-form payees only
  W2C,          // the payer's W-2c candidates; no pool
  Transmittal,  // W3, W3C, 1096: the lists are left as they are
};
// The group of a form code; nullopt for a code that is no return type or transmittal.
std::optional<RecipientGroup> GroupOf(const QString &formCode);

// The sort options the window offers.
inline const QString kSortTin = QStringLiteral("TIN");
inline const QString kSortFirstName = QStringLiteral("First Name");
inline const QString kSortLastName = QStringLiteral("Last Name");
inline const QString kSortCompanyName = QStringLiteral("Company Name");

struct RecipientItem {
  QString text;    // the item as the list shows it
  QString tin;     // the TIN as stored
  int persId = 0;  // the payee; 0 for a pool recipient
  int tempId = 0;  // upper lists of the general and individual groups: the pool row (a payee's PersID)
};

struct RecipientLists {
  result::Status status = result::Status::Ok;  // Ok or Failed (nothing changed)
  RecipientGroup group = RecipientGroup::General;
  QString sortOption;   // the option in force: the given one, or "TIN" for any other text
  bool filled = false;  // false for the transmittal group: the window keeps its lists
  QVector<RecipientItem> upper, lower;
};

RecipientLists FillRecipientLists(PayerId companyId, const QString &formCode, const QString &sortOption);

// The same lists as the rows a window holds, each entry's text made when it
// is shown (see RecipientRows); FillRecipientLists gives them as items.
struct RecipientRowLists {
  result::Status status = result::Status::Ok;
  RecipientGroup group = RecipientGroup::General;
  QString sortOption;
  bool filled = false;
  RecipientRows upper, lower;
};
RecipientRowLists ReadRecipientLists(PayerId companyId, const QString &formCode, const QString &sortOption);

// The payer's payees of the TIN that the lists of this return type show (in
// either list), by number: the very rule the lists are filled by. A code
// with no lists (a transmittal) leaves none out. Nullopt when they could
// not be read.
std::optional<QVector<int>> ListedPayeesOfTin(PayerId companyId, const QString &formCode, const QString &tin);
// Who the lists of the return type are for, in words ("individuals kept
// with ..."), where they leave some of the payer's payees out; empty where
// they list every payee.
QString ListedRecipientsAre(const QString &formCode);

// The order of a sort option the window offers; the TIN for any other text.
RecipientRows::Order OrderOf(const QString &sortOption);

}  // namespace payees
