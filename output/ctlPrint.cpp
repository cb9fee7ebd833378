// ctlPrint: the widget, its properties, the layout and scrolling, the toolbar, printing
// and the options.
#include "output/ctlPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <cmath>

#include "output/ctlPrintPage.h"
#include "output/frmPrintOptions.h"
#include "platform/AvailableMemory.h"
#include "platform/Error.h"
#include "platform/NumberText.h"
#include "platform/ui/busyCursor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printing.h"
#include "platform/ui/trap.h"

namespace {

constexpr const char* kObject = "ctlPrintBase";
constexpr int kToolbarTwips = 360;
constexpr double kDesignPenWidth = 0.5;


std::string StyleKey(int style) { return "StyleSegLen0" + std::to_string(style); }

// The scroll position of a page larger than its viewport: a nineteenth of the overhang a
// step, rounded down to whole twips.
int ScrollOffsetTwips(int pageTwips, int clipTwips, int value) {
  // With a page of 3000 twips in a clip of 1050 the overhang is 1950, a step is 102, and the last
  // value, 19, moves the page by -1938. The rounding leaves at most 18 twips out of reach.
  return -int(std::floor(double(pageTwips - clipTwips) / 19)) * value;
}

}  // namespace

ctlPrint::ctlPrint(QWidget* parent) : QWidget(parent) {
  setObjectName("ctlPrint");
  tlbPrint_ = new QToolBar(this);
  tlbPrint_->setObjectName("tlbPrint");
  tlbPrint_->setMovable(false);
  tlbPrint_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (const char* key : {"Print", "Setup", "Options", "Close"}) {
    QAction* a = tlbPrint_->addAction(QString::fromLatin1(key));
    a->setObjectName(key);
    const std::string k = key;
    connect(a, &QAction::triggered, this, [this, k] { ButtonClick(k); });
    if (k == "Options") optionsButton_ = a;
  }
  picClip_ = new QWidget(this);
  picClip_->setObjectName("picClip");
  picClip_->setAutoFillBackground(true);
  QPalette pal = picClip_->palette();
  pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  picClip_->setPalette(pal);
  picDrawing_ = new Page(picClip_);
  picDrawing_->setObjectName("picDrawing");
  sclHorz_ = new QScrollBar(Qt::Horizontal, this);
  sclVert_ = new QScrollBar(Qt::Vertical, this);
  sclHorz_->setObjectName("sclHorz");
  sclVert_->setObjectName("sclVert");
  for (QScrollBar* bar : {sclHorz_, sclVert_}) {
    // The upper end must stay equal to the divisor in ScrollOffsetTwips, or the last step no
    // longer brings the page's far edge into view.
    bar->setRange(0, 19);
    bar->setSingleStep(1);
    bar->setPageStep(2);
  }
  connect(sclHorz_, &QScrollBar::valueChanged, this,
          [this] { TrapHandler("sclHorz_Change", [this] { ScrollHorz(); }); });
  connect(sclVert_, &QScrollBar::valueChanged, this,
          [this] { TrapHandler("sclVert_Change", [this] { ScrollVert(); }); });
  // Comes last because it uses the Options action and, through CalcPageScale, the size of
  // picDrawing_.
  InitProperties();
}

ctlPrint::~ctlPrint() = default;

// Runs what Qt calls into, since an exception must not leave a slot or an event handler. A Cancel
// error ends the body quietly; any other std::exception is shown under the procedure's name.
void ctlPrint::TrapHandler(const char* procedure, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    if (platform::NumberOf(e) != platform::ErrNo::Cancel) platform::ShowTrap(kObject, procedure, e);
  }
}

// --- Properties -------------------------------------------------------------------------

void ctlPrint::DrgScale(double New_DrgScale) {
  // CalcPageScale may replace the value just stored, so DrgScale() need not return what was set.
  // It runs before Recalc so that the host draws with the new mapping.
  dblDrgScale_ = New_DrgScale;
  CalcPageScale();
  RaiseRecalc();
}

// Styles index the array directly, which is why it has five elements; element 0 belongs to no
// style and cannot be set here.
void ctlPrint::StyleSegLen(int style, double value) {
  if (style < 1 || style > 4) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  dblStyleSegLen_[style] = value;
}

// This is the action's own flag, not whether the button can be seen, so the property reads the
// same while the control is hidden.
bool ctlPrint::ShowOptions() const { return optionsButton_->isVisible(); }
void ctlPrint::ShowOptions(bool value) { optionsButton_->setVisible(value); }

// The defaults here, in ReadProperties and in WriteProperties have to agree; change one and the
// other two must follow.
void ctlPrint::InitProperties() {
  dblDrgScale_ = 1;
  dblStyleSegLen_ = {0, 10, 10, 10, 10};
  dblViewRes_ = 256;
  for (int i = 0; i < kPens; ++i) {
    lngPenColour_[i] = kDefaultPenColours[i];
    dblPenWidth_[i] = kDesignPenWidth;
  }
  blnUseLineWeights_ = false, blnShowSolids_ = true, blnCentrePrint_ = true, blnFitToPage_ = true;
  blnIgnoreText_ = false, blnIgnoreDrawing_ = false;
  ShowOptions(false);
  CalcPageScale();
}

// Ends by working out the mapping but raises no Recalc, so a preview already drawn stays as it is
// until the next layout or redraw.
void ctlPrint::ReadProperties(const forms::PropertyBag& bag) {
  dblDrgScale_ = bag.ReadDouble("DrgScale", 1);
  for (int s = 1; s <= 4; ++s) dblStyleSegLen_[s] = bag.ReadDouble(StyleKey(s), 10);
  dblViewRes_ = bag.ReadDouble("ViewRes", 256);
  for (int i = 0; i < kPens; ++i) {
    lngPenColour_[i] = bag.ReadLong("PenColour" + std::to_string(i), kDefaultPenColours[i]);
    dblPenWidth_[i] = bag.ReadDouble("PenWidth" + std::to_string(i), kDesignPenWidth);
  }
  blnUseLineWeights_ = bag.ReadBool("UseLineWeights", false);
  blnShowSolids_ = bag.ReadBool("ShowSolids", true);
  blnCentrePrint_ = bag.ReadBool("CentrePrint", true);
  blnFitToPage_ = bag.ReadBool("FitToPage", true);
  ShowOptions(bag.ReadBool("ShowOptions", false));
  blnIgnoreText_ = bag.ReadBool("IgnoreText", false);
  blnIgnoreDrawing_ = bag.ReadBool("IgnoreDrawing", false);
  CalcPageScale();
}

void ctlPrint::WriteProperties(forms::PropertyBag& bag) const {
  bag.WriteProperty("DrgScale", dblDrgScale_, 1.0);
  for (int s = 1; s <= 4; ++s) bag.WriteProperty(StyleKey(s), dblStyleSegLen_[s], 10.0);
  bag.WriteProperty("ViewRes", dblViewRes_, 256.0);
  for (int i = 0; i < kPens; ++i) {
    bag.WriteProperty("PenColour" + std::to_string(i), lngPenColour_[i], kDefaultPenColours[i]);
    bag.WriteProperty("PenWidth" + std::to_string(i), dblPenWidth_[i], kDesignPenWidth);
  }
  bag.WriteProperty("UseLineWeights", blnUseLineWeights_, false);
  bag.WriteProperty("ShowSolids", blnShowSolids_, true);
  bag.WriteProperty("CentrePrint", blnCentrePrint_, true);
  bag.WriteProperty("FitToPage", blnFitToPage_, true);
  bag.WriteProperty("ShowOptions", ShowOptions(), false);
  bag.WriteProperty("IgnoreText", blnIgnoreText_, false);
  bag.WriteProperty("IgnoreDrawing", blnIgnoreDrawing_, false);
}

// --- Mapping and surfaces ----------------------------------------------------------------

double ctlPrint::SurfaceWidth() const {
  // The printer goes before the test device and that before the preview page. OutputDC chooses in
  // the same order, so the mapping always fits the surface drawn on.
  if (onPrinter_) return printing::ThePrinter().ScaleWidth();
  if (testDC_ != nullptr) return testWidth_;
  return forms::PixelsToTwips(picDrawing_->width());
}

double ctlPrint::SurfaceHeight() const {
  if (onPrinter_) return printing::ThePrinter().ScaleHeight();
  if (testDC_ != nullptr) return testHeight_;
  return forms::PixelsToTwips(picDrawing_->height());
}

// Brings map_ and reach_ up to date together. It has to run again after a change to anything it
// reads: the surface, the extents, the scale, or the fit and centre options, whose setters do not
// call it.
void ctlPrint::CalcPageScale() {
  // A scale of 0 or less, or not a number (a drawing file may hold one), prints at 1:1.
  dblDrgScale_ = printPage::UsableScale(dblDrgScale_);
  printPage::Inputs in;
  in.drgScale = dblDrgScale_;
  in.fitToPage = blnFitToPage_;
  in.centre = blnCentrePrint_;
  in.onPrinter = onPrinter_;
  in.minX = dblMinX_, in.minY = dblMinY_, in.maxX = dblMaxX_, in.maxY = dblMaxY_;
  in.surfaceWidth = SurfaceWidth();
  in.surfaceHeight = SurfaceHeight();
  reach_.page = printPage::PageOf(in.surfaceWidth, in.surfaceHeight);
  if (!FitUnset()) {
    // Only a fixed scale is given the printer's area beside the surface's. In fit mode those
    // inputs keep their defaults. A test device stands in for the printer here too.
    if (!blnFitToPage_) {
      if (testDC_ != nullptr && !onPrinter_) {
        in.printerWidth = testWidth_, in.printerHeight = testHeight_;
      } else {
        const printing::Printer& p = printing::ThePrinter();
        in.printerWidth = p.ScaleWidth(), in.printerHeight = p.ScaleHeight();
        in.printerLeft = p.ScaleLeft(), in.printerTop = p.ScaleTop();
      }
    }
    printPage::Calc(in, map_);
  }
  // Done even when the mapping was left alone, so usable always describes map_ as it stands.
  reach_.usable = printPage::Usable(map_);
}

void ctlPrint::SetExtents(double MinX, double MinY, double MaxX, double MaxY) {
  // Four zeros count as no extents in fit mode (see FitUnset). No Recalc is raised; only the
  // mapping changes.
  dblMinX_ = MinX, dblMinY_ = MinY, dblMaxX_ = MaxX, dblMaxY_ = MaxY;
  CalcPageScale();
}

void ctlPrint::SetTestDevice(gdi::HDC dc, double scaleWidth, double scaleHeight) {
  // The device is not owned, and the mapping follows only at the next CalcPageScale. A null dc
  // brings the preview page back.
  testDC_ = dc, testWidth_ = scaleWidth, testHeight_ = scaleHeight;
}

gdi::HDC ctlPrint::OutputDC() {
  if (onPrinter_) return printing::ThePrinter().hDC();
  if (testDC_ != nullptr) return testDC_;
  // Opens the page's painter if none is open. Clearing, repainting, resizing or reading the image
  // destroys the device, so the pointer must not be kept across these.
  return &picDrawing_->Device();
}

QWidget* ctlPrint::picDrawing() const { return picDrawing_; }

QImage ctlPrint::PreviewImage() { return picDrawing_->Image(); }

// Leaves budgetTold_ alone, so a redraw that hits the limit again does not repeat the message;
// SendPrint resets it.
void ctlPrint::ClearPreview() {
  picDrawing_->Clear();
  budget_.Start(platform::AvailableMemory(), platform::PhysicalMemory());
  spentBytes_ = 0;
  reach_.asked = reach_.inked = false;
}

void ctlPrint::PreviewDrawn() {
  if (onPrinter_ || nothingTold_ || !(MapsNothing() || InkedNothing())) return;
  // Set before the message is queued, so that further draws before the event loop runs queue no
  // second one. The timer is tied to this control and is dropped if the control is destroyed
  // first.
  nothingTold_ = true;
  // Not from inside the show or resize that drew the page: the blank page is up first.
  QTimer::singleShot(0, this, [this] {
    TrapHandler("PreviewDrawn", [this] {
      if (!isVisible() || onPrinter_ || !(MapsNothing() || InkedNothing())) {
        nothingTold_ = false;  // the page changed meanwhile
        return;
      }
      dialogs::MsgBox(kNothingToPrint, dialogs::OkOnly | dialogs::Exclamation);
    });
  });
}

std::string ctlPrint::PageLimitText(std::uint64_t limit) {
  return "The print has reached the memory limit of " + platform::MegabytesText(limit) + ": the rest is not printed";
}

bool ctlPrint::Afford(std::uint64_t more) {
  if (budget_.Reached()) return false;
  try {
    // Nothing is added to spentBytes_ here. Callers count with Spent once the pieces are allowed,
    // so a refused piece costs nothing.
    budget_.Reserve(spentBytes_, more);
  } catch (const platform::Error&) {
    if (budgetTold_) return false;
    budgetTold_ = true;
    // The first refusal leaves as an error and so breaks off the drawing under way; later ones
    // just return false.
    platform::Raise(platform::kOutOfMemory, PageLimitText(budget_.Limit()));
  }
  return true;
}

void ctlPrint::RaiseRecalc() {
  if (events_ != nullptr) events_->Recalc();
}

// --- Layout and scrolling ----------------------------------------------------------------

void ctlPrint::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  TrapHandler("UserControl_Resize", [this] { Layout(); });
}

void ctlPrint::Layout() {
  const int bar = sclVert_->sizeHint().width();
  const int tool = forms::TwipsToPixels(kToolbarTwips);
  tlbPrint_->setGeometry(0, 0, width(), tool);
  const int clipW = std::max(width() - bar, 0);
  const int clipH = std::max(height() - tool - bar, 0);
  picClip_->setGeometry(0, tool, clipW, clipH);
  const printing::Printer& printer = printing::ThePrinter();
  const double pw = testDC_ ? testWidth_ : printer.ScaleWidth();
  const double ph = testDC_ ? testHeight_ : printer.ScaleHeight();
  // The page takes the clip's full width and the printer's proportions: a 10000 by 15000 area in a
  // clip 500 wide gives a height of 750. A printer without width gives height 0 instead of a
  // division by zero.
  const int pageH = pw > 0 ? int(ph / pw * clipW) : 0;
  picDrawing_->resize(clipW, pageH);
  // Must follow the resize, as the preview's surface size is read from picDrawing_.
  CalcPageScale();
  sclHorz_->setGeometry(0, tool + clipH, clipW, bar);
  sclVert_->setGeometry(clipW, tool, bar, clipH);
  ScrollVert();
  ScrollHorz();
  // Also rebuilds the image at the new size, which a hidden page would otherwise get only with its
  // late resize event.
  picDrawing_->Clear();
  setCursor(Qt::WaitCursor);
  // Unlike !isVisible(), isHidden() is false for a page that merely waits for its window to be
  // shown, so a layout before that still raises Recalc.
  if (!picDrawing_->isHidden()) RaiseRecalc();
  unsetCursor();
}

void ctlPrint::ScrollHorz() {
  const int clip = forms::PixelsToTwips(picClip_->width()), page = forms::PixelsToTwips(picDrawing_->width());
  // Layout gives page and clip the same width, so after it this branch is taken and the horizontal
  // bar is off.
  if (clip >= page) {
    sclHorz_->setEnabled(false);
    // The change signal enters this method again; that inner call finds the value at 1 and only
    // moves the page, so it goes no deeper.
    if (sclHorz_->value() != 1) sclHorz_->setValue(1);
    picDrawing_->move(0, picDrawing_->y());
    return;
  }
  sclHorz_->setEnabled(true);
  picDrawing_->move(forms::TwipsToPixels(ScrollOffsetTwips(page, clip, sclHorz_->value())), picDrawing_->y());
}

void ctlPrint::ScrollVert() {
  const int clip = forms::PixelsToTwips(picClip_->height()), page = forms::PixelsToTwips(picDrawing_->height());
  if (clip >= page) {
    sclVert_->setEnabled(false);
    if (sclVert_->value() != 1) sclVert_->setValue(1);
    picDrawing_->move(picDrawing_->x(), 0);
    return;
  }
  sclVert_->setEnabled(true);
  picDrawing_->move(picDrawing_->x(), forms::TwipsToPixels(ScrollOffsetTwips(page, clip, sclVert_->value())));
}

// --- Toolbar, printing, options ----------------------------------------------------------

void ctlPrint::ButtonClick(const std::string& key) {
  TrapHandler("tlbPrint_ButtonClick", [&] {
    if (key == "Print") {
      // A refused print returns normally, so the preview closes after it as well. An exception
      // skips ClosePreview and is handled by TrapHandler.
      SendPrint(false);
      if (events_ != nullptr) events_->ClosePreview();
    } else if (key == "Setup") {
      nothingTold_ = false;  // another page: said again if nothing fits on it
      if (events_ != nullptr) events_->PrintSetup();
      // The printer's page may have other proportions now, so the preview page is sized and drawn
      // afresh.
      Layout();
    } else if (key == "Options") {
      SetupOptions();
      Layout();
    } else if (key == "Close") {
      if (events_ != nullptr) events_->ClosePreview();
    }
  });
}

// With blnDontEndDoc neither check below refuses the print, and the document is left open for the
// caller to add to and end.
void ctlPrint::SendPrint(bool blnDontEndDoc) {
  printing::Printer& printer = printing::ThePrinter();
  // Set before CalcPageScale, since this flag turns both the mapping and OutputDC to the printer.
  // Each way out has to reset it, or later preview drawing would go to the printer.
  onPrinter_ = true;
  budgetTold_ = false;  // a print tells its own stop
  setCursor(Qt::WaitCursor);
  try {
    CalcPageScale();
    // A mapping worked out from the drawing's extents that can put nothing on the page is
    // told before a file is asked for.
    if (MapsNothing() && !blnDontEndDoc) return RefusePrint();
    printer.hDC();  // the document and its page exist before anything is drawn
    const platform::BusyCursor busy;  // from here to the written page
    // Forgets the marks left by the preview, so that InkedNothing judges this print alone.
    reach_.asked = reach_.inked = false;
    RaiseRecalc();
    unsetCursor();
    // Something to draw and nothing of it on the page: no blank page, no file.
    if (InkedNothing() && !blnDontEndDoc) {
      // The document was already started by hDC() above and has to be dropped before the message.
      printer.KillDoc();
      return RefusePrint();
    }
    if (!blnDontEndDoc) printer.EndDoc();
  } catch (...) {
    // A failed print leaves no document behind.
    printer.KillDoc();
    unsetCursor();
    onPrinter_ = false;
    throw;
  }
  // map_ still holds the printer's mapping; the next CalcPageScale, such as the one in Layout,
  // puts the preview's back.
  onPrinter_ = false;
}

bool ctlPrint::FitUnset() const {
  return blnFitToPage_ && dblMinX_ == 0 && dblMinY_ == 0 && dblMaxX_ == 0 && dblMaxY_ == 0;
}

void ctlPrint::RefusePrint() {
  unsetCursor();
  onPrinter_ = false;
  dialogs::MsgBox(kNothingToPrint, dialogs::OkOnly | dialogs::Exclamation);
}

void ctlPrint::SetupOptions() {
  // Makes sure the scale is above 0 before it is shown or divided by below.
  CalcPageScale();
  frmPrintOptions dialog(this);
  dialog.optFit(1)->setChecked(blnFitToPage_);
  // A scale of 50 is shown as "1:50" and one of 0.5 as "2:1". The parsing below reverses this as
  // second / first: 50 / 1 and 1 / 2.
  dialog.cmbScale->setEditText(QString::fromStdString(
      dblDrgScale_ >= 1 ? "1:" + numtext::ToTextRegional(dblDrgScale_) : numtext::ToTextRegional(1 / dblDrgScale_) + ":1"));
  dialog.chkCentrePrint->setChecked(blnCentrePrint_);
  dialog.exec();
  if (!dialog.blnOkCancel) return;
  nothingTold_ = false;  // the preview says again if nothing fits at the scale confirmed
  FitToPage(dialog.optFit(1)->isChecked());
  const std::string text = dialog.cmbScale->currentText().toStdString();
  const size_t colon = text.find(':');
  if (colon == std::string::npos) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  const double first = numtext::ParseRegional(text.substr(0, colon));
  // Stops at a second colon, so "1:50:7" reads 50. Without one, find returns npos and the count is
  // still large enough for substr to take the rest.
  const double second = numtext::ParseRegional(text.substr(colon + 1, text.find(':', colon + 1) - colon - 1));
  if (first == 0) platform::Raise(platform::ErrNo::DivisionByZero);
  // A second number of 0 or less, as in "1:0", raises no error here: CalcPageScale turns it into
  // 1:1.
  DrgScale(second / first);
  blnCentrePrint_ = dialog.chkCentrePrint->isChecked();
  // DrgScale has already mapped with the earlier centring, so the mapping is worked out once more.
  // The page itself is redrawn by the Layout that ButtonClick runs next.
  CalcPageScale();
}
