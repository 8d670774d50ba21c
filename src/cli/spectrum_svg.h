// SPDX-License-Identifier: MIT
#pragma once

// An isotope pattern drawn as a stick spectrum, as a plain SVG picture.

#include <span>
#include <string>
#include <string_view>

namespace titralon::cli {

// One peak: its m/z and its abundance relative to the largest (100).
struct SpectrumPeak {
  double mz = 0;
  double relative = 0;
};

// The picture: the x axis m/z, the y axis the relative abundance (0 to 100
// %), one line a peak (class "peak", with data-mz and data-abundance), each
// peak of at least 1 % of the largest labelled with its m/z to 4 decimals
// (class "label"). With a resolving power above 0, also the profile an
// instrument of that resolving power shows (class "profile"): a Gaussian of
// full width at half height m/R at each peak, weighted by its abundance, the
// sum scaled so that its highest point is at 100 %. The title names the
// formula. The peaks must be sorted by m/z; there must be at least one.
std::string spectrumSvg(std::string_view title, std::span<const SpectrumPeak> peaks,
                        double resolvingPower);

}  // namespace titralon::cli
