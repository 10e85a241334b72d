/*
 * Makes the rows that describe the boxes of a return. BlockBox() fills the basic fields, and the
 * other makers call it and add what their kind needs. The chained setters then change a row in
 * place and hand it back, so a row can be completed in one expression and copied into a list.
 * PayerRecipientBoxes() and KeyBoxes() put together the rows around a form's own boxes, the former
 * taking its column names from a Shape.
 */
#include "forms/table/boxes.h"

#include <algorithm>

namespace formtable {

namespace {


// A corrected return is complete and needs no amount.
Box Corrected() {
  Box b = MarkBox(QStringLiteral("CORRECTED"), QStringLiteral("txtCorrected"), QStringLiteral("CORRECTED"));
  b.data = true;
  b.entered = true;
  return b;
}

}  // namespace

// What is not passed keeps the defaults of Box, so data and entered are false: filled payer and
// recipient boxes alone neither complete a return nor pass the amount check.
Box BlockBox(const QString &column, const QString &name, const QString &caption, Kind kind, int maxLength,
            Group group, Source source) {
  Box b;
  b.column = column;
  b.name = name;
  b.caption = caption;
  b.kind = kind;
  b.maxLength = maxLength;
  b.group = group;
  b.source = source;
  return b;
}

// The order of the rows is the order of the binding, so optional lines are added at their place
// between the others and not at the end.
std::vector<Box> PayerRecipientBoxes(const Shape &shape) {
  constexpr Group P = Group::Payer, R = Group::Recipient;
  using S = Source;
  const QString &p = shape.payer, &r = shape.payee;
  std::vector<Box> boxes = {
      MarkBox("VOID", "txtVoid", "VOID"),
      Corrected(),
      BlockBox("FEDERALID", "txtFedID", "PAYER'S Federal ID no.", Kind::Text, 11, P, S::FedID),
      BlockBox(p + "NAME", "txtPayer",
               "PAYER'S name, street address, city or town, state or province, country, ZIP or foreign postal code, "
               "and telephone no.",
               Kind::Escaped, 0, P, S::Payer),
  };
  // A table without this column gets no row at all, since a row would name a column that does not
  // exist.
  if (shape.payerName2) boxes.push_back(BlockBox(p + "NAME2", "txtPayer2", "", Kind::Escaped, 0, P, S::Payer2));
  boxes.push_back(BlockBox(p + "ADDRLN1", "txtAddress1", "", Kind::Escaped, 0, P, S::Address1));
  boxes.push_back(BlockBox(p + "ADDRLN2", "txtAddress2", "", Kind::Escaped, 0, P, S::Address2));
  boxes.push_back(BlockBox(p + "CSZ", "txt_E_CSZ", "", Kind::Escaped, 0, P, S::E_CSZ));
  if (shape.phone) boxes.push_back(BlockBox(p + "PHONE", "txt_E_Phone", "", Kind::Text, 0, P, S::E_Phone));
  // The TIN, street and city columns come whole from the shape and do not follow its prefix. A
  // shape that sets only payee to "D_" would pair D_FNAME with R_SSN.
  boxes.push_back(BlockBox(shape.tin, "txt_EE_SSN", "RECIPIENT'S identification no.", Kind::Text, 11, R, S::SSN));
  boxes.push_back(BlockBox(r + "FNAME", "txt_EE_FName", "RECIPIENT'S name", Kind::Escaped, 40, R, S::FName));
  boxes.push_back(BlockBox(r + "LNAME", "txt_EE_LName", "", Kind::Escaped, 40, R, S::LName));
  boxes.push_back(BlockBox(r + "MNAME", "txtMI", "", Kind::Text, 1, R, S::MI));
  boxes.push_back(BlockBox(r + "SUFFIX", "txtSuffix", "", Kind::Text, 3, R, S::Suffix));
  if (shape.payeeName2) boxes.push_back(BlockBox(r + "NAME2", "txtName2", "", Kind::Escaped, 40, R, S::Name2));
  boxes.push_back(BlockBox(shape.street(), "txt_EE_Address", "Street address (including apt. no.)", Kind::Escaped, 40,
                           R, S::Address));
  if (shape.streets.size() > 1)
    boxes.push_back(BlockBox(shape.streets.at(1), "txt_EE_Address2", "", Kind::Escaped, 40, R, S::Address2Line));
  boxes.push_back(BlockBox(shape.cityLine, "txt_EE_CSZ",
                           "City or town, state or province, country, and ZIP or foreign postal code", Kind::Escaped,
                           54, R, S::CSZ));
  boxes.push_back(BlockBox("ID_CLIENT", "lblIDClient", "", Kind::Text, 0, Group::Hidden, S::IDClient));
  // SaysLimit() returns a reference to the temporary row; push_back copies it before the statement
  // ends.
  if (!shape.account.isEmpty())
    boxes.push_back(BlockBox(shape.account, "txtAcct", "Account number (see instructions)", Kind::Text,
                             shape.accountWidth, Group::Account, S::Acct)
                             .SaysLimit());
  boxes.push_back(MarkBox("TIN_2", "txtTIN", "2nd TIN not.", Group::Account));
  return boxes;
}

// The blank in the caption decides: "12b" is shaded, "1 Rents" is not, nor is an empty caption. An
// amount box that is to be shown therefore needs words after its number.
bool Shaded(const Box &b) {
  return b.kind == Kind::Amount && !b.caption.isEmpty() && !b.caption.contains(QLatin1Char(' '));
}

QString JoinedLines(const QStringList &lines) {
  QString joined;
  for (const QString &line : lines) {
    const QString text = line.trimmed();
    // Skipped before the separator is added, so {" Gold ", "", "coin"} becomes "Gold coin", nine
    // characters, with one blank where the empty line stood.
    if (text.isEmpty()) continue;
    if (!joined.isEmpty()) joined += QLatin1Char(' ');
    joined += text;
  }
  return joined;
}

void RemoveBox(std::vector<Box> &boxes, const QString &column) {
  // remove_if only moves the kept rows forward, in their order; erase then cuts off the rest.
  // Without a match the list stays as it is.
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                             [&](const Box &b) { return b.column.compare(column, Qt::CaseInsensitive) == 0; }),
              boxes.end());
}

std::vector<Box> KeyBoxes() {
  return {BlockBox("COMPFEDID", "txtCompanyID", "", Kind::Number, 0, Group::Hidden, Source::CompanyID),
          BlockBox("PERSID", "txtPersID", "", Kind::Number, 0, Group::Hidden, Source::PersID)};
}

Box AmountBox(const QString &column, const QString &name, const QString &caption, bool data, bool entered, int stateLine) {
  Box b = BlockBox(column, name, caption, Kind::Amount, 13, Group::Return, Source::Empty);
  b.data = data;
  b.entered = entered;
  b.stateLine = stateLine;
  // Follows the argument at this moment only, so NoPaperOnlyNotice() can switch it off afterwards.
  b.paperOnlyNotice = stateLine == 2;
  return b;
}

Box MarkBox(const QString &column, const QString &name, const QString &caption, Group group) {
  Box b = BlockBox(column, name, caption, Kind::Mark, 1, group, Source::Empty);
  // Together with upper, a typed "x" ends up as the "X" that a mark holds.
  b.keys = Keys::Marks;
  b.upper = true;
  return b;
}

Box CodeBox(const QString &column, const QString &name, const QString &caption, int maxLength, Keys keys, bool upper,
            int stateLine) {
  Box b = BlockBox(column, name, caption, Kind::Code, maxLength, Group::Return, Source::Empty);
  b.keys = keys;
  b.upper = upper;
  b.stateLine = stateLine;
  b.paperOnlyNotice = stateLine == 2;
  return b;
}

// The limit of 10 is the length of "mm/dd/yyyy". entered stays false, so a date alone does not
// meet the amount check even where data is true.
Box DateBox(const QString &column, const QString &name, const QString &caption, bool data) {
  Box b = BlockBox(column, name, caption, Kind::FullDate, 10, Group::Return, Source::Empty);
  b.data = data;
  return b;
}

// Like the setters below, returns a reference to the row itself. Called on a row fresh from a
// maker, the result has to be copied within the same statement, because the temporary is gone
// after it.
Box &Box::Caption(const QString &text) {
  caption = text;
  return *this;
}
Box &Box::Fire(const QString &field) {
  fire = field;
  return *this;
}
Box &Box::FireAgain(const QString &field) {
  fireAgain = field;
  return *this;
}
Box &Box::Efw2(const QString &field) {
  efw2 = field;
  return *this;
}
Box &Box::Efw2State(const QString &field) {
  efw2State = field;
  return *this;
}
Box &Box::W2Sum(const QString &column) {
  w2Sum = column;
  return *this;
}
Box &Box::Sums(Sum1096 to) {
  sums1096 = to;
  return *this;
}
Box &Box::Import(const QString &title, int width, int at) {
  importTitle = title;
  importWidth = width;
  importPlace = at;
  return *this;
}
// Writes all three values, so a second call without line and part puts both back to 0; rectangles
// added by AtOn() stay.
Box &Box::At(const Rect &at, int line, int part) {
  place.box = at;
  place.line = line;
  place.part = part;
  return *this;
}
// Adds to the list, and Place::on() takes the first entry that names the copy: after AtOn("1B",
// a).AtOn("B2", b), copy B prints at a.
Box &Box::AtOn(const QString &copies, const Rect &at) {
  place.elsewhere.push_back({copies, at});
  return *this;
}
Box &Box::InCell(const Rect &ruled) {
  place.cell = ruled;
  return *this;
}
Box &Box::Band(int band) {
  place.band = band;
  return *this;
}
Box &Box::CaptionPoints(double points) {
  place.captionPoints = points;
  return *this;
}
Box &Box::List(const QString &heading, int at) {
  listCaption = heading;
  listPlace = at;
  return *this;
}

// Sets the grid cell on the screen, which is separate from the ruled paper cell that InCell()
// keeps in place.
Box &Box::OnScreen(int row, int column, int span) {
  cell = {row, column, span};
  return *this;
}
// Sets both flags together, so that a loss the user can type is also carried as negative in the
// IRS record.
Box &Box::Signed() {
  minus = fireSigned = true;
  return *this;
}
Box &Box::DashTotal() {
  dashTotal = true;
  return *this;
}
// Shares linePart with LineStateNumber(), so the later call wins. Which state line it is comes
// from the maker's stateLine argument.
Box &Box::LineState() {
  linePart = LinePart::State;
  return *this;
}
Box &Box::LineStateNumber() {
  linePart = LinePart::Number;
  return *this;
}
Box &Box::BlanksLine() {
  blanksLine = true;
  return *this;
}
// Changes the kind alone: the length, keys and capitals stay as the maker set them, so a mark
// turned into text still takes one character.
Box &Box::As(Kind how) {
  kind = how;
  return *this;
}
Box &Box::NoPaperOnlyNotice() {
  paperOnlyNotice = false;
  return *this;
}
Box &Box::Sign(const QString &text) {
  place.sign = text;
  return *this;
}
Box &Box::PaperCaption(const QString &text) {
  place.paperCaption = text;
  return *this;
}
Box &Box::CaptionBelow() {
  place.captionBelow = true;
  return *this;
}
Box &Box::LinesAcross() {
  linesAcross = true;
  return *this;
}
Box &Box::RunsOn() {
  place.runsOn = true;
  return *this;
}
Box &Box::NameLine() {
  place.nameLine = true;
  return *this;
}
Box &Box::CaptionWidth(int width) {
  place.captionWidth = width;
  return *this;
}
Box &Box::Untotalled() {
  untotalled = true;
  return *this;
}
Box &Box::PrintsAsStored() {
  printsAsStored = true;
  return *this;
}
Box &Box::Joins(const QStringList &lines, int length) {
  joinedLines = lines;
  joinedLength = length;
  return *this;
}

// Only switches the notice on; the number is the row's maxLength, which for the account number is
// the shape's accountWidth, 20 by default.
Box &Box::SaysLimit() {
  saysLimit = true;
  return *this;
}

}  // namespace formtable
