#pragma once
// An entity of a type with its points given as x, y pairs (P1, P2, ...), for tests that
// build drawings by hand.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "model/clsDrgEntity.h"

namespace testsupport {

inline EntityRef MakeEntity(int32_t type, std::initializer_list<double> xy) {
  auto e = std::make_shared<clsDrgEntity>();
  e->intEntityType = type;
  double* fields[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X,
                      &e->dblP3Y, &e->dblP4X, &e->dblP4Y, &e->dblP5X, &e->dblP5Y};
  size_t i = 0;
  for (double v : xy)
    if (i < std::size(fields)) *fields[i++] = v;
  return e;
}

}  // namespace testsupport
