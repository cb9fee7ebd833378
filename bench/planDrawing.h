#pragma once
// A floor plan at 1:50 on the sheet (millimetres of paper): rooms of 3.6 m by 3 m in a grid,
// each of ten entities: six wall faces, a door leaf and its swing arc, the room's name and a
// dimension of its width.
#include <cmath>
#include <memory>
#include <string>

#include "model/clsDrgEntity.h"
#include "model/clsJobData.h"
#include "model/entityTypes.h"

namespace benchsupport {

// n entities of the plan added to job (the last room cut short), none drawn.
inline void AddPlan(clsJobData& job, int n) {
  constexpr double w = 72, h = 60, wall = 4;  // a room and the wall's thickness, 1:50
  const int columns = std::max(1, int(std::ceil(std::sqrt(n / 10.0 * 1.3))));
  int made = 0;
  const auto add = [&](int type, std::initializer_list<double> p) {
    if (made >= n) return std::shared_ptr<clsDrgEntity>();
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = static_cast<int16_t>(type);
    double* xy[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X, &e->dblP3Y};
    int i = 0;
    for (double v : p) *xy[i++] = v;
    job.colDrgEntitys.Add(e, e->Key());
    ++made;
    return e;
  };
  for (int room = 0; made < n; ++room) {
    const double x = (room % columns) * (w + wall), y = (room / columns) * (h + wall);
    add(entLine, {x, y, x + w, y});
    add(entLine, {x + w, y, x + w, y + h});
    add(entLine, {x + w, y + h, x + 20, y + h});  // the door's opening left in the top wall
    add(entLine, {x + 4, y + h, x, y + h});
    add(entLine, {x, y + h, x, y});
    add(entLine, {x - wall, y - wall, x + w, y - wall});  // the outer face
    add(entLine, {x + 4, y + h, x + 4, y + h - 16});      // the door leaf, open
    add(entArc, {x + 4, y + h, x + 20, y + h, x + 4, y + h - 16});
    if (auto t = add(entText, {x + 24, y + 34})) {
      t->strText = "Room " + std::to_string(room + 1);
      t->dblHeight = 2.5;
    }
    if (auto d = add(entLinearDim, {x, y + h + wall, x + w, y + h + wall, x + w / 2, y + h + wall + 8}))
      d->dblHeight = 2.5;
  }
}

}  // namespace benchsupport
