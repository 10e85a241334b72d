#pragma once
// The "Text Import Wizard": the delimiter, the text qualifier and whether
// the first line holds field names, with a preview of the file's first
// lines. Process accepts the dialog; the import screen then loads and
// posts the file with the choices made.
#include <QDialog>

#include "import/runimport.h"
#include "platform/sheet/delimited.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace imports_ui {

class FrmImportTextFile : public QDialog {
  Q_OBJECT
 public:
  // breaks: where a qualified field may hold a line break, as the import
  // reads the file; columns: the template's, by whose names the import
  // finds the line of names.
  FrmImportTextFile(const QString &sourcePath, const sheet::LineBreaks &breaks, QWidget *parent = nullptr,
                    QStringList columns = {});

  QRadioButton *optDelimiter[3] = {};
  QComboBox *cboQualifier = nullptr;
  // The file's encoding: the one found first, marked so, and the others
  // to choose; the preview follows the choice.
  QComboBox *cboEncoding = nullptr;
  QCheckBox *chkFirstRow = nullptr;
  QTableWidget *flxPreview = nullptr;
  QPushButton *cmdFinish = nullptr;

  // Fills the preview with the file split at the delimiter; Process is
  // offered once a preview was built.
  void LoadPreview(QChar delimiter);
  void optDelimiter_Click(int index);
  void chkFirstRow_Click();
  void cmdFinish_Click();

  // The choices the file is loaded with.
  imports::TextOptions Options() const;

 private:
  QString qualifier() const;
  std::optional<sheet::TextEncoding> encoding() const;
  std::optional<sheet::TextEncoding> found_;
  QString source_;
  sheet::LineBreaks breaks_;
  QStringList columns_;
  int choice_ = 0;       // 0 tab, 1 semicolon, 2 comma
  QChar lastDelimiter_;  // of the last preview
};

}  // namespace imports_ui
