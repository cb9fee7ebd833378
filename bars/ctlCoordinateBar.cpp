/*
 * Lays out the mode buttons and two picture-and-box pairs on an EntryBar, and answers that base
 * class's questions about modes, box kinds and pictures from the current UnitEntry.
 */
#include "bars/ctlCoordinateBar.h"

#include <QFrame>
#include <QLabel>

#include "bars/barArt.h"

ctlCoordinateBar::ctlCoordinateBar(QWidget* parent) : EntryBar(parent, "ctlCoordinateBar", kEntryXY) {
  QFrame* fraType = AddFrame(0, 1215);
  AddMode(kEntrySnap, fraType, 45, "Snap");
  AddMode(kEntryXY, fraType, 420, "X-Y Co-Ordinate");
  AddMode(kEntryTyped, fraType, 795, "Distance / Angle");
  QFrame* fraFirst = AddFrame(1200, 1815);
  QFrame* fraSecond = AddFrame(3000, 1815);
  pic1 = new QLabel(fraFirst);
  pic2 = new QLabel(fraSecond);
  for (QLabel* pic : {pic1, pic2}) bars::PlaceTwips(pic, 90, 150, 315, 240);
  AddBox(fraFirst, 480, 150, 1395);
  AddBox(fraSecond, 480, 150, 1395);
  // ShowPictures draws into pic1 and pic2 unchecked, so both labels must exist by now.
  ShowPictures();
  Start();
}

int32_t ctlCoordinateBar::ModeFor(int32_t value) const {
  // A value that is neither typed nor X-Y falls back to Snap.
  return value == kEntryTyped ? kEntryTyped : (value == kEntryXY ? kEntryXY : kEntrySnap);
}

EntryBar::ValueKind ctlCoordinateBar::KindOf(int box) const {
  return box == 1 && UnitEntry() == kEntryTyped ? ValueKind::Angle : ValueKind::Length;
}

// Pictures 1 and 2 (X, Y) for Snap and X-Y, 3 and 4 (distance, angle) for Distance/Angle.
void ctlCoordinateBar::ShowPictures() {
  const bool da = UnitEntry() == kEntryTyped;
  // 21 x 16 pixels fill the 315 x 240 twip label exactly, at 15 twips to the pixel.
  pic1->setPixmap(bars::TextPicture(da ? "D" : "X", 21, 16, true));
  pic2->setPixmap(bars::TextPicture(da ? "\xE2\x88\xA0" : "Y", 21, 16, true));
}
