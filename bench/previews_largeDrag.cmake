kelvaro_bench(previews_largeDrag kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_previews_largeDrag Vyntra)
endif()
