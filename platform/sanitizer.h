#pragma once
// Whether the build runs under AddressSanitizer (GCC or clang). Pools of our own hand out
// plain allocations there, so that the sanitizer sees every use of freed memory.

#if defined(__SANITIZE_ADDRESS__)
#define KELVARO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVARO_ADDRESS_SANITIZER 1
#endif
#endif

namespace platform {

constexpr bool UnderAddressSanitizer() {
#if defined(KELVARO_ADDRESS_SANITIZER)
  return true;
#else
  return false;
#endif
}

}  // namespace platform
