// Kelvaro: the program's entry point.
#include <QApplication>
#include <string>
#include <vector>

#include "app/modMain.h"

int main(int argc, char* argv[]) {
  // The drawing named on the command line is read while the application and its window
  // are made; Qt's own options, taken out below, make the line differ and the read unused.
  modMain::ReadAhead(modMain::CommandLine(std::vector<std::string>(argv + 1, argv + argc)));
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kelvaro");
  QApplication::setOrganizationName("Tarvellon Limited");
  QApplication::setApplicationVersion("1.0.0");
  std::vector<std::string> arguments(argv + 1, argv + argc);
  modMain::Main(modMain::CommandLine(arguments));
  return QApplication::exec();
}
