kelvaro_bench(displaylist_mixRedraw kv_app vyntra_engine kv_platform_ui)
if(TARGET Vyntra)
  add_dependencies(bench_displaylist_mixRedraw Vyntra)
endif()
