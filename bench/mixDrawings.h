#pragma once
// The drawings of the shared generator gen_drawings_mix.py ($KELVARO_BENCH_GEN overrides
// its path; the including target defines KELVARO_SHARED_BENCH), made once per run in a
// work folder of the benchmark's own under /tmp.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/tempFolder.h"

namespace benchsupport {

inline std::string MixGenerator() {
  if (const char* g = std::getenv("KELVARO_BENCH_GEN")) return g;
  for (const std::string& dir : {std::string(KELVARO_SHARED_BENCH), std::string("/work/shared/bench")})
    if (std::filesystem::exists(dir + "/gen_drawings_mix.py")) return dir + "/gen_drawings_mix.py";
  return {};
}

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
    if (gen.empty()) return {};
    const std::string cmd = "python3 '" + gen + "' " + std::to_string(n) + " '" + MixFolder() + "' both >/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
  }
  return base;
}

}  // namespace benchsupport
