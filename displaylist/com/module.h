#pragma once
// The library's module state: how many objects and server locks are alive, and the
// file the library was loaded from.
#include <string>

namespace vyntra {

struct Module {
  static void Lock();
  static void Unlock();
  static long Count();
  // Absolute path of this library file; empty when it cannot be found.
  static std::string Path();
};

}  // namespace vyntra
