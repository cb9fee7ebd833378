#pragma once
// A drawing file's text with random entities, as the program writes drawings.
#include <cmath>
#include <random>
#include <string>

namespace benchsupport {

// Lines, circles, arcs and texts (of several heights) in random places, written as the program writes drawings;
// without texts every fourth entity is a line instead (texts draw as many outline strokes).
inline std::string DrawingText(int entities, bool texts) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(0, 400);
  auto c = [&] { return std::to_string(std::round(coord(rng) * 100) / 100); };
  // Text heights of 2.5 to 5 mm, as drawings use them.
  auto height = [&] { return std::to_string(2.5 + static_cast<double>(rng() % 26) / 10); };
  std::string out = "<Kelvaro Version=\"1.0\"><Drawing><SheetSize>A3</SheetSize></Drawing><Entities>";
  for (int i = 0; i < entities; ++i) {
    const int colour = 1 + static_cast<int>(rng() % 15);
    switch (i % 4) {
      case 3:
        if (texts) {
          out += "<Entity EntityType=\"3014\" Point1_x=\"" + c() + "\" Point1_y=\"" + c() + "\" Colour=\"" +
                 std::to_string(colour) + "\" LineStyle=\"0\" Text=\"Room " + std::to_string(i % 1000) +
                 "\" Font=\"Arial\" Height=\"" + height() + "\"/>";
          break;
        }
        [[fallthrough]];
      default:
        out += "<Entity EntityType=\"3003\" Point1_x=\"" + c() + "\" Point1_y=\"" + c() + "\" Colour=\"" +
               std::to_string(colour) + "\" LineStyle=\"0\" Point2_x=\"" + c() + "\" Point2_y=\"" + c() + "\"/>";
        break;
      case 2:
        out += "<Entity EntityType=\"3001\" Point1_x=\"" + c() + "\" Point1_y=\"" + c() + "\" Colour=\"" +
               std::to_string(colour) + "\" LineStyle=\"0\" Point2_x=\"" + c() + "\" Point2_y=\"" + c() +
               "\" Point3_x=\"" + c() + "\" Point3_y=\"" + c() + "\"/>";
        break;
    }
  }
  return out + "</Entities></Kelvaro>";
}

}  // namespace benchsupport
