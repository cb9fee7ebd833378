kelvaro_bench(textoutlines kv_kernel)
