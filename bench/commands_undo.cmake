kelvaro_bench(commands_undo kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_commands_undo Vyntra)
endif()
