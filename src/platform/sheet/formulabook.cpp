#include "platform/sheet/formulabook.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "platform/sheet/formularesults.h"
#include "platform/sheet/numberformat.h"
#include "platform/sheet/readers.h"

namespace sheet {

QString CellName(int row, int col) {
  QString letters;
  for (int n = col + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters + QString::number(row + 1);
}

namespace {

// The steps one formula cell may take to be shown, those of the whole
// workbook's, and how deep their references and steps may reach.
constexpr qint64 kMaxSteps = 20'000'000;
constexpr qint64 kMaxBookSteps = 200'000'000;
constexpr int kMaxDepth = 1500;

std::size_t &OutOfMemoryAt() {
  static std::size_t at = 0;
  return at;
}

quint64 Key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

// An error the formula gives: the steps that catch errors (IFERROR,
// ISERROR) take it, any other passes it on.
struct ErrorGiven {
  CellValue error;
};

// The formula cannot be worked out here (or fails wherever it is
// referred to): nothing catches it.
struct Stop {
  FormulaBook::Shown::State state;
  QString why;
  // Its references reach deeper than is followed: told once, of the
  // formula shown, not of each formula of the chain on the way back.
  bool deep = false;
};

[[noreturn]] void Give(const QString &code, const QString &why = {}) { throw ErrorGiven{CellValue::ErrorOf(code, why)}; }

const QString kTooLong = QStringLiteral("its text is longer than a cell holds (32,767 characters)");

void CheckLength(qsizetype size) {
  if (size > kMaxCellText) Give(QStringLiteral("#VALUE!"), kTooLong);
}

// Excel's TRIM: no blanks at either end, one between words.
QString Trimmed(const QString &s) {
  QString out;
  for (const QChar c : s) {
    if (c == u' ' && (out.isEmpty() || out.back() == u' ')) continue;
    out += c;
  }
  if (out.endsWith(u' ')) out.chop(1);
  return out;
}

QString Proper(const QString &s) {
  QString out;
  bool afterLetter = false;
  for (const QChar c : s) {
    out += afterLetter ? c.toLower() : c.toUpper();
    afterLetter = c.isLetter();
  }
  return out;
}

double Num(const CellValue &v) {
  switch (v.kind) {
    case CellValue::Empty: return 0;
    case CellValue::Number:
    case CellValue::Mark: return v.number;
    case CellValue::Error: throw ErrorGiven{v};
    case CellValue::Text: {
      bool ok = false;
      const double n = v.text.trimmed().toDouble(&ok);
      if (!ok) Give(QStringLiteral("#VALUE!"), QStringLiteral("the text \"%1\" is taken as a number").arg(v.text.left(40)));
      return n;
    }
  }
  return 0;
}

QString Str(const CellValue &v) {
  switch (v.kind) {
    case CellValue::Empty: return {};
    case CellValue::Number: return StoredNumber(v.number);
    case CellValue::Mark: return v.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Error: throw ErrorGiven{v};
    case CellValue::Text: return v.text;
  }
  return {};
}

bool Truth(const CellValue &v) {
  if (v.kind == CellValue::Text) {
    if (v.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return true;
    if (v.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return false;
    Give(QStringLiteral("#VALUE!"), QStringLiteral("the text \"%1\" is taken as TRUE or FALSE").arg(v.text.left(40)));
  }
  return Num(v) != 0;
}

// A whole count (LEFT's, MID's, REPT's): below 0 an error.
qsizetype Count(const CellValue &v, const char *function) {
  const double n = std::floor(Num(v));
  if (n < 0) Give(QStringLiteral("#VALUE!"), QStringLiteral("%1's count is below 0").arg(QLatin1String(function)));
  return n > double(kMaxCellText) + 1 ? kMaxCellText + 1 : qsizetype(n);
}

// Order of values as comparisons take them: numbers, then texts (letter
// case aside), then marks; an empty cell as 0, "" or FALSE.
int Compare(CellValue a, CellValue b) {
  if (a.kind == CellValue::Error) throw ErrorGiven{a};
  if (b.kind == CellValue::Error) throw ErrorGiven{b};
  const auto fill = [](CellValue &e, const CellValue &other) {
    if (e.kind != CellValue::Empty) return;
    if (other.kind == CellValue::Text) e = CellValue::Of(QString());
    else if (other.kind == CellValue::Mark) e = CellValue::MarkOf(false);
    else e = CellValue::Of(0.0);
  };
  fill(a, b);
  fill(b, a);
  const auto rank = [](const CellValue &v) { return v.kind == CellValue::Number ? 0 : v.kind == CellValue::Text ? 1 : 2; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
  if (a.kind == CellValue::Text) {
    const int c = a.text.compare(b.text, Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

double RoundTo(double x, double digits, int way) {
  const double scale = std::pow(10.0, std::floor(digits));
  const double v = x * scale;
  // Away from zero at the half (way 0), always away (1), toward zero (-1);
  // a hair of the binary fraction is not taken for a step.
  const double a = std::fabs(v);
  double r = way == 0 ? std::floor(a + 0.5 + 1e-9) : way > 0 ? std::ceil(a - 1e-9) : std::floor(a + 1e-9);
  return std::copysign(r, v) / scale;
}

}  // namespace

class FormulaBook::Impl {
 public:
  // A cell in 24 bytes: its place, its value packed (Pack) and its
  // formula's number (-1: none). A formula cell's value is the result its
  // file stores.
  struct Cell {
    quint64 key;
    quint64 bits;
    qint32 formula;
    quint8 kind;
  };
  // A formula cell's place (as two halves, so that it takes 12 bytes)
  // and its formula.
  struct FormulaCell {
    quint32 keyHigh, keyLow;
    qint32 formula;
    quint64 key() const { return (quint64(keyHigh) << 32) | keyLow; }
  };
  struct Sheet {
    QString name;
    // A deque: it grows without moving (or copying) the cells it holds.
    std::deque<Cell> cells;
    // Its formula cells alone, in the same order (their keys and formulas
    // only): the references of a formula are followed through them.
    std::vector<FormulaCell> formulaCells;
  };
  // A formula in 40 bytes. Its stored result is its cell's value; what
  // it shows, once worked out, is packed as a cell's value is, its why
  // kept apart (most formulas have none).
  struct Formula {
    enum From : quint8 { FromText, FromShared, FromTree };
    enum State : quint8 { NotYet, Doing, Done };
    int sheet = 0, row = 0, col = 0;
    // Its steps: given read (its tree in `trees`, at `source`), or read
    // from the file's own text when it is worked out (its stretch of the
    // formulas' texts, `size` long from `source`, or the shared formula
    // `source` moved to its cell), so a cell holds a few bytes of text,
    // not its steps, until then.
    quint32 source = 0, size = 0;
    quint64 shownBits = 0;
    qint32 shownWhy = -1;  // its place in `whys`
    quint8 shownKind : 3 = CellValue::Empty;
    quint8 shownState : 2 = Shown::Stored;
    quint8 wide : 1 = 0;  // its text is kept in `wideTexts`
    quint8 xlsx : 1 = 1;  // its spelling: .xlsx's, else .ods's
    quint8 from : 2 = FromText;
    quint8 state : 2 = NotYet;
    // Its references followed: 0 not yet, 1 on the way, 2 clear, 3 in or
    // after a circle (at its entry in `circles`).
    quint8 visit : 2 = 0;
    bool hasStored : 1 = false;
  };
  static_assert(sizeof(Cell) == 24 && sizeof(FormulaCell) == 12 && sizeof(Formula) == 40, "a book's cells and formulas stay this small");
  // A step's operand: a value, or a block of cells.
  struct Operand {
    CellValue value;
    bool cells = false, missing = false;
    int sheet = -1;
    CellRange range;
  };

  // A formula the file writes once for a block of cells, at its first.
  struct SharedText {
    quint32 at = 0, size = 0;
    int row = 0, col = 0;
    FormulaSpelling spelling = FormulaSpelling::Xlsx;
    bool wide = false;  // kept in `wideTexts`
    std::unique_ptr<FormulaTree> tree;  // read when first worked out
  };

  std::vector<Sheet> sheets;
  // Every formula's text given as text, one after another: a byte a
  // character where each of its characters fits one (most formulas do),
  // else two.
  QByteArray narrowTexts;
  QString wideTexts;
  std::vector<SharedText> shareds;
  // A deque: it grows without moving (or copying) the formulas it holds.
  std::deque<Formula> formulas;
  std::deque<FormulaTree> trees;  // the formulas given read
  // The texts of the cells' values and of the results worked out, one
  // after another; the errors (with their whys) and the shown results'
  // whys, each apart; the cell each circle is met at, by its formula.
  QString pool;
  std::vector<CellValue> errors;
  std::vector<QString> whys;
  std::unordered_map<int, QString> circles;
  std::size_t held = 0;
  bool full = false, sealed = false;
  bool stale = false;  // no stored result stands
  double dateShift = 0;  // CountDatesFrom
  qint64 steps = 0, bookSteps = 0;
  int depth = 0;

  // A value as the book holds it (a number or a mark as its bits, a text
  // as its stretch of `pool`, an error as its place in `errors`).
  void Pack(const CellValue &v, quint64 &bits, quint8 &kind) {
    kind = quint8(v.kind);
    switch (v.kind) {
      case CellValue::Empty: bits = 0; break;
      case CellValue::Number:
      case CellValue::Mark: bits = std::bit_cast<quint64>(v.number); break;
      case CellValue::Text: {
        // Past 4 G characters no place fits its 32 bits: as a book past
        // the reader's room.
        if (quint64(pool.size()) + quint64(v.text.size()) > 0xFFFFFFFFULL) throw std::bad_alloc();
        bits = (quint64(pool.size()) << 32) | quint64(v.text.size());
        pool += v.text;
        break;
      }
      case CellValue::Error:
        bits = errors.size();
        errors.push_back(v);
        break;
    }
  }
  CellValue Unpack(quint64 bits, quint8 kind) const {
    switch (CellValue::Kind(kind)) {
      case CellValue::Empty: return {};
      case CellValue::Number: return CellValue::Of(std::bit_cast<double>(bits));
      case CellValue::Mark: return {CellValue::Mark, std::bit_cast<double>(bits), {}, {}};
      case CellValue::Text: return CellValue::Of(pool.mid(qsizetype(bits >> 32), qsizetype(quint32(bits))));
      case CellValue::Error: return errors[std::size_t(bits)];
    }
    return {};
  }
  CellValue ValueOf(const Cell &c) const { return Unpack(c.bits, c.kind); }

  // The result the formula's file stores, where it stores one.
  std::optional<CellValue> StoredOf(int index) const {
    const Formula &f = formulas[std::size_t(index)];
    if (!f.hasStored) return std::nullopt;
    const Cell *c = Find(f.sheet, f.row, f.col);
    if (!c || c->formula != index) return std::nullopt;
    return ValueOf(*c);
  }

  Shown ShownOf(const Formula &f) const {
    Shown s;
    s.state = Shown::State(f.shownState);
    s.value = Unpack(f.shownBits, f.shownKind);
    if (f.shownWhy >= 0) s.why = whys[std::size_t(f.shownWhy)];
    return s;
  }
  void KeepShown(Formula &f, const Shown &s) {
    f.shownState = quint8(s.state);
    quint8 kind = 0;
    Pack(s.value, f.shownBits, kind);
    f.shownKind = kind;
    f.shownWhy = -1;
    if (!s.why.isEmpty()) {
      f.shownWhy = qint32(whys.size());
      whys.push_back(s.why);
    }
  }

  QString CircleOf(int formula) const {
    const auto it = circles.find(formula);
    return it == circles.end() ? QString() : it->second;
  }
  void MeetCircle(int formula, const QString &at) {
    QString &circle = circles[formula];
    if (circle.isEmpty()) circle = at;
  }

  // A formula cell's own record, its cell put in the book; false once the
  // book is full.
  Formula *AddFormula(int sheet, int row, int col, const std::optional<CellValue> &stored) {
    const int index = int(formulas.size());
    if (!Add(sheet, row, col, stored.value_or(CellValue{}), index)) return nullptr;
    Formula &f = formulas.emplace_back();
    f.sheet = sheet;
    f.row = row;
    f.col = col;
    f.hasStored = stored.has_value();
    return &f;
  }

  bool Add(int sheet, int row, int col, const CellValue &value, int formula) {
    if (sheet < 0 || std::size_t(sheet) >= sheets.size() || row < 0 || col < 0) return false;
    if (held >= kMaxBookCells) {
      full = true;
      return false;
    }
    if (OutOfMemoryAt() != 0 && held + 1 >= OutOfMemoryAt()) throw std::bad_alloc();
    ++held;
    sealed = false;
    Cell c{Key(row, col), 0, formula, 0};
    Pack(value, c.bits, c.kind);
    sheets[std::size_t(sheet)].cells.push_back(c);
    return true;
  }

  void Seal() {
    if (sealed) return;
    for (Sheet &s : sheets) {
      // Most books give their cells in order: no sort (and its buffer) then.
      const auto before = [](const Cell &a, const Cell &b) { return a.key < b.key; };
      if (!std::is_sorted(s.cells.begin(), s.cells.end(), before)) std::stable_sort(s.cells.begin(), s.cells.end(), before);
      // A cell given twice: the last stands, in place (a book of a million
      // cells is not held twice).
      std::size_t kept = 0;
      for (std::size_t i = 0; i < s.cells.size(); ++i) {
        if (kept > 0 && s.cells[kept - 1].key == s.cells[i].key) s.cells[kept - 1] = s.cells[i];
        else if (kept != i) s.cells[kept++] = s.cells[i];
        else ++kept;
      }
      s.cells.resize(kept);
      s.formulaCells.clear();
      std::size_t formulaCount = 0;
      for (const Cell &c : s.cells) formulaCount += c.formula >= 0 ? 1 : 0;
      s.formulaCells.reserve(formulaCount);
      for (const Cell &c : s.cells)
        if (c.formula >= 0) s.formulaCells.push_back({quint32(c.key >> 32), quint32(c.key), c.formula});
    }
    sealed = true;
  }

  // Keeps a formula's text; its start, and whether it is kept wide.
  quint32 KeepText(QStringView text, bool &wide) {
    wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    const qsizetype at = wide ? wideTexts.size() : narrowTexts.size();
    if (quint64(at) + quint64(text.size()) > 0xFFFFFFFFULL) throw std::bad_alloc();
    if (wide) wideTexts += text;
    else narrowTexts += text.toLatin1();
    return quint32(at);
  }
  QString TextAt(bool wide, quint32 at, quint32 size) const {
    return wide ? wideTexts.mid(at, size) : QString::fromLatin1(QByteArrayView(narrowTexts).sliced(at, size));
  }

  // The formula's steps: its own, or read into `scratch` from its text.
  const FormulaTree &TreeOf(const Formula &f, FormulaTree &scratch) {
    if (f.from == Formula::FromTree) return trees[f.source];
    if (f.from == Formula::FromShared) {
      SharedText &t = shareds[f.source];
      if (!t.tree) t.tree = std::make_unique<FormulaTree>(ReadFormula(TextAt(t.wide, t.at, t.size), t.spelling));
      if (f.row == t.row && f.col == t.col) return *t.tree;
      scratch = Shifted(*t.tree, f.row - t.row, f.col - t.col);
      return scratch;
    }
    scratch = ReadFormula(TextAt(f.wide, f.source, f.size), f.xlsx ? FormulaSpelling::Xlsx : FormulaSpelling::Ods);
    return scratch;
  }

  const Cell *Find(int sheet, int row, int col) const {
    const std::deque<Cell> &cells = sheets[std::size_t(sheet)].cells;
    const quint64 key = Key(row, col);
    const auto it = std::lower_bound(cells.begin(), cells.end(), key, [](const Cell &c, quint64 k) { return c.key < k; });
    return it != cells.end() && it->key == key ? &*it : nullptr;
  }

  void Tick(qint64 n = 1) {
    steps += n;
    bookSteps += n;
    if (steps > kMaxSteps || bookSteps > kMaxBookSteps)
      throw Stop{Shown::Unknown, QStringLiteral("takes more steps to work out than this program takes")};
  }

  struct Deeper {
    explicit Deeper(Impl &i) : impl(i) {
      if (++impl.depth > kMaxDepth) {
        --impl.depth;
        throw Stop{Shown::Unknown, {}, true};
      }
    }
    ~Deeper() { --impl.depth; }
    Impl &impl;
  };

  // The cells present in a block (its formula cells alone), in order of
  // rows, then columns.
  template <typename F>
  void EachCell(int sheet, const CellRange &r, F &&f) {
    EachIn(sheets[std::size_t(sheet)].cells, r, std::forward<F>(f));
  }
  template <typename F>
  void EachFormulaCell(int sheet, const CellRange &r, F &&f) {
    EachIn(sheets[std::size_t(sheet)].formulaCells, r, std::forward<F>(f));
  }
  static quint64 KeyOf(const Cell &c) { return c.key; }
  static quint64 KeyOf(const FormulaCell &c) { return c.key(); }
  template <typename Cells, typename F>
  void EachIn(const Cells &cells, const CellRange &r, F &&f) {
    using C = typename Cells::value_type;
    auto it = std::lower_bound(cells.begin(), cells.end(), Key(r.firstRow, r.firstCol),
                               [](const C &c, quint64 k) { return KeyOf(c) < k; });
    for (; it != cells.end(); ++it) {
      Tick();
      const quint64 key = KeyOf(*it);
      const int row = int(key >> 32), col = int(quint32(key));
      if (row > r.lastRow) return;
      if (col < r.firstCol || col > r.lastCol) continue;
      if (!f(row, col, *it)) return;
    }
  }

  // The sheet a reference is of, from the formula's own; -1: none the
  // workbook holds.
  int SheetOf(const CellRange &r, int own) const {
    if (r.ownSheet()) return own;
    if (r.sheetIndex >= 0) return std::size_t(r.sheetIndex) < sheets.size() ? r.sheetIndex : -1;
    for (std::size_t i = 0; i < sheets.size(); ++i)
      if (SheetNamed(sheets[i].name, r.sheetName)) return int(i);
    return -1;
  }

  QString NameOf(int sheet, int row, int col, int from) const {
    const QString cell = CellName(row, col);
    return sheet == from ? cell : sheets[std::size_t(sheet)].name + u'!' + cell;
  }

  // Whether the formula reaches its own result through its references, by
  // a walk of the formula cells they name (each walked once for the whole
  // book); `circle` names a cell of the circle met.
  bool InCircle(int start) {
    struct Frame {
      int formula;
      std::vector<int> next;
      std::size_t at = 0;
    };
    std::vector<Frame> path;
    const auto enter = [&](int f) {
      Formula &x = formulas[std::size_t(f)];
      x.visit = 1;
      Frame frame{f, {}, 0};
      FormulaTree scratch;
      for (const FormulaStep &s : TreeOf(x, scratch).steps) {
        if (s.kind != FormulaStep::Cells) continue;
        const int sheet = SheetOf(s.range, x.sheet);
        if (sheet < 0) continue;
        EachFormulaCell(sheet, s.range, [&](int, int, const FormulaCell &c) {
          frame.next.push_back(c.formula);
          return true;
        });
      }
      path.push_back(std::move(frame));
    };
    if (formulas[std::size_t(start)].visit == 0) enter(start);
    while (!path.empty()) {
      Frame &top = path.back();
      if (top.at == top.next.size()) {
        const int doneIndex = top.formula;
        Formula &done = formulas[std::size_t(doneIndex)];
        if (done.visit == 1) done.visit = 2;
        path.pop_back();
        // A circle met further on reaches back to the formulas before it.
        if (done.visit == 3 && !path.empty()) {
          Formula &before = formulas[std::size_t(path.back().formula)];
          before.visit = 3;
          MeetCircle(path.back().formula, CircleOf(doneIndex));
        }
        continue;
      }
      const int next = top.next[top.at++];
      Formula &n = formulas[std::size_t(next)];
      Tick();
      if (n.visit == 0) {
        enter(next);
      } else if (n.visit == 1 || n.visit == 3) {
        // (`n` may be the formula itself.)
        const QString met = n.visit == 1 ? NameOf(n.sheet, n.row, n.col, formulas[std::size_t(top.formula)].sheet) : CircleOf(next);
        formulas[std::size_t(top.formula)].visit = 3;
        MeetCircle(top.formula, met);
      }
    }
    return formulas[std::size_t(start)].visit == 3;
  }

  // Whether a stored result of this kind is what the formula's last step
  // gives: an empty text proves nothing, as writers that work out no
  // results store one.
  static bool Proves(FormulaFunction::Gives gives, const CellValue &stored) {
    switch (gives) {
      case FormulaFunction::Number: return stored.kind == CellValue::Number;
      case FormulaFunction::Text: return stored.kind == CellValue::Text && !stored.text.isEmpty();
      case FormulaFunction::Mark: return stored.kind == CellValue::Mark;
      case FormulaFunction::Any: break;
    }
    return false;
  }

  Shown Compute(int index) {
    Formula &f = formulas[std::size_t(index)];
    if (f.state == Formula::Done) return ShownOf(f);
    if (f.state == Formula::Doing)
      return {Shown::Fails, {}, QStringLiteral("refers to its own result (through cell %1)").arg(CellName(f.row, f.col))};
    f.state = Formula::Doing;
    Shown out;
    try {
      out = Work(index);
    } catch (const Stop &s) {
      // A formula of the chain is left to be worked out from itself when
      // it is shown: from there its references may reach less deep.
      if (s.deep && depth > 0) {
        formulas[std::size_t(index)].state = Formula::NotYet;
        throw;
      }
      out = {s.state, {},
             s.deep ? QStringLiteral("reaches too deep through its references to be worked out (more than %L1 steps "
                                     "from cell %2)")
                          .arg(kMaxDepth)
                          .arg(CellName(f.row, f.col))
                    : s.why};
    }
    Formula &g = formulas[std::size_t(index)];
    g.state = Formula::Done;
    KeepShown(g, out);
    return out;
  }

  Shown Work(int index) {
    Deeper deeper(*this);
    const Formula &f = formulas[std::size_t(index)];
    FormulaTree scratch;
    const FormulaTree &tree = TreeOf(f, scratch);
    if (!tree.fault.isEmpty()) return {Shown::Fails, {}, tree.fault};
    const std::optional<CellValue> stored = stale ? std::nullopt : StoredOf(index);
    // Its spreadsheet program shows an error for it, as the result kept
    // says.
    if (stored && stored->kind == CellValue::Error)
      return {Shown::Fails, *stored, QStringLiteral("gives the error %1").arg(stored->text)};
    if (!tree.read) {
      if (!tree.unworkable.isEmpty()) return {Shown::Unknown, {}, tree.unworkable};
      return {Shown::Unknown, {}, QStringLiteral("is written in a way this program does not read")};
    }
    if (InCircle(index)) {
      const QString at = CircleOf(index);
      return {Shown::Fails, {},
              at == CellName(f.row, f.col) ? QStringLiteral("refers to its own result")
                                           : QStringLiteral("refers to its own result (through cell %1)").arg(at)};
    }
    // A stored 0 is also what a writer that works nothing out leaves: it
    // stands only where the formula cannot be worked out here.
    const bool proven = stored && Proves(LastStepGives(tree), *stored);
    const bool maybeDefault = proven && stored->kind == CellValue::Number && stored->number == 0;
    if (proven && !maybeDefault) return {Shown::Stored, *stored, {}};
    if (!tree.unworkable.isEmpty()) {
      if (maybeDefault) return {Shown::Stored, *stored, {}};
      return {Shown::Unknown, {}, tree.unworkable};
    }
    CellValue v;
    try {
      v = Scalar(Eval(tree, int(tree.steps.size()) - 1, f.sheet));
    } catch (const ErrorGiven &e) {
      v = e.error;
    } catch (const Stop &s) {
      if (!maybeDefault || s.state != Shown::Unknown) throw;
      return {Shown::Stored, *stored, {}};
    }
    if (v.kind == CellValue::Error) {
      const QString gives = QStringLiteral("gives the error %1").arg(v.text);
      return {Shown::Fails, CellValue::ErrorOf(v.text), v.why.isEmpty() ? gives : gives + QStringLiteral(": ") + v.why};
    }
    return {Shown::Worked, v, {}};
  }

  // A referenced cell's value, worked out where it holds a formula.
  CellValue ValueAt(int sheet, int row, int col, int from) {
    const Cell *c = Find(sheet, row, col);
    if (!c) return {};
    if (c->formula < 0) return ValueOf(*c);
    const Shown s = Compute(c->formula);
    if (s.state == Shown::Unknown)
      throw Stop{Shown::Unknown, QStringLiteral("refers to cell %1, which %2").arg(NameOf(sheet, row, col, from), s.why)};
    if (s.state == Shown::Fails)
      return CellValue::ErrorOf(QStringLiteral("#VALUE!"),
                                QStringLiteral("cell %1 %2").arg(NameOf(sheet, row, col, from), s.why));
    return s.value;
  }

  // The value of a cell met by a scan of its sheet.
  CellValue ValueOf(const Cell &c, int sheet, int row, int col, int from) {
    return c.formula < 0 ? ValueOf(c) : ValueAt(sheet, row, col, from);
  }

  CellValue Scalar(const Operand &o) {
    if (!o.cells) return o.value;
    if (!o.range.single())
      throw Stop{Shown::Unknown, QStringLiteral("takes a block of cells as one value")};
    return ValueAt(o.sheet, o.range.firstRow, o.range.firstCol, o.sheet);
  }

  Operand Eval(const FormulaTree &t, int i, int sheet) {
    Deeper deeper(*this);
    Tick();
    const FormulaStep &s = t.steps[std::size_t(i)];
    Operand o;
    switch (s.kind) {
      case FormulaStep::Number: o.value = CellValue::Of(s.number); return o;
      case FormulaStep::Text: o.value = CellValue::Of(s.text); return o;
      case FormulaStep::Mark: o.value = CellValue::MarkOf(s.number != 0); return o;
      case FormulaStep::Error: Give(s.text);
      case FormulaStep::Missing: o.missing = true; return o;
      case FormulaStep::Cells:
        o.sheet = SheetOf(s.range, sheet);
        if (o.sheet < 0)
          Give(QStringLiteral("#REF!"), QStringLiteral("the sheet %1 is not in the workbook").arg(s.range.sheetName));
        o.cells = true;
        o.range = s.range;
        return o;
      case FormulaStep::Unknown:
        throw Stop{Shown::Unknown, QStringLiteral("uses %1, which this program does not work out").arg(s.text)};
      case FormulaStep::Operator: o.value = Operate(t, s, sheet); return o;
      case FormulaStep::Call: return Call(t, s, sheet);
    }
    return o;
  }

  CellValue Arg(const FormulaTree &t, const FormulaStep &s, int i, int sheet) {
    return Scalar(Eval(t, t.argIndex(s, i), sheet));
  }

  CellValue Operate(const FormulaTree &t, const FormulaStep &s, int sheet) {
    if (s.op >= 0x0F && s.op <= 0x11)
      throw Stop{Shown::Unknown, QStringLiteral("joins blocks of cells, which this program does not work out")};
    const CellValue a = Arg(t, s, 0, sheet);
    if (s.count == 1) {
      if (s.op == 0x12) return a;
      const double x = Num(a);
      return CellValue::Of(s.op == 0x13 ? -x : x / 100);
    }
    const CellValue b = Arg(t, s, 1, sheet);
    if (s.op == 0x08) {
      const QString x = Str(a), y = Str(b);
      CheckLength(x.size() + y.size());
      return CellValue::Of(x + y);
    }
    if (s.op >= 0x09 && s.op <= 0x0E) {
      const int c = Compare(a, b);
      switch (s.op) {
        case 0x09: return CellValue::MarkOf(c < 0);
        case 0x0A: return CellValue::MarkOf(c <= 0);
        case 0x0B: return CellValue::MarkOf(c == 0);
        case 0x0C: return CellValue::MarkOf(c >= 0);
        case 0x0D: return CellValue::MarkOf(c > 0);
        default: return CellValue::MarkOf(c != 0);
      }
    }
    const double x = Num(a), y = Num(b);
    double v = 0;
    switch (s.op) {
      case 0x03: v = x + y; break;
      case 0x04: v = x - y; break;
      case 0x05: v = x * y; break;
      case 0x06:
        if (y == 0) Give(QStringLiteral("#DIV/0!"), QStringLiteral("it divides by 0"));
        v = x / y;
        break;
      default: v = std::pow(x, y); break;
    }
    if (!std::isfinite(v)) Give(QStringLiteral("#NUM!"));
    return CellValue::Of(v);
  }

  // The numbers of the arguments, blocks of cells among them (whose texts
  // and marks are passed over).
  std::vector<double> Numbers(const FormulaTree &t, const FormulaStep &s, int sheet, bool countOnly) {
    std::vector<double> out;
    for (int i = 0; i < s.count; ++i) {
      const Operand o = Eval(t, t.argIndex(s, i), sheet);
      if (o.missing) continue;
      if (o.cells) {
        EachCell(o.sheet, o.range, [&](int row, int col, const Cell &c) {
          const CellValue v = ValueOf(c, o.sheet, row, col, sheet);
          if (v.kind == CellValue::Error && !countOnly) throw ErrorGiven{v};
          if (v.kind == CellValue::Number) out.push_back(v.number);
          return true;
        });
        continue;
      }
      if (countOnly) {
        if (o.value.kind == CellValue::Number || o.value.kind == CellValue::Mark) out.push_back(o.value.number);
        continue;
      }
      out.push_back(Num(o.value));
    }
    return out;
  }

  // INDEX's and the look-ups' block: a block of cells, or one value.
  Operand Block(const FormulaTree &t, const FormulaStep &s, int i, int sheet) {
    Operand o = Eval(t, t.argIndex(s, i), sheet);
    if (!o.cells) throw Stop{Shown::Unknown, QStringLiteral("looks up in what is no block of cells")};
    return o;
  }

  Operand Cell1(int sheet, int row, int col) {
    Operand o;
    o.cells = true;
    o.sheet = sheet;
    o.range.firstRow = o.range.lastRow = row;
    o.range.firstCol = o.range.lastCol = col;
    return o;
  }

  Operand Index(const FormulaTree &t, const FormulaStep &s, int sheet) {
    const Operand block = Block(t, s, 0, sheet);
    if (s.count > 3 && !Eval(t, t.argIndex(s, 3), sheet).missing && Num(Arg(t, s, 3, sheet)) != 1)
      throw Stop{Shown::Unknown, QStringLiteral("uses INDEX over several areas, which this program does not work out")};
    const CellRange &r = block.range;
    const qint64 rows = qint64(r.lastRow) - r.firstRow + 1, cols = qint64(r.lastCol) - r.firstCol + 1;
    const auto number = [&](int i) -> qint64 {
      if (i >= s.count) return -1;
      const Operand o = Eval(t, t.argIndex(s, i), sheet);
      if (o.missing) return -1;
      return qint64(std::floor(Num(Scalar(o))));
    };
    qint64 row = number(1), col = number(2);
    if (col < 0) {
      // One number: the row of a column, or the column of a row.
      if (cols == 1) {
        col = 1;
      } else if (rows == 1) {
        col = row;
        row = 1;
      }
    }
    if (row == 0 && rows == 1) row = 1;
    if (col == 0 && cols == 1) col = 1;
    if (row <= 0 || col <= 0) {
      if (row < -1 || col < -1 || (row < 0 && col < 0)) Give(QStringLiteral("#VALUE!"), QStringLiteral("INDEX is given a place below 1"));
      throw Stop{Shown::Unknown, QStringLiteral("takes a whole row or column by INDEX, which this program does not work out")};
    }
    if (row > rows || col > cols) Give(QStringLiteral("#REF!"), QStringLiteral("INDEX is given a place outside its block"));
    return Cell1(block.sheet, r.firstRow + int(row) - 1, r.firstCol + int(col) - 1);
  }

  // VLOOKUP (by rows) and HLOOKUP (by columns).
  Operand Lookup(const FormulaTree &t, const FormulaStep &s, int sheet, bool byRows) {
    const char *name = byRows ? "VLOOKUP" : "HLOOKUP";
    const CellValue wanted = Arg(t, s, 0, sheet);
    if (wanted.kind == CellValue::Error) throw ErrorGiven{wanted};
    const Operand block = Block(t, s, 1, sheet);
    const double place = std::floor(Num(Arg(t, s, 2, sheet)));
    bool sorted = true;
    if (s.count > 3) {
      const Operand o = Eval(t, t.argIndex(s, 3), sheet);
      sorted = !o.missing && Truth(Scalar(o));
    }
    const CellRange &r = block.range;
    const qint64 width = byRows ? qint64(r.lastCol) - r.firstCol + 1 : qint64(r.lastRow) - r.firstRow + 1;
    if (place < 1) Give(QStringLiteral("#VALUE!"), QStringLiteral("%1 is given a column below 1").arg(QLatin1String(name)));
    if (place > double(width)) Give(QStringLiteral("#REF!"), QStringLiteral("%1 is given a column outside its block").arg(QLatin1String(name)));
    CellRange keys = r;
    if (byRows) keys.lastCol = keys.firstCol;
    else keys.lastRow = keys.firstRow;
    int found = -1;
    EachCell(block.sheet, keys, [&](int row, int col, const Cell &c) {
      const CellValue key = ValueOf(c, block.sheet, row, col, sheet);
      if (key.kind == CellValue::Empty || key.kind == CellValue::Error) return true;
      const int at = byRows ? row : col;
      if (!sorted) {
        if ((key.kind == wanted.kind || (key.kind == CellValue::Number && wanted.kind == CellValue::Mark)) &&
            Compare(key, wanted) == 0) {
          found = at;
          return false;
        }
        return true;
      }
      // Sorted: the last key not past the one wanted, of its kind.
      if ((key.kind == CellValue::Text) != (wanted.kind == CellValue::Text)) return true;
      if (Compare(key, wanted) > 0) return false;
      found = at;
      return true;
    });
    if (found < 0) Give(QStringLiteral("#N/A"), QStringLiteral("%1 finds no entry for \"%2\"").arg(QLatin1String(name), Str(wanted).left(40)));
    const int offset = int(place) - 1;
    return byRows ? Cell1(block.sheet, found, r.firstCol + offset) : Cell1(block.sheet, r.firstRow + offset, found);
  }

  CellValue TextOf(const QString &s) {
    CheckLength(s.size());
    return CellValue::Of(s);
  }

  Operand Call(const FormulaTree &t, const FormulaStep &s, int sheet) {
    Operand o;
    if (s.unknownToWriter)
      Give(QStringLiteral("#NAME?"),
           QStringLiteral("%1 is written without the prefix _xlfn. that its spreadsheet program knows it by").arg(s.text));
    if (!s.function) throw Stop{Shown::Unknown, QStringLiteral("uses %1, a function this program does not know").arg(s.text)};
    const QLatin1String name(s.function->name);
    const auto arg = [&](int i) { return Arg(t, s, i, sheet); };
    const auto is = [&](const char *n) { return name == QLatin1String(n); };
    CellValue &v = o.value;
    if (is("IF")) {
      const bool yes = Truth(arg(0));
      const int pick = yes ? 1 : 2;
      if (pick >= s.count) {
        v = CellValue::MarkOf(false);
        if (yes) v = CellValue::MarkOf(true);
        return o;
      }
      Operand chosen = Eval(t, t.argIndex(s, pick), sheet);
      if (chosen.missing) chosen.value = CellValue::Of(0.0), chosen.missing = false;
      return chosen;
    }
    if (is("IFERROR") || is("ISERROR") || is("ISNA")) {
      CellValue first;
      try {
        first = arg(0);
      } catch (const ErrorGiven &e) {
        first = e.error;
      }
      const bool error = first.kind == CellValue::Error && (!is("ISNA") || first.text == QLatin1String("#N/A"));
      if (!is("IFERROR")) {
        v = CellValue::MarkOf(error);
        return o;
      }
      if (!error) {
        v = first;
        return o;
      }
      return Eval(t, t.argIndex(s, 1), sheet);
    }
    if (is("INDEX")) return Index(t, s, sheet);
    if (is("VLOOKUP") || is("HLOOKUP")) return Lookup(t, s, sheet, is("VLOOKUP"));
    if (is("NA")) Give(QStringLiteral("#N/A"));
    if (is("TRUE") || is("FALSE")) {
      v = CellValue::MarkOf(is("TRUE"));
      return o;
    }
    if (is("ISBLANK") || is("ISTEXT") || is("ISNUMBER")) {
      CellValue a;
      try {
        a = arg(0);
      } catch (const ErrorGiven &e) {
        a = e.error;
      }
      v = CellValue::MarkOf(is("ISBLANK") ? a.kind == CellValue::Empty
                            : is("ISTEXT") ? a.kind == CellValue::Text
                                           : a.kind == CellValue::Number);
      return o;
    }
    if (is("T") || is("N")) {
      const CellValue a = arg(0);
      if (a.kind == CellValue::Error) throw ErrorGiven{a};
      if (is("T")) v = CellValue::Of(a.kind == CellValue::Text ? a.text : QString());
      else v = CellValue::Of(a.kind == CellValue::Number || a.kind == CellValue::Mark ? a.number : 0.0);
      return o;
    }
    if (is("VALUE")) {
      const CellValue a = arg(0);
      if (a.kind == CellValue::Text) {
        QString text = a.text.trimmed();
        text.remove(u',');
        if (text.startsWith(u'$')) text.remove(0, 1);
        const bool percent = text.endsWith(u'%');
        if (percent) text.chop(1);
        bool ok = false;
        const double n = text.toDouble(&ok);
        if (!ok) Give(QStringLiteral("#VALUE!"), QStringLiteral("VALUE is given a text that is no number"));
        v = CellValue::Of(percent ? n / 100 : n);
      } else if (a.kind == CellValue::Mark) {
        Give(QStringLiteral("#VALUE!"), QStringLiteral("VALUE is given TRUE or FALSE"));
      } else {
        v = CellValue::Of(Num(a));
      }
      return o;
    }
    if (is("AND") || is("OR")) {
      bool all = true, any = false;
      for (int i = 0; i < s.count; ++i) {
        const Operand a = Eval(t, t.argIndex(s, i), sheet);
        const auto take = [&](const CellValue &x) {
          if (x.kind == CellValue::Error) throw ErrorGiven{x};
          if (x.kind == CellValue::Empty) return;
          const bool set = Truth(x);
          all = all && set;
          any = any || set;
        };
        if (a.cells) {
          EachCell(a.sheet, a.range, [&](int row, int col, const Cell &c) {
            const CellValue x = ValueOf(c, a.sheet, row, col, sheet);
            if (x.kind != CellValue::Text) take(x);
            return true;
          });
        } else if (!a.missing) {
          take(a.value);
        }
      }
      v = CellValue::MarkOf(is("AND") ? all : any);
      return o;
    }
    if (is("NOT")) {
      v = CellValue::MarkOf(!Truth(arg(0)));
      return o;
    }
    if (is("SUM") || is("COUNT") || is("AVERAGE") || is("MIN") || is("MAX") || is("PRODUCT")) {
      const std::vector<double> n = Numbers(t, s, sheet, is("COUNT"));
      double r = is("PRODUCT") ? 1 : 0;
      if (is("COUNT")) r = double(n.size());
      else if (is("SUM") || is("AVERAGE")) for (double x : n) r += x;
      else if (is("PRODUCT")) for (double x : n) r *= x;
      else if (!n.empty()) r = is("MIN") ? *std::min_element(n.begin(), n.end()) : *std::max_element(n.begin(), n.end());
      if (is("AVERAGE")) {
        if (n.empty()) Give(QStringLiteral("#DIV/0!"), QStringLiteral("AVERAGE is taken of no numbers"));
        r /= double(n.size());
      }
      v = CellValue::Of(r);
      return o;
    }
    if (is("ABS") || is("INT")) {
      const double x = Num(arg(0));
      v = CellValue::Of(is("ABS") ? std::fabs(x) : std::floor(x));
      return o;
    }
    if (is("ROUND") || is("ROUNDUP") || is("ROUNDDOWN")) {
      const double x = Num(arg(0)), d = Num(arg(1));
      v = CellValue::Of(RoundTo(x, d, is("ROUND") ? 0 : is("ROUNDUP") ? 1 : -1));
      return o;
    }
    // Excel's serial days: 1 is 1900-01-01, and 1900 counted as a leap
    // year, so from March 1900 on a serial counts from 1899-12-30; in the
    // workbook's own count of days.
    const auto serialOf = [&](const QDate &date) {
      const QDate leap(1900, 3, 1);
      const double serial =
          double(date < leap ? QDate(1899, 12, 31).daysTo(date) : QDate(1899, 12, 30).daysTo(date)) - dateShift;
      if (serial < 0 || date.year() > 9999) {
        const int first = dateShift == 0 ? 1900 : QDate(1899, 12, 30).addDays(qint64(dateShift)).year();
        Give(QStringLiteral("#NUM!"), QStringLiteral("%1 gives a day before %2").arg(name).arg(first));
      }
      return serial;
    };
    if (is("DATE")) {
      double year = std::floor(Num(arg(0)));
      const double month = std::floor(Num(arg(1))), day = std::floor(Num(arg(2)));
      if (year >= 0 && year < 1900) year += 1900;
      if (year < 0 || year >= 10000 || std::fabs(month) > 120000 || std::fabs(day) > 4e6)
        Give(QStringLiteral("#NUM!"), QStringLiteral("DATE is given a year outside 0 to 9999"));
      v = CellValue::Of(serialOf(QDate(int(year), 1, 1).addMonths(int(month) - 1).addDays(qint64(day) - 1)));
      return o;
    }
    if (is("DATEVALUE")) {
      // A year, month and day, or a month, day and year of four digits:
      // any other text (a month's name, a year of two digits, the day
      // first, a day the calendar does not have) is not worked out here,
      // where a spreadsheet program of another language may read it
      // otherwise.
      const CellValue a = arg(0);
      if (a.kind == CellValue::Error) throw ErrorGiven{a};
      if (a.kind != CellValue::Text) Give(QStringLiteral("#VALUE!"), QStringLiteral("DATEVALUE is given no text"));
      static const QRegularExpression iso(QStringLiteral(R"(^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$)"));
      static const QRegularExpression us(QStringLiteral(R"(^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$)"));
      const QString t = a.text.trimmed();
      QDate date;
      QRegularExpressionMatch m;
      if ((m = iso.match(t)).hasMatch()) date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
      else if ((m = us.match(t)).hasMatch()) date = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
      if (!date.isValid()) throw Stop{Shown::Unknown, QStringLiteral("gives DATEVALUE a text it does not read as a date")};
      v = CellValue::Of(serialOf(date));
      return o;
    }
    if (is("YEAR") || is("MONTH") || is("DAY")) {
      const double own = std::floor(Num(arg(0)));
      const double serial = own + dateShift;  // in the 1900 system's count
      if (own < 0 || serial > 2958465) Give(QStringLiteral("#NUM!"), QStringLiteral("%1 is given a day outside the calendar").arg(name));
      // Serial 60 is the 29 February 1900 Excel counts.
      const QDate date = serial < 61 ? QDate(1899, 12, 31).addDays(qint64(serial) - (serial == 60 ? 1 : 0))
                                     : QDate(1899, 12, 30).addDays(qint64(serial));
      const int part = is("YEAR") ? (serial == 0 ? 1900 : date.year())
                       : is("MONTH") ? (serial == 0 ? 1 : serial == 60 ? 2 : date.month())
                                     : (serial == 0 ? 0 : serial == 60 ? 29 : date.day());
      v = CellValue::Of(double(part));
      return o;
    }
    if (is("MOD")) {
      const double x = Num(arg(0)), y = Num(arg(1));
      if (y == 0) Give(QStringLiteral("#DIV/0!"), QStringLiteral("it divides by 0"));
      v = CellValue::Of(x - y * std::floor(x / y));
      return o;
    }
    if (is("LEN")) {
      v = CellValue::Of(double(Str(arg(0)).size()));
      return o;
    }
    if (is("EXACT")) {
      v = CellValue::MarkOf(Str(arg(0)) == Str(arg(1)));
      return o;
    }
    if (is("CONCATENATE")) {
      QString out;
      for (int i = 0; i < s.count; ++i) {
        const QString part = Str(arg(i));
        CheckLength(out.size() + part.size());
        out += part;
      }
      v = CellValue::Of(out);
      return o;
    }
    if (is("LOWER") || is("UPPER") || is("PROPER") || is("TRIM") || is("CLEAN")) {
      const QString a = Str(arg(0));
      if (is("LOWER")) v = CellValue::Of(a.toLower());
      else if (is("UPPER")) v = CellValue::Of(a.toUpper());
      else if (is("PROPER")) v = CellValue::Of(Proper(a));
      else if (is("TRIM")) v = CellValue::Of(Trimmed(a));
      else {
        QString out;
        for (const QChar c : a)
          if (c.unicode() >= 32) out += c;
        v = CellValue::Of(out);
      }
      return o;
    }
    if (is("LEFT") || is("RIGHT")) {
      const QString a = Str(arg(0));
      const qsizetype n = s.count > 1 ? Count(arg(1), name.data()) : 1;
      v = CellValue::Of(is("LEFT") ? a.left(n) : a.right(n));
      return o;
    }
    if (is("MID")) {
      const QString a = Str(arg(0));
      const double from = std::floor(Num(arg(1)));
      if (from < 1) Give(QStringLiteral("#VALUE!"), QStringLiteral("MID's start is below 1"));
      const qsizetype n = Count(arg(2), "MID");
      v = CellValue::Of(from > double(a.size()) ? QString() : a.mid(qsizetype(from) - 1, n));
      return o;
    }
    if (is("REPT")) {
      const QString a = Str(arg(0));
      const qsizetype n = Count(arg(1), "REPT");
      CheckLength(a.isEmpty() ? 0 : (n > kMaxCellText ? kMaxCellText + 1 : a.size() * n));
      v = CellValue::Of(a.repeated(n));
      return o;
    }
    if (is("SUBSTITUTE")) {
      const QString a = Str(arg(0)), from = Str(arg(1)), to = Str(arg(2));
      if (from.isEmpty()) {
        v = CellValue::Of(a);
        return o;
      }
      qint64 which = 0;
      if (s.count > 3) {
        which = qint64(std::floor(Num(arg(3))));
        if (which < 1) Give(QStringLiteral("#VALUE!"), QStringLiteral("SUBSTITUTE's place is below 1"));
      }
      QString out;
      qsizetype at = 0;
      qint64 seen = 0;
      for (qsizetype next = a.indexOf(from, at); next >= 0; next = a.indexOf(from, at)) {
        Tick();
        ++seen;
        out += a.mid(at, next - at);
        out += which == 0 || seen == which ? to : from;
        at = next + from.size();
        CheckLength(out.size());
      }
      out += a.mid(at);
      v = TextOf(out);
      return o;
    }
    if (is("CHAR")) {
      const double n = std::floor(Num(arg(0)));
      if (n < 1 || n > 255) Give(QStringLiteral("#VALUE!"), QStringLiteral("CHAR is given a number outside 1 to 255"));
      v = CellValue::Of(QString(QChar(char16_t(n))));
      return o;
    }
    if (is("TEXT")) {
      const CellValue a = arg(0);
      const QString code = Str(arg(1));
      // A date shows as the day the workbook's serial stands for.
      if (a.kind == CellValue::Text) {
        bool ok = false;
        const double n = a.text.trimmed().toDouble(&ok);
        v = ok ? CellValue::Of(FormatNumber(SerialShown(n, code, dateShift), code)) : a;
      } else {
        v = CellValue::Of(FormatNumber(SerialShown(Num(a), code, dateShift), code));
      }
      return o;
    }
    throw Stop{Shown::Unknown, QStringLiteral("uses %1, which this program does not work out").arg(s.text)};
  }
};

FormulaBook::FormulaBook() : d_(std::make_unique<Impl>()) {}
FormulaBook::~FormulaBook() = default;

int FormulaBook::AddSheet(const QString &name) {
  d_->sheets.push_back({name, {}, {}});
  return int(d_->sheets.size()) - 1;
}

int FormulaBook::SheetIndex(const QString &name) const {
  for (std::size_t i = 0; i < d_->sheets.size(); ++i)
    if (SheetNamed(d_->sheets[i].name, name)) return int(i);
  return -1;
}

bool FormulaBook::Put(int sheet, int row, int col, CellValue value) {
  if (value.kind == CellValue::Empty) return true;
  return d_->Add(sheet, row, col, std::move(value), -1);
}

bool FormulaBook::PutFormula(int sheet, int row, int col, FormulaTree tree, std::optional<CellValue> stored) {
  Impl::Formula *f = d_->AddFormula(sheet, row, col, stored);
  if (!f) return false;
  f->from = Impl::Formula::FromTree;
  f->source = quint32(d_->trees.size());
  d_->trees.push_back(std::move(tree));
  return true;
}

bool FormulaBook::PutFormulaText(int sheet, int row, int col, QStringView text, FormulaSpelling spelling,
                                 std::optional<CellValue> stored) {
  Impl::Formula *f = d_->AddFormula(sheet, row, col, stored);
  if (!f) return false;
  bool wide = false;
  f->source = d_->KeepText(text, wide);
  f->wide = wide;
  f->size = quint32(text.size());
  f->xlsx = spelling == FormulaSpelling::Xlsx ? 1 : 0;
  return true;
}

int FormulaBook::ShareFormula(QStringView text, FormulaSpelling spelling, int row, int col) {
  Impl::SharedText &t = d_->shareds.emplace_back();
  t.at = d_->KeepText(text, t.wide);
  t.size = quint32(text.size());
  t.row = row;
  t.col = col;
  t.spelling = spelling;
  return int(d_->shareds.size()) - 1;
}

bool FormulaBook::PutSharedFormula(int sheet, int row, int col, int shared, std::optional<CellValue> stored) {
  if (shared < 0 || std::size_t(shared) >= d_->shareds.size()) return PutFormula(sheet, row, col, {}, std::move(stored));
  Impl::Formula *f = d_->AddFormula(sheet, row, col, stored);
  if (!f) return false;
  f->from = Impl::Formula::FromShared;
  f->source = quint32(shared);
  return true;
}

void FormulaBook::StoredResultsStale() { d_->stale = true; }

void FormulaBook::CountDatesFrom(double days) { d_->dateShift = days; }

double FormulaBook::DateShift() const { return d_->dateShift; }

bool FormulaBook::full() const { return d_->full; }

std::size_t FormulaBook::cells() const { return d_->held; }

void RunOutOfMemoryAtCellForTesting(std::size_t at) { OutOfMemoryAt() = at; }

FormulaBook::Shown FormulaBook::Show(int sheet, int row, int col) {
  if (sheet < 0 || std::size_t(sheet) >= d_->sheets.size()) return {Shown::Unknown, {}, QStringLiteral("is not in the workbook")};
  d_->Seal();
  const Impl::Cell *c = d_->Find(sheet, row, col);
  if (!c) return {Shown::Unknown, {}, QStringLiteral("is not in the workbook")};
  if (c->formula < 0) return {Shown::Stored, d_->ValueOf(*c), {}};
  d_->steps = 0;
  return d_->Compute(c->formula);
}

std::optional<CellValue> WorkOutConstant(const FormulaTree &tree) {
  if (!tree.last()) return std::nullopt;
  for (const FormulaStep &s : tree.steps)
    if (s.kind == FormulaStep::Cells || s.kind == FormulaStep::Unknown) return std::nullopt;
  FormulaBook book;
  book.AddSheet(QString());
  book.PutFormula(0, 0, 0, tree, std::nullopt);
  const FormulaBook::Shown s = book.Show(0, 0, 0);
  if (s.state != FormulaBook::Shown::Worked) return std::nullopt;
  return s.value;
}

}  // namespace sheet
