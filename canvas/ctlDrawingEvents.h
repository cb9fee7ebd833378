#pragma once
// The events of the drawing canvas, in their numbered order. A host derives from
// ctlDrawingEvents and overrides what it handles; the canvas calls it synchronously.
// Every argument is the canvas's own variable: a handler may assign to it and the canvas
// reads the values it uses back. A collection made for the raise is new each time; a null
// pointer is "no collection", distinct from an empty one.
#include <cstdint>
#include <memory>
#include <string>

#include "kernel/collectEntityId.h"
#include "platform/Collection.h"

class clsSnap;
class clsGrip;

using EntityIdCollection = modMisc::EntityIdCollection;
using EntityIds = std::shared_ptr<EntityIdCollection>;
using GripCollection = platform::Collection<std::shared_ptr<clsGrip>>;
using SnapRef = std::shared_ptr<clsSnap>;

// The numbers by which a host connects to the events.
enum class ctlDrawingEvent : int {
  Recalc = 1,
  Click,
  DblClick,
  DeletePressed,
  SelectionChanged,
  KeyPress,
  KeyUp,
  KeyDown,
  DrawnDynamic2P,
  FirstPointSelected,
  MouseDown,
  MouseUp,
  MouseMove,
  GripSelected,
  DrawDynamics,
  DisplayPainted,
  SnapCalc,
  FixDynamicPos,
  SnapPausedOver,
  AcceptPoint,
};

class ctlDrawingEvents {
 public:
  virtual ~ctlDrawingEvents() = default;

  virtual void Recalc() {}
  virtual void Click(EntityIds& /*colEntities*/) {}
  virtual void DblClick(EntityIds& /*colEntities*/) {}
  virtual void DeletePressed(EntityIds& /*colEntities*/) {}
  virtual void SelectionChanged(EntityIds& /*colEntities*/) {}
  virtual void KeyPress(std::int16_t& /*KeyAscii*/) {}
  virtual void KeyUp(std::int16_t& /*KeyCode*/, std::int16_t& /*Shift*/) {}
  virtual void KeyDown(std::int16_t& /*KeyCode*/, std::int16_t& /*Shift*/) {}
  virtual void DrawnDynamic2P(double& /*dblX1Pos*/, double& /*dblY1Pos*/, double& /*dblX2Pos*/,
                              double& /*dblY2Pos*/, SnapRef& /*objSnap*/) {}
  virtual void FirstPointSelected(double& /*dblX1Pos*/, double& /*dblY1Pos*/, SnapRef& /*objSnap*/) {}
  virtual void MouseDown(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*x*/, float& /*y*/,
                         double& /*RealX*/, double& /*RealY*/, SnapRef& /*objSnap*/) {}
  virtual void MouseUp(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*x*/, float& /*y*/,
                       double& /*RealX*/, double& /*RealY*/, SnapRef& /*objSnap*/) {}
  virtual void MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*x*/, float& /*y*/,
                         double& /*RealX*/, double& /*RealY*/, SnapRef& /*objSnap*/) {}
  virtual void GripSelected(std::shared_ptr<GripCollection>& /*colGrips*/) {}
  virtual void DrawDynamics(float& /*x*/, float& /*y*/, double& /*RealX*/, double& /*RealY*/,
                            SnapRef& /*objSnap*/) {}
  virtual void DisplayPainted() {}
  virtual void SnapCalc(double& /*dblXPos*/, double& /*dblYPos*/, EntityIds& /*colEntities*/,
                        bool& /*blnFound*/, std::int32_t& /*intSnapType*/, std::string& /*strCaption*/,
                        double& /*dblXIPos*/, double& /*dblYIPos*/) {}
  virtual void FixDynamicPos(double& /*dblXPos*/, double& /*dblYPos*/) {}
  virtual void SnapPausedOver(SnapRef& /*objSnap*/) {}
  // Before a release of the left button gives a rubber band's point: a host that cannot
  // take a point now clears blnAccept, and the band stays as it was.
  virtual void AcceptPoint(bool& /*blnAccept*/) {}
};
