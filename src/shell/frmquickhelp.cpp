#include "shell/frmquickhelp.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include "data/appinfo.h"
#include "dialogs/opendocument.h"
#include "data/ui/windowplacement.h"
#include "data/vbconst.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "platform/desktop.h"
#include "platform/prompt.h"

const QString frmQuickHelp::kDocument = QStringLiteral("QuickHelp.pdf");

namespace {

QPointer<frmQuickHelp> &slot() {
  static QPointer<frmQuickHelp> window;
  return window;
}

const QString kCaption = QStringLiteral("Quick Help");

}  // namespace

frmQuickHelp *frmQuickHelp::Loaded() {
  if (slot() && dialogs::FrameOf(slot())->isHidden()) return nullptr;
  return slot().data();
}

frmQuickHelp *frmQuickHelp::Show(QWidget *background) {
  if (!Loaded()) {
    slot() = new frmQuickHelp;
    dialogs::seams().ShowInMain(slot());
    // A panel without a frame: its place is computed from its own size.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(slot()->parentWidget())) {
      frame->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
      slot()->adjustSize();
      frame->resize(slot()->size());
      frame->show();
      // The work area maximises the window it activates next when a
      // maximised window closes; the panel would then cover the picture
      // in grey. It keeps its own size at the foot of the work area.
      QObject::connect(frame, &QMdiSubWindow::windowStateChanged, slot(),
                       [frame](Qt::WindowStates, Qt::WindowStates now) {
                         if (!(now & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
                         frame->showNormal();
                         if (auto *panel = qobject_cast<frmQuickHelp *>(frame->widget())) panel->Dock();
                       });
    }
    slot()->Form_Load(background);
    // The panel lies under the windows of the work area: it never covers a
    // window's buttons (the e-file screen's Reset at the foot of the area).
    if (auto *frame = qobject_cast<QMdiSubWindow *>(slot()->parentWidget()); frame && frame->mdiArea()) {
      QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated, slot(), [frame](QMdiSubWindow *active) {
        if (active == frame) return;
        if (auto *panel = qobject_cast<frmQuickHelp *>(frame->widget())) panel->Sink();
      });
    }
  }
  dialogs::FrameOf(slot())->show();
  slot()->Sink();
  return slot();
}

void frmQuickHelp::Sink() {
  dialogs::FrameOf(this)->lower();
  // Still over the work area's picture.
  if (background_) background_->lower();
}

frmQuickHelp::frmQuickHelp() {
  setObjectName(QStringLiteral("frmQuickHelp"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption);
  auto *layout = new QHBoxLayout(this);
  picHelp = new QLabel(this);
  picHelp->setObjectName(QStringLiteral("picHelp"));
  picHelp->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  lblHelp = new QLabel(QStringLiteral("<a href=\"#\">") + kCaption + QStringLiteral("</a>"), this);
  lblHelp->setObjectName(QStringLiteral("lblHelp"));
  lblHelp->setTextInteractionFlags(Qt::NoTextInteraction);
  QFont bold = lblHelp->font();
  bold.setBold(true);
  lblHelp->setFont(bold);
  for (QLabel *l : {picHelp, lblHelp}) {
    l->setCursor(Qt::WhatsThisCursor);
    l->setToolTip(kCaption);
    l->installEventFilter(this);
    layout->addWidget(l);
  }
  layout->addStretch();
}

void frmQuickHelp::Dock() {
  if (background_) richconst::DockFormBottom(this, background_);
}

void frmQuickHelp::Form_Load(QWidget *background) {
  background_ = background;
  if (background) {
    Dock();
    // The work area takes its size only once the main window is laid
    // out, and changes it with the window: the panel stays at its foot.
    background->installEventFilter(this);
  }
}

void frmQuickHelp::lblHelp_Click() {
  const QString path = VBConst::AppPath() + kDocument;
  // Said plainly rather than left to the desktop, which may show nothing.
  if (!QFileInfo(path).isFile()) {
    prompt::msgBox(QStringLiteral("The quick reference \"") + kDocument + QStringLiteral("\" was not found in the folder \"") +
                       VBConst::AppPath() + QStringLiteral("\"."),
                   prompt::OKOnly | prompt::Exclamation, kCaption);
    return;
  }
  dialogs::OpenDocument(path);
}

bool frmQuickHelp::eventFilter(QObject *watched, QEvent *event) {
  if (watched == background_ && event->type() == QEvent::Resize) Dock();
  if (event->type() == QEvent::MouseButtonRelease && (watched == picHelp || watched == lblHelp)) lblHelp_Click();
  return QWidget::eventFilter(watched, event);
}
