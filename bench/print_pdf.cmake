kelvaro_bench(print_pdf kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_print_pdf Vyntra)
endif()
