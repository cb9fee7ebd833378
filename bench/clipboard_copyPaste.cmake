kelvaro_bench(clipboard_copyPaste kv_app)
if(TARGET Vyntra)
  add_dependencies(bench_clipboard_copyPaste Vyntra)
endif()
