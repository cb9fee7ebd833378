// Snaps and grips filed by another thread leave what filing them in turn leaves: the marks
// in order with every field, and the ones that fail, in order, with their entities.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/markFiler.h"

namespace {

using canvas::Mark;
using canvas::MarkFiler;

struct Filed {
  std::vector<std::string> marks;
  std::vector<std::string> failures;  // place, kind and message
};

std::string Text(const Mark& m) {
  std::string t = m.kind == Mark::kGrip ? "grip " : "snap ";
  t += std::to_string(m.place) + ' ' + std::to_string(m.entity) + ' ' + std::to_string(m.id) + ' ' +
       std::to_string(m.x) + ' ' + std::to_string(m.y) + ' ' + std::to_string(m.type) + ' ' +
       std::to_string(m.colour) + ' ' + std::to_string(m.flag);
  if (m.kind == Mark::kSnap) t += ' ' + std::string(m.Caption());
  return t;
}

std::string FailureText(std::uint32_t place, Mark::Kind kind, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return std::to_string(place) + (kind == Mark::kGrip ? " grip " : " snap ") + e.what();
  }
}

struct FilerCase {
  const char* name;
  int entities;
  int failEvery;   // the n-th mark filed fails (0: none)
  int settleEvery; // the caller waits for the filing every n entities (0: only at the end)
};

// Entity k registers k % 5 + 1 snaps (captions of several lengths: literals, or made for the
// call, the same text either way) and two grips; every mark goes to `snap` or `grip`.
template <class Snap, class Grip>
void Register(int k, Snap&& snap, Grip&& grip) {
  for (int s = 0; s < k % 5 + 1; ++s) {
    const double x = k * 0.5, y = s - 1e-9 * k;
    if (s == 4)
      snap(k + 1, s + 1, x, y, s % 3, "made " + std::to_string(k), s != 0);
    else if (s == 3 && k % 2 == 0)
      snap(k + 1, s + 1, x, y, s % 3, std::string("End"), s != 0);
    else
      snap(k + 1, s + 1, x, y, s % 3, s % 2 ? canvas::LiteralCaption("End") : canvas::LiteralCaption("Quadrant point"),
           s != 0);
  }
  grip(k + 1, 1, k * 0.25, -k * 1.5, 7, std::int16_t(5), true);
  grip(k + 1, 2, k * 0.75, 1e300, 6, std::int16_t(1), k % 2 == 0);
}

// Files the marks of `c` through f, which fails every failEvery-th mark.
MarkFiler::File Filing(const FilerCase& c, Filed& out, int& count) {
  return [&c, &out, &count](const Mark& m) {
    if (++count % (c.failEvery > 0 ? c.failEvery : INT32_MAX) == 0) throw std::runtime_error("full at " + std::to_string(count));
    out.marks.push_back(Text(m));
  };
}

Filed InTurn(const FilerCase& c) {
  Filed out;
  int count = 0;
  const MarkFiler::File file = Filing(c, out, count);
  std::uint32_t place = 0;
  std::vector<std::string> captions;  // kept, as the filer keeps its own
  auto one = [&](Mark m) {
    m.place = place;
    try {
      file(m);
    } catch (...) {
      out.failures.push_back(FailureText(place, m.kind, std::current_exception()));
    }
  };
  for (int k = 0; k < c.entities; ++k) {
    place = std::uint32_t(k);
    Register(
        k,
        [&](std::int32_t e, std::int32_t id, double x, double y, std::int32_t type, const auto& caption,
            bool group) {
          captions.emplace_back(std::string_view(caption));
          one(Mark{x, y, e, id, type, 0, Mark::kSnap, group, captions.back().data(),
                   std::uint32_t(captions.back().size()), 0});
          captions.pop_back();
        },
        [&](std::int32_t e, std::int32_t id, double x, double y, std::int32_t type, std::int16_t colour,
            bool selectable) { one(Mark{x, y, e, id, type, colour, Mark::kGrip, selectable, nullptr, 0, 0}); });
  }
  return out;
}

Filed Aside(const FilerCase& c) {
  Filed out;
  int count = 0, pushed = 0;
  std::vector<MarkFiler::Failure> failures;
  {
    MarkFiler filer(Filing(c, out, count));
    auto settle = [&] {
      for (const MarkFiler::Failure& f : filer.Settle()) failures.push_back(f);
    };
    for (int k = 0; k < c.entities; ++k) {
      if (c.settleEvery > 0 && k % c.settleEvery == 0) {
        settle();
        // Settled, the filing has caught up with the caller.
        EXPECT_EQ(count, pushed) << c.name;
      }
      filer.Place(std::uint32_t(k));
      Register(
          k,
          [&](std::int32_t e, std::int32_t id, double x, double y, std::int32_t type, const auto& caption,
              bool group) {
            filer.Snap(e, id, x, y, type, caption, group);
            ++pushed;
          },
          [&](std::int32_t e, std::int32_t id, double x, double y, std::int32_t type, std::int16_t colour,
              bool selectable) {
            filer.Grip(e, id, x, y, type, colour, selectable);
            ++pushed;
          });
    }
    settle();
  }
  for (const MarkFiler::Failure& f : failures) out.failures.push_back(FailureText(f.place, f.kind, f.error));
  return out;
}

TEST(MarkFiler, FilesWhatFilingInTurnFilesAndTellsTheSameFailures) {
  const FilerCase cases[] = {
      {"a few marks, less than a block", 10, 0, 0},
      {"many blocks, the caller waiting for free ones", 6000, 0, 0},
      {"every 997th mark failing", 6000, 997, 0},
      {"settled now and then, failures handed over in parts", 6000, 331, 1500},
      {"no marks at all", 0, 0, 0},
  };
  for (const FilerCase& c : cases) {
    const Filed want = InTurn(c), got = Aside(c);
    EXPECT_EQ(want.marks, got.marks) << c.name;
    EXPECT_EQ(want.failures, got.failures) << c.name;
    EXPECT_EQ(c.failEvery > 0, !want.failures.empty()) << c.name;
  }
}

}  // namespace
