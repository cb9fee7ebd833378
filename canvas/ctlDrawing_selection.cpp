// ctlDrawing: the selection (the main list's selection set and nothing else), erasing
// entities with their solids, pictures, grips and snaps, and pick and box selection.
#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "canvas/keptSwap.h"
#include "kernel/collectEntityId.h"
#include "model/clsGrip.h"
#include "model/clsSnap.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {
constexpr const char* kObject = "ctlDrawing";

// Turns an unset list into a raised ObjectNotSet instead of a call through null. Where a method
// calls it late, as EraseSelection does, the steps before it have already run when it raises.
IDisplayList& Need(const DisplayListRef& list) {
  if (!list) platform::Raise(platform::ErrNo::ObjectNotSet);
  return *list.get();
}

// The vector must be in ascending order, because binary_search gives no usable answer on an
// unsorted one. Callers sort their ids first.
bool Contains(const std::vector<std::int32_t>& sorted, std::int32_t id) {
  return std::binary_search(sorted.begin(), sorted.end(), id);
}

// IterateHash callback: appends the id to the std::vector at data; always 0.
std::int32_t PushId(std::intptr_t data, std::int32_t id) {
  // The integer is the address of the caller's vector, which must stay alive until the iteration
  // returns. SelectedIds passes a local vector for this.
  reinterpret_cast<std::vector<std::int32_t>*>(data)->push_back(id);
  return 0;
}

// The list's drawing since a place, where it offers it; released with the holder.
class SinceCalls {
 public:
  explicit SinceCalls(IDisplayList* list) {
    // A refused query leaves the pointer null whatever the call wrote to it, so the destructor has
    // nothing to release and the bool test is false.
    if (list == nullptr || list->QueryInterface(IID_IDisplayListSince, reinterpret_cast<void**>(&p_)) != com::S_OK)
      p_ = nullptr;
  }
  ~SinceCalls() { com::SafeRelease(p_); }
  // Each holder releases the one reference it obtained. A copy would release the same reference a
  // second time.
  SinceCalls(const SinceCalls&) = delete;
  SinceCalls& operator=(const SinceCalls&) = delete;
  explicit operator bool() const { return p_ != nullptr; }
  // Test the holder as a bool first: without the interface this returns null.
  IDisplayListSince* operator->() const { return p_; }

 private:
  IDisplayListSince* p_ = nullptr;
};

}  // namespace

// ---- Reading and setting the set ----

EntityIds ctlDrawing::GetHashEntities() {
  // Made before the trapped block, so the caller gets a collection even without a main list; it is
  // then empty, not null.
  auto ids = std::make_shared<EntityIdCollection>();
  platform::TrapVoid(kObject, "GetHashEntities", [&] {
    if (lists_.objMainList)
      lists_.objMainList->IterateHash(reinterpret_cast<std::intptr_t>(&modMisc::CollectEntityID),
                                      reinterpret_cast<std::intptr_t>(ids.get()));
  });
  return ids;
}

// Read straight into a vector: the snap search saves and restores the set on every move.
// A set that cannot be read raises, before anyone changes it.
std::vector<std::int32_t> ctlDrawing::SelectedIds() {
  std::vector<std::int32_t> out;
  if (!lists_.objMainList) return out;
  const com::HRESULT hr = lists_.objMainList->IterateHash(reinterpret_cast<std::intptr_t>(&PushId),
                                                          reinterpret_cast<std::intptr_t>(&out));
  // Callers put the set back from this vector after borrowing it, so a partly read set would
  // silently lose selected entities on the way back.
  if (com::Failed(hr)) platform::Raise(hr, "Method 'IterateHash' of object 'IDisplayList' failed");
  return out;
}

// Replaces the whole set: an empty vector leaves nothing selected. The highlight flags and the
// picture are left to the caller, so methods can borrow the set for a search or a redraw and
// restore it afterwards.
void ctlDrawing::SetSelectionSet(const std::vector<std::int32_t>& ids) {
  IDisplayList& main = Need(lists_.objMainList);
  main.ClearEntityHash();
  for (std::int32_t id : ids) main.AddEntityHash(id);
}

EntityIds ctlDrawing::GetSelection() {
  auto ids = std::make_shared<EntityIdCollection>();
  platform::TrapVoid(kObject, "GetSelection", [&] { ids = GetHashEntities(); });
  return ids;
}

// Counts the set without building a collection. A missing list or a failed iteration reads as no
// selection.
bool ctlDrawing::HasSelection() {
  std::int32_t count = 0;
  const auto counting = [](std::intptr_t data, std::int32_t) -> std::int32_t {
    ++*reinterpret_cast<std::int32_t*>(data);
    return 0;
  };
  // The callback travels as an integer, and only a plain function pointer can be cast to one. The
  // lambda converts to it because it captures nothing, which is why the counter goes through data.
  std::int32_t (*const call)(std::intptr_t, std::int32_t) = counting;
  return lists_.objMainList &&
         com::Succeeded(lists_.objMainList->IterateHash(reinterpret_cast<std::intptr_t>(call),
                                                        reinterpret_cast<std::intptr_t>(&count))) &&
         count > 0;
}

void ctlDrawing::HiliteHash(bool flag) {
  platform::TrapVoid(kObject, "HiliteHash", [&] {
    kept_.Forget();
    // Makes PictureIsARepaints answer false until RedrawHighlighted has drawn the set again: the
    // flags in the list may no longer match what the buffer shows.
    hiliteSincePass_ = true;
    Need(lists_.objMainList).HiliteHash(flag ? com::VARIANT_TRUE : com::VARIANT_FALSE);
    // Held passes set flags of their own when they are finally drawn. A change made while any are
    // pending is noted with its ids, so DrawHeldSelectionPasses can apply it again at the end.
    if (passes_.Pending()) passes_.NoteHilite(SelectedIds(), flag);
  });
}

// Cuts the selection set itself down to the first id that the iteration yields and returns what is
// left. If the iteration yields 12 and then 7, the set becomes {12}. Item counts from 1, and an
// empty set stays empty.
EntityIds ctlDrawing::GetFirstHashEnt() {
  return platform::Trap(kObject, "GetFirstHashEnt", EntityIds{}, [&] {
    EntityIds ids = GetHashEntities();
    Need(lists_.objMainList).ClearEntityHash();
    if (ids->Count() > 0) {
      lists_.objMainList->AddEntityHash(ids->Item(1));
      ids = GetHashEntities();
    }
    return ids;
  });
}

// The pen widths converted to list units. The redraw calls pass a literal 20 as the length of this
// vector, so the size here and those calls must change together.
std::vector<std::int32_t> ctlDrawing::PenWidths() const {
  std::vector<std::int32_t> widths(20);
  for (int i = 0; i < 20; ++i) widths[i] = GetListValueFromReal(s_.dblPenWidth[i]);
  return widths;
}

void ctlDrawing::RedrawSelection(bool rubout, gdi::HDC hdc) {
  // While painting is held, a redraw for the screen is only noted as owed. A caller that passes
  // its own device is served at once, since it expects the pixels to be drawn when the call
  // returns.
  if (paintHeld_ > 0 && hdc == nullptr) {
    paintOwed_ = true;
    return;
  }
  const auto& o = v_.origin;
  const com::VARIANT_BOOL r = rubout ? com::VARIANT_TRUE : com::VARIANT_FALSE;
  const auto dc = reinterpret_cast<std::intptr_t>(hdc != nullptr ? hdc : displayArea_->hDC());
  if (s_.blnUseLineWeights) {
    std::vector<std::int32_t> widths = PenWidths();
    lists_.objMainList->HashRedrawWidth(dc, RedrawRect(), o.orgX, o.orgY, o.div, r, widths.data(), 20);
  } else {
    lists_.objMainList->HashRedraw(dc, RedrawRect(), o.orgX, o.orgY, o.div, r);
  }
}

// Gathers what a pass's picture depends on, so that equal keys mean an equal drawing of the same
// records. The ids must come sorted, or one selection in two orders would give two keys. A
// repaint's picture uses the key with no ids.
canvas::PassPicture::Key ctlDrawing::PassKey(std::vector<std::int32_t> sortedIds) {
  PassPicture::Key key;
  key.ids = std::move(sortedIds);
  key.view = ViewKey();
  const gdi::RECT& r = *RedrawRect();
  key.rect = {r.left, r.top, r.right, r.bottom};
  // Widths enter the key only while they are drawn, so editing them with line weights off does not
  // make a kept picture useless.
  if (s_.blnUseLineWeights) key.widths = PenWidths();
  key.colours = s_.lngPenColour;
  // Doubles are keyed by their bits, which fits them among the integers and makes the comparison
  // exact, with no rounding.
  const auto bits = [](double v) { return std::bit_cast<std::int64_t>(v); };
  key.scene = {s_.blnShowGrid, s_.blnDisplaySheetBorder, bits(s_.dblGridSpaceX), bits(s_.dblGridSpaceY),
               s_.lngGridType, bits(v_.dblSheetWidth), bits(v_.dblSheetHeight), s_.lngDrawingAreaBackColor,
               paint_.intLayerCount, s_.blnUseLineWeights};
  for (std::size_t k = 0; k < LayersMapped(); ++k) key.scene.push_back(paint_.bytLayerMap[k]);
  return key;
}

void ctlDrawing::RedrawHighlighted() {
  QImage& buffer = displayArea_->buffer();  // what was held is drawn first
  std::vector<std::int32_t> ids = SelectedIds();
  // Small selections, held painting and drawings that cannot be done area by area take the plain
  // redraw, and no picture is kept from it.
  if (paintHeld_ > 0 || ids.size() < passPicture_.least || !AreaWise()) {
    RedrawSelection(false);
    return;
  }
  // The order serves twice: for the key, and for RedrawReaching, which looks up each id it finds
  // by binary search.
  std::sort(ids.begin(), ids.end());
  PassPicture::Key key = PassKey(std::move(ids));
  const std::optional<PixelArea> changed = passPicture_.Changed(buffer, key);
  // Over a repaint's picture (a whole pass's is one), a pass covering the list leaves one.
  bool whole = false;
  if (PassCoversTheList(key.ids)) {
    // An unchanged buffer over a picture already marked whole stays whole. Otherwise the buffer
    // must still equal the last repaint, with nothing recorded since, before this pass can count
    // as whole.
    if (changed && changed->Empty() && passPicture_.Whole()) {
      whole = true;
    } else {
      const std::optional<PixelArea> sinceRepaint = repaintPicture_.Changed(buffer, PassKey({}));
      whole = !recordedSinceRepaint_ && sinceRepaint && sinceRepaint->Empty();
    }
  }
  // An empty area means the buffer already shows this pass, and RedrawReaching then returns
  // without drawing. No value at all means the kept picture cannot be compared, so the entire
  // selection is drawn.
  if (changed)
    RedrawReaching(*changed, &key.ids);
  else
    RedrawSelection(false);
  // Must come after the drawing: it stores the buffer as the pass left it, and it moves the key
  // whose ids RedrawReaching was still using.
  passPicture_.Keep(buffer, std::move(key), whole);
  hiliteSincePass_ = false;
}

// The number of layer entries that can be read from the map. A count of 5 with a map of 3 gives 3;
// a count of -1 is raised to 0 first, as it would otherwise turn into a huge unsigned size.
std::size_t ctlDrawing::LayersMapped() const {
  return std::min<std::size_t>(paint_.bytLayerMap.size(), std::size_t(std::max<std::int16_t>(paint_.intLayerCount, 0)));
}

// Tells whether a pass and a repaint would draw the records the same way. A layer count larger
// than the map also answers false, because the visibility of the layers beyond it cannot be
// checked.
bool ctlDrawing::ListDrawnAlike() {
  // Line weights may draw a highlighted record narrower than its plain self; a hidden layer
  // is drawn by a pass and not by a repaint.
  if (s_.blnUseLineWeights || !lists_.objMainList || !AreaWise() || passes_.Pending() ||
      paint_.intLayerCount > static_cast<int>(paint_.bytLayerMap.size()))
    return false;
  for (std::size_t k = 0; k < LayersMapped(); ++k)
    if (paint_.bytLayerMap[k] == 0) return false;
  return true;
}

bool ctlDrawing::PassCoversTheList(const std::vector<std::int32_t>& sortedIds) {
  return ListDrawnAlike() && listed_.Within(sortedIds);
}

// True when the buffer still holds the last whole pass and the selection still covers the list.
// The cheap tests come first, since the last one compares the buffer with the kept picture.
bool ctlDrawing::PictureIsARepaints() {
  if (!passPicture_.Whole() || hiliteSincePass_ || !lists_.objMainList) return false;
  std::vector<std::int32_t> ids = SelectedIds();
  std::sort(ids.begin(), ids.end());
  if (!PassCoversTheList(ids)) return false;
  const std::optional<PixelArea> changed = passPicture_.Changed(displayArea_->buffer(), PassKey(std::move(ids)));
  return changed && changed->Empty();
}

bool ctlDrawing::PutBackBareRepaint() {
  // Strokes as wide plain as highlighted, every record drawn: each pixel a record sets ends as
  // the last one's plain stroke, the rest stays as the repaint left it.
  if (paintHeld_ > 0 || !passPicture_.Whole() || !repaintBare_ || recordedSinceRepaint_ || !repaintPicture_.Kept() ||
      !lists_.objMainList)
    return false;
  std::vector<std::int32_t> ids = SelectedIds();
  if (ids.size() < passPicture_.least) return false;
  std::sort(ids.begin(), ids.end());
  if (!PassCoversTheList(ids)) return false;
  QImage& buffer = displayArea_->buffer();
  const std::optional<PixelArea> changed = passPicture_.Changed(buffer, PassKey(std::move(ids)));
  // The order matters: the repaint's picture is written only after the buffer is found equal to
  // the last pass. Anything drawn in between would otherwise be wiped out.
  return changed && changed->Empty() && repaintPicture_.PutBack(buffer, PassKey({}));
}

bool ctlDrawing::KeptOverRepaint() {
  // Records whose drawings were not kept (or not drawn) would be missing from the picture.
  const std::optional<std::span<const KeptDrawing>> since = kept_.SinceRepaint();
  const std::span<const KeptDrawing> takenOff = kept_.TakenOff();
  if (!since || !repaintBare_ || !SelectedIds().empty() || !repaintPicture_.Kept() || !ListDrawnAlike())
    return false;
  // The drawings come off the buffer itself and go on again after the comparison: only
  // their tiles are written, where a copy of the whole buffer would be written and read.
  KeptSwap swap(displayArea_->buffer(), *since, takenOff, ViewKey());
  if (!swap.Done()) return false;
  const std::optional<PixelArea> changed = repaintPicture_.Changed(displayArea_->buffer(), PassKey({}));
  // The comparison has to run while swap is alive, because the drawings are off the buffer only
  // for that time. Both its value and its emptiness count: no value means no comparison was
  // possible.
  return changed && changed->Empty();
}

// Sets the starting point for later comparisons and belongs right after a repaint, while the
// buffer holds nothing else. When a picture is not worth keeping or cannot be relied on, the old
// one is forgotten, so that nothing is compared with an outdated repaint.
void ctlDrawing::KeepRepaintPicture(bool chained) {
  if (listed_.Count() >= passPicture_.least && AreaWise() && !passes_.Pending())
    repaintPicture_.Keep(displayArea_->buffer(), PassKey({}));
  else
    repaintPicture_.Forget();
  recordedSinceRepaint_ = false;
  // Remembers that nothing was selected at the repaint. PutBackBareRepaint and KeptOverRepaint
  // depend on this, as their result must be a picture without highlighted entities.
  repaintBare_ = SelectedIds().empty();
  kept_.Repainted(chained);
}

// Draws the pass now, or queues it while passes are held. Held painting goes before held passes,
// so DrawPass is then called directly. A queued pass takes a copy of the ids, because the
// selection may change before it is drawn.
void ctlDrawing::DrawSelectionAs(bool hilite) {
  if (!passes_.Holding() || paintHeld_ > 0) {
    DrawPass(hilite);
    return;
  }
  passes_.Add(SelectedIds(), hilite);
}

void ctlDrawing::DrawHeldSelectionPasses() {
  platform::TrapVoid(kObject, "DrawHeldSelectionPasses", [&] {
    // Taken first: drawing them uses the drawing area, which asks for them again.
    const HeldSelectionPasses::Taken held = passes_.Take();
    if (held.passes.empty() || !lists_.objMainList) return;
    IDisplayList& main = *lists_.objMainList.get();
    kept_.Forget();
    const std::vector<std::int32_t> now = SelectedIds();
    // Sets the flags on the list directly. The member HiliteHash would also note the change in
    // passes_, which is being emptied here.
    auto setHilite = [&](const HeldSelectionPasses::Pass& p) {
      SetSelectionSet(p.ids);
      hiliteSincePass_ = true;
      main.HiliteHash(p.hilite ? com::VARIANT_TRUE : com::VARIANT_FALSE);
    };
    // Each pass gets back the set and flag it was queued with. If 4 was queued plain and 9
    // highlighted, 4 is drawn plain first and 9 highlighted after it, as if neither had waited.
    for (const HeldSelectionPasses::Pass& pass : held.passes) {
      setHilite(pass);
      DrawPass(pass.hilite);
    }
    // The passes above may have left older flags on entities that changed later. Applying the
    // noted changes in order brings the list back to its latest state, and then the current
    // selection returns.
    for (const HeldSelectionPasses::Pass& change : held.hilites) setHilite(change);
    SetSelectionSet(now);
  });
}

// Draws or rubs out one entity without touching the selection set. Unlike RedrawSelection it draws
// even while painting is held, and it uses the main list without checking that it is set.
void ctlDrawing::RedrawEntity(std::int32_t id, bool rubout, gdi::HDC hdc) {
  const auto& o = v_.origin;
  const com::VARIANT_BOOL r = rubout ? com::VARIANT_TRUE : com::VARIANT_FALSE;
  const auto dc = reinterpret_cast<std::intptr_t>(hdc != nullptr ? hdc : displayArea_->hDC());
  if (s_.blnUseLineWeights) {
    std::vector<std::int32_t> widths = PenWidths();
    lists_.objMainList->EntityRedrawWidth(id, dc, RedrawRect(), o.orgX, o.orgY, o.div, r, widths.data(), 20);
  } else {
    lists_.objMainList->EntityRedraw(id, dc, RedrawRect(), o.orgX, o.orgY, o.div, r);
  }
}

void ctlDrawing::RaiseSelectionChanged() {
  // The listener gets a new collection, not the live set, so later changes to the selection do not
  // alter what it holds.
  EntityIds ids = GetHashEntities();
  if (events_ != nullptr) events_->SelectionChanged(ids);
}

// ---- Members the program calls ----

void ctlDrawing::ClearSelection() {
  platform::TrapVoid(kObject, "ClearSelection", [&] {
    // An empty selection has nothing to draw plain (a pass over it would only index the list).
    const bool selected = !SelectedIds().empty();
    // The flags go off while the set still names the entities, and the plain pass below needs the
    // set too. Clearing it any earlier would leave them drawn highlighted.
    if (selected) HiliteHash(false);
    RuboutSnaps();
    RuboutGrips();
    if (lists_.objMainList) {
      if (selected) DrawSelectionAs(false);
      lists_.objMainList->ClearEntityHash();
    }
    ShowArea();
    RaiseSelectionChanged();
  });
}

void ctlDrawing::AddToSelection(std::int32_t lngEntity) {
  platform::TrapVoid(kObject, "AddToSelection", [&] {
    if (IsNonSelectable(lngEntity, marks_.varNonSelectableEnts)) return;
    // An id already in the set is not added twice. The rest still runs for it, so the entity is
    // redrawn, the grips are renewed and the event is raised.
    const std::vector<std::int32_t> selected = SelectedIds();
    if (std::find(selected.begin(), selected.end(), lngEntity) == selected.end())
      Need(lists_.objMainList).AddEntityHash(lngEntity);
    if (GetHashEntities()->Count() > 0) HiliteHash(true);
    if (lists_.objMainList) RedrawEntity(lngEntity, false);
    RuboutGrips();
    DrawGrips();
    ShowArea();
    RaiseSelectionChanged();
  });
}

void ctlDrawing::AddGroupToSelection(const EntityIds& colEntities) {
  platform::TrapVoid(kObject, "AddGroupToSelection", [&] {
    if (!colEntities || colEntities->Count() == 0) return;
    // One entity that cannot be selected refuses the entire group: the selection stays as it was
    // and no event is raised.
    for (std::int32_t id : *colEntities)
      if (IsNonSelectable(id, marks_.varNonSelectableEnts)) return;
    std::vector<std::int32_t> all = SelectedIds();
    // The ids are checked while the union is still a local vector, so a bad one raises before the
    // selection is touched. With {7, 3} selected and a group of {5, 7}, the result is {3, 5, 7}.
    for (std::int32_t id : *colEntities) {
      // Ids start at 1: a lower one has no place in the selection.
      if (id < 1) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
      all.push_back(id);
    }
    // The union, each id once, in ascending order.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    ShowAsSelection(all);
    RaiseSelectionChanged();
  });
}

// Makes ids the selection and shows it, with the grips drawn last so that they lie over the
// entities. It does not call HiliteHash(false) for entities that leave the set;
// AddGroupToSelection passes a union that keeps them all. Raising the event is left to the caller.
void ctlDrawing::ShowAsSelection(const std::vector<std::int32_t>& ids) {
  SetSelectionSet(ids);
  if (!ids.empty()) HiliteHash(true);
  DrawSelectionAs(true);
  RuboutGrips();
  DrawGrips();
  ShowArea();
}

// Drops the registered grips and snaps of erased entities (the origin snap stays).
void ctlDrawing::DropMarkersOf(const std::vector<std::int32_t>& erased) {
  SettleMarks();
  std::vector<std::int32_t> sorted = erased;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  marks_.colEntityGrips.RemoveEntities(sorted);
  if (!marks_.colSnapGroups) return;
  SnapStore& snaps = *marks_.colSnapGroups;
  if (snaps.Exists(0)) {
    // Group 0 mixes snaps of different entities, so it is filtered record by record. With entity 5
    // erased, its snaps go, while a snap with entity 0 belongs to none and stays.
    snaps.RemoveIf(0, [&](const SnapRecord& snap) { return snap.lngEntID != 0 && Contains(sorted, snap.lngEntID); });
    if (snaps.Count(0) == 0) snaps.Drop(0);
  }
  // The other groups are keyed by entity id, so an erased entity's group goes as a unit, and
  // groups already empty go with it.
  snaps.DropIf([&](std::int32_t id) { return id != 0 && (snaps.Count(id) == 0 || Contains(sorted, id)); });
}

void ctlDrawing::EraseSelection(bool blnDontRepaint) {
  platform::TrapVoid(kObject, "EraseSelection", [&] {
    DrawHeldFirst();
    HiliteHash(false);
    // Read before the set is cleared below: the listed ids, solids, pictures and markers are all
    // removed from this copy.
    const std::vector<std::int32_t> erased = SelectedIds();
    RuboutSnaps();
    RuboutGrips();
    PixelArea rubbed;
    if (lists_.objMainList) {
      if (paintHeld_ > 0)
        RedrawSelection(true);  // the held repaint mends it
      else
        rubbed = RuboutThrough([&](gdi::HDC dc) { RedrawSelection(true, dc); });
    }
    IDisplayList& main = Need(lists_.objMainList);
    // Kept drawings and pictures may still contain the erased entities. They are dropped so that
    // none can be put back later.
    kept_.Forget();
    ForgetPictures();
    for (std::int32_t id : erased) listed_.Drop(id);
    // The rubout above had to come first, since it draws from the records that this call removes.
    main.EraseHash();
    main.ClearEntityHash();
    bool pictures = false;
    // The call stands left of the || so that it runs for every id. The other way round, the first
    // entity with a solid or picture would stop the removal for the rest.
    for (std::int32_t id : erased) pictures = RemoveSolidsAndImagesOf(id) || pictures;
    DropMarkersOf(erased);
    if (!pictures && paintHeld_ > 0) {
      paintOwed_ = true;  // the held repaint mends it
    } else if (!pictures) {
      // The grid is mended before the list is drawn again, so that the remaining entities lie over
      // it. blnDontRepaint has no say in this branch; it only matters when solids or pictures were
      // removed.
      MendGridUnder(rubbed);
      RepairMainList();
      ShowArea();
    } else if (!blnDontRepaint) {
      Repaint();
    }
    RaiseSelectionChanged();
  });
}

// The rubout and its repair touch only the pixels the entity covered (and what crosses
// them): the picture left is the one a redraw of the whole main list would leave.
void ctlDrawing::EraseEntity(std::int32_t lngEntID, bool blnDontRepaint) {
  platform::TrapVoid(kObject, "EraseEntity", [&] {
    DrawHeldFirst();
    // Snaps and grips come off before PutBackUnder, which refuses unless the kept pixels are
    // unchanged in the buffer. A marker still lying on them would spoil that.
    RuboutSnaps();
    RuboutGrips();
    // The entity just drawn goes as it came: what it went over is put back.
    const bool putBack = lists_.objMainList && PutBackUnder(lngEntID);
    PixelArea rubbed;
    if (lists_.objMainList && !putBack) rubbed = RuboutEntity(lngEntID);
    // The list erases through its selection set, so the set is borrowed for this one entity and
    // rebuilt afterwards without it. With {3, 8, 12} selected, erasing 8 leaves {3, 12}.
    const std::vector<std::int32_t> selected = SelectedIds();
    IDisplayList& main = Need(lists_.objMainList);
    main.ClearEntityHash();
    main.AddEntityHash(lngEntID);
    passPicture_.Forget();
    // Put back, it is a kept drawing taken off: the repaint's picture still tells.
    if (!putBack) repaintPicture_.Forget();
    recordedSinceRepaint_ = true;
    listed_.Drop(lngEntID);
    main.EraseHash();
    main.ClearEntityHash();
    for (std::int32_t id : selected)
      if (id != lngEntID) main.AddEntityHash(id);
    const bool pictures = RemoveSolidsAndImagesOf(lngEntID);
    // The repair runs after EraseHash, or it would find the entity and draw it again. When it
    // cannot work by area it returns false, and the grid and the whole list are repaired instead.
    // Nothing is repaired after a put-back, nor when solids or pictures went, which calls for a
    // repaint.
    if (!pictures && !putBack && !RepairMainListIn(rubbed)) {
      MendGridUnder(rubbed);
      RepairMainList();
    }
    DeleteGripsForEntity(lngEntID);
    DeleteSnapsForEntity(lngEntID);
    if (pictures && !blnDontRepaint)
      Repaint();
    else
      ShowArea();
  });
}

// Searches through the selection set, which is where the list leaves its hits, and puts the user's
// selection back before returning. Nothing is drawn and no event is raised.
std::vector<std::int32_t> ctlDrawing::FindIds(double x1, double y1, double x2, double y2, bool windowOnly) {
  IDisplayList& main = Need(lists_.objMainList);
  const std::vector<std::int32_t> kept = SelectedIds();
  main.ClearEntityHash();
  // Gives the list a valid address to go with a layer count of 0 when no layers are mapped; a
  // negative count becomes 0 as well.
  std::uint8_t none[1] = {0};
  std::uint8_t* map = paint_.intLayerCount > 0 ? paint_.bytLayerMap.data() : none;
  const std::int16_t count = paint_.intLayerCount > 0 ? paint_.intLayerCount : 0;
  const std::int32_t l1 = GetListValueFromReal(x1), b1 = GetListValueFromReal(y1);
  const std::int32_t l2 = GetListValueFromReal(x2), b2 = GetListValueFromReal(y2);
  if (windowOnly)
    main.EntityWindow(l1, b1, l2, b2, 0, 0, map, count);
  else
    main.EntityCrossBox(l1, b1, l2, b2, 0, 0, map, count);
  const std::vector<std::int32_t> found = SelectedIds();
  SetSelectionSet(kept);
  return found;
}

EntityIds ctlDrawing::FindEntity(double dblP1X, double dblP1Y, double dblP2X, double dblP2Y, bool blnWindowOnly) {
  return platform::Trap(kObject, "FindEntity", EntityIds{}, [&] {
    auto ids = std::make_shared<EntityIdCollection>();
    for (std::int32_t id : FindIds(dblP1X, dblP1Y, dblP2X, dblP2Y, blnWindowOnly)) ids->Add(id);
    return ids;
  });
}

void ctlDrawing::DrawEntity(std::int32_t lngEntID) {
  platform::TrapVoid(kObject, "DrawEntity", [&] {
    if (!lists_.objMainList) return;
    if (lists_.objDynamicList) ++lists_.shownUnderPreview;
    // The figures shown in invert mode stay on top: taken off while the entity is drawn and
    // put back after, so that rubbing them out later leaves the entity whole.
    struct OnTop {
      ctlDrawing& c;
      explicit OnTop(ctlDrawing& canvas) : c(canvas) { c.InvertShownFigures(); }
      // Runs when the drawing raises too, so the figures come back either way. Errors are caught
      // here because an exception leaving a destructor would end the program.
      ~OnTop() {
        try {
          c.InvertShownFigures();
        } catch (const std::exception&) {
        }
      }
    } onTop(*this);
    PaintSolidsAndImagesOf(lngEntID);
    // DrawEntityKept has already drawn the entity when it returns true. The plain redraw is for
    // the cases where the pixels under it cannot be kept.
    if (!DrawEntityKept(lngEntID)) RedrawEntity(lngEntID, false);
    ShowArea();
  });
}

void ctlDrawing::DrawEntities(const std::vector<std::int32_t>& ids) {
  platform::TrapVoid(kObject, "DrawEntities", [&] {
    if (!lists_.objMainList || ids.empty()) return;
    if (paintHeld_ > 0 && ids.size() > 1) {
      kept_.Forget();
      paintOwed_ = true;  // the held repaint draws them, as it would draw over them
      return;
    }
    // The selection redraw further down covers list records only. Solids and pictures need
    // DrawEntity, which paints those of each id before its lines.
    if (ids.size() == 1 || SolidOrImageAmong(ids)) {
      for (std::int32_t id : ids) DrawEntity(id);
      return;
    }
    // Drawn as a selection of their own (records in list order), the selection put back.
    kept_.Forget();
    const std::vector<std::int32_t> selected = SelectedIds();
    SetSelectionSet(ids);
    RedrawSelection(false);
    SetSelectionSet(selected);
    ShowArea();
  });
}

// Sorts the ids once and then looks up the owner of each solid and picture, instead of scanning
// the ids for every one.
bool ctlDrawing::SolidOrImageAmong(const std::vector<std::int32_t>& ids) const {
  std::vector<std::int32_t> sorted(ids);
  std::sort(sorted.begin(), sorted.end());
  const auto among = [&](std::int32_t id) { return std::binary_search(sorted.begin(), sorted.end(), id); };
  return std::any_of(target_.colSolids.begin(), target_.colSolids.end(),
                     [&](const clsSolid& s) { return among(s.lngEntID); }) ||
         std::any_of(target_.colImages.begin(), target_.colImages.end(),
                     [&](const clsImage& p) { return among(p.lngEntID); });
}

// A place to note before recording entities and to hand to DrawEntitiesSince afterwards. 0 stands
// for no place: no list, no such interface or a failed call.
std::int64_t ctlDrawing::MainListEnd() {
  return platform::Trap(kObject, "MainListEnd", std::int64_t{0}, [&] {
    const SinceCalls since(lists_.objMainList.get());
    std::int64_t place = 0;
    if (!since || since->EndPlace(&place) != com::S_OK) return std::int64_t{0};
    return place;
  });
}

void ctlDrawing::DrawEntitiesSince(std::int64_t place, const std::vector<std::int32_t>& ids) {
  platform::TrapVoid(kObject, "DrawEntitiesSince", [&] {
    const SinceCalls since(lists_.objMainList.get());
    // The ids only decide which way to draw. RedrawSince gets the place alone, so ids should name
    // exactly what was recorded after it. Without a usable place, for fewer than two ids, or with
    // solids or pictures among them, DrawEntities does the work.
    if (place == 0 || ids.size() < 2 || !since || SolidOrImageAmong(ids)) {
      DrawEntities(ids);
      return;
    }
    kept_.Forget();
    if (paintHeld_ > 0) {
      paintOwed_ = true;  // as RedrawSelection: the held paint draws them
    } else {
      const auto& o = v_.origin;
      const auto dc = reinterpret_cast<std::intptr_t>(displayArea_->hDC());
      std::vector<std::int32_t> widths;
      if (s_.blnUseLineWeights) widths = PenWidths();
      const com::HRESULT hr = since->RedrawSince(place, dc, RedrawRect(), o.orgX, o.orgY, o.div,
                                                 widths.empty() ? nullptr : widths.data(), std::int32_t(widths.size()));
      if (hr == com::E_INVALIDARG) {
        DrawEntities(ids);  // not a place of this list: looked up as before
        return;
      }
    }
    ShowArea();
  });
}

void ctlDrawing::SetNonSelectableEntities(const std::optional<std::vector<double>>& varEnts) {
  platform::TrapVoid(kObject, "SetNonSelectableEntities", [&] { marks_.varNonSelectableEnts = varEnts; });
}

// ---- Pick and box selection ----

bool ctlDrawing::GripClick() {
  double RealX = 0, RealY = 0;
  GetRealValuesFromCursor(pointer_.sngLastMouseX, pointer_.sngLastMouseY, RealX, RealY);
  // Turns a distance in pixels into drawing units. With a grip size of 8 and 4 pixels per unit,
  // the reach is 1.5 * 8 / 4 = 3 units, and a grip exactly 3 units away still counts.
  const double reach = 1.5 * s_.intGripSize / v_.display.pixelsPerUnit;
  auto grips = std::make_shared<GripCollection>();
  if (marks_.colDrawnGrips)
    for (const auto& grip : *marks_.colDrawnGrips)
      if (grip->blnSelectable && std::hypot(grip->dblX - RealX, grip->dblY - RealY) <= reach) grips->Add(grip);
  // False tells the caller that no grip was hit. Otherwise the listener gets all the selectable
  // grips within reach, not just the nearest.
  if (grips->Count() == 0) return false;
  if (events_ != nullptr) events_->GripSelected(grips);
  return true;
}

// The pick and what its click starts (a command selecting its set again) hold their
// selection passes: what a later one draws over whole is not drawn.
void ctlDrawing::Pick() {
  struct Hold {
    ctlDrawing& c;
    bool on;
    // The setting is read once, so that Hold and Release stay paired even if holdPasses_ changes
    // during the pick.
    explicit Hold(ctlDrawing& canvas) : c(canvas), on(canvas.holdPasses_) {
      if (on) c.passes_.Hold();
    }
    ~Hold() {
      if (on && c.passes_.Release()) c.DrawHeldSelectionPasses();
    }
  } hold(*this);
  const std::vector<std::int32_t> old = SelectedIds();
  // Done while the set still holds the old selection. When intUpShift is 1 the plain pass below is
  // skipped, although the flags are already off.
  if (!old.empty()) HiliteHash(false);
  RuboutSnaps();
  RuboutGrips();
  if (pointer_.intUpShift != 1 && lists_.objMainList) DrawSelectionAs(false);
  double RealX = 0, RealY = 0;
  GetRealValuesFromCursor(pointer_.sngLastMouseX, pointer_.sngLastMouseY, RealX, RealY);
  // The tolerance in drawing units: 6 pixels at 3 pixels per unit give 2, so the search box
  // reaches 2 units to each side of the cursor.
  const double t = s_.dblSerTol / v_.display.pixelsPerUnit;
  IDisplayList& main = Need(lists_.objMainList);
  std::uint8_t none[1] = {0};
  std::uint8_t* map = paint_.intLayerCount > 0 ? paint_.bytLayerMap.data() : none;
  const std::int16_t count = paint_.intLayerCount > 0 ? paint_.intLayerCount : 0;
  main.EntityCrossBox(GetListValueFromReal(RealX - t), GetListValueFromReal(RealY - t),
                      GetListValueFromReal(RealX + t), GetListValueFromReal(RealY + t), 0, 0, map, count);
  std::vector<std::int32_t> hits;
  // GetFirstHashEnt cuts the set to one id, so a click yields at most one hit. The test is there
  // because that method's fallback is a null handle.
  if (const EntityIds first = GetFirstHashEnt())
    for (std::int32_t id : *first) hits.push_back(id);
  RemoveNonSelectable(hits, marks_.varNonSelectableEnts);
  main.ClearEntityHash();
  SetSelectionSet(CombineSelection(old, hits, pointer_.intUpShift));
  EntityIds now = GetHashEntities();
  HiliteHash(true);
  if (lists_.objMainList) DrawSelectionAs(true);
  DrawGrips();
  ShowArea();
  // A click that finds nothing with nothing selected before raises only Click. Both events come
  // last, when the set, the picture and the grips are up to date.
  if (now->Count() > 0 || !old.empty())
    if (events_ != nullptr) events_->SelectionChanged(now);
  if (events_ != nullptr) events_->Click(now);
}

void ctlDrawing::BoxSelection(float x, float y) {
  const std::vector<std::int32_t> old = SelectedIds();
  if (!old.empty()) HiliteHash(false);
  RuboutGrips();
  if (pointer_.intUpShift != 1 && lists_.objMainList) RedrawSelection(false);
  double px = 0, py = 0, rx = 0, ry = 0;
  GetRealValuesFromCursor(static_cast<float>(pointer_.dblBoxStartX), static_cast<float>(pointer_.dblBoxStartY), px,
                          py);
  GetRealValuesFromCursor(x, y, rx, ry);
  IDisplayList& main = Need(lists_.objMainList);
  std::uint8_t none[1] = {0};
  std::uint8_t* map = paint_.intLayerCount > 0 ? paint_.bytLayerMap.data() : none;
  const std::int16_t count = paint_.intLayerCount > 0 ? paint_.intLayerCount : 0;
  const std::int32_t x1 = GetListValueFromReal(px), y1 = GetListValueFromReal(py);
  const std::int32_t x2 = GetListValueFromReal(rx), y2 = GetListValueFromReal(ry);
  // The direction of the drag chooses the search. From x = 10 to x = 4, or with no horizontal
  // movement, it is a crossing box; from 4 to 10 it is a window.
  if (px >= rx)
    main.EntityCrossBox(x1, y1, x2, y2, 0, 0, map, count);
  else
    main.EntityWindow(x1, y1, x2, y2, 0, 0, map, count);
  std::vector<std::int32_t> hits = SelectedIds();
  RemoveNonSelectable(hits, marks_.varNonSelectableEnts);
  const double reach = 1.5 * s_.intGripSize / v_.display.pixelsPerUnit;
  // Measured from where the box started, not where it ended, with the same reach as GripClick. A
  // box started at a grip discards its hits and brings the old selection back.
  const bool onGrip = !NearestGrips(DrawnGripSpots(), px, py, reach).empty();
  main.ClearEntityHash();
  SetSelectionSet(onGrip ? old : CombineSelection(old, hits, pointer_.intUpShift));
  HiliteHash(true);
  if (pointer_.blnBoxDrawn && !pointer_.blnScreenRepainted) DrawBoxOutline(pointer_.sngLastMouseX, pointer_.sngLastMouseY);
  EntityIds now = GetHashEntities();
  if (lists_.objMainList) RedrawSelection(false);
  DrawGrips();
  ShowArea();
  // Set before the event, so that a listener already sees the box selection as done.
  pointer_.blnBoxSelected = true;
  if ((now->Count() > 0 || !old.empty()) && events_ != nullptr) events_->SelectionChanged(now);
}
