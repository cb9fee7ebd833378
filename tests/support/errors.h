#pragma once
// The number of the error a call raises, or 0 when it raises none.
#include "platform/Error.h"

namespace testsupport {

template <class F>
int ErrorNumberOf(F&& f) {
  try {
    f();
  } catch (const platform::Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace testsupport
