#pragma once
// frmMain: the program's main window and the hub through which the other parts reach the
// canvas, the bars and the pickers. One public face; the inside is split by concern:
//   frmMain.cpp           controls and their places, instance, routing of events
//   frmMain_layout.cpp    the resize step
//   frmMain_lifecycle.cpp load, activation and shut-down steps
//   frmMain_settings.cpp  window placement and display settings in the registry
//   frmMain_menus.cpp     the menu bar and its handlers
//   frmMain_toolbars.cpp  the three toolbars and their handlers
//   frmMain_document.cpp  what the document shows in the window (caption, recent files,
//                         undo state, the drawing's settings in canvas, pickers and bars)
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bars/EntryBar.h"
#include "bars/PickerBase.h"
#include "bars/StyleBar.h"
#include "canvas/ctlDrawingEvents.h"
#include "output/ctlWMFBase.h"
#include "engine/mainControls.h"
#include "kernel/modMouse.h"
#include "model/documentControls.h"
#include "model/drawingSettings.h"
#include "model/recentFiles.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QToolBar;
class ctlDrawing;
class ctlColourCombo;
class ctlStyleCombo;
class ctlTerminatorCombo;
class ctlTextBar;
class ctlDimBarFull;
class ctlRArray;
class ctlPArray;
class ctlCoordinateBar;
class ctlDistanceBar;
class ctlFactorBar;
class ctlPromptArea;

class frmPreview;
class frmMain : public QMainWindow,
                public modMouse::MouseWheelForm,
                public documentControls::Window,
                public mainControls::Window,
                private ctlDrawingEvents {
 public:
  // The one main window, created and loaded (hidden) at the first call.
  static frmMain& instance();
  // True once the window exists (it is never created by asking this).
  static bool exists();
  // Destroys the window after its unload (tests start each case from a fresh one).
  static void destroy();

  ~frmMain() override;

  // ---- Controls (placed in twips, 15 to the pixel) ----
  QToolBar* tlbMain = nullptr;
  QToolBar* tlbProperties = nullptr;
  QToolBar* tlbDraw = nullptr;
  QToolBar* tlbModify = nullptr;
  QGroupBox* fraColour = nullptr;
  ctlColourCombo* cmbColour = nullptr;
  QGroupBox* fraStyle = nullptr;
  ctlStyleCombo* cmbStyle = nullptr;
  ::ctlTextBar* ctlTextBar = nullptr;
  ctlDimBarFull* ctlDimBar = nullptr;
  ::ctlRArray* ctlRArray = nullptr;
  ::ctlPArray* ctlPArray = nullptr;
  ctlColourCombo* ctlTextColour = nullptr;
  ::ctlTerminatorCombo* ctlTerminatorCombo = nullptr;
  ::ctlCoordinateBar* ctlCoordinateBar = nullptr;
  ::ctlDistanceBar* ctlDistanceBar = nullptr;
  ::ctlFactorBar* ctlFactorBar = nullptr;
  QGroupBox* fraTrim = nullptr;
  QCheckBox* chkTrim1 = nullptr;
  QCheckBox* chkTrim2 = nullptr;
  ctlDrawing* picDrawing = nullptr;
  ::ctlPromptArea* ctlPromptArea = nullptr;
  ::ctlWMFBase* ctlWMFBase = nullptr;  // invisible: the metafile Copy records

  // ---- Menus: every item by its name ("mnuNew", "mnuLast1" .. "mnuLast4", ...) ----
  QAction* Menu(const std::string& name) const;
  QMenu* MenuBarMenu(const std::string& name) const;  // "mnuFile" ...
  QAction* mnuUndo() const { return Menu("mnuUndo"); }
  QAction* mnuRedo() const { return Menu("mnuRedo"); }
  QAction* mnuLast(int n) const { return Menu("mnuLast" + std::to_string(n)); }
  QAction* mnuSeppFiles() const { return Menu("mnuSeppFiles"); }

  // ---- Toolbar buttons by key ----
  QAction* Button(QToolBar* bar, const std::string& key) const;
  void ClickButton(QToolBar* bar, const std::string& key);  // as a click does

  // ---- Window members ----
  int32_t HelpContextID() const override { return helpContextID_; }
  void HelpContextID(int32_t id) override { helpContextID_ = id; }
  // Menu items by name and toolbar buttons by bar name and key, for the command engine.
  void EnableMenuItem(const std::string& name, bool enabled) override;
  bool MenuItemEnabled(const std::string& name) const override;
  void EnableButton(const std::string& bar, const std::string& key, bool enabled) override;
  bool ButtonEnabled(const std::string& bar, const std::string& key) const override;
  void RedrawAll() override;
  void RedrawAllEmptied(const std::vector<EntityRef>& left) override;
  void ResetExtents() override;
  void MouseWheelRolledUp() override;
  void MouseWheelRolledDown() override;

  // ---- What the document shows in the window ----
  void ShowCaption(const std::string& caption) override;
  void ShowRecentFiles(const recentFiles::Menu& menu) override;
  void EnableUndo(bool enabled) override;
  void EnableRedo(bool enabled) override;
  void GridButtonPressed(bool pressed) override;
  bool GridButtonPressed() const override;
  // The drawing's settings into the canvas, pickers and bars, and back.
  void PushSheet(const ControlSettings& s, documentControls::Push scope) override;
  void PushControls(const ControlSettings& s, documentControls::Push scope) override;
  ControlSettings ReadBackSettings(ControlSettings s) const override;
  // Shows what the document gave before the window stood.
  void TakeDocumentValues();
  // While held (nested), the canvas's selection changes wait; the last release passes on the
  // last that waited, once. For a step run without the event loop whose menus need to follow
  // the selection only at its end: Paste follows the clipboard, and asking the window system
  // about it waits for whatever the system still has to do for the window.
  void HoldSelectionChanges(bool hold);

  // ---- Steps, public so that start-up and tests run them as the platform would ----
  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  // The shut-down step; true when the window may close.
  bool Form_Unload();
  // The window's outer size in twips as the layout step sees it.
  long WidthTwips() const;
  long HeightTwips() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  // Notes that one of the program's dialogs closed (the next activation runs its step).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The metafile control's Recalc: every selected entity draws itself into it.
  void ctlWMFBase_Recalc();
  frmMain();
  void CreateControls();
  void CreateMenus();
  void CreateToolbars();
  void PlaceControl(QWidget* w, long left, long top, long width, long height);

  // Settings (frmMain_settings.cpp).
  void ReadWindowPlacement();
  void ReadDisplaySettings();
  void WriteSettings();
  void FillColourPickers();

  // Handlers.
  void tlbMain_ButtonClick(const std::string& tag);
  void tlbDraw_ButtonClick(const std::string& tag);
  void tlbModify_ButtonClick(const std::string& tag);
  void mnuLast_Click(int index);
  void Escape();  // the Esc key into the command engine's key handler
  QToolBar* Toolbar(const std::string& name) const;
  // Gives the command engine the controls (load).
  void HandOverControls();

  // Print items (frmMain_print.cpp). Each print action starts from a fresh print window,
  // made hidden at its first use and unloaded when the action is done.
  void mnuPrint_Click();
  void mnuPreview_Click();
  void mnuPrintOptions_Click();
  void mnuPSetup_Click();
  void PrintNow();
  void PrintItem(const char* handler, bool unload, const std::function<void()>& body);
  frmPreview& PrintWindow();
  void UnloadPrintWindow();

  // Canvas events, passed on to the command engine.
  void Recalc() override;
  void DeletePressed(EntityIds& colEntities) override;
  void KeyPress(std::int16_t& KeyAscii) override;
  void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& x, float& y, double& RealX, double& RealY,
                 SnapRef& objSnap) override;
  void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& x, float& y, double& RealX, double& RealY,
               SnapRef& objSnap) override;
  void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& x, float& y, double& RealX, double& RealY,
                 SnapRef& objSnap) override;
  void SnapPausedOver(SnapRef& objSnap) override;
  void Click(EntityIds& colEntities) override;
  void DblClick(EntityIds& colEntities) override;
  void SelectionChanged(EntityIds& colEntities) override;
  void DrawnDynamic2P(double& dblX1Pos, double& dblY1Pos, double& dblX2Pos, double& dblY2Pos,
                      SnapRef& objSnap) override;
  void FirstPointSelected(double& dblX1Pos, double& dblY1Pos, SnapRef& objSnap) override;
  void GripSelected(std::shared_ptr<GripCollection>& colGrips) override;
  void DrawDynamics(float& x, float& y, double& RealX, double& RealY, SnapRef& objSnap) override;
  void SnapCalc(double& dblXPos, double& dblYPos, EntityIds& colEntities, bool& blnFound, std::int32_t& intSnapType,
                std::string& strCaption, double& dblXIPos, double& dblYIPos) override;
  void FixDynamicPos(double& dblXPos, double& dblYPos) override;
  void AcceptPoint(bool& blnAccept) override;
  // The engine's held-Ctrl mark follows the keyboard: the modifiers of an input event, or
  // of the keyboard now when none is given.
  void ModifiersSeen(const class QInputEvent* input);
  // The colour and line-style pickers close their open lists when they lose the focus.
  void CloseUpPickersLeft(QWidget* old, QWidget* now);

  struct PickerRoute : PickerEvents {
    std::function<void()> handler;
    void Click() override {
      if (handler) handler();
    }
  };

  // The text and dimension bars' Change.
  struct StyleRoute : StyleBarEvents {
    std::function<void()> handler;
    void Change() override {
      if (handler) handler();
    }
  };

  // An entry bar's mode sets the canvas's snap flags through the handler of its own bar;
  // Esc typed in it cancels the running command as Esc on the canvas does.
  struct EntryRoute : EntryBarEvents {
    frmMain* window = nullptr;
    std::function<void()> setupSnaps;
    void SetupSnaps() override {
      if (setupSnaps) setupSnaps();
    }
    void EscapePressed() override { window->Escape(); }
  };

  struct MetafileRoute : ctlWMFBaseEvents {
    frmMain* window = nullptr;
    void Recalc() override { window->ctlWMFBase_Recalc(); }
  } metafileRoute_;

  QWidget* client_ = nullptr;
  std::map<std::string, QAction*> menuItems_;
  std::map<std::string, QMenu*> menus_;
  PickerRoute colourRoute_, styleRoute_, textColourRoute_, terminatorRoute_;
  StyleRoute textBarRoute_, dimBarRoute_;
  EntryRoute coordinateRoute_, distanceRoute_, factorRoute_;
  int32_t helpContextID_ = 0;
  bool activatedOnce_ = false;
  bool dialogClosed_ = false;
  bool loaded_ = false;
  bool unloaded_ = false;
  bool layingOut_ = false;
  frmPreview* printWindow_ = nullptr;  // a child window, deleted when unloaded
  int selectionHeld_ = 0;                     // HoldSelectionChanges depth
  std::optional<EntityIds> selectionWaiting_;  // the last change held
};
