#include "platform/report/render.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/outputfile.h"

namespace report {

namespace {

int flagsOf(Align align) {
  switch (align) {
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QFont qfontOf(const Font &font) {
  QFont f(font.family);
  // The painter works in twips: a point is twenty of them.
  f.setPixelSize(std::max(1, int(std::lround(font.points * 20))));
  f.setBold(font.bold);
  // Plain glyphs, no ligatures: the text stays searchable and copyable as typed.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

// Qt's PDF output (a PDF file, and a printer's job on this system) passes
// each page through buffers of several megabytes that it takes and gives
// back per document. The allocator's defaults hand such blocks back to the
// system at once and fault them in anew, zeroed, for the next document:
// for a run of one job per return that was a large share of its time. The
// blocks are kept for the next document instead.
void keepDocumentBuffers() {
#ifdef __GLIBC__
  static const bool kept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    return true;
  }();
  (void)kept;
#endif
}

int heightOf(int height, const Font &font) { return height > 0 ? height : int(std::lround(font.points * 20 * 1.4)); }

bool isTicked(const QString &value) {
  const QString v = value.trimmed().toLower();
  return v == QLatin1String("x") || v == QLatin1String("y") || v == QLatin1String("-1") || v == QLatin1String("1") ||
         v == QLatin1String("true");
}

// Every digit but the last four becomes an asterisk.
QString truncated(const QString &tin) {
  QString out = tin;
  int digits = 0;
  for (const QChar c : tin) digits += c.isDigit();
  int seen = 0;
  for (QChar &c : out) {
    if (!c.isDigit()) continue;
    if (seen++ < digits - 4) c = QLatin1Char('*');
  }
  return out;
}


void drawFigure(QPainter &p, const Figure &f, int x0, int y0, const QString &caption) {
  const QRect rect(x0 + f.x, y0 + f.y, f.width, heightOf(f.height, f.font));
  switch (f.kind) {
    case Figure::Kind::Line:
      p.setPen(QPen(Qt::black, f.pen));
      p.drawLine(x0 + f.x, y0 + f.y, x0 + f.x + f.width, y0 + f.y + f.height);
      break;
    case Figure::Kind::Box:
      p.setPen(QPen(Qt::black, f.pen));
      p.setBrush(Qt::NoBrush);
      p.drawRect(x0 + f.x, y0 + f.y, f.width, f.height);
      break;
    case Figure::Kind::Label:
    case Figure::Kind::Caption:
      p.setPen(Qt::black);
      p.setFont(qfontOf(f.font));
      // A printed caption starts at the top of its place and wraps downward.
      p.drawText(rect, ((flagsOf(f.align) & ~Qt::AlignVCenter) | Qt::AlignTop) | Qt::TextWordWrap,
                 f.kind == Figure::Kind::Caption ? caption : f.text);
      break;
  }
}

}  // namespace

void RowList::append(const QStringList &row) {
  beginRow();
  for (const QString &cell : row) appendCell(cell.toUtf8());
}

void RowList::beginRow() { rowStart_.push_back(quint32(cellEnd_.size())); }

void RowList::appendCell(QByteArrayView utf8) {
  text_.insert(text_.end(), utf8.cbegin(), utf8.cend());
  cellEnd_.push_back(quint32(text_.size()));
}

void RowList::appendRowOf(const RowList &from, qsizetype row) {
  const std::size_t first = from.rowStart_[std::size_t(row)];
  const std::size_t last =
      std::size_t(row) + 1 < from.rowStart_.size() ? from.rowStart_[std::size_t(row) + 1] : from.cellEnd_.size();
  beginRow();
  for (std::size_t c = first; c < last; ++c) {
    const quint32 start = c == 0 ? 0 : from.cellEnd_[c - 1];
    text_.insert(text_.end(), from.text_.begin() + start, from.text_.begin() + from.cellEnd_[c]);
    cellEnd_.push_back(quint32(text_.size()));
  }
}

QStringList RowList::operator[](qsizetype row) const {
  const std::size_t first = rowStart_[std::size_t(row)];
  const std::size_t last = std::size_t(row) + 1 < rowStart_.size() ? rowStart_[std::size_t(row) + 1] : cellEnd_.size();
  QStringList cells;
  cells.reserve(qsizetype(last - first));
  QByteArray utf8;
  for (std::size_t c = first; c < last; ++c) {
    const quint32 start = c == 0 ? 0 : cellEnd_[c - 1];
    utf8.resize(qsizetype(cellEnd_[c] - start));
    std::copy(text_.begin() + start, text_.begin() + cellEnd_[c], utf8.begin());
    cells << (utf8.isEmpty() ? QStringLiteral("") : QString::fromUtf8(utf8));
  }
  return cells;
}

QString RowList::cell(qsizetype row, qsizetype column) const {
  const std::size_t first = rowStart_[std::size_t(row)];
  const std::size_t last = std::size_t(row) + 1 < rowStart_.size() ? rowStart_[std::size_t(row) + 1] : cellEnd_.size();
  if (column < 0 || first + std::size_t(column) >= last) return {};
  const std::size_t c = first + std::size_t(column);
  const quint32 start = c == 0 ? 0 : cellEnd_[c - 1];
  QByteArray utf8(qsizetype(cellEnd_[c] - start), Qt::Uninitialized);
  std::copy(text_.begin() + start, text_.begin() + cellEnd_[c], utf8.begin());
  return QString::fromUtf8(utf8);
}

int Rows::indexOf(const QString &column) const { return int(columns.indexOf(column, 0)); }

namespace {

// Where a field's columns stand in the rows, found once per job.
struct Binding {
  QVector<int> columns;  // -1 for a column the rows lack: it prints empty
  int masked = -1;
};

// The rows' columns by name without regard to letter case, the first of
// a name where two share it.
class ColumnIndex {
 public:
  explicit ColumnIndex(const Rows &rows) {
    at_.reserve(rows.columns.size());
    for (int i = 0; i < rows.columns.size(); ++i) {
      const QString name = rows.columns[i].toCaseFolded();
      if (!at_.contains(name)) at_.insert(name, i);
    }
  }
  int of(const QString &column) const { return at_.value(column.toCaseFolded(), -1); }

 private:
  QHash<QString, int> at_;
};

Binding bind(const ColumnIndex &columns, const Field &field) {
  Binding b;
  for (const QString &column : field.column.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    b.columns.append(columns.of(column));
  if (!field.maskedColumn.isEmpty()) b.masked = columns.of(field.maskedColumn);
  return b;
}

QString textOf(const Job &job, const Field &field, const Binding &binding, const QStringList &row) {
  auto valueAt = [&](int index) { return index < 0 ? QString() : row.value(index); };
  // A field of several columns shows their values apart by one blank.
  QString value;
  if (binding.columns.size() == 1) {
    value = valueAt(binding.columns[0]);
  } else {
    QStringList parts;
    for (int index : binding.columns) {
      const QString part = valueAt(index).trimmed();
      if (!part.isEmpty()) parts << part;
    }
    value = parts.join(QLatin1Char(' '));
  }
  switch (field.format) {
    case Format::Text: return value;
    case Format::Amount: {
      bool ok = false;
      const double amount = value.trimmed().toDouble(&ok);
      // Texts such as "-0-" are printed as they are.
      return ok ? QString::number(amount, 'f', 2) : value;
    }
    case Format::Tin:
      if (job.truncatesTin) {
        const QString masked = valueAt(binding.masked);
        return masked.isEmpty() ? truncated(value) : masked;
      }
      return value;
    case Format::Check: return isTicked(value) ? QStringLiteral("X") : QString();
  }
  return value;
}

}  // namespace

QString fieldText(const Job &job, const Field &field, const QStringList &row) {
  return textOf(job, field, bind(ColumnIndex(job.rows), field), row);
}

namespace {

// Where each field's columns stand in the rows. A print run lays out a job
// per return, each with the run's layout and the same columns, so the
// last bindings made are kept with the two lists they were made from
// (held, so a list that shares their data is one with the same content)
// and serve every later job of the same lists.
QVector<Binding> bindingsOf(const Job &job) {
  struct Kept {
    QList<Field> fields;
    QStringList columns;
    QVector<Binding> bindings;
  };
  thread_local Kept kept;
  const bool same = kept.fields.size() == job.layout.fields.size() && kept.columns.size() == job.rows.columns.size() &&
                    kept.fields.constData() == job.layout.fields.constData() &&
                    kept.columns.constData() == job.rows.columns.constData() &&
                    kept.bindings.size() == job.layout.fields.size();
  if (!same) {
    const ColumnIndex columns(job.rows);
    QVector<Binding> bindings;
    bindings.reserve(job.layout.fields.size());
    for (const Field &f : job.layout.fields) bindings.append(bind(columns, f));
    kept = {job.layout.fields, job.rows.columns, std::move(bindings)};
  }
  return kept.bindings;
}

// The fields of each box of lines, in the layout's order.
QVector<QVector<int>> blockMembers(const Layout &layout) {
  QVector<QVector<int>> members(layout.blocks.size());
  for (int i = 0; i < layout.fields.size(); ++i)
    if (layout.fields[i].block >= 0) members[layout.fields[i].block].append(i);
  return members;
}

// The fields' fonts, and how many characters of each fit its place
// whatever they are (a shorter text is not measured). Found once for the
// fields of a layout (held, so fields that share their data are the same
// ones) and kept for the later jobs of the same layout: a run of many jobs
// of one form measures its fonts once.
struct FieldFonts {
  QVector<QFont> fonts;
  QVector<int> sureFit;
};

const FieldFonts &fieldFontsOf(const QList<Field> &fields) {
  struct Kept {
    QList<Field> fields;
    FieldFonts made;
  };
  thread_local Kept kept;
  if (kept.fields.size() == fields.size() && kept.fields.constData() == fields.constData() &&
      kept.made.fonts.size() == fields.size())
    return kept.made;
  FieldFonts out;
  out.fonts.reserve(fields.size());
  out.sureFit.reserve(fields.size());
  // The fields' few distinct fonts are made once each.
  std::vector<std::pair<const Font *, QFont>> made;
  for (const Field &f : fields) {
    const auto same = std::find_if(made.begin(), made.end(), [&](const auto &m) {
      return m.first->family == f.font.family && m.first->points == f.font.points && m.first->bold == f.font.bold;
    });
    if (same != made.end()) {
      out.fonts.append(same->second);
    } else {
      made.push_back({&f.font, qfontOf(f.font)});
      out.fonts.append(made.back().second);
    }
    const qreal widest = QFontMetricsF(out.fonts.back()).maxWidth();
    out.sureFit.append(f.width > 0 && widest > 0 ? int(f.width / widest) : 0);
  }
  kept = {fields, std::move(out)};
  return kept.made;
}

// Where the rows of a list whose rows grow stand: each row as high as the
// slots' step plus the lines its wrapped texts add, the rows one below the
// other from the first slot down, a page taking rows while they end within
// its last slot (a row taller than a whole page stands alone on its page).
struct Flow {
  QVector<int> pageStart;  // each page's first record
  QVector<int> top;        // each record's offset below the first slot
};

struct PageSetup;
// Nothing for a layout whose rows all keep their slots.
std::optional<Flow> flowOf(const Job &job, const PageSetup &setup);

// What every page of a job paints with, found once per job: the fields'
// fonts and columns, and where the records start.
struct PageSetup {
  explicit PageSetup(const Job &job)
      : top(job.marginTop + job.layout.bands.value(QStringLiteral("GH1"))),
        gap(job.layout.bands.value(QStringLiteral("GF1")) + job.nextFormDown),
        perPage(job.layout.sheet ? 1 : int(job.layout.places.size())),
        bindings(bindingsOf(job)),
        blocks(blockMembers(job.layout)) {
    const FieldFonts &f = fieldFontsOf(job.layout.fields);
    fonts = f.fonts;
    sureFit = f.sureFit;
    flow = flowOf(job, *this);
  }
  int top, gap, perPage;
  QVector<QFont> fonts;
  QVector<Binding> bindings;
  QVector<int> sureFit;
  QVector<QVector<int>> blocks;
  std::optional<Flow> flow;
};

// The mark that ends a text cut to fit its place.
const QChar kCutMark(0x2026);

// What a text prints in a place of that width: the whole text when it
// fits, else the part that fits with the mark where it was cut (at the
// start of a right-aligned text, at the end of any other).
QString fittedText(const QString &text, const QFontMetricsF &metrics, int width, Align align) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  const bool fromStart = align == Align::Right;
  QString part = text;
  while (!part.isEmpty()) {
    if (fromStart)
      part.remove(0, 1);
    else
      part.chop(1);
    const QString marked = fromStart ? kCutMark + part.trimmed() : part.trimmed() + kCutMark;
    if (metrics.horizontalAdvance(marked) <= width) return marked;
  }
  return QString(kCutMark);
}

// The pieces a line may be broken between: its words, and the parts of a
// word after each of its hyphens ("SAINT-" "JEAN-" "SUR-" "RICHELIEU,"),
// but for a hyphen between digits (a ZIP+4, a phone number), which is kept
// whole.
struct Piece {
  QString text;
  bool spaced = false;  // a blank stands before it on its line
};

QVector<Piece> piecesOf(const QString &text) {
  QVector<Piece> pieces;
  for (const QString &word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool first = true;
    qsizetype start = 0;
    for (qsizetype k = 0; k + 1 < word.size(); ++k)
      if (word.at(k) == QLatin1Char('-') && !(k > 0 && word.at(k - 1).isDigit() && word.at(k + 1).isDigit())) {
        pieces.append({word.mid(start, k + 1 - start), first});
        first = false;
        start = k + 1;
      }
    pieces.append({word.mid(start), first});
  }
  return pieces;
}

QStringList runOnLines(const QVector<Piece> &pieces, const QFontMetricsF &metrics, int width) {
  QStringList lines;
  QString line;
  for (const Piece &p : pieces) {
    const QString longer = line.isEmpty() ? p.text : line + (p.spaced ? QStringLiteral(" ") : QString()) + p.text;
    if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
      line = longer;
    } else {
      lines << line;
      line = p.text;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// The lines a wrapped field's text runs on over at its own size; a word
// wider than its place is cut there, and *cut says so.
QStringList wrappedLines(const PageSetup &setup, const Field &f, int i, const QString &text, bool *cut = nullptr) {
  const QFontMetricsF metrics(setup.fonts[i]);
  QStringList lines = runOnLines(piecesOf(text), metrics, f.width);
  for (QString &line : lines)
    if (metrics.horizontalAdvance(line) > f.width) {
      line = fittedText(line, metrics, f.width, f.align);
      if (cut) *cut = true;
    }
  return lines;
}

std::optional<Flow> flowOf(const Job &job, const PageSetup &setup) {
  const Layout &layout = job.layout;
  if (layout.sheet || layout.step <= 0 ||
      std::none_of(layout.fields.begin(), layout.fields.end(), [](const Field &f) { return f.wrap; }))
    return std::nullopt;
  Flow flow;
  const int pitch = layout.step + setup.gap;
  const int room = int(layout.places.size()) * pitch;
  int y = 0;
  for (qsizetype r = 0; r < job.rows.values.size(); ++r) {
    const QStringList row = job.rows.values[r];
    qreal added = 0;
    for (int i = 0; i < layout.fields.size(); ++i) {
      const Field &f = layout.fields[i];
      if (!f.wrap) continue;
      const QString text = textOf(job, f, setup.bindings[i], row);
      if (text.isEmpty()) continue;
      const qsizetype lines = wrappedLines(setup, f, i, text).size();
      added = std::max(added, qreal(lines - 1) * QFontMetricsF(setup.fonts[i]).height());
    }
    const int height = pitch + int(std::ceil(added));
    if (flow.pageStart.isEmpty() || (y > 0 && y + height > room)) {
      flow.pageStart.append(int(r));
      y = 0;
    }
    flow.top.append(y);
    y += height;
  }
  return flow;
}

// How a box of lines prints one row.
struct BlockText {
  bool asPlaced = true;  // every line in its own place, as any field
  // Else the lines over the box, in this font set this much narrower than
  // its own width (1: as it is), and the members cut even at the floor set
  // at the narrowest, each with what of it prints.
  QFont font;
  qreal narrowed = 1;
  QStringList lines;
  qreal lineHeight = 0;
  std::vector<std::pair<int, QString>> cut;
};

// How much narrower than its own width the floor's font may be set, a step
// at a time, where its lines are still too many for the box: the glyphs
// keep their height, so the text keeps its size. A reduced sheet's small
// boxes hold a long name whole so.
constexpr qreal kNarrowedSteps[] = {0.95, 0.9, 0.85, 0.8, 0.75};

bool fitsItsPlace(const PageSetup &setup, const Field &f, int i, const QString &text) {
  return text.isEmpty() || f.width <= 0 || text.size() <= setup.sureFit[i] ||
         QFontMetricsF(setup.fonts[i]).horizontalAdvance(text) <= f.width;
}

// The texts are the members' own, in their order. The largest size, half
// a point at a time down to the floor, whose lines all fit the box; then
// the floor set narrower a step at a time; where even the narrowest leaves
// words over, the last line that fits takes the rest cut with the mark,
// and a piece wider than the box is cut where it ends.
// A text standing alone in its box runs on, is set smaller and narrower
// over its own place alike, and is cut from where its alignment starts it.
BlockText linesIn(const Layout &layout, const PageSetup &setup, const Block &b, const QVector<int> &members,
                  const QStringList &texts, Align cutFrom) {
  BlockText out;
  for (int m = 0; m < members.size() && out.asPlaced; ++m)
    out.asPlaced = fitsItsPlace(setup, layout.fields[members[m]], members[m], texts[m]);
  if (out.asPlaced) return out;
  std::vector<int> owner;  // the member each line is of
  out.font = setup.fonts[members.front()];
  const int floor = std::max(1, int(std::lround(b.floor * 20)));
  // The lines at one size and width, and whether they all fit the box.
  const auto layOut = [&](int size, qreal narrowed) {
    out.font.setPixelSize(size);
    out.narrowed = narrowed;
    const QFontMetricsF metrics(out.font);
    const qreal width = b.width / narrowed;
    out.lineHeight = metrics.height();
    out.lines.clear();
    owner.clear();
    for (int m = 0; m < members.size(); ++m) {
      if (texts[m].trimmed().isEmpty()) continue;
      const QStringList lines = runOnLines(piecesOf(texts[m]), metrics, width);
      out.lines += lines;
      owner.insert(owner.end(), size_t(lines.size()), m);
    }
    const bool wide = std::any_of(out.lines.begin(), out.lines.end(),
                                  [&](const QString &line) { return metrics.horizontalAdvance(line) > width; });
    return !wide && out.lines.size() * out.lineHeight <= b.height;
  };
  for (int size = out.font.pixelSize();; size = std::max(floor, size - 10)) {
    if (layOut(size, 1)) return out;
    if (size <= floor) break;
  }
  for (const qreal narrowed : kNarrowedSteps)
    if (layOut(floor, narrowed)) return out;
  const QFontMetricsF metrics(out.font);
  const qreal width = b.width / out.narrowed;
  const int room = std::max(1, int(b.height / out.lineHeight));
  QStringList printed(members.size());
  QVector<bool> whole(members.size(), true);
  for (int l = 0; l < out.lines.size() && l < room; ++l) {
    const int m = owner[size_t(l)];
    QString line = out.lines[l];
    if (l == room - 1 && out.lines.size() > room) {
      line = fittedText(out.lines.mid(l).join(QLatin1Char(' ')), metrics, int(width), cutFrom);
      for (size_t later = size_t(l); later < owner.size(); ++later) whole[owner[later]] = false;
    } else if (metrics.horizontalAdvance(line) > width) {
      line = fittedText(line, metrics, int(width), cutFrom);
      whole[m] = false;
    }
    out.lines[l] = line;
    printed[m] += (printed[m].isEmpty() ? QString() : QStringLiteral(" ")) + line;
  }
  out.lines = out.lines.mid(0, room);
  for (int m = 0; m < members.size(); ++m)
    if (!whole[m]) out.cut.push_back({m, printed[m]});
  return out;
}

BlockText blockText(const Layout &layout, const PageSetup &setup, int block, const QStringList &texts) {
  return linesIn(layout, setup, layout.blocks[block], setup.blocks[block], texts, Align::Left);
}

// The box a text field alone in its place is: its place, one line high
// where it gives none, set no smaller than 5 points.
Block ownBox(const Field &f) {
  Block b;
  b.x = f.x;
  b.y = f.y;
  b.width = f.width;
  b.height = heightOf(f.height, f.font);
  b.floor = std::min(b.floor, f.font.points);
  return b;
}

// Whether a field is a text alone in a place of its own width.
bool standsAlone(const Field &f) { return f.block < 0 && f.format == Format::Text && f.width > 0; }

BlockText aloneText(const Layout &layout, const PageSetup &setup, int field, const QString &text) {
  const Field &f = layout.fields[field];
  return linesIn(layout, setup, ownBox(f), {field}, {text}, f.align);
}

QStringList memberTexts(const Job &job, const PageSetup &setup, int block, const QStringList &row) {
  QStringList texts;
  for (int i : setup.blocks[block]) texts << textOf(job, job.layout.fields[i], setup.bindings[i], row);
  return texts;
}

// One page (from 0) onto a painter whose window is the layout's page.
void paintOne(const Job &job, const PageSetup &setup, QPainter &painter, int page) {
  const Layout &layout = job.layout;
  const bool blank = job.paper == Paper::Blank;
  if (blank)
    for (const Figure &f : layout.pageFigures) drawFigure(painter, f, job.marginLeft, job.marginTop, job.caption);
  const Flow *flow = setup.flow ? &*setup.flow : nullptr;
  const int onPage = !flow ? int(layout.places.size())
                     : page + 1 < flow->pageStart.size()
                         ? flow->pageStart[page + 1] - flow->pageStart[page]
                         : int(job.rows.values.size()) - flow->pageStart[page];
  for (int s = 0; s < onPage; ++s) {
    const int record = flow ? flow->pageStart[page] + s : layout.sheet ? page : page * setup.perPage + s;
    if (record >= job.rows.values.size()) break;
    // Rows that grow stand one below the other from the first slot down.
    const Slot &slot = layout.places[flow ? 0 : s];
    const QString caption = slot.caption.isEmpty() ? job.caption : slot.caption;
    const int x0 = job.marginLeft + slot.x;
    const int y0 = setup.top + slot.y + (flow ? flow->top[record] : s * setup.gap);
    // The form drawn on blank paper moves with its values.
    if (blank)
      for (const Figure &f : layout.figures) drawFigure(painter, f, x0, y0, caption);
    const QStringList row = job.rows.values[record];
    painter.setPen(Qt::black);
    // The lines a box's texts were laid out in, from the height given.
    const auto drawLines = [&](const BlockText &lines, const Block &b, qreal first, Align align) {
      painter.setFont(lines.font);
      for (int l = 0; l < lines.lines.size(); ++l) {
        const QRectF at(x0 + b.x, y0 + first + l * lines.lineHeight, b.width, lines.lineHeight);
        if (lines.narrowed == 1) {
          painter.drawText(at, flagsOf(align) | Qt::TextSingleLine, lines.lines[l]);
          continue;
        }
        // Set narrower: drawn in a place as much wider, squeezed into the box.
        painter.save();
        painter.translate(at.topLeft());
        painter.scale(lines.narrowed, 1);
        painter.drawText(QRectF(0, 0, at.width() / lines.narrowed, at.height()), flagsOf(align) | Qt::TextSingleLine,
                         lines.lines[l]);
        painter.restore();
      }
    };
    // A line of a box of lines that fits its own place.
    const auto drawPlaced = [&](int i, const QString &text) {
      const Field &f = layout.fields[i];
      painter.setFont(setup.fonts[i]);
      const QRect rect(x0 + f.x, y0 + f.y, f.width > 0 ? f.width : layout.pageWidth, heightOf(f.height, f.font));
      painter.drawText(rect, flagsOf(f.align) | Qt::TextSingleLine, text);
    };
    for (int i = 0; i < layout.fields.size(); ++i) {
      const Field &f = layout.fields[i];
      if (f.block >= 0) {
        const QVector<int> &members = setup.blocks[f.block];
        if (members.front() != i) continue;  // the box's lines print with its first
        const QStringList texts = memberTexts(job, setup, f.block, row);
        const BlockText lines = blockText(layout, setup, f.block, texts);
        if (lines.asPlaced) {
          for (int m = 0; m < members.size(); ++m)
            if (!texts[m].isEmpty()) drawPlaced(members[m], texts[m]);
          continue;
        }
        const Block &b = layout.blocks[f.block];
        drawLines(lines, b, b.fromTop ? b.y : b.y + b.height - lines.lines.size() * lines.lineHeight, f.align);
        continue;
      }
      QString text = textOf(job, f, setup.bindings[i], row);
      if (text.isEmpty()) continue;
      if (f.wrap && flow) {
        // The first line in the field's place, the others below it.
        painter.setFont(setup.fonts[i]);
        const qreal lineHeight = QFontMetricsF(setup.fonts[i]).height();
        const QStringList lines = wrappedLines(setup, f, i, text);
        for (int l = 0; l < lines.size(); ++l)
          painter.drawText(QRectF(x0 + f.x, y0 + f.y + l * lineHeight, f.width, heightOf(f.height, f.font)),
                           flagsOf(f.align) | Qt::TextSingleLine, lines[l]);
        continue;
      }
      if (standsAlone(f)) {
        const BlockText lines = aloneText(layout, setup, i, text);
        if (!lines.asPlaced) {
          // Its lines stand in the middle of its place, as its one line does.
          const Block b = ownBox(f);
          drawLines(lines, b, b.y + (b.height - lines.lines.size() * lines.lineHeight) / 2, f.align);
          continue;
        }
      }
      painter.setFont(setup.fonts[i]);
      const QRect rect(x0 + f.x, y0 + f.y, f.width > 0 ? f.width : layout.pageWidth, heightOf(f.height, f.font));
      if (f.fit && f.width > 0) {
        // Half a point (ten twips) smaller at a time, down to five points.
        QFont smaller = setup.fonts[i];
        while (smaller.pixelSize() > 100 && QFontMetricsF(smaller).horizontalAdvance(text) > f.width) {
          smaller.setPixelSize(smaller.pixelSize() - 10);
          painter.setFont(smaller);
        }
      }
      // A text still longer than its place is cut there, and shows it.
      if (f.format == Format::Text && f.width > 0 && text.size() > setup.sureFit[i])
        text = fittedText(text, QFontMetricsF(painter.font()), f.width, f.align);
      painter.drawText(rect, flagsOf(f.format == Format::Check ? Align::Center : f.align) | Qt::TextSingleLine,
                       text);
    }
  }
}

}  // namespace

int pageCount(const Job &job) {
  const int n = int(job.rows.values.size());
  if (job.layout.sheet) return n;
  if (std::any_of(job.layout.fields.begin(), job.layout.fields.end(), [](const Field &f) { return f.wrap; }))
    if (const PageSetup setup(job); setup.flow) return int(setup.flow->pageStart.size());
  const int per = std::max<int>(1, int(job.layout.places.size()));
  return (n + per - 1) / per;
}

std::vector<CutText> cutTexts(const Job &job) {
  std::vector<CutText> cut;
  const PageSetup setup(job);
  for (qsizetype r = 0; r < job.rows.values.size(); ++r) {
    const QStringList row = job.rows.values[r];
    for (int i = 0; i < job.layout.fields.size(); ++i) {
      const Field &f = job.layout.fields[i];
      if (f.block >= 0) {
        // A box of lines cuts only what does not fit even at its floor.
        const QVector<int> &members = setup.blocks[f.block];
        if (members.front() != i) continue;
        const QStringList texts = memberTexts(job, setup, f.block, row);
        const BlockText lines = blockText(job.layout, setup, f.block, texts);
        for (const auto &[m, prints] : lines.cut)
          cut.push_back({int(r), job.layout.fields[members[m]].column, texts[m], prints});
        continue;
      }
      if (f.wrap && setup.flow) {
        // A wrapped text is cut only where one word is wider than its place.
        const QString text = textOf(job, f, setup.bindings[i], row);
        bool cutWord = false;
        const QStringList lines = wrappedLines(setup, f, i, text, &cutWord);
        if (cutWord) cut.push_back({int(r), f.column, text, lines.join(QLatin1Char(' '))});
        continue;
      }
      if (!standsAlone(f)) continue;
      const QString text = textOf(job, f, setup.bindings[i], row);
      if (text.isEmpty()) continue;
      // A text alone cuts only what it leaves over even at 5 points, narrowest.
      const BlockText lines = aloneText(job.layout, setup, i, text);
      for (const auto &[m, prints] : lines.cut) cut.push_back({int(r), f.column, text, prints});
    }
  }
  return cut;
}

void paint(const Job &job, QPainter &painter, const std::function<bool()> &newPage) {
  const Layout &layout = job.layout;
  QPaintDevice *device = painter.device();
  painter.setWindow(0, 0, layout.pageWidth, layout.pageHeight);
  painter.setViewport(0, 0, device->width(), device->height());
  painter.setRenderHint(QPainter::Antialiasing, false);
  const PageSetup setup(job);
  const int pages = pageCount(job);
  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !newPage()) return;
    paintOne(job, setup, painter, page);
  }
}

void paintPage(const Job &job, QPainter &painter, int page) {
  if (page < 0 || page >= pageCount(job)) return;
  paintOne(job, PageSetup(job), painter, page);
}

Outcome renderPdf(const Job &job, const QString &path) {
  Document document(path);
  if (Outcome outcome = document.add(job); !outcome) return outcome;
  return document.finish();
}

Outcome print(const Job &job, QPrinter &printer) {
  Document document(printer);
  if (Outcome outcome = document.add(job); !outcome) return outcome;
  return document.finish();
}

Document::Document(const QString &pdfPath) : path_(pdfPath) {}

Document::Document(QPrinter &printer) : printer_(&printer) {}

Document::~Document() { finish(); }

Outcome Document::add(const Job &job) {
  if (finished_) return {OutputFailed, QStringLiteral("The document is already finished.")};
  const QSizeF inches(job.layout.pageWidth / 1440.0, job.layout.pageHeight / 1440.0);
  QPagedPaintDevice *device = printer_ ? static_cast<QPagedPaintDevice *>(printer_) : pdf_.get();
  if (jobs_ == 0) {
    keepDocumentBuffers();
    if (printer_) {
      printer_->setFullPage(true);
      printer_->setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
      printer_->setPageMargins(QMarginsF(0, 0, 0, 0));
      printer_->setDocName(job.title);
    } else {
      pdfFile_ = std::make_unique<platform::OutputFile>(path_, platform::OutputKind::Pdf);
      QString why;
      if (!pdfFile_->open(&why)) {
        pdfFile_.reset();
        finished_ = true;
        return {OutputFailed, why};
      }
      pdf_ = std::make_unique<QPdfWriter>(&pdfFile_->device());
      pdf_->setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch));
      pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf_->setResolution(1440);
      pdf_->setTitle(job.title);
      pdf_->setCreator(QStringLiteral("Vantrel"));
      device = pdf_.get();
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device)) {
      painter_.reset();
      finished_ = true;
      return printer_ ? Outcome{OutputFailed, QStringLiteral("The printer %1 cannot be opened.").arg(printer_->printerName())}
                      : Outcome{OutputFailed, QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(path_))};
    }
  } else {
    // A later job starts on a page of its own paper.
    device->setPageSize(QPageSize(inches, QPageSize::Inch, QString(),
                                  printer_ ? QPageSize::FuzzyMatch : QPageSize::ExactMatch));
    if (!device->newPage()) return {OutputFailed, QStringLiteral("The next page could not be started.")};
  }
  ++jobs_;
  paint(job, *painter_, [device] { return device->newPage(); });
  return {};
}

Outcome Document::finish() {
  if (finished_) return {};
  finished_ = true;
  if (painter_ && !painter_->end())
    return {OutputFailed, printer_ ? QStringLiteral("The printer %1 did not take the job.").arg(printer_->printerName())
                                   : QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(path_))};
  painter_.reset();
  pdf_.reset();
  if (pdfFile_) {
    QString why;
    const bool written = pdfFile_->commit(&why);
    pdfFile_.reset();
    if (!written) return {OutputFailed, why};
  }
  return {};
}

QString SafeFileName(const QString &title) {
  QString name = title;
  for (QChar &c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')) c = QLatin1Char('-');
  return name.simplified();
}

}  // namespace report
