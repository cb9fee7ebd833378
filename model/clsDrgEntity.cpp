#include "model/clsDrgEntity.h"

#include <limits>

#include "model/entityCells.h"
#include "model/modDrawing.h"
#include "platform/Error.h"

// With make_shared's 16-byte count block the entity then takes a 272-byte heap chunk, not 288.
static_assert(sizeof(clsDrgEntity) <= 248, "the entity record outgrew its heap chunk");

void clsDrgEntity::RaiseAtCounterTop() {
  if (modDrawing::lngNextDrawnID == std::numeric_limits<int32_t>::max()) platform::Raise(platform::ErrNo::Overflow);
}

clsDrgEntity::clsDrgEntity() {
  RaiseAtCounterTop();
  lngDrawnID = modDrawing::lngNextDrawnID++;
}

// In a cell: the undo log copies every entity a big delete takes, and a cell given back by
// an earlier drawing is reused where the heap would hand out fresh pages.
EntityRef clsDrgEntity::StandInOf(int32_t lngID) {
  EntityRef entity = model::NewEntityInCell(StandInKey{});
  entity->lngDrawnID = lngID;
  return entity;
}

EntityRef clsDrgEntity::NewStandIn(int32_t lngID) {
  RaiseAtCounterTop();
  return StandInOf(lngID);
}

void clsDrgEntity::CopyFrom(const clsDrgEntity& src) {
  if (&src == this) return;
  intEntityType = src.intEntityType;
  lngSelectedGrip = src.lngSelectedGrip;
  intColour = src.intColour;
  intLineStyle = src.intLineStyle;
  dblP1X = src.dblP1X;
  dblP1Y = src.dblP1Y;
  dblP2X = src.dblP2X;
  dblP2Y = src.dblP2Y;
  dblP3X = src.dblP3X;
  dblP3Y = src.dblP3Y;
  dblP4X = src.dblP4X;
  dblP4Y = src.dblP4Y;
  dblP5X = src.dblP5X;
  dblP5Y = src.dblP5Y;
  blnBold = src.blnBold;
  blnItalic = src.blnItalic;
  dblHeight = src.dblHeight;
  dblRotation = src.dblRotation;
  dblWidthFactor = src.dblWidthFactor;
  intHorJust = src.intHorJust;
  intVerJust = src.intVerJust;
  strFont = src.strFont;
  strText = src.strText;
  strFilename = src.strFilename;
  strPrefix = src.strPrefix;
  strSuffix = src.strSuffix;
  blnLeader1 = src.blnLeader1;
  blnLeader2 = src.blnLeader2;
  intDimTextCol = src.intDimTextCol;
  blnUseRound = src.blnUseRound;
  dblDimRound = src.dblDimRound;
  intDimTermType = src.intDimTermType;
  dblDimExt = src.dblDimExt;
  dblDimOff = src.dblDimOff;
  dblDimTermLen = src.dblDimTermLen;
  dblDimTextOff = src.dblDimTextOff;

  // The old sub-entities go only once the new ones stand.
  EntityCollection subs;
  for (const EntityRef& sub : src.colSubEntities) {
    EntityRef copy = NewStandIn(lngDrawnID);
    copy->CopyFrom(*sub);
    subs.Add(std::move(copy));
  }
  colSubEntities = std::move(subs);
}

std::string EntityKey(int32_t lngDrawnID) { return "E" + std::to_string(lngDrawnID); }

std::string clsDrgEntity::Key() const { return EntityKey(lngDrawnID); }
