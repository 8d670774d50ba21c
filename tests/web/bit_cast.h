// Included before every test source of the WebAssembly build: its C++
// library does not have std::bit_cast yet, which the tests use to build
// floats from their bits. The compiler's builtin is what the library's own
// bit_cast calls.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
