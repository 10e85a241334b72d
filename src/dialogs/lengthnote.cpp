#include "dialogs/lengthnote.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <vector>

namespace dialogs {

namespace {

struct Watched {
  QPointer<QLineEdit> box;
  QString what, record;
  int width;
  QString tip;  // the box's own tip
};

// The boxes whose notes one label shows; it lives as long as the label.
class Notes : public QObject {
 public:
  explicit Notes(QLabel *note) : QObject(note), note_(note) { setObjectName(Name()); }
  static Notes *Of(QLabel *note) {
    if (auto *n = note->findChild<QObject *>(Name(), Qt::FindDirectChildrenOnly)) return static_cast<Notes *>(n);
    return new Notes(note);
  }
  void Add(Watched w) {
    QLineEdit *box = w.box;
    watched_.push_back(std::move(w));
    connect(box, &QLineEdit::textChanged, this, [this, box] { Show(box); });
    Show(box);
  }

 private:
  static QString Name() { return QStringLiteral("efileLengthNotes"); }
  static QString Text(const Watched &w) {
    return QStringLiteral("%1 is longer than the %2 characters the %3 e-file record takes: it prints on paper forms, "
                          "but it must be shortened before the %3 forms are e-filed.")
        .arg(w.what)
        .arg(w.width)
        .arg(w.record);
  }
  // The box just changed is named first; otherwise another that is too long.
  void Show(const QLineEdit *changed) {
    const Watched *shown = nullptr;
    for (const Watched &w : watched_) {
      if (!w.box) continue;
      const bool tooLong = w.box->text().size() > w.width;
      w.box->setToolTip(tooLong ? Text(w) : w.tip);
      if (tooLong && (!shown || w.box == changed)) shown = &w;
    }
    note_->setText(shown ? Text(*shown) : QString());
    note_->setVisible(shown != nullptr);
  }

  QLabel *note_;
  std::vector<Watched> watched_;
};

}  // namespace

void WatchRecordLength(QLabel *note, QLineEdit *box, const QString &what, int width, const QString &record) {
  if (!note || !box || width <= 0) return;
  note->setWordWrap(true);
  Notes::Of(note)->Add({box, what, record, width, box->toolTip()});
}

}  // namespace dialogs
