#pragma once
// A report layout: where each value of a row goes on the page, and what is
// drawn around it when the form is printed on blank paper. Positions are
// twips (1/1440 inch) from the paper's top-left corner.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace report {

enum class Format { Text, Amount, Tin, Check };
enum class Align { Left, Center, Right };

struct Font {
  QString family = QStringLiteral("DejaVu Sans");
  double points = 10;
  bool bold = false;
};

// One value of the row, taken from a column.
struct Field {
  // A column, or several apart by blanks whose values print as one text.
  QString column;
  // Tin: the column holding the truncated number, printed on copies that
  // take it unless the job asks for the full number.
  QString maskedColumn;
  Format format = Format::Text;
  Align align = Align::Left;
  int x = 0, y = 0, width = 0, height = 0;
  Font font;
  // A value wider than its place prints smaller (down to 5 points) so that
  // it stays within it, never running into the place beside it ("fit": true).
  bool fit = false;
  // A text that runs on over as many lines as it needs at its own size,
  // broken between words, the record's row growing by the lines it adds
  // and the rows below moving down ("wrap": true; a list's slots only).
  bool wrap = false;
  // The printed box whose lines this field is one of (an index into the
  // layout's blocks), or -1.
  int block = -1;
};

// The lines of one printed box laid out together (a name and its second
// line, a street, a city line, a caption kept as three lines): where every
// line fits its own place, each prints there; where one does not, the
// box's lines run on, broken between words and after hyphens, over as many
// lines as the box holds, set smaller half a point at a time down to the
// floor where those are too few, and then narrower at the floor (the
// glyphs keep their height). Only what even the narrowest floor leaves
// over is cut, and shows the mark.
struct Block {
  int x = 0, y = 0, width = 0, height = 0;
  // The lines stand from the head of the box down, not from its foot up
  // (a box whose caption stands below its values).
  bool fromTop = false;
  double floor = 5;  // points
};

// What only blank paper needs: the form's own lines, boxes and texts.
struct Figure {
  enum class Kind { Line, Box, Label, Caption };
  Kind kind = Kind::Label;
  int x = 0, y = 0, width = 0, height = 0;
  QString text;  // Label; Caption draws the copy's caption instead
  Align align = Align::Left;
  Font font;
  int pen = 15;  // line width in twips, for lines and boxes
};

// A place for one record on the page; a sheet repeats one record in every
// slot, each with its own caption.
struct Slot {
  int x = 0, y = 0;
  QString caption;  // empty: the job's caption
};

struct Layout {
  QString name;
  QString source;  // the table or view the rows come from
  int pageWidth = 12240, pageHeight = 15840;
  // Heights of the band above the first record ("GH1") and of the band
  // below each record ("GF1").
  QHash<QString, int> bands;
  QVector<Slot> places;
  // The step between slots repeated down the page (a list's), 0 for slots
  // listed one by one.
  int step = 0;
  bool sheet = false;  // every slot shows the same record
  QVector<Field> fields;
  QVector<Block> blocks;
  QVector<Figure> figures;      // drawn once per slot, blank paper only
  QVector<Figure> pageFigures;  // drawn once per page, blank paper only
};

// Reads a layout file; nothing when it is missing or not a layout, with
// the reason in *error.
std::optional<Layout> loadLayout(const QString &path, QString *error = nullptr);
// The same from the file's text.
std::optional<Layout> parseLayout(const QByteArray &json, QString *error = nullptr);

}  // namespace report
