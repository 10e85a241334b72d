// .ods workbooks through orcus: our own import factory keeps the raw cells
// of the wanted rows of the wanted sheet only, no model of the workbook.
// The sheet's rows are held until the file has been read, as its cell
// formats come after them.
#include <QVector>
#include <map>
#include <memory>
#include <optional>
#include <orcus/orcus_ods.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <vector>

#include "platform/sheet/limits.h"
#include "platform/sheet/numberformat.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/ziparchive.h"

namespace sheet {

namespace {

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A cell's text, no longer than a cell is kept (limits.h).
QString CellText(std::string_view s) {
  QString text = Q(s.substr(0, size_t(kMaxCellBytes)));
  CapCell(text);
  return text;
}

class Strings : public iface::import_shared_strings {
 public:
  size_t append(std::string_view s) override {
    list_.push_back(CellText(s));
    return list_.size() - 1;
  }
  size_t add(std::string_view s) override {
    const QString q = CellText(s);
    auto it = index_.find(q);
    if (it != index_.end()) return it->second;
    const size_t i = append(s);
    index_[q] = i;
    return i;
  }
  void set_segment_font(size_t) override {}
  void set_segment_bold(bool) override {}
  void set_segment_italic(bool) override {}
  void set_segment_font_name(std::string_view) override {}
  void set_segment_font_size(double) override {}
  void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void append_segment(std::string_view s) override {
    if (segments_.size() <= kMaxCellLength) segments_ += CellText(s);
    CapCell(segments_);
  }
  size_t commit_segments() override {
    list_.push_back(segments_);
    segments_.clear();
    return list_.size() - 1;
  }
  QString at(size_t i) const { return i < list_.size() ? list_[i] : QString(); }

 private:
  std::vector<QString> list_;
  std::map<QString, size_t> index_;
  QString segments_;
};

// Of the styles, only the number formats and the cell formats that name
// them are kept.
class Styles : public iface::import_styles {
 public:
  QString CodeOfXf(size_t xf) const { return formats_.CodeOf(xf); }

  void set_font_count(size_t) override {}
  void set_font_bold(bool) override {}
  void set_font_italic(bool) override {}
  void set_font_name(std::string_view) override {}
  void set_font_size(double) override {}
  void set_font_underline(ss::underline_t) override {}
  void set_font_underline_width(ss::underline_width_t) override {}
  void set_font_underline_mode(ss::underline_mode_t) override {}
  void set_font_underline_type(ss::underline_type_t) override {}
  void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void set_strikethrough_style(ss::strikethrough_style_t) override {}
  void set_strikethrough_type(ss::strikethrough_type_t) override {}
  void set_strikethrough_width(ss::strikethrough_width_t) override {}
  void set_strikethrough_text(ss::strikethrough_text_t) override {}
  size_t commit_font() override { return fonts_++; }
  void set_fill_count(size_t) override {}
  void set_fill_pattern_type(ss::fill_pattern_t) override {}
  void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  size_t commit_fill() override { return fills_++; }
  void set_border_count(size_t) override {}
  void set_border_style(ss::border_direction_t, ss::border_style_t) override {}
  void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                        ss::color_elem_t) override {}
  void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
  size_t commit_border() override { return borders_++; }
  void set_cell_hidden(bool) override {}
  void set_cell_locked(bool) override {}
  void set_cell_print_content(bool) override {}
  void set_cell_formula_hidden(bool) override {}
  size_t commit_cell_protection() override { return protections_++; }
  void set_number_format_count(size_t) override {}
  void set_number_format_identifier(size_t id) override { pendingId_ = id; }
  void set_number_format_code(std::string_view s) override { pendingCode_ = Q(s); }
  size_t commit_number_format() override {
    // .ods names its formats only by position.
    const size_t id = pendingId_ ? *pendingId_ : 10000 + committedFormats_;
    formats_.AddNumberFormat(id, pendingCode_);
    pendingId_.reset();
    pendingCode_.clear();
    return committedFormats_++;
  }
  void set_cell_xf_count(size_t) override {}
  void set_cell_style_xf_count(size_t) override {}
  void set_dxf_count(size_t) override {}
  void set_xf_font(size_t) override {}
  void set_xf_fill(size_t) override {}
  void set_xf_border(size_t) override {}
  void set_xf_protection(size_t) override {}
  void set_xf_number_format(size_t index) override { pendingXf_ = index; }
  void set_xf_style_xf(size_t) override {}
  void set_xf_apply_alignment(bool) override {}
  void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
  void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
  size_t commit_cell_xf() override {
    formats_.AddCellFormat(pendingXf_);
    pendingXf_ = 0;
    return cellXfs_++;
  }
  size_t commit_cell_style_xf() override {
    pendingXf_ = 0;
    return styleXfs_++;
  }
  size_t commit_dxf() override {
    pendingXf_ = 0;
    return dxfs_++;
  }
  void set_cell_style_count(size_t) override {}
  void set_cell_style_name(std::string_view) override {}
  void set_cell_style_xf(size_t) override {}
  void set_cell_style_builtin(size_t) override {}
  void set_cell_style_parent_name(std::string_view) override {}
  size_t commit_cell_style() override { return cellStyles_++; }

 private:
  CellFormats formats_;
  std::optional<size_t> pendingId_;
  QString pendingCode_;
  size_t pendingXf_ = 0;
  size_t committedFormats_ = 0, cellXfs_ = 0, fonts_ = 0, fills_ = 0, borders_ = 0, protections_ = 0, styleXfs_ = 0, dxfs_ = 0,
         cellStyles_ = 0;
};

// A cell as the parser gave it; turned into text when its row is done.
struct Cell {
  enum Type : quint8 { Empty, String, Number, Bool, Text } type = Empty;
  bool hasXf = false;
  quint32 xf = 0;
  quint32 stringId = 0;  // String: shared string; Text: index into the sheet's own texts
  double number = 0;
};

class Sheet;

class Formula : public iface::import_formula {
 public:
  explicit Formula(Sheet &sheet) : sheet_(sheet) {}
  void set_position(ss::row_t row, ss::col_t col) override {
    row_ = row;
    col_ = col;
    result_ = Cell{};
    text_.clear();
  }
  void set_formula(ss::formula_grammar_t, std::string_view) override {}
  void set_shared_formula_index(size_t) override {}
  void set_result_string(std::string_view value) override;
  void set_result_value(double value) override {
    result_.type = Cell::Number;
    result_.number = value;
  }
  void set_result_bool(bool value) override {
    result_.type = Cell::Bool;
    result_.number = value ? 1 : 0;
  }
  void set_result_empty() override { result_.type = Cell::Empty; }
  void commit() override;

 private:
  Sheet &sheet_;
  ss::row_t row_ = 0;
  ss::col_t col_ = 0;
  Cell result_;
  QString text_;
};

class Sheet : public iface::import_sheet {
 public:
  Sheet(RowFeeder &feeder, const Strings &strings, const Styles &styles)
      : feeder_(feeder), strings_(strings), styles_(styles), formula_(*this) {}
  ~Sheet() override = default;

  iface::import_formula *get_formula() override { return &formula_; }

  void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
    if (Cell *c = At(row, col)) {
      c->type = Cell::Text;
      c->stringId = AddText(CellText(s));
    }
  }
  void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override {
    if (Cell *c = At(row, col)) {
      c->type = Cell::String;
      c->stringId = sindex;
    }
  }
  void set_value(ss::row_t row, ss::col_t col, double value) override {
    if (Cell *c = At(row, col)) {
      c->type = Cell::Number;
      c->number = value;
    }
  }
  void set_bool(ss::row_t row, ss::col_t col, bool value) override {
    if (Cell *c = At(row, col)) {
      c->type = Cell::Bool;
      c->number = value ? 1 : 0;
    }
  }
  void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                     double second) override {
    if (Cell *c = At(row, col)) {
      QString text = QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year);
      if (hour || minute || second) text += QStringLiteral(" %1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
      c->type = Cell::Text;
      c->stringId = AddText(text);
    }
  }
  void set_format(ss::row_t row, ss::col_t col, size_t xf_index) override {
    if (Cell *c = At(row, col)) {
      c->hasXf = true;
      c->xf = quint32(xf_index);
    }
  }
  void set_format(ss::row_t row_start, ss::col_t col_start, ss::row_t row_end, ss::col_t col_end,
                  size_t xf_index) override {
    ranges_.push_back({row_start, col_start, row_end, col_end, xf_index});
  }
  void fill_down_cells(ss::row_t src_row, ss::col_t src_col, ss::row_t range_size) override {
    Cell *src = At(src_row, src_col);
    if (!src) return;
    const Cell copy = *src;
    for (ss::row_t r = 1; r <= range_size; ++r)
      if (Cell *c = At(src_row + r, src_col)) *c = copy;
  }
  ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

  // A formula's result; a text result is given apart.
  void Put(ss::row_t row, ss::col_t col, const Cell &value, const QString &text) {
    if (Cell *c = At(row, col)) {
      const bool hasXf = c->hasXf;
      const quint32 xf = c->xf;
      *c = value;
      if (value.type == Cell::Text) c->stringId = AddText(text);
      if (hasXf) {
        c->hasXf = true;
        c->xf = xf;
      }
    }
  }
  quint32 AddText(const QString &text) {
    texts_.push_back(text);
    return quint32(texts_.size() - 1);
  }
  // Every row still kept, in order, as text.
  void Done() {
    HandOnBefore(feeder_.rows());
    // The sheet goes on past the rows wanted: its empty rows up to there count.
    if (pastLimit_) feeder_.Row(feeder_.rows(), {});
  }

 private:
  struct Range {
    ss::row_t r1;
    ss::col_t c1;
    ss::row_t r2;
    ss::col_t c2;
    size_t xf;
  };

  // The kept rows above `row`, in order, as text.
  void HandOnBefore(ss::row_t row) {
    while (!rows_.empty() && rows_.begin()->first < row) {
      auto first = rows_.begin();
      QStringList texts;
      texts.reserve(first->second.size());
      for (int col = 0; col < first->second.size(); ++col) texts << Text(first->second[col], first->first, col);
      const ss::row_t index = first->first;
      rows_.erase(first);
      feeder_.Row(index, texts);
    }
    if (rows_.empty()) texts_.clear();
  }

  // The cell being filled, or null for one outside the rows and columns
  // wanted.
  Cell *At(ss::row_t row, ss::col_t col) {
    if (row >= feeder_.rows()) pastLimit_ = true;
    if (row < 0 || row >= feeder_.rows() || col < 0 || col >= feeder_.columns()) return nullptr;
    auto it = rows_.find(row);
    if (it == rows_.end()) it = rows_.emplace(row, QVector<Cell>()).first;
    QVector<Cell> &cells = it->second;
    if (cells.size() <= col) cells.resize(col + 1);
    return &cells[col];
  }

  QString Text(const Cell &c, ss::row_t row, ss::col_t col) const {
    switch (c.type) {
      case Cell::Empty: return {};
      case Cell::String: return strings_.at(c.stringId);
      case Cell::Text: return c.stringId < texts_.size() ? texts_[c.stringId] : QString();
      case Cell::Bool: return c.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      case Cell::Number: {
        size_t xf = c.hasXf ? c.xf : 0;
        if (!c.hasXf)
          for (const Range &r : ranges_)
            if (row >= r.r1 && row <= r.r2 && col >= r.c1 && col <= r.c2) xf = r.xf;
        return feeder_.NumberText(col, c.number, styles_.CodeOfXf(xf));
      }
    }
    return {};
  }

  RowFeeder &feeder_;
  const Strings &strings_;
  const Styles &styles_;
  Formula formula_;
  std::map<ss::row_t, QVector<Cell>> rows_;
  std::vector<QString> texts_;
  std::vector<Range> ranges_;
  bool pastLimit_ = false;  // a cell below the rows wanted was seen
};

void Formula::set_result_string(std::string_view value) {
  result_.type = Cell::Text;
  text_ = CellText(value);
}

void Formula::commit() { sheet_.Put(row_, col_, result_, text_); }

// Every other sheet: its cells are passed over.
class Ignored : public iface::import_sheet {
 public:
  void set_auto(ss::row_t, ss::col_t, std::string_view) override {}
  void set_string(ss::row_t, ss::col_t, ss::string_id_t) override {}
  void set_value(ss::row_t, ss::col_t, double) override {}
  void set_bool(ss::row_t, ss::col_t, bool) override {}
  void set_date_time(ss::row_t, ss::col_t, int, int, int, int, int, double) override {}
  void set_format(ss::row_t, ss::col_t, size_t) override {}
  void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
  void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
  ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }
};

// "A1", "$B$2", "Sheet1!A1:C3" as row and column numbers from 0.
class References : public iface::import_reference_resolver {
 public:
  ss::src_address_t resolve_address(std::string_view address) override {
    QString a = Q(address);
    const int bang = a.lastIndexOf(u'!');
    if (bang >= 0) a = a.mid(bang + 1);
    a.remove(u'$');
    ss::src_address_t out{0, 0, 0};
    int i = 0, col = 0;
    while (i < a.size() && a[i].isLetter()) col = col * 26 + (a[i++].toUpper().unicode() - 'A' + 1);
    out.column = col - 1;
    out.row = a.mid(i).toInt() - 1;
    return out;
  }
  ss::src_range_t resolve_range(std::string_view range) override {
    const QString r = Q(range);
    const int colon = r.indexOf(u':');
    const QByteArray first = (colon < 0 ? r : r.left(colon)).toUtf8();
    const QByteArray last = (colon < 0 ? r : r.mid(colon + 1)).toUtf8();
    return {resolve_address(std::string_view(first.constData(), size_t(first.size()))),
            resolve_address(std::string_view(last.constData(), size_t(last.size())))};
  }
};

class Factory : public iface::import_factory {
 public:
  Factory(const QString &sheetName, RowFeeder &feeder) : name_(sheetName), sheet_(feeder, strings_, styles_) {}
  iface::import_shared_strings *get_shared_strings() override { return &strings_; }
  iface::import_styles *get_styles() override { return &styles_; }
  iface::import_reference_resolver *get_reference_resolver(ss::formula_ref_context_t) override { return &refs_; }
  iface::import_sheet *append_sheet(ss::sheet_t index, std::string_view name) override {
    if (!found_ && SheetNamed(Q(name), name_)) {
      found_ = true;
      index_ = index;
      return &sheet_;
    }
    return &ignored_;
  }
  iface::import_sheet *get_sheet(std::string_view name) override {
    return found_ && SheetNamed(Q(name), name_) ? static_cast<iface::import_sheet *>(&sheet_) : &ignored_;
  }
  iface::import_sheet *get_sheet(ss::sheet_t index) override {
    return found_ && index == index_ ? static_cast<iface::import_sheet *>(&sheet_) : &ignored_;
  }
  void finalize() override {}
  bool found() const { return found_; }
  void Done() { sheet_.Done(); }

 private:
  QString name_;
  Strings strings_;
  Styles styles_;
  Sheet sheet_;
  Ignored ignored_;
  References refs_;
  bool found_ = false;
  ss::sheet_t index_ = -1;
};

}  // namespace

ReadResult ReadOds(const QString &path, const QString &sheetName, RowFeeder &feeder) {
  // orcus takes a part's declared size at its word and makes room for it
  // all: the sizes are checked here first, as the .xlsx reader checks them.
  try {
    ZipArchive zip(path);
    if (zip.LargestPart() > kMaxPartSize)
      return {ReadStatus::CannotOpen, QStringLiteral("The workbook %1 could not be read (a part of it is larger than %2 MB).")
                                          .arg(path)
                                          .arg(kMaxPartSize >> 20)};
  } catch (const ZipError &e) {
    return {ReadStatus::CannotOpen,
            QStringLiteral("The workbook %1 could not be read (%2).").arg(path, QString::fromUtf8(e.what()))};
  }
  Factory factory(sheetName, feeder);
  try {
    orcus::orcus_ods reader(&factory);
    reader.read_file(path.toStdString());
  } catch (const std::exception &e) {
    return {ReadStatus::CannotOpen,
            QStringLiteral("The workbook %1 could not be read (%2).").arg(path, QString::fromUtf8(e.what()))};
  }
  factory.Done();
  if (!factory.found())
    return {ReadStatus::NoSheet, QStringLiteral("The workbook has no sheet named %1.").arg(sheetName)};
  return {};
}

}  // namespace sheet
