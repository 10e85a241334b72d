#pragma once
// What the e-file layouts ask of each record's fields beyond their width,
// declared once: which field the record requires, which it may leave blank,
// and what a malformed value is (a state that is no US state's code, a ZIP
// code that is not five or nine digits). The builds judge every value by
// it, the imports note their rows by it, the payer and payee screens say it
// at their boxes and the problems list shows what it found.
//
// A field the record requires refuses the build when it is empty or
// malformed; a field it may leave blank is written where it holds a value
// of its form and left blank otherwise, which the problems list tells as a
// notice while the file is made.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "efile/recordlayout.h"

namespace efile {

// How a problem names a recipient who has no name.
inline const QString kNoName = QStringLiteral("(no name)");

enum class Need { Required, Optional };
// What a value that is there must be.
enum class Shape {
  Text,     // any text
  UsState,  // the code of a US state, territory or military post
  UsZip,    // five digits, or nine with or without their dash
  Phone,    // digits, with the blanks, parentheses, dots and hyphens people type between them
  Email,    // name@domain.tld, without blanks
};
// Whose data fills the field.
enum class Whose { Payer, Payee, Service };

struct ContentField {
  Agency agency;
  QString record;       // the record's type: "RA", "RE", "RW", "A", "B" (every IRS payee record)
  QString field;        // the record field ("Employee_City")
  Whose whose;
  QStringList columns;  // the COMPANY or PERSON columns it is filled from, joined; none for the service's
  ServiceValue setting; // the service's setting that fills it
  QString what;         // how a problem names it ("The city")
  Need need;
  Shape shape;
  bool usOnly;          // judged only at an address in the states (no country code)

  bool required() const { return need == Need::Required; }
  // "W-2" for the wage file's records, "IRS" for the IRS file's.
  QString file() const { return agency == Agency::SSA ? QStringLiteral("W-2") : QStringLiteral("IRS"); }
};

// Every record's declared fields, record by record in file order.
const std::vector<ContentField> &RecordContent();
// The declared fields of one record (by agency and record type), in order.
std::vector<const ContentField *> ContentOf(Agency agency, const QString &record);
// One declared field; nullptr when the record declares none of that name.
const ContentField *ContentFieldOf(Agency agency, const QString &record, const QString &field);
// The record type a pair's lines begin with ("RW", "B").
QString RecordType(const RecordPair &pair);

// A value of a declared field judged: it holds (and is written), it
// refuses the build, or it is left blank with a notice. `what` goes on
// after the field's name in a problem's sentence ("is empty, and the
// e-file record requires it"; "is empty; the W-2 e-file leaves it blank").
struct Judgement {
  enum Verdict { Holds, Refused, LeftBlank };
  Verdict verdict = Holds;
  QString what;
  bool holds() const { return verdict == Holds; }
};
Judgement Judge(const ContentField &f, const QString &value);

// The note of a payer's or payee's box (its stored column, "ZIP") whose
// text is not of the form the records that carry it take: which files
// cannot be e-filed until it is mended, and which leave it blank; nothing
// for an empty box or a text that holds. Judged as at an address in the
// states. `file`, where given, is the only file judged (a screen opened for
// a return of that file).
QString BoxNote(Whose whose, const QString &column, const QString &text, std::optional<Agency> file = {});

// The required rules by themselves, as Judge words them for a field the
// record requires. A text the record requires (trimmed): empty is a fault.
QString MissingFault(const QString &text);
// A US address's state: the code of a state, territory or military post.
QString StateFault(const QString &state);
// A US address's ZIP code as stored: five digits, or nine with or without
// their dash.
QString ZipFault(const QString &zip);

// What is wrong with a setting of the e-file service that is set, in the
// shape the records take it: a state of two letters, a telephone, an
// e-mail address; empty when it holds (or is not set).
QString ServiceSettingFault(ServiceValue setting, const QString &value);

}  // namespace efile
