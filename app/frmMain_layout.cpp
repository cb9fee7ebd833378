// The resize step: the canvas, the prompt area, the text and dimension bars and the
// toolbars follow the window's size.
#include <QResizeEvent>
#include <QToolBar>
#include <algorithm>

#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "platform/forms.h"

namespace {

constexpr long kLeast = 4000;          // the window is never smaller than this, in twips
constexpr long kMainBarHeight = 360;   // tlbMain
constexpr long kPropertiesTop = 360;   // tlbProperties
constexpr long kPropertiesHeight = 570;
constexpr long kSideBarWidth = 330;    // tlbDraw and tlbModify
constexpr long kPromptLeft = 360;

long Twips(int pixels) { return forms::PixelsToTwips(pixels); }
int Pixels(long twips) { return forms::TwipsToPixels(twips); }

}  // namespace

// The window's frame and title bar belong to the window manager here: the window's own
// width stands for the outer width, and its client area plus the 900 twips of title, menu
// and borders that the layout allows for stand for the outer height, so that the prompt area
// ends at the bottom of the client area.
long frmMain::WidthTwips() const { return Twips(width()); }
long frmMain::HeightTwips() const { return Twips(client_->height()) + 900; }

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void frmMain::Form_Resize() {
  if (layingOut_) return;
  layingOut_ = true;
  try {
    long W = WidthTwips();
    long H = HeightTwips();
    if ((Twips(width()) < kLeast || Twips(height()) < kLeast) && !isMinimized() && !isMaximized()) {
      resize(Pixels(std::max(Twips(width()), kLeast)), Pixels(std::max(Twips(height()), kLeast)));
      W = WidthTwips();
      H = HeightTwips();
    }
    const long clientWidth = Twips(client_->width());
    const long clientHeight = Twips(client_->height());

    // The toolbars along the window's edges.
    tlbMain->setGeometry(0, 0, Pixels(std::max(clientWidth, W)), Pixels(kMainBarHeight));
    tlbProperties->setGeometry(0, Pixels(kPropertiesTop), Pixels(std::max(clientWidth, W)), Pixels(kPropertiesHeight));
    const long sideTop = kPropertiesTop + kPropertiesHeight;
    const long sideHeight = std::max(0L, clientHeight - sideTop);
    tlbDraw->setGeometry(0, Pixels(sideTop), Pixels(kSideBarWidth), Pixels(sideHeight));
    tlbModify->setGeometry(Pixels(clientWidth - kSideBarWidth), Pixels(sideTop), Pixels(kSideBarWidth),
                           Pixels(sideHeight));

    const long drawWidth = Twips(tlbDraw->width());
    const long modifyWidth = Twips(tlbModify->width());
    const long canvasLeft = drawWidth + 25;
    const long canvasWidth = W - 190 - drawWidth - modifyWidth;
    const long barLeft = Twips(ctlTextBar->x());
    ctlTextBar->resize(Pixels(W - barLeft), ctlTextBar->height());
    ctlDimBar->resize(Pixels(W - Twips(ctlDimBar->x())), ctlDimBar->height());
    const long canvasTop = Twips(tlbProperties->y()) + Twips(tlbProperties->height());
    const long promptHeight = ctlPromptArea->Height();
    const long canvasHeight =
        (H - 900) - (Twips(tlbProperties->height()) + Twips(tlbMain->y()) + Twips(tlbMain->height())) - promptHeight;
    picDrawing->setGeometry(Pixels(canvasLeft), Pixels(canvasTop), Pixels(std::max(0L, canvasWidth)),
                            Pixels(std::max(0L, canvasHeight)));
    ctlPromptArea->setGeometry(Pixels(kPromptLeft), Pixels(H - promptHeight - 900), Pixels(std::max(0L, canvasWidth)),
                               Pixels(promptHeight));
    layingOut_ = false;
    if (loaded_) modDrawing::RedrawAllAtNewSize();
  } catch (...) {
    // A size that cannot be set (a minimised window) leaves the rest as it was.
    layingOut_ = false;
  }
}
