/*
 * One dialog class serves two messages: the invitation to e-file and the notice about a wrong
 * e-mail and password pair. The constructor builds the controls of both, and each static entry
 * point hides what its message does not use before it runs the dialog modally. The invitation
 * reports whether E-File was clicked; the notice returns nothing and offers a link to the reset
 * page, whose address it must receive before it is shown.
 */
#include "efile/ui/frmefilemsg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/statements.h"
#include "efile/service/servicesite.h"
#include "efile/tablecreators.h"
#include "efile/ui/frmwebbrowser.h"
#include "platform/modal.h"

namespace efile_ui {

// A single arg call fills both marks, since QString::arg replaces every occurrence of the
// lowest-numbered one. With "IRS" the text reads "to file with the IRS" and "Electronic filing to
// the IRS".
QString frmEfileMsg::InvitationText(const QString &agency) {
  return QStringLiteral("You have selected to view / print Copy A to file with the %1.  "
                        "Electronic filing to the %1 is available through this software "
                        "by clicking 'E-file' in the menu bar.  E-file is a quicker and "
                        "easier way to file than paper filing.")
      .arg(agency);
}

frmEfileMsg::frmEfileMsg(const QString &agency) {
  setObjectName(QStringLiteral("frmEfileMsg"));
  setWindowTitle(QStringLiteral("E-File"));
  setModal(true);
  auto *v = new QVBoxLayout(this);
  picEfileMsg = new QWidget(this);
  picEfileMsg->setObjectName(QStringLiteral("picEfileMsg"));
  auto *e = new QVBoxLayout(picEfileMsg);
  auto *msg = new QLabel(InvitationText(agency), picEfileMsg);
  msg->setObjectName(QStringLiteral("lblMsg"));
  msg->setWordWrap(true);
  e->addWidget(msg);
  e->addWidget(new QLabel(QStringLiteral("Why e-file?\r\n     *  Track the status of filings 24/7\r\n     *  Easier correction "
                                         "process\r\n     *  Filings available for four years\r\n"),
                          picEfileMsg));
  v->addWidget(picEfileMsg);
  picEmailMsg = new QWidget(this);
  picEmailMsg->setObjectName(QStringLiteral("picEmailMsg"));
  auto *m = new QVBoxLayout(picEmailMsg);
  auto *email = new QLabel(QStringLiteral("The email you provided is already associated to an e-file account. "
                                          "If you have already signed up, please log in to access your account "
                                          "or click the <u>Forgot Password</u> link below to retrieve your password."),
                           picEmailMsg);
  email->setWordWrap(true);
  m->addWidget(email);
  // The "#" target only makes the text a link. Activating it runs the handler, which takes the
  // real address from lblWebsite.
  lblForgotPass = new QLabel(QStringLiteral("<a href=\"#\">Forgot Password</a>"), picEmailMsg);
  lblForgotPass->setObjectName(QStringLiteral("lblForgotPass"));
  lblForgotPass->setCursor(Qt::PointingHandCursor);
  connect(lblForgotPass, &QLabel::linkActivated, this, [this] { lblForgotPass_Click(); });
  m->addWidget(lblForgotPass);
  v->addWidget(picEmailMsg);
  chkDoNotShowEfileMsg = new QCheckBox(QStringLiteral("Do not show this message again"), this);
  chkDoNotShowEfileMsg->setObjectName(QStringLiteral("chkDoNotShowEfileMsg"));
  // Ticking turns the box's own text red and bold; unticking sets an empty style sheet, which
  // brings the normal look back.
  connect(chkDoNotShowEfileMsg, &QCheckBox::toggled, this, [this](bool on) {
    chkDoNotShowEfileMsg->setStyleSheet(on ? QStringLiteral("color: red; font-weight: bold") : QString());
  });
  v->addWidget(chkDoNotShowEfileMsg);
  auto *buttons = new QHBoxLayout;
  cmdEfile = new QPushButton(QStringLiteral("E-File"), this);
  cmdEfile->setObjectName(QStringLiteral("cmdEfile"));
  cmdNo = new QPushButton(QStringLiteral("Not Now"), this);
  cmdNo->setObjectName(QStringLiteral("cmdNo"));
  buttons->addWidget(cmdEfile);
  buttons->addWidget(cmdNo);
  v->addLayout(buttons);
  connect(cmdEfile, &QPushButton::clicked, this, [this] { cmdEfile_Click(); });
  connect(cmdNo, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
}

bool frmEfileMsg::ShowInvitation(const QString &agency) {
  frmEfileMsg w(agency);
  w.picEmailMsg->hide();
  platform::RunModal(w);
  // The dialog lives on the stack, so the choice is read from it after the modal run and before it
  // is destroyed.
  return w.EfileChosen;
}

void frmEfileMsg::ShowInvalidPassword(const QString &resetAddress) {
  frmEfileMsg w;
  // Must be set before the modal run, because the link's handler reads it while the dialog is
  // open.
  w.lblWebsite = resetAddress.trimmed();
  w.picEfileMsg->hide();
  w.chkDoNotShowEfileMsg->hide();
  w.cmdEfile->hide();
  // The caption is more than a label: cmdNo_Click compares it with "Not Now" to tell which message
  // is showing, so the two texts have to stay in step.
  w.cmdNo->setText(QStringLiteral("OK"));
  w.setWindowTitle(QStringLiteral("Invalid Email/Password Combination"));
  // Its one narrow text would make the window too narrow for its title.
  w.setMinimumWidth(w.fontMetrics().horizontalAdvance(w.windowTitle()) + 200);
  platform::RunModal(w);
}

// The column holds "0" for a ticked box, meaning the message is not wanted again, and "-1" for an
// unticked one.
void frmEfileMsg::storeChoice() {
  db().Execute(QStringLiteral("UPDATE LogFile SET EfileMsg = ?"), QStringLiteral("Update LogFile"),
               {chkDoNotShowEfileMsg->isChecked() ? QStringLiteral("0") : QStringLiteral("-1")});
}

void frmEfileMsg::cmdEfile_Click() {
  // The table is created only where it is absent, so existing account data stays, and this happens
  // before ShowInvitation returns true to its caller.
  if (!db().TableExists(QStringLiteral("EfileAccount"))) efile::CreateEfileAccount();
  storeChoice();
  EfileChosen = true;
  accept();
}

void frmEfileMsg::cmdNo_Click() {
  // Only the invitation's button clears the choice; under its "OK" caption the button leaves
  // EfileChosen alone.
  if (cmdNo->text() == QLatin1String("Not Now")) EfileChosen = false;
  storeChoice();
  reject();
}

void frmEfileMsg::lblForgotPass_Click() {
  // The reset page is opened only over an encrypted connection.
  const QString address = efileservice::SecureAddress(lblWebsite);
  // An empty result means there is no address to open: the click does nothing and the message
  // stays up.
  if (address.isEmpty()) return;
  // The modal message is closed first, since it would block input to the browser window opened
  // next. The address is already in a local variable by then.
  accept();
  frmWebBrowser::Open(address);
}

}  // namespace efile_ui
