// SPDX-License-Identifier: MIT
// The printing rules shared by the console and text files.
#include "shell/printing.h"

#include <string>

#include "shell/number_format.h"

namespace titralon {

void Printer::printNumber(float value, Ending ending) {
  printItem(numberText(value) + ' ', ending);
}

std::string Printer::numberText(float value) const {
  return formatNumber(value);
}

void Printer::printInteger(std::int16_t value, Ending ending) {
  printNumber(static_cast<float>(value), ending);
}

void Printer::printFixed(float value, Ending ending) {
  printItem(formatFixed41(value), ending);
}

}  // namespace titralon
