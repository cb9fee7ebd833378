#pragma once
// A picture the canvas paints under its display lists, stretched into its world box.
#include <QImage>
#include <cstdint>

struct clsImage {
  std::int32_t lngEntID = 0;
  std::int16_t intLayer = 0;
  double dblX = 0, dblY = 0;            // corner (the lower left one for a positive size)
  double dblWidth = 0, dblHeight = 0;   // world units
  QImage objPicture;
};
