kelvaro_bench(engine_lineMove kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_engine_lineMove Vyntra)
endif()
