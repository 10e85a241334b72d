#pragma once
// The entries of one recipient list as the window holds them: per row its
// keys and where its stored texts (TIN, first and last name, name line 2)
// lie in one block of UTF-8 shared by the whole list. An entry's text is
// made when it is asked for, so a list of a hundred thousand holds no
// string per row; it is sorted again in place by the same keys the
// database orders by (the columns' NOCASE collation, then PersID).
// Copies share the rows and the block until one of them changes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>

namespace payees {

class RecipientRows {
 public:
  // How an entry's text is laid out.
  enum class Layout : quint8 {
    General,     // 1098, 1099, 5498 families
    Individual,  // SSN-form payees
    W2C,         // the W-2c candidates
    Texts,       // texts given whole (a transmittal's lists)
  };
  // The stored column the rows are ordered by; it also chooses the text's
  // name order (first name first, company name first, or last name first).
  enum class Order : quint8 { Tin, FirstName, LastName, CompanyName };
  enum Field : quint8 { kTin, kFirst, kLast, kName2, kFields };

  RecipientRows() = default;
  RecipientRows(Layout layout, bool upper, Order order) : layout_(layout), upper_(upper), order_(order) {}
  // Entries that are these texts, with no keys.
  static RecipientRows Texts(const QStringList &texts);

  // Adds a row from its stored values (UTF-8 as stored; a null view for a
  // null). `textual` is false when one of them was stored as no text (a
  // number or a blob, given here as its text): such a list is not sorted
  // in memory, where it would not order as the database does.
  void add(const QByteArrayView (&fields)[kFields], bool textual, int persId, int tempId);
  // No rows, and the room they took let go.
  void clear() { *this = RecipientRows(); }
  // Lets go of room reserved beyond the rows.
  void squeeze();

  qsizetype size() const { return rows_.size(); }
  bool isEmpty() const { return rows_.isEmpty(); }
  Layout layout() const { return layout_; }
  Order order() const { return order_; }
  // The entry's text as the list shows it.
  QString text(qsizetype i) const;
  // The TIN as stored.
  QString tin(qsizetype i) const;
  int persId(qsizetype i) const { return rows_[i].persId; }
  int tempId(qsizetype i) const { return rows_[i].tempId; }
  // The rows at these positions, in the order given, sharing this list's texts.
  RecipientRows subset(const QList<int> &positions) const;
  // True when both are the very same rows (shared, or both empty).
  bool sameAs(const RecipientRows &other) const;

  // Orders the rows by the option's column, then PersID, as a fill in that
  // order would (rows equal in both keep their order); their texts follow
  // the option. False, with nothing changed, when the list cannot be
  // sorted in memory (a value stored as no text, or texts given whole).
  bool sortBy(Order order);

 private:
  struct Row {
    quint32 at = 0;               // the first field's first byte in chars_
    quint32 length[kFields] = {};  // each field's bytes, one after the other
    quint8 nulls = 0;             // bit f: field f is null
    int persId = 0, tempId = 0;
  };
  QByteArrayView field(const Row &row, int f) const;
  QString shown(const Row &row, int f) const;

  QVector<Row> rows_;
  QByteArray chars_;
  Layout layout_ = Layout::General;
  bool upper_ = false;
  bool textual_ = true;
  Order order_ = Order::Tin;
};

}  // namespace payees
