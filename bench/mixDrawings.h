#pragma once
// The drawings of the mix generator bench/mixDrawings.py ($KELVARO_BENCH_GEN overrides its
// path), made once per run in a work folder of the benchmark's own under /tmp.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/tempFolder.h"

namespace benchsupport {

inline std::string MixGenerator() {
  if (const char* g = std::getenv("KELVARO_BENCH_GEN")) return g;
  return KELVARO_BENCH_DIR "/mixDrawings.py";
}

// What a benchmark says when MixDrawing gives no drawing.
inline constexpr const char* kMixFailed = "the mix generator bench/mixDrawings.py failed (it needs python3)";

// The work folder, made on the first call (see TempFolder for keeping it).
inline const std::string& MixFolder() {
  static const TempFolder folder("kv_bench_mix");
  return folder.path();
}

// The path without extension of the drawing of n entities of a mix (texts: 70% lines with
// texts, else lines, circles and arcs in thirds); .klv and .dxf are made together. Empty
// when the generator is missing or fails.
inline std::string MixDrawing(int n, bool texts) {
  const std::string base = MixFolder() + "/draw" + std::to_string(n) + (texts ? "_txt" : "");
  if (!std::filesystem::exists(base + ".klv")) {
    const std::string gen = MixGenerator();
    const std::string cmd = "python3 '" + gen + "' " + std::to_string(n) + " '" + MixFolder() + "' both >/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
  }
  return base;
}

}  // namespace benchsupport
