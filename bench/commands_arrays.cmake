kelvaro_bench(commands_arrays kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_commands_arrays Vyntra)
endif()
