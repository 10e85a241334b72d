/*
 * Puts a shell script in the helper program's place, and the earlier path back when the object
 * goes.
 */
#include "helperscript.h"

#include <QFile>

#include "platform/filereader/client.h"

HelperScript::HelperScript(const QByteArray &body) : before_(filereader::HelperProgram()) {
  const QString path = dir_.filePath(QStringLiteral("helper.sh"));
  QFile script(path);
  if (script.open(QIODevice::WriteOnly)) script.write("#!/bin/sh\n" + body + "\n");
  script.close();
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  filereader::SetHelperProgram(path);
}

// Runs before dir_ deletes the script, so the path set doesn't outlive its file.
HelperScript::~HelperScript() { filereader::SetHelperProgram(before_); }
