/*
 * Exposes the list engine m_engine as a COM object that can stand alone or be aggregated into a
 * larger one. Calls that draw, search or redraw turn integer handles and VARIANT_BOOL flags into
 * engine types, run the engine inside Guarded or GuardedWith, and mostly turn its bool into an
 * HRESULT through OkOr. Reference counting goes through m_pOuter, which is either the outer object
 * or the Inner part, whose count deletes the whole object at zero. Dispatch support ends at
 * turning names into ids, and the persistence interface gives out just the class id.
 */
#include "displaylist/com/CDisplayList.h"

#include <new>
#include <utility>

#include "displaylist/com/module.h"

namespace vyntra {

using namespace com;

namespace {

// No exception leaves the interface: out of memory becomes E_OUTOFMEMORY, anything
// else E_FAIL.
template <class F>
HRESULT Guarded(F&& f) noexcept {
  // Callers pass a lambda that returns an HRESULT. bad_alloc has to be caught ahead of the
  // catch-all, or it too would come out as E_FAIL.
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// The engine reports success as a bool, and the caller picks the code for false: recording calls
// pass E_OUTOFMEMORY, redraws pass E_FAIL.
HRESULT OkOr(bool ok, HRESULT failure) { return ok ? S_OK : failure; }

// A method whose pointer arguments must be given: E_POINTER, and nothing done, when one
// of them is null.
template <class F, class... P>
HRESULT GuardedWith(F&& f, const P*... pointers) noexcept {
  // Tests the whole pack before f runs, so f may use those pointers unchecked. Pointers that a
  // method does not list here reach the engine as they are, null included.
  if (((pointers == nullptr) || ...)) return E_POINTER;
  return Guarded(std::forward<F>(f));
}

// Handles and callbacks cross the interface as pointer-sized integers and are cast back unchecked;
// 0 becomes a null pointer.
gdi::HDC Dc(std::intptr_t hDC) { return reinterpret_cast<gdi::HDC>(hDC); }
SearchFunc Func(std::intptr_t pSearchFunc) { return reinterpret_cast<SearchFunc>(pSearchFunc); }

// The members of IDisplayList by dispatch id.
struct DispName {
  const char* name;
  DISPID id;
};
// Clients may keep an id once they have looked it up, so a new member needs a new number and the
// existing ones must stay. DrawPolyline, EndPlace and RedrawSince have no entry, and GetIDsOfNames
// answers them with DISP_E_UNKNOWNNAME.
constexpr DispName kDispNames[] = {
    {"Size", 1},           {"Clear", 2},             {"SetUpdateStart", 3},    {"SetColor", 4},
    {"SetEntityID", 5},    {"DrawLine", 6},          {"HiliteEntity", 7},      {"EraseEntity", 8},
    {"CompleteRedraw", 9}, {"UpdateRedraw", 10},     {"EntityRedraw", 11},     {"HashRedraw", 12},
    {"StartDynRedraw", 13}, {"ContDynRedraw", 14},   {"EraseDynRedraw", 15},   {"StartDynRedrawSR", 16},
    {"ContDynRedrawSR", 17}, {"EraseDynRedrawSR", 18}, {"ClearEntityHash", 19}, {"AddEntityHash", 20},
    {"HiliteHash", 21},    {"ToggleHiliteHash", 22}, {"EraseHash", 23},        {"PlotRedraw", 24},
    {"IterateHash", 25},   {"EntitySearch", 26},     {"EntityCrossBox", 27},   {"EntityWindow", 28},
    {"LayerRedraw", 29},   {"LayerUpdateRedraw", 30}, {"LayerRedrawWidth", 31}, {"LayerUpdateRedrawWidth", 32},
    {"EntityRedrawWidth", 33}, {"HashRedrawWidth", 34}, {"Export", 35},
};

// Names match without regard to letter case, as late binding does.
bool SameName(const BSTR_CHAR* wide, const char* name) {
  // Folds only A to Z; other characters must match exactly.
  auto fold = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  for (; *wide != 0 && *name != 0; ++wide, ++name)
    if (fold(*wide) != fold(static_cast<unsigned char>(*name))) return false;
  // Both must end together: "Clear" matches the start of "ClearEntityHash", but the longer name
  // still has characters left here.
  return *wide == 0 && *name == 0;
}

}  // namespace

// Without an outer object, the object's own Inner part takes that role, so the delegating methods
// need no special case. A given outer pointer is kept without AddRef, as COM aggregation requires:
// a counted reference would make the two objects keep each other alive.
CDisplayList::CDisplayList(IUnknown* pUnkOuter)
    : m_inner(*this), m_pOuter(pUnkOuter != nullptr ? pUnkOuter : &m_inner) {
  Module::Lock();
}

// Pairs with the Lock in the constructor, so the module stays locked for as long as the object
// exists.
CDisplayList::~CDisplayList() { Module::Unlock(); }

// ---- IUnknown ----

HRESULT CDisplayList::Inner::QueryInterface(REFIID riid, void** ppvObject) {
  // Only IID_IUnknown yields the Inner part itself, which gives an outer object a handle on this
  // object's own count. The other interfaces come from the owner, and their IUnknown methods go
  // back to m_pOuter.
  if (ppvObject == nullptr) return E_POINTER;
  CDisplayList& o = m_owner;
  IUnknown* found = nullptr;
  if (riid == IID_IUnknown)
    found = this;
  else if (riid == IID_IDisplayList || riid == IID_IDispatch)
    found = static_cast<IDisplayList*>(&o);
  else if (riid == IID_IDisplayListPolyline)
    found = static_cast<IDisplayListPolyline*>(&o);
  else if (riid == IID_IDisplayListSince)
    found = static_cast<IDisplayListSince*>(&o);
  else if (riid == IID_IPersistFile || riid == IID_IPersist)
    found = static_cast<IPersistFile*>(&o);
  else if (riid == IID_ISupportErrorInfo)
    found = static_cast<ISupportErrorInfo*>(&o);
  *ppvObject = found;
  // The out pointer has already been set to null at this point, as COM asks of a failed query.
  if (found == nullptr) return E_NOINTERFACE;
  // Called through the pointer handed out: Inner raises m_nRef, while the other interfaces pass
  // the call to m_pOuter.
  found->AddRef();
  return S_OK;
}

ULONG CDisplayList::Inner::AddRef() { return ++m_owner.m_nRef; }

ULONG CDisplayList::Inner::Release() {
  // The count is copied because Inner is a member of the owner: after the delete, neither m_owner
  // nor this object may be read.
  const ULONG n = --m_owner.m_nRef;
  if (n == 0) delete &m_owner;
  return n;
}

// These three serve every interface except the Inner part. When aggregated, they give the outer
// object's identity and count; otherwise m_pOuter is m_inner, and the calls end at m_nRef.
HRESULT CDisplayList::QueryInterface(REFIID riid, void** ppvObject) { return m_pOuter->QueryInterface(riid, ppvObject); }
ULONG CDisplayList::AddRef() { return m_pOuter->AddRef(); }
ULONG CDisplayList::Release() { return m_pOuter->Release(); }

// ---- IDispatch: names only; there is no type information to invoke by ----

HRESULT CDisplayList::GetTypeInfoCount(std::uint32_t* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

// GetTypeInfoCount reports 0, so no index is valid; the out pointer is still cleared when there is
// one.
HRESULT CDisplayList::GetTypeInfo(std::uint32_t, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo != nullptr) *ppTInfo = nullptr;
  return DISP_E_BADINDEX;
}

// The first name is the member and the later ones are its parameters, which come back as unknown.
// For "drawline" and "x1" the ids are 6 and DISPID_UNKNOWN, and the call returns
// DISP_E_UNKNOWNNAME. The whole output array is filled even so, which lets a caller use the
// member's id.
HRESULT CDisplayList::GetIDsOfNames(REFIID, const BSTR_CHAR* const* rgszNames, std::uint32_t cNames, LCID,
                                    DISPID* rgDispId) {
  if (rgszNames == nullptr || rgDispId == nullptr) return E_POINTER;
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < cNames; ++i) {
    rgDispId[i] = DISPID_UNKNOWN;
    // A null first name is not looked up and stays unknown.
    if (i == 0 && rgszNames[0] != nullptr)
      for (const DispName& d : kDispNames)
        if (SameName(rgszNames[0], d.name)) rgDispId[0] = d.id;
    if (rgDispId[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;  // parameter names are not known
  }
  return hr;
}

// Ids from GetIDsOfNames cannot be called through here; clients use the interface methods
// directly.
HRESULT CDisplayList::Invoke(DISPID, REFIID, LCID, std::uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                             std::uint32_t*) {
  return E_NOTIMPL;
}

// ---- IDisplayList ----

HRESULT CDisplayList::Size(std::int32_t* pVal) {
  // No guard is needed, as the engine's Size is plain arithmetic on the block count. The value is
  // in bytes and stops at the 32-bit maximum.
  if (pVal == nullptr) return E_POINTER;
  *pVal = m_engine.Size();
  return S_OK;
}

// Guarded because the engine takes a new first block after freeing the old ones.
HRESULT CDisplayList::Clear() {
  return Guarded([&] {
    m_engine.Clear();
    return S_OK;
  });
}

// Marks the current last block, so the mark is only as fine as one block.
HRESULT CDisplayList::SetUpdateStart() {
  m_engine.SetUpdateStart();
  return S_OK;
}

HRESULT CDisplayList::SetColor(std::int16_t iColor) {
  m_engine.SetColor(iColor);
  return S_OK;
}

// A false from the engine is reported as lack of memory, the same as a bad_alloc thrown on the
// way.
HRESULT CDisplayList::SetEntityID(std::int32_t nID, std::int16_t iLayer) {
  return Guarded([&] { return OkOr(m_engine.SetEntityID(nID, iLayer), E_OUTOFMEMORY); });
}

HRESULT CDisplayList::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return Guarded([&] { return OkOr(m_engine.DrawLine(x1, y1, x2, y2), E_OUTOFMEMORY); });
}

HRESULT CDisplayList::DrawPolyline(std::int32_t nCount, const std::int32_t* xs, const std::int32_t* ys) {
  // The count is judged before the pointers: a count of 0 succeeds even with null arrays, and a
  // negative one gives E_INVALIDARG whatever the arrays are. Past both tests, the cast to size_t
  // cannot wrap.
  if (nCount < 0) return E_INVALIDARG;
  if (nCount == 0) return S_OK;
  return GuardedWith([&] { return OkOr(m_engine.DrawPolyline(xs, ys, std::size_t(nCount)), E_OUTOFMEMORY); }, xs,
                     ys);
}

// The place is meant to be handed back to RedrawSince, which refuses a value that is not a record
// boundary.
HRESULT CDisplayList::EndPlace(std::int64_t* pPlace) {
  if (pPlace == nullptr) return E_POINTER;
  *pPlace = m_engine.EndPlace();
  return S_OK;
}

HRESULT CDisplayList::RedrawSince(std::int64_t place, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                  std::int32_t orgy, std::int32_t div32, std::int32_t* widths, std::int32_t nWidths) {
  // Only rcDraw must be given; widths goes to the engine together with nWidths, even when null.
  return GuardedWith([&] {
    if (m_engine.RedrawSince(place, Dc(hDC), rcDraw, orgx, orgy, div32, widths, nWidths)) return S_OK;
    // With a block and a usable div32, the place was no record boundary of the list.
    return m_engine.HasBlock() && div32 > 0 ? E_INVALIDARG : E_FAIL;
  }, rcDraw);
}

// A VARIANT_BOOL true is -1, so the flag is compared with 0 and any other value counts as true.
// The result is S_OK whether or not the id exists.
HRESULT CDisplayList::HiliteEntity(std::int32_t nID, VARIANT_BOOL bHilite) {
  return Guarded([&] {
    m_engine.HiliteEntity(nID, bHilite != 0);
    return S_OK;
  });
}

// Success says only that nothing was thrown, not that an entity with this id was found.
HRESULT CDisplayList::EraseEntity(std::int32_t nID) {
  return Guarded([&] {
    m_engine.EraseEntity(nID);
    return S_OK;
  });
}

// The pattern of the redraw methods: a null rcDraw gives E_POINTER before the engine is reached,
// and a redraw the engine refuses gives E_FAIL. hDC is not checked at this level.
HRESULT CDisplayList::CompleteRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                     std::int32_t div32) {
  return GuardedWith([&] { return OkOr(m_engine.CompleteRedraw(Dc(hDC), rcDraw, orgx, orgy, div32), E_FAIL); }, rcDraw);
}

HRESULT CDisplayList::UpdateRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                   std::int32_t div32) {
  return GuardedWith([&] { return OkOr(m_engine.UpdateRedraw(Dc(hDC), rcDraw, orgx, orgy, div32), E_FAIL); }, rcDraw);
}

// bRubout becomes a bool in the same way as bHilite, with any nonzero value as true.
HRESULT CDisplayList::EntityRedraw(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                   std::int32_t orgy, std::int32_t div32, VARIANT_BOOL bRubout) {
  return GuardedWith([&] {
    return OkOr(m_engine.EntityRedraw(nID, Dc(hDC), rcDraw, orgx, orgy, div32, bRubout != 0), E_FAIL);
  }, rcDraw);
}

HRESULT CDisplayList::HashRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                 std::int32_t div32, VARIANT_BOOL bRubout) {
  return GuardedWith(
      [&] { return OkOr(m_engine.HashRedraw(Dc(hDC), rcDraw, orgx, orgy, div32, bRubout != 0), E_FAIL); }, rcDraw);
}

// px and py shift the picture in list units, added before the division by div32: with div32 4, a
// px of 8 moves it 2 pixels.
HRESULT CDisplayList::StartDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                     std::int32_t div32, std::int32_t px, std::int32_t py) {
  return GuardedWith(
      [&] { return OkOr(m_engine.StartDynRedraw(Dc(hDC), rcDraw, orgx, orgy, div32, px, py), E_FAIL); }, rcDraw);
}

HRESULT CDisplayList::ContDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                    std::int32_t div32, std::int32_t px, std::int32_t py) {
  return GuardedWith(
      [&] { return OkOr(m_engine.ContDynRedraw(Dc(hDC), rcDraw, orgx, orgy, div32, px, py), E_FAIL); }, rcDraw);
}

HRESULT CDisplayList::EraseDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                     std::int32_t div32, std::int32_t px, std::int32_t py) {
  return GuardedWith(
      [&] { return OkOr(m_engine.EraseDynRedraw(Dc(hDC), rcDraw, orgx, orgy, div32, px, py), E_FAIL); }, rcDraw);
}

// Beyond the offset px, py, this form also passes ox, oy, scal and ang to the engine. They are not
// checked here.
HRESULT CDisplayList::StartDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                       std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                                       std::int32_t oy, double scal, double ang) {
  return GuardedWith([&] {
    return OkOr(m_engine.StartDynRedrawSR(Dc(hDC), rcDraw, orgx, orgy, div32, px, py, ox, oy, scal, ang),
                E_FAIL);
  }, rcDraw);
}

HRESULT CDisplayList::ContDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                      std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                                      std::int32_t oy, double scal, double ang) {
  return GuardedWith([&] {
    return OkOr(m_engine.ContDynRedrawSR(Dc(hDC), rcDraw, orgx, orgy, div32, px, py, ox, oy, scal, ang),
                E_FAIL);
  }, rcDraw);
}

HRESULT CDisplayList::EraseDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                       std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                                       std::int32_t oy, double scal, double ang) {
  return GuardedWith([&] {
    return OkOr(m_engine.EraseDynRedrawSR(Dc(hDC), rcDraw, orgx, orgy, div32, px, py, ox, oy, scal, ang),
                E_FAIL);
  }, rcDraw);
}

HRESULT CDisplayList::ClearEntityHash() {
  m_engine.ClearEntityHash();
  return S_OK;
}

// A plain false becomes E_FAIL, while a bad_alloc that reaches the guard becomes E_OUTOFMEMORY, so
// a caller can get either code.
HRESULT CDisplayList::AddEntityHash(std::int32_t nID) {
  return Guarded([&] { return OkOr(m_engine.AddEntityHash(nID), E_FAIL); });
}

HRESULT CDisplayList::HiliteHash(VARIANT_BOOL bHilite) {
  return Guarded([&] {
    m_engine.HiliteHash(bHilite != 0);
    return S_OK;
  });
}

HRESULT CDisplayList::ToggleHiliteHash() {
  return Guarded([&] {
    m_engine.ToggleHiliteHash();
    return S_OK;
  });
}

HRESULT CDisplayList::EraseHash() {
  return Guarded([&] {
    m_engine.EraseHash();
    return S_OK;
  });
}

HRESULT CDisplayList::PlotRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                 std::int32_t div32) {
  return GuardedWith([&] { return OkOr(m_engine.PlotRedraw(Dc(hDC), rcDraw, orgx, orgy, div32), E_FAIL); }, rcDraw);
}

// The client's callback runs inside the guard, so an exception that travels up out of it becomes
// an error code here. pData is passed along untouched.
HRESULT CDisplayList::IterateHash(std::intptr_t pSearchFunc, std::intptr_t pData) {
  return Guarded([&] {
    m_engine.IterateHash(Func(pSearchFunc), pData);
    return S_OK;
  });
}

// pVal is the one pointer that must be given. S_OK means the search ran; what it found has to be
// read from pVal and the callback.
HRESULT CDisplayList::EntitySearch(std::int32_t px, std::int32_t py, std::int32_t tol, std::intptr_t pSearchFunc,
                                   std::intptr_t pData, std::uint8_t* pLayMap, std::int16_t iLayMap,
                                   std::int32_t* pVal) {
  return GuardedWith([&] {
    m_engine.EntitySearch(px, py, tol, Func(pSearchFunc), pData, pLayMap, iLayMap, pVal);
    return S_OK;
  }, pVal);
}

// No pointer is required here: the callback and the layer map go to the engine unchecked, and a
// false from it becomes E_FAIL.
HRESULT CDisplayList::EntityCrossBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                     std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap,
                                     std::int16_t iLayMap) {
  return Guarded([&] {
    return OkOr(m_engine.EntityCrossBox(x1, y1, x2, y2, Func(pSearchFunc), pData, pLayMap, iLayMap), E_FAIL);
  });
}

HRESULT CDisplayList::EntityWindow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                   std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap,
                                   std::int16_t iLayMap) {
  return Guarded([&] {
    return OkOr(m_engine.EntityWindow(x1, y1, x2, y2, Func(pSearchFunc), pData, pLayMap, iLayMap), E_FAIL);
  });
}

// pLayMap and iLayMap travel together to the engine; a null map is not refused here, unlike a null
// rcDraw.
HRESULT CDisplayList::LayerRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                  std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap) {
  return GuardedWith([&] {
    return OkOr(m_engine.LayerRedraw(Dc(hDC), rcDraw, orgx, orgy, div32, pLayMap, iLayMap), E_FAIL);
  }, rcDraw);
}

HRESULT CDisplayList::LayerUpdateRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                        std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap,
                                        std::int16_t iLayMap) {
  return GuardedWith([&] {
    return OkOr(m_engine.LayerUpdateRedraw(Dc(hDC), rcDraw, orgx, orgy, div32, pLayMap, iLayMap), E_FAIL);
  }, rcDraw);
}

// Adds a width table to LayerRedraw. widths and nWidths must describe the same array, since
// nothing here compares them.
HRESULT CDisplayList::LayerRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                       std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap,
                                       std::int32_t* widths, std::int32_t nWidths) {
  return GuardedWith([&] {
    return OkOr(m_engine.LayerRedrawWidth(Dc(hDC), rcDraw, orgx, orgy, div32, pLayMap, iLayMap, widths, nWidths),
                E_FAIL);
  }, rcDraw);
}

HRESULT CDisplayList::LayerUpdateRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                             std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap,
                                             std::int16_t iLayMap, std::int32_t* widths, std::int32_t nWidths) {
  return GuardedWith([&] {
    return OkOr(
        m_engine.LayerUpdateRedrawWidth(Dc(hDC), rcDraw, orgx, orgy, div32, pLayMap, iLayMap, widths, nWidths), E_FAIL);
  }, rcDraw);
}

HRESULT CDisplayList::EntityRedrawWidth(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw,
                                        std::int32_t orgx, std::int32_t orgy, std::int32_t div32,
                                        VARIANT_BOOL bRubout, std::int32_t* widths, std::int32_t nWidths) {
  return GuardedWith([&] {
    return OkOr(
        m_engine.EntityRedrawWidth(nID, Dc(hDC), rcDraw, orgx, orgy, div32, bRubout != 0, widths, nWidths), E_FAIL);
  }, rcDraw);
}

HRESULT CDisplayList::HashRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                      std::int32_t div32, VARIANT_BOOL bRubout, std::int32_t* widths, std::int32_t nWidths) {
  return GuardedWith([&] {
    return OkOr(m_engine.HashRedrawWidth(Dc(hDC), rcDraw, orgx, orgy, div32, bRubout != 0, widths, nWidths), E_FAIL);
  }, rcDraw);
}

// Draws into the client's pExport object, so there is no hDC. Both pExport and rcDraw are checked
// before the engine sees them.
HRESULT CDisplayList::Export(IDisplayListExport* pExport, gdi::RECT* rcDraw, std::int32_t orgx,
                             std::int32_t orgy, std::int32_t div32) {
  return GuardedWith([&] { return OkOr(m_engine.Export(pExport, rcDraw, orgx, orgy, div32), E_FAIL); }, pExport, rcDraw);
}

// ---- IPersistFile: only the class id; a list is never saved or loaded ----

HRESULT CDisplayList::GetClassID(CLSID* pClassID) {
  if (pClassID == nullptr) return E_POINTER;
  *pClassID = CLSID_DisplayList;
  return S_OK;
}

// IPersistFile is offered by QueryInterface, so its methods must exist; they answer E_NOTIMPL and
// leave the list alone.
HRESULT CDisplayList::IsDirty() { return E_NOTIMPL; }
HRESULT CDisplayList::Load(const BSTR_CHAR*, std::uint32_t) { return E_NOTIMPL; }
HRESULT CDisplayList::Save(const BSTR_CHAR*, bool) { return E_NOTIMPL; }
HRESULT CDisplayList::SaveCompleted(const BSTR_CHAR*) { return E_NOTIMPL; }
HRESULT CDisplayList::GetCurFile(BSTR_CHAR** ppszFileName) {
  // Cleared even though the call fails, so a caller that frees the returned string does not free a
  // stray pointer.
  if (ppszFileName != nullptr) *ppszFileName = nullptr;
  return E_NOTIMPL;
}

// ---- ISupportErrorInfo ----

HRESULT CDisplayList::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID_IDisplayList ? S_OK : S_FALSE; }

}  // namespace vyntra
