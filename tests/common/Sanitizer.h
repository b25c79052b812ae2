#pragma once

// Whether this build runs under the address sanitizer, whose shadow memory
// and allocator do not live within an address-space or process limit: tests
// that set one skip themselves there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KVO_ADDRESS_SANITIZER 1
#endif

#ifdef KVO_ADDRESS_SANITIZER
inline constexpr bool AddressSanitized = true;
#else
inline constexpr bool AddressSanitized = false;
#endif
