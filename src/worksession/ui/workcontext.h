#pragma once
// The main window's work session: the one the windows it opens share. The
// selection window runs its commands on it, and every other window that
// works on the same payer and form (the print, payer and transmittal
// screens, the status panels) reads it and follows its signals. It is found
// from any widget of the main window with Of.
#include "worksession/session.h"

class QWidget;

class WorkContext : public work::Session {
  Q_OBJECT
 public:
  explicit WorkContext(QObject *parent = nullptr) : work::Session(parent) {}

  // The context of the window a widget stands in: the one its window (or,
  // for a dialog, the window the dialog stands over) owns as a child; null
  // outside such a window.
  static WorkContext *Of(const QWidget *widget);
};
