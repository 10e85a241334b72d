#include "print/formlayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "print/layoutjson.h"

namespace print {

namespace {

using formtable::Box;
using formtable::Kind;
using formtable::Rect;
using layoutjson::Field;
using layoutjson::Figure;

constexpr int kPageWidth = 12240, kPageHeight = 15840;
// Ink keeps this far inside a box's rules.
constexpr int kInsetX = 60, kInsetY = 20;
// The tallest line a value takes, and the font it takes there.
constexpr int kLine = 240;
constexpr double kPoints = 9;
constexpr double kMarkPoints = 8, kCaptionPoints = 5.5, kCopyPoints = 7.5;
constexpr int kPen = 10;

// The values that stand in one printed box on a copy.
struct Group {
  Rect box;
  std::vector<const Box *> rows;
};

bool Less(const Rect &a, const Rect &b) {
  return std::tie(a.y, a.x, a.w, a.h) < std::tie(b.y, b.x, b.w, b.h);
}

// The rows a layout prints: the form's own, and on a transmittal that
// lists the return types it sums, a mark per type in its grid, captioned
// with the type's name and number; a type the program keeps no returns of
// gets its captioned cell and square, and no value.
std::vector<Box> PrintedBoxes(const formtable::Entry &e) {
  std::vector<Box> boxes = e.boxes;
  // The recipient's suffix its return keeps where its screen shows no box
  // of it (the W-2G's, set by the import and by other types' saves) prints
  // after the last name, as every other type's does.
  const QString suffix = e.shape.payee + QStringLiteral("SUFFIX");
  const Box *last = e.BoxOf(e.shape.payee + QStringLiteral("LNAME"));
  if (!e.transmittal && last && !last->place.box.isNull() && !e.BoxOf(suffix)) {
    Box b = formtable::BlockBox(suffix, {}, {}, Kind::Text, 3, formtable::Group::Recipient, formtable::Source::Suffix);
    b.place = last->place;
    b.place.part = last->place.part + 1;
    boxes.push_back(b);
  }
  const formtable::TypeGrid &grid = e.sheet.typeGrid;
  if (grid.across <= 0) return boxes;
  int i = 0;
  const auto add = [&](const QString &column, const QString &name, int number) {
    const bool last = grid.rowEnd > 0 && i % grid.across == grid.across - 1;
    Rect cell{grid.first.x + (i % grid.across) * grid.first.w, grid.first.y + (i / grid.across) * grid.first.h,
              grid.first.w, grid.first.h};
    if (last) cell.w = grid.rowEnd - cell.x;
    Box b;
    b.column = column;
    b.caption = name + QLatin1Char('\n') + QString::number(number);
    b.kind = Kind::Mark;
    b.place.box = {cell.x + grid.mark.x + (cell.w - grid.first.w) / 2, cell.y + grid.mark.y, grid.mark.w,
                   grid.mark.h};
    b.place.cell = cell;
    boxes.push_back(b);
    ++i;
  };
  for (const QString &name : grid.order) {
    const auto type = std::find_if(formtable::Every().begin(), formtable::Every().end(), [&](const formtable::Entry &t) {
      return !t.transmittal && t.box1096 != 0 && t.displayName == name;
    });
    if (type != formtable::Every().end()) {
      add(type->code, type->displayName, type->box1096);
      continue;
    }
    for (const formtable::TypeGrid::Other &o : grid.others)
      if (o.name == name) add(QString(), o.name, o.number);
  }
  return boxes;
}

// The printed boxes of a copy in the order of the form's rows (top to
// bottom, left to right), each with the values it holds.
std::vector<Group> Groups(const std::vector<Box> &boxes, const QString &copy) {
  std::vector<Group> groups;
  for (const Box &b : boxes) {
    const Rect at = b.place.on(copy);
    if (at.isNull()) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.box == at; });
    if (it == groups.end()) it = groups.insert(groups.end(), Group{at, {}});
    it->rows.push_back(&b);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return Less(a.box, b.box); });
  return groups;
}

// What the paper prints over a box: its caption, or for a box that holds
// the correct value of another, the caption of that box (the form heads
// both columns alike).
QString PaperCaption(const formtable::Entry &e, const Box &b) {
  if (!b.place.paperCaption.isEmpty()) return b.place.paperCaption;
  if (b.corrects.isEmpty()) return b.caption;
  for (const Box &reported : e.boxes)
    if (reported.column == b.corrects) return reported.caption;
  return b.caption;
}

// The caption of a printed box: the caption of each of its lines, run on
// as one sentence ("FILER'S name, street address ..., city or town ...");
// the values that share a line share its first caption.
QString CaptionOf(const formtable::Entry &e, const Group &g) {
  QString caption;
  std::vector<int> lines;
  for (const Box *b : g.rows) {
    const QString own = PaperCaption(e, *b);
    if (own.isEmpty() || own == b->place.sign || std::find(lines.begin(), lines.end(), b->place.line) != lines.end())
      continue;
    lines.push_back(b->place.line);
    if (caption.isEmpty()) {
      caption = own;
    } else {
      QString next = own;
      next[0] = next.at(0).toLower();
      caption += QStringLiteral(", ") + next;
    }
  }
  return caption;
}

// The caption band at the head of a printed box.
int BandOf(const formtable::Entry &e, const Group &g) {
  if (CaptionOf(e, g).isEmpty()) return kInsetY;
  const int own = g.rows.front()->place.band;
  return own > 0 ? own : e.sheet.captionBand;
}

// The largest font, in half points, whose line fits a height of twips.
double PointsFor(int height) {
  return std::min(kPoints, std::floor(height / 20.0 / 1.17 * 2) / 2);
}

QJsonObject Label(const Rect &r, const QString &text, double points, bool bold = false);

// The room a sign after a value takes at the right of its line.
constexpr int kSignWidth = 220;

// The smallest size a name or address line is set in to keep it whole.
constexpr double kFloorPoints = 5;

bool IsTinColumn(const PrintForm &form, const QString &column) {
  return column.compare(form.tinColumn, Qt::CaseInsensitive) == 0 ||
         form.truncatedTins.contains(column, Qt::CaseInsensitive);
}

// A box of name and address lines (the payer's, the recipient's, or
// another's the form table marks as such): its lines are laid out together,
// so that one too long for its place runs on or is set smaller rather than
// cut.
bool NameAndAddress(const PrintForm &form, const Group &g) {
  return std::all_of(g.rows.begin(), g.rows.end(), [&](const Box *b) {
    const bool named = b->place.nameLine ||
                       ((b->group == formtable::Group::Payer || b->group == formtable::Group::Recipient) &&
                        b->source != formtable::Source::FedID && b->source != formtable::Source::SSN &&
                        !IsTinColumn(form, b->column));
    return named && (b->kind == Kind::Text || b->kind == Kind::Escaped) && b->place.sign.isEmpty() &&
           !b->place.runsOn;
  });
}

// The fields of one printed box: a mark's check in its square; the others'
// lines from the foot of the box up, clear of the caption band. A value
// with a sign after it leaves the sign its room; blank paper prints the
// sign there. A box of name and address lines is also one block, the room
// below its caption band.
void AddFields(const formtable::Entry &e, const PrintForm &form, const Group &g, QJsonArray &fields,
               QJsonArray &figures, QJsonArray &blocks) {
  const Box &first = *g.rows.front();
  const Rect &r = g.box;
  if (first.kind == Kind::Mark) {
    // A small square takes a smaller check, so that it stays inside.
    if (!first.column.isEmpty())
      fields.append(Field(first.column, r.x, r.y, r.w, r.h, Kind::Mark, std::min(kMarkPoints, PointsFor(r.h))));
    return;
  }
  const int band = first.place.captionWidth > 0 ? kInsetY : BandOf(e, g);
  const bool below = first.place.captionBelow;
  const int top = r.y + (below ? kInsetY : band), bottom = r.y + r.h - (below ? band : kInsetY);
  // A caption in front of the values: they take the rest of the row.
  const int left = r.x + first.place.captionWidth;
  // The lines, each the columns printed on it in their order.
  std::map<int, std::vector<const Box *>> lines;
  for (const Box *b : g.rows) lines[b->place.line].push_back(b);
  const int n = int(lines.size());
  const int height = std::min(kLine, (bottom - top) / n);
  const double points = PointsFor(height);
  int block = -1;
  if (NameAndAddress(form, g)) {
    block = int(blocks.size());
    QJsonObject b{{QStringLiteral("x"), left + kInsetX},
                  {QStringLiteral("y"), top},
                  {QStringLiteral("w"), r.x + r.w - left - 2 * kInsetX},
                  {QStringLiteral("h"), bottom - top},
                  {QStringLiteral("floor"), std::min(kFloorPoints, points)}};
    if (below) b.insert(QStringLiteral("top"), true);
    blocks.append(b);
  }
  int i = 0;
  for (auto &[line, boxes] : lines) {
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box *a, const Box *b) { return a->place.part < b->place.part; });
    QStringList columns;
    for (const Box *b : boxes) columns << b->column;
    const int y = below ? top + i * height : bottom - (n - i) * height;
    if (boxes.front()->place.runsOn) {
      // This line and the later ones: one text that runs on over the rest
      // of the box, from this line down.
      for (auto later = std::next(lines.find(line)); later != lines.end(); ++later)
        for (const Box *b : later->second) columns << b->column;
      const int width = r.x + r.w - left - 2 * kInsetX;
      QJsonObject field = Field(columns.join(QLatin1Char(' ')), left + kInsetX, y, width, height, boxes.front()->kind,
                                points);
      field.insert(QStringLiteral("block"), int(blocks.size()));
      blocks.append(QJsonObject{{QStringLiteral("x"), left + kInsetX},
                                {QStringLiteral("y"), y},
                                {QStringLiteral("w"), width},
                                {QStringLiteral("h"), (n - i) * height},
                                {QStringLiteral("floor"), std::min(kFloorPoints, points)},
                                {QStringLiteral("top"), true}});
      fields.append(field);
      break;
    }
    const QString &sign = boxes.back()->place.sign;
    const int width = r.x + r.w - left - 2 * kInsetX - (sign.isEmpty() ? 0 : kSignWidth);
    QJsonObject field =
        Field(columns.join(QLatin1Char(' ')), left + kInsetX, y, width, height, boxes.front()->kind, points);
    if (!sign.isEmpty()) figures.append(Label({left + kInsetX + width + 20, y, kSignWidth - 20, height}, sign, points));
    if (block >= 0) field.insert(QStringLiteral("block"), block);
    if (columns.size() == 1 && columns.front().compare(form.tinColumn, Qt::CaseInsensitive) == 0) {
      field.insert(QStringLiteral("format"), QStringLiteral("tin"));
      if (!form.maskedColumn.isEmpty()) field.insert(QStringLiteral("masked"), form.maskedColumn);
    } else if (columns.size() == 1 && form.truncatedTins.contains(columns.front(), Qt::CaseInsensitive)) {
      // Truncated by the report itself, as the payee's TIN is where its
      // masked column holds nothing.
      field.insert(QStringLiteral("format"), QStringLiteral("tin"));
    }
    fields.append(field);
    ++i;
  }
}

QJsonObject Label(const Rect &r, const QString &text, double points, bool bold) {
  QJsonObject o = Figure("label", r.x, r.y, r.w, r.h, text);
  o.insert(QStringLiteral("font"), layoutjson::Font(points, bold));
  return o;
}

QJsonObject Ruled(const Rect &r) {
  QJsonObject o = Figure("box", r.x, r.y, r.w, r.h);
  o.insert(QStringLiteral("pen"), kPen);
  return o;
}

// A box's caption at its head (or its foot), over the lines of its values.
QJsonObject BoxCaption(const Rect &r, const QString &caption, int band, bool below, double points = kCaptionPoints) {
  const int height = below ? band : std::max(band, r.h - kLine - 2 * kInsetY);
  return Label({r.x + 40, below ? r.y + r.h - band : r.y + 15, r.w - 80, height}, caption, points);
}

// A caption's size: the box's own where the form prints it smaller.
double CaptionPoints(const Box &b, double otherwise) {
  return b.place.captionPoints > 0 ? b.place.captionPoints : otherwise;
}

// What blank paper draws of one printed box: its rules and its caption;
// a mark's square, and its cell with the caption once.
void AddFigures(const formtable::Entry &e, const std::vector<Group> &groups, const Group &g, QJsonArray &figures,
                std::vector<Rect> &cellsDrawn) {
  const Box &first = *g.rows.front();
  const Rect &r = g.box;
  figures.append(Ruled(r));
  const QString caption = CaptionOf(e, g);
  if (first.kind != Kind::Mark) {
    if (first.place.captionWidth > 0) {
      figures.append(Label({r.x + 40, r.y + 15, first.place.captionWidth - 80, r.h - 30}, caption, 7));
    } else if (!caption.isEmpty()) {
      figures.append(BoxCaption(r, caption, BandOf(e, g), first.place.captionBelow, CaptionPoints(first, kCaptionPoints)));
    }
    return;
  }
  const Rect &cell = first.place.cell;
  if (cell.isNull()) {
    // Beside its square: after it, or where the square stands at the
    // right edge or another ruled box stands after it, before it, running
    // up to it.
    constexpr int kWidth = 2000, kMargin = 720;
    const Rect after{r.x + r.w + 40, r.y - 10, kWidth, r.h + 20};
    const bool crosses = std::any_of(groups.begin(), groups.end(), [&](const Group &o) {
      return o.rows.front()->kind != Kind::Mark && o.box.x < after.x + after.w && after.x < o.box.x + o.box.w && o.box.y < after.y + after.h &&
             after.y < o.box.y + o.box.h;
    });
    if (r.x + r.w + 40 + kWidth <= e.sheet.slotWidth && !crosses) {
      figures.append(Label({r.x + r.w + 40, r.y - 10, kWidth, r.h + 20}, caption, CaptionPoints(first, 7)));
    } else {
      QJsonObject before = Label({kMargin, r.y - 10, r.x - 80 - kMargin, r.h + 20}, caption, CaptionPoints(first, 7));
      before.insert(QStringLiteral("align"), QStringLiteral("right"));
      figures.append(before);
    }
    return;
  }
  if (std::find(cellsDrawn.begin(), cellsDrawn.end(), cell) == cellsDrawn.end()) {
    cellsDrawn.push_back(cell);
    figures.append(Ruled(cell));
  }
  const int marks = int(std::count_if(groups.begin(), groups.end(), [&](const Group &o) {
    return o.rows.front()->kind == Kind::Mark && o.rows.front()->place.cell == cell;
  }));
  if (marks == 1 && r.x - cell.x >= r.y - cell.y) {
    figures.append(
        Label({cell.x + 40, cell.y + 15, r.x - cell.x - 80, cell.h - 30}, caption, CaptionPoints(first, kCaptionPoints)));
  } else if (marks == 1) {
    // A lone mark at the foot of a narrow cell: its caption above it.
    figures.append(
        Label({cell.x + 40, cell.y + 15, cell.w - 80, r.y - cell.y - 30}, caption, CaptionPoints(first, kCaptionPoints)));
  } else {
    // Over its own square: a cell may hold rows of marks.
    const int top = std::max(cell.y + 15, r.y - kLine);
    QJsonObject above = Label({r.x - 300, top, r.w + 600, r.y - 5 - top}, caption, CaptionPoints(first, 4.5));
    above.insert(QStringLiteral("align"), QStringLiteral("center"));
    figures.append(above);
  }
}

// A transmittal as its layout sees it: its print row (TempPrintW3,
// TempPrint1096), one to a page.
PrintForm TransmittalLayoutForm(const QString &code) {
  PrintForm f;
  f.code = code;
  f.printCode = code;
  f.fillers = Fillers::None;
  return f;
}

const formtable::ReducedSheet *ReducedOf(const formtable::Entry &e, const QString &name) {
  for (const formtable::ReducedSheet &r : e.sheet.reduced)
    if (r.name == name) return &r;
  return nullptr;
}

// A reduced sheet's font: the form's, scaled, and no smaller than can be
// read; the form's smallest words (those over its squares, which stand
// close together) may go a little smaller than its other texts.
double Reduced(double points, double scale) {
  return std::max(points <= 4.5 ? 3.0 : 3.5, std::floor(points * scale * 2) / 2);
}

// Draws the objects of one form's slot at a reduced sheet's scale. Values
// (amounts, codes, names and addresses alike) are set no smaller than the
// floor, though their boxes are smaller; the form's own texts scale down
// further.
void Scale(QJsonArray &objects, double sx, double sy, bool values) {
  for (QJsonValueRef value : objects) {
    QJsonObject o = value.toObject();
    o.insert(QStringLiteral("x"), int(std::lround(o.value(QStringLiteral("x")).toInt() * sx)));
    o.insert(QStringLiteral("w"), int(std::lround(o.value(QStringLiteral("w")).toInt() * sx)));
    o.insert(QStringLiteral("y"), int(std::lround(o.value(QStringLiteral("y")).toInt() * sy)));
    o.insert(QStringLiteral("h"), int(std::lround(o.value(QStringLiteral("h")).toInt() * sy)));
    if (o.contains(QStringLiteral("font"))) {
      QJsonObject font = o.value(QStringLiteral("font")).toObject();
      const double points = font.value(QStringLiteral("size")).toDouble();
      const double reduced = Reduced(points, std::min(sx, sy));
      font.insert(QStringLiteral("size"), values ? std::max(reduced, std::min(kFloorPoints, points)) : reduced);
      o.insert(QStringLiteral("font"), font);
    }
    value = o;
  }
}

const formtable::Entry &EntryOf(const PrintForm &form) {
  const formtable::Entry *e = formtable::Find(form.code);
  if (!e) qFatal("No form table entry for %s", qPrintable(form.code));
  return *e;
}

// The copies the slots of a layout show: one copy in every slot, a
// two-copy sheet's two, or a reduced sheet's.
QStringList SlotCopies(const formtable::Entry &e, const QString &copy) {
  QStringList out;
  if (const formtable::ReducedSheet *reduced = ReducedOf(e, copy)) {
    for (const QChar c : reduced->copies) out << QString(c);
  } else if (copy.size() == 2) {
    for (int i = 0; i < e.sheet.perPage; ++i) out << QString(copy.at(i % 2));
  } else {
    for (int i = 0; i < e.sheet.perPage; ++i) out << copy;
  }
  return out;
}

}  // namespace

std::optional<PrintForm> PlacedForm(const QString &code) {
  if (const PrintForm *form = FindPrintForm(code)) return *form;
  for (const char *transmittal : {"W3", "W3C", "1096"})
    if (code.compare(QLatin1String(transmittal), Qt::CaseInsensitive) == 0)
      return TransmittalLayoutForm(QLatin1String(transmittal));
  return std::nullopt;
}

QStringList PlacedForms() {
  QStringList out;
  for (const formtable::Entry &e : formtable::All())
    if (e.sheet.perPage > 0 && PlacedForm(e.code)) out << e.code;
  return out;
}

QStringList FormLayoutCopies(const PrintForm &form) {
  QStringList out;
  for (const formtable::FormCopy &c : EntryOf(form).sheet.copies) out << c.copy;
  // A form printed once, without copies (the W-3).
  if (out.isEmpty()) return {QString()};
  // The 1099-MISC's blank-paper sheet of the recipient's two copies.
  if (out.contains(QStringLiteral("B")) && out.contains(QStringLiteral("2")) && form.code == QLatin1String("1099MISC"))
    out << QStringLiteral("B2");
  for (const formtable::ReducedSheet &r : EntryOf(form).sheet.reduced) out << r.name;
  return out;
}

QString FormLayoutFile(const PrintForm &form, const QString &copy) {
  if (copy.isEmpty()) return form.printCode.toLower() + QStringLiteral(".json");
  return form.printCode.toLower() + QLatin1Char('_') + copy.toLower() + QStringLiteral(".json");
}

QByteArray FormLayout(const PrintForm &form, const QString &copy) {
  const formtable::Entry &e = EntryOf(form);
  const formtable::Sheet &sheet = e.sheet;
  const QStringList slotCopies = SlotCopies(e, copy);
  // A sheet of several copies prints its first copy's places in every
  // slot: its copies stand alike.
  const QString placesOf = slotCopies.value(0);
  const std::vector<Box> boxes = PrintedBoxes(e);
  const std::vector<Group> groups = Groups(boxes, placesOf);

  QJsonArray fields, figures, places, blocks;
  std::vector<Rect> cellsDrawn;
  for (const Group &g : groups) {
    AddFields(e, form, g, fields, figures, blocks);
    AddFigures(e, groups, g, figures, cellsDrawn);
  }
  for (const formtable::FormText &t : sheet.texts) {
    if (t.ruled) {
      figures.append(Ruled(t.at));
      if (!t.text.isEmpty()) figures.append(BoxCaption(t.at, t.text, sheet.captionBand, false));
    } else {
      figures.append(Label(t.at, t.text, t.points, t.bold));
    }
  }
  if (const formtable::FormCopy *c = sheet.copy(placesOf)) {
    QJsonObject caption = Figure("caption", c->at.x, c->at.y, c->at.w, c->at.h);
    caption.insert(QStringLiteral("font"), layoutjson::Font(kCopyPoints, true));
    figures.append(caption);
  }

  // The slots: one above the other, or a reduced sheet's grid.
  const formtable::ReducedSheet *reduced = ReducedOf(e, copy);
  const int across = reduced ? reduced->across : 1;
  const int width = kPageWidth / across, height = reduced ? kPageHeight / reduced->down : sheet.slotHeight();
  for (int i = 0; i < int(slotCopies.size()); ++i) {
    QJsonObject slot{{QStringLiteral("x"), (i % across) * width}, {QStringLiteral("y"), (i / across) * height}};
    if (const formtable::FormCopy *c = sheet.copy(slotCopies.value(i)))
      slot.insert(QStringLiteral("caption"), c->caption);
    places.append(slot);
  }
  if (reduced) {
    const double sx = double(width) / sheet.slotWidth, sy = double(height) / sheet.slotHeight();
    Scale(fields, sx, sy, true);
    Scale(figures, sx, sy, false);
    Scale(blocks, sx, sy, false);
  }

  QJsonObject layout{{QStringLiteral("name"), e.displayName},
                     {QStringLiteral("source"), form.query()},
                     {QStringLiteral("pageWidth"), kPageWidth},
                     {QStringLiteral("pageHeight"), kPageHeight},
                     {QStringLiteral("font"), QJsonObject{{QStringLiteral("family"), QStringLiteral("DejaVu Sans")},
                                                          {QStringLiteral("size"), kPoints}}},
                     {QStringLiteral("bands"), QJsonObject{{QStringLiteral("GH1"), 0}, {QStringLiteral("GF1"), 0}}},
                     {QStringLiteral("slots"), places},
                     {QStringLiteral("fields"), fields},
                     {QStringLiteral("figures"), figures}};
  if (!blocks.isEmpty()) layout.insert(QStringLiteral("blocks"), blocks);
  QStringList distinct = slotCopies;
  distinct.removeDuplicates();
  if (distinct.size() > 1) layout.insert(QStringLiteral("sheet"), true);
  return QJsonDocument(layout).toJson(QJsonDocument::Indented);
}

}  // namespace print
