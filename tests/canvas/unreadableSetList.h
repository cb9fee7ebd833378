#pragma once
// A display list that hands every call to a real one, except that its selection set
// cannot be read: IterateHash fails as the engine reports a callback that ran out of
// memory.
#include "tests/canvas/forwardingList.h"

namespace canvastest {

class UnreadableSetList final : public ForwardingList {
 public:
  using ForwardingList::ForwardingList;
  com::HRESULT IterateHash(std::intptr_t, std::intptr_t) override { return com::E_OUTOFMEMORY; }
};

}  // namespace canvastest
