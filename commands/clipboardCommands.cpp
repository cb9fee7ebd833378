// Copy, cut and paste through the clipboard, and the paste command's placing click.
#include "commands/modDrawingModify.h"
#include "commands/modMenuCommands.h"

#include "bars/ctlCoordinateBar.h"
#include "bars/ctlPromptArea.h"
#include "canvas/ctlDrawing.h"
#include "commands/workingSet.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "engine/modStringTable.h"
#include "entitydraw/chordsAhead.h"
#include "entitydraw/placeable.h"
#include "model/entityClipboardText.h"
#include "model/entityTypes.h"
#include "output/ctlWMFBase.h"
#include "output/modClipBoard.h"
#include "platform/Error.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using modDrawing::engine;

const mainControls::Controls& C() { return mainControls::Get(); }

void Prompt(int index) { C().ctlPromptArea->AddLine(modStringTable::strStringTable[size_t(index)]); }

// The selected entities, in selection order (ids the drawing does not hold are skipped).
std::vector<EntityRef> SelectedEntities() {
  std::vector<EntityRef> out;
  const auto ids = C().picDrawing->GetSelection();
  if (!ids || !modDrawing::objJobData) return out;
  const EntityCollection& entities = modDrawing::objJobData->colDrgEntitys;
  for (int32_t i = 1; i <= ids->Count(); ++i) {
    const std::string key = EntityKey(ids->Item(i));
    if (entities.Exists(key)) out.push_back(entities.Item(key));
  }
  return out;
}

// The first text field holding a NUL, which the clipboard string cannot carry.
bool HoldsNul(const clsDrgEntity& e) {
  for (const std::string* s : {&e.strText.str(), &e.strFont.str(), &e.strFilename.str(), &e.strPrefix.str(), &e.strSuffix.str()})
    if (s->find('\0') != std::string::npos) return true;
  return false;
}

// The box around every entity: the first sets it, each later one widens it (an entity of
// no width or height too); a side still without size gets 0.01, or the next number up
// where 0.01 is lost in the coordinate: the picture never has a side of no size.
void SelectionExtents(const std::vector<EntityRef>& entities, double& MinX, double& MinY, double& MaxX,
                      double& MaxY) {
  MinX = MaxX = MinY = MaxY = 0;
  bool first = true;
  for (const EntityRef& e : entities) {
    if (first) {
      MinX = e->dblLeftExtent, MaxX = e->dblRightExtent, MinY = e->dblBottomExtent, MaxY = e->dblTopExtent;
      first = false;
      continue;
    }
    MinX = std::min(MinX, e->dblLeftExtent), MaxX = std::max(MaxX, e->dblRightExtent);
    MinY = std::min(MinY, e->dblBottomExtent), MaxY = std::max(MaxY, e->dblTopExtent);
  }
  const auto widen = [](double from) { return std::max(from + 0.01, std::nextafter(from, HUGE_VAL)); };
  if (MaxX - MinX == 0) MaxX = widen(MinX);
  if (MaxY - MinY == 0) MaxY = widen(MinY);
}

}  // namespace

namespace modMenuCommands {

bool CopyToClipboard() {
  modDrawing::CancelCommand();
  const std::vector<EntityRef> entities = SelectedEntities();
  if (entities.empty()) {
    dialogs::Beep();
    return true;
  }
  for (const EntityRef& e : entities)
    if (HoldsNul(*e)) {
      dialogs::MsgBox("A text holding a NUL character cannot be copied to the clipboard: nothing was copied.",
                      dialogs::OkOnly | dialogs::Exclamation);
      return false;
    }
  if (C().ctlWMFBase == nullptr) platform::Raise(platform::ErrNo::ObjectNotSet);
  ctlWMFBase& wmf = *C().ctlWMFBase;
  wmf.CreateLayerTable(1, {1});
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  SelectionExtents(entities, MinX, MinY, MaxX, MaxY);
  wmf.SetExtents(MinX, MinY, MaxX, MaxY);
  bytepieces::Pieces emf;  // left in pieces: a large metafile is not copied into one block
  // An entity that could not be drawn into the picture has told its error (once for all); the
  // rest is copied all the same, but the copy is not whole: it fails, and Cut deletes nothing.
  const platform::TrapBatch drawing;
  if (!wmf.ExportFile(emf)) return false;
  const bool whole = drawing.Trapped() == 0;

  clipboard::Content content;
  content.SetMetafile(std::move(emf));
  // The strings one after another in one text, then seen each where it lies.
  std::string joined;
  joined.reserve(entities.size() * 128);  // most entities' strings are shorter: grown seldom
  std::vector<size_t> ends;
  ends.reserve(entities.size());
  for (const EntityRef& e : entities) {
    entityClipboard::AppendClipboardString(*e, joined);
    ends.push_back(joined.size());
  }
  std::vector<std::string_view> strings;
  strings.reserve(entities.size());
  for (size_t i = 0, at = 0; i < ends.size(); at = ends[i++]) strings.emplace_back(joined.data() + at, ends[i] - at);
  modClipBoard::WriteEntityViews(strings, content);
  if (entities.size() == 1 && entities[0]->intEntityType == entText) content.SetText(entities[0]->strText);
  clipboard::Set(std::move(content));
  if (C().window) C().window->EnableMenuItem("mnuPaste", true);
  return whole;
}

void PasteFromClipboard() {
  modDrawing::CancelCommand();
  const int32_t keptID = modDrawing::lngNextDrawnID;
  // Read and checked whole before anything changes.
  const std::vector<EntityRef> entities = modClipBoard::ReadEntities();
  modDrawing::lngNextDrawnID = keptID;
  const mainControls::Controls& c = C();
  if (!entities.empty()) {
    const double dblXOff = -entities.front()->dblP1X, dblYOff = -entities.front()->dblP1Y;
    c.picDrawing->ClearSelection();
    c.picDrawing->RecordCursorDynamics([&] {
      entityDraw::DrawInTurn(*c.picDrawing, entities, {dblXOff, dblYOff, 1},
                             [&](const EntityRef& e) { e->DrawMeCursorDynamic(*c.picDrawing, dblXOff, dblYOff, 1); });
    });
    engine.lngCommand = engine.lngLastCommand = modDrawing::cmdPaste;
    if (c.window) c.window->HelpContextID(modDrawing::cmdPaste);
    Prompt(52);
    Prompt(53);
    engine.lngSavedUnitEntry = c.ctlCoordinateBar->UnitEntry();
    c.ctlCoordinateBar->UnitEntry(kEntrySnap);
    return;
  }
  const std::string text = clipboard::Text();
  if (text.empty()) return;
  modDrawing::StartTextWith(text);
}

}  // namespace modMenuCommands

namespace modDrawingModify {

void PasteAtPoint() {
  modDrawing::EndCommand();
  ctlDrawing& canvas = *C().picDrawing;
  // Ending the command erased the preview exactly, so the canvas shows the drawing as it
  // was: the pasted entities are drawn over it, not the whole drawing again. When reading
  // fails, or recording stops half way, the canvas is repainted from what its list holds.
  struct RepaintUnlessDrawn {
    ctlDrawing& canvas;
    bool drawn = false;
    ~RepaintUnlessDrawn() {
      if (!drawn) canvas.Repaint();
    }
  } repaint{canvas};
  const std::vector<EntityRef> entities = modClipBoard::ReadEntities();
  if (entities.empty()) return;
  if (!modDrawing::objJobData) platform::Raise(platform::ErrNo::ObjectNotSet);
  clsJobData& job = *modDrawing::objJobData;
  const double p0x = entities.front()->dblP1X, p0y = entities.front()->dblP1Y;
  // All are moved before any is drawn (the chords worked out ahead read their points), and
  // before any is added: a point that cannot be stored and drawn refuses the whole paste.
  for (const EntityRef& e : entities)
    for (auto [x, y] : {std::pair{&clsDrgEntity::dblP1X, &clsDrgEntity::dblP1Y},
                        std::pair{&clsDrgEntity::dblP2X, &clsDrgEntity::dblP2Y},
                        std::pair{&clsDrgEntity::dblP3X, &clsDrgEntity::dblP3Y},
                        std::pair{&clsDrgEntity::dblP4X, &clsDrgEntity::dblP4Y},
                        std::pair{&clsDrgEntity::dblP5X, &clsDrgEntity::dblP5Y}}) {
      (*e).*x = (*e).*x - p0x + engine.dblCursorX;
      (*e).*y = (*e).*y - p0y + engine.dblCursorY;
    }
  for (const EntityRef& e : entities)
    if (!placeable::Entity(canvas, *e)) {
      placeable::Refuse("PasteAtPoint");
      return;
    }
  job.StartNewUndoCollection();
  for (const EntityRef& e : entities) {
    job.colDrgEntitys.Add(e, e->Key());
    job.AddUndoEntity(*e, undoAdded);
  }
  modDrawing::blnDrawingChanged = true;
  workingSet::ChangeAndShow(entities);
  repaint.drawn = true;
}

}  // namespace modDrawingModify
