#pragma once
// The picture behind every child window of the main window. It fills the
// main window's work area and stays beneath the child windows.
#include <QWidget>

class frmBackground : public QWidget {
  Q_OBJECT
 public:
  explicit frmBackground(QWidget *workArea);

 protected:
  void paintEvent(QPaintEvent *event) override;
};
