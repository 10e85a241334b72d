#pragma once
// A screen's note that a box holds more than an e-file record keeps, or a
// text the record does not take: shown while it holds, without refusing the
// text (paper forms take it).
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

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

// The same for a text the screen makes of several boxes as one record field
// carries it (a foreign address's city, province, postal code and country):
// `text` answers it, and each box changing (a line or a list box) asks
// again; the note stands as the tip of `tipBox`.
void WatchMadeLength(QLabel *note, QLineEdit *tipBox, const std::vector<QWidget *> &boxes,
                     std::function<QString()> text, const QString &what, int width, const QString &record);

// The note of what a record requires of a box's text beyond its length (a
// ZIP code's digits): `fault` answers the whole note, or nothing while the
// text holds it; the box and each of `others` changing asks again.
void WatchRecordContent(QLabel *note, QLineEdit *box, const std::vector<QWidget *> &others,
                        std::function<QString()> fault);

// The records whose length notes `note` shows: a note of a record the
// party shown files none of (the W-2's wage file for a payer of 1099s
// alone) is not shown. `files` is asked of each note's record ("W-2",
// "IRS") as the note is judged; without it every note shows. The notes are
// judged again at once.
void WatchFiledRecords(QLabel *note, std::function<bool(const QString &record)> files);
// The notes judged again, after what `files` answers changed.
void JudgeNotesAgain(QLabel *note);

}  // namespace dialogs
