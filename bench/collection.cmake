kelvaro_bench(collection kv_platform)
