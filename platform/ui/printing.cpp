/*
 * Keeps the print settings, runs one print job at a time and shows the printer dialog. Setters
 * check their values and only store them; hDC() copies them into a new QPrinter, starts painting
 * and hands out the page device. A job then ends in EndDoc(), which completes it, or KillDoc(),
 * which drops it. PDF output takes a side path through a PdfFile and a temporary file, while other
 * printers paint straight on the QPrinter. The dialog returns its choice to the caller and leaves
 * the shared printer's settings alone.
 */
#include "platform/ui/printing.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Error.h"
#include "platform/ui/PageDevice.h"
#include "platform/ui/PdfFile.h"
#include "platform/ui/busyCursor.h"
#include "platform/ui/dialogs.h"

namespace printing {
namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr int kPrinterError = 482;
constexpr int kPdfDpi = 1200;

struct PaperCode {
  int code;
  QPageSize::PageSizeId id;
};
constexpr PaperCode kPapers[] = {{PaperLetter, QPageSize::Letter},
                                 {PaperLegal, QPageSize::Legal},
                                 {PaperA3, QPageSize::A3},
                                 {PaperA4, QPageSize::A4},
                                 {PaperA5, QPageSize::A5}};

const PaperCode* PaperOf(int code) {
  for (const PaperCode& p : kPapers)
    if (p.code == code) return &p;
  return nullptr;
}

// A size outside the table comes back as PaperA4, so the result is a code that PaperSize()
// accepts.
int CodeOf(QPageSize::PageSizeId id) {
  for (const PaperCode& p : kPapers)
    if (p.id == id) return p.code;
  return PaperA4;
}

bool IsPdf(const std::string& name) { return name == kPdfPrinter; }

// Falls back from the system default to the first installed printer and then to PDF, so there is a
// choice even with no printer installed.
std::string DefaultPrinterName() {
  const QString def = QPrinterInfo::defaultPrinterName();
  if (!def.isEmpty()) return def.toStdString();
  const QStringList all = QPrinterInfo::availablePrinterNames();
  return all.isEmpty() ? std::string(kPdfPrinter) : all.front().toStdString();
}

// A printer of the toolkit for the named printer, not started.
std::unique_ptr<QPrinter> MakePrinter(const std::string& name) {
  if (IsPdf(name)) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setResolution(kPdfDpi);
    return p;
  }
  return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(QString::fromStdString(name)), QPrinter::HighResolution);
}

void Check(bool ok) {
  if (!ok) platform::Raise(kInvalidPropertyValue, "Invalid property value");
}

// Widgets need a QApplication: a plain QGuiApplication, or no application at all, fails the cast.
// The offscreen platform has nobody to answer a dialog.
bool canShowWindows() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
         QGuiApplication::platformName() != QLatin1String("offscreen");
}

PrinterDialogHook& Hook() {
  static PrinterDialogHook hook;
  return hook;
}

}  // namespace

std::vector<std::string> Printers() {
  std::vector<std::string> out;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
  // Added whatever is installed, so SelectPrinter can find the PDF printer on every machine.
  out.push_back(kPdfPrinter);
  return out;
}

Printer::Printer() : name_(DefaultPrinterName()) {}
// A job still open is dropped, not finished; completing it takes an EndDoc() beforehand.
Printer::~Printer() { KillDoc(); }

std::string Printer::DriverName() const {
  if (IsPdf(name_)) return "PDF";
  return QPrinterInfo::printerInfo(QString::fromStdString(name_)).makeAndModel().toStdString();
}

std::string Printer::Port() const {
  if (IsPdf(name_)) return "FILE:";
  return QPrinterInfo::printerInfo(QString::fromStdString(name_)).location().toStdString();
}

// The name must match a listed one exactly, case included. Quality returns to 0, meaning unset, so
// PrintQuality() then reports the new printer's own resolution. A job already running keeps its
// device.
void Printer::SelectPrinter(const std::string& name) {
  for (const std::string& n : Printers())
    if (n == name) {
      name_ = n;
      quality_ = 0;
      return;
    }
  platform::Raise(platform::ErrNo::InvalidProcedureCall, "The printer " + name + " is not installed");
}

void Printer::Orientation(int value) {
  Check(value == OrientPortrait || value == OrientLandscape);
  orientation_ = value;
}
void Printer::Duplex(int value) {
  Check(value >= DuplexSimplex && value <= DuplexVertical);
  duplex_ = value;
}
void Printer::PaperSize(int value) {
  Check(PaperOf(value) != nullptr);
  paperSize_ = value;
}
void Printer::Copies(int value) {
  Check(value >= 1 && value <= 9999);
  copies_ = value;
}
int Printer::PrintQuality() const {
  if (quality_ > 0) return quality_;
  // A throwaway QPrinter is built just to ask for its resolution.
  return IsPdf(name_) ? kPdfDpi : MakePrinter(name_)->resolution();
}
void Printer::PrintQuality(int value) {
  Check(value > 0 && value <= 9600);
  quality_ = value;
}
void Printer::ColorMode(int value) {
  Check(value == ColorMonochrome || value == ColorColor);
  colorMode_ = value;
}
void Printer::PaperBin(int value) { paperBin_ = value; }

void Printer::Apply(QPrinter& p) const {
  // The lookup is dereferenced directly, which is why PaperSize() refuses codes outside the table.
  p.setPageSize(QPageSize(PaperOf(paperSize_)->id));
  p.setPageOrientation(orientation_ == OrientLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  p.setCopyCount(copies_);
  p.setDuplex(duplex_ == DuplexHorizontal ? QPrinter::DuplexShortSide
              : duplex_ == DuplexVertical ? QPrinter::DuplexLongSide
                                          : QPrinter::DuplexNone);
  p.setColorMode(colorMode_ == ColorMonochrome ? QPrinter::GrayScale : QPrinter::Color);
  // 0 leaves the resolution MakePrinter gave, 1200 for PDF.
  if (quality_ > 0) p.setResolution(quality_);
}

// Measures the printable area under the current settings on a fresh QPrinter, not on a running
// job. The result is in twentieths of a point: 500 points give 10000.
double Printer::ScaleWidth() const {
  auto p = MakePrinter(name_);
  Apply(*p);
  return p->pageLayout().paintRect(QPageLayout::Point).width() * 20;
}

double Printer::ScaleHeight() const {
  auto p = MakePrinter(name_);
  Apply(*p);
  return p->pageLayout().paintRect(QPageLayout::Point).height() * 20;
}

// Starts the job on the first call and returns the same device until EndDoc() or KillDoc().
// Settings are copied into a job only here, so a change made while one runs counts for the next.
gdi::HDC Printer::hDC() {
  if (device_) return device_.get();
  auto job = MakePrinter(name_);
  Apply(*job);
  if (IsPdf(name_)) {
    dialogs::FileDialog d;
    d.save = true;
    d.title = "Print to File";
    d.filter = "PDF Files (*.pdf)|*.pdf";
    d.defaultExt = "pdf";
    d.flags = dialogs::FileOverwritePrompt | dialogs::FileHideReadOnly;
    pdfPath_ = dialogs::ShowSave(d);
    platform::PaintPendingNow();  // not the dialog's picture on the window while the page is made
    // Written beside the chosen name and renamed at the end: a failed or dropped print
    // leaves no half-written file.
    pdfPart_ = pdfPath_ + ".part";
    pdf_ = std::make_unique<PdfFile>(pdfPart_, job->pageLayout(), job->resolution(),
                                     job->colorMode() == QPrinter::GrayScale);
  }
  auto painter = std::make_unique<QPainter>();
  // For PDF the painter works on pdf_, and the QPrinter only supplies layout, resolution and
  // colour mode.
  if (!painter->begin(pdf_ ? static_cast<QPaintDevice*>(pdf_.get()) : job.get())) {
    // Job, painter and device are still locals or unset here, so clearing the PDF members returns
    // the printer to idle and a later call can start over.
    pdf_.reset();
    std::error_code ec;
    if (!pdfPart_.empty()) std::filesystem::remove(pdfPart_, ec);
    pdfPath_.clear(), pdfPart_.clear();
    platform::Raise(kPrinterError, "The printer " + name_ + " cannot print");
  }
  const int dpi = job->resolution();
  job_ = std::move(job);
  painter_ = std::move(painter);
  device_ = std::make_unique<gdi::PageDevice>(*painter_, dpi, dpi);
  return device_.get();
}

// Does nothing without a job. Teardown goes from device to painter to paint target, since each
// draws on the next, and end() runs while the target still exists. Its result decides whether the
// file is kept.
void Printer::EndDoc() {
  if (!device_) return;
  device_.reset();
  const bool ok = painter_->end();
  painter_.reset();
  pdf_.reset();
  job_.reset();
  // The members are emptied before an error can be raised, so a failed print leaves no old paths
  // for the next job.
  const std::string part = std::exchange(pdfPart_, {}), path = std::exchange(pdfPath_, {});
  std::error_code ec;
  if (!ok) {
    if (!part.empty()) std::filesystem::remove(part, ec);
    platform::Raise(kPrinterError, "The printer " + name_ + " failed to print");
  }
  if (!part.empty()) {
    // Only now does the chosen name get the new content: "a.pdf.part" becomes "a.pdf".
    std::filesystem::rename(part, path, ec);
    if (ec) {
      std::filesystem::remove(part, ec);
      platform::Raise(kPrinterError, "Cannot write " + path);
    }
  }
}

// The target is told to abort before the painter ends, because ending the painter on a live
// QPrinter would complete the document. The destructor calls this too, so file removal uses the
// error_code form, which reports a failure without throwing.
void Printer::KillDoc() {
  if (!device_) return;
  device_.reset();
  if (pdf_)
    pdf_->abort();
  else
    job_->abort();
  painter_->end();
  painter_.reset();
  pdf_.reset();
  job_.reset();
  std::error_code ec;
  if (!pdfPart_.empty()) std::filesystem::remove(pdfPart_, ec);
  pdfPart_.clear(), pdfPath_.clear();
}

// Built on the first call, which is when the default printer is looked up.
Printer& ThePrinter() {
  static Printer printer;
  return printer;
}

std::optional<PrinterChoice> ShowPrinterDialog(QWidget* owner, const PrinterChoice& start) {
  // A hook answers before the check for a screen, so it also works without one.
  if (Hook()) return Hook()(start);
  if (!canShowWindows()) {
    std::fprintf(stderr, "no screen for the print dialog, cancelled\n");
    return std::nullopt;
  }
  std::unique_ptr<QPrinter> p = MakePrinter(start.deviceName.empty() ? DefaultPrinterName() : start.deviceName);
  p->setCopyCount(start.copies);
  p->setPageOrientation(start.orientation == OrientLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (const PaperCode* paper = PaperOf(start.paperSize)) p->setPageSize(QPageSize(paper->id));
  QPrintDialog dialog(p.get(), owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Starting from the caller's choice keeps the value of any field not set below.
  PrinterChoice c = start;
  // The dialog can itself switch to PDF output, which has to map back to the name IsPdf()
  // recognises.
  c.deviceName = p->outputFormat() == QPrinter::PdfFormat ? std::string(kPdfPrinter) : p->printerName().toStdString();
  c.copies = p->copyCount();
  c.orientation = p->pageLayout().orientation() == QPageLayout::Landscape ? OrientLandscape : OrientPortrait;
  c.paperSize = CodeOf(p->pageLayout().pageSize().id());
  c.duplex = p->duplex() == QPrinter::DuplexShortSide  ? DuplexHorizontal
             : p->duplex() == QPrinter::DuplexLongSide ? DuplexVertical
                                                       : DuplexSimplex;
  c.printQuality = p->resolution();
  c.colorMode = p->colorMode() == QPrinter::GrayScale ? ColorMonochrome : ColorColor;
  return c;
}

PrinterDialogHook SetPrinterDialogHook(PrinterDialogHook hook) {
  // The former hook goes back to the caller, who can restore it later; setting an empty one brings
  // the real dialog back.
  PrinterDialogHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

}  // namespace printing
