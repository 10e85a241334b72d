/*
 * Holds the problems a build notes, packed small, and makes their sentences when they are read.
 * Refuse and Notice pass a problem to the one open ProblemScope, whose add drops it if an equal
 * one is already listed and otherwise appends it to a ProblemList. The list packs it into a Store
 * row of text ids and numbers, and reading an index builds a fresh Problem from that row. Without
 * an open scope, Refuse throws and Notice does nothing. Sentences and EachSentence turn a finished
 * list into text.
 */
#include "efile/problems.h"

#include <QHash>
#include <QStringList>

#include "efile/staging.h"

namespace efile {

namespace {
// Returns the pointer by reference, so the scope's constructor and destructor set it through the
// same call that Refuse and Notice read it with.
ProblemScope *&Open() {
  static ProblemScope *scope = nullptr;
  return scope;
}
}  // namespace

// A W-3 belongs to the payer, so it passes without a return key; another form, say "W2" with
// persId 0, leads nowhere.
bool ProblemKeys::leadsToScreen() const {
  switch (screen) {
    case Screen::None: return false;
    case Screen::Payer: return payer > 0;
    case Screen::Payee: return payer > 0 && payee > 0;
    case Screen::Return:
      return payer > 0 && !formCode.isEmpty() &&
             (formCode == QLatin1String("W3") || (returnKey.persId > 0 && !returnKey.idClient.isEmpty()));
  }
  return false;
}

QString Problem::about() const {
  return recipient.isEmpty() ? QStringLiteral("payer %1").arg(payer)
                             : QStringLiteral("the %1 of %2 (payer %3)").arg(form, recipient, payer);
}

QString Problem::Say(Said said, const QString &box, const QString &about, const QString &what, int width) {
  switch (said) {
    case Said::AsGiven: break;
    // Filling the three markers in one call means a "%1" inside a name is left as text, not filled
    // in turn.
    case Said::BoxWhat: return QStringLiteral("%1 of %2 %3.").arg(box, about, what);
    case Said::Longer:
      return QStringLiteral("%1 of %2 is longer than the %3 characters the e-file record holds.")
          .arg(box, about)
          .arg(width);
    case Said::TooLarge:
      return QStringLiteral("The amount in %1 of %2 is too large for the e-file record.").arg(box, about);
  }
  return {};
}

// AsGiven must be caught here, since Say returns an empty string for it.
QString Problem::sentence() const { return said == Said::AsGiven ? message : Say(said, box, about(), what, width); }

// The rows, in chunks that never move as the list grows (a list of a
// hundred thousand is not copied to grow), and the texts: each a stretch
// of one text, those many problems share (a payer's name, a form, a box, a
// fault) kept once.
struct ProblemList::Store {
  // The text members are ids for Text(), where 0 stands for an empty text.
  struct Row {
    quint32 payer = 0, recipient = 0, form = 0, box = 0, what = 0, message = 0, formCode = 0, idClient = 0;
    qint64 payerKey = 0, payee = 0, persId = 0;
    qint32 width = 0;
    quint8 screen = 0, said = 0;
    bool notice = false;
  };
  static constexpr qsizetype kChunk = 4096;
  std::vector<std::unique_ptr<Row[]>> chunks;
  qsizetype count = 0;
  QString chars;
  std::vector<quint32> ends;  // text k (from 1) ends at ends[k - 1]
  QHash<QString, quint32> shared;

  Store() = default;
  // The chunks are held by unique_ptr, so a Store has no copy of its own. Whole chunks are copied,
  // including rows not yet used, which make_unique has zeroed.
  Store Clone() const {
    Store c;
    for (const auto &chunk : chunks) {
      c.chunks.push_back(std::make_unique<Row[]>(std::size_t(kChunk)));
      std::copy(chunk.get(), chunk.get() + kChunk, c.chunks.back().get());
    }
    c.count = count;
    c.chars = chars;
    c.ends = ends;
    c.shared = shared;
    return c;
  }

  Row &At(qsizetype i) { return chunks[std::size_t(i / kChunk)][std::size_t(i % kChunk)]; }
  const Row &At(qsizetype i) const { return chunks[std::size_t(i / kChunk)][std::size_t(i % kChunk)]; }

  // Returns the text's id, counted from 1. With `share` off the text is stored again even if it is
  // already held, and gets no entry in `shared`.
  quint32 Keep(const QString &text, bool share) {
    if (text.isEmpty()) return 0;
    if (share) {
      const auto it = shared.constFind(text);
      if (it != shared.cend()) return *it;
    }
    chars += text;
    ends.push_back(quint32(chars.size()));
    const quint32 id = quint32(ends.size());
    if (share) shared.insert(text, id);
    return id;
  }
  // After "Acme" and "W-2", chars is "AcmeW-2" and ends is {4, 7}: id 2 starts at ends[0] = 4 and
  // is 7 - 4 = 3 characters long.
  QString Text(quint32 id) const {
    if (id == 0) return {};
    const quint32 start = id == 1 ? 0 : ends[id - 2];
    return QString(chars.constData() + start, qsizetype(ends[id - 1] - start));
  }

  void Append(const Problem &p) {
    // Row 4096 is the first of chunk 1, so the chunk has to exist before At(count) is taken.
    if (count % kChunk == 0) chunks.push_back(std::make_unique<Row[]>(std::size_t(kChunk)));
    Row &r = At(count);
    r.payer = Keep(p.payer, true);
    r.recipient = Keep(p.recipient, false);
    r.form = Keep(p.form, true);
    r.box = Keep(p.box, true);
    r.what = Keep(p.what, true);
    // A sentence made from the parts is made again when read.
    r.message = p.said == Problem::Said::AsGiven ? Keep(p.message, false) : 0;
    r.formCode = Keep(p.keys.formCode, true);
    r.idClient = Keep(p.keys.returnKey.idClient, false);
    r.payerKey = p.keys.payer;
    r.payee = p.keys.payee;
    r.persId = p.keys.returnKey.persId;
    r.width = p.width;
    r.screen = quint8(p.keys.screen);
    r.said = quint8(p.said);
    r.notice = p.notice;
    ++count;
  }

  Problem Read(qsizetype i) const {
    const Row &r = At(i);
    Problem p;
    p.payer = Text(r.payer);
    p.recipient = Text(r.recipient);
    p.form = Text(r.form);
    p.box = Text(r.box);
    p.what = Text(r.what);
    p.message = Text(r.message);
    p.keys.screen = ProblemKeys::Screen(r.screen);
    p.keys.payer = r.payerKey;
    p.keys.payee = r.payee;
    p.keys.formCode = Text(r.formCode);
    p.keys.returnKey = {r.persId, Text(r.idClient)};
    p.notice = r.notice;
    p.said = Problem::Said(r.said);
    p.width = r.width;
    // Comes last because sentence() reads the parts, the width and, through about(), the payer,
    // form and recipient.
    if (p.said != Problem::Said::AsGiven) p.message = p.sentence();
    return p;
  }
};

ProblemList::ProblemList(const QList<Problem> &problems) {
  for (const Problem &p : problems) append(p);
}
ProblemList::ProblemList(std::initializer_list<Problem> problems) {
  for (const Problem &p : problems) append(p);
}

qsizetype ProblemList::size() const { return d_ ? d_->count : 0; }
Problem ProblemList::operator[](qsizetype i) const { return d_->Read(i); }
// A store shared with another list is cloned before the row goes in, so the other list keeps its
// own count and rows.
void ProblemList::append(const Problem &p) {
  if (!d_) d_ = std::make_shared<Store>();
  else if (d_.use_count() > 1) d_ = std::make_shared<Store>(d_->Clone());
  d_->Append(p);
}
bool ProblemList::noticeAt(qsizetype i) const { return d_->At(i).notice; }
ProblemList::operator QList<Problem>() const {
  QList<Problem> out;
  out.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) out << (*this)[i];
  return out;
}

ProblemScope::ProblemScope() { Open() = this; }
// Clears the pointer instead of restoring an earlier scope, so after an inner scope ended an outer
// one would no longer be found.
ProblemScope::~ProblemScope() { Open() = nullptr; }

namespace {

// A problem's record (its keys, or for one of no screen its payer and
// recipient) and field, and what is wrong with it; a refusal of the whole
// run, which names no field, by its sentence.
quint32 HashOf(const Problem &p) {
  const ProblemKeys &k = p.keys;
  size_t h = qHashMulti(0, int(k.screen), k.payer, k.payee, k.formCode, k.returnKey.persId, k.returnKey.idClient,
                        p.payer, p.recipient, p.form, p.box, p.what, p.notice);
  if (p.box.isEmpty() && p.what.isEmpty()) h = qHashMulti(h, p.sentence());
  // Folds the high half into the low one; widening first keeps the shift by 32 defined where
  // size_t has 32 bits.
  return quint32(h ^ (quint64(h) >> 32));
}

// Compares the same parts HashOf mixes, and the two must change together: a part hashed but not
// compared here would let equal problems be listed twice. Width is in neither, so problems
// differing only in width count as one and the first stays.
bool Same(const Problem &a, const Problem &b) {
  const ProblemKeys &x = a.keys, &y = b.keys;
  return x.screen == y.screen && x.payer == y.payer && x.payee == y.payee && x.formCode == y.formCode &&
         x.returnKey == y.returnKey && a.payer == b.payer && a.recipient == b.recipient && a.form == b.form &&
         a.box == b.box && a.what == b.what && a.notice == b.notice &&
         (!a.box.isEmpty() || !a.what.isEmpty() || a.sentence() == b.sentence());
}

}  // namespace

void ProblemScope::add(Problem problem) {
  const quint32 hash = HashOf(problem);
  // Open addressing over a table at most half full: a slot holds a place
  // in the list, from 1.
  const auto slotOf = [this](quint32 h) { return std::size_t(h) & (seen_.size() - 1); };
  // An empty table has no slot to probe. Otherwise the walk ends at a 0, since at least half the
  // slots are free.
  if (!seen_.empty())
    for (std::size_t at = slotOf(hash); seen_[at] != 0; at = (at + 1) & (seen_.size() - 1)) {
      const qsizetype place = qsizetype(seen_[at]) - 1;
      // The stored hash is compared first, so a Problem is rebuilt from its row only when the
      // hashes agree.
      if (hashes_[std::size_t(place)] == hash && Same(problems_[place], problem)) return;
    }
  if ((problems_.size() + 1) * 2 > qsizetype(seen_.size())) {
    // The size starts at 64 and doubles, staying a power of two as the mask in slotOf needs. 64
    // slots take 32 problems; the 33rd gives 66 > 64 and grows the table to 128.
    seen_.assign(std::max<std::size_t>(64, seen_.size() * 2), 0);
    // Places are set anew from the kept hashes, without reading any problem back.
    for (std::size_t place = 0; place < hashes_.size(); ++place) {
      std::size_t at = slotOf(hashes_[place]);
      while (seen_[at] != 0) at = (at + 1) & (seen_.size() - 1);
      seen_[at] = quint32(place + 1);
    }
  }
  // Searched afresh, because growing changes the mask and moves the slots.
  std::size_t at = slotOf(hash);
  while (seen_[at] != 0) at = (at + 1) & (seen_.size() - 1);
  seen_[at] = quint32(problems_.size() + 1);
  // hashes_ and problems_ grow together, so one place indexes both.
  hashes_.push_back(hash);
  if (!problem.notice) ++refusals_;
  problems_.append(problem);
}

void Refuse(Problem problem) {
  if (!Open()) throw Refused{problem.sentence()};
  // Set before add, since the flag is part of the hash and decides whether the problem counts as a
  // refusal.
  problem.notice = false;
  Open()->add(std::move(problem));
}

void Notice(Problem problem) {
  if (!Open()) return;
  problem.notice = true;
  Open()->add(std::move(problem));
}

void EachSentence(const ProblemList &problems, bool notices, const std::function<void(const QString &)> &out) {
  for (qsizetype i = 0; i < problems.size(); ++i)
    if (notices || !problems.noticeAt(i)) out(problems[i].sentence());
}

QString Sentences(const ProblemList &problems, bool notices) {
  // Measured first, so the text is made once at its size.
  qsizetype size = 0;
  bool first = true;
  // Counts one line break between sentences and none at the end: "ab" and "cde" make 2 + 1 + 3 =
  // 6.
  EachSentence(problems, notices, [&](const QString &s) {
    size += s.size() + (first ? 0 : 1);
    first = false;
  });
  QString out;
  out.reserve(size);
  first = true;
  EachSentence(problems, notices, [&](const QString &s) {
    if (!first) out += QLatin1Char('\n');
    out += s;
    first = false;
  });
  return out;
}

}  // namespace efile
