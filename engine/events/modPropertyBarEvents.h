#pragma once
// The change events of the property row: the colour and line-style pickers restyle the
// selection (after a question), the text bar, dimension bar, terminator and dimension text
// colour edit the one selected text or dimension or the entity under construction, and the
// entry bars set the canvas's snap flags from their entry mode.
//
// An edit changes the document first and the screen after that; it is one undo step,
// opened only when a value really changes.
namespace modPropertyBarEvents {

// Failing steps are skipped and nothing is reported.
void ApplyColour();
void ApplyLineStyle();

// These act only while their own control is shown; errors reach the raising control.
void ApplyTextBar();
void ApplyDimensionBar();
void ApplyTerminator();
void ApplyDimensionTextColour();

void CoordinateBarSetupSnaps();
void DistanceBarSetupSnaps();
void FactorBarSetupSnaps();

// The questions of the restyle.
inline constexpr const char* kColourQuestion = "Change current selection to current colour";
inline constexpr const char* kLineStyleQuestion = "Change current selection to current line style";

}  // namespace modPropertyBarEvents
