#pragma once
// What a screen shows and hides as it is used (a note, a panel, a choice)
// keeps its room while it is hidden, so that no box moves under the mouse
// as it comes or goes.
class QLabel;
class QWidget;

namespace dialogs {

// The widget's room stays in its layout while it is hidden.
void KeepRoom(QWidget *widget);

// A note whose text changes: the room of `lines` wrapped lines, kept while
// it is hidden; no text it shows widens or heightens its window.
void KeepLines(QLabel *note, int lines);

}  // namespace dialogs
