#pragma once
// The e-file notice "E-File", modal, in one of two faces: the invitation
// to e-file instead of printing Copy A (with "Do not show this message
// again"), and the notice that the e-mail address already has an account,
// with the link to the password-reset page.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace efile_ui {

class frmEfileMsg : public QDialog {
 public:
  // The invitation after Copy A to the agency ("SSA", "IRS") was printed;
  // true when the user chose "E-File". The choice of seeing it again is
  // stored in LogFile.EfileMsg.
  static bool ShowInvitation(const QString &agency);
  // What the invitation says, Copy A's agency named.
  static QString InvitationText(const QString &agency);
  // The notice of an address that has an account; the link opens the reset
  // page (https only).
  static void ShowInvalidPassword(const QString &resetAddress);

  QWidget *picEfileMsg = nullptr, *picEmailMsg = nullptr;
  QCheckBox *chkDoNotShowEfileMsg = nullptr;
  QLabel *lblForgotPass = nullptr;
  QPushButton *cmdEfile = nullptr, *cmdNo = nullptr;
  QString lblWebsite;
  bool EfileChosen = false;

  void cmdEfile_Click();
  void cmdNo_Click();
  void lblForgotPass_Click();

 private:
  explicit frmEfileMsg(const QString &agency = QStringLiteral("IRS"));
  void storeChoice();
};

}  // namespace efile_ui
