#pragma once
// The interfaces of the DisplayList class of libVyntra.so, shared by the library and its
// clients. Methods in their slot order. Device contexts, callback addresses and their
// data words are pointer-sized. A width table comes with its number of entries: a colour
// beyond it draws 0 wide.
#include <cstdint>

#include "platform/com.h"
#include "platform/gdi.h"

// Implemented by a client that receives a list's geometry from Export.
class IDisplayListExport : public com::IUnknown {
 public:
  virtual com::HRESULT Setup(std::intptr_t hWnd) = 0;
  virtual com::HRESULT GetParams(double* width, double* height, double* units_per_mm) = 0;
  virtual com::HRESULT Open(const char16_t* pszFilename) = 0;
  virtual com::HRESULT Close() = 0;
  virtual com::HRESULT Abort() = 0;
  virtual com::HRESULT Polyline(std::int32_t nColor, std::int32_t nLayer, std::int32_t nCount,
                                gdi::POINT* points) = 0;

 protected:
  ~IDisplayListExport() = default;
};

class IDisplayList : public com::IDispatch {
 public:
  virtual com::HRESULT Size(std::int32_t* pVal) = 0;
  virtual com::HRESULT Clear() = 0;
  virtual com::HRESULT SetUpdateStart() = 0;
  virtual com::HRESULT SetColor(std::int16_t iColor) = 0;
  virtual com::HRESULT SetEntityID(std::int32_t nID, std::int16_t iLayer) = 0;
  virtual com::HRESULT DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual com::HRESULT HiliteEntity(std::int32_t nID, com::VARIANT_BOOL bHilite) = 0;
  virtual com::HRESULT EraseEntity(std::int32_t nID) = 0;
  virtual com::HRESULT CompleteRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                      std::int32_t orgy, std::int32_t div32) = 0;
  virtual com::HRESULT UpdateRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                    std::int32_t orgy, std::int32_t div32) = 0;
  virtual com::HRESULT EntityRedraw(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw,
                                    std::int32_t orgx, std::int32_t orgy, std::int32_t div32,
                                    com::VARIANT_BOOL bRubout) = 0;
  virtual com::HRESULT HashRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                  std::int32_t div32, com::VARIANT_BOOL bRubout) = 0;
  virtual com::HRESULT StartDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                      std::int32_t orgy, std::int32_t div32, std::int32_t px,
                                      std::int32_t py) = 0;
  virtual com::HRESULT ContDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                     std::int32_t orgy, std::int32_t div32, std::int32_t px,
                                     std::int32_t py) = 0;
  virtual com::HRESULT EraseDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                      std::int32_t orgy, std::int32_t div32, std::int32_t px,
                                      std::int32_t py) = 0;
  virtual com::HRESULT StartDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                        std::int32_t orgy, std::int32_t div32, std::int32_t px,
                                        std::int32_t py, std::int32_t ox, std::int32_t oy, double scal,
                                        double ang) = 0;
  virtual com::HRESULT ContDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                       std::int32_t orgy, std::int32_t div32, std::int32_t px,
                                       std::int32_t py, std::int32_t ox, std::int32_t oy, double scal,
                                       double ang) = 0;
  virtual com::HRESULT EraseDynRedrawSR(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                        std::int32_t orgy, std::int32_t div32, std::int32_t px,
                                        std::int32_t py, std::int32_t ox, std::int32_t oy, double scal,
                                        double ang) = 0;
  virtual com::HRESULT ClearEntityHash() = 0;
  virtual com::HRESULT AddEntityHash(std::int32_t nID) = 0;
  virtual com::HRESULT HiliteHash(com::VARIANT_BOOL bHilite) = 0;
  virtual com::HRESULT ToggleHiliteHash() = 0;
  virtual com::HRESULT EraseHash() = 0;
  virtual com::HRESULT PlotRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                  std::int32_t div32) = 0;
  virtual com::HRESULT IterateHash(std::intptr_t pSearchFunc, std::intptr_t pData) = 0;
  virtual com::HRESULT EntitySearch(std::int32_t px, std::int32_t py, std::int32_t tol,
                                    std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap,
                                    std::int16_t iLayMap, std::int32_t* pVal) = 0;
  virtual com::HRESULT EntityCrossBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                      std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap,
                                      std::int16_t iLayMap) = 0;
  virtual com::HRESULT EntityWindow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                    std::intptr_t pSearchFunc, std::intptr_t pData, std::uint8_t* pLayMap,
                                    std::int16_t iLayMap) = 0;
  virtual com::HRESULT LayerRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                                   std::int32_t div32, std::uint8_t* pLayMap, std::int16_t iLayMap) = 0;
  virtual com::HRESULT LayerUpdateRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                         std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap,
                                         std::int16_t iLayMap) = 0;
  virtual com::HRESULT LayerRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                        std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap,
                                        std::int16_t iLayMap, std::int32_t* widths, std::int32_t nWidths) = 0;
  virtual com::HRESULT LayerUpdateRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                              std::int32_t orgy, std::int32_t div32, std::uint8_t* pLayMap,
                                              std::int16_t iLayMap, std::int32_t* widths, std::int32_t nWidths) = 0;
  virtual com::HRESULT EntityRedrawWidth(std::int32_t nID, std::intptr_t hDC, gdi::RECT* rcDraw,
                                         std::int32_t orgx, std::int32_t orgy, std::int32_t div32,
                                         com::VARIANT_BOOL bRubout, std::int32_t* widths, std::int32_t nWidths) = 0;
  virtual com::HRESULT HashRedrawWidth(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx,
                                       std::int32_t orgy, std::int32_t div32, com::VARIANT_BOOL bRubout,
                                       std::int32_t* widths, std::int32_t nWidths) = 0;
  virtual com::HRESULT Export(IDisplayListExport* pExport, gdi::RECT* rcDraw, std::int32_t orgx,
                              std::int32_t orgy, std::int32_t div32) = 0;

 protected:
  ~IDisplayList() = default;
};

// Recording of many lines in one call, beside IDisplayList on the same object.
class IDisplayListPolyline : public com::IUnknown {
 public:
  // DrawLine of each of the nCount points (xs[i], ys[i]) and the next, in turn, with the
  // same records. E_POINTER for a missing array, E_INVALIDARG for a negative count;
  // E_OUTOFMEMORY at the first line that cannot be recorded (those before it stand).
  virtual com::HRESULT DrawPolyline(std::int32_t nCount, const std::int32_t* xs, const std::int32_t* ys) = 0;

 protected:
  ~IDisplayListPolyline() = default;
};

// Drawing what was recorded since a place, beside IDisplayList on the same object.
class IDisplayListSince : public com::IUnknown {
 public:
  // Where the next record goes. E_POINTER for a missing result.
  virtual com::HRESULT EndPlace(std::int64_t* pPlace) = 0;
  // Draws in copy mode every record written since an EndPlace taken while no record was
  // open, as HashRedrawWidth draws them when their entities are the hash (widths may be
  // missing: HashRedraw). E_INVALIDARG for a place the list does not hold; E_FAIL as the
  // other redraws.
  virtual com::HRESULT RedrawSince(std::int64_t place, std::intptr_t hDC, gdi::RECT* rcDraw,
                                   std::int32_t orgx, std::int32_t orgy, std::int32_t div32,
                                   std::int32_t* widths, std::int32_t nWidths) = 0;

 protected:
  ~IDisplayListSince() = default;
};

// Identities of the class and its interfaces.
inline constexpr com::CLSID CLSID_DisplayList = com::Guid("{439A6242-364D-4a4c-80CF-A48382A5748B}");
inline constexpr com::IID IID_IDisplayList = com::Guid("{8AC26F8C-1923-4C85-8A1B-6E38E8F461F9}");
inline constexpr com::IID IID_IDisplayListPolyline = com::Guid("{B12A048D-2D9F-47E5-A435-7362A4ADA381}");
inline constexpr com::IID IID_IDisplayListSince = com::Guid("{5E0C7A31-9B2D-4F6E-8C41-2D7A93B6E0F5}");
inline constexpr com::IID IID_IDisplayListExport = com::Guid("{D68E1365-6E3E-403C-AF98-85BFD1AA6D92}");
inline constexpr com::GUID LIBID_Vyntra = com::Guid("{4C656CAB-883E-4134-822B-3E058FCE32E7}");
