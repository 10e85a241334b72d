#include "platform/jetfunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/sqlfunctions.h"

namespace sql {

double jetVal(const QString &input) {
  QString s;
  s.reserve(input.size());
  for (const QChar c : input) {
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) s += c;
  }
  int i = 0;
  const int n = int(s.size());
  auto at = [&](int k) { return k < n ? s[k].toUpper() : QChar(); };
  if (at(0) == QLatin1Char('&') && (at(1) == QLatin1Char('H') || at(1) == QLatin1Char('O'))) {
    const int base = at(1) == QLatin1Char('H') ? 16 : 8;
    qint64 v = 0;
    for (i = 2; i < n; ++i) {
      const int d = s[i].isDigit() ? s[i].digitValue()
                    : (base == 16 && at(i) >= QLatin1Char('A') && at(i) <= QLatin1Char('F'))
                        ? at(i).unicode() - 'A' + 10
                        : -1;
      if (d < 0 || d >= base) break;
      v = v * base + d;
    }
    return double(v);
  }
  QByteArray num;
  if (at(i) == QLatin1Char('-') || at(i) == QLatin1Char('+')) num += char(s[i++].unicode());
  bool digits = false;
  while (i < n && s[i].isDigit() && s[i].unicode() < 128) { num += char(s[i++].unicode()); digits = true; }
  if (at(i) == QLatin1Char('.')) {
    num += '.';
    ++i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { num += char(s[i++].unicode()); digits = true; }
  }
  if (!digits) return 0.0;
  if (at(i) == QLatin1Char('E') || at(i) == QLatin1Char('D')) {
    int k = i + 1;
    QByteArray exp = "e";
    if (at(k) == QLatin1Char('-') || at(k) == QLatin1Char('+')) exp += char(s[k++].unicode());
    bool expDigits = false;
    while (k < n && s[k].isDigit() && s[k].unicode() < 128) { exp += char(s[k++].unicode()); expDigits = true; }
    if (expDigits) num += exp;
  }
  const double v = std::strtod(num.constData(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

namespace {

// A plain decimal text (a sign, digits, one point), as nearly every stored
// amount is, read where it lies: the same number jetVal gives it, without
// making a text of it first. Up to 15 digits the digits and the power of
// ten are both exact doubles, so their quotient is the correctly rounded
// value strtod gives; longer texts go to strtod.
bool plainDecimal(const char *text, double *value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char *p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // The digits before the point, then those after it, each walked by one
  // test a character; past 19 digits the mantissa wraps, but such a text
  // is left to strtod.
  std::uint64_t mantissa = 0;
  unsigned digit = 0;
  const char *whole = p;
  while ((digit = unsigned(static_cast<unsigned char>(*p)) - unsigned('0')) <= 9) {
    mantissa = mantissa * 10 + digit;
    ++p;
  }
  int digits = int(p - whole), fraction = 0;
  if (*p == '.') {
    const char *cents = ++p;
    while ((digit = unsigned(static_cast<unsigned char>(*p)) - unsigned('0')) <= 9) {
      mantissa = mantissa * 10 + digit;
      ++p;
    }
    fraction = int(p - cents);
    digits += fraction;
  }
  if (*p != '\0' || digits == 0) return false;
  if (digits <= 15) {
    const double v = double(mantissa) / kPowers[fraction];
    *value = negative ? -v : v;
    return true;
  }
  const double v = std::strtod(text, nullptr);
  *value = std::isfinite(v) ? v : 0.0;
  return true;
}

// Val of one value; false for NULL, which has none. Inlined into the sums'
// steps, which take it of every value of every row.
[[gnu::always_inline]] inline bool valOf(sqlite3_value *value, double *v) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      return false;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      *v = sqlite3_value_double(value);
      return true;
    default: {
      const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
      *v = 0;
      // An empty amount is the commonest text of all and reads as 0.
      if (text && *text && !plainDecimal(text, v)) *v = jetVal(QString::fromUtf8(text));
      return true;
    }
  }
}

void valFunc(sqlite3_context *ctx, int, sqlite3_value **argv) {
  double v = 0;
  if (valOf(argv[0], &v))
    sqlite3_result_double(ctx, v);
  else
    sqlite3_result_null(ctx);
}

// ValSum's running state, in the aggregate's own zeroed memory: the
// number of arguments, whether any value was other than NULL, then each
// argument's sum.
struct ValSumHead {
  int arguments;
  bool any;
};
double *valSums(ValSumHead *head) { return reinterpret_cast<double *>(head + 1); }

void valSumStep(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  auto *head = static_cast<ValSumHead *>(
      sqlite3_aggregate_context(ctx, int(sizeof(ValSumHead) + sizeof(double) * std::size_t(argc))));
  if (!head) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  head->arguments = argc;
  double *sums = valSums(head);
  for (int i = 0; i < argc; ++i) {
    double v = 0;
    if (!valOf(argv[i], &v)) continue;
    sums[i] += v;
    head->any = true;
  }
}

void valSumFinal(sqlite3_context *ctx) {
  auto *head = static_cast<ValSumHead *>(sqlite3_aggregate_context(ctx, 0));
  if (!head || !head->any) {
    sqlite3_result_null(ctx);
    return;
  }
  const double *sums = valSums(head);
  double total = sums[0];
  for (int i = 1; i < head->arguments; ++i) total += sums[i];
  sqlite3_result_double(ctx, total);
}

// ValSums' running state, in the aggregate's own zeroed memory: the
// groups' sizes read from its first argument on the first row, then each
// group's sum and whether it had a value.
struct ValSumsHead {
  int groups;
  int arguments;
};
struct ValSumsState {
  ValSumsHead *head;
  double *sums;
  unsigned char *sizes, *any;
};
ValSumsState valSumsState(void *memory, int argc) {
  auto *head = static_cast<ValSumsHead *>(memory);
  auto *sums = reinterpret_cast<double *>(head + 1);
  auto *sizes = reinterpret_cast<unsigned char *>(sums + argc);
  return {head, sums, sizes, sizes + argc};
}

std::size_t valSumsBytes(int argc) { return sizeof(ValSumsHead) + (sizeof(double) + 2) * std::size_t(argc); }

constexpr std::size_t kSumBytes = sizeof(double) + 1;

// The groups' sizes read from the shape (argv[0]), where none are read
// yet: false where they do not match the arguments.
bool valSumsShape(void *memory, int argc, sqlite3_value **argv) {
  ValSumsState st = valSumsState(memory, argc);
  if (st.head->arguments != 0) return true;
  const auto *shape = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
  int total = 0, groups = 0;
  for (const char *p = shape; p && *p; ++p) {
    if (*p < '1' || *p > '9' || groups >= argc) {
      total = -1;
      break;
    }
    st.sizes[groups++] = static_cast<unsigned char>(*p - '0');
    total += *p - '0';
  }
  if (total != argc - 1) return false;
  st.head->groups = groups;
  st.head->arguments = argc;
  return true;
}

// The row's terms added to their groups' sums.
void valSumsAdd(void *memory, int argc, sqlite3_value **argv) {
  ValSumsState st = valSumsState(memory, argc);
  // Each group's term is its first value, the others added to it left to
  // right; a NULL leaves the rest of the group unread and the group's sum
  // as it was.
  sqlite3_value **arg = argv + 1;
  const unsigned char *sizes = st.sizes;
  for (int g = 0, groups = st.head->groups; g < groups; ++g) {
    const int size = sizes[g];
    sqlite3_value **next = arg + size;
    double term = 0;
    if (!valOf(*arg, &term)) {
      arg = next;
      continue;
    }
    while (++arg < next) {
      double v = 0;
      if (!valOf(*arg, &v)) break;
      term += v;
    }
    if (arg < next) {
      arg = next;
      continue;
    }
    st.sums[g] += term;
    st.any[g] = 1;
  }
}

std::string valSumsBlob(const void *memory) {
  const auto *head = static_cast<const ValSumsHead *>(memory);
  const ValSumsState st = valSumsState(const_cast<void *>(memory), head->arguments);
  const int groups = st.head->groups;
  std::string out(std::size_t(groups) * kSumBytes, '\0');
  for (int g = 0; g < groups; ++g) {
    char *at = out.data() + std::size_t(g) * kSumBytes;
    std::memcpy(at, &st.sums[g], sizeof(double));
    at[sizeof(double)] = char(st.any[g]);
  }
  return out;
}

// Each group's sum and mark taken from a blob ValSums gave (false where it
// does not fit the groups).
bool valSumsSeed(void *memory, int argc, const char *seed, std::size_t size) {
  ValSumsState st = valSumsState(memory, argc);
  if (size != std::size_t(st.head->groups) * kSumBytes) return false;
  for (int g = 0; g < st.head->groups; ++g) {
    std::memcpy(&st.sums[g], seed + std::size_t(g) * kSumBytes, sizeof(double));
    st.any[g] = static_cast<unsigned char>(seed[std::size_t(g) * kSumBytes + sizeof(double)] != 0);
  }
  return true;
}

void valSumsStep(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  void *memory = sqlite3_aggregate_context(ctx, int(valSumsBytes(argc)));
  if (!memory) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (!valSumsShape(memory, argc, argv)) {
    sqlite3_result_error(ctx, "ValSums: the groups' sizes do not match its arguments", -1);
    return;
  }
  valSumsAdd(memory, argc, argv);
}

// ValSumsFrom(seed, shape, x1, ..., xn): ValSums whose sums begin from
// those of `seed` (a blob ValSums gave, of the same shape) rather than from
// none: the rows' terms are added on to them in the order one pass over
// the seed's rows and these would add them.
void valSumsFromStep(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  void *memory = sqlite3_aggregate_context(ctx, int(valSumsBytes(argc - 1)));
  if (!memory) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (static_cast<ValSumsHead *>(memory)->arguments == 0) {
    if (!valSumsShape(memory, argc - 1, argv + 1)) {
      sqlite3_result_error(ctx, "ValSums: the groups' sizes do not match its arguments", -1);
      return;
    }
    if (!valSumsSeed(memory, argc - 1, static_cast<const char *>(sqlite3_value_blob(argv[0])),
                     std::size_t(sqlite3_value_bytes(argv[0])))) {
      sqlite3_result_error(ctx, "ValSumsFrom: the seed does not fit its groups", -1);
      return;
    }
  }
  valSumsAdd(memory, argc - 1, argv + 1);
}

void valSumsFinal(sqlite3_context *ctx) {
  void *memory = sqlite3_aggregate_context(ctx, 0);
  if (!memory) {
    sqlite3_result_null(ctx);
    return;
  }
  const std::string out = valSumsBlob(memory);
  sqlite3_result_blob(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// TextRange's running state: a pointer in the aggregate's memory to its
// ranges (read from its shape on the first row) and each one's least and
// greatest value so far, dropped by the final step (which the engine runs
// for every aggregate it began, even a statement stopped part way).
struct TextEnd {
  int type = SQLITE_NULL;
  std::string bytes;
};
struct TextRanges {
  struct Range {
    int value;       // the argument ranged over, from 0
    unsigned needs;  // the arguments that must hold something, one bit each
  };
  std::vector<Range> ranges;
  std::vector<std::pair<TextEnd, TextEnd>> ends;
};

// The ranges a shape names over argc - 1 arguments: each word one range,
// its first digit the argument ranged over and every digit one that must
// hold something. Empty where the shape does not fit the arguments.
std::vector<TextRanges::Range> rangesOf(const char *shape, int argc) {
  std::vector<TextRanges::Range> out;
  const char *p = shape;
  while (p && *p) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    TextRanges::Range r{-1, 0};
    for (; *p && *p != ' '; ++p) {
      const int a = *p - '0';
      if (a < 1 || a > 9 || a >= argc) return {};
      if (r.value < 0) r.value = a;
      r.needs |= 1u << a;
    }
    out.push_back(r);
  }
  return out;
}

// The engine's order of values under BINARY for the two kinds a text
// column can hold: texts by their bytes, then blobs by theirs.
int compareEnds(int type, const char *bytes, std::size_t size, const TextEnd &end) {
  if (type != end.type) return type == SQLITE_TEXT ? -1 : 1;
  const int c = std::memcmp(bytes, end.bytes.data(), std::min(size, end.bytes.size()));
  if (c != 0) return c;
  return size < end.bytes.size() ? -1 : size > end.bytes.size() ? 1 : 0;
}

// A new state of the ranges `shape` names over argc - 1 arguments (none
// where it does not fit them).
TextRanges *newTextRanges(sqlite3_value *shape, int argc) {
  auto *r = new TextRanges;
  r->ranges = rangesOf(reinterpret_cast<const char *>(sqlite3_value_text(shape)), argc);
  r->ends.resize(r->ranges.size());
  return r;
}

// The row's values (argv[0] the shape) taken into each range's least and
// greatest: false for a value ranged over that is neither a text nor a
// blob.
bool textRangeInto(TextRanges &r, int argc, sqlite3_value **argv) {
  // Each argument read once: its kind, its bytes, whether it holds
  // something (what <> '' tells of a text column's value: a blob, even an
  // empty one, is never equal to a text).
  constexpr int kMost = 10;
  int types[kMost];
  const char *bytes[kMost];
  std::size_t sizes[kMost];
  unsigned holding = 0;
  const int n = std::min(argc, kMost);
  for (int i = 1; i < n; ++i) {
    types[i] = sqlite3_value_type(argv[i]);
    if (types[i] == SQLITE_NULL) continue;
    if (types[i] == SQLITE_TEXT || types[i] == SQLITE_BLOB) {
      bytes[i] = types[i] == SQLITE_BLOB ? static_cast<const char *>(sqlite3_value_blob(argv[i]))
                                         : reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
      sizes[i] = std::size_t(sqlite3_value_bytes(argv[i]));
      if (types[i] == SQLITE_TEXT && sizes[i] == 0) continue;
    }
    holding |= 1u << i;
  }
  auto &ends = r.ends;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const TextRanges::Range &range = r.ranges[k];
    if ((holding & range.needs) != range.needs) continue;
    const int i = range.value, type = types[i];
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
    auto &[least, greatest] = ends[k];
    // A value not above the least is not above the greatest either: the
    // greatest is compared only with a value above the least.
    const bool first = least.type == SQLITE_NULL;
    const int toLeast = first ? 0 : compareEnds(type, bytes[i], sizes[i], least);
    if (first || toLeast < 0) {
      least.type = type;
      least.bytes.assign(bytes[i] ? bytes[i] : "", sizes[i]);
    }
    if (first || (toLeast > 0 && compareEnds(type, bytes[i], sizes[i], greatest) > 0)) {
      greatest.type = type;
      greatest.bytes.assign(bytes[i] ? bytes[i] : "", sizes[i]);
    }
  }
  return true;
}

void appendEnd(std::string &out, const TextEnd &end) {
  out += char(end.type);
  const auto size = std::uint32_t(end.bytes.size());
  out.append(reinterpret_cast<const char *>(&size), sizeof size);
  out += end.bytes;
}

std::string textRangeBlob(const TextRanges &r) {
  std::string out;
  for (const auto &[least, greatest] : r.ends) {
    appendEnd(out, least);
    appendEnd(out, greatest);
  }
  return out;
}

// Each range's ends taken from a blob TextRange gave over the same ranges
// (false where it does not hold them whole).
bool textRangeSeed(TextRanges &r, const char *seed, std::size_t size) {
  std::size_t at = 0;
  for (auto &[least, greatest] : r.ends)
    for (TextEnd *end : {&least, &greatest}) {
      std::uint32_t n = 0;
      if (at + 1 + sizeof n > size) return false;
      const int type = static_cast<unsigned char>(seed[at]);
      std::memcpy(&n, seed + at + 1, sizeof n);
      at += 1 + sizeof n;
      if (n > size - at || (type != SQLITE_NULL && type != SQLITE_TEXT && type != SQLITE_BLOB)) return false;
      end->type = type;
      end->bytes.assign(seed + at, n);
      at += n;
    }
  return at == size;
}

void textRangeStep(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  auto **slot = static_cast<TextRanges **>(sqlite3_aggregate_context(ctx, int(sizeof(TextRanges *))));
  if (!slot) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (!*slot) *slot = newTextRanges(argv[0], argc);
  if ((*slot)->ranges.empty()) {
    sqlite3_result_error(ctx, "TextRange: its shape does not fit its arguments", -1);
    return;
  }
  if (!textRangeInto(**slot, argc, argv)) sqlite3_result_error(ctx, "TextRange orders texts and blobs only", -1);
}

// TextRangeFrom(seed, shape, x1, ..., xn): TextRange with each range's
// ends begun from those of `seed` (a blob TextRange gave over the same
// ranges).
void textRangeFromStep(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  auto **slot = static_cast<TextRanges **>(sqlite3_aggregate_context(ctx, int(sizeof(TextRanges *))));
  if (!slot) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (!*slot) {
    *slot = newTextRanges(argv[1], argc - 1);
    if (!textRangeSeed(**slot, static_cast<const char *>(sqlite3_value_blob(argv[0])),
                       std::size_t(sqlite3_value_bytes(argv[0]))))
      (*slot)->ranges.clear();
  }
  if ((*slot)->ranges.empty()) {
    sqlite3_result_error(ctx, "TextRangeFrom: its seed or shape does not fit its arguments", -1);
    return;
  }
  if (!textRangeInto(**slot, argc - 1, argv + 1))
    sqlite3_result_error(ctx, "TextRange orders texts and blobs only", -1);
}

void textRangeFinal(sqlite3_context *ctx) {
  auto **slot = static_cast<TextRanges **>(sqlite3_aggregate_context(ctx, 0));
  if (!slot || !*slot) {
    sqlite3_result_null(ctx);
    return;
  }
  const std::string out = textRangeBlob(**slot);
  delete *slot;
  *slot = nullptr;
  sqlite3_result_blob(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

bool truthy(sqlite3_value *v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return false;
    case SQLITE_INTEGER:
      return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
      return sqlite3_value_double(v) != 0.0;
    default: {
      const QString t = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v))).trimmed();
      if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
      return jetVal(t) != 0.0;
    }
  }
}

void iifFunc(sqlite3_context *ctx, int, sqlite3_value **argv) {
  sqlite3_result_value(ctx, truthy(argv[0]) ? argv[1] : argv[2]);
}

void nzFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
    sqlite3_result_value(ctx, argv[0]);
  } else if (argc > 1) {
    sqlite3_result_value(ctx, argv[1]);
  } else {
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
  }
}

}  // namespace

// What a RowFold holds: ValSums' memory (sized on the first row), the
// ranges (read from their shape on the first row), the counts, and
// whether some row's values did not fit.
struct RowFoldState {
  std::vector<unsigned char> sums;
  int sumArguments = 0, rangeArguments = 0;
  std::unique_ptr<TextRanges> ranges;
  std::vector<qint64> counts;
  qint64 rows = 0;
  bool spoiled = false;
};

namespace {

// name(s, r, ...): the s values after the two sizes are ValSums' (its
// shape first), the next r TextRange's (its shape first), the rest counted
// where not NULL.
void rowFoldFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  sqlite3_result_null(ctx);
  auto &st = **static_cast<std::shared_ptr<RowFoldState> *>(sqlite3_user_data(ctx));
  if (st.spoiled) return;
  const qint64 sums = argc >= 2 ? sqlite3_value_int64(argv[0]) : -1;
  const qint64 ranges = argc >= 2 ? sqlite3_value_int64(argv[1]) : -1;
  if (sums < 0 || ranges < 0 || sums + ranges > argc - 2) {
    st.spoiled = true;
    return;
  }
  sqlite3_value **at = argv + 2;
  const int counts = argc - 2 - int(sums + ranges);
  if (st.rows == 0) {
    st.sumArguments = int(sums);
    st.rangeArguments = int(ranges);
    if (sums > 0) st.sums.assign(valSumsBytes(int(sums)), 0);
    if (ranges > 0) {
      st.ranges.reset(newTextRanges(at[sums], int(ranges)));
      if (st.ranges->ranges.empty()) {
        st.spoiled = true;
        return;
      }
    }
    st.counts.assign(std::size_t(counts), 0);
  } else if (st.sumArguments != sums || st.rangeArguments != ranges || st.counts.size() != std::size_t(counts)) {
    st.spoiled = true;
    return;
  }
  if (sums > 0) {
    if (!valSumsShape(st.sums.data(), int(sums), at)) {
      st.spoiled = true;
      return;
    }
    valSumsAdd(st.sums.data(), int(sums), at);
  }
  if (ranges > 0 && !textRangeInto(*st.ranges, int(ranges), at + sums)) {
    st.spoiled = true;
    return;
  }
  for (int i = 0; i < counts; ++i)
    if (sqlite3_value_type(at[sums + ranges + i]) != SQLITE_NULL) ++st.counts[std::size_t(i)];
  ++st.rows;
}

void dropRowFold(void *p) { delete static_cast<std::shared_ptr<RowFoldState> *>(p); }

}  // namespace

void registerJetFunctions(sqlite3 *db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "Val", 1, flags, nullptr, valFunc, nullptr, nullptr);
  sqlite3_create_function(db, "ValSum", -1, flags, nullptr, nullptr, valSumStep, valSumFinal);
  sqlite3_create_function(db, "ValSums", -1, flags, nullptr, nullptr, valSumsStep, valSumsFinal);
  sqlite3_create_function(db, "TextRange", -1, flags, nullptr, nullptr, textRangeStep, textRangeFinal);
  sqlite3_create_function(db, "ValSumsFrom", -1, flags, nullptr, nullptr, valSumsFromStep, valSumsFinal);
  sqlite3_create_function(db, "TextRangeFrom", -1, flags, nullptr, nullptr, textRangeFromStep, textRangeFinal);
  sqlite3_create_function(db, "IIf", 3, flags, nullptr, iifFunc, nullptr, nullptr);
  sqlite3_create_function(db, "Nz", 1, flags, nullptr, nzFunc, nullptr, nullptr);
  sqlite3_create_function(db, "Nz", 2, flags, nullptr, nzFunc, nullptr, nullptr);
}

std::vector<std::optional<double>> ValSumsOf(const QByteArray &blob) {
  std::vector<std::optional<double>> out;
  constexpr std::size_t kGroup = sizeof(double) + 1;
  for (std::size_t at = 0; at + kGroup <= std::size_t(blob.size()); at += kGroup) {
    double v = 0;
    std::memcpy(&v, blob.constData() + at, sizeof v);
    out.push_back(blob[qsizetype(at + sizeof v)] ? std::optional<double>(v) : std::nullopt);
  }
  return out;
}

std::vector<QVariant> TextRangeOf(const QByteArray &blob) {
  std::vector<QVariant> out;
  std::size_t at = 0;
  const auto size = std::size_t(blob.size());
  while (at + 1 + sizeof(std::uint32_t) <= size) {
    const int type = blob[qsizetype(at)];
    std::uint32_t n = 0;
    std::memcpy(&n, blob.constData() + at + 1, sizeof n);
    at += 1 + sizeof n;
    if (at + n > size) break;
    const QByteArray bytes = blob.mid(qsizetype(at), qsizetype(n));
    at += n;
    if (type == SQLITE_TEXT) out.emplace_back(QString::fromUtf8(bytes));
    else if (type == SQLITE_BLOB) out.emplace_back(bytes);
    else out.emplace_back();
  }
  return out;
}


RowFold::RowFold(Database &db, const QString &name) : state_(std::make_shared<RowFoldState>()) {
  defineEngineFunction(db, name, rowFoldFunc, new std::shared_ptr<RowFoldState>(state_), dropRowFold);
}

RowFold::~RowFold() = default;

std::optional<FoldedRows> RowFold::Taken() const {
  if (state_->spoiled) return std::nullopt;
  FoldedRows out;
  out.rows = state_->rows;
  if (state_->rows > 0 && state_->sumArguments > 0) {
    const std::string sums = valSumsBlob(state_->sums.data());
    out.sums = QByteArray(sums.data(), qsizetype(sums.size()));
  }
  if (state_->rows > 0 && state_->ranges) {
    const std::string ranges = textRangeBlob(*state_->ranges);
    out.ranges = QByteArray(ranges.data(), qsizetype(ranges.size()));
  }
  out.counts = state_->counts;
  return out;
}

}  // namespace sql
