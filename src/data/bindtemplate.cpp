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
  while (!IsBlank(piece)) {
    if (columnsBeforeFrom && piece.contains(QLatin1String("FROM "))) *columnsBeforeFrom = sequence - 1;
    const QString name = NextToken(QString(), QStringLiteral(">>"));

    if (const QString fault = SqlHelp::NameFault(name, false);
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
    }

    // A select's tokens name the field a column fills; no value is written.
    CSQL p;
    p.AddData(piece, false, q.grid, q.field, QString::number(sequence));
    pieces.push_back(p);
    ++sequence;
    piece = NextToken(QString(), QStringLiteral("<<"));
  }
  return true;
}

bool SplitAtWhere(const QString &binding, Kind kind, const QString &upper, QString &part, QString &condition) {
  if (!upper.contains(QLatin1String(" FROM "))) {
    ShowError(OpName(binding, kind), kImproper, QStringLiteral("No FROM clause in the select statement"));
    return false;
  }
  part = richconst::NextToken(upper, QStringLiteral(" WHERE "));
  condition = richconst::NextToken(QString(), QString());
  return true;
}

}  // namespace bindtemplate
