#pragma once
// Input from a damaged file or a typed value, thrown at the geometry routines: what one call
// shows, and random points made of ordinary, huge and non-finite coordinates.
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "kernel/Point.h"
#include "platform/Error.h"
#include "tests/support/messages.h"

namespace hostile {

inline const double kInf = std::numeric_limits<double>::infinity();
inline const double kNaN = std::numeric_limits<double>::quiet_NaN();

// What one call showed, and the error number that reached the caller (0: none).
struct Outcome {
  std::vector<std::string> messages;
  int raised = 0;
};

inline Outcome Observe(const std::function<void()>& call) {
  testsupport::ClearMessages();
  Outcome out;
  try {
    call();
  } catch (const std::exception& e) {
    out.raised = platform::NumberOf(e);
  }
  for (const auto& m : testsupport::Messages()) out.messages.push_back(m.prompt);
  testsupport::ClearMessages();
  return out;
}

// Values a damaged coordinate takes; products of the huge ones overflow.
inline const double kValues[] = {0,     1,      -3,      10,    5e-10, 1e-300, 1e20,  -1e30, 1e154,
                                 -1e154, 1.3e154, 1e200, 1e308, -1e308, kInf,  -kInf, kNaN};

// Points near the origin with about one coordinate in three replaced by a value above.
class RandomPoints {
 public:
  explicit RandomPoints(unsigned seed) : rng_(seed) {}
  Point Next() {
    Point p{ordinary_(rng_) * 5.0 - 7, ordinary_(rng_) * 3.0 - 4, 0.0};
    for (double& v : p)
      if (pick_(rng_) % 3 == 0) v = kValues[pick_(rng_)];
    return p;
  }

 private:
  std::mt19937 rng_;
  std::uniform_int_distribution<size_t> pick_{0, std::size(kValues) - 1};
  std::uniform_int_distribution<int> ordinary_{0, 3};
};

}  // namespace hostile
