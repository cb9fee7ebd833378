/*
 * Looks up a command's start settings by its id in a constant table. SetupOf scans the rows in
 * order and hands back a reference to the matching one, or to a shared neutral row when none
 * matches. Both live as long as the program, so callers may keep the reference.
 */
#include "engine/commandTable.h"

namespace modDrawing {

namespace {

using F = CanvasFlags;
using R = Rubber;
constexpr DimBar None = DimBar::None, Linear = DimBar::Linear, Angular = DimBar::Angular;

// Clear selection is false in exactly the rows whose ids NeedsSelection lists, since clearing
// would empty their working set. An empty prefix differs from null: 3015 sets the bar's prefix to
// nothing, 3018 leaves it as it was.
constexpr CommandSetup kSetups[] = {
    // id, title, first prompt, clear selection, dimension bar, prefix, canvas flags, rubber band
    {2001, 5, 37, false, None, nullptr, F::Drag, R::Line},
    {2002, 39, 40, false, None, nullptr, F::PickAndDrag, R::None},
    {2003, 54, 37, false, None, nullptr, F::PickWithSnaps, R::None},
    {2004, 42, 43, false, None, nullptr, F::Drag, R::Line},
    {2005, 57, 58, true, None, nullptr, F::PickAndDrag, R::None},
    {2007, 71, 37, false, None, nullptr, F::Drag, R::Line},
    {2008, 72, 37, false, None, nullptr, F::Drag, R::Line},
    {2009, 74, 75, false, None, nullptr, F::Drag, R::Line},
    {2010, 76, 77, true, None, nullptr, F::Pick, R::None},
    {3001, 11, 2, true, None, nullptr, F::Entity, R::Chain},
    {3002, 10, 2, true, None, nullptr, F::Entity, R::Chain},
    {3003, 6, 3, true, None, nullptr, F::Entity, R::Chain},
    {3004, 14, 3, true, None, nullptr, F::Entity, R::Chain},
    {3005, 80, 2, true, None, nullptr, F::Entity, R::Chain},
    {3008, 15, -1, true, None, nullptr, F::None, R::Box},
    {3010, 45, 46, true, None, nullptr, F::Pick, R::None},
    {3011, 64, 65, true, None, nullptr, F::Pick, R::None},
    {3013, 60, 61, true, None, nullptr, F::Pick, R::None},
    {3014, 16, 21, true, None, nullptr, F::None, R::None},  // the text start does the rest
    {3015, 7, 22, true, Linear, "", F::None, R::Chain},
    {3016, 9, 24, true, Linear, "R", F::Pick, R::None},
    {3017, 8, 22, true, Angular, "", F::None, R::Chain},
    {3018, 12, 31, true, Linear, nullptr, F::Entity, R::Line},
    {3019, 13, 31, true, Linear, nullptr, F::Entity, R::Line},
    {3020, 69, 24, true, Linear, "\u00d8", F::Pick, R::None},
};

// Prompts are -1 here because 0 would be a valid prompt index.
constexpr CommandSetup kNothing{0, -1, -1, false, None, nullptr, F::None, R::None};

}  // namespace

const CommandSetup& SetupOf(int32_t id) {
  // The first match wins, so a second row with the same id would never be reached.
  for (const CommandSetup& s : kSetups)
    if (s.id == id) return s;
  // For example, 2006 has no row and gets id 0 back, not 2006.
  return kNothing;
}

}  // namespace modDrawing
