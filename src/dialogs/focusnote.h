#pragma once
// A note a box shows at itself while it has the focus, for a screen with no
// room for the note beside the box: it stands just under the box, over what
// is there, from the moment the box is entered until it is left.
class QLabel;
class QLineEdit;
class QString;

namespace dialogs {

// The note, made hidden beside the box (a child of the box's parent), as
// wide as the box or wider where its words need it.
QLabel *NoteWhileFocused(QLineEdit *box, const QString &words);

}  // namespace dialogs
