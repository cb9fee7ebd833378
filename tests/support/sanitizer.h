#pragma once
// Whether the tests run under the address sanitizer, where the pools hand out plain
// allocations so that the sanitizer sees every use of freed memory.

namespace testsupport {

constexpr bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

}  // namespace testsupport
