kelvaro_bench(commands_addBesideRedo kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_commands_addBesideRedo Vyntra)
endif()
