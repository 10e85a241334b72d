#pragma once
// A benchmark's watch over the preview window a run opens: when its first
// page is painted and when its last row is in, then the window is closed.
// Polled from the run's own event loop, as a person's eye would meet it:
// the pages are those the window itself painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "platform/report/previewwindow.h"

struct PreviewWatch {
  double firstPage = 0;  // seconds from start() to the first page painted
  double allPages = 0;   // seconds from start() to the last row read
  int pagesAtFirst = 0;  // the pages the window had when it showed page 1
  int pages = 0;         // the pages it had at the end
  std::function<void()> atFirst, atAll;       // marks of the caller's own, at the same moments
  std::function<void(report::PreviewWindow &)> beforeClose;

  PreviewWatch() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
  }
  void start() {
    firstPage = 0;
    poll_.start(1);
    clock_.start();
  }
  void stop() { poll_.stop(); }

 private:
  void look() {
    auto *window = dynamic_cast<report::PreviewWindow *>(QApplication::activeModalWidget());
    if (!window) return;
    if (firstPage == 0) {
      // The window's own paint, as the screen shows it: a grab would paint
      // the whole window once more into a new image of its own.
      if (window->pagesLastPainted().first != 1) return;
      firstPage = clock_.nsecsElapsed() / 1e9;
      if (atFirst) atFirst();
      pagesAtFirst = window->pageCount();
    }
    if (window->isLoading()) return;
    allPages = clock_.nsecsElapsed() / 1e9;
    if (atAll) atAll();
    if (beforeClose) beforeClose(*window);
    pages = window->pageCount();
    window->reject();
  }

  QTimer poll_;
  QElapsedTimer clock_;
};
