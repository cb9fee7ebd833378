#include "model/clsGrip.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "displaylist/IDisplayList.h"
#include "kernel/modCalcs.h"
#include "platform/Error.h"
#include "platform/NumberText.h"

namespace {

// One stroke of a grip symbol in list units.
struct GripSegment {
  int32_t x1, y1, x2, y2;
};

constexpr int kOutOfMemory = 7;

// A failed list call as the error the caller sees.
void Check(com::HRESULT hr, const char* method) {
  if (com::Succeeded(hr)) return;
  if (hr == com::E_OUTOFMEMORY) platform::Raise(kOutOfMemory);
  platform::Raise(hr, std::string("Method '") + method + "' of object 'IDisplayList' failed");
}

// Whole-number arithmetic with the overflow check of 32-bit integers.
int32_t Add(int64_t a, int64_t b) {
  const int64_t v = a + b;
  if (v < INT32_MIN || v > INT32_MAX) platform::Raise(platform::ErrNo::Overflow);
  return int32_t(v);
}

int32_t Round(double v) { return numtext::ToInt32(v); }

// The four sides of a square, from the lower left corner up and round clockwise.
void Square(int32_t left, int32_t right, int32_t bottom, int32_t top,
            const std::function<void(const GripSegment&)>& send) {
  send({left, bottom, left, top});
  send({left, top, right, top});
  send({right, top, right, bottom});
  send({right, bottom, left, bottom});
}

// Hands the strokes of the symbol intType at (x, y), half size s, to send in drawing order,
// each as soon as it is computed.
void GripSymbol(int32_t intType, int32_t x, int32_t y, int32_t s,
                const std::function<void(const GripSegment&)>& send) {
  const double dx = x, dy = y, ds = s;
  switch (intType) {
    case gripSquare:
      Square(Add(x, -int64_t(s)), Add(x, s), Add(y, -int64_t(s)), Add(y, s), send);
      break;
    case gripMove:
    case gripPoint: {
      const double h = (intType == gripMove ? 1.3 : 0.7) * ds;
      Square(Round(dx - h), Round(dx + h), Round(dy - h), Round(dy + h), send);
      break;
    }
    case gripCross:
      send({Add(x, -int64_t(s)), Add(y, -int64_t(s)), Add(x, s), Add(y, s)});
      send({Add(x, -int64_t(s)), Add(y, s), Add(x, s), Add(y, -int64_t(s))});
      break;
    case gripDiamond: {
      const double d = 1.25 * ds;
      send({Round(dx - d), y, x, Round(dy + d)});
      send({x, Round(dy + d), Round(dx + d), y});
      send({Round(dx - d), y, x, Round(dy - d)});
      send({x, Round(dy - d), Round(dx + d), y});
      break;
    }
    case gripTriangle: {
      const int32_t apexY = Round(dy + 1.5 * ds);
      send({Round(dx - 1.5 * ds), Round(dy - 0.75 * ds), x, apexY});
      send({Round(dx + 1.5 * ds), Round(dy - 0.75 * ds), x, apexY});
      send({Round(dx - 1.5 * ds), Round(dy - 0.75 * ds), Round(dx + 1.5 * ds), Round(dy - 0.75 * ds)});
      break;
    }
    case gripCircle: {
      constexpr double kTwoPi = 2 * modCalcs::Pi();
      // Clamped before rounding: a huge size gives 360 chords, not an overflow.
      const int32_t n = Round(std::clamp(1.25 * ds * kTwoPi * 25, 36.0, 360.0));
      const double start = modCalcs::AngleXY(dx, dy, dx + 1.25 * ds, dy);
      auto vertex = [&](int32_t i) {
        const double a = start + i * kTwoPi / n;
        return std::pair{Round(dx + ds * std::cos(a) * 1.25), Round(dy + ds * std::sin(a) * 1.25)};
      };
      auto [px, py] = vertex(0);
      for (int32_t i = 1; i <= n; ++i) {
        const auto [qx, qy] = vertex(i);
        send({px, py, qx, qy});
        px = qx;
        py = qy;
      }
      break;
    }
    default:
      break;  // no symbol
  }
}

}  // namespace

void clsGrip::DrawMe(IDisplayList* objGripList, int32_t lngX, int32_t lngY, int32_t lngSize, int16_t intPen) {
  intDrawnColour = intPen;
  if (objGripList == nullptr) platform::Raise(platform::ErrNo::ObjectNotSet);
  Check(objGripList->SetColor(intPen), "SetColor");
  Check(objGripList->SetEntityID(lngDrawnID, 0), "SetEntityID");
  GripSymbol(intType, lngX, lngY, lngSize, [&](const GripSegment& g) {
    Check(objGripList->DrawLine(g.x1, g.y1, g.x2, g.y2), "DrawLine");
  });
}
