/*
 * Creates the main window's controls, places them, and routes events between them and the command
 * engine. Canvas events arrive through the ctlDrawingEvents overrides and are passed on to
 * modMainEvents, mostly unchanged; picker and bar events arrive through small route objects that
 * call a stored handler. In the other direction the engine gets the control pointers from
 * HandOverControls and reaches menu items and buttons by name. One static pointer holds the single
 * window, and the constructor and destructor register it with, and withdraw it from, the document
 * and engine sides.
 */
#include "app/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
#include <QToolBar>
#include <utility>

#include "app/appInfo.h"
#include "dialogs/formLook.h"
#include "commands/modDrawingCommands.h"
#include "entitydraw/placeable.h"
#include "engine/engineState.h"
#include "model/clsJobData.h"
#include "engine/commandSteps.h"
#include "engine/events/canvasDispatch.h"
#include "engine/events/editEvents.h"
#include "engine/events/modPropertyBarEvents.h"
#include "engine/selectionChanged.h"
#include "bars/ctlArrayBars.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlStyleCombo.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "canvas/mainWindowCanvasSettings.h"
#include "engine/events/keysAndMouse.h"
#include "engine/mainControls.h"
#include "platform/forms.h"
#include "platform/ui/trap.h"

namespace {

// Returns a reference to the one slot for the window, so that instance, destroy and the destructor
// all read and write the same pointer; null means there is no window.
frmMain*& theWindow() {
  static frmMain* window = nullptr;
  return window;
}

QGroupBox* CaptionFrame(QWidget* parent, const char* caption, const char* name) {
  auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
  frame->setObjectName(name);
  frame->setFont(formlook::NamedFont("Arial", 6.75));
  // The border runs through the middle of the caption, as the controls' twip places
  // expect; the style's own frame starts below the caption, above the controls' tops.
  const int half = QFontMetrics(frame->font()).height() / 2;
  // The top margin is half the caption's height, so a font 11 pixels high moves the border down by
  // 5.
  frame->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid #a0a0a0; margin-top: %1px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }")
                           .arg(half));
  return frame;
}

}  // namespace

// The slot is filled before Form_Load runs, so code reached from the load step can call instance()
// and get this window. During the constructor the slot is still null, and a call to instance()
// from there would start a second window.
frmMain& frmMain::instance() {
  if (theWindow() == nullptr) {
    theWindow() = new frmMain();
    theWindow()->Form_Load();
  }
  return *theWindow();
}

bool frmMain::exists() { return theWindow() != nullptr; }

void frmMain::destroy() {
  frmMain* w = theWindow();
  // Emptied before the delete, so exists() already answers false while the destructor runs.
  // Without a window the delete acts on null and does nothing.
  theWindow() = nullptr;
  delete w;
}

frmMain::frmMain() : QMainWindow(nullptr) {
  setObjectName("frmMain");
  // Closing only hides the window; it is deleted through destroy().
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QString::fromStdString(appinfo::Title()));
  CreateControls();
  CreateMenus();
  CreateToolbars();
  resize(forms::TwipsToPixels(11880), forms::TwipsToPixels(8190));
  // Needs the controls, menus and toolbars made above, since it shows the document's values in
  // them. Registering with documentControls comes last, so that the document is not given a
  // half-built window.
  TakeDocumentValues();
  documentControls::SetWindow(this);
}

frmMain::~frmMain() {
  // No focus news while the controls go.
  disconnect(qApp, nullptr, this, nullptr);
  qApp->removeEventFilter(this);
  // Covers a delete that did not go through destroy(), which would otherwise leave a dangling
  // pointer in the slot.
  if (theWindow() == this) theWindow() = nullptr;
  documentControls::SetWindow(nullptr);
  // Clears the engine's pointers only when they belong to this window, so a set handed over by
  // another one stays.
  if (mainControls::Available() && mainControls::Get().window == this) mainControls::Clear();
  // The wheel hook is undone here only if the window was loaded and its unload step has not run.
  if (loaded_ && !unloaded_) modMouse::UnhookMouseWheel();
}

// Converts each of the four numbers by itself. At 15 twips to the pixel, 480, 1080, 2175, 2055
// becomes 32, 72 and a size of 145 by 137.
void frmMain::PlaceControl(QWidget* w, long left, long top, long width, long height) {
  w->setGeometry(forms::TwipsToPixels(left), forms::TwipsToPixels(top), forms::TwipsToPixels(width),
                 forms::TwipsToPixels(height));
}

void frmMain::CreateControls() {
  client_ = new QWidget(this);
  client_->setObjectName("client");
  setCentralWidget(client_);

  // The canvas first, so that the bars of the property row lie above it.
  const forms::PropertyBag bag = canvas::MainWindowCanvasSettings();
  picDrawing = new ctlDrawing(client_, &bag);
  picDrawing->setObjectName("picDrawing");
  // The event interface is a private base, so this conversion of the window to its sink works only
  // inside the class.
  picDrawing->SetEventSink(this);
  // A sheet that would leave entities beyond its reach is refused.
  picDrawing->sheetKeeps = [this](double listScale) {
    // Reads objJobData at each question, so it follows a change of document; with no job data
    // every sheet is accepted.
    return !modDrawing::objJobData ||
           placeable::SheetKeeps(*picDrawing, modDrawing::objJobData->colDrgEntitys, listScale);
  };
  PlaceControl(picDrawing, 480, 1080, 2175, 2055);

  fraColour = CaptionFrame(client_, "Colour", "fraColour");
  PlaceControl(fraColour, 15, 390, 975, 525);
  // A sibling of its frame, not a child, so its place counts from client_. It must be created
  // after the frame to lie above it: 60 to 915 twips across falls inside the frame's 15 to 990.
  cmbColour = new ctlColourCombo(client_);
  cmbColour->setObjectName("cmbColour");
  PlaceControl(cmbColour, 60, 570, 855, 315);

  fraStyle = CaptionFrame(client_, "Line Style", "fraStyle");
  PlaceControl(fraStyle, 960, 390, 975, 525);
  cmbStyle = new ctlStyleCombo(client_);
  cmbStyle->setObjectName("cmbStyle");
  PlaceControl(cmbStyle, 1005, 570, 870, 315);

  // The member has the same name as its class and hides it here, hence the leading :: on the type,
  // as with several controls below.
  ctlTextBar = new ::ctlTextBar(client_);
  ctlTextBar->setObjectName("ctlTextBar");
  PlaceControl(ctlTextBar, 1920, 390, 8400, 525);
  ctlDimBar = new ctlDimBarFull(client_);
  ctlDimBar->setObjectName("ctlDimBar");
  PlaceControl(ctlDimBar, 1920, 390, 6840, 525);
  ctlRArray = new ::ctlRArray(client_);
  ctlRArray->setObjectName("ctlRArray");
  PlaceControl(ctlRArray, 1920, 390, 2535, 525);
  ctlPArray = new ::ctlPArray(client_);
  ctlPArray->setObjectName("ctlPArray");
  PlaceControl(ctlPArray, 1920, 390, 2415, 525);
  // Created after the bars that share this row, so it lies above them; its 1965 to 2820 twips fall
  // within the dimension bar's 1920 to 8760.
  ctlTextColour = new ctlColourCombo(client_);
  ctlTextColour->setObjectName("ctlTextColour");
  PlaceControl(ctlTextColour, 1965, 570, 855, 315);
  ctlTerminatorCombo = new ::ctlTerminatorCombo(client_);
  ctlTerminatorCombo->setObjectName("ctlTerminatorCombo");
  PlaceControl(ctlTerminatorCombo, 8100, 570, 1005, 315);

  ctlWMFBase = new ::ctlWMFBase(client_);
  // Must be set before the route is handed over, because MetafileRoute::Recalc uses the pointer
  // without a check.
  metafileRoute_.window = this;
  ctlWMFBase->SetEvents(&metafileRoute_);

  ctlCoordinateBar = new ::ctlCoordinateBar(client_);
  ctlCoordinateBar->setObjectName("ctlCoordinateBar");
  // The three entry bars start at the same place and differ only in width, so they are meant to be
  // shown one at a time.
  PlaceControl(ctlCoordinateBar, 6600, 0, 1215, 390);
  ctlDistanceBar = new ::ctlDistanceBar(client_);
  ctlDistanceBar->setObjectName("ctlDistanceBar");
  PlaceControl(ctlDistanceBar, 6600, 0, 2250, 390);
  ctlFactorBar = new ::ctlFactorBar(client_);
  ctlFactorBar->setObjectName("ctlFactorBar");
  PlaceControl(ctlFactorBar, 6600, 0, 2250, 390);

  fraTrim = CaptionFrame(client_, "", "fraTrim");
  // The negative top moves the empty caption strip out of view. The check boxes are children of
  // this frame, so their top of 165 lies at 75 twips in client_.
  PlaceControl(fraTrim, 8820, -90, 2850, 475);
  chkTrim1 = new QCheckBox(QStringLiteral("Trim 1st Line"), fraTrim);
  chkTrim1->setObjectName("chkTrim1");
  chkTrim1->setFont(formlook::NamedFont("Arial", 8.25));
  PlaceControl(chkTrim1, 90, 165, 1260, 255);
  chkTrim2 = new QCheckBox(QStringLiteral("Trim 2nd Line"), fraTrim);
  chkTrim2->setObjectName("chkTrim2");
  chkTrim2->setFont(formlook::NamedFont("Arial", 8.25));
  PlaceControl(chkTrim2, 1440, 165, 1335, 255);

  ctlPromptArea = new ::ctlPromptArea(client_);
  ctlPromptArea->setObjectName("ctlPromptArea");
  PlaceControl(ctlPromptArea, 360, 7200, 11175, 885);

  // The pickers' Click events go to the property-bar handlers of the command engine, which
  // join here with it; until then a pick only changes the picker.
  colourRoute_.handler = modPropertyBarEvents::ApplyColour;
  // The routes are members of the window and the controls get only their addresses; a route whose
  // handler is empty ignores its event.
  styleRoute_.handler = modPropertyBarEvents::ApplyLineStyle;
  textColourRoute_.handler = modPropertyBarEvents::ApplyDimensionTextColour;
  terminatorRoute_.handler = modPropertyBarEvents::ApplyTerminator;
  cmbColour->SetEvents(&colourRoute_);
  cmbStyle->SetEvents(&styleRoute_);
  ctlTextColour->SetEvents(&textColourRoute_);
  ctlTerminatorCombo->SetEvents(&terminatorRoute_);
  textBarRoute_.handler = modPropertyBarEvents::ApplyTextBar;
  dimBarRoute_.handler = modPropertyBarEvents::ApplyDimensionBar;
  ctlTextBar->SetEvents(&textBarRoute_);
  ctlDimBar->SetEvents(&dimBarRoute_);
  coordinateRoute_.setupSnaps = modPropertyBarEvents::CoordinateBarSetupSnaps;
  distanceRoute_.setupSnaps = modPropertyBarEvents::DistanceBarSetupSnaps;
  factorRoute_.setupSnaps = modPropertyBarEvents::FactorBarSetupSnaps;
  // Esc typed in an entry bar calls Escape through this pointer without a check, so all three are
  // set before SetEvents.
  for (EntryRoute* route : {&coordinateRoute_, &distanceRoute_, &factorRoute_}) route->window = this;
  ctlCoordinateBar->SetEvents(&coordinateRoute_);
  ctlDistanceBar->SetEvents(&distanceRoute_);
  ctlFactorBar->SetEvents(&factorRoute_);
  // Connected only now because the slot uses cmbColour and cmbStyle without checking for null.
  connect(qApp, &QApplication::focusChanged, this, &frmMain::CloseUpPickersLeft);
  // Installed on the application, so eventFilter sees events of every object in the program's main
  // thread, not just the window's own; the destructor removes it.
  qApp->installEventFilter(this);

  // The bars share the property row; a new drawing hides them.
  for (QWidget* bar : std::initializer_list<QWidget*>{ctlTextBar, ctlDimBar, ctlRArray, ctlPArray, ctlTextColour,
                                                      ctlTerminatorCombo, ctlCoordinateBar, ctlDistanceBar,
                                                      ctlFactorBar, fraTrim})
    bar->setVisible(false);
}

void frmMain::Recalc() { modDrawing::RedrawAll(); }

void frmMain::DeletePressed(EntityIds& colEntities) { modMainEvents::picDrawing_DeletePressed(colEntities); }

// Closes a picker when the focus moves from it or one of its children to somewhere outside. A move
// from the picker to its own child keeps it open, and a null new widget, as when the program loses
// the focus, counts as outside.
void frmMain::CloseUpPickersLeft(QWidget* old, QWidget* now) {
  // The dimension-text colour and terminator pickers stay open.
  for (PickerBase* picker : {static_cast<PickerBase*>(cmbColour), static_cast<PickerBase*>(cmbStyle)}) {
    const bool left = old != nullptr && (old == picker || picker->isAncestorOf(old));
    const bool inside = now != nullptr && (now == picker || picker->isAncestorOf(now));
    if (left && !inside)
      platform::TrapVoid("frmMain", picker->objectName().toStdString() + "_LostFocus", [picker] { picker->CloseUp(); });
  }
}

void frmMain::MouseWheelRolledUp() {
  platform::TrapVoid("frmMain", "MouseWheelRolledUp", [&] { picDrawing->ZoomInToCursor(); });
}

void frmMain::MouseWheelRolledDown() {
  platform::TrapVoid("frmMain", "MouseWheelRolledDown", [&] { picDrawing->ZoomOutFromCursor(); });
}

// Sends the engine the same key press as Esc on the canvas; the entry bars use it too. The handler
// takes the code by reference, so it needs a variable and not a literal.
void frmMain::Escape() {
  int16_t esc = 27;
  modMainEvents::picDrawing_KeyPress(esc);
}

void frmMain::KeyPress(std::int16_t& KeyAscii) { modMainEvents::picDrawing_KeyPress(KeyAscii); }

void frmMain::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) { modMainEvents::picDrawing_KeyUp(KeyCode, Shift); }

void frmMain::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  modMainEvents::picDrawing_KeyDown(KeyCode, Shift);
}

// The engine's handler takes only the Shift state; button and position are dropped here and reach
// the engine with MouseUp.
void frmMain::MouseDown(std::int16_t& /*Button*/, std::int16_t& Shift, float& /*x*/, float& /*y*/,
                        double& /*RealX*/, double& /*RealY*/, SnapRef& /*objSnap*/) {
  modMainEvents::picDrawing_MouseDown(Shift);
}

void frmMain::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& x, float& y, double& RealX, double& RealY,
                      SnapRef& objSnap) {
  modMainEvents::picDrawing_MouseUp(Button, Shift, x, y, RealX, RealY, objSnap);
}

void frmMain::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& x, float& y, double& RealX,
                        double& RealY, SnapRef& objSnap) {
  modMainEvents::picDrawing_MouseMove(Button, Shift, x, y, RealX, RealY, objSnap);
}

void frmMain::SnapPausedOver(SnapRef& objSnap) { modMainEvents::picDrawing_SnapPausedOver(objSnap); }

void frmMain::Click(EntityIds& colEntities) { modMainEvents::Drawing_Click(colEntities); }

void frmMain::DblClick(EntityIds& colEntities) { modMainEvents::picDrawing_DblClick(colEntities); }

void frmMain::SelectionChanged(EntityIds& colEntities) {
  if (selectionHeld_ > 0) {
    // Overwrites what waited before, so only the newest selection survives a hold. It is a copy,
    // since the canvas's collection may have changed by the time of release.
    selectionWaiting_ = colEntities;
    return;
  }
  modMainEvents::picDrawing_SelectionChanged(colEntities);
}

// Counts holds. With two holds and then changes A and B, the first release lowers the depth to 1
// and does nothing; the second reaches 0 and passes on B alone. A release with no hold is ignored,
// so the depth cannot go below 0.
void frmMain::HoldSelectionChanges(bool hold) {
  if (hold) {
    ++selectionHeld_;
    return;
  }
  if (selectionHeld_ == 0 || --selectionHeld_ > 0 || !selectionWaiting_) return;
  // Empties the waiting slot before the handler runs, so the same change is not delivered twice.
  // The depth is 0 by now, and a change raised by the handler itself goes straight through.
  EntityIds ids = *std::exchange(selectionWaiting_, std::nullopt);
  platform::TrapVoid("frmMain", "picDrawing_SelectionChanged", [&] { modMainEvents::picDrawing_SelectionChanged(ids); });
}

void frmMain::DrawnDynamic2P(double& dblX1Pos, double& dblY1Pos, double& dblX2Pos, double& dblY2Pos,
                             SnapRef& objSnap) {
  modMainEvents::picDrawing_DrawnDynamic2P(dblX1Pos, dblY1Pos, dblX2Pos, dblY2Pos, objSnap);
}

void frmMain::FirstPointSelected(double& dblX1Pos, double& dblY1Pos, SnapRef& objSnap) {
  modMainEvents::picDrawing_FirstPointSelected(dblX1Pos, dblY1Pos, objSnap);
}

void frmMain::GripSelected(std::shared_ptr<GripCollection>& colGrips) { modMainEvents::picDrawing_GripSelected(colGrips); }

void frmMain::DrawDynamics(float& x, float& y, double& RealX, double& RealY, SnapRef& objSnap) {
  modMainEvents::picDrawing_DrawDynamics(x, y, RealX, RealY, objSnap);
}

void frmMain::SnapCalc(double& dblXPos, double& dblYPos, EntityIds& colEntities, bool& blnFound,
                       std::int32_t& intSnapType, std::string& strCaption, double& dblXIPos, double& dblYIPos) {
  modMainEvents::picDrawing_SnapCalc(dblXPos, dblYPos, colEntities, blnFound, intSnapType, strCaption, dblXIPos,
                                     dblYIPos);
}

void frmMain::FixDynamicPos(double& dblXPos, double& dblYPos) { modMainEvents::picDrawing_FixDynamicPos(dblXPos, dblYPos); }

void frmMain::AcceptPoint(bool& blnAccept) { modMainEvents::picDrawing_AcceptPoint(blnAccept); }

void frmMain::RedrawAll() { modDrawing::RedrawAll(); }

void frmMain::RedrawAllEmptied(const std::vector<EntityRef>& left) { modDrawing::RedrawAllEmptied(left); }

void frmMain::ResetExtents() { modDrawing::ResetExtents(); }

// The engine gets plain pointers and no ownership; the window member lets the destructor recognise
// its own set and clear it. A control the engine needs has to be added to this list.
void frmMain::HandOverControls() {
  mainControls::Controls c;
  c.picDrawing = picDrawing;
  c.ctlPromptArea = ctlPromptArea;
  c.ctlCoordinateBar = ctlCoordinateBar;
  c.ctlDistanceBar = ctlDistanceBar;
  c.ctlFactorBar = ctlFactorBar;
  c.ctlDimBar = ctlDimBar;
  c.ctlTextBar = ctlTextBar;
  c.ctlRArray = ctlRArray;
  c.ctlPArray = ctlPArray;
  c.cmbColour = cmbColour;
  c.cmbStyle = cmbStyle;
  c.ctlTextColour = ctlTextColour;
  c.ctlTerminatorCombo = ctlTerminatorCombo;
  c.fraTrim = fraTrim;
  c.chkTrim1 = chkTrim1;
  c.chkTrim2 = chkTrim2;
  c.ctlWMFBase = ctlWMFBase;
  c.window = this;
  mainControls::Set(c);
  // Registers the engine's handler directly and not this window's SelectionChanged, so changes
  // announced by commandSteps do not wait while selection changes are held.
  commandSteps::SetSelectionChanged(modMainEvents::picDrawing_SelectionChanged);
}

// A name that Menu does not find is passed over silently, so a misspelt name shows only as an item
// that never changes.
void frmMain::EnableMenuItem(const std::string& name, bool enabled) {
  if (QAction* a = Menu(name)) a->setEnabled(enabled);
}

// False means disabled or not found; the caller cannot tell which.
bool frmMain::MenuItemEnabled(const std::string& name) const {
  const QAction* a = Menu(name);
  return a != nullptr && a->isEnabled();
}

// Looks at three bars only, so tlbProperties is not found by name. The null check allows a call
// before the toolbars are created.
QToolBar* frmMain::Toolbar(const std::string& name) const {
  for (QToolBar* bar : {tlbMain, tlbDraw, tlbModify})
    if (bar != nullptr && bar->objectName().toStdString() == name) return bar;
  return nullptr;
}

void frmMain::EnableButton(const std::string& bar, const std::string& key, bool enabled) {
  if (QToolBar* b = Toolbar(bar))
    if (QAction* a = Button(b, key)) a->setEnabled(enabled);
}

bool frmMain::ButtonEnabled(const std::string& bar, const std::string& key) const {
  QToolBar* b = Toolbar(bar);
  // Looks for the button only when the bar was found, so Button is not given a null bar; either
  // one missing reads as disabled.
  const QAction* a = b != nullptr ? Button(b, key) : nullptr;
  return a != nullptr && a->isEnabled();
}
