#pragma once
// clsJobData: the open document. It owns the drawing's entities, the undo and redo log, the
// print settings and the metric and imperial default sizes, and its file name. The other
// settings of a drawing live in the controls that use them (documentControls.h); creating a
// document resets them to those of a new drawing, the drawing file gathers and restores them.
//
// Creation and the file name are in clsJobData.cpp, the undo log in clsJobData_undo.cpp,
// the drawing file in clsJobData_file.cpp.
#include <cstdint>
#include <string>

#include "model/clsDrgEntity.h"
#include "model/drawingSettings.h"

// One step of the undo or redo log: records in the order they were recorded, unkeyed.
using UndoStep = EntityCollection;

class clsJobData : public DocumentSettings {
 public:
  // A new document: pushes the settings of a new drawing into the controls, sets the next
  // entity id to 1, empties the entities and the log and disables Undo and Redo.
  clsJobData();
  clsJobData(const clsJobData&) = delete;
  clsJobData& operator=(const clsJobData&) = delete;

  EntityCollection colDrgEntitys;             // keyed "E" + id, in drawing order
  platform::Collection<UndoStep> colUndoEntitys;  // oldest step first
  platform::Collection<UndoStep> colRedoEntitys;

  // Stores the name; a name that is not empty goes to the top of the recent-file list. The
  // recent-file menu and the caption are refreshed either way.
  void Filename(const std::string& vData);
  std::string Filename() const;

  // Writes the drawing to the file named by Filename, replacing it whole or not at all.
  // True on success, which also marks the drawing unchanged.
  bool SaveJob();
  // Reads the file named by Filename into this document and the controls. A file that is
  // refused changes nothing. True on success.
  bool LoadJob();
  // The settings a save would write besides the entities, as the controls hold them now.
  DrawingSettings FileSettings() const;

  void StartNewUndoCollection();
  void AddUndoEntity(const clsDrgEntity& objDrgEntity, int32_t intUndoStatus);
  // AddUndoEntity (entity, deleted) of an entity that has left the document: when nothing
  // else holds it and it has no sub-entities, the entity itself becomes the record (its
  // extents cleared, as a copy's are), which spares the copy of a large delete.
  void AddDeletedEntity(EntityRef entity);
  void StartNewRedoCollection();
  void AddRedoEntity(const clsDrgEntity& objDrgEntity, int32_t intRedoStatus);
  // AddDeletedEntity of each entity in order, onto the undo log or (onRedo) the redo log as
  // AddRedoEntity would; the entities are left moved from or as they were.
  void AddDeletedEntities(std::vector<EntityRef>& entities, bool onRedo);
  // The record AddUndoEntity or AddRedoEntity would add; that of an added entity holds only
  // its id, and any thread may make it once clsDrgEntity::RaiseAtCounterTop has passed.
  static EntityRef UndoRecord(const clsDrgEntity& objDrgEntity, int32_t intUndoStatus);
  static EntityRef AddedRecord(int32_t lngDrawnID);
  // Records made so, in order, onto the last step of the undo log or (onRedo) the redo log.
  void AddRecords(std::vector<EntityRef>& records, bool onRedo);

 private:
  DrawingSettings CurrentSettings() const;
  std::string strFilename_;
};
