/*
 * Runs the printer dialog on two function-local statics, the owner window and the last settings,
 * which are shared by every call. ShowPrintDialog fills empty settings from the printer object,
 * shows the dialog, keeps a confirmed choice, switches printer if the name differs, then applies
 * the settings.
 */
#include "output/modCmnDlg.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "platform/Error.h"

namespace modCmnDlg {
namespace {

// QPointer turns null when its widget is destroyed, so a closed owner window leaves no dangling
// pointer.
QPointer<QWidget>& Owner() {
  static QPointer<QWidget> owner;
  return owner;
}

printing::PrinterChoice& Stored() {
  static printing::PrinterChoice stored{""};
  return stored;
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values, hence the unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

// Sets one setting; one the printer does not take is left as it was.
template <class F>
void Quietly(F&& set) {
  try {
    set();
  } catch (const std::exception&) {
  }
}

}  // namespace

void InitCommonDialogs(QWidget* hWnd) { Owner() = hWnd; }

const printing::PrinterChoice& StoredSettings() { return Stored(); }
void ResetStoredSettings() { Stored() = printing::PrinterChoice{""}; }

bool ShowPrintDialog(int32_t /*flags*/) {
  printing::Printer& printer = printing::ThePrinter();
  printing::PrinterChoice& stored = Stored();
  // An empty name means no settings are held yet.
  if (stored.deviceName.empty()) {
    stored.deviceName = printer.DeviceName();
    stored.orientation = printer.Orientation();
    stored.duplex = printer.Duplex();
    stored.paperSize = printer.PaperSize();
  }
  const auto choice = printing::ShowPrinterDialog(Owner().data(), stored);
  if (!choice) return false;
  stored = *choice;
  const std::string chosen = Upper(choice->deviceName);
  if (Upper(printer.DeviceName()) != chosen) {
    std::string found;
    // The match ignores case, and the installed spelling is the one selected.
    for (const std::string& name : printing::Printers())
      if (Upper(name) == chosen) found = name;
    if (found.empty())
      platform::Raise(platform::ErrNo::InvalidProcedureCall,
                      "The printer " + choice->deviceName + " is not installed");
    printer.SelectPrinter(found);
  }
  // Settings follow the switch so that they reach the chosen printer; each is guarded alone, so
  // one refusal does not stop the rest.
  Quietly([&] { printer.Copies(choice->copies); });
  Quietly([&] { printer.Duplex(choice->duplex); });
  Quietly([&] { printer.Orientation(choice->orientation); });
  Quietly([&] { printer.PaperSize(choice->paperSize); });
  Quietly([&] { printer.PrintQuality(choice->printQuality); });
  Quietly([&] { printer.ColorMode(choice->colorMode); });
  Quietly([&] { printer.PaperBin(choice->paperBin); });
  return true;
}

}  // namespace modCmnDlg
