#pragma once
// The preview of a job. Its pages are painted from the job's rows as they
// come into view, so the window holds the rows and no page however long the
// job: the first page shows at once. A job whose rows are still being read
// shows the pages it has while the rest are read on between the user's
// clicks. It prints the job or saves it as a PDF.
#include <QDialog>

#include "platform/report/render.h"

class QAbstractScrollArea;
class QLabel;
class QSpinBox;
class QTimer;

namespace report {

class PageView;

class PreviewWindow : public QDialog {
 public:
  // The job must outlive the window.
  explicit PreviewWindow(const Job &job, QWidget *parent = nullptr);
  // The job grows by `more` until it says the last rows are in; the
  // window closes itself when it says stop.
  PreviewWindow(Job &job, RowFeed more, QWidget *parent = nullptr);

  // The pages of the rows read so far.
  int pageCount() const;
  // Rows are still being read.
  bool isLoading() const { return bool(more_); }
  // The feed said stop: the job was not to be shown after all.
  bool stopped() const { return stopped_; }
  // The page shown, counted from 1: the one the last turn of the page went
  // to until the view is scrolled, else the page at the top of the view,
  // or the last page when the view is scrolled to its end.
  int currentPage() const;
  void showPage(int page);
  // The pages (from 1) the view painted the last time it was painted.
  QPair<int, int> pagesLastPainted() const;

 private:
  void savePdf();
  void printJob();
  void pageShown();
  // Reads on for a moment; reads to the end with `all`. False when the
  // feed stopped.
  bool readOn(bool all);
  void pagesGrew();

  const Job &job_;
  Job *growing_ = nullptr;
  RowFeed more_;
  QTimer *reader_ = nullptr;
  bool startedReading_ = false;
  bool stopped_ = false;
  PageView *view_ = nullptr;
  QSpinBox *page_ = nullptr;
  QLabel *of_ = nullptr;
};

// Shows the job in a preview window. Tests install a presenter in place of
// the window; nullptr restores it.
using Presenter = std::function<void(const Job &job)>;
void setPreviewPresenter(Presenter presenter);
void preview(const Job &job);

// Shows the job at once, its rows read on by `more` while the window waits
// for the user; a presenter gets the job once every row is in, and nothing
// when the feed stops. False when the feed stopped.
bool preview(Job &job, const RowFeed &more);

}  // namespace report
