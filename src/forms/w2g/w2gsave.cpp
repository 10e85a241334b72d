/*
 * Blanks the void mark of a return's stored row through the caller's batch.
 */
#include "forms/w2g/w2gsave.h"

namespace w2gsave {

void EmptyVoidMark(DBBatch &batch, const formdata::ReturnValues &v) {
  // The values bind by position, in the order of the question marks.
  batch.Run(QStringLiteral("UPDATE W2G SET VOID = '' WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"),
            QStringLiteral("Update W2G"), {v.CompanyID, v.PersID, v.IDClient});
}

}  // namespace w2gsave
