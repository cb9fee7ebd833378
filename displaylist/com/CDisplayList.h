/*
 * Presents a drawing list engine as a COM object that clients create, count and call through
 * interfaces. The class factory constructs it with one reference, asks the non-delegating unknown
 * for the requested interface and then drops that first reference, so the client's own pointer
 * keeps the object alive. The drawing calls take plain integers, raw pointers and pointer-sized
 * handles, and report through an HRESULT. The list lives in the object between calls, so one call
 * builds on what earlier ones recorded.
 */
#pragma once
// The DisplayList class: one ListEngine behind IDisplayList, with the persistence and
// error-information stubs. Reference counted; can be aggregated (the non-delegating
// unknown is m_inner, every interface's IUnknown goes to m_outer).
#include "displaylist/IDisplayList.h"
#include "displaylist/ListEngine.h"

namespace vyntra {

class CDisplayList final : public IDisplayList,
                           public IDisplayListPolyline,
                           public IDisplayListSince,
                           public com::IPersistFile,
                           public com::ISupportErrorInfo {
 public:
  // pUnkOuter: the aggregating object, or nullptr. The object starts with one reference
  // on its non-delegating unknown.
  explicit CDisplayList(com::IUnknown* pUnkOuter);
  // A copy would carry an m_inner still bound to the source object, and a copied count that
  // matches no client's pointers.
  CDisplayList(const CDisplayList&) = delete;
  CDisplayList& operator=(const CDisplayList&) = delete;

  // Returns a borrowed pointer without adding a reference. The factory queries and releases
  // through it, because the interface methods below would count on the aggregating object instead.
  com::IUnknown* NonDelegatingUnknown() { return &m_inner; }

  // IUnknown (of every interface)
  com::HRESULT QueryInterface(com::REFIID riid, void** ppvObject) override;
  // One override serves the IUnknown part of all the bases. In an aggregate these calls count on
  // the outer object, so m_nRef does not follow them.
  com::ULONG AddRef() override;
  com::ULONG Release() override;

  // IDispatch
  com::HRESULT GetTypeInfoCount(std::uint32_t* pctinfo) override;
  com::HRESULT GetTypeInfo(std::uint32_t iTInfo, com::LCID lcid, com::ITypeInfo** ppTInfo) override;
  com::HRESULT GetIDsOfNames(com::REFIID riid, const com::BSTR_CHAR* const* rgszNames, std::uint32_t cNames,
                             com::LCID lcid, com::DISPID* rgDispId) override;
  com::HRESULT Invoke(com::DISPID dispIdMember, com::REFIID riid, com::LCID lcid, std::uint16_t wFlags,
                      com::DISPPARAMS* pDispParams, com::VARIANT* pVarResult, com::EXCEPINFO* pExcepInfo,
                      std::uint32_t* puArgErr) override;

  // IDisplayList
  com::HRESULT Size(std::int32_t* pVal) override;
  com::HRESULT Clear() override;
  com::HRESULT SetUpdateStart() override;
  com::HRESULT SetColor(std::int16_t iColor) override;
  com::HRESULT SetEntityID(std::int32_t nID, std::int16_t iLayer) override;
  com::HRESULT DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  // IDisplayListPolyline
  com::HRESULT DrawPolyline(std::int32_t nCount, const std::int32_t* xs, const std::int32_t* ys) override;
  // IDisplayListSince
  com::HRESULT EndPlace(std::int64_t* pPlace) override;
  com::HRESULT RedrawSince(std::int64_t place, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                           std::int32_t orgy, std::int32_t div32, std::int32_t* widths, std::int32_t nWidths) override;
  // In Automation a true VARIANT_BOOL is -1, not 1, so test it against zero instead of comparing
  // it with 1.
  com::HRESULT HiliteEntity(std::int32_t nID, com::VARIANT_BOOL bHilite) override;
  com::HRESULT EraseEntity(std::int32_t nID) override;
  // The device context travels as an intptr_t because a 32-bit integer would cut off a
  // pointer-sized handle on a 64-bit build.
  com::HRESULT CompleteRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                              std::int32_t div32) override;
  com::HRESULT UpdateRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                            std::int32_t div32) override;
  // Pens created for a rubout use palette index 0. Without a width table one such pen serves the
  // whole redraw; with a table each colour gets its own, so that a wide line is covered at its
  // full width.
  com::HRESULT EntityRedraw(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                            std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout) override;
  com::HRESULT HashRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                          std::int32_t div32, com::VARIANT_BOOL bRubout) override;
  // A context marked dynamic draws with R2_NOT, which inverts pixels. Drawing the same lines a
  // second time restores what was there, so an inverted figure must be erased with the same
  // position and transform it was drawn with.
  com::HRESULT StartDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                              std::int32_t div32, std::int32_t px, std::int32_t py) override;
  com::HRESULT ContDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                             std::int32_t div32, std::int32_t px, std::int32_t py) override;
  com::HRESULT EraseDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                              std::int32_t div32, std::int32_t px, std::int32_t py) override;
  com::HRESULT StartDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                                std::int32_t oy, double scal, double ang) override;
  com::HRESULT ContDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                               std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                               std::int32_t oy, double scal, double ang) override;
  com::HRESULT EraseDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                                std::int32_t oy, double scal, double ang) override;
  // The hash calls share a set of entity ids that outlives each call: ids go in one at a time, and
  // the calls that act on the set take no id.
  com::HRESULT ClearEntityHash() override;
  com::HRESULT AddEntityHash(std::int32_t nID) override;
  com::HRESULT HiliteHash(com::VARIANT_BOOL bHilite) override;
  com::HRESULT ToggleHiliteHash() override;
  com::HRESULT EraseHash() override;
  com::HRESULT PlotRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                          std::int32_t div32) override;
  // The callback and its data arrive as integers, so the compiler cannot check the function's
  // signature. Both are addresses in the caller's process and mean nothing outside it.
  com::HRESULT IterateHash(std::intptr_t pSearchFunc, std::intptr_t pData) override;
  com::HRESULT EntitySearch(std::int32_t px, std::int32_t py, std::int32_t tol, std::intptr_t pSearchFunc,
                            std::intptr_t pData, std::uint8_t* pLayMap, std::int16_t iLayMap,
                            std::int32_t* pVal) override;
  com::HRESULT EntityCrossBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap,
                              std::int16_t iLayMap) override;
  com::HRESULT EntityWindow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap,
                            std::int16_t iLayMap) override;
  com::HRESULT LayerRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                           std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap) override;
  com::HRESULT LayerUpdateRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                 std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap) override;
  // The width table is indexed by colour and holds list units. The pen cache divides by div32 and
  // truncates: a width of 250 at div32 100 gives 2 pixels. A colour at or past nWidths gets width
  // 0, which draws one pixel wide, and a negative nWidths counts as an empty table.
  com::HRESULT LayerRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap,
                                std::int32_t* widths, std::int32_t nWidths) override;
  com::HRESULT LayerUpdateRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                      std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap,
                                      std::int16_t iLayMap, std::int32_t* widths, std::int32_t nWidths) override;
  com::HRESULT EntityRedrawWidth(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                 std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout,
                                 std::int32_t* widths, std::int32_t nWidths) override;
  com::HRESULT HashRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                               std::int32_t div32, com::VARIANT_BOOL bRubout, std::int32_t* widths, std::int32_t nWidths) override;
  // The engine dereferences rcDraw without a test, so it must not be null there. Its point buffer
  // is reused from line to line, so a client has to copy the points before its callback returns.
  // The callback's result is not looked at, so it cannot stop the export.
  com::HRESULT Export(IDisplayListExport* pExport, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                      std::int32_t div32) override;

  // IPersist, IPersistFile
  com::HRESULT GetClassID(com::CLSID* pClassID) override;
  com::HRESULT IsDirty() override;
  com::HRESULT Load(const com::BSTR_CHAR* pszFileName, std::uint32_t dwMode) override;
  com::HRESULT Save(const com::BSTR_CHAR* pszFileName, bool fRemember) override;
  com::HRESULT SaveCompleted(const com::BSTR_CHAR* pszFileName) override;
  com::HRESULT GetCurFile(com::BSTR_CHAR** ppszFileName) override;

  // ISupportErrorInfo
  com::HRESULT InterfaceSupportsErrorInfo(com::REFIID riid) override;

 private:
  // Private, so that clients can neither delete the object nor place one on the stack; its life
  // ends through the reference count. Inner, being a nested class, still has access.
  ~CDisplayList();

  // The object's own IUnknown: it alone counts references and answers QueryInterface.
  class Inner final : public com::IUnknown {
   public:
    // The reference to the owner is not counted. Inner is a member of that owner, so the two live
    // and die together.
    explicit Inner(CDisplayList& owner) : m_owner(owner) {}
    // By the COM aggregation rules, a reference handed out here is counted on the pointer
    // returned: on this object for its own IUnknown, on the outer object for the other interfaces.
    com::HRESULT QueryInterface(com::REFIID riid, void** ppvObject) override;
    com::ULONG AddRef() override;
    com::ULONG Release() override;

   private:
    CDisplayList& m_owner;
  };

  Inner m_inner;
  // Has to stay an uncounted pointer. A counted one would form a cycle with the outer object, or
  // with the object itself when it stands alone, and the count could not reach zero.
  com::IUnknown* m_pOuter;  // the aggregating object, or m_inner
  // Starts at 1 for the creator. A successful CreateInstance without aggregation takes it 1, 2, 1;
  // a failed query takes it from 1 to 0, which frees the object. It is not atomic and relies on
  // calls arriving on one thread, in line with the Apartment model registered for the class.
  com::ULONG m_nRef = 1;
  // Each object owns its list. A redraw whose context brings no pen slots uses those of the
  // engine, and BeginPens clears them without deleting, so one such redraw must reach EndPens
  // before the next begins on the same list.
  ListEngine m_engine;
};

}  // namespace vyntra
