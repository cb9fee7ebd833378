kelvaro_bench(engine_ellipseSnaps kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_engine_ellipseSnaps Vyntra)
endif()
