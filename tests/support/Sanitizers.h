// SPDX-License-Identifier: MIT
#pragma once

namespace sq::test {

// Whether AddressSanitizer is built in: it brings its own allocator, keeps
// freed blocks aside and counts its shadow memory, so the heap and the peak
// memory mean nothing. GCC names it in a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace sq::test
