#pragma once
// What an entity drawing itself onto the canvas registers besides its geometry: its grips
// and snap points. Header-only, so the drawing model can call it without linking the canvas.
#include <cstdint>
#include <string>

class GripSnapRegistry {
 public:
  virtual ~GripSnapRegistry() = default;
  virtual void AddGrip(std::int32_t lngEntID, std::int32_t lngGripID, double dblX, double dblY,
                       std::int32_t intType, std::int16_t intColour, bool blnSelectable = true) = 0;
  // Into the entity's own group when blnAddToEntityGroup is set, else the general group.
  virtual void AddSnap(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY,
                       std::int32_t intType, const std::string& strCaption, bool blnAddToEntityGroup = false) = 0;
};
