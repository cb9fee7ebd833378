kelvaro_bench(canvas_input kv_canvas)
if(TARGET Vyntra)
  add_dependencies(bench_canvas_input Vyntra)
endif()
