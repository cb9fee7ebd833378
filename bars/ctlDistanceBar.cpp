/*
 * Builds the one-value entry bars: the base constructor lays out two mode buttons and one box, and
 * each concrete constructor then calls Start(), when its own KindOf is already in effect.
 */
#include "bars/ctlDistanceBar.h"

#include <QFrame>

SingleEntryBar::SingleEntryBar(QWidget* parent, const char* name, const char* typedTooltip, long boxTop)
    : EntryBar(parent, name, kEntryTyped) {
  QFrame* fraType = AddFrame(0, 840);
  AddMode(kEntrySnap, fraType, 45, "Snap");
  AddMode(kEntryTyped, fraType, 420, typedTooltip);
  QFrame* fraFirst = AddFrame(830, 1415);
  AddBox(fraFirst, 80, boxTop, 995);
}

ctlDistanceBar::ctlDistanceBar(QWidget* parent) : SingleEntryBar(parent, "ctlDistanceBar", "Distance", 120) { Start(); }

ctlFactorBar::ctlFactorBar(QWidget* parent) : SingleEntryBar(parent, "ctlFactorBar", "Factor", 150) { Start(); }
