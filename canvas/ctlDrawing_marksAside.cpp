// ctlDrawing: a big redraw's snaps and grips filed into their stores by another thread.
#include "canvas/ctlDrawing.h"
#include "platform/ui/trap.h"

using namespace canvas;

bool ctlDrawing::FileMarksAside() {
  if (marks_.aside) return true;
  marks_.asideUntold.clear();
  marks_.asideFailed.clear();
  try {
    // The filing thread touches only the two stores, and only while the recording thread
    // registers marks: everything else that reads or changes them settles first.
    marks_.aside = std::make_unique<MarkFiler>([this](const Mark& m) {
      if (m.kind == Mark::kGrip)
        marks_.colEntityGrips.Add(GripRecord{m.entity, m.id, m.x, m.y, m.type, m.colour, m.flag});
      else
        marks_.colSnapGroups->Add(m.flag ? m.entity : 0 /* the general group */, m.entity, m.id, m.x, m.y, m.type, m.Caption());
    });
  } catch (const std::exception&) {
    return false;  // no thread or no memory: filed in turn
  }
  return true;
}

void ctlDrawing::MarksFrom(std::uint32_t place) {
  if (marks_.aside) marks_.aside->Place(place);
}

void ctlDrawing::SettleMarks() {
  if (!marks_.aside) return;
  std::vector<MarkFiler::Failure> failed = marks_.aside->Settle();
  marks_.asideUntold.insert(marks_.asideUntold.end(), failed.begin(), failed.end());
}

void ctlDrawing::TellMarkFailures() {
  SettleMarks();
  std::vector<MarkFiler::Failure> untold;
  untold.swap(marks_.asideUntold);
  for (const MarkFiler::Failure& f : untold) {
    if (marks_.asideFailed.empty() || marks_.asideFailed.back() != f.place) marks_.asideFailed.push_back(f.place);
    platform::TrapVoid("ctlDrawing", f.kind == Mark::kGrip ? "AddGrip" : "AddSnap",
                       [&] { std::rethrow_exception(f.error); });
  }
}

std::vector<std::uint32_t> ctlDrawing::EndMarksAside() {
  if (!marks_.aside) return {};
  TellMarkFailures();
  marks_.aside.reset();
  std::vector<std::uint32_t> failed;
  failed.swap(marks_.asideFailed);
  return failed;
}
