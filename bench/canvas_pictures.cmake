kelvaro_bench(canvas_pictures kv_canvas)
if(TARGET Vyntra)
  add_dependencies(bench_canvas_pictures Vyntra)
endif()
