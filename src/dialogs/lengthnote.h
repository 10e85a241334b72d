#pragma once
// A screen's note that a box holds more than an e-file record keeps: shown
// while the text is longer, without refusing it (paper forms take it).
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;

namespace dialogs {

// The note shows in `note` (hidden while no watched box is too long) and as
// the box's tip. what: how the note names the box ("The street address");
// record: the e-file that keeps `width` characters of it ("W-2").
void WatchRecordLength(QLabel *note, QLineEdit *box, const QString &what, int width, const QString &record);
// The same for boxes one record field carries joined (the lines that hold
// text, trimmed, one blank between them): the note names them together
// ("The first, middle and last name") and stands as the first box's tip.
void WatchJoinedLength(QLabel *note, const std::vector<QLineEdit *> &boxes, const QString &what, int width,
                       const QString &record);

}  // namespace dialogs
