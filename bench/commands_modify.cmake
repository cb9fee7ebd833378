kelvaro_bench(commands_modify kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_commands_modify Vyntra)
endif()
