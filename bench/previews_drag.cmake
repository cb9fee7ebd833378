kelvaro_bench(previews_drag kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_previews_drag Vyntra)
endif()
