#include "platform/sheet/formularesults.h"

#include <QtGlobal>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sheet/numberformat.h"

namespace sheet {

namespace {

quint16 U16(const char *p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }

// One value on the way through a formula: what it is, and where it holds
// only constants, the value itself.
struct Item {
  enum Kind { Number, Text, Mark, Error, Any } kind = Any;
  bool known = false;
  double number = 0;
  QString text;
  bool neverEmpty = false;  // cannot be an empty text

  static Item Of(Kind k) { return {k, false, 0, {}, k == Number || k == Mark || k == Error}; }
  static Item Constant(const QString &s) { return {Text, true, 0, s, !s.isEmpty()}; }
  static Item Constant(double n) { return {Number, true, n, {}, true}; }
  // The value as a text joins it: numbers as they are held, marks in
  // capitals.
  std::optional<QString> AsText() const {
    if (!known) return std::nullopt;
    if (kind == Text) return text;
    if (kind == Number) return StoredNumber(number);
    if (kind == Mark) return number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return std::nullopt;
  }
  std::optional<double> AsNumber() const {
    if (known && (kind == Number || kind == Mark)) return number;
    return std::nullopt;
  }
};

// The built-in functions known here by their number in the .xls formula
// tokens: how many arguments a fixed one takes (-1: as many as given) and
// what it gives.
struct Function {
  int id;
  const char *name;
  int arguments;
  Item::Kind gives;
};

constexpr Function kFunctions[] = {
    {0, "COUNT", -1, Item::Number},      {1, "IF", -1, Item::Any},           {4, "SUM", -1, Item::Number},
    {5, "AVERAGE", -1, Item::Number},    {6, "MIN", -1, Item::Number},       {7, "MAX", -1, Item::Number},
    {13, "DOLLAR", -1, Item::Text},      {14, "FIXED", -1, Item::Text},      {24, "ABS", 1, Item::Number},
    {25, "INT", 1, Item::Number},        {27, "ROUND", 2, Item::Number},     {30, "REPT", 2, Item::Text},
    {31, "MID", 3, Item::Text},          {32, "LEN", 1, Item::Number},       {33, "VALUE", 1, Item::Number},
    {39, "MOD", 2, Item::Number},        {48, "TEXT", 2, Item::Text},        {65, "DATE", 3, Item::Number},
    {67, "DAY", 1, Item::Number},        {68, "MONTH", 1, Item::Number},     {69, "YEAR", 1, Item::Number},
    {111, "CHAR", 1, Item::Text},        {112, "LOWER", 1, Item::Text},      {113, "UPPER", 1, Item::Text},
    {114, "PROPER", 1, Item::Text},      {115, "LEFT", -1, Item::Text},      {116, "RIGHT", -1, Item::Text},
    {118, "TRIM", 1, Item::Text},        {120, "SUBSTITUTE", -1, Item::Text}, {162, "CLEAN", 1, Item::Text},
    {183, "PRODUCT", -1, Item::Number},  {212, "ROUNDUP", 2, Item::Number},  {213, "ROUNDDOWN", 2, Item::Number},
    {336, "CONCATENATE", -1, Item::Text},
};

const Function *FunctionById(int id) {
  for (const Function &f : kFunctions)
    if (f.id == id) return &f;
  return nullptr;
}

const Function *FunctionByName(QStringView name) {
  // Excel's CONCAT ("_xlfn.CONCAT" in an .xlsx, "COM.MICROSOFT.CONCAT" in an
  // .ods, where Gnumeric writes CONCATENATE so too) joins its texts as
  // CONCATENATE does.
  if (name.compare(u"CONCAT", Qt::CaseInsensitive) == 0 ||
      name.compare(u"COM.MICROSOFT.CONCAT", Qt::CaseInsensitive) == 0)
    name = u"CONCATENATE";
  for (const Function &f : kFunctions)
    if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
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

// A whole count an argument gives (LEFT's, MID's), or none.
std::optional<qsizetype> Count(const Item &i) {
  const std::optional<double> n = i.AsNumber();
  if (!n || *n < 0 || *n > 32767) return std::nullopt;
  return qsizetype(*n);
}

// A text function's result from its arguments, where each is known.
std::optional<QString> TextResult(int id, const std::vector<Item> &a) {
  std::vector<QString> t;
  for (const Item &i : a) t.push_back(i.AsText().value_or(QString()));
  const auto allKnown = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < a.size(); ++i)
      if (!a[i].AsText()) return false;
    return true;
  };
  switch (id) {
    case 336:
      if (!allKnown(0, a.size())) return std::nullopt;
      return [&] {
        QString out;
        for (const QString &s : t) out += s;
        return out;
      }();
    case 112: case 113: case 114: case 118:
      if (a.size() != 1 || !allKnown(0, 1)) return std::nullopt;
      if (id == 112) return t[0].toLower();
      if (id == 113) return t[0].toUpper();
      if (id == 114) return Proper(t[0]);
      return Trimmed(t[0]);
    case 115: case 116: {
      if (a.empty() || a.size() > 2 || !allKnown(0, 1)) return std::nullopt;
      const std::optional<qsizetype> n = a.size() == 2 ? Count(a[1]) : std::optional<qsizetype>(1);
      if (!n) return std::nullopt;
      return id == 115 ? t[0].left(*n) : t[0].right(*n);
    }
    case 31: {
      if (a.size() != 3 || !allKnown(0, 1)) return std::nullopt;
      const std::optional<qsizetype> from = Count(a[1]), n = Count(a[2]);
      if (!from || *from < 1 || !n) return std::nullopt;
      return t[0].mid(*from - 1, *n);
    }
    case 30: {
      const std::optional<qsizetype> n = a.size() == 2 ? Count(a[1]) : std::nullopt;
      if (!n || !allKnown(0, 1) || t[0].size() * *n > 32767) return std::nullopt;
      return t[0].repeated(*n);
    }
    case 48: {
      // A number under a format code; a number given as a text is left to
      // the spreadsheet program.
      if (a.size() != 2 || !a[0].AsNumber() || a[1].kind != Item::Text || !a[1].known) return std::nullopt;
      return FormatNumber(*a[0].AsNumber(), a[1].text);
    }
  }
  return std::nullopt;
}

// The values of a formula worked through in the order its steps are
// worked out (postfix): each step takes its operands off the top.
class Steps {
 public:
  void Push(Item i) { stack_.push_back(std::move(i)); }
  void Fail() { failed_ = true; }

  // + - * / ^ (0x03 to 0x07 in the tokens), & (0x08), comparisons (0x09 to
  // 0x0E), range operators (0x0F to 0x11).
  void Binary(int op) {
    if (stack_.size() < 2) return Fail();
    const Item b = Pop(), a = Pop();
    if (op == 0x08) {
      if (a.kind == Item::Error || b.kind == Item::Error) return Push(Item::Of(Item::Error));
      Item out = Item::Of(Item::Text);
      out.neverEmpty = a.neverEmpty || b.neverEmpty;
      const std::optional<QString> x = a.AsText(), y = b.AsText();
      if (x && y) out = Item::Constant(*x + *y);
      return Push(out);
    }
    if (op >= 0x09 && op <= 0x0E) return Push(Item::Of(Item::Mark));
    if (op >= 0x0F) return Push(Item::Of(Item::Any));
    Item out = Item::Of(Item::Number);
    const std::optional<double> x = a.AsNumber(), y = b.AsNumber();
    if (x && y) {
      double v = 0;
      switch (op) {
        case 0x03: v = *x + *y; break;
        case 0x04: v = *x - *y; break;
        case 0x05: v = *x * *y; break;
        case 0x06: v = *y != 0 ? *x / *y : NAN; break;
        default: v = std::pow(*x, *y); break;
      }
      if (std::isfinite(v)) out = Item::Constant(v);
    }
    Push(out);
  }

  // Signs (0x12, 0x13) and the percent sign (0x14).
  void Unary(int op) {
    if (stack_.empty()) return Fail();
    const Item a = Pop();
    const std::optional<double> x = a.AsNumber();
    if (!x) return Push(Item::Of(Item::Number));
    Push(Item::Constant(op == 0x13 ? -*x : op == 0x14 ? *x / 100 : *x));
  }

  // A function of `count` arguments; a function not known here gives a
  // value of any kind.
  void Call(const Function *f, int count) {
    if (count < 0 || std::size_t(count) > stack_.size()) return Fail();
    std::vector<Item> args(stack_.end() - count, stack_.end());
    stack_.resize(stack_.size() - std::size_t(count));
    if (!f) return Push(Item::Of(Item::Any));
    if (f->id == 1) {
      // IF gives one of its choices (FALSE where the second is left out).
      if (count < 2) return Push(Item::Of(Item::Any));
      const Item yes = args[1], no = count > 2 ? args[2] : Item::Of(Item::Mark);
      Item out = Item::Of(yes.kind == no.kind ? yes.kind : Item::Any);
      out.neverEmpty = yes.neverEmpty && no.neverEmpty;
      return Push(out);
    }
    Item out = Item::Of(f->gives);
    if (f->gives == Item::Text) {
      if (const std::optional<QString> v = TextResult(f->id, args)) out = Item::Constant(*v);
      // A join that holds a character anywhere holds one in its result.
      if (f->id == 336)
        for (const Item &a : args) out.neverEmpty = out.neverEmpty || a.neverEmpty;
    }
    Push(out);
  }

  void SumOfOne() {
    if (stack_.empty()) return Fail();
    Pop();
    Push(Item::Of(Item::Number));
  }

  FormulaShape Shape() const {
    FormulaShape s;
    if (failed_ || stack_.size() != 1) return s;
    const Item &r = stack_.back();
    s.known = true;
    s.text = r.kind == Item::Text;
    s.neverEmpty = r.neverEmpty;
    if (s.text && r.known) s.value = r.text;
    return s;
  }

 private:
  Item Pop() {
    Item i = std::move(stack_.back());
    stack_.pop_back();
    return i;
  }
  std::vector<Item> stack_;
  bool failed_ = false;
};

// A legacy formula's tokens worked through.
FormulaShape Tokens(const char *p, int size, bool biff8) {
  Steps steps;
  for (int i = 0; i < size;) {
    const quint8 t = quint8(p[i]);
    const quint8 base = t >= 0x20 ? quint8((t & 0x1F) | 0x20) : t;
    int length = 0;  // the bytes after the token's own
    switch (base) {
      case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A:
      case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x11:
        steps.Binary(base);
        break;
      case 0x12: case 0x13: case 0x14: steps.Unary(base); break;
      case 0x15: break;
      case 0x16: steps.Push(Item::Of(Item::Any)); break;
      case 0x17: {
        if (i + 2 > size) return {};
        const int count = quint8(p[i + 1]);
        const bool wide = biff8 && (p[i + 2] & 0x01);
        const int from = i + 2 + (biff8 ? 1 : 0);
        length = (biff8 ? 2 : 1) + count * (wide ? 2 : 1);
        if (i + 1 + length > size) return {};
        QString s;
        for (int k = 0; k < count; ++k)
          s += wide ? QChar(U16(p + from + 2 * k)) : QChar(quint8(p[from + k]));
        steps.Push(Item::Constant(s));
        break;
      }
      case 0x19: {
        if (i + 4 > size) return {};
        const quint8 flags = quint8(p[i + 1]);
        length = 3;
        if (flags & 0x04) length += 2 * (U16(p + i + 2) + 1);  // the choices' offsets
        if (flags & 0x10) steps.SumOfOne();
        break;
      }
      case 0x1C: length = 1; steps.Push(Item::Of(Item::Error)); break;
      case 0x1D: {
        length = 1;
        if (i + 2 > size) return {};
        Item mark = Item::Constant(p[i + 1] ? 1.0 : 0.0);
        mark.kind = Item::Mark;
        steps.Push(mark);
        break;
      }
      case 0x1E:
        length = 2;
        if (i + 3 > size) return {};
        steps.Push(Item::Constant(double(U16(p + i + 1))));
        break;
      case 0x1F: {
        length = 8;
        if (i + 9 > size) return {};
        quint64 bits = 0;
        for (int k = 7; k >= 0; --k) bits = (bits << 8) | quint8(p[i + 1 + k]);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        steps.Push(Item::Constant(d));
        break;
      }
      case 0x20: length = 7; steps.Push(Item::Of(Item::Any)); break;  // an array constant
      case 0x21: {
        length = 2;
        if (i + 3 > size) return {};
        const Function *f = FunctionById(U16(p + i + 1) & 0x7FFF);
        // A function of fixed arguments not known here: how many it takes
        // is not known either.
        if (!f || f->arguments < 0) return {};
        steps.Call(f, f->arguments);
        break;
      }
      case 0x22: {
        length = 3;
        if (i + 4 > size) return {};
        steps.Call(FunctionById(U16(p + i + 2) & 0x7FFF), quint8(p[i + 1]) & 0x7F);
        break;
      }
      // References and names: any value.
      case 0x23: length = biff8 ? 4 : 14; steps.Push(Item::Of(Item::Any)); break;
      case 0x24: case 0x2A: case 0x2C: length = biff8 ? 4 : 3; steps.Push(Item::Of(Item::Any)); break;
      case 0x25: case 0x2B: case 0x2D: length = biff8 ? 8 : 6; steps.Push(Item::Of(Item::Any)); break;
      case 0x39: length = biff8 ? 6 : 24; steps.Push(Item::Of(Item::Any)); break;
      case 0x3A: case 0x3C: length = biff8 ? 6 : 17; steps.Push(Item::Of(Item::Any)); break;
      case 0x3B: case 0x3D: length = biff8 ? 10 : 20; steps.Push(Item::Of(Item::Any)); break;
      // The marks before a reference worked out by the tokens after them.
      case 0x26: case 0x27: case 0x28: length = 6; break;
      case 0x29: case 0x2E: case 0x2F: length = 2; break;
      default: return {};
    }
    if (i + 1 + length > size) return {};
    i += 1 + length;
  }
  return steps.Shape();
}

// A formula as written in a package's XML, worked through as it is read:
// constants, operators, brackets, functions; any reference or name is a
// value of any kind.
class Written {
 public:
  explicit Written(QStringView f) : f_(f) {}

  FormulaShape Shape() {
    Compare();
    Blanks();
    if (at_ < f_.size()) steps_.Fail();
    return steps_.Shape();
  }

 private:
  void Blanks() {
    while (at_ < f_.size() && f_[at_].isSpace()) ++at_;
  }
  bool Take(QStringView s) {
    Blanks();
    if (!f_.sliced(at_).startsWith(s)) return false;
    at_ += s.size();
    return true;
  }
  void Compare() {
    Join();
    for (;;) {
      bool found = false;
      for (QStringView op : {u"<=", u">=", u"<>", u"<", u">", u"="})
        if (Take(op)) {
          Join();
          steps_.Binary(0x09);
          found = true;
          break;
        }
      if (!found) return;
    }
  }
  void Join() {
    Sum();
    while (Take(u"&")) {
      Sum();
      steps_.Binary(0x08);
    }
  }
  void Sum() {
    Product();
    for (;;) {
      if (Take(u"+")) {
        Product();
        steps_.Binary(0x03);
      } else if (Take(u"-")) {
        Product();
        steps_.Binary(0x04);
      } else {
        return;
      }
    }
  }
  void Product() {
    Power();
    for (;;) {
      if (Take(u"*")) {
        Power();
        steps_.Binary(0x05);
      } else if (Take(u"/")) {
        Power();
        steps_.Binary(0x06);
      } else {
        return;
      }
    }
  }
  void Power() {
    Sign();
    while (Take(u"^")) {
      Sign();
      steps_.Binary(0x07);
    }
  }
  void Sign() {
    if (Take(u"-")) {
      Sign();
      return steps_.Unary(0x13);
    }
    if (Take(u"+")) return Sign();
    Primary();
    while (Take(u"%")) steps_.Unary(0x14);
  }
  void Primary() {
    Blanks();
    if (at_ >= f_.size() || ++depth_ > 64) return steps_.Fail();
    const QChar c = f_[at_];
    if (c == u'"') {
      QString s;
      for (++at_;; ++at_) {
        if (at_ >= f_.size()) return steps_.Fail();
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
      steps_.Push(Item::Constant(s));
    } else if (c.isDigit() || c == u'.') {
      const qsizetype from = at_;
      while (at_ < f_.size() && (f_[at_].isDigit() || f_[at_] == u'.')) ++at_;
      if (at_ < f_.size() && (f_[at_] == u'E' || f_[at_] == u'e')) {
        ++at_;
        if (at_ < f_.size() && (f_[at_] == u'+' || f_[at_] == u'-')) ++at_;
        while (at_ < f_.size() && f_[at_].isDigit()) ++at_;
      }
      bool ok = false;
      const double v = f_.sliced(from, at_ - from).toDouble(&ok);
      if (!ok) return steps_.Fail();
      steps_.Push(Item::Constant(v));
    } else if (c == u'(') {
      ++at_;
      Compare();
      if (!Take(u")")) return steps_.Fail();
    } else if (c == u'[') {
      // An .ods reference: [.A1], [Sheet1.A1:.B2].
      const qsizetype end = f_.indexOf(u']', at_);
      if (end < 0) return steps_.Fail();
      at_ = end + 1;
      steps_.Push(Item::Of(Item::Any));
    } else if (c == u'{' || c == u'#') {
      return steps_.Fail();
    } else {
      // A name: a function when a bracket follows, else a reference.
      const qsizetype from = at_;
      if (c == u'\'') {
        const qsizetype end = f_.indexOf(u'\'', at_ + 1);
        if (end < 0) return steps_.Fail();
        at_ = end + 1;
      }
      while (at_ < f_.size() && (f_[at_].isLetterOrNumber() || QStringView(u"_.$!:").contains(f_[at_]))) ++at_;
      if (at_ == from) return steps_.Fail();
      QStringView name = f_.sliced(from, at_ - from);
      if (Take(u"(")) {
        if (name.startsWith(u"_xlfn.")) name = name.sliced(6);
        int count = 0;
        if (!Take(u")")) {
          do {
            Blanks();
            // A left-out argument.
            if (at_ < f_.size() && (f_[at_] == u',' || f_[at_] == u';' || f_[at_] == u')'))
              steps_.Push(Item::Of(Item::Any));
            else
              Compare();
            ++count;
          } while (Take(u",") || Take(u";"));
          if (!Take(u")")) return steps_.Fail();
        }
        const Function *f = FunctionByName(name);
        if (f && f->arguments >= 0 && f->arguments != count) return steps_.Fail();
        steps_.Call(f, count);
      } else if (name.compare(u"TRUE", Qt::CaseInsensitive) == 0 || name.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
        Item mark = Item::Constant(name.compare(u"TRUE", Qt::CaseInsensitive) == 0 ? 1.0 : 0.0);
        mark.kind = Item::Mark;
        steps_.Push(mark);
      } else {
        steps_.Push(Item::Of(Item::Any));
      }
    }
    --depth_;
  }

  QStringView f_;
  qsizetype at_ = 0;
  int depth_ = 0;
  Steps steps_;
};

}  // namespace

FormulaShape JudgeFormula(QStringView formula) {
  QStringView f = formula.trimmed();
  if (f.startsWith(u"of:")) f = f.sliced(3);
  if (f.startsWith(u'=')) f = f.sliced(1);
  if (f.trimmed().isEmpty()) return {};
  return Written(f).Shape();
}

FormulaShape JudgeFormula(QByteArrayView tokens, bool biff8) {
  return Tokens(tokens.data(), int(tokens.size()), biff8);
}

}  // namespace sheet
