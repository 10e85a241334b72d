#pragma once
// The preview of a job. Its pages are painted from the job's rows as they
// come into view, so the window holds the rows and no page however long the
// job: the first page shows at once. It prints the job or saves it as a PDF.
#include <QDialog>

#include "platform/report/render.h"

class QAbstractScrollArea;
class QLabel;
class QSpinBox;

namespace report {

class PageView;

class PreviewWindow : public QDialog {
 public:
  // The job must outlive the window.
  explicit PreviewWindow(const Job &job, QWidget *parent = nullptr);

  int pageCount() const;
  // The page at the top of the view, counted from 1.
  int currentPage() const;
  void showPage(int page);
  // The pages (from 1) the view painted the last time it was painted.
  QPair<int, int> pagesLastPainted() const;

 private:
  void savePdf();
  void printJob();
  void pageShown();

  const Job &job_;
  PageView *view_ = nullptr;
  QSpinBox *page_ = nullptr;
  QLabel *of_ = nullptr;
};

}  // namespace report
