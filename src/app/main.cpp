/*
 * Creates the QApplication first, installs the program's parts, then runs Globals::Main.
 */
#include <QApplication>

#include "app/program.h"
#include "shell/startup.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  app::InstallProgram();
  return Globals::Main();
}
