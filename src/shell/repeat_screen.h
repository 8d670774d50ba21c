// SPDX-License-Identifier: MIT
#pragma once

// The one way a screen repeats: a pass, then the screen's closing prompt; a
// repeat key runs the next pass, every other key leaves the screen.

#include <type_traits>

#include "shell/console_screen.h"
#include "shell/end_prompt.h"

namespace titralon {

// How a pass of a repeating screen ends.
enum class PassEnd {
  Prompt,  // the closing prompt: a repeat key runs the next pass, any other key leaves
  Repeat,  // the next pass at once, without the prompt (after a refused entry)
  Leave,   // the screen is left at once, without the prompt
};

// Runs pass(console), then the closing prompt, for as long as the answer is a
// repeat key. A pass that returns nothing always ends with the prompt.
//   repeatScreen(console, kEndPrompt, [](ConsoleScreen& c) { ... });
template <class Pass>
void repeatScreen(ConsoleScreen& console, const EndPrompt& prompt, Pass&& pass) {
  for (;;) {
    PassEnd end = PassEnd::Prompt;
    if constexpr (std::is_void_v<std::invoke_result_t<Pass&, ConsoleScreen&>>) {
      pass(console);
    } else {
      end = pass(console);
    }
    if (end == PassEnd::Leave) return;
    if (end == PassEnd::Repeat) continue;
    if (!console.continuePrompt(prompt)) return;
  }
}

}  // namespace titralon
