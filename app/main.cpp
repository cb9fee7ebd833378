// Kelvaro: the program's entry point.
#include <QApplication>
#include <string>
#include <vector>

#include "app/modMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kelvaro");
  QApplication::setOrganizationName("Tarvellon Limited");
  QApplication::setApplicationVersion("1.0.0");
  std::vector<std::string> arguments(argv + 1, argv + argc);
  modMain::Main(modMain::CommandLine(arguments));
  return QApplication::exec();
}
