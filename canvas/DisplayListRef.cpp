/*
 * Creates display lists through COM and hands the reference from CoCreateInstance to a
 * DisplayListRef without another AddRef, so that its destructor releases it.
 */
#include "canvas/DisplayListRef.h"

#include "platform/Error.h"

namespace canvas {

DisplayListRef CreateDisplayList() {
  IDisplayList* list = nullptr;
  const com::HRESULT hr = com::CoCreateInstance(CLSID_DisplayList, nullptr, com::CLSCTX_INPROC_SERVER,
                                                IID_IDisplayList, reinterpret_cast<void**>(&list));
  if (com::Failed(hr) || list == nullptr) platform::Raise(429, "ActiveX component can't create object");
  return DisplayListRef(list);
}

}  // namespace canvas
