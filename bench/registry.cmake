kelvaro_bench(registry kv_platform)
