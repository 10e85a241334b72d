#pragma once
// Last year's payees read from its file straight into this year's PERSON,
// each numbered within its new payer as it comes, and then the account
// numbers of last year's returns into ControlID under those numbers: one
// pass over each table's rows, none of them copied in between.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/keys.h"
#include "platform/prioryear/source.h"

namespace sql {
class Statement;
}

namespace rollover {

// A value of a whole-number column of last year's file (a payer or payee
// number) as the engine keeps it in a column of whole numbers: a number
// where the text reads as one, otherwise the text itself.
struct WholeValue {
  enum Kind { Null, Integer, Real, Text } kind = Null;
  qint64 integer = 0;
  double real = 0;
  QByteArray text;
  // As a query of such a column reads it.
  QVariant variant() const;
  // Its type and bytes: two values are equal as '=' compares two such
  // columns when their keys are. Empty for null, which equals nothing.
  std::string key() const;
};

// Reads last year's texts as whole-number columns keep them. A plain whole
// number is read here; any other text is handed to the engine, so the
// value is the one a column of whole numbers would hold.
class WholeReader {
 public:
  WholeReader();
  ~WholeReader();
  WholeReader(const WholeReader &) = delete;
  WholeReader &operator=(const WholeReader &) = delete;
  WholeValue read(const prioryear::Source::Utf8Value &value);

 private:
  std::unique_ptr<sql::Statement> put_, get_, clear_;
};

// The columns of last year's payees as they are read (Comp_ID ... ControlID,
// then CompanyID and PersID).
enum PayeeColumn {
  PCompId, PSsn, PChkSsn, PNameList, PLName, PMName, PFName, PName2, PAddress1, PAddress2, PCity, PState, PZip,
  PProvince, PPostalCode, PCountryCode, PCountryName, PPhone, PControlId, PCompanyId, PPersId
};
constexpr int kPayeeTexts = PControlId + 1;

// A payee of last year's file: each text as read, and as the checks and
// this year's tables take it (the names and address lines without blanks at
// either end; the names, address and list line empty rather than null).
struct StagedPayee {
  struct Text {
    QByteArrayView bytes;
    bool null = true;
    // As a query reads it (null: an empty text).
    QString string() const { return null ? QString() : QString::fromUtf8(bytes); }
    QVariant variant() const { return null ? QVariant() : QVariant(string()); }
  };
  std::array<Text, kPayeeTexts> read, staged;
  WholeValue payer, payee;  // last year's numbers
  // The staged TIN where last year's differs from the screens' form of it
  // (richconst::TinInScreensForm): the TIN every road writes and finds.
  QByteArray tin;
};

// Last year's names are placed once, as every road places them, whether
// the payee is added or joins a recipient held: the suffix a person's
// second name line holds alone ("JR", "Sr.", "III"; an SSN, whatever
// else his name holds) is his suffix, where the recipient screen keeps a
// suffix, and his second name line is then empty: a suffix is no
// company's name (payees::SuffixOnNameLine2, the imports' rule too).
// Empty for any other payee. A business
// named in the last-name box stays there: the save that writes his returns
// places it (payees::PlacedNames).
QString SuffixOnNameLine2(const StagedPayee &p);

// The key a recipient of last year's file finds this year's by, beside
// his TIN: his first and last names and second name line, each as
// richconst::NameKey compares names (a second name line that holds his
// suffix alone is no name line, as SuffixOnNameLine2 places it).
QString RecipientNameKey(const QString &first, const QString &last, const QString &name2);
QString RecipientNameKey(const StagedPayee &p);

// Whether a payer held a payee of a TIN and names when the roll-over
// began, each TIN looked up by the TIN index as last year's payees are
// read: the work follows the payees read, not the payees the payer holds.
// TINs compare as the TIN column does (the letter case of ASCII aside);
// the file holds every TIN as the screens write it, last year's TIN is
// looked up as the roll-over writes it. A recipient of the TIN under
// other names is another person: never the one found. The payees
// appended since are numbered above every one held, and are not counted.
class HeldTins {
 public:
  HeldTins(const QString &step, PayerId payer);
  ~HeldTins();
  HeldTins(const HeldTins &) = delete;
  HeldTins &operator=(const HeldTins &) = delete;
  // `names`: RecipientNameKey of last year's payee.
  bool holds(QByteArrayView tin, const QString &names);
  // Whether the payer held any payee.
  bool any() const { return find_ != nullptr; }

 private:
  QString step_;
  PayerId payer_;
  qint64 highest_ = 0;  // the highest payee number held
  std::unique_ptr<sql::Statement> find_;  // none while the payer holds no payee
};

class PayeePass {
 public:
  struct Rules {
    // The payers rolled over: last year's number of each with its new one,
    // in their order (a payee belongs to the first of its number).
    std::vector<std::pair<WholeValue, PayerId>> payers;
    // A single company: only the payees of last year's payer of this number.
    std::optional<qint64> onlyPayer;
    // Payees count on from this year's highest number of their payer.
    bool countOnFromThisYear = false;
    // True when the payee is kept out for a fault (and was listed so).
    std::function<bool(const StagedPayee &)> refused;
    // A payee whose payer was not rolled over.
    std::function<void(const StagedPayee &)> orphaned;
    // True when the payee joins a recipient of this year instead of being
    // appended.
    std::function<bool(const StagedPayee &)> joins;
    // The payees are appended only once every payee was read (appendHeld),
    // after the joins: a recipient's save rewrites its payer's payees.
    bool appendAfterPayees = false;
    // With appendAfterPayees, which of the payees read join a recipient
    // of this year, asked of a few hundred at a time (by their places
    // among `count`, in the order read) in place of `joins`.
    std::function<std::vector<bool>(std::size_t count, const std::function<const StagedPayee &(std::size_t)> &payeeAt)>
        joinAll;
  };
  // Failures name `payeeStep` for the payees and `accountStep` for the
  // account numbers.
  PayeePass(Rules rules, const QString &payeeStep, const QString &accountStep);
  ~PayeePass();
  PayeePass(const PayeePass &) = delete;
  PayeePass &operator=(const PayeePass &) = delete;

  // One row of last year's payees (the columns of PayeeColumn): refused,
  // orphaned, joined, or numbered and appended to PERSON. A person (an SSN
  // with a first and a last name) whose second name line is a suffix has it
  // as the suffix instead, and a payee without a list line gets the one the
  // payee screen composes.
  void payee(const prioryear::Source::Utf8Row &row);
  // One row of a return table of last year (COMPFEDID, PERSID, ID_CLIENT and
  // its account number), read after every payee: an account number that is
  // not empty goes to ControlID under the new numbers of the first payee
  // appended with the row's old payer and payee numbers.
  void account(const QByteArray &form, const prioryear::Source::Utf8Row &row);
  // Once every payee is read, those held back (appendAfterPayees) and not
  // yet settled joined (joinAll) or numbered; the first account number
  // read asks it first.
  void settle();
  // Appends the payees held back and not joined (appendAfterPayees).
  void appendHeld();

  int appended() const { return appended_; }

 private:
  class Statement;
  struct Numbers {
    PayerId payer = 0;
    qint64 payee = 0;
  };
  struct PairHash {
    size_t operator()(const std::pair<qint64, qint64> &p) const {
      return std::hash<qint64>()(p.first) * 1000003u ^ std::hash<qint64>()(p.second);
    }
  };
  void append(const StagedPayee &p, const Numbers &n);
  // The next number of a payee of the payer, noted as the first of last
  // year's pair of numbers if it is.
  Numbers number(const StagedPayee &p, PayerId payer);
  struct Held {
    std::vector<std::pair<QByteArray, bool>> texts;  // as read; true: null
    Numbers numbers;
  };
  // Of each held payee not yet settled: last year's numbers and the payer
  // he goes to.
  struct Unsettled {
    WholeValue payer, payee;
    PayerId into = 0;
  };
  std::vector<Unsettled> unsettledNumbers_;
  // The held payee's row staged again from its texts.
  void stageHeld(const Held &h, StagedPayee &p) const;
  // The held payees from `unsettled_` on joined or numbered, those joined
  // let go.
  void settleHeld();
  std::size_t unsettled_ = 0;
  bool settled_ = false;
  std::vector<Held> held_;
  const Numbers *firstOf(const WholeValue &payer, const WholeValue &payee) const;

  Rules rules_;
  QString payeeStep_, accountStep_;
  WholeReader whole_;
  std::unordered_map<std::string, PayerId> newPayer_;
  std::unordered_map<PayerId, qint64> last_;  // the payee number given last, by payer
  // The first payee appended of each pair of last year's numbers: whole
  // numbers (nearly every file) apart from any other values.
  std::unordered_map<std::pair<qint64, qint64>, Numbers, PairHash> firstOfNumberPair_;
  std::unordered_map<std::string, Numbers> firstOfOtherPair_;
  std::unique_ptr<Statement> highest_, addPayee_, addAccount_;
  int appended_ = 0;
};

}  // namespace rollover
