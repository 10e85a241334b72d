#pragma once
// The return in work as nothing but its document: the session's commands
// run on it with no widget, through the document saves and checks a type's
// screen uses (the form table's saves with the type's rules unless a type
// gives its own).
#include <functional>

#include "data/statements.h"
#include "forms/formdata/documentsave.h"
#include "forms/formscreen.h"
#include "payees/payeerecord.h"

struct DocumentSteps {
  using Step = std::function<bool(work::ReturnDocument &)>;
  Step verify = [](work::ReturnDocument &) { return true; };
  Step insert, update, saveNew;
  // The W-2's rebuild of its payer's W-3 when a payer is chosen in the work
  // followed (none: nothing).
  std::function<void(const work::ReturnDocument &)> w3Task;

  // The form table's saves of the form with its rules, a new payee's
  // PERSON row made.
  static DocumentSteps TableSaves(const formtable::Entry &form, formdata::SaveRules rules = {}) {
    DocumentSteps s;
    s.insert = [&form](work::ReturnDocument &doc) {
      return formdata::InsertDocument(form, doc, formdata::ValuesOf(form, doc)).ok();
    };
    s.update = [&form, rules](work::ReturnDocument &doc) {
      return formdata::UpdateDocument(form, doc, formdata::ValuesOf(form, doc), rules).ok();
    };
    s.saveNew = [&form, rules](work::ReturnDocument &doc) {
      return formdata::SaveNewDocument(form, doc, formdata::ValuesOf(form, doc), formdata::RecipientRow::Insert, rules)
          .ok();
    };
    return s;
  }
};

class DocumentView : public FormScreen {
 public:
  DocumentView(const formtable::Entry &form, work::ReturnDocument doc, DocumentSteps steps)
      : form_(form), doc_(std::move(doc)), steps_(std::move(steps)) {}

  QWidget *Window() override { return nullptr; }
  work::ReturnDocument Document() const override { return doc_; }
  bool Verify(Checking = Checking::Listed) override { return steps_.verify(doc_); }
  SaveResult Write(Writing what) override {
    const auto kept = [](bool ok) { return ok ? SaveResult::Saved : SaveResult::NothingKept; };
    switch (what) {
      case Writing::Insert: return kept(steps_.insert(doc_));
      case Writing::Update: return kept(steps_.update(doc_));
      case Writing::SaveNew: return kept(steps_.saveNew(doc_));
      case Writing::Delete: break;
    }
    return SaveResult::Saved;
  }
  void follow(work::WorkInHand *work) override {
    FormScreen::follow(work);
    if (work && steps_.w3Task)
      QObject::connect(work, &work::WorkInHand::payerChosen, [this] { steps_.w3Task(doc_); });
  }
  void FlashCaption(const QString &) override {}
  void Clear(Clearing = Clearing::Every) override {}
  const formtable::Entry &Type() const override { return form_; }
  void Show(const work::ReturnDocument &doc) override { doc_.heldTin = doc.heldTin; }
  bool ShowPayer(const QString &) override { return true; }
  void ShowNew(const payees::PayeeRecord &payee, const QString &) override { doc_.heldTin = payee.SSN; }
  bool DataEditted() override { return false; }

 private:
  const formtable::Entry &form_;
  work::ReturnDocument doc_;
  DocumentSteps steps_;
};

// Every column of the rows the statement selects, by name.
inline QString Rows(const QString &select) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::Compared, select)) return QStringLiteral("(unreadable)");
  QStringList rows;
  for (; !snap->eof(); snap->moveNext()) {
    QStringList row;
    for (int i = 0; i < snap->fieldCount(); ++i) row << snap->fieldName(i) + '=' + snap->value(i).toString();
    rows << row.join('|');
  }
  db().CloseSnap(snap);
  return rows.join('\n');
}
