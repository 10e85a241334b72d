#include "platform/report/previewwindow.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/modal.h"
#include "platform/prompt.h"

namespace report {

// The job's pages one under another, each painted only while in view.
class PageView : public QAbstractScrollArea {
 public:
  explicit PageView(const Job &job, QWidget *parent) : QAbstractScrollArea(parent), job_(job) {
    pages_ = std::max(1, report::pageCount(job));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(40);
  }

  int pages() const { return pages_; }
  // The job has more rows: more pages to scroll to, and those in view
  // painted again where they were not whole.
  void grow() {
    const int before = pages_;
    pages_ = std::max(1, report::pageCount(job_));
    if (pages_ == before) return;
    updateBars();
    if (verticalScrollBar()->value() / pitch() + 2 >= before) viewport()->update();
  }
  QPair<int, int> lastPainted() const { return painted_; }
  std::function<void()> onScroll, onPainted;

  // The page the user would say is shown, from 0: the one a turn of the
  // page went to, until the view is scrolled otherwise; else the page at
  // the top of the view, or the last page once the view is scrolled to its
  // end, since pages shorter than the view never reach its top.
  int shownPage() const {
    if (turnedTo_ >= 0) return turnedTo_;
    const QScrollBar *bar = verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() == bar->maximum()) return pages_ - 1;
    return std::clamp(bar->value() / pitch(), 0, pages_ - 1);
  }
  void showPage(int page) {
    turnedTo_ = std::clamp(page, 0, pages_ - 1);
    turning_ = true;
    verticalScrollBar()->setValue(turnedTo_ * pitch());
    turning_ = false;
  }

  // Fit the page's width (the default) or the whole page, or a zoom of it.
  void fitWidth() { setMode(Mode::Width, 1.0); }
  void fitPage() { setMode(Mode::Page, 1.0); }
  void zoom(double factor) { setMode(Mode::Zoom, std::clamp(scale() * factor, 0.05, 8.0)); }

 protected:
  // A new size moves the pages under the view: what is shown is then read
  // from where the view is.
  void resizeEvent(QResizeEvent *) override {
    turnedTo_ = -1;
    updateBars();
  }
  void scrollContentsBy(int, int) override {
    if (!turning_) turnedTo_ = -1;
    viewport()->update();
    if (onScroll) onScroll();
  }
  void paintEvent(QPaintEvent *event) override {
    QPainter painter(viewport());
    const QSize size = pageSize();
    const int y0 = verticalScrollBar()->value(), x0 = horizontalScrollBar()->value();
    const int first = std::clamp((y0 + event->rect().top()) / pitch(), 0, pages_ - 1);
    const int last = std::clamp((y0 + event->rect().bottom()) / pitch(), 0, pages_ - 1);
    const int left = std::max(kGap, (viewport()->width() - size.width()) / 2) - x0;
    for (int page = first; page <= last; ++page) {
      const QRect rect(left, page * pitch() + kGap - y0, size.width(), size.height());
      painter.fillRect(rect, Qt::white);
      painter.save();
      painter.setClipRect(rect);
      painter.setViewport(rect);
      painter.setWindow(0, 0, job_.layout.pageWidth, job_.layout.pageHeight);
      painter.setRenderHint(QPainter::Antialiasing, false);
      paintPage(job_, painter, page);
      painter.restore();
    }
    painted_ = {first + 1, last + 1};
    if (onPainted) onPainted();
  }

 private:
  enum class Mode { Width, Page, Zoom };
  static constexpr int kGap = 12;

  void setMode(Mode mode, double zoom) {
    const int top = shownPage();
    mode_ = mode;
    zoom_ = zoom;
    updateBars();
    showPage(top);
    viewport()->update();
  }
  // Screen pixels per twip.
  double scale() const {
    const double w = std::max(1, job_.layout.pageWidth), h = std::max(1, job_.layout.pageHeight);
    const QSize room = viewport()->size() - QSize(2 * kGap, 2 * kGap);
    switch (mode_) {
      case Mode::Width: return std::max(0.01, room.width() / w);
      case Mode::Page: return std::max(0.01, std::min(room.width() / w, room.height() / h));
      case Mode::Zoom: break;
    }
    return zoom_;
  }
  QSize pageSize() const {
    const double s = scale();
    return {std::max(1, int(std::lround(job_.layout.pageWidth * s))),
            std::max(1, int(std::lround(job_.layout.pageHeight * s)))};
  }
  int pitch() const { return pageSize().height() + kGap; }
  void updateBars() {
    const QSize size = pageSize();
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, pages_ * pitch() + kGap - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * kGap - viewport()->width()));
  }

  const Job &job_;
  int pages_ = 1;
  Mode mode_ = Mode::Width;
  double zoom_ = 1.0;
  QPair<int, int> painted_{0, 0};
  int turnedTo_ = -1;
  bool turning_ = false;
};

PreviewWindow::PreviewWindow(const Job &job, QWidget *parent) : QDialog(parent), job_(job) {
  setWindowTitle(job.title);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *toolbar = new QToolBar(this);
  view_ = new PageView(job, this);
  layout->addWidget(toolbar);
  layout->addWidget(view_, 1);

  // Saving comes first on the toolbar, so a narrow window never hides it.
  connect(toolbar->addAction(tr("Save as PDF...")), &QAction::triggered, this, [this] { savePdf(); });
  connect(toolbar->addAction(tr("Print...")), &QAction::triggered, this, [this] { printJob(); });
  toolbar->addSeparator();
  connect(toolbar->addAction(tr("First Page")), &QAction::triggered, this, [this] { showPage(1); });
  connect(toolbar->addAction(tr("Previous Page")), &QAction::triggered, this,
          [this] { showPage(currentPage() - 1); });
  page_ = new QSpinBox(toolbar);
  page_->setRange(1, view_->pages());
  page_->setKeyboardTracking(false);
  toolbar->addWidget(page_);
  of_ = new QLabel(tr(" of %1 ").arg(view_->pages()), toolbar);
  toolbar->addWidget(of_);
  connect(page_, &QSpinBox::valueChanged, this, [this](int page) {
    if (page != currentPage()) view_->showPage(page - 1);
  });
  connect(toolbar->addAction(tr("Next Page")), &QAction::triggered, this, [this] { showPage(currentPage() + 1); });
  connect(toolbar->addAction(tr("Last Page")), &QAction::triggered, this, [this] { showPage(pageCount()); });
  toolbar->addSeparator();
  // A new size keeps the page shown, and the box names it even where the
  // view did not need to scroll to keep it.
  connect(toolbar->addAction(tr("Fit Width")), &QAction::triggered, this, [this] {
    view_->fitWidth();
    pageShown();
  });
  connect(toolbar->addAction(tr("Fit Page")), &QAction::triggered, this, [this] {
    view_->fitPage();
    pageShown();
  });
  connect(toolbar->addAction(tr("Zoom In")), &QAction::triggered, this, [this] {
    view_->zoom(1.25);
    pageShown();
  });
  connect(toolbar->addAction(tr("Zoom Out")), &QAction::triggered, this, [this] {
    view_->zoom(0.8);
    pageShown();
  });
  view_->onScroll = [this] { pageShown(); };

  reader_ = new QTimer(this);
  reader_->setSingleShot(true);
  connect(reader_, &QTimer::timeout, this, [this] {
    if (readOn(false) && more_) reader_->start(0);
  });

  // As large as the screen allows, never past it.
  if (const QScreen *s = screen()) {
    const QRect room = s->availableGeometry();
    resize(qMin(room.width(), 900), room.height() - 40);
    move(room.topLeft());
  }
}

PreviewWindow::PreviewWindow(Job &job, RowFeed more, QWidget *parent) : PreviewWindow(static_cast<const Job &>(job), parent) {
  growing_ = &job;
  more_ = std::move(more);
  pagesGrew();
  // Reading on starts once the first page is on the screen: a slice that
  // takes long (one that sorts the rest of a list) then comes after it, not
  // before. A window the screen never shows starts a moment later. Armed
  // again after each slice, never while the feed itself waits on a
  // question to the user.
  constexpr int kUnshownMs = 250;
  const auto start = [this] {
    if (startedReading_) return;
    startedReading_ = true;
    reader_->start(0);
  };
  view_->onPainted = start;
  QTimer::singleShot(kUnshownMs, this, start);
}

bool PreviewWindow::readOn(bool all) {
  if (!more_) return !stopped_;
  // A slice short enough that the window answers clicks and scrolling
  // between slices.
  constexpr qint64 kSliceMs = 25;
  QElapsedTimer slice;
  slice.start();
  Feed fed = Feed::More;
  do fed = more_(*growing_);
  while (fed == Feed::More && (all || slice.elapsed() < kSliceMs));
  if (fed != Feed::More) more_ = {};
  pagesGrew();
  if (fed == Feed::Stop) {
    stopped_ = true;
    reject();
    return false;
  }
  if (!more_) setWindowTitle(job_.title);
  return true;
}

void PreviewWindow::pagesGrew() {
  view_->grow();
  page_->setRange(1, view_->pages());
  of_->setText(more_ ? tr(" of %1\u2026 ").arg(view_->pages()) : tr(" of %1 ").arg(view_->pages()));
}

int PreviewWindow::pageCount() const { return view_->pages(); }

int PreviewWindow::currentPage() const { return view_->shownPage() + 1; }

void PreviewWindow::showPage(int page) {
  view_->showPage(page - 1);
  pageShown();
}

QPair<int, int> PreviewWindow::pagesLastPainted() const { return view_->lastPainted(); }

void PreviewWindow::pageShown() {
  const QSignalBlocker quiet(page_);
  page_->setValue(currentPage());
}

void PreviewWindow::savePdf() {
  // The file holds every page: the rest of the rows are read first.
  if (!readOn(true)) return;
  const auto path =
      prompt::saveFileName(tr("Save as PDF"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                           tr("PDF files (*.pdf)"), SafeFileName(job_.title) + QStringLiteral(".pdf"));
  if (!path) return;
  const Outcome outcome = renderPdf(job_, *path);
  if (!outcome) prompt::msgBox(outcome.description, prompt::Exclamation);
}

void PreviewWindow::printJob() {
  if (!readOn(true)) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(job_.title);
  if (!prompt::printerDialog(&printer, tr("Print"))) return;
  const Outcome outcome = print(job_, printer);
  if (!outcome) prompt::msgBox(outcome.description, prompt::Exclamation);
}

namespace {

Presenter &presenter() {
  static Presenter p;
  return p;
}

}  // namespace

void setPreviewPresenter(Presenter p) { presenter() = std::move(p); }

void preview(const Job &job) {
  if (presenter()) {
    presenter()(job);
    return;
  }
  PreviewWindow window(job);
  platform::RunModal(window);
}

bool preview(Job &job, const RowFeed &more) {
  if (presenter()) {
    Feed fed = Feed::More;
    while (fed == Feed::More) fed = more(job);
    if (fed == Feed::Stop) return false;
    presenter()(job);
    return true;
  }
  PreviewWindow window(job, more);
  platform::RunModal(window);
  return !window.stopped();
}

}  // namespace report
