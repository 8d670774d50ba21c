// SPDX-License-Identifier: MIT
// The WebAssembly runtime starts with every permission masked, so files the
// tests create could not be read back; the usual mask before any test runs.
#include <sys/stat.h>

namespace {
const bool kUsualUmask = [] {
  ::umask(022);
  return true;
}();
}  // namespace
