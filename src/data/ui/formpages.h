#pragma once
// The pages of a screen's face too tall for the window in one piece. The
// Tab key goes on from the last box of a page to the first box of the next
// (Shift+Tab back), showing its page; a box given the focus otherwise (a
// refused box the user is sent to) shows its page too.
class QTabWidget;
class QWidget;

namespace richconst {

// Named "tabFormPages"; its pages are added as to any tab widget.
QTabWidget *FormPages(QWidget *parent);

}  // namespace richconst
