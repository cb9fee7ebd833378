#pragma once
// Start-up: the program's entry sequence, the registration of the drawing file type and the
// open document that every part shares.
#include <memory>
#include <string>
#include <vector>

#include "engine/engineState.h"

namespace modMain {

// The one open document, held beside the engine's state.
using modDrawing::objJobData;

// The folder that holds the running program (no trailing separator but at the root).
std::string ProgramFolder();
// The program's own path, as the file type's open command names it.
std::string ProgramPath();

// The command line as the program sees it: the arguments after its own name joined with
// blanks.
std::string CommandLine(const std::vector<std::string>& arguments);
// True when the command line names a drawing: its last four characters are ".klv" in any
// letter case.
bool NamesDrawing(const std::string& commandLine);

// Starts reading the drawing the command line names, if it names one, so that the file is
// read while the rest of start-up makes the window.
void ReadAhead(const std::string& commandLine);

// Writes the five registry values of the drawing file type.
void RegisterFileType();
// Start-up: file type, splash, a new drawing, the main window, the drawing named on the
// command line.
void Main(const std::string& commandLine);
// Drops the document (the main window's shut-down calls it).
void ReleaseGlobals();

}  // namespace modMain
