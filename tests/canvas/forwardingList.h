/*
 * Wraps a display list so that a test can watch or alter single calls while the real list goes on
 * doing the work. The base class keeps a reference to the wrapped list and passes calls and
 * results through unchanged, apart from the reference count, which is its own. One derived class
 * refuses a single interface, the other counts certain drawing calls before passing them on.
 * Whoever holds the wrapper must call through it: calls made directly on the wrapped list reach
 * none of the overrides.
 */
#pragma once
// A display list that hands every call to a real one; tests derive from it to change
// one answer.
#include "displaylist/IDisplayList.h"

namespace canvastest {

// Lives on the heap and deletes itself when its last reference is released. A derived class
// overrides the call it cares about and ends in the ForwardingList version of it.
class ForwardingList : public IDisplayList {
 public:
  // Takes a reference of its own, so the wrapped list stays alive even after the caller lets go of
  // it. The pointer is used at once and must not be null.
  explicit ForwardingList(IDisplayList* in) : in_(in) { in_->AddRef(); }

  // The answer comes from the wrapped list, so calls made through the returned pointer go to that
  // list and pass by the overrides and counters here.
  com::HRESULT QueryInterface(const com::IID& riid, void** ppv) override { return in_->QueryInterface(riid, ppv); }
  // Counts holders of the wrapper alone. The wrapped list sees one reference from here, however
  // many holders the wrapper has.
  com::ULONG AddRef() override { return ++refs_; }
  // Created with 1, after AddRef 2: the first Release returns 1 and leaves everything in place,
  // the second returns 0 and frees the wrapper.
  com::ULONG Release() override {
    // Kept in a local because refs_ no longer exists once the object has deleted itself, yet the
    // count still has to be returned.
    const com::ULONG left = --refs_;
    if (left == 0) {
      // Must come before the delete, since in_ is a member and goes with the object. It gives back
      // the reference taken in the constructor.
      in_->Release();
      delete this;
    }
    return left;
  }
  // Type information, name lookup and Invoke all go to the wrapped list, so the dispatch ids it
  // hands out are the ones it is later asked to run.
  com::HRESULT GetTypeInfoCount(std::uint32_t* n) override { return in_->GetTypeInfoCount(n); }
  com::HRESULT GetTypeInfo(std::uint32_t i, com::LCID lcid, com::ITypeInfo** info) override {
    return in_->GetTypeInfo(i, lcid, info);
  }
  com::HRESULT GetIDsOfNames(const com::IID& riid, const com::BSTR_CHAR* const* names, std::uint32_t n, com::LCID lcid,
                             com::DISPID* ids) override {
    return in_->GetIDsOfNames(riid, names, n, lcid, ids);
  }
  // A method called by its dispatch id runs on the wrapped list itself, so an override in a
  // derived class isn't reached and a counter doesn't move.
  com::HRESULT Invoke(com::DISPID id, const com::IID& riid, com::LCID lcid, std::uint16_t flags, com::DISPPARAMS* params,
                      com::VARIANT* result, com::EXCEPINFO* excep, std::uint32_t* arg) override {
    return in_->Invoke(id, riid, lcid, flags, params, result, excep, arg);
  }
  // The wrapped list writes the result through the pointer and its HRESULT is returned as it is,
  // so a failure reaches the caller unchanged.
  com::HRESULT Size(std::int32_t* pVal) override { return in_->Size(pVal); }
  com::HRESULT Clear() override { return in_->Clear(); }
  com::HRESULT SetUpdateStart() override { return in_->SetUpdateStart(); }
  // Colour and entity id are set by calls of their own ahead of DrawLine. All of them must reach
  // the same list, or the line would be recorded without them.
  com::HRESULT SetColor(std::int16_t iColor) override { return in_->SetColor(iColor); }
  com::HRESULT SetEntityID(std::int32_t nID, std::int16_t iLayer) override { return in_->SetEntityID(nID, iLayer); }
  com::HRESULT DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override { return in_->DrawLine(x1, y1, x2, y2); }
  com::HRESULT HiliteEntity(std::int32_t nID, com::VARIANT_BOOL bHilite) override { return in_->HiliteEntity(nID, bHilite); }
  com::HRESULT EraseEntity(std::int32_t nID) override { return in_->EraseEntity(nID); }
  com::HRESULT CompleteRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32) override { return in_->CompleteRedraw(hDC, rcDraw, orgx, orgy, div32); }
  com::HRESULT UpdateRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32) override { return in_->UpdateRedraw(hDC, rcDraw, orgx, orgy, div32); }
  // A redraw of one entity, with bRubout passed as given. RepaintCountingList overrides this and
  // the width version further down, so a change of signature has to be made in both classes.
  com::HRESULT EntityRedraw(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout) override { return in_->EntityRedraw(nID, hDC, rcDraw, orgx, orgy, div32, bRubout); }
  com::HRESULT HashRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout) override { return in_->HashRedraw(hDC, rcDraw, orgx, orgy, div32, bRubout); }
  // The Start, Cont and Erase calls are forwarded one by one with nothing remembered between them;
  // the wrapper neither checks nor repairs their order.
  com::HRESULT StartDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::int32_t px, std::int32_t py) override { return in_->StartDynRedraw(hDC, rcDraw, orgx, orgy, div32, px, py); }
  com::HRESULT ContDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::int32_t px, std::int32_t py) override { return in_->ContDynRedraw(hDC, rcDraw, orgx, orgy, div32, px, py); }
  com::HRESULT EraseDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::int32_t px, std::int32_t py) override { return in_->EraseDynRedraw(hDC, rcDraw, orgx, orgy, div32, px, py); }
  com::HRESULT StartDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox, std::int32_t oy, double scal, double ang) override { return in_->StartDynRedrawSR(hDC, rcDraw, orgx, orgy, div32, px, py, ox, oy, scal, ang); }
  com::HRESULT ContDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox, std::int32_t oy, double scal, double ang) override { return in_->ContDynRedrawSR(hDC, rcDraw, orgx, orgy, div32, px, py, ox, oy, scal, ang); }
  com::HRESULT EraseDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox, std::int32_t oy, double scal, double ang) override { return in_->EraseDynRedrawSR(hDC, rcDraw, orgx, orgy, div32, px, py, ox, oy, scal, ang); }
  // The entity hash that the calls with Hash in their names work on is held by the wrapped list;
  // no copy is kept here that could fall out of step.
  com::HRESULT ClearEntityHash() override { return in_->ClearEntityHash(); }
  com::HRESULT AddEntityHash(std::int32_t nID) override { return in_->AddEntityHash(nID); }
  com::HRESULT HiliteHash(com::VARIANT_BOOL bHilite) override { return in_->HiliteHash(bHilite); }
  com::HRESULT ToggleHiliteHash() override { return in_->ToggleHiliteHash(); }
  com::HRESULT EraseHash() override { return in_->EraseHash(); }
  com::HRESULT PlotRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32) override { return in_->PlotRedraw(hDC, rcDraw, orgx, orgy, div32); }
  // The callback and its data travel as plain integers, so the compiler can't check their types
  // here or in the searches below.
  com::HRESULT IterateHash(std::intptr_t pSearchFunc, std::intptr_t pData) override { return in_->IterateHash(pSearchFunc, pData); }
  // The layer map is passed as a bare pointer with iLayMap beside it; it is neither read nor
  // copied on the way through.
  com::HRESULT EntitySearch(std::int32_t px, std::int32_t py, std::int32_t tol, std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap, std::int16_t iLayMap, std::int32_t* pVal) override { return in_->EntitySearch(px, py, tol, pSearchFunc, pData, pLayMap, iLayMap, pVal); }
  com::HRESULT EntityCrossBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap, std::int16_t iLayMap) override { return in_->EntityCrossBox(x1, y1, x2, y2, pSearchFunc, pData, pLayMap, iLayMap); }
  com::HRESULT EntityWindow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap, std::int16_t iLayMap) override { return in_->EntityWindow(x1, y1, x2, y2, pSearchFunc, pData, pLayMap, iLayMap); }
  com::HRESULT LayerRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap) override { return in_->LayerRedraw(hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap); }
  com::HRESULT LayerUpdateRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap) override { return in_->LayerUpdateRedraw(hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap); }
  // The widths array and its count nWidths go together and are not compared here, so the caller
  // must keep them in agreement.
  com::HRESULT LayerRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap, std::int32_t* widths, std::int32_t nWidths) override { return in_->LayerRedrawWidth(hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap, widths, nWidths); }
  com::HRESULT LayerUpdateRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap, std::int32_t* widths, std::int32_t nWidths) override { return in_->LayerUpdateRedrawWidth(hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap, widths, nWidths); }
  com::HRESULT EntityRedrawWidth(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout, std::int32_t* widths, std::int32_t nWidths) override { return in_->EntityRedrawWidth(nID, hDC, rcDraw, orgx, orgy, div32, bRubout, widths, nWidths); }
  com::HRESULT HashRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout, std::int32_t* widths, std::int32_t nWidths) override { return in_->HashRedrawWidth(hDC, rcDraw, orgx, orgy, div32, bRubout, widths, nWidths); }
  com::HRESULT Export(IDisplayListExport* pExport, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy, std::int32_t div32) override { return in_->Export(pExport, rcDraw, orgx, orgy, div32); }

 protected:
  // Protected, so outside code can't delete through a ForwardingList pointer and has to use
  // Release. Virtual, so the delete in Release also destroys the derived part.
  virtual ~ForwardingList() = default;
  // Holds one counted reference for the wrapper's whole life. Derived classes may call through it
  // but must not release or replace it.
  IDisplayList* in_;

 private:
  // Starts at 1 for the creator, who owes a Release without having called AddRef. It is a plain
  // integer, so holders should stay on one thread.
  com::ULONG refs_ = 1;
};

// A list that takes lines one at a time: it does not answer for the polyline interface.
class LineByLineList final : public ForwardingList {
 public:
  using ForwardingList::ForwardingList;
  // A caller that asks for the polyline interface gets the usual COM refusal and has to manage
  // with DrawLine. Requests for other interfaces are answered by the wrapped list.
  com::HRESULT QueryInterface(const com::IID& riid, void** ppv) override {
    // COM wants the out pointer nulled on failure; the comma expression does that first and then
    // yields the error code.
    if (riid == IID_IDisplayListPolyline) return (*ppv = nullptr, com::E_NOINTERFACE);
    return ForwardingList::QueryInterface(riid, ppv);
  }
};

// The main list, counting the repaints drawn from it (and the entities drawn one by one).
class RepaintCountingList final : public ForwardingList {
 public:
  using ForwardingList::ForwardingList;
  // Puts a counting list in the place of `list`, handing every call on to it.
  template <class Ref>
  static RepaintCountingList* Over(Ref& list) {
    // The constructor adds its reference to the old list here, before the next line makes `list`
    // drop its own. In the other order the list could be freed while being wrapped.
    auto* counting = new RepaintCountingList(list.get());
    // Ref has to take over the wrapper's starting reference; one that added its own would leave
    // the count too high by one.
    list = Ref(counting);
    // A borrowed pointer for reading the counters, valid while `list` or another holder keeps the
    // wrapper alive.
    return counting;
  }
  // Raised by LayerRedraw and LayerRedrawWidth. CompleteRedraw, UpdateRedraw and the LayerUpdate
  // calls leave it alone.
  int repaints = 0;
  // Counts calls, not entities: one HashRedraw over a selection of 50 adds 1. A call with bRubout
  // set counts like one without.
  int selectionRedraws = 0;
  // Covers single draws asked of the wrapper, rubouts included. Entities the wrapped list draws
  // within a larger redraw of its own don't pass through here.
  int entityDraws = 0;
  com::HRESULT EntityRedraw(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                            std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout) override {
    // Counted before the call goes on, so a draw that returns a failure is counted as well; the
    // other counters work the same way.
    ++entityDraws;
    // The qualified name calls the base version directly. Without it the call would come back to
    // this override and recurse without end.
    return ForwardingList::EntityRedraw(nID, hDC, rcDraw, orgx, orgy, div32, bRubout);
  }
  com::HRESULT EntityRedrawWidth(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                 std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout,
                                 std::int32_t* widths, std::int32_t nWidths) override {
    ++entityDraws;
    return ForwardingList::EntityRedrawWidth(nID, hDC, rcDraw, orgx, orgy, div32, bRubout, widths, nWidths);
  }
  com::HRESULT HashRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                          std::int32_t div32, com::VARIANT_BOOL bRubout) override {
    ++selectionRedraws;
    return ForwardingList::HashRedraw(hDC, rcDraw, orgx, orgy, div32, bRubout);
  }
  com::HRESULT HashRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                               std::int32_t div32, com::VARIANT_BOOL bRubout, std::int32_t* widths,
                               std::int32_t nWidths) override {
    ++selectionRedraws;
    return ForwardingList::HashRedrawWidth(hDC, rcDraw, orgx, orgy, div32, bRubout, widths, nWidths);
  }
  com::HRESULT LayerRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                           std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap) override {
    // Both this and the width version raise the same counter, so a test gets the same number
    // whether or not line widths are in use.
    ++repaints;
    return ForwardingList::LayerRedraw(hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap);
  }
  com::HRESULT LayerRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap, std::int32_t* widths,
                                std::int32_t nWidths) override {
    ++repaints;
    return ForwardingList::LayerRedrawWidth(hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap, widths, nWidths);
  }
};

}  // namespace canvastest
