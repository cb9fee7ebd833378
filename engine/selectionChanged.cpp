/*
 * Brings the main window's menu items, modify buttons and property bars in line with the current
 * selection. The handler first hides the bars, then enables or disables the items from a fixed
 * table and the selection's size, and last looks up a sole selected entity and passes it to
 * ShowInBars. That order matters: the loaders make bars visible and hide none, so what an earlier
 * selection showed has to be gone before they run.
 */
#include "engine/selectionChanged.h"

#include "bars/ctlArrayBars.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlStyleCombo.h"
#include "bars/ctlTextBar.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "model/entityTypes.h"
#include "output/modClipBoard.h"
#include "platform/ui/clipboard.h"

namespace modMainEvents {
namespace {

using modDrawing::engine;

// The items that need a selection: menu item, modify button (empty: none), and the command
// they start (0: no command; always usable).
struct SelectionItem {
  const char* menu;
  const char* button;
  int32_t command;
};
constexpr SelectionItem kSelectionItems[] = {
    {"mnuMove", "Move", modDrawing::cmdMove},
    {"mnuCopyIt", "Copy", modDrawing::cmdCopy},
    {"mnuDelete", "", 0},
    {"mnuRotate", "Rotate", modDrawing::cmdRotate},
    {"mnuMirror", "Mirror", modDrawing::cmdMirror},
    {"mnuScale", "Scale", modDrawing::cmdScale},
    {"mnuArray", "Rectangular Array", modDrawing::cmdRectangularArray},
    {"mnuPolarArray", "Polar Array", modDrawing::cmdPolarArray},
    {"mnuCopy", "", 0},
    {"mnuCut", "", 0},
};

// Null unless exactly one id is selected and a drawing is loaded. An id whose key is missing from
// the drawing's entities also gives null, so the caller needs one test only.
EntityRef SingleEntity(const modMisc::EntityIdCollection& ids) {
  if (ids.Count() != 1 || !modDrawing::objJobData) return nullptr;
  const std::string key = EntityKey(ids.Item(1));
  const EntityCollection& entities = modDrawing::objJobData->colDrgEntitys;
  return entities.Exists(key) ? entities.Item(key) : nullptr;
}

void LoadTextBar(::ctlTextBar& bar, const clsDrgEntity& e) {
  bar.TextFont(e.strFont);
  bar.TextHeight(e.dblHeight);
  bar.TextHorJust(e.intHorJust);
  bar.TextRotation(e.dblRotation);
  bar.TextVerJust(e.intVerJust);
  bar.TextWidthFactor(e.dblWidthFactor);
  bar.TextBold(e.blnBold);
  bar.TextItalic(e.blnItalic);
  bar.setVisible(true);
}

void LoadDimensionBar(const mainControls::Controls& c, const clsDrgEntity& e) {
  ctlDimBarFull& bar = *c.ctlDimBar;
  bar.DimPrefix(e.strPrefix);
  bar.DimSuffix(e.strSuffix);
  bar.DimLeader1(e.blnLeader1);
  bar.DimLeader2(e.blnLeader2);
  bar.TextFont(e.strFont);
  bar.TextHeight(e.dblHeight);
  bar.DimOffset(e.dblDimTextOff);
  bar.DimTermLen(e.dblDimTermLen);
  bar.DimLineOff(e.dblDimOff);
  bar.DimLineExt(e.dblDimExt);
  bar.UseDimRounding(e.blnUseRound);
  // The one stored rounding value goes to a different setter for angular dimensions than for the
  // others, after the bar is set up for that kind.
  if (e.intEntityType == entAngularDim) {
    bar.SetupForAngular();
    bar.DimRoundingAng(e.dblDimRound);
  } else {
    bar.SetupForLinear();
    bar.DimRoundingLin(e.dblDimRound);
  }
  // The stored terminator type and text colour serve directly as list positions, so the order of
  // entries in both pickers must match the numbers kept in the entity.
  c.ctlTerminatorCombo->ListIndex(static_cast<int16_t>(e.intDimTermType));
  c.ctlTextColour->ListIndex(e.intDimTextCol);
  bar.setVisible(true);
  c.ctlTerminatorCombo->setVisible(true);
  c.ctlTextColour->setVisible(true);
}

}  // namespace

// The dimension test is a range: any type numbered from entLinearDim to entDiameterDim gets the
// dimension bar, so renumbering the types changes what is shown. The controls must already be
// available, as this is not checked here.
void ShowInBars(const clsDrgEntity& e) {
  const mainControls::Controls& c = mainControls::Get();
  if (e.intEntityType == entText)
    LoadTextBar(*c.ctlTextBar, e);
  else if (e.intEntityType >= entLinearDim && e.intEntityType <= entDiameterDim)
    LoadDimensionBar(c, e);
}

void picDrawing_SelectionChanged(std::shared_ptr<modMisc::EntityIdCollection>& colEntities) {
  // The canvas raises the event also while the main window loads, before it hands over
  // its controls: nothing to bring in line yet.
  if (!mainControls::Available()) return;
  const mainControls::Controls& c = mainControls::Get();
  c.ctlTextBar->setVisible(false);
  c.ctlRArray->setVisible(false);
  c.ctlPArray->setVisible(false);
  // While one of these two dimensions is being placed the handler ends here, so the dimension bar
  // and its pickers stay as they are and the menu items and buttons below are not touched.
  if (engine.lngCommand == modDrawing::cmdRadialDimension || engine.lngCommand == modDrawing::cmdDiameterDimension)
    return;
  c.ctlDimBar->setVisible(false);
  c.ctlTerminatorCombo->setVisible(false);
  c.ctlTextColour->setVisible(false);
  const modMisc::EntityIdCollection none;
  // A null collection counts as an empty selection. The empty one is a named local so that the
  // reference stays valid to the end of the handler.
  const modMisc::EntityIdCollection& ids = colEntities ? *colEntities : none;
  const bool any = ids.Count() > 0;
  if (c.window != nullptr) {
    // Paste follows the clipboard: entities of this program, or plain text.
    c.window->EnableMenuItem("mnuPaste", modClipBoard::EntityCount() > 0 || !clipboard::Text().empty());
    // A command whose steps are not there yet keeps its items disabled.
    for (const SelectionItem& item : kSelectionItems) {
      // With two entities selected, mnuDelete (command 0) is enabled at once, but mnuMove only if
      // cmdMove has its steps; with nothing selected both are disabled.
      const bool enabled = any && (item.command == 0 || commandSteps::Has(item.command));
      c.window->EnableMenuItem(item.menu, enabled);
      if (*item.button != '\0') c.window->EnableButton("tlbModify", item.button, enabled);
    }
    c.window->EnableMenuItem("mnuEntityInfo", ids.Count() == 1);
  }
  if (const EntityRef e = SingleEntity(ids)) ShowInBars(*e);
}

}  // namespace modMainEvents
