#include "dialogs/lengthnote.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace dialogs {

namespace {

struct Watched {
  QPointer<QLineEdit> box;
  QString what, record;
  int width;
  QString tip;  // the box's own tip
  // Boxes after `box` that its field carries joined with it; none: `box`
  // alone.
  std::vector<QPointer<QLineEdit>> joined{};
  // The text the field carries, made of several boxes; none: `box` alone
  // or joined.
  std::function<QString()> made{};
  // What a record requires of the text beyond its length: the note, or
  // nothing while the text holds it. None: the length is watched.
  std::function<QString()> fault{};
  // The fault was judged with the box left (or filled while the user was
  // not in it): a value half typed is not faulted until its box is left,
  // and the note goes as soon as the text holds.
  bool judged = false;

  bool together() const { return !joined.empty() || made; }
  qsizetype length() const {
    if (made) return made().size();
    if (joined.empty()) return box->text().size();
    QStringList parts;
    if (const QString t = box->text().trimmed(); !t.isEmpty()) parts << t;
    for (const QPointer<QLineEdit> &b : joined)
      if (b)
        if (const QString t = b->text().trimmed(); !t.isEmpty()) parts << t;
    return parts.join(QLatin1Char(' ')).size();
  }
};

// The boxes whose notes one label shows; it lives as long as the label.
class Notes : public QObject {
 public:
  explicit Notes(QLabel *note) : QObject(note), note_(note) { setObjectName(Name()); }
  static Notes *Of(QLabel *note) {
    if (auto *n = note->findChild<QObject *>(Name(), Qt::FindDirectChildrenOnly)) return static_cast<Notes *>(n);
    return new Notes(note);
  }
  void Add(Watched w, const std::vector<QWidget *> &others = {}) {
    QLineEdit *box = w.box;
    if (w.fault) box->installEventFilter(this);
    watched_.push_back(std::move(w));
    connect(box, &QLineEdit::textChanged, this, [this, box] { Show(box); });
    for (const QPointer<QLineEdit> &other : watched_.back().joined)
      connect(other, &QLineEdit::textChanged, this, [this, box] { Show(box); });
    for (QWidget *other : others) {
      if (auto *line = qobject_cast<QLineEdit *>(other))
        connect(line, &QLineEdit::textChanged, this, [this, box] { Show(box); });
      else if (auto *list = qobject_cast<QComboBox *>(other))
        connect(list, &QComboBox::currentTextChanged, this, [this, box] { Show(box); });
    }
    Show(box);
  }
  void Files(std::function<bool(const QString &)> files) {
    files_ = std::move(files);
    Show(nullptr);
  }
  void Again() { Show(nullptr); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // A message box or a list's drop-down taking the focus is no leaving.
    if (event->type() == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        if (auto *box = qobject_cast<QLineEdit *>(watched)) Show(box, box);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static QString Name() { return QStringLiteral("efileLengthNotes"); }
  // Whether the watched text holds what its note says; a fault only once
  // its box was left with it.
  bool Holds(Watched &w, const QLineEdit *left) const {
    if (!w.fault) return w.length() > w.width && (!files_ || w.record.isEmpty() || files_(w.record));
    if (w.fault().isEmpty()) {
      w.judged = false;
      return false;
    }
    if (w.box == left || w.box->window()->focusWidget() != w.box) w.judged = true;
    return w.judged;
  }
  static QString Text(const Watched &w) {
    if (w.fault) return w.fault();
    if (w.together())
      return QStringLiteral("%1 are longer together than the %2 characters the %3 e-file record takes: they print "
                            "on paper forms, but they must be shortened before the forms are e-filed.")
          .arg(w.what)
          .arg(w.width)
          .arg(w.record);
    return QStringLiteral("%1 is longer than the %2 characters the %3 e-file record takes: it prints on paper forms, "
                          "but it must be shortened before the %3 forms are e-filed.")
        .arg(w.what)
        .arg(w.width)
        .arg(w.record);
  }
  // Every note that holds is shown, the box just changed first: a record
  // with two boxes wrong names both wherever it is opened.
  void Show(const QLineEdit *changed, const QLineEdit *left = nullptr) {
    QStringList shown;
    // A box watched twice (alone and joined with others) shows the first
    // note that holds for it as its tip.
    std::vector<std::pair<QLineEdit *, QString>> tips;
    for (Watched &w : watched_) {
      if (!w.box) continue;
      const bool tooLong = Holds(w, left);
      auto tip = std::find_if(tips.begin(), tips.end(), [&w](const auto &t) { return t.first == w.box; });
      if (tip == tips.end()) tips.emplace_back(w.box, tooLong ? Text(w) : w.tip);
      else if (tooLong && tip->second == w.tip) tip->second = Text(w);
      if (!tooLong) continue;
      const QString text = Text(w);
      if (shown.contains(text)) continue;
      if (w.box == changed)
        shown.prepend(text);
      else
        shown.append(text);
    }
    for (const auto &[box, text] : tips) box->setToolTip(text);
    note_->setText(shown.join(QLatin1Char('\n')));
    note_->setVisible(!shown.isEmpty());
  }

  QLabel *note_;
  std::vector<Watched> watched_;
  std::function<bool(const QString &)> files_;
};

}  // namespace

void WatchMadeLength(QLabel *note, QLineEdit *tipBox, const std::vector<QWidget *> &boxes,
                     std::function<QString()> text, const QString &what, int width, const QString &record) {
  if (!note || !tipBox || !text || width <= 0) return;
  note->setWordWrap(true);
  Watched w{tipBox, what, record, width, tipBox->toolTip()};
  w.made = std::move(text);
  Notes::Of(note)->Add(std::move(w), boxes);
}

void WatchRecordContent(QLabel *note, QLineEdit *box, const std::vector<QWidget *> &others,
                        std::function<QString()> fault) {
  if (!note || !box || !fault) return;
  note->setWordWrap(true);
  Watched w{box, {}, {}, 0, box->toolTip()};
  w.fault = std::move(fault);
  Notes::Of(note)->Add(std::move(w), others);
}

void WatchRecordLength(QLabel *note, QLineEdit *box, const QString &what, int width, const QString &record) {
  if (!note || !box || width <= 0) return;
  note->setWordWrap(true);
  Notes::Of(note)->Add({box, what, record, width, box->toolTip()});
}

void WatchFiledRecords(QLabel *note, std::function<bool(const QString &record)> files) {
  if (note) Notes::Of(note)->Files(std::move(files));
}

void JudgeNotesAgain(QLabel *note) {
  if (note) Notes::Of(note)->Again();
}

void WatchJoinedLength(QLabel *note, const std::vector<QLineEdit *> &boxes, const QString &what, int width,
                       const QString &record) {
  if (!note || boxes.empty() || !boxes.front() || width <= 0) return;
  note->setWordWrap(true);
  Watched w{boxes.front(), what, record, width, boxes.front()->toolTip()};
  for (std::size_t i = 1; i < boxes.size(); ++i)
    if (boxes[i]) w.joined.emplace_back(boxes[i]);
  Notes::Of(note)->Add(std::move(w));
}

}  // namespace dialogs
