#pragma once
// What the start of each command sets up: prompts, selection, bars, canvas flags and
// rubber band, one row per command id.
#include <cstdint>

namespace modDrawing {

enum class DimBar { None, Linear, Angular };
// The canvas flags of the start, each a fixed sequence of property writes.
enum class CanvasFlags {
  None,
  Drag,           // SurpressSnaps False, DrawDynamic True
  PickAndDrag,    // EnableWindow False, SurpressGrips True, EnableSnaps True, DrawDynamic True
  PickWithSnaps,  // EnableWindow False, SurpressGrips True, EnableSnaps True
  Pick,           // EnableWindow False
  Entity,         // the entity under construction; DrawDynamic True, SurpessDynLine True
};
enum class Rubber { None, Line, Chain, Box };

struct CommandSetup {
  int32_t id;
  int title;        // prompt index, -1 none
  int firstPrompt;  // prompt index, -1 none
  bool clearSelection;
  DimBar dimBar;
  const char* prefix;  // the dimension bar's prefix, null: left alone
  CanvasFlags flags;
  Rubber rubber;
};

// The row of this id; an id without one gets nothing (no prompt, bar, flag or rubber band).
const CommandSetup& SetupOf(int32_t id);

}  // namespace modDrawing
