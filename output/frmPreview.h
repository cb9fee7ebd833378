#pragma once
// frmPreview: the print preview window. It hosts one print control, hands it the
// canvas's pens and the document's print settings, draws the document when the control
// asks (all graphics first, then all text on top) and stores the print settings back
// into the document when it is unloaded. The main window shows it modally (Print
// Preview) or keeps it hidden to print or to set the print options.
#include <QDialog>

#include "output/ctlPrint.h"
#include "platform/ui/trap.h"

class clsJobData;
class ctlDrawing;

class frmPreview : public QDialog, private ctlPrintEvents {
 public:
  // mainWindow owns the window (its size sets the window's); canvas gives the pens and the
  // drawing's extents; document (may be null) is drawn and keeps the print settings.
  frmPreview(QWidget* mainWindow, ctlDrawing& canvas, clsJobData* document);
  ~frmPreview() override;

  ctlPrint* ctlPrint_() { return ctlPrint_ctl_; }
  // The unload step: the document's print settings become the control's. Runs once (the
  // destructor runs it when nobody did).
  void Unload();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormLoad();
  // The canvas's extents to the control, which computes its page mapping.
  void GiveExtents();
  // ctlPrintEvents.
  void ClosePreview() override;
  void Recalc() override;
  void PrintSetup() override;

  QWidget* mainWindow_;
  ctlDrawing& canvas_;
  clsJobData* document_;
  platform::ToldMessages told_;  // the messages its page has shown
  ::ctlPrint* ctlPrint_ctl_;
  bool unloaded_ = false;
};
