#include "totals/screens/transmittalform.h"

#include "forms/formscreen.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "data/ui/cform.h"
#include "data/ui/windowplacement.h"
#include "data/vbconst.h"
#include "dialogs/boxstart.h"
#include "dialogs/keeproom.h"
#include "dialogs/opendocument.h"
#include "dialogs/pastenote.h"
#include "dialogs/wholetext.h"
#include "dialogs/windows.h"
#include "platform/prompt.h"
#include "worksession/ui/workcontext.h"
#include "totals/screens/host1096.h"
#include "work/records.h"

TransmittalForm::TransmittalForm(Host1096 &host, const QString &name, const QString &title, QWidget *parent)
    : QWidget(parent), host_(host) {
  setObjectName(name);
  setWindowTitle(title);
  dialogs::PaintGreyFace(this);

  lblRecordUpdated = new QLabel(this);
  lblRecordUpdated->setObjectName(QStringLiteral("lblRecordUpdated"));
  lblRecordUpdated->setAlignment(Qt::AlignCenter);
  QFont bold = font();
  bold.setBold(true);
  lblRecordUpdated->setFont(bold);
  lblRecordUpdated->hide();
  // The notice comes and goes in room kept for it: no box moves under the mouse.
  dialogs::KeepRoom(lblRecordUpdated);
  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (++ticks_ >= 2) StopNotice();
  });
  connect(&work::records(), &work::Records::returnsChanged, this,
          [this](PayerId payer, const QString &code) { RecordsChanged(payer, code); });
  connect(&work::records(), &work::Records::payerChanged, this, [this](PayerId payer) { RecordsChanged(payer, {}); });
}

void TransmittalForm::ReloadKeepingEdits(const std::function<void()> &reload) {
  // Only what was typed since the screen last showed what is stored.
  if (!bChange_) typed_.clear();
  QList<std::pair<QLineEdit *, QString>> typed;
  for (QLineEdit *e : typed_) typed.append({e, e->text()});
  const bool unsaved = bChange_;
  reload();
  for (const auto &[e, text] : typed)
    if (e->text() != text) dialogs::ShowWhole(e, text);  // typed into a box a stored text widened
  bChange_ = unsaved;
}

void TransmittalForm::ShowReadFailed(const QString &message, const QString &title, const QString &notRead) {
  if (!message.isEmpty()) prompt::msgBox(message, prompt::Critical, title);
  readFailed_ = true;
  bChange_ = false;
  // No list or count stands for what could not be read.
  ShowListed({}, {});
  ShowListCaptions(notRead, notRead);
}

bool TransmittalForm::ReadFailedAtSave(const QString &message, const QString &title) const {
  if (!readFailed_) return false;
  prompt::msgBox(message, prompt::Critical, title);
  return true;
}

TransmittalForm::~TransmittalForm() = default;

QVBoxLayout *TransmittalForm::LayOut(std::initializer_list<QWidget *> lead) {
  const auto command = [this](const char *name, const char *caption) {
    auto *b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  cmdHelp = command("cmdHelp", "&Help");
  cmdCompPrint = command("cmdCompPrint", "P&rint");
  cmdClose = command("cmdClose", "&Close");
  connect(cmdHelp, &QPushButton::clicked, this, [this] { host_.ShowHelpTopic(QStringLiteral("W3_1096.htm")); });
  connect(cmdCompPrint, &QPushButton::clicked, this, [this] { cmdCompPrint_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  auto *outer = new QVBoxLayout(this);
  auto *face = new QVBoxLayout(richconst::ScrollingFace(this, outer));
  // The save's notice stands beside the commands, in the row they take anyway.
  auto *bottom = new QHBoxLayout;
  for (QWidget *w : lead) bottom->addWidget(w);
  bottom->addStretch(1);
  bottom->addWidget(lblRecordUpdated);
  bottom->addStretch(1);
  for (QWidget *w : {cmdHelp, cmdCompPrint, cmdClose}) bottom->addWidget(w);
  outer->addLayout(bottom);
  return face;
}

QLineEdit *TransmittalForm::box(const QString &name, int maxLength, bool readOnly) {
  auto *e = new QLineEdit(this);
  e->setObjectName(name);
  if (maxLength > 0) e->setMaxLength(maxLength);
  e->setReadOnly(readOnly);
  // A text longer than the box is wide (a contact's name, an e-mail
  // address) shows its beginning, and the whole text as the tip.
  dialogs::ShowStartWhenCut(e);
  e->installEventFilter(this);
  // A paste the limit cuts, or a key typed into a full box, is told; a mark
  // (one character) takes its key as the mark.
  if (maxLength > 1 && !readOnly) dialogs::TellCutPastes(e, QString());
  connect(e, &QLineEdit::textEdited, this, [this, e] { typed_.insert(e); });
  return e;
}

bool TransmittalForm::Filled(QLineEdit *box, const QString &message, const QString &title) {
  if (!box->text().isEmpty()) return true;
  prompt::msgBox(message, prompt::Information, title);
  box->setFocus();
  return false;
}

QMdiSubWindow *TransmittalForm::AddTo(QMdiArea *area) {
  sub_ = area->addSubWindow(this);
  // A closed screen takes its frame with it. The delete is deferred; a frame
  // that is itself being destroyed drops it with its other pending events.
  QMdiSubWindow *frame = sub_;
  connect(this, &QObject::destroyed, frame, [frame] { frame->deleteLater(); });
  connect(area, &QMdiArea::subWindowActivated, this, [this, active = false](QMdiSubWindow *w) mutable {
    const bool mine = w && w == sub_;
    if (mine && !active) Form_Activate();
    if (!mine && active) Form_Deactivate();
    active = mine;
  });
  return sub_;
}

void TransmittalForm::ShowUpdated(const QString &text) {
  lblRecordUpdated->setText(text);
  lblRecordUpdated->show();
  ticks_ = 0;
  Timer1->start();
}

void TransmittalForm::Saved(const QString &notice) {
  ShowUpdated(notice);
  bChange_ = false;
  typed_.clear();
}

void TransmittalForm::SavedOnceKept(const QString &notice, const QString &words, const QString &title) {
  pending_ = Pending{notice, words, title};
  if (!inUnit_) WriteEnded(true);
}

void TransmittalForm::WriteEnded(bool kept) {
  inUnit_ = false;
  const std::optional<Pending> said = std::exchange(pending_, std::nullopt);
  if (!kept || !said) return;
  Saved(said->notice);
  if (!said->words.isEmpty()) prompt::msgBox(said->words, prompt::Information, said->title);
}

bool TransmittalForm::StayToSave(bool nothingShown, const QString &title) {
  if (nothingShown) bChange_ = false;
  if (!bChange_) return false;
  return prompt::msgBox(UnsavedQuestion(QStringLiteral("Save")), prompt::YesNo | prompt::Question, title) == prompt::Yes;
}

PayerId TransmittalForm::HostCompanyKey() const {
  return host_.PayerKey();
}

QString TransmittalForm::PayerInWork() const {
  const WorkContext *work = host_.Work();
  // Only the payer handed to this screen: another window may have put
  // another one in work meanwhile.
  const PayerId payer = HostCompanyKey();
  return work && payer != 0 && work->payer() == payer ? work->payerText() : QString();
}

QString TransmittalForm::TypeInWork() const {
  const WorkContext *work = host_.Work();
  return work ? work->summarisedForm() : QString();
}

void TransmittalForm::SetTypeInWork(const QString &code) {
  if (WorkContext *work = host_.Work()) work->sumType(code);
}

void TransmittalForm::ShowListed(const QStringList &upper, const QStringList &lower) {
  if (WorkContext *work = host_.Work()) work->listRecipients(upper, lower);
}

int TransmittalForm::ListedCount(bool lower) const {
  const WorkContext *work = host_.Work();
  return work ? int((lower ? work->listing().lower : work->listing().upper).size()) : 0;
}

void TransmittalForm::ShowListCaptions(const QString &upper, const QString &lower) {
  if (WorkContext *work = host_.Work()) work->captionLists(upper, lower);
}

QLabel *TransmittalForm::InstructionLink(const QString &caption) {
  auto *link = new QLabel(QStringLiteral("<a href=\"#\">") + caption + QStringLiteral("</a>"), this);
  link->setObjectName(QStringLiteral("lblInstruction"));
  link->setCursor(Qt::PointingHandCursor);
  connect(link, &QLabel::linkActivated, this, [] {
    dialogs::OpenDocument(VBConst::AppPath() + QStringLiteral("Instructions/iw2-w3-w2c-w3c.pdf"));
  });
  return link;
}

void TransmittalForm::StopNotice() {
  lblRecordUpdated->hide();
  Timer1->stop();
  ticks_ = 0;
}

void TransmittalForm::cmdCompPrint_Click() {
  // The print screen opens on the form in work (the 1096: on the type it
  // totals), as the work context keeps them.
  if (AskUnsaved()) return;
  unloading_ = true;  // asked already
  host_.CloseWork();
  host_.ShowPrintScreen();
}

void TransmittalForm::cmdClose_Click() {
  if (AskUnsaved()) return;
  unloading_ = true;  // asked already
  host_.CloseWork();
}

void TransmittalForm::closeEvent(QCloseEvent *event) {
  if (!unloading_ && !editsLetGo_) {
    if (AskUnsaved()) {
      event->ignore();
      return;
    }
  }
  objLine_.reset();
  event->accept();
  if (!unloading_) {
    unloading_ = true;
    host_.CloseWork();
  }
}
