kelvaro_bench(model_entitydraw kv_entitydraw)
if(TARGET Vyntra)
  add_dependencies(bench_model_entitydraw Vyntra)
endif()
