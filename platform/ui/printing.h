#pragma once
// The printer object and the list of printers. The printer object prints on the printer
// made current (by its name), or, with no printer installed, writes a PDF file that the
// user names when the first page starts. Its page device draws in twips from the top-left
// corner of the printable area.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi.h"

class QPrinter;
class QPainter;
class QWidget;

namespace printing {

class PdfFile;

// The printer that writes a PDF file; the only one when no printer is installed.
inline constexpr const char* kPdfPrinter = "PDF File";

// Orientation, colour and duplex values as the printer settings give them.
constexpr int OrientPortrait = 1, OrientLandscape = 2;
constexpr int ColorMonochrome = 1, ColorColor = 2;
constexpr int DuplexSimplex = 1, DuplexHorizontal = 2, DuplexVertical = 3;
// Paper sizes (the platform's numbers) the printer object knows.
constexpr int PaperLetter = 1, PaperLegal = 5, PaperA3 = 8, PaperA4 = 9, PaperA5 = 11;

// The names of the installed printers, in the system's order, then kPdfPrinter.
std::vector<std::string> Printers();

class Printer {
 public:
  Printer();
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  std::string DeviceName() const { return name_; }
  std::string DriverName() const;
  std::string Port() const;

  // Makes the printer of that name (as Printers() gives it) current; error 5 when there
  // is none, and the current printer stays.
  void SelectPrinter(const std::string& name);

  // Settings. A value the printer does not take raises error 380 and changes nothing.
  int Orientation() const { return orientation_; }
  void Orientation(int value);
  int Duplex() const { return duplex_; }
  void Duplex(int value);
  int PaperSize() const { return paperSize_; }
  void PaperSize(int value);
  int Copies() const { return copies_; }
  void Copies(int value);
  // Dots per inch.
  int PrintQuality() const;
  void PrintQuality(int value);
  int ColorMode() const { return colorMode_; }
  void ColorMode(int value);
  int PaperBin() const { return paperBin_; }
  void PaperBin(int value);

  // The printable area in twips; its left and top are 0.
  double ScaleWidth() const;
  double ScaleHeight() const;
  double ScaleLeft() const { return 0; }
  double ScaleTop() const { return 0; }
  // Millimetres to twips.
  static double ScaleX(double mm) { return mm * gdi::kTwipsPerInch / 25.4; }
  static double ScaleY(double mm) { return mm * gdi::kTwipsPerInch / 25.4; }

  // The device of the page being printed. The first use starts the document (the PDF
  // printer first asks for the file: Cancel raises error 32755).
  gdi::HDC hDC();
  bool Printing() const { return device_ != nullptr; }
  // Ends the document and sends it to the printer (the PDF file appears whole).
  void EndDoc();
  // Drops a started document; a PDF file is not written.
  void KillDoc();

 private:
  void Apply(QPrinter& p) const;
  std::string name_;
  int orientation_ = OrientPortrait, duplex_ = DuplexSimplex, paperSize_ = PaperA4, copies_ = 1;
  int quality_ = 0, colorMode_ = ColorColor, paperBin_ = 0;
  std::unique_ptr<QPrinter> job_;  // the printer, or the page layout of a PDF file
  std::unique_ptr<PdfFile> pdf_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<gdi::Device> device_;
  std::string pdfPath_, pdfPart_;
};

// The program's printer object.
Printer& ThePrinter();

// What the printer dialog gives back: the chosen printer's full name and its settings.
struct PrinterChoice {
  std::string deviceName;
  int copies = 1, duplex = DuplexSimplex, orientation = OrientPortrait, paperSize = PaperA4;
  int printQuality = 0, colorMode = ColorColor, paperBin = 0;
};

// Shows the print dialog starting from start; nothing on Cancel. A hook answers in place
// of the dialog (tests); an empty hook restores the dialog.
std::optional<PrinterChoice> ShowPrinterDialog(QWidget* owner, const PrinterChoice& start);
using PrinterDialogHook = std::function<std::optional<PrinterChoice>(const PrinterChoice&)>;
PrinterDialogHook SetPrinterDialogHook(PrinterDialogHook hook);

}  // namespace printing
