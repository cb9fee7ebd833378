kelvaro_bench(engine_snaps kv_events kv_entitydraw)
if(TARGET Vyntra)
  add_dependencies(bench_engine_snaps Vyntra)
endif()
