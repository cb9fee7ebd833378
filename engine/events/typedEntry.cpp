/*
 * Checks the values typed into the shown bars before a point or click is taken. PointerMoved
 * stores the running count of input error boxes, and TypedEntryRefused compares it with the
 * present count, so a refusal already reported since the last move stays silent.
 */
#include "engine/events/typedEntry.h"

#include <QWidget>
#include <string>

#include "bars/EntryBar.h"
#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlTextBar.h"
#include "bars/entryWiring.h"
#include "engine/mainControls.h"

namespace modMainEvents {
namespace {

// The count of "Input Error" boxes when the pointer last moved.
long shownAtMove = 0;

bool Shown(const QWidget* bar) { return bar != nullptr && !bar->isHidden(); }

// The first refusal in list order wins, so one message stands for several bad values; empty means
// none.
std::string Refusal() {
  const mainControls::Controls& c = mainControls::Get();
  for (const EntryBar* bar : {static_cast<const EntryBar*>(c.ctlCoordinateBar),
                              static_cast<const EntryBar*>(c.ctlDistanceBar), static_cast<const EntryBar*>(c.ctlFactorBar)})
    if (Shown(bar))
      if (std::string message = bar->Refusal(); !message.empty()) return message;
  for (const QWidget* bar : {static_cast<const QWidget*>(c.ctlTextBar), static_cast<const QWidget*>(c.ctlDimBar),
                             static_cast<const QWidget*>(c.ctlRArray), static_cast<const QWidget*>(c.ctlPArray)})
    if (Shown(bar))
      if (std::string message = bars::EntryRefusal(bar); !message.empty()) return message;
  return std::string();
}

}  // namespace

bool TypedEntryRefused() {
  if (!mainControls::Available()) return false;
  const std::string message = Refusal();
  if (message.empty()) return false;
  // With 4 boxes at the last move and 5 now, the value is still refused but no further box opens.
  if (bars::InputErrorsShown() == shownAtMove) bars::InputError(message);
  return true;
}

void PointerMoved() { shownAtMove = bars::InputErrorsShown(); }

}  // namespace modMainEvents
