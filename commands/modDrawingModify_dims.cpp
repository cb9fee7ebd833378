// The dimension completions: the first call builds the dimension under construction from
// the dimension bar and the pickers, the last one stores it.
#include "bars/ctlColourCombo.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlStyleCombo.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingModify.h"
#include "commands/storeEntity.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "model/clsJobData.h"

namespace modDrawingModify {

using modDrawing::engine;
using storeEntity::C;

namespace {

// The dimension settings, in the order the bar and the pickers are read.
void ReadSettings(clsDrgEntity& d, bool angular) {
  const ctlDimBarFull& bar = *C().ctlDimBar;
  d.strPrefix = bar.DimPrefix();
  d.strSuffix = bar.DimSuffix();
  d.blnLeader1 = bar.DimLeader1();
  d.blnLeader2 = bar.DimLeader2();
  d.strFont = bar.TextFont();
  d.dblHeight = bar.TextHeight();
  d.dblDimTextOff = bar.DimOffset();
  d.dblDimTermLen = bar.DimTermLen();
  d.dblDimOff = bar.DimLineOff();
  d.dblDimExt = bar.DimLineExt();
  d.blnUseRound = bar.UseDimRounding();
  d.dblDimRound = angular ? bar.DimRoundingAng() : bar.DimRoundingLin();
  d.intDimTermType = C().ctlTerminatorCombo->ListIndex();
  d.intDimTextCol = C().ctlTextColour->ListIndex();
}

// A new dimension under construction of this type, its bars shown. One made before (a
// pick taken again) gives its id back first.
EntityRef Build(int32_t type) {
  C().ctlDimBar->setVisible(true);
  C().ctlTerminatorCombo->setVisible(true);
  C().ctlTextColour->setVisible(true);
  modDrawing::DropNewEntity();
  auto d = std::make_shared<clsDrgEntity>();
  d->intEntityType = type;
  engine.objNewEntity = d;
  return d;
}

// The rubber line stops being drawn; the dimension's own preview follows the cursor.
void PreviewDimension() {
  C().picDrawing->SurpessDynLine(true);
  C().picDrawing->DrawDynamic(true);
}

// The first step of a linear or angular dimension: its first two points taken, the preview
// started and the next point asked for.
void StartFromTwoPoints(int32_t type, double p1x, double p1y, double p2x, double p2y, int prompt) {
  const EntityRef d = Build(type);
  d->dblP1X = p1x;
  d->dblP1Y = p1y;
  d->dblP2X = p2x;
  d->dblP2Y = p2y;
  ReadSettings(*d, type == entAngularDim);
  engine.intCommandStep = 2;
  PreviewDimension();
  storeEntity::Prompt(prompt);
}

// The last call: the dimension taken, the command ended, its colour and last point set.
template <class LastPoint>
void StoreDimension(LastPoint&& last) {
  const EntityRef d = storeEntity::TakeAndEnd();
  d->intColour = C().cmbColour->ListIndex();
  last(*d);
  storeEntity::Store(d);
}

// The pick or the dimension point of a radial (P4 last) or diameter (P3 last) dimension.
void PlaceCircleDimension(int32_t type, double x, double y, const commandSteps::EntityIds& picked) {
  if (!picked) {
    StoreDimension([&](clsDrgEntity& d) {
      (type == entRadialDim ? d.dblP4X : d.dblP3X) = x;
      (type == entRadialDim ? d.dblP4Y : d.dblP3Y) = y;
      ReadSettings(d, false);
    });
    return;
  }
  ctlDrawing& canvas = *C().picDrawing;
  canvas.ClearSelection();
  const EntityRef source = storeEntity::PickedOne(picked);
  if (!source) return;
  if (source->intEntityType != entCircle && source->intEntityType != entArc) {
    storeEntity::Refuse({25, 24});
    return;
  }
  const EntityRef d = Build(type);
  d->dblP1X = source->dblP1X;
  d->dblP1Y = source->dblP1Y;
  d->dblP2X = source->dblP2X;
  d->dblP2Y = source->dblP2Y;
  if (type == entRadialDim) {
    d->dblP3X = source->dblP3X;
    d->dblP3Y = source->dblP3Y;
  }
  ReadSettings(*d, false);
  PreviewDimension();
  canvas.StartDynamicLine(true, d->dblP1X, d->dblP1Y);
  storeEntity::Prompt(33);
}

}  // namespace

void PlaceLinearDimension(double x1, double y1, double x2, double y2) {
  if (engine.intCommandStep == 1) {
    StartFromTwoPoints(entLinearDim, x1, y1, x2, y2, 33);
    return;
  }
  StoreDimension([&](clsDrgEntity& d) {
    d.dblP3X = x2;
    d.dblP3Y = y2;
  });
}

// The angular dimension takes its second point (the centre) as P1.
void PlaceAngularDimension(double x1, double y1, double x2, double y2) {
  if (engine.intCommandStep == 1) {
    StartFromTwoPoints(entAngularDim, x2, y2, x1, y1, 23);
    return;
  }
  if (engine.intCommandStep == 2) {
    const EntityRef d = storeEntity::NewEntity();
    d->dblP3X = x2;
    d->dblP3Y = y2;
    engine.intCommandStep = 3;
    storeEntity::Prompt(33);
    return;
  }
  StoreDimension([&](clsDrgEntity& d) {
    d.dblP4X = x2;
    d.dblP4Y = y2;
  });
}

void PlaceRadialDimension(double x, double y, const commandSteps::EntityIds& colEntities) {
  PlaceCircleDimension(entRadialDim, x, y, colEntities);
}

void PlaceDiameterDimension(double x, double y, const commandSteps::EntityIds& colEntities) {
  PlaceCircleDimension(entDiameterDim, x, y, colEntities);
}

}  // namespace modDrawingModify
