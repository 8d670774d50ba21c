// SPDX-License-Identifier: MIT
#pragma once

// Texts of compounds made safe for where they go: control characters shown
// as the screens show them, so that none reaches a terminal, and CSV cells a
// spreadsheet would take for a formula guarded.

#include <string>
#include <string_view>

namespace titralon::cli {

// Whether the text holds a control character: a C0 byte, DEL, or a C1
// control (U+0080-U+009F) written as UTF-8.
bool hasControls(std::string_view text);

// Appends the text (UTF-8, other bytes as their code page 437 characters)
// with each control character as the screens show it: C0 and DEL as their
// pictures (U+2400-U+2421, ESC as U+241B), a C1 control as U+FFFD.
void appendWithPictures(std::string& out, std::string_view text);

// Whether the text is a number as a spreadsheet reads one: a sign, digits
// with at most one point, an exponent ("-114", "+1.5", "2E-3").
bool isSpreadsheetNumber(std::string_view text);

// Whether a CSV cell of this text would be taken for a formula: after any
// leading apostrophes, it begins with =, +, -, @, a tab or a CR, and it is
// not a number.
bool needsFormulaGuard(std::string_view text);

// The cell as `compounds export --csv` writes it: with one apostrophe put
// before a text that needsFormulaGuard.
std::string guardedCell(std::string_view text);

// The field as `compounds import` takes it: the one apostrophe the export
// put before a guarded text taken away again.
std::string unguardedCell(std::string_view cell);

}  // namespace titralon::cli
