#include "commands/modDrawingCommands.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "bars/ctlArrayBars.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlStyleCombo.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "entitydraw/chordsAhead.h"
#include "engine/commandStart.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "engine/modStringTable.h"
#include "model/clsJobData.h"
#include "model/modDrawing.h"
#include "platform/AvailableMemory.h"
#include "platform/Error.h"
#include "platform/ui/busyCursor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

#include <QGroupBox>

namespace modDrawing {
namespace {

constexpr int kCancelError = 32755;

bool IsCancel(const std::exception& e) {
  const auto* err = dynamic_cast<const platform::Error*>(&e);
  return err != nullptr && err->Number() == kCancelError;
}

// Runs a command's body under the document commands' trap; Cancel of a file dialog ends
// the command silently where allowCancel says so.
template <class F>
void Command(const char* name, bool allowCancel, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    if (allowCancel && IsCancel(e)) return;
    platform::ShowTrap("modDrawing", name, e);
  }
}

template <class F>
void Ignore(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

dialogs::FileDialog DrawingDialog(int flags) {
  dialogs::FileDialog d;
  d.filter = "Kelvaro Drawing (*.klv)|*.klv";
  d.defaultExt = "*.klv";
  d.flags = flags;
  return d;
}

}  // namespace

std::string NotDrawnText(int entities, uint64_t displayLimit, int beyondReach) {
  std::string text = entities == 1 ? "1 entity" : std::to_string(entities) + " entities";
  text += " could not be drawn";
  if (displayLimit != 0) text += ": the drawing's display reached its memory limit of " + platform::MegabytesText(displayLimit);
  if (beyondReach != 0)
    text += std::string(displayLimit != 0 ? "; " : ": ") + std::to_string(beyondReach) +
            (beyondReach == 1 ? " lies" : " lie") + " beyond the reach of the sheet";
  return text + ".";
}

void ResetDrawing() {
  const mainControls::Controls& w = mainControls::Get();
  Ignore([&] { w.picDrawing->InitialiseDisplay(); });
  Ignore([&] {
    objJobData.reset();
    objJobData = std::make_unique<clsJobData>();
  });
  engine.lngCommand = cmdNone;
  engine.lngLastCommand = cmdNone;
  if (w.window) w.window->HelpContextID(engine.lngCommand);
  blnDrawingChanged = false;
  Ignore([&] { w.ctlCoordinateBar->setVisible(false); });
  Ignore([&] { w.ctlDistanceBar->setVisible(false); });
  Ignore([&] { w.ctlFactorBar->setVisible(false); });
  Ignore([&] { w.fraTrim->setVisible(false); });
  Ignore([&] { w.ctlTextBar->setVisible(false); });
  Ignore([&] { w.ctlDimBar->setVisible(false); });
  Ignore([&] { w.ctlTerminatorCombo->setVisible(false); });
  Ignore([&] { w.ctlTextColour->setVisible(false); });
  Ignore([&] {
    w.ctlPromptArea->Clear();
    w.ctlPromptArea->AddLine(modStringTable::strStringTable[0]);
  });
  Ignore([&] { w.picDrawing->ClearSelection(); });
}

namespace {

// What a rebuild does with the display it replaces: drops it, keeps it aside (the drawing
// is empty), or first takes back the one kept aside.
enum class Aside { Drop, Keep, TakeBack };

// The ids of the drawing's entities in order.
std::vector<int32_t> DrawingOrder(const EntityCollection& entities) {
  std::vector<int32_t> ids;
  ids.reserve(size_t(entities.Count()));
  for (const EntityRef& e : entities) ids.push_back(e->lngDrawnID);
  return ids;
}

// Draws every entity afresh into the canvas, then paint shows it (a repaint, or a zoom that
// repaints: the drawing is painted once). With keepShown the selection and the running
// command's previews are shown again after it; else a selection dropped is told.
template <class Paint>
void RedrawThen(Paint&& paint, bool keepShown = false, Aside aside = Aside::Drop,
                const std::vector<EntityRef>* left = nullptr, bool tellBeyondReach = false) {
  Command("RedrawAll", false, [&] {
    ctlDrawing* canvas = mainControls::Get().picDrawing;
    std::optional<canvas::RebuildKeep> kept;
    bool dropsSelection = false;
    if (keepShown) {
      kept = canvas->KeepOverRebuild();
    } else {
      dropsSelection = canvas->HasSelection();
    }
    // The layer table's repaint (of the emptied display) and the paint below are one repaint,
    // made once the paint has been asked for.
    struct Held {
      ctlDrawing* canvas;
      explicit Held(ctlDrawing* c) : canvas(c) { canvas->HoldPainting(true); }
      ~Held() { Release(); }
      void Release() {
        if (canvas != nullptr) std::exchange(canvas, nullptr)->HoldPainting(false);  // traps its own failures
      }
    } held{canvas};
    // The entities' boxes go aside with the display and come back with it: a record has none.
    std::vector<canvas::Extents> boxes;
    const bool takenBack = aside == Aside::TakeBack && objJobData &&
                           canvas->TakeDisplayBack(DrawingOrder(objJobData->colDrgEntitys), boxes);
    if (takenBack) {
      auto box = boxes.begin();
      for (const EntityRef& e : objJobData->colDrgEntitys) {
        e->dblLeftExtent = box->left, e->dblRightExtent = box->right;
        e->dblBottomExtent = box->bottom, e->dblTopExtent = box->top;
        ++box;
      }
    }
    if (aside == Aside::Keep) {
      if (left != nullptr) {
        boxes.reserve(left->size());
        for (const EntityRef& e : *left)
          boxes.push_back({e->dblLeftExtent, e->dblRightExtent, e->dblBottomExtent, e->dblTopExtent});
      }
      canvas->InitialiseDisplayKeepingAside(std::move(boxes));
    } else if (!takenBack) {
      canvas->InitialiseDisplay();
    }
    canvas->CreateLayerTable(1, std::vector<int32_t>{1});
    if (!takenBack) canvas->AddSnap(0, 1, 0.0, 0.0, 1, "Origin");
    clsDrgEntity::PictureFolderOf(objJobData ? objJobData->Filename() : std::string());
    // Each entity traps its own failure, so the others are drawn all the same. Only the
    // first failure is shown in a box; the rest are counted and told once at the end.
    platform::TrapBatch batch;
    std::size_t failed = 0;
    std::size_t beyond = 0;  // entities with a figure left out as beyond the reach
    if (objJobData && !takenBack) {
      // A big drawing's arc chords, arc ends and swept quadrants are worked out on other threads, ahead of
      // the recording, and its snaps and grips are filed on another while it records.
      const EntityCollection& entities = objJobData->colDrgEntitys;
      std::optional<entityDraw::ChordsAhead> ahead;
      const int threads = entityDraw::ChordsAhead::ThreadsFor(size_t(entities.Count()));
      if (threads > 0) {
        try {
          ahead.emplace(size_t(entities.Count()), [at = entities.begin()]() mutable { return (at++)->get(); },
                        entityDraw::Transform{0.0, 0.0, 1.0}, canvas->ChordSettings(), threads);
        } catch (const std::exception&) {
          ahead.reset();  // no memory for it: one thread draws all, as for a small drawing
        }
      }
      const bool aside = threads > 0 && canvas->FileMarksAside();
      // A mark filed aside that failed is told before any later error, as in turn.
      if (aside) batch.Before([canvas] { canvas->TellMarkFailures(); });
      struct Unfeed {
        ctlDrawing* canvas;
        ~Unfeed() {
          canvas->FeedChords(nullptr);
          Ignore([&] { canvas->EndMarksAside(); });  // when the loop was left by an error
        }
      } unfeed{canvas};
      std::vector<std::uint32_t> failedAt;  // the entities that trapped, in order
      std::vector<std::uint32_t> beyondAt;  // and those left out, in order
      std::uint32_t i = 0;
      for (const EntityRef& e : entities) {
        // Once the display's budget is spent nothing more is recorded: nothing to work out.
        if (ahead && canvas->DisplayMemory().Reached()) {
          canvas->FeedChords(nullptr);
          ahead.reset();
        }
        if (ahead) canvas->FeedChords(&ahead->Feed(i));
        if (aside) canvas->MarksFrom(i);
        const int before = batch.Trapped();
        const std::uint64_t reachBefore = canvas->BeyondReach();
        entityDraw::DrawEntity(*canvas, *e, {0.0, 0.0, 1.0}, false, false, 0, ahead ? ahead->Arc(i) : nullptr);
        if (batch.Trapped() != before) failedAt.push_back(i);
        if (canvas->BeyondReach() != reachBefore) beyondAt.push_back(i);
        ++i;
      }
      // With the entities whose marks the other thread could not file, each once.
      const std::vector<std::uint32_t> marks = canvas->EndMarksAside();
      failedAt.insert(failedAt.end(), marks.begin(), marks.end());
      if (tellBeyondReach) {
        beyond = beyondAt.size();
        failedAt.insert(failedAt.end(), beyondAt.begin(), beyondAt.end());
      }
      std::sort(failedAt.begin(), failedAt.end());
      failed = std::size_t(std::unique(failedAt.begin(), failedAt.end()) - failedAt.begin());
    }
    paint(*canvas);
    held.Release();
    if (kept) {
      canvas->RestoreAfterRebuild(std::move(*kept));
    } else if (dropsSelection) {
      EntityIds none = std::make_shared<modMisc::EntityIdCollection>();
      commandSteps::RunSelectionChanged(none);
    }
    // When the display's memory budget stopped the drawing, the limit is named here too,
    // whichever failure was shown first.
    const canvas::DisplayBudget& budget = canvas->DisplayMemory();
    // An opened drawing that holds entities beyond the reach says so once, with the rest.
    if (batch.Held() > 0 || beyond > 0)
      dialogs::MsgBox(NotDrawnText(int(failed), budget.Reached() ? budget.Limit() : 0, int(beyond)),
                      dialogs::OkOnly | dialogs::Exclamation);
  });
}

}  // namespace

void RedrawAll() {
  RedrawThen([](ctlDrawing& canvas) { canvas.Repaint(); });
}

void RedrawAllAtNewSize() {
  RedrawThen([](ctlDrawing& canvas) { canvas.Repaint(); }, true);
}

void RedrawAllEmptied(const std::vector<EntityRef>& left) {
  RedrawThen([](ctlDrawing& canvas) { canvas.Repaint(); }, false, Aside::Keep, &left);
}

void RedrawAllRestored() {
  RedrawThen([](ctlDrawing& canvas) { canvas.Repaint(); }, false, Aside::TakeBack);
}

void NewDrawing() {
  Command("NewDrawing", false, [] {
    if (!SaveIfChanged()) return;
    ResetDrawing();
    const mainControls::Controls& w = mainControls::Get();
    if (w.window) w.window->GridButtonPressed(w.picDrawing->ShowGrid());
    objJobData->Filename("");
    blnDrawingChanged = false;
    RedrawAll();
    w.picDrawing->ZoomExtents();
  });
}

void OpenNamedDrawing(const std::string& path, bool zoomFullSheet) {
  const platform::BusyCursor busy;
  ResetDrawing();
  const mainControls::Controls& w = mainControls::Get();
  objJobData->Filename(path);
  if (!objJobData->LoadJob()) {
    // Nothing of the file was taken: the drawing stays empty and untitled, so that a later
    // Save cannot write it over the file.
    objJobData->Filename("");
  }
  blnDrawingChanged = false;
  auto zoom = [zoomFullSheet](ctlDrawing& canvas) {
    if (zoomFullSheet)
      canvas.ZoomFullSheet();
    else
      canvas.ZoomExtents();
  };
  // The zoom paints: no repaint at the old view before it.
  bool zoomed = false;
  RedrawThen(
      [&](ctlDrawing& canvas) {
        zoomed = true;
        zoom(canvas);
      },
      false, Aside::Drop, nullptr, true);
  if (!zoomed) zoom(*w.picDrawing);
}

void OpenDrawing() {
  Command("OpenDrawing", true, [] {
    if (!SaveIfChanged()) return;
    const std::string path = dialogs::ShowOpen(DrawingDialog(4100));
    platform::PaintPendingNow();
    OpenNamedDrawing(path, false);
  });
}

void ImportDrawing() {
  Command("ImportDrawing", true, [] {
    CancelCommand();
    dialogs::FileDialog d;
    d.filter = "DWG Drawing (*.dwg)|*.dwg|DXF File (*.dxf)|*.dxf";
    d.defaultExt = "*.dwg";
    d.flags = 4100;
    dialogs::ShowOpen(d);
    // No drawing format of other programs can be read: say so rather than seem to import.
    dialogs::MsgBox(kImportNotSupported, dialogs::OkOnly | dialogs::Information);
    RedrawAll();
    mainControls::Get().picDrawing->ZoomExtents();
  });
}

void SaveAsDrawing() {
  Command("SaveAsDrawing", true, [] {
    dialogs::FileDialog d = DrawingDialog(6);
    d.save = true;
    d.fileName = objJobData ? objJobData->Filename() : std::string();
    const std::string path = dialogs::ShowSave(d);
    objJobData->Filename(path);
    objJobData->SaveJob();
  });
}

void SaveDrawing() {
  Command("SaveDrawing", false, [] {
    if (!objJobData->Filename().empty())
      objJobData->SaveJob();
    else
      SaveAsDrawing();
  });
}

bool SaveIfChanged() {
  bool result = false;
  Command("SaveIfChanged", false, [&] {
    if (!blnDrawingChanged) {
      result = true;
      return;
    }
    std::string name = objJobData ? objJobData->Filename() : std::string();
    if (name.empty()) name = "Untitled";
    const int answer = dialogs::MsgBox("Save Changes to " + name + "?",
                                       dialogs::YesNoCancel | dialogs::Exclamation);
    if (answer == dialogs::Yes) {
      CancelCommand();
      SaveDrawing();
      result = !blnDrawingChanged;
    } else if (answer == dialogs::No) {
      result = true;
    }
  });
  return result;
}

Extents DrawingExtents(const EntityCollection& entities) {
  Extents x;
  bool any = false;  // kept apart from the values: a range of no width is still a range
  for (const EntityRef& e : entities) {
    x.left = any ? std::min(x.left, e->dblLeftExtent) : e->dblLeftExtent;
    x.right = any ? std::max(x.right, e->dblRightExtent) : e->dblRightExtent;
    x.bottom = any ? std::min(x.bottom, e->dblBottomExtent) : e->dblBottomExtent;
    x.top = any ? std::max(x.top, e->dblTopExtent) : e->dblTopExtent;
    any = true;
  }
  return x;
}

void ResetExtents() {
  Command("ResetExtents", false, [] {
    Extents x;
    if (objJobData) x = DrawingExtents(objJobData->colDrgEntitys);
    mainControls::Get().picDrawing->SetExtents(x.left, x.bottom, x.right, x.top);
  });
}

}  // namespace modDrawing
