// SPDX-License-Identifier: MIT
// The formula parser on any text: a refused formula says why; an accepted
// one has at most 20 groups with whole counts of at most 999. Its weight is
// the sum of count x atomic weight and the percentages add up to 100. The
// formula-weight screen takes the same text typed and shows only printable
// characters.

#include <cmath>
#include <string>

#include "formula/element_table.h"
#include "formula/formula_parser.h"
#include "formula/formula_weight.h"
#include "formula/screens.h"
#include "fuzz_support.h"
#include "shell/console_screen.h"
#include "terminals/scripted_terminal.h"

namespace f = titralon::formula;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const f::ParseResult parsed = f::parseFormula(text);
  if (const auto* failure = std::get_if<f::ParseFailure>(&parsed)) {
    FUZZ_CHECK(!failure->message.empty(), "a refusal without a message for [" + text + "]");
  } else {
    const auto& entries = std::get<std::vector<f::FormulaEntry>>(parsed);
    FUZZ_CHECK(entries.size() <= f::kMaxFormulaEntries, "too many groups in [" + text + "]");
    double expected = 0;
    bool known = true;
    for (const f::FormulaEntry& e : entries) {
      FUZZ_CHECK(e.count >= 0 && e.count <= 999 && e.count == std::floor(e.count),
                 "count " + std::to_string(e.count) + " in [" + text + "]");
      FUZZ_CHECK(e.symbol.size() <= 2, "symbol [" + e.symbol + "] in [" + text + "]");
      const std::optional<float> w = f::lookupWeight(e.symbol);
      if (!w) known = false;
      if (w) expected += static_cast<double>(e.count) * *w;
    }
    const auto computed = f::computeComposition(entries);
    FUZZ_CHECK(known == std::holds_alternative<f::Composition>(computed),
               "unknown symbols not reported for [" + text + "]");
    if (const auto* c = std::get_if<f::Composition>(&computed)) {
      FUZZ_CHECK(std::fabs(c->weight - expected) <= 1e-5 * expected,
                 "weight " + std::to_string(c->weight) + " of [" + text + "], expected " +
                     std::to_string(expected));
      double percent = 0;
      for (const f::ElementShare& s : c->shares) percent += s.percent;
      if (!c->shares.empty())
        FUZZ_CHECK(std::fabs(percent - 100.0) < 1e-3,
                   "percentages of [" + text + "] add up to " + std::to_string(percent));
    }
  }

  // The same text typed into the formula-weight screen, then "m" to leave.
  titralon::ScriptedTerminal terminal;
  terminal.type(text.substr(0, text.find_first_of("\r\n")));
  terminal.type("\r");
  terminal.pressKey("m");
  titralon::ConsoleScreen console(terminal);
  try {
    f::formulaWeightScreen(console);
  } catch (const titralon::ScriptEnded&) {
    // A refused formula asks again: the keys have run out at the prompt.
  }
  const std::string control = titralon::fuzz::controlCharacterIn(console.grid());
  FUZZ_CHECK(control.empty(), "control character on the screen at " + control);
  return 0;
}
