#pragma once
// Long work the user waits for: the busy cursor over every window of the program while it
// runs, and the windows' pending paints done before it starts.
namespace platform {

// Qt's override cursor (the hourglass) from construction to destruction, which also runs
// when the work throws. They nest. Without a GUI application it does nothing.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool set_ = false;
};

// Paints now what waits to be painted in the visible windows, such as the part of the main
// window a dialog covered until it closed, so that it does not stay on the screen while
// long work runs. Takes in no input: no handler runs meanwhile but the paint ones.
void PaintPendingNow();

}  // namespace platform
