#pragma once
// Start-up work taken off the user-interface thread: shared state behind locks that the first
// windows would otherwise fill on it (the font configuration for the splash's first text, the
// image format plugins for the main window's menu bar), filled on a helper while they are made.
// Whoever comes first fills it, so the windows get the same either way.
#include <thread>

namespace startwarmup {

// The helper, joined when it goes; none when no thread can be had (the windows then fill
// it themselves).
std::jthread Start();

}  // namespace startwarmup
