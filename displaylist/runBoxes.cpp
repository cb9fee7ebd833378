// Bounding boxes of entity runs, which let the searches pass over runs far from their box.
#include <algorithm>
#include <new>

#include "displaylist/ListEngine.h"

namespace vyntra {

const std::vector<ListEngine::RunBox>* ListEngine::RunBoxes(const DisplayBlock* b) {
  try {
    if (m_runBoxes.size() < m_blockTable.size()) m_runBoxes.resize(m_blockTable.size());
    BlockRuns& runs = m_runBoxes[b->nNumber - 1];
    const std::uint32_t fill = b->Offset(b->pFill);
    if (runs.made && runs.fill == fill) return &runs.boxes;
    // Only the last block grows; the others are made once.
    runs.made = false;
    runs.boxes.clear();
    RunBox* box = nullptr;
    for (const std::uint32_t* p = b->pData; p < b->pFill; p += RecWords(*p)) {
      if (RecType(*p) == REC_ENTITY) {
        runs.boxes.push_back({INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN});
        box = &runs.boxes.back();
        continue;
      }
      if (box == nullptr) continue;
      for (std::uint32_t i = 0; i < RecCount(*p); ++i) {
        const std::int32_t x = Coord(p[1 + 2 * i]), y = Coord(p[2 + 2 * i]);
        box->minX = std::min(box->minX, x);
        box->maxX = std::max(box->maxX, x);
        box->minY = std::min(box->minY, y);
        box->maxY = std::max(box->maxY, y);
      }
    }
    runs.fill = fill;
    runs.made = true;
    return &runs.boxes;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vyntra
