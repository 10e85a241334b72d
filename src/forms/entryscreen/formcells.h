#pragma once
// Lays a screen out as an image of its paper form: each box of the form
// table that has a cell goes into that cell of the grid with its caption
// above it, and the Tab key goes from box to box in the table's order,
// the order of the paper form's boxes. A form whose rows are more than a
// window shows stands on the pages its entry names (data/ui/formpages.h).
class QGridLayout;
class QWidget;

namespace formtable {
struct Entry;
}

namespace entryscreen {

// The boxes are the screen's children named as in the table; a box the
// screen did not make is left out.
void LayCells(QGridLayout *grid, const formtable::Entry &form, QWidget *screen);

}  // namespace entryscreen
