/*
 * Turns a formula, written as text or as .xls tokens, into a FormulaTree: a flat list of steps in
 * which operands stand before the step that uses them. Written parses text by precedence, Tokens
 * goes through bytes already in operand-first order, and both hand their steps to a Builder, whose
 * stack links operands to operations. A formula that can't be followed comes back with `read`
 * false, while one that is read but breaks a rule carries a `fault`. Token calls that name their
 * function by an operand are settled in a second pass, once the whole list is there.
 */
#include "platform/sheet/formulatree.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>

namespace sheet {

namespace {

// The low byte comes first: 34 12 gives 0x1234. Going through quint8 keeps a byte above 0x7F from
// being sign-extended and spilling into the high half.
quint16 U16(const char *p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }

// The functions known here; id -1: none in the .xls tokens (a newer
// function, given there by its name). IF, IFERROR, the look-ups and T, N
// and VALUE give whatever their operands hold.
constexpr FormulaFunction kFunctions[] = {
    {0, "COUNT", 0, -1, FormulaFunction::Number},      {1, "IF", 1, 3, FormulaFunction::Any},
    {2, "ISNA", 1, 1, FormulaFunction::Mark},          {3, "ISERROR", 1, 1, FormulaFunction::Mark},
    {4, "SUM", 0, -1, FormulaFunction::Number},        {5, "AVERAGE", 1, -1, FormulaFunction::Number},
    {6, "MIN", 0, -1, FormulaFunction::Number},        {7, "MAX", 0, -1, FormulaFunction::Number},
    {10, "NA", 0, 0, FormulaFunction::Any},            {13, "DOLLAR", 1, 2, FormulaFunction::Text},
    {14, "FIXED", 1, 3, FormulaFunction::Text},        {24, "ABS", 1, 1, FormulaFunction::Number},
    {25, "INT", 1, 1, FormulaFunction::Number},        {27, "ROUND", 2, 2, FormulaFunction::Number},
    {29, "INDEX", 2, 4, FormulaFunction::Any},         {30, "REPT", 2, 2, FormulaFunction::Text},
    {31, "MID", 3, 3, FormulaFunction::Text},          {32, "LEN", 1, 1, FormulaFunction::Number},
    {33, "VALUE", 1, 1, FormulaFunction::Any},         {34, "TRUE", 0, 0, FormulaFunction::Mark},
    {35, "FALSE", 0, 0, FormulaFunction::Mark},        {36, "AND", 1, -1, FormulaFunction::Mark},
    {37, "OR", 1, -1, FormulaFunction::Mark},          {38, "NOT", 1, 1, FormulaFunction::Mark},
    {39, "MOD", 2, 2, FormulaFunction::Number},        {48, "TEXT", 2, 2, FormulaFunction::Text},
    {65, "DATE", 3, 3, FormulaFunction::Number},       {67, "DAY", 1, 1, FormulaFunction::Number},
    {68, "MONTH", 1, 1, FormulaFunction::Number},      {69, "YEAR", 1, 1, FormulaFunction::Number},
    {140, "DATEVALUE", 1, 1, FormulaFunction::Number},
    {101, "HLOOKUP", 3, 4, FormulaFunction::Any},      {102, "VLOOKUP", 3, 4, FormulaFunction::Any},
    {111, "CHAR", 1, 1, FormulaFunction::Text},        {112, "LOWER", 1, 1, FormulaFunction::Text},
    {113, "UPPER", 1, 1, FormulaFunction::Text},       {114, "PROPER", 1, 1, FormulaFunction::Text},
    {115, "LEFT", 1, 2, FormulaFunction::Text},        {116, "RIGHT", 1, 2, FormulaFunction::Text},
    {117, "EXACT", 2, 2, FormulaFunction::Mark},       {118, "TRIM", 1, 1, FormulaFunction::Text},
    {120, "SUBSTITUTE", 3, 4, FormulaFunction::Text},  {127, "ISTEXT", 1, 1, FormulaFunction::Mark},
    {128, "ISNUMBER", 1, 1, FormulaFunction::Mark},    {129, "ISBLANK", 1, 1, FormulaFunction::Mark},
    {130, "T", 1, 1, FormulaFunction::Any},            {131, "N", 1, 1, FormulaFunction::Any},
    {162, "CLEAN", 1, 1, FormulaFunction::Text},       {183, "PRODUCT", 0, -1, FormulaFunction::Number},
    {212, "ROUNDUP", 2, 2, FormulaFunction::Number},   {213, "ROUNDDOWN", 2, 2, FormulaFunction::Number},
    {336, "CONCATENATE", 1, -1, FormulaFunction::Text}, {-1, "IFERROR", 2, 2, FormulaFunction::Any},
};

// A function newer than the workbook formats, which they write with the
// prefix "_xlfn.": without it the name is none its spreadsheet program knows.
bool NeedsPrefix(QStringView name) { return name.compare(u"CONCAT", Qt::CaseInsensitive) == 0; }

// The test on `id >= 0` keeps a caller's -1 from matching IFERROR, whose -1 in the table means it
// has no number.
const FormulaFunction *FunctionById(int id) {
  for (const FormulaFunction &f : kFunctions)
    if (f.id == id && id >= 0) return &f;
  return nullptr;
}

// The steps of a formula gathered as they are worked out: each operation
// takes its operands off the top.
class Builder {
 public:
  void Leaf(FormulaStep s) { Put(std::move(s), 0); }
  void Operator(int op, int operands) {
    FormulaStep s;
    s.kind = FormulaStep::Operator;
    s.op = op;
    Put(std::move(s), operands);
  }
  // A wrong number of arguments is only a fault: the step is still put, so the rest of the formula
  // is read, and the first fault found is the one kept. A function unknown to the writer gets
  // neither a function nor a check of its count.
  void Call(const FormulaFunction *f, const QString &name, int count, bool unknownToWriter = false) {
    if (unknownToWriter) {
      FormulaStep s;
      s.kind = FormulaStep::Call;
      s.text = name.toUpper();
      s.unknownToWriter = true;
      return Put(std::move(s), count);
    }
    if (f && count < f->fewest && fault_.isEmpty())
      fault_ = QStringLiteral("gives %1 too few arguments").arg(QLatin1String(f->name));
    if (f && f->most >= 0 && count > f->most && fault_.isEmpty())
      fault_ = QStringLiteral("gives %1 too many arguments").arg(QLatin1String(f->name));
    FormulaStep s;
    s.kind = FormulaStep::Call;
    s.function = f;
    s.text = f ? QString::fromLatin1(f->name) : name.toUpper();
    Put(std::move(s), count);
  }
  // After this Put does nothing, so a reader may go on emitting steps until it notices; Done then
  // reports the formula as not read.
  void Fail() { failed_ = true; }
  void Fault(const QString &why) {
    if (fault_.isEmpty()) fault_ = why;
  }
  void TooDeep() { tooDeep_ = true; }
  bool failed() const { return failed_; }
  // Just one step may be left on the stack, the result: two values with no operator between them
  // leave two, and the tree is not read. The steps are moved out, so a Builder serves one formula.
  FormulaTree Done() {
    t_.read = !failed_ && stack_.size() == 1;
    t_.fault = fault_;
    if (tooDeep_) t_.unworkable = QStringLiteral("is nested too deeply to be worked out");
    return std::move(t_);
  }

 private:
  // Deeper than this a formula is not worked out here (a spreadsheet
  // program nests its functions 64 deep).
  static constexpr int kMaxDepth = 1000;

  // Operands are taken oldest first, and their indices go into `args` as one run that `first` and
  // `count` describe. For 1+2*3 the steps are 1, 2, 3, *, +; the * takes steps 1 and 2 (first 0,
  // count 2) and the + takes steps 0 and 3 (first 2, count 2), so `args` is 1, 2, 0, 3.
  void Put(FormulaStep s, int operands) {
    if (failed_) return;
    // Token bytes can ask for more operands than there are; without this check the subtraction
    // below would wrap around.
    if (operands < 0 || std::size_t(operands) > stack_.size()) return Fail();
    int depth = 0;
    s.first = int(t_.args.size());
    s.count = operands;
    for (std::size_t i = stack_.size() - std::size_t(operands); i < stack_.size(); ++i) {
      t_.args.push_back(stack_[i].index);
      depth = std::max(depth, stack_[i].depth);
    }
    stack_.resize(stack_.size() - std::size_t(operands));
    // Operators add depth as well as functions: in 1+1+1 the second + sits on the first, so a
    // plain sum of 1001 terms passes the limit. The step is still recorded and the tree can still
    // be read, but it is marked unworkable.
    if (depth + 1 > kMaxDepth) TooDeep();
    t_.steps.push_back(std::move(s));
    stack_.push_back({int(t_.steps.size()) - 1, depth + 1});
  }

  // `index` is the step's place in `t_.steps`; `depth` is the height of what hangs below it, 1 for
  // a leaf.
  struct Top {
    int index, depth;
  };
  FormulaTree t_;
  std::vector<Top> stack_;
  bool failed_ = false, tooDeep_ = false;
  QString fault_;
};

// Leaves `kind` at the default of FormulaStep, so it relies on that being Number.
FormulaStep Constant(double n) {
  FormulaStep s;
  s.number = n;
  return s;
}
FormulaStep Constant(const QString &t) {
  FormulaStep s;
  s.kind = FormulaStep::Text;
  s.text = t;
  return s;
}
FormulaStep MarkStep(bool set) {
  FormulaStep s = Constant(set ? 1.0 : 0.0);
  s.kind = FormulaStep::Mark;
  return s;
}
FormulaStep Named(FormulaStep::Kind kind, const QString &text) {
  FormulaStep s;
  s.kind = kind;
  s.text = text;
  return s;
}
FormulaStep Cells(const CellRange &r) {
  FormulaStep s;
  s.kind = FormulaStep::Cells;
  s.range = r;
  return s;
}

}  // namespace

// A code outside the cases, 0x2A among them, comes out as "#N/A".
QString XlsErrorName(quint8 code) {
  switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
  }
  return QStringLiteral("#N/A");
}

namespace {

// The last row and column a reference to a whole column or row reaches.
constexpr int kLastRow = 1048575, kLastCol = 16383;

// "$B$12" at `at` as row 11, column 1 (either part may be left out where
// `whole` allows a whole column "B" or row "12"); false when none is there.
bool ReadCellName(QStringView f, qsizetype &at, int &row, int &col, bool &hasRow, bool &hasCol, bool *rowFixed = nullptr,
              bool *colFixed = nullptr) {
  // Works on a copy of the position, so a false return leaves `at` where it was and the caller can
  // try another reading; `row` and `col` too are set only on success.
  qsizetype i = at;
  const bool colDollar = i < f.size() && f[i] == u'$';
  if (colDollar) ++i;
  int c = 0, letters = 0;
  // Letters count in base 26 with A as 1, so "AB" is 1*26+2 = 28, which is column 27. A fourth
  // letter is read just so that the name can be refused below.
  while (i < f.size() && letters < 4 && f[i].isLetter() && f[i].unicode() < 128) {
    c = c * 26 + (f[i].toUpper().unicode() - 'A' + 1);
    ++i;
    ++letters;
  }
  // "XFD" counts 16384 and is the last to pass; "XFE" leaves hasCol false, and having letters
  // without a column is then refused.
  hasCol = letters > 0 && letters <= 3 && c <= kLastCol + 1;
  if (letters > 3) return false;
  qsizetype j = i;
  const bool rowDollar = j < f.size() && f[j] == u'$';
  if (rowDollar) ++j;
  int r = 0, digits = 0;
  // Stopping at eight digits keeps `r` at 99,999,999 or less, which fits an int, before the range
  // is checked.
  while (j < f.size() && f[j].isDigit() && digits < 8) {
    r = r * 10 + (f[j].unicode() - '0');
    ++j;
    ++digits;
  }
  hasRow = digits > 0 && r >= 1 && r <= kLastRow + 1;
  if (!hasCol && !hasRow) return false;
  if (letters > 0 && !hasCol) return false;
  if (digits > 0 && !hasRow) return false;
  if (!hasRow) j = i;  // "B" alone: the "$" after it is none of its own
  if (rowFixed) *rowFixed = hasRow ? rowDollar : colDollar && !hasCol;
  if (colFixed) *colFixed = colDollar && hasCol;
  row = hasRow ? r - 1 : 0;
  col = hasCol ? c - 1 : 0;
  at = j;
  return true;
}

// A formula as written in a package's XML, read as it is worked out:
// constants, operators, brackets, functions, references.
class Written {
 public:
  Written(QStringView f, FormulaSpelling spelling) : f_(f), spelling_(spelling) {}

  // Each level reads its operands through the next tighter one: comparison, join, sum, product,
  // power, sign, then a single value. An operator is emitted after its right operand, which gives
  // the operand-first order Builder needs. Text left over at the end, as in "1 2", fails the
  // formula.
  FormulaTree Read() {
    Compare();
    Blanks();
    if (at_ < f_.size()) b_.Fail();
    return b_.Done();
  }

 private:
  static bool NameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; }
  void Blanks() {
    while (at_ < f_.size() && f_[at_].isSpace()) ++at_;
  }
  // Blanks are skipped even when `s` is not there, so a failed try can still move `at_`, though
  // only over blanks.
  bool Take(QStringView s) {
    Blanks();
    if (!f_.sliced(at_).startsWith(s)) return false;
    at_ += s.size();
    return true;
  }
  // Bounds the parser's own recursion: "((1))" counts 3, two brackets and the number. Past 200 the
  // formula is failed as well as marked too deep, because the rest of its text goes unread. Early
  // returns in Primary leave `depth_` raised, which does no harm since each comes with a failure.
  bool Deeper() {
    if (++depth_ <= 200) return true;
    b_.TooDeep();
    b_.Fail();
    return false;
  }
  void Compare() {
    Join();
    for (;;) {
      int op = 0;
      // The two-character signs must be tried first: with "<" ahead of "<=", "A1<=2" would leave
      // "=2" to be read as an operand and fail.
      for (auto [text, code] : {std::pair{u"<=", 0x0A}, {u">=", 0x0C}, {u"<>", 0x0E}, {u"<", 0x09}, {u">", 0x0D}, {u"=", 0x0B}})
        if (Take(text)) {
          op = code;
          break;
        }
      if (!op || b_.failed()) return;
      Join();
      b_.Operator(op, 2);
    }
  }
  void Join() {
    Sum();
    while (!b_.failed() && Take(u"&")) {
      Sum();
      b_.Operator(0x08, 2);
    }
  }
  // Looping instead of recursing groups to the left: 5-2-1 gives 5, 2, -, 1, -, which is 2 and not
  // 4.
  void Sum() {
    Product();
    while (!b_.failed()) {
      if (Take(u"+")) {
        Product();
        b_.Operator(0x03, 2);
      } else if (Take(u"-")) {
        Product();
        b_.Operator(0x04, 2);
      } else {
        return;
      }
    }
  }
  void Product() {
    Power();
    while (!b_.failed()) {
      if (Take(u"*")) {
        Power();
        b_.Operator(0x05, 2);
      } else if (Take(u"/")) {
        Power();
        b_.Operator(0x06, 2);
      } else {
        return;
      }
    }
  }
  // Groups to the left as well, so 2^3^2 is 64; and since signs are read one level further in,
  // -2^2 is 4.
  void Power() {
    Sign();
    while (!b_.failed() && Take(u"^")) {
      Sign();
      b_.Operator(0x07, 2);
    }
  }
  void Sign() {
    int signs = 0;
    bool negative = false;
    for (;; ++signs) {
      if (Take(u"-")) negative = !negative;
      else if (!Take(u"+")) break;
    }
    Primary();
    while (!b_.failed() && Take(u"%")) b_.Operator(0x14, 1);
    // The percent signs are emitted before the minus: "-50%" becomes 50, percent, minus.
    if (signs > 0 && negative) b_.Operator(0x13, 1);
  }
  void Primary() {
    Blanks();
    if (at_ >= f_.size() || b_.failed()) return b_.Fail();
    if (!Deeper()) return;
    const QChar c = f_[at_];
    if (c == u'"') {
      QString s;
      // A doubled quote stands for one quote in the text, and a single one ends it. Running out of
      // formula before the closing quote fails the read.
      for (++at_;; ++at_) {
        if (at_ >= f_.size()) return b_.Fail();
        if (f_[at_] == u'"') {
          if (at_ + 1 < f_.size() && f_[at_ + 1] == u'"') {
            s += u'"';
            ++at_;
            continue;
          }
          ++at_;
          break;
        }
        s += f_[at_];
      }
      b_.Leaf(Constant(s));
    } else if (c == u'(') {
      // Brackets leave no step behind: the order of the steps already holds the grouping.
      ++at_;
      Compare();
      if (!Take(u")")) return b_.Fail();
    } else if (c == u'[') {
      OdsReference();
    } else if (c == u'#') {
      // An error constant: "#N/A", "#DIV/0!".
      const qsizetype from = at_;
      for (++at_; at_ < f_.size() && (f_[at_].isLetterOrNumber() || f_[at_] == u'/'); ++at_) {
      }
      if (at_ < f_.size() && (f_[at_] == u'!' || f_[at_] == u'?')) ++at_;
      b_.Leaf(Named(FormulaStep::Error, f_.sliced(from, at_ - from).toString().toUpper()));
    } else if (c == u'{') {
      // An array in braces fails the whole read, where the token reader keeps a place for one as
      // an Unknown step.
      return b_.Fail();
    } else if (!NumberOrReference() && !b_.failed()) {
      NameOrCall();
    }
    --depth_;
  }

  // A number, or a reference that begins with a digit ("1:3", a whole
  // row), or one with its sheet named first; false when neither is there.
  bool NumberOrReference() {
    // Returning true means the text here has been dealt with, and that includes a malformed
    // number: the Builder has then failed, and no name is tried.
    const QChar c = f_[at_];
    if (c == u'\'' || c.isLetter() || c == u'$') return Reference();
    if (!c.isDigit() && c != u'.') return false;
    {
      // A whole row ("1:3") reads as a reference.
      qsizetype probe = at_;
      int row, col;
      bool hasRow, hasCol;
      // "12" alone also passes as a row, so only a colon after it makes this worth trying as a
      // reference. If Reference turns it down, `at_` has not moved and the digits are read as a
      // number.
      if (ReadCellName(f_, probe, row, col, hasRow, hasCol) && probe < f_.size() && f_[probe] == u':')
        if (Reference()) return true;
    }
    const qsizetype from = at_;
    while (at_ < f_.size() && (f_[at_].isDigit() || f_[at_] == u'.')) ++at_;
    if (at_ < f_.size() && (f_[at_] == u'E' || f_[at_] == u'e')) {
      ++at_;
      if (at_ < f_.size() && (f_[at_] == u'+' || f_[at_] == u'-')) ++at_;
      while (at_ < f_.size() && f_[at_].isDigit()) ++at_;
    }
    bool ok = false;
    const double v = f_.sliced(from, at_ - from).toDouble(&ok);
    if (!ok) {
      b_.Fail();
      return true;
    }
    b_.Leaf(Constant(v));
    return true;
  }

  // "A1", "$A$1:B3", "A:A", "Aux!A1", "'My sheet'!A1:B2": false (nothing
  // taken) when what stands here is no reference.
  bool Reference() {
    // Everything is read from a local position, and `at_` moves only once the whole reference has
    // proved good. A function's or a defined name's text therefore reaches NameOrCall untouched.
    qsizetype at = at_;
    QString sheetName;
    if (f_[at] == u'\'') {
      for (++at;; ++at) {
        if (at >= f_.size()) return false;
        if (f_[at] == u'\'') {
          if (at + 1 < f_.size() && f_[at + 1] == u'\'') {
            sheetName += u'\'';
            ++at;
            continue;
          }
          ++at;
          break;
        }
        sheetName += f_[at];
      }
      if (at >= f_.size() || f_[at] != u'!') return false;
      ++at;
    } else {
      qsizetype end = at;
      while (end < f_.size() && NameChar(f_[end])) ++end;
      // An unquoted sheet name counts only with "!" right after it; otherwise `at` stays, and the
      // same letters are read as a cell.
      if (end < f_.size() && f_[end] == u'!' && end > at) {
        sheetName = f_.sliced(at, end - at).toString();
        at = end + 1;
      }
    }
    CellRange r;
    r.sheetName = sheetName;
    bool hasRow = false, hasCol = false, rowFixed = false, colFixed = false;
    if (!ReadCellName(f_, at, r.firstRow, r.firstCol, hasRow, hasCol, &rowFixed, &colFixed)) return false;
    // A single cell is its own last corner, so that corner starts out with the marks of the first.
    bool lastRowFixed = rowFixed, lastColFixed = colFixed;
    r.lastRow = r.firstRow;
    r.lastCol = r.firstCol;
    if (at < f_.size() && f_[at] == u':') {
      // Both ends must have the same shape: "A:B" and "A1:B2" pass, "A1:B" does not.
      qsizetype to = at + 1;
      bool hasRow2 = false, hasCol2 = false;
      if (!ReadCellName(f_, to, r.lastRow, r.lastCol, hasRow2, hasCol2, &lastRowFixed, &lastColFixed) ||
          hasRow2 != hasRow || hasCol2 != hasCol)
        return false;
      at = to;
    } else if (!hasRow || !hasCol) {
      // A column or a row needs the colon to count as a reference; "B" alone is left to be read as
      // a name.
      return false;
    }
    // A whole column or row reaches from its first cell to its last, which
    // no shared formula moves.
    r.fixed = quint8((rowFixed || !hasRow ? CellRange::FirstRowFixed : 0) | (colFixed || !hasCol ? CellRange::FirstColFixed : 0) |
                     (lastRowFixed || !hasRow ? CellRange::LastRowFixed : 0) | (lastColFixed || !hasCol ? CellRange::LastColFixed : 0));
    // What follows a name of letters and digits shows it is none: a
    // function's bracket, or more of a longer name.
    if (at < f_.size() && (f_[at] == u'(' || NameChar(f_[at]))) return false;
    // "A:C" comes out as rows 0 to 1048575 and columns 0 to 2.
    if (!hasRow) r.lastRow = kLastRow;
    if (!hasCol) r.lastCol = kLastCol;
    if (r.firstRow > r.lastRow) std::swap(r.firstRow, r.lastRow);
    if (r.firstCol > r.lastCol) std::swap(r.firstCol, r.lastCol);
    at_ = at;
    b_.Leaf(Cells(r));
    return true;
  }

  // An .ods reference: [.A1], [$Aux.$A$1], ['My sheet'.A1:.B2].
  void OdsReference() {
    const qsizetype end = f_.indexOf(u']', at_);
    if (end < 0) return b_.Fail();
    const QStringView inside = f_.sliced(at_ + 1, end - at_ - 1);
    // Moving past the bracket first lets a reference that is not understood become an Unknown
    // step, with the formula around it still read.
    at_ = end + 1;
    CellRange r;
    const auto part = [&](QStringView p, QString &sheetName, int &row, int &col) {
      // Its sheet before the last dot outside quotes.
      qsizetype dot = -1;
      // A doubled quote inside a name flips this twice and so changes nothing. In 'It''s v1.2'.A1
      // the dot of "1.2" is within quotes, and the one before A1 divides sheet from cell.
      bool quoted = false;
      for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i] == u'\'') quoted = !quoted;
        else if (p[i] == u'.' && !quoted) dot = i;
      }
      if (dot < 0) return false;
      QStringView sheetPart = p.first(dot);
      if (sheetPart.startsWith(u'$')) sheetPart = sheetPart.sliced(1);
      if (sheetPart.size() >= 2 && sheetPart.startsWith(u'\'') && sheetPart.endsWith(u'\''))
        sheetName = sheetPart.sliced(1, sheetPart.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
      else
        sheetName = sheetPart.toString();
      qsizetype at = dot + 1;
      bool hasRow = false, hasCol = false;
      const QStringView cell = p.sliced(at);
      at = 0;
      // The cell must give both parts and take up all the text after the dot, so whole columns and
      // rows are not accepted here.
      return ReadCellName(cell, at, row, col, hasRow, hasCol) && hasRow && hasCol && at == cell.size();
    };
    const qsizetype colon = inside.indexOf(u':');
    QString second;
    if (!part(colon < 0 ? inside : inside.first(colon), r.sheetName, r.firstRow, r.firstCol)) {
      b_.Leaf(Named(FormulaStep::Unknown, inside.toString()));
      return;
    }
    r.lastRow = r.firstRow;
    r.lastCol = r.firstCol;
    if (colon >= 0) {
      // The second corner may leave out its sheet or repeat the first's. A range from one sheet to
      // another becomes Unknown, since only the first corner's sheet is kept.
      if (!part(inside.sliced(colon + 1), second, r.lastRow, r.lastCol) || (!second.isEmpty() && second != r.sheetName)) {
        b_.Leaf(Named(FormulaStep::Unknown, inside.toString()));
        return;
      }
      if (r.firstRow > r.lastRow) std::swap(r.firstRow, r.lastRow);
      if (r.firstCol > r.lastCol) std::swap(r.firstCol, r.lastCol);
    }
    b_.Leaf(Cells(r));
  }

  // A function when a bracket follows, a mark, else a defined name.
  void NameOrCall() {
    const qsizetype from = at_;
    while (at_ < f_.size() && NameChar(f_[at_])) ++at_;
    if (at_ == from) return b_.Fail();
    QStringView name = f_.sliced(from, at_ - from);
    // Take skips blanks, so "SUM (A1)" is a call too.
    if (Take(u"(")) {
      const bool prefixed = name.startsWith(u"_xlfn.", Qt::CaseInsensitive);
      if (prefixed) name = name.sliced(6);
      const bool unknownToWriter = spelling_ == FormulaSpelling::Xlsx && !prefixed && NeedsPrefix(name);
      int count = 0;
      if (!Take(u")")) {
        // Each turn adds one operand, left out or not: IF(A1,,2) has count 3 with Missing in the
        // middle, so the later arguments keep their positions.
        do {
          Blanks();
          // A left-out argument.
          if (at_ < f_.size() && (f_[at_] == u',' || f_[at_] == u';' || f_[at_] == u')'))
            b_.Leaf(Named(FormulaStep::Missing, {}));
          else
            Compare();
          ++count;
        } while (!b_.failed() && (Take(u",") || Take(u";")));
        if (!Take(u")")) return b_.Fail();
      }
      // A name that is not in the table passes a null function; the step still takes its operands,
      // so what surrounds the call can be read.
      b_.Call(FunctionByName(name), name.toString(), count, unknownToWriter);
    } else if (name.compare(u"TRUE", Qt::CaseInsensitive) == 0 || name.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
      // Only the bare words come here; TRUE() with its brackets is a call of function 34.
      b_.Leaf(MarkStep(name.compare(u"TRUE", Qt::CaseInsensitive) == 0));
    } else {
      b_.Leaf(Named(FormulaStep::Unknown, name.toString()));
    }
  }

  // Only a view: the caller's text must live until Read has returned.
  QStringView f_;
  FormulaSpelling spelling_;
  qsizetype at_ = 0;
  int depth_ = 0;
  Builder b_;
};

// A legacy formula's tokens read in their order.
class Tokens {
 public:
  // `row` and `col` are the cell that relative offsets are counted from, and `shared` is above 0
  // while a shared formula's tokens are being read. `names` is kept by reference, so it must
  // outlive the reader.
  Tokens(const char *p, int size, bool biff8, int row, int col, const XlsTokenNames &names, int shared)
      : p_(p), size_(size), biff8_(biff8), row_(row), col_(col), names_(names), shared_(shared) {}

  // A token that is not read here has no known length either, so the next one cannot be found and
  // an empty, unread tree is returned. The check against `size_` also covers the tokens whose
  // length Token gives without looking at their bytes.
  FormulaTree Read() {
    for (int i = 0; i < size_ && !b_.failed();) {
      const int length = Token(i);
      if (length < 0 || i + 1 + length > size_) return {};
      i += 1 + length;
    }
    return b_.Done();
  }

 private:
  bool Has(int i, int n) const { return i + n <= size_; }

  // A reference's row and column, relative ones read from the cell
  // (BIFF8: a row, then a column with its marks; BIFF5: a row with its
  // marks, then a column). `offsets`: relative parts are offsets (shared
  // formulas' ...N tokens).
  void Place(const char *at, bool offsets, int &row, int &col) const {
    int r, c;
    bool rowRel, colRel;
    if (biff8_) {
      r = U16(at);
      // A column word of 0xC002 is column 2 with both its row and its column marked relative.
      const quint16 cw = U16(at + 2);
      c = cw & 0x00FF;
      rowRel = cw & 0x8000;
      colRel = cw & 0x4000;
    } else {
      const quint16 rw = U16(at);
      r = rw & 0x3FFF;
      rowRel = rw & 0x8000;
      colRel = rw & 0x4000;
      c = quint8(at[2]);
    }
    if (offsets) {
      // Offsets are signed: 0xFFFF is -1 in BIFF8, and so is 0x3FFF in the 14 bits of BIFF5
      // (0x3FFF - 0x4000), so from row 10 either gives row 9. Without `offsets` the numbers are
      // already the place, and the marks change nothing.
      if (rowRel) r = row_ + (biff8_ ? qint16(r) : (r >= 0x2000 ? r - 0x4000 : r));
      if (colRel) c = col_ + qint8(quint8(c));
    }
    row = r;
    col = c;
  }

  void Area(const char *at, bool offsets, CellRange &r) const {
    if (biff8_) {
      // Both rows are stored ahead of both columns, so each corner's bytes are first gathered into
      // the layout that Place reads.
      const char first[4] = {at[0], at[1], at[4], at[5]};
      const char last[4] = {at[2], at[3], at[6], at[7]};
      Place(first, offsets, r.firstRow, r.firstCol);
      Place(last, offsets, r.lastRow, r.lastCol);
    } else {
      const char first[3] = {at[0], at[1], at[4]};
      const char last[3] = {at[2], at[3], at[5]};
      Place(first, offsets, r.firstRow, r.firstCol);
      Place(last, offsets, r.lastRow, r.lastCol);
    }
    // Offsets can turn the corners round, so they are put in order after Place has worked them
    // out.
    if (r.firstRow > r.lastRow) std::swap(r.firstRow, r.lastRow);
    if (r.firstCol > r.lastCol) std::swap(r.firstCol, r.lastCol);
  }

  // A reference to another sheet: its sheet from the EXTERNSHEET entry.
  bool Sheet(int entry, CellRange &r) const {
    // A negative index, or no `sheetOf` at all, makes this false, and the caller then puts an
    // Unknown step in place of the cells.
    r.sheetIndex = names_.sheetOf ? names_.sheetOf(entry) : -1;
    return r.sheetIndex >= 0;
  }

  // The bytes after token i (-1: a token not read here).
  int Token(int i) {
    const quint8 t = quint8(p_[i]);
    // Operand tokens come in three classes that share their low five bits: 0x24, 0x44 and 0x64 all
    // become 0x24. Codes below 0x20 have no class and stay as they are.
    const quint8 base = t >= 0x20 ? quint8((t & 0x1F) | 0x20) : t;
    const char *d = p_ + i + 1;
    switch (base) {
      case 0x01: {
        // A shared formula, given at the cell its tokens were written for.
        if (!Has(i + 1, 4) || shared_ > 0 || !names_.sharedTokens) return -1;
        const QByteArray tokens = names_.sharedTokens(U16(d), biff8_ ? U16(d + 2) : quint8(d[2]));
        if (tokens.isEmpty()) return -1;
        // Read with this cell's row and column, so the shared offsets land relative to the cell
        // that uses the formula.
        FormulaTree inner = Tokens(tokens.constData(), int(tokens.size()), biff8_, row_, col_, names_, shared_ + 1).Read();
        if (!inner.read) return -1;
        Adopt(std::move(inner));
        return biff8_ ? 4 : 3;
      }
      case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A:
      case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x11:
        // The token's code doubles as the operator's code and is the one Written emits, so trees
        // from either reader share one set of codes.
        b_.Operator(base, 2);
        return 0;
      case 0x12: case 0x13: case 0x14: b_.Operator(base, 1); return 0;
      // Brackets, which the order of the tokens makes needless, are passed over.
      case 0x15: return 0;
      case 0x16: b_.Leaf(Named(FormulaStep::Missing, {})); return 0;
      case 0x17: {
        if (!Has(i + 1, biff8_ ? 2 : 1)) return -1;
        const int count = quint8(d[0]);
        const bool wide = biff8_ && (d[1] & 0x01);
        const int from = biff8_ ? 2 : 1;
        // Two wide characters in BIFF8 take 2 + 2*2 = 6 bytes after the token; in BIFF5 two
        // characters take 1 + 2 = 3.
        const int length = from + count * (wide ? 2 : 1);
        if (!Has(i + 1, length)) return -1;
        QString s;
        for (int k = 0; k < count; ++k) s += wide ? QChar(U16(d + from + 2 * k)) : QChar(quint8(d[from + k]));
        b_.Leaf(Constant(s));
        return length;
      }
      case 0x19: {
        if (!Has(i + 1, 3)) return -1;
        const quint8 flags = quint8(d[0]);
        int length = 3;
        // The word holds the number of choices, and there is one offset more than that: 2 choices
        // add 2*(2+1) = 6 bytes, making 9.
        if (flags & 0x04) length += 2 * (U16(d + 1) + 1);  // the choices' offsets
        // A SUM of one argument can be stored as this flag, with no function token of its own.
        if (flags & 0x10) b_.Call(FunctionById(4), {}, 1);
        return length;
      }
      case 0x1C:
        if (!Has(i + 1, 1)) return -1;
        b_.Leaf(Named(FormulaStep::Error, XlsErrorName(quint8(d[0]))));
        return 1;
      case 0x1D:
        if (!Has(i + 1, 1)) return -1;
        b_.Leaf(MarkStep(d[0] != 0));
        return 1;
      case 0x1E:
        if (!Has(i + 1, 2)) return -1;
        b_.Leaf(Constant(double(U16(d))));
        return 2;
      case 0x1F: {
        if (!Has(i + 1, 8)) return -1;
        quint64 bits = 0;
        // Putting the bits together from the high byte down makes the result independent of the
        // machine's byte order.
        for (int k = 7; k >= 0; --k) bits = (bits << 8) | quint8(d[k]);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        b_.Leaf(Constant(v));
        return 8;
      }
      case 0x20: b_.Leaf(Named(FormulaStep::Unknown, QStringLiteral("an array"))); return 7;
      case 0x21: {
        if (!Has(i + 1, 2)) return -1;
        const FormulaFunction *f = FunctionById(U16(d) & 0x7FFF);
        // A function of fixed arguments not known here: how many it takes
        // is not known either.
        if (!f || f->most < 0 || f->fewest != f->most) return -1;
        b_.Call(f, {}, f->fewest);
        return 2;
      }
      case 0x22: {
        if (!Has(i + 1, 3)) return -1;
        const int count = quint8(d[0]) & 0x7F;
        const int id = U16(d + 1) & 0x7FFF;
        if (id == 255) return UserFunction(count) ? 3 : -1;
        const FormulaFunction *f = FunctionById(id);
        // Here the token itself gives the count, so an unknown function can stay as a step named
        // after its number, and the operands still come off the stack correctly.
        b_.Call(f, f ? QString() : QStringLiteral("#%1").arg(id), count);
        return 3;
      }
      case 0x23: {
        // A defined name: where a function call takes it, the function's
        // name (a newer function's, "_xlfn.IFERROR").
        const int length = biff8_ ? 4 : 14;
        if (!Has(i + 1, length)) return -1;
        FormulaStep s = Named(FormulaStep::Unknown, QStringLiteral("a defined name"));
        if (names_.definedName)
          if (const QString name = names_.definedName(U16(d)); !name.isEmpty()) s.text = name;
        // Marks the step's text as a name: when a call has this step as its first operand,
        // ReadFormula looks at `op` before taking the text for the function's name.
        s.op = 0x23;
        b_.Leaf(std::move(s));
        return length;
      }
      case 0x24: case 0x2C: {
        const int length = biff8_ ? 4 : 3;
        if (!Has(i + 1, length)) return -1;
        CellRange r;
        Place(d, base == 0x2C, r.firstRow, r.firstCol);
        r.lastRow = r.firstRow;
        r.lastCol = r.firstCol;
        b_.Leaf(Cells(r));
        return length;
      }
      case 0x25: case 0x2D: {
        const int length = biff8_ ? 8 : 6;
        if (!Has(i + 1, length)) return -1;
        CellRange r;
        Area(d, base == 0x2D, r);
        b_.Leaf(Cells(r));
        return length;
      }
      // A deleted reference still takes up the bytes of a live one, so its length depends on the
      // version in the same way.
      case 0x2A: b_.Leaf(Named(FormulaStep::Error, QStringLiteral("#REF!"))); return biff8_ ? 4 : 3;
      case 0x2B: b_.Leaf(Named(FormulaStep::Error, QStringLiteral("#REF!"))); return biff8_ ? 8 : 6;
      case 0x39: {
        // A name of another workbook or an add-in's: read by UserFunction
        // where a function call takes it.
        const int length = biff8_ ? 6 : 24;
        if (!Has(i + 1, length)) return -1;
        FormulaStep s = Named(FormulaStep::Unknown, QStringLiteral("an external name"));
        if (biff8_ && names_.functionName) s.text = names_.functionName(U16(d), U16(d + 2));
        s.op = 0x39;
        b_.Leaf(std::move(s));
        return length;
      }
      case 0x3A: {
        const int length = biff8_ ? 6 : 17;
        if (!Has(i + 1, length)) return -1;
        CellRange r;
        // Only BIFF8 entries are looked up. The Unknown step still fills the operand's place, so
        // the operators after it find what they expect.
        if (!biff8_ || !Sheet(U16(d), r)) {
          b_.Leaf(Named(FormulaStep::Unknown, QStringLiteral("a reference to another workbook")));
          return length;
        }
        // The first two bytes are the sheet's entry; the place after them is absolute, hence no
        // offsets.
        Place(d + 2, false, r.firstRow, r.firstCol);
        r.lastRow = r.firstRow;
        r.lastCol = r.firstCol;
        b_.Leaf(Cells(r));
        return length;
      }
      case 0x3B: {
        const int length = biff8_ ? 10 : 20;
        if (!Has(i + 1, length)) return -1;
        CellRange r;
        if (!biff8_ || !Sheet(U16(d), r)) {
          b_.Leaf(Named(FormulaStep::Unknown, QStringLiteral("a reference to another workbook")));
          return length;
        }
        Area(d + 2, false, r);
        b_.Leaf(Cells(r));
        return length;
      }
      case 0x3C: b_.Leaf(Named(FormulaStep::Error, QStringLiteral("#REF!"))); return biff8_ ? 6 : 17;
      case 0x3D: b_.Leaf(Named(FormulaStep::Error, QStringLiteral("#REF!"))); return biff8_ ? 10 : 20;
      // The marks before a reference worked out by the tokens after them.
      case 0x26: case 0x27: case 0x28: return 6;
      case 0x29: case 0x2E: case 0x2F: return 2;
    }
    return -1;
  }

  // A function given by its name (the first operand, an external name):
  // IFERROR and CONCAT as a newer workbook writes them.
  bool UserFunction(int count) {
    // `count` includes the name itself, so IFERROR(A1,0) arrives with 3. "(NAME)" is only a
    // placeholder, which ReadFormula replaces once all the steps are there.
    if (count < 1) return false;
    b_.Call(nullptr, QStringLiteral("(NAME)"), count);
    return true;
  }

  // The steps of a shared formula, put in place of its token.
  void Adopt(FormulaTree inner) {
    // Replayed, not copied: the inner operand indices count from the inner list's own start, and
    // Builder works out new ones, and the depth, for this list. A "(NAME)" call passes through
    // unchanged and is settled with the others.
    for (FormulaStep &s : inner.steps) {
      const int operands = s.count;
      if (s.kind == FormulaStep::Operator) b_.Operator(s.op, operands);
      else if (s.kind == FormulaStep::Call) b_.Call(s.function, s.text, operands);
      else b_.Leaf(std::move(s));
    }
    if (!inner.fault.isEmpty()) b_.Fault(inner.fault);
  }

  const char *p_;
  int size_;
  bool biff8_;
  int row_, col_;
  const XlsTokenNames &names_;
  int shared_;
  Builder b_;
};

}  // namespace

const FormulaFunction *FunctionByName(QStringView name) {
  if (name.startsWith(u"_xlfn.", Qt::CaseInsensitive)) name = name.sliced(6);
  // Excel's CONCAT ("_xlfn.CONCAT" in an .xlsx, "COM.MICROSOFT.CONCAT" in an
  // .ods, where Gnumeric writes CONCATENATE so too) joins its texts as
  // CONCATENATE does; an .ods writes IFERROR under its own name too.
  if (name.compare(u"CONCAT", Qt::CaseInsensitive) == 0 ||
      name.compare(u"COM.MICROSOFT.CONCAT", Qt::CaseInsensitive) == 0)
    name = u"CONCATENATE";
  // Null for a name outside the table, which callers take as a function not known here.
  for (const FormulaFunction &f : kFunctions)
    if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

FormulaTree ReadFormula(QStringView formula, FormulaSpelling spelling) {
  QStringView f = formula.trimmed();
  // The prefix goes before the equals sign: "of:=SUM([.A1])" becomes "=SUM([.A1])", then
  // "SUM([.A1])".
  if (f.startsWith(u"of:")) f = f.sliced(3);
  if (f.startsWith(u'=')) f = f.sliced(1);
  if (f.size() > kMaxFormulaLength) {
    FormulaTree t;
    // Counts as read, with a fault but not one step, so `read` alone does not promise that there
    // is a last step.
    t.read = true;
    t.fault = QStringLiteral("is longer than a formula can be (%L1 characters)").arg(kMaxFormulaLength);
    return t;
  }
  if (f.trimmed().isEmpty()) return {};
  return Written(f, spelling).Read();
}

FormulaTree Shifted(const FormulaTree &tree, int rows, int cols) {
  FormulaTree out = tree;
  for (FormulaStep &s : out.steps) {
    if (s.kind != FormulaStep::Cells) continue;
    CellRange &r = s.range;
    // Each edge moves unless its own mark holds it: $A$1:A3 moved down two rows becomes $A$1:A5.
    if (!(r.fixed & CellRange::FirstRowFixed)) r.firstRow += rows;
    if (!(r.fixed & CellRange::FirstColFixed)) r.firstCol += cols;
    if (!(r.fixed & CellRange::LastRowFixed)) r.lastRow += rows;
    if (!(r.fixed & CellRange::LastColFixed)) r.lastCol += cols;
    // A1 moved up one row would be row -1, so the step turns into an error. It changes in place,
    // which keeps the indices in `args` right.
    if (r.firstRow < 0 || r.firstCol < 0 || r.lastRow > kLastRow || r.lastCol > kLastCol) {
      s.kind = FormulaStep::Error;
      s.text = QStringLiteral("#REF!");
    }
  }
  return out;
}

FormulaTree ReadFormula(QByteArrayView tokens, bool biff8, int row, int col, const XlsTokenNames &names) {
  FormulaTree t = Tokens(tokens.data(), int(tokens.size()), biff8, row, col, names, 0).Read();
  // A function given by its name: the name is its first operand.
  for (FormulaStep &s : t.steps) {
    if (s.kind != FormulaStep::Call || s.function || s.text != QLatin1String("(NAME)") || s.count < 1) continue;
    FormulaStep &name = t.steps[std::size_t(t.argIndex(s, 0))];
    // The `op` set by Token tells a name from an ordinary first operand; without it the name stays
    // empty and the call is labelled an add-in's function.
    QString n = name.op == 0x39 || name.op == 0x23 ? name.text : QString();
    const bool prefixed = n.startsWith(QLatin1String("_xlfn."), Qt::CaseInsensitive);
    if (prefixed) n = n.mid(6);
    s.unknownToWriter = !prefixed && NeedsPrefix(n);
    s.function = s.unknownToWriter ? nullptr : FunctionByName(n);
    s.text = n.isEmpty() ? QStringLiteral("an add-in's function") : n.toUpper();
    // Drops the name from the operands without touching `args`: for IFERROR(A1,0) on its own,
    // first 0 and count 3 become first 1 and count 2. The name's step stays in the list, used by
    // nothing.
    ++s.first;
    --s.count;
    // Builder could not check the count, having no function at the time, so it is checked here,
    // after the name has been taken off. A fault found earlier is kept.
    if (s.function && s.count < s.function->fewest && t.fault.isEmpty())
      t.fault = QStringLiteral("gives %1 too few arguments").arg(s.text);
    if (s.function && s.function->most >= 0 && s.count > s.function->most && t.fault.isEmpty())
      t.fault = QStringLiteral("gives %1 too many arguments").arg(s.text);
  }
  return t;
}

}  // namespace sheet
