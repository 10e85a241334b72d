#include "data/bindtemplate.h"

#include "data/richconst_common.h"
#include "data/richconst_format.h"
#include "platform/prompt.h"

namespace bindtemplate {

const QString kCr = QStringLiteral("\r");
const QString kImproper = QStringLiteral(" : ERROR - Improperly formatted SQL statement passed in.");

QString OpName(const QString &binding, Kind kind) {
  switch (kind) {
    case Kind::Select: return binding + QStringLiteral(".SetSelect");
    case Kind::Update: return binding + QStringLiteral(".SetUpdate");
    case Kind::Delete: return binding + QStringLiteral(".SetDelete");
    case Kind::Criteria: return binding + QStringLiteral(".SetCriteria");
    case Kind::Insert: return binding + QStringLiteral(".SetInsert");
  }
  return {};
}

void PlainBox(const QString &text) { prompt::msgBox(text, prompt::OKOnly); }

bool IsBlank(const QString &s) { return richconst::IsBlank(s) == 0; }

void ShowError(const QString &op, const QString &header, const QString &detail) {
  PlainBox(op + header + (detail.isEmpty() ? QString() : kCr + detail));
}

void ShowMissingField(const QString &binding, const QString &name) {
  PlainBox(binding + QStringLiteral(".CheckFieldExists : ERROR - Found field called ") + name +
           QStringLiteral(" in the SQL statement but the field does not exist in the Grid Fields collection."));
}

void ShowUnknownToken(const QString &op, const QString &name, bool qualified) {
  ShowError(op,
            qualified ? QStringLiteral(" : ERROR - Got a field in the SQL that is not defined for the form object.")
                      : QStringLiteral(" : ERROR - Got a form field in the SQL that is not defined for the form object."),
            QStringLiteral("Found ") + name + QStringLiteral(" in Field Name."));
}

void ShowNoFieldInfo(const QString &step, const QString &clause, const QString &name) {
  PlainBox(step + QStringLiteral(": Got a field in the ") + clause +
           QStringLiteral(" and there is no field information for that field.") + kCr +
           QStringLiteral("Field name is ") + name);
}

void RefuseSetNumRecs() {
  PlainBox(QStringLiteral("Whoa there!  You ain't allowed to set this!  BAD, BAD Programmer!"));
}

QString Joined(const Pieces &pieces) {
  QString s;
  for (const auto &p : pieces) s += p.SQL();
  return s;
}

bool ParseTokens(Kind kind, const QString &part, const Fields &fields, Pieces &pieces, int *columnsBeforeFrom) {
  using richconst::NextToken;
  const QString op = OpName(fields.binding, kind);
  QString piece = NextToken(part, QStringLiteral("<<"));
  int sequence = 1;
  bool gridFieldSeen = false;
  while (!IsBlank(piece)) {
    if (columnsBeforeFrom && piece.contains(QLatin1String("FROM "))) *columnsBeforeFrom = sequence - 1;
    const QString name = NextToken(QString(), QStringLiteral(">>"));

    if (const QString fault = SqlHelp::NameFault(name, kind == Kind::Insert || kind == Kind::Criteria);
        !fault.isEmpty()) {
      ShowError(op, kImproper, fault);
      return false;
    }

    const SqlHelp::QualifiedName q = SqlHelp::SplitQualified(name);
    if (!IsBlank(name)) {
      const bool known = q.qualified ? fields.knowsQualified(kind, q.field) : fields.knowsPlain(kind, name);
      if (!known) {
        ShowUnknownToken(op, name, q.qualified);
        return false;
      }
      gridFieldSeen = gridFieldSeen || q.qualified;
    }

    // The value of the token is written right after the piece: in an insert
    // wherever a token names a field, elsewhere after an "=".
    const bool valueSlot = kind == Kind::Insert   ? !q.field.isEmpty()
                           : kind == Kind::Select ? false
                                                  : SqlHelp::EndsWithEquals(piece);
    if (kind == Kind::Update) piece = richconst::StripListSeparator(piece);
    CSQL p;
    p.AddData(piece, valueSlot, q.grid, q.field, QString::number(sequence));
    if (fields.grid) p.SetGrid(!q.grid.isEmpty());
    pieces.push_back(p);
    ++sequence;
    piece = NextToken(QString(), QStringLiteral("<<"));
  }
  if (fields.grid && !gridFieldSeen) {
    PlainBox(op + QStringLiteral(" : ERROR - Setting Grid SQL that has no Grid fields!"));
    return false;
  }
  return true;
}

bool SplitAtWhere(const QString &binding, Kind kind, const QString &upper, QString &part, QString &condition) {
  if (!upper.contains(QLatin1String(" FROM "))) {
    ShowError(OpName(binding, kind), kImproper,
              kind == Kind::Delete ? QStringLiteral("No FROM clause in the delete statement")
                                   : QStringLiteral("No FROM clause in the select statement"));
    return false;
  }
  part = richconst::NextToken(upper, QStringLiteral(" WHERE "));
  condition = richconst::NextToken(QString(), QString());
  return true;
}

std::optional<UpdateParts> SplitUpdate(const QString &binding, const QString &upper) {
  UpdateParts parts;
  const QString head = richconst::NextToken(upper, QStringLiteral(" SET "));
  if (!IsBlank(head)) {
    parts.head = head + QStringLiteral(" SET ");
    parts.list = richconst::NextToken(QString(), QStringLiteral(" WHERE "));
  }
  if (IsBlank(head) || IsBlank(parts.list)) {
    ShowError(OpName(binding, Kind::Update), kImproper);
    return std::nullopt;
  }
  parts.condition = richconst::NextToken(QString(), QString());
  return parts;
}

UpdateList BuildUpdateList(const Pieces &pieces,
                           const std::function<std::optional<PieceValue>(const CSQL &)> &valueOf) {
  UpdateList out;
  for (const CSQL &piece : pieces) {
    if (!piece.Insert()) {
      out.list += QStringLiteral(", ") + piece.SQL();
      continue;
    }
    const auto value = valueOf(piece);
    if (!value) {
      out.unknown = piece;
      return out;
    }
    if (value->screen && IsBlank(value->sql)) {
      if (value->key) {
        out.blankKey = true;
        return out;
      }
      continue;  // the column keeps its stored value
    }
    out.list += QStringLiteral(", ") + piece.SQL() + QStringLiteral("?");
    out.params << value->bound;
  }
  return out;
}

QString Narrowed(const Pieces &select, const QString &condition, const sql::Params &conditionParams,
                 const QString &criteria, const sql::Params &criteriaParams, sql::Params &all) {
  QString statement = Joined(select);
  all.clear();
  if (!IsBlank(condition)) {
    statement += QStringLiteral(" WHERE (") + condition + QStringLiteral(") AND (") + criteria + QLatin1Char(')');
    all = conditionParams;
  } else {
    statement += QStringLiteral(" WHERE ") + criteria;
  }
  all += criteriaParams;
  return statement;
}

}  // namespace bindtemplate
