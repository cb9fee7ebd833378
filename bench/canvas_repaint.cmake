kelvaro_bench(canvas_repaint kv_canvas)
if(TARGET Vyntra)
  add_dependencies(bench_canvas_repaint Vyntra)
endif()
