#include "print/formlayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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

// The printed boxes of a copy in the order of the form's rows (top to
// bottom, left to right), each with the values it holds.
std::vector<Group> Groups(const formtable::Entry &e, const QString &copy) {
  std::vector<Group> groups;
  for (const Box &b : e.boxes) {
    const Rect at = b.place.on(copy);
    if (at.isNull()) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.box == at; });
    if (it == groups.end()) it = groups.insert(groups.end(), Group{at, {}});
    it->rows.push_back(&b);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return Less(a.box, b.box); });
  return groups;
}

QString CaptionOf(const Group &g) {
  for (const Box *b : g.rows)
    if (!b->caption.isEmpty()) return b->caption;
  return {};
}

// The largest font, in half points, whose line fits a height of twips.
double PointsFor(int height) {
  return std::min(kPoints, std::floor(height / 20.0 / 1.17 * 2) / 2);
}

// The fields of one printed box: a mark's check in its square; the others'
// lines from the foot of the box up, clear of the caption band.
void AddFields(const formtable::Entry &e, const PrintForm &form, const Group &g, QJsonArray &fields) {
  const Box &first = *g.rows.front();
  const Rect &r = g.box;
  if (first.kind == Kind::Mark) {
    fields.append(Field(first.column, r.x, r.y, r.w, r.h, Kind::Mark, kMarkPoints));
    return;
  }
  const int band = CaptionOf(g).isEmpty() ? kInsetY : e.sheet.captionBand;
  const bool below = first.place.captionBelow;
  const int top = r.y + (below ? kInsetY : band), bottom = r.y + r.h - (below ? band : kInsetY);
  // The lines, each the columns printed on it in their order.
  std::map<int, std::vector<const Box *>> lines;
  for (const Box *b : g.rows) lines[b->place.line].push_back(b);
  const int n = int(lines.size());
  const int height = std::min(kLine, (bottom - top) / n);
  const double points = PointsFor(height);
  int i = 0;
  for (auto &[line, boxes] : lines) {
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box *a, const Box *b) { return a->place.part < b->place.part; });
    QStringList columns;
    for (const Box *b : boxes) columns << b->column;
    const int y = below ? top + i * height : bottom - (n - i) * height;
    QJsonObject field = Field(columns.join(QLatin1Char(' ')), r.x + kInsetX, y, r.w - 2 * kInsetX, height,
                              boxes.front()->kind, points);
    if (columns.size() == 1 && columns.front().compare(form.tinColumn, Qt::CaseInsensitive) == 0) {
      field.insert(QStringLiteral("format"), QStringLiteral("tin"));
      if (!form.maskedColumn.isEmpty()) field.insert(QStringLiteral("masked"), form.maskedColumn);
    }
    fields.append(field);
    ++i;
  }
}

QJsonObject Label(const Rect &r, const QString &text, double points, bool bold = false) {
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
QJsonObject BoxCaption(const Rect &r, const QString &caption, int band, bool below) {
  const int height = below ? band : std::max(band, r.h - kLine - 2 * kInsetY);
  return Label({r.x + 40, below ? r.y + r.h - band : r.y + 15, r.w - 80, height}, caption, kCaptionPoints);
}

// What blank paper draws of one printed box: its rules and its caption;
// a mark's square, and its cell with the caption once.
void AddFigures(const formtable::Entry &e, const std::vector<Group> &groups, const Group &g, QJsonArray &figures,
                std::vector<Rect> &cellsDrawn) {
  const Box &first = *g.rows.front();
  const Rect &r = g.box;
  figures.append(Ruled(r));
  const QString caption = CaptionOf(g);
  if (first.kind != Kind::Mark) {
    if (!caption.isEmpty()) figures.append(BoxCaption(r, caption, e.sheet.captionBand, first.place.captionBelow));
    return;
  }
  const Rect &cell = first.place.cell;
  if (cell.isNull()) {
    figures.append(Label({r.x + r.w + 40, r.y - 10, 2000, r.h + 20}, caption, 7));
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
    figures.append(Label({cell.x + 40, cell.y + 15, r.x - cell.x - 80, cell.h - 30}, caption, kCaptionPoints));
  } else if (marks == 1) {
    // A lone mark at the foot of a narrow cell: its caption above it.
    figures.append(Label({cell.x + 40, cell.y + 15, cell.w - 80, r.y - cell.y - 30}, caption, kCaptionPoints));
  } else {
    // Over its own square: a cell may hold rows of marks.
    const int top = std::max(cell.y + 15, r.y - kLine);
    QJsonObject above = Label({r.x - 300, top, r.w + 600, r.y - 5 - top}, caption, 4.5);
    above.insert(QStringLiteral("align"), QStringLiteral("center"));
    figures.append(above);
  }
}

// The W-3 as its layout sees it: its print row TempPrintW3, one to a page.
PrintForm W3LayoutForm() {
  PrintForm f;
  f.code = QStringLiteral("W3");
  f.printCode = QStringLiteral("W3");
  f.fillers = Fillers::None;
  return f;
}

const formtable::Entry &EntryOf(const PrintForm &form) {
  const formtable::Entry *e = formtable::Find(form.code);
  if (!e) qFatal("No form table entry for %s", qPrintable(form.code));
  return *e;
}

// The copies the slots of a layout show: one copy in every slot, or a
// two-copy sheet's two.
QStringList SlotCopies(const formtable::Entry &e, const QString &copy) {
  QStringList out;
  if (copy.size() == 2) {
    for (int i = 0; i < e.sheet.perPage; ++i) out << QString(copy.at(i % 2));
  } else {
    for (int i = 0; i < e.sheet.perPage; ++i) out << copy;
  }
  return out;
}

}  // namespace

std::optional<PrintForm> PlacedForm(const QString &code) {
  if (const PrintForm *form = FindPrintForm(code)) return *form;
  if (code.compare(QLatin1String("W3"), Qt::CaseInsensitive) == 0) return W3LayoutForm();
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
  // A two-copy sheet prints its first copy's places in every slot: its
  // copies stand alike.
  const QString placesOf = slotCopies.value(0);
  const std::vector<Group> groups = Groups(e, placesOf);

  QJsonArray fields, figures, places;
  for (int i = 0; i < sheet.perPage; ++i) {
    QJsonObject slot{{QStringLiteral("x"), 0}, {QStringLiteral("y"), i * sheet.slotHeight}};
    if (const formtable::FormCopy *c = sheet.copy(slotCopies.value(i)))
      slot.insert(QStringLiteral("caption"), c->caption);
    places.append(slot);
  }
  std::vector<Rect> cellsDrawn;
  for (const Group &g : groups) {
    AddFields(e, form, g, fields);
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
  if (copy.size() == 2) layout.insert(QStringLiteral("sheet"), true);
  return QJsonDocument(layout).toJson(QJsonDocument::Indented);
}

}  // namespace print
