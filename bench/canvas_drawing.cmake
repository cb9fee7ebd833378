kelvaro_bench(canvas_drawing kv_canvas)
if(TARGET Vyntra)
  add_dependencies(bench_canvas_drawing Vyntra)
endif()
