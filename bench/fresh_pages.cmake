kelvaro_bench(fresh_pages kv_platform Qt6::Gui)
