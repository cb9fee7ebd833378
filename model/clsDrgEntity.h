#pragma once
// clsDrgEntity: one drawing entity of any type (lines, arcs, circles, rectangles, ellipses,
// pictures, symbols, texts, dimensions and arrows). Every type uses a subset of the members
// and leaves the rest at their creation defaults.
//
// The record, its identity and copying live in clsDrgEntity.cpp, the clipboard string in
// clsDrgEntity_clipboard.cpp and the drawing-file element in clsDrgEntity_file.cpp (read) and
// entityElement.h (written). The
// canvas drawing (DrawMeDrawing, GetTextBoxPoints, DrawMeDynamic, DrawMeCursorDynamic) lives
// in entitydraw/clsDrgEntity_draw*.cpp (library kv_entitydraw, on the model and the canvas).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "kernel/Point.h"
#include "model/entityTypes.h"
#include "platform/Collection.h"
#include "platform/SharedText.h"

class clsDrgEntity;
class ctlDrawing;
class DrawingTarget;
using EntityRef = std::shared_ptr<clsDrgEntity>;
// Entities in order; the document's and the working set's keyed "E" + id, the others unkeyed.
using EntityCollection = platform::Collection<EntityRef>;

class clsDrgEntity {
 public:
  // Takes the next entity id and advances the counter (error 6 when it would pass the
  // largest 32-bit value); every other member gets its default.
  clsDrgEntity();
  // An entity standing for the existing entity lngID (an undo or redo record, an entity
  // re-created by undo or redo, a symbol's sub-entity): it takes lngID; error 6 where
  // creating an entity would give it (RaiseAtCounterTop), the counter left as it was.
  static EntityRef NewStandIn(int32_t lngID);
  // NewStandIn without the counter's check: it reads nothing shared, so any thread may make
  // one once RaiseAtCounterTop has passed.
  static EntityRef StandInOf(int32_t lngID);
  // Error 6 when the counter is at the largest 32-bit value.
  static void RaiseAtCounterTop();
  // Opens an entity without an id; only the class itself holds the key (StandInOf).
  class StandInKey {
    friend class clsDrgEntity;
    StandInKey() = default;
  };
  explicit clsDrgEntity(StandInKey) {}

  // A record outside the id sequence, to read outside input into before it is taken.
  static clsDrgEntity Scratch() { return clsDrgEntity(NoId{}); }

  clsDrgEntity(const clsDrgEntity&) = delete;
  clsDrgEntity& operator=(const clsDrgEntity&) = delete;

  // Members stand grouped by size, so that the record has no padding: most entities are
  // lines, circles and arcs, which leave the texts, the sub-entities and the dimension
  // values at their defaults (an empty text and an empty collection cost one pointer each).
  double dblP1X = 0;
  double dblP1Y = 0;
  double dblP2X = 0;
  double dblP2Y = 0;
  double dblP3X = 0;
  double dblP3Y = 0;
  double dblP4X = 0;
  double dblP4Y = 0;
  double dblP5X = 0;
  double dblP5Y = 0;
  double dblLeftExtent = 0;  // bounding box of the last drawing on the canvas
  double dblRightExtent = 0;
  double dblBottomExtent = 0;
  double dblTopExtent = 0;
  double dblHeight = 3.5;
  double dblWidthFactor = 1.0;
  double dblRotation = 0;  // degrees; on a linear dimension its angle, -1 aligned
  double dblDimRound = 0.01;
  double dblDimExt = 3.0;
  double dblDimOff = 3.0;
  double dblDimTermLen = 3.0;
  double dblDimTextOff = 2.0;
  platform::SharedText strText;  // lines separated by CR LF; on dimensions an override of the value
  platform::SharedText strFont = "Arial";
  platform::SharedText strFilename;
  platform::SharedText strPrefix;
  platform::SharedText strSuffix;
  EntityCollection colSubEntities;  // a symbol's sub-entities, owned by it, unkeyed
  // The small members are as narrow as their values allow (type codes, grip numbers, pens and
  // small codes), so that the tail fits in 24 bytes.
  int32_t lngDrawnID = 0;
  int16_t lngSelectedGrip = 0;  // grip held while the command engine edits by a grip; -1 whole entity
  int16_t intEntityType = 0;    // an EntityType code
  int16_t intColour = 7;
  int16_t intLineStyle = 0;
  int16_t intHorJust = 0;  // 0 left, 1 centre, 2 right
  int16_t intVerJust = 2;  // 0 bottom, 1 centred, 2 top
  int8_t intDimTextCol = 2;   // a pen index
  int8_t intDimTermType = 0;  // 0 closed arrowhead, 1 oblique tick, 2 dot
  int8_t intUndoStatus = 0;   // an UndoStatus
  bool blnBold = false;
  bool blnItalic = false;
  bool blnLeader1 = true;
  bool blnLeader2 = true;
  bool blnUseRound = false;

  // Makes this entity a copy of objDrgEntity, keeping its own id, extents and undo status;
  // a symbol's sub-entities are copied whole, each carrying this entity's id.
  void CopyFrom(const clsDrgEntity& objDrgEntity);

  // The 35 NUL-terminated fields of the clipboard form.
  std::string GetClipboardString() const;
  // Sets the 35 members from a clipboard string. Outside input: the string is checked
  // whole first; a string that fails raises an error and changes nothing.
  void SetEntityFromClipboardString(std::string_view strData);

  // Fills this entity from an Entity element read from outside. Every value is checked as
  // it is read (type code, index ranges, strict numbers) and symbols nest at most
  // entityRanges::kMaxSymbolDepth deep; a failure raises a described error and the caller
  // drops the entity.
  void LoadEntity(pugi::xml_node objXMLSubItem);

  // The key of this entity in a keyed collection: "E" followed by the id.
  std::string Key() const;

  // Draws the entity into the canvas's main list at (point + offset) x scale, keeps the box
  // drawn in the extents and registers its snaps and (unless suppressed) its grips. Errors
  // are shown in a message box, never passed on.
  void DrawMeDrawing(ctlDrawing& picDrawing, double dblXOff, double dblYOff, double dblScale,
                     bool blnSurpressGirps = false, bool blnHilighted = false);
  // Draw the entity onto an output target, the print control or the metafile control, at
  // (point + offset) x scale: layer 0, the entity's own colours, points as stored, no snaps
  // or grips, and the extents left as they are. Errors are shown in a message box (under
  // the method's name), never passed on. The two differ only in that name.
  void DrawMePrinting(DrawingTarget& picDrawing, double dblXOff, double dblYOff, double dblScale);
  void DrawMeClipboardWMF(DrawingTarget& picDrawing, double dblXOff, double dblYOff, double dblScale);
  // The corners (x, y, 0) of the box of a text's first line as the canvas would draw it;
  // nothing is written for another type or an empty text.
  void GetTextBoxPoints(ctlDrawing& picDrawing, double dblXOff, double dblYOff, double dblScale,
                        Point& varBL, Point& varBR, Point& varTL, Point& varTR);
  // The drawing file whose folder relative picture names are read from (the working
  // folder while it is empty). The redraw of the whole drawing sets the document's.
  static void PictureFolderOf(const std::string& drawingFile);
  // Previews: the outline alone, into the canvas's cursor-dynamic or dynamic list; no id,
  // pen, style or layer, nothing registered, the extents and the points left alone.
  void DrawMeCursorDynamic(ctlDrawing& picDrawing, double dblXOff, double dblYOff, double dblScale);
  void DrawMeDynamic(ctlDrawing& picDrawing, double dblXOff, double dblYOff, double dblScale);
  // The entity's own property editor: a text opens the canvas's text dialog on strText and
  // gives true when it was confirmed; every other type gives false and shows nothing.
  bool SetProperties(ctlDrawing& picDrawing);

 private:
  struct NoId {};
  explicit clsDrgEntity(NoId) {}
  void LoadEntityAt(pugi::xml_node objXMLSubItem, int depth);
};

// "E" followed by the id in decimal.
std::string EntityKey(int32_t lngDrawnID);
