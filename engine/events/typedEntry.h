#pragma once
// A point or click that would take a typed value which is no number (or a zero where none is
// allowed) is not taken: the value is reported and nothing is made of it.

namespace modMainEvents {

// True when a shown bar holds such a value. Its message is shown once for what the pointer
// did since it last moved: a box that reported it on being left at the press is not
// followed by a second one.
bool TypedEntryRefused();

// The pointer moved: a refusal after it is reported.
void PointerMoved();

}  // namespace modMainEvents
