// The face of a return screen, laid out as the paper form is: the heading,
// the payer and recipient blocks on the left, the form's own boxes on the
// right under their captions, the state lines across the foot; the form
// selector and the buttons below. A form whose box rows place each box in
// a cell of its form's grid (the W-2) is drawn by those cells instead. The
// form scrolls when the work area is smaller than it.
#include <QGridLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <algorithm>
#include <QVBoxLayout>

#include "data/ui/windowplacement.h"
#include "dialogs/keeproom.h"
#include "forms/entryscreen/formcells.h"
#include "forms/entryscreen/returnscreen.h"

namespace {

using formtable::Group;

constexpr int kBoxWidth = 104;
constexpr int kSignBoxWidth = 36;  // a percentage of a few digits

}  // namespace

// A box whose caption is only the sign the form prints after its value
// (the "%" of box 8's percentage) belongs to the box before it.
bool ReturnScreen::SignAfterBox(const formtable::Box &b) {
  return !b.place.sign.isEmpty() && b.caption == b.place.sign;
}

QString ReturnScreen::LimitNote(int characters) {
  return QStringLiteral("Maximum characters allowed for E-file in this field = %1").arg(characters);
}

// What the form shows under a box takes the box's width and never widens
// its column; a note that wraps keeps the lines it needs at the box's
// narrowest width (the layout would give it one line's height).
QWidget *ReturnScreen::Below(const formtable::Box &b) {
  QWidget *below = BelowBox(b);
  if (!below && b.saysLimit && !b.limitAtBox && b.maxLength > 0) {
    auto *note = new QLabel(LimitNote(b.maxLength), this);
    note->setObjectName(b.name + QStringLiteral("Limit"));
    note->setWordWrap(true);
    below = note;
  }
  if (!below) return nullptr;
  QSizePolicy policy(QSizePolicy::Ignored, below->sizePolicy().verticalPolicy());
  // A note that comes and goes keeps its room.
  policy.setRetainSizeWhenHidden(true);
  below->setSizePolicy(policy);
  if (auto *note = qobject_cast<QLabel *>(below); note && note->wordWrap() && !note->text().isEmpty())
    note->setMinimumHeight(note->heightForWidth(kBoxWidth));
  return below;
}

void ReturnScreen::LayOut() {
  auto *outer = new QVBoxLayout(this);
  QWidget *page = richconst::ScrollingFace(this, outer);
  auto *face = new QGridLayout(page);
  face->setHorizontalSpacing(16);
  // The scroll bar's room is kept: a bar that comes as the form selector
  // takes its row below the face narrows no column of it.
  for (QWidget *w = page; w && w != this; w = w->parentWidget())
    if (auto *scroll = qobject_cast<QScrollArea *>(w)) scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  const auto text = [this](const QString &t) {
    auto *l = new QLabel(t, this);
    l->setWordWrap(true);
    return l;
  };
  // Heading.
  auto *heading = new QGridLayout;
  heading->setHorizontalSpacing(12);  // "Form 1099-MISC" and its title read apart
  heading->addWidget(text(QStringLiteral("Form ") + def_.displayName), 0, 0);
  // The marks and the year after them stand beside both lines of the
  // form's name and OMB number: the heading takes no more height than the
  // form's title.
  int markCol = 2;
  for (const char *column : {"VOID", "CORRECTED"}) {
    QWidget *mark = ColumnBox(QLatin1String(column));
    if (!mark) continue;
    heading->addWidget(text(QLatin1String(column)), 0, markCol++, 2, 1, Qt::AlignVCenter);
    heading->addWidget(mark, 0, markCol++, 2, 1, Qt::AlignVCenter);
    mark->setFixedWidth(28);
  }
  QLabel *omb = text(def_.omb);
  omb->setWordWrap(false);
  heading->addWidget(omb, 1, 0);
  heading->addWidget(text(def_.title), 0, 1, 2, 1, Qt::AlignTop);
  heading->addWidget(lblFormYear_, 0, markCol, 2, 1, Qt::AlignVCenter);
  heading->setColumnStretch(1, 1);
  face->addLayout(heading, 0, 0, 1, 2);

  // Payer and recipient on the left, found by what they hold.
  using S = formtable::Source;
  const auto captionOf = [this](S source) {
    for (const formtable::Box &b : Def().boxes)
      if (b.source == source) return b.caption;
    return QString();
  };
  auto *people = new QGridLayout;
  int row = 0;
  const auto line = [&](S source, int col = 0, int span = 4) {
    if (QLineEdit *box = BoxOf(source)) people->addWidget(box, row, col, 1, span);
  };
  people->addWidget(text(captionOf(S::Payer)), row++, 0, 1, 4);
  // The payer's name and address lines, in the table's order; its TIN below them.
  for (const formtable::Box &b : Def().boxes)
    if (b.group == Group::Payer && b.source != S::FedID) people->addWidget(Widget(b.name), row++, 0, 1, 4);
  people->addWidget(text(captionOf(S::FedID)), row, 0, 1, 2);
  people->addWidget(text(captionOf(S::SSN)), row++, 2, 1, 2);
  line(S::FedID, 0, 2);
  line(S::SSN, 2, 1);
  people->addWidget(chkSSN_, row++, 3);
  // The first name and initial on one row, the last name and suffix on the
  // next: a business's name, which goes in the last name's box, shows whole
  // across the block. The short boxes end where the lines under them end,
  // and Tab goes through the four as they read.
  people->addWidget(text(captionOf(S::FName)), row++, 0, 1, 4);
  for (auto [wide, narrow] : {std::pair{S::FName, S::MI}, std::pair{S::LName, S::Suffix}}) {
    auto *name = new QHBoxLayout;
    if (QLineEdit *box = BoxOf(wide)) name->addWidget(box, 1);
    if (QLineEdit *box = BoxOf(narrow)) name->addWidget(box);
    people->addLayout(name, row++, 0, 1, 4);
  }
  if (QLineEdit *mi = BoxOf(S::MI)) mi->setFixedWidth(28);
  for (S tin : {S::FedID, S::SSN})
    if (QLineEdit *box = BoxOf(tin)) box->setMinimumWidth(96);
  if (QLineEdit *suffix = BoxOf(S::Suffix)) suffix->setFixedWidth(44);
  // The TINs keep the widths they had beside the initial's column: their
  // captions take two lines, not three.
  people->setColumnMinimumWidth(1, 28);
  people->setColumnStretch(0, 1);
  people->setColumnStretch(2, 1);
  QWidget *before = nullptr;
  for (S name : {S::FName, S::MI, S::LName, S::Suffix}) {
    QLineEdit *box = BoxOf(name);
    if (!box) continue;
    if (before) setTabOrder(before, box);
    before = box;
  }
  if (BoxOf(S::Name2)) {
    line(S::Name2);
    ++row;
  }
  people->addWidget(text(captionOf(S::Address)), row++, 0, 1, 4);
  line(S::Address);
  ++row;
  if (BoxOf(S::Address2Line)) {
    line(S::Address2Line);
    ++row;
  }
  people->addWidget(text(captionOf(S::CSZ)), row++, 0, 1, 4);
  line(S::CSZ);
  ++row;
  people->setRowStretch(row, 1);
  face->addLayout(people, 1, 0);

  // The form's own boxes on the right, two to a row, each under its caption;
  // a box without a caption continues the box before it (a further line of
  // a description) and stands under it. Once they stand as tall as the
  // payer and recipient block, the rest go on below it across the whole
  // face, four to a row, so that a form of many boxes fits the window. The
  // state lines across the foot, one row a line under the first line's
  // captions.
  auto *own = new QGridLayout;
  own->setHorizontalSpacing(12);  // the columns' captions read apart
  auto *below = new QGridLayout;
  below->setHorizontalSpacing(12);
  QGridLayout *grid = own;
  int columns = 2;
  // The boxes on the right may run a box's height below the block before
  // the rest go below it.
  const int peopleHeight = people->sizeHint().height();
  int boxHeight = 0;
  if (QLineEdit *street = BoxOf(S::Address)) boxHeight = street->sizeHint().height();
  auto *states = new QGridLayout;
  int slot = 0;
  int pairRow = 0;             // the caption row of the current row of boxes
  int depth[4] = {0, 0, 0, 0}; // the box rows each column of the row takes
  int lastCol = -1;
  int stateCol[3] = {0, 0, 0};
  bool across = false;         // the box before takes its further lines across a pair of columns
  // The marks after a mark that stand beside it, on its row.
  const auto beside = [this](size_t i) {
    std::vector<const formtable::Box *> row;
    while (++i < def_.boxes.size() && def_.boxes[i].kind == formtable::Kind::Mark && BesideMarkBefore(def_.boxes[i]))
      row.push_back(&def_.boxes[i]);
    return row;
  };
  for (size_t i = 0; i < def_.boxes.size(); ++i) {
    const formtable::Box &b = def_.boxes[i];
    if (b.group != Group::Return && b.group != Group::Account) continue;
    if (b.kind == formtable::Kind::Mark && BesideMarkBefore(b)) continue;  // placed with the mark it follows
    if (b.column == QLatin1String("VOID") || b.column == QLatin1String("CORRECTED")) continue;
    if (SignAfterBox(b)) continue;  // placed with the box before it
    QWidget *box = Widget(b.name);
    if (b.kind != formtable::Kind::Mark) box->setMinimumWidth(kBoxWidth);
    if (b.stateLine) {
      const int c = stateCol[b.stateLine]++;
      if (b.stateLine == 1) states->addWidget(text(b.caption), 0, c, Qt::AlignBottom);
      states->addWidget(box, b.stateLine, c);
      continue;
    }
    if (b.caption.isEmpty() && b.kind != formtable::Kind::Mark && lastCol >= 0) {
      if (across) {
        grid->addWidget(box, pairRow + 1 + depth[lastCol], lastCol, 1, 2);
        depth[lastCol] = ++depth[lastCol + 1];
        continue;
      }
      grid->addWidget(box, pairRow + 1 + depth[lastCol]++, lastCol);
      if (QWidget *note = Below(b)) grid->addWidget(note, pairRow + 1 + depth[lastCol]++, lastCol);
      continue;
    }
    std::vector<const formtable::Box *> row;
    if (b.kind == formtable::Kind::Mark) row = beside(i);
    across = b.linesAcross;
    // A row of marks takes a pair of columns of its own, and so does a box
    // whose lines go across a pair.
    if ((!row.empty() || across) && slot % 2 == 1) ++slot;
    if (slot % columns == 0 && slot > 0) {
      if (grid == own && own->sizeHint().height() >= peopleHeight + boxHeight) {
        grid = below;
        columns = 4;
        slot = pairRow = 0;
      } else {
        pairRow += 1 + *std::max_element(depth, depth + columns);
      }
      std::fill(std::begin(depth), std::end(depth), 0);
    }
    const int c = slot % columns;
    if (!row.empty()) {
      // Each mark under its caption, side by side across the pair.
      auto *marks = new QGridLayout;
      marks->setHorizontalSpacing(16);  // each caption reads apart from the next
      row.insert(row.begin(), &b);
      int at = 0;
      for (const formtable::Box *m : row) {
        marks->addWidget(text(m->caption), 0, at, Qt::AlignBottom);
        QWidget *mark = Widget(m->name);
        mark->setFixedWidth(28);
        marks->addWidget(mark, 1, at++, Qt::AlignLeft);
      }
      marks->setColumnStretch(at, 1);
      grid->addLayout(marks, pairRow, c, 2, 2);
      depth[c] = depth[c + 1] = 1;
      lastCol = -1;
      slot += 2;
      continue;
    }
    // A caption keeps the lines it needs at the width it has (one column or two).
    QLabel *caption = text(b.caption);
    caption->setMinimumWidth(kBoxWidth);
    grid->addWidget(caption, pairRow, c, 1, across ? 2 : 1, Qt::AlignBottom);
    grid->addWidget(box, pairRow + 1, c, b.kind == formtable::Kind::Mark ? Qt::AlignLeft : Qt::Alignment());
    if (b.kind == formtable::Kind::Mark) box->setFixedWidth(28);
    depth[c] = 1;
    if (i + 1 < def_.boxes.size() && SignAfterBox(def_.boxes[i + 1])) {
      // The box that takes the form's sign goes on from this one, under it
      // with the sign at its right, keeping the column's width.
      const formtable::Box &sign = def_.boxes[i + 1];
      auto *line = new QHBoxLayout;
      QWidget *signed_ = Widget(sign.name);
      signed_->setFixedWidth(kSignBoxWidth);
      line->addWidget(signed_);
      line->addWidget(new QLabel(sign.caption, this));
      line->addStretch(1);
      grid->addLayout(line, pairRow + 1 + depth[c]++, c);
    }
    if (QWidget *note = Below(b)) grid->addWidget(note, pairRow + 1 + depth[c]++, c);
    lastCol = c;
    ++slot;
    if (across) {
      depth[c + 1] = depth[c];
      ++slot;
    }
  }
  face->addLayout(own, 1, 1, Qt::AlignTop);
  for (int c = 0; c < 4; ++c) below->setColumnStretch(c, 1);
  face->addLayout(below, 2, 0, 1, 2);
  face->addLayout(states, 3, 0, 1, 2);
  face->setColumnStretch(0, 1);
  face->setColumnStretch(1, 1);
  face->setRowStretch(4, 1);

  // Selector, status and buttons stay in sight.
  auto *selector = new QHBoxLayout;
  selector->addWidget(lblSelect_);
  selector->addWidget(cboAmount_);
  selector->addWidget(lblTaxCount_);
  selector->addWidget(lblSSNMessage_);
  selector->addStretch(1);
  outer->addLayout(selector);
  // The save's notice stands beside the commands, in the row they take anyway.
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {cmdClose_, cmdCompPrint_, cmdHelp_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(lblRecordUpdated());
  buttons->addStretch(1);
  buttons->addWidget(lblInstruction_);
  outer->addLayout(buttons);
}

// A form drawn as its paper form: the year, then each box in its cell of
// the form's grid under its caption, the Tab key going in the table's order;
// below them the selector, the count and the SSN notice (a form's own
// controls go on below them); the commands and the status line stay in sight below the form.
void ReturnScreen::LayOutCells() {
  auto *outer = new QVBoxLayout(this);
  auto *grid = new QGridLayout(richconst::ScrollingFace(this, outer));
  grid->setHorizontalSpacing(3);
  for (QLabel *l : {lblFormYear_, lblSelect_, lblTaxCount_, lblSSNMessage_}) l->setWordWrap(true);
  const bool paged = !Def().screenPages.empty();
  // The selector, the count and the SSN notice on one line, where the room
  // they keep while hidden widens no column of the cells: a form on pages
  // gives the pages every row it can, the line below them and the year
  // beside their tabs; a form on one page has the line beside its year, in
  // the row the year takes anyway.
  auto *line = new QHBoxLayout;
  for (QLabel *l : {lblSelect_, lblTaxCount_}) l->setWordWrap(false);
  for (QWidget *w : std::initializer_list<QWidget *>{lblSelect_, cboAmount_, lblTaxCount_, lblSSNMessage_})
    dialogs::KeepRoom(w);
  if (!paged) {
    line->addWidget(lblFormYear_);
    line->addSpacing(24);
  }
  line->addWidget(lblSelect_);
  line->addWidget(cboAmount_);
  line->addWidget(lblTaxCount_);
  line->addWidget(lblSSNMessage_, 100);
  line->addStretch(1);
  if (!paged) grid->addLayout(line, 0, 0, 1, -1);
  entryscreen::LayCells(grid, Def(), this);
  int row = grid->rowCount();
  if (auto *pages = paged ? findChild<QTabWidget *>(QStringLiteral("tabFormPages")) : nullptr) {
    lblFormYear_->setWordWrap(false);
    pages->setCornerWidget(lblFormYear_);
  }
  if (paged) grid->addLayout(line, row++, 0, 1, -1);
  // The TIN's kind is not shown on a form drawn as its paper form.
  chkSSN_->hide();

  // The status line stays in sight beside the commands, however far the
  // form is scrolled.
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {cmdClose_, cmdCompPrint_, cmdHelp_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(lblRecordUpdated());
  buttons->addStretch(1);
  buttons->addWidget(lblInstruction_);
  outer->addLayout(buttons);
}
