/*
 * Copies a fixed list of command titles, requests and refusal messages into strStringTable, where
 * each text is found by its number alone. The list is constant and private to this file, so
 * LoadPrompts is the only way its texts get out. It has to run before a prompt is read from
 * strStringTable, since nothing else here puts the texts there. A text's number is its position in
 * the list: a line inserted after 44 would turn "Draw Fillet " from 45 into 46 and shift every
 * later text with it, so add at the end and raise PromptCount.
 */
#include "engine/modStringTable.h"

namespace modStringTable {
namespace {

// Exactly as shown: trailing blanks, the two blanks of 53 and the full stop of 83 are meant.
constexpr std::array<const char*, PromptCount> kPrompts = {
    "Select Command or Item(s) to Modify ",                         // 0
    " **Cancel**",                                                  // 1
    "Give Centre Point : ",                                         // 2
    "Give Start Point : ",                                          // 3
    "Give End Point : ",                                            // 4
    "Copy Entities ",                                               // 5
    "Draw Line ",                                                   // 6
    "Draw Linear Dimension ",                                       // 7
    "Draw Angular Dimension ",                                      // 8
    "Draw Radial Dimension ",                                       // 9
    "Draw Circle ",                                                 // 10
    "Draw Arc ",                                                    // 11
    "Draw Arrow ",                                                  // 12
    "Draw Double Arrow ",                                           // 13
    "Draw rectangle ",                                              // 14
    "Draw Image ",                                                  // 15
    "Draw Text ",                                                   // 16
    "Give Radius Point : ",                                         // 17
    "Give Next Point : ",                                           // 18
    "Give Opposite Corner Point : ",                                // 19
    "Give Text Point : ",                                           // 20
    "Give Text : ",                                                 // 21
    "Give First Point : ",                                          // 22
    "Give Second Point : ",                                         // 23
    "Give Arc/Circle : ",                                           // 24
    "Selected Entity is not an Arc/Circle, try again ",             // 25
    "Function Not Yet Implemented",                                 // 26
    "File",                                                         // 27
    "Does Not Exist",                                               // 28
    "Incompatible File Type",                                       // 29
    "Give Corner Point : ",                                         // 30
    "Give Arrow Point : ",                                          // 31
    "Give Second Arrow Point : ",                                   // 32
    "Give Dimension Point : ",                                      // 33
    "Give Point To Move To : ",                                     // 34
    "Give Point To Stretch To : ",                                  // 35
    "Give Point To Move/Stretch To : ",                             // 36
    "Give Reference Point : ",                                      // 37
    "Give Point To Copy To : ",                                     // 38
    "Rotate Entities ",                                             // 39
    "Give Point To Rotate About : ",                                // 40
    "Give Point To Rotate To : ",                                   // 41
    "Mirror Entities ",                                             // 42
    "Give First Point For Mirror Line : ",                          // 43
    "Give Second Point For Mirror Line : ",                         // 44
    "Draw Fillet ",                                                 // 45
    "Give First Line To Fillet : ",                                 // 46
    "Give Second Line To Fillet : ",                                // 47
    "Selected Entity is not an Line, try again ",                   // 48
    "Selected Entity is the same as the First, try again ",         // 49
    "Selected Entities are parallel ",                              // 50
    "Give Fillet Size : ",                                          // 51
    "Paste Entities ",                                              // 52
    "Give  Point : ",                                               // 53
    "Scale Entities ",                                              // 54
    "Give Reference Point to Scale : ",                             // 55
    "Give Scale : ",                                                // 56
    "Stretch Entities ",                                            // 57
    "Give first point of box to Stretch : ",                        // 58
    "Give second point of box to Stretch : ",                       // 59
    "Offset Entity ",                                               // 60
    "Give Line/Arc/Circle/Ellipse to Offset : ",                    // 61
    "Selected Entity is not a Line/Arc/Circle, try again ",         // 62
    "Give Point to Offset To : ",                                   // 63
    "Draw Chamfer ",                                                // 64
    "Give First Line To Chamfer : ",                                // 65
    "Give Second Line To Chamfer : ",                               // 66
    "Give First Chamfer Size : ",                                   // 67
    "Give Second Chamfer Size : ",                                  // 68
    "Draw Diameter Dimension ",                                     // 69
    "Give Reference Point to Rotate : ",                            // 70
    "Move Entities ",                                               // 71
    "Rectangular Array ",                                           // 72
    "Give Point to Array to : ",                                    // 73
    "Polar Array ",                                                 // 74
    "Give Centre Point of Array : ",                                // 75
    "Trim/Extend ",                                                 // 76
    "Give Arc/Line to Trim/Extend : ",                              // 77
    "Selected Entity is not a Line/Arc, try again ",                // 78
    "Give Point to Trim/Extend to : ",                              // 79
    "Draw Ellipse ",                                                // 80
    "Give Major Axis Point : ",                                     // 81
    "Selected Entity is not a Line/Arc/Circle/Ellipse, try again ", // 82
    "Invalid Reference Point to Scale, try again.",                 // 83
};

}  // namespace

// Keeps no state of its own, so a second call just writes the same texts again and undoes changes
// made to those entries in between. PromptCount both sizes the list and bounds the loop, so the
// constant and the list have to change together. With more texts than PromptCount the list does
// not compile. With fewer it does compile, and the places left over hold null pointers: a
// PromptCount of 86 against texts 0 to 83 would leave 84 and 85 null, and the loop would hand
// those on to strStringTable as well.
void LoadPrompts() {
  // The same i indexes both tables, so 0 receives "Select Command or Item(s) to Modify " and 45
  // receives "Draw Fillet ". strStringTable needs room for at least PromptCount entries, as i runs
  // up to PromptCount - 1 with no other check. The text is handed over as it stands, with no
  // trimming or joining. Titles such as "Draw Line " and requests such as "Give Start Point : "
  // bring their own closing blank, so text put after them needs no separator, while "File" (27)
  // and "Does Not Exist" (28) have none and would run into a neighbour unless a blank is added.
  for (int i = 0; i < PromptCount; ++i) strStringTable[i] = kPrompts[i];
}

}  // namespace modStringTable
