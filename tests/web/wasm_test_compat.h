// SPDX-License-Identifier: MIT
// Included before every test source of the WebAssembly build, for what its
// runtime and C++ library lack.
#pragma once

#include <gtest/gtest.h>

#include <version>

// std::bit_cast, which the tests use to build floats from their bits: the
// compiler's builtin is what the library's own bit_cast calls.
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// The runtime cannot start a process, so a test that needs a child process
// is reported as skipped.
#if !GTEST_HAS_DEATH_TEST
#define EXPECT_EXIT(statement, predicate, regex) \
  GTEST_SKIP() << "needs a child process, which this runtime cannot start"
#endif
