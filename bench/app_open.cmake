kelvaro_bench(app_open kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_app_open Vyntra)
endif()
