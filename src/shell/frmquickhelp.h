#pragma once
// The quick-help panel: a picture and the link "Quick Help" docked at the
// bottom left of the main window's work area. Either opens the quick
// reference "QuickHelp.pdf" of the program folder in the user's PDF viewer.
// It stays loaded for the life of the main window.
#include <QPointer>
#include <QWidget>

class QLabel;

class frmQuickHelp : public QWidget {
  Q_OBJECT
 public:
  // The quick reference beside the program.
  static const QString kDocument;

  // Loads the panel (one at a time) as a child window of the main window,
  // docked at the bottom left of background (when given).
  static frmQuickHelp *Show(QWidget *background);
  static frmQuickHelp *Loaded();

  QLabel *picHelp = nullptr;
  QLabel *lblHelp = nullptr;

  void lblHelp_Click();
  void picHelp_Click() { lblHelp_Click(); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  frmQuickHelp();
  void Form_Load(QWidget *background);
  // At the bottom left of the background, at the panel's own size.
  void Dock();
  // Under every window of the work area, over its picture: the panel never
  // covers a window's buttons.
  void Sink();

  QPointer<QWidget> background_;
};
