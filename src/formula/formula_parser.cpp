// SPDX-License-Identifier: MIT
// Splitting a typed formula into element symbols and counts.
#include "formula/formula_parser.h"

#include <algorithm>
#include <optional>

#include "shell/utf8.h"

namespace titralon::formula {

namespace {

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}
bool isCapital(char ch) {
  return ch >= 'A' && ch <= 'Z';
}
bool isSmall(char ch) {
  return ch >= 'a' && ch <= 'z';
}
bool isLetter(char ch) {
  return isCapital(ch) || isSmall(ch);
}

ParseFailure failure(ParseFailureKind kind) {
  switch (kind) {
    case ParseFailureKind::CountTooLong:
      return {kind, "Sorry, maximum element count is 999"};
    case ParseFailureKind::FormulaTooLong:
      return {kind, "Sorry, maximum formula length is 22 characters"};
    case ParseFailureKind::TooManyEntries:
      return {kind, "Sorry, maximum number of element groups is 20"};
    default:
      return {kind, ""};
  }
}

// A failure that reports one character (as UTF-8 text).
ParseFailure failure(ParseFailureKind kind, std::string_view ch) {
  std::string message;
  switch (kind) {
    case ParseFailureKind::BadCharacter:
      message.append("'").append(ch).append("' is not a number or an element symbol");
      break;
    case ParseFailureKind::BadFirstSymbol:
      message.append("First symbol can't be ").append(ch);
      break;
    default:
      message.append("I DON'T RECOGNIZE ELEMENT ").append(ch);
      break;
  }
  return {kind, std::move(message)};
}
ParseFailure failure(ParseFailureKind kind, char ch) {
  return failure(kind, std::string_view(&ch, 1));
}

// The scan of a formula that passed the character check: positions are
// 1-based, and a position outside the text holds no character (so it belongs
// to no class).
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text), last_(static_cast<int>(text.size())) {}

  ParseResult run() {
    int p = 1;
    while (p <= last_) {
      const std::optional<Step> step = examine(p);
      if (failure_) return *failure_;
      if (!step) break;  // the scan stopped
      p += 1 + step->skip;
    }
    return std::move(entries_);
  }

 private:
  struct Step {
    int skip = 0;
  };

  char at(int p) const {
    return p >= 1 && p <= last_ ? text_[static_cast<std::size_t>(p - 1)] : '\0';
  }
  int digitsValue(int p, int n) const {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (at(p + i) - '0');
    return v;
  }

  // The current entry, made when something is first given to it.
  FormulaEntry* current() {
    if (entries_.size() < k_) {
      if (k_ > kMaxFormulaEntries) {
        fail(failure(ParseFailureKind::TooManyEntries));
        return nullptr;
      }
      entries_.resize(k_);
    }
    return &entries_[k_ - 1];
  }
  void giveSymbol(std::string symbol) {
    if (FormulaEntry* e = current()) e->symbol = std::move(symbol);
  }
  // Sets the count and closes the entry: the next one becomes current.
  void closeWithCount(float count) {
    if (FormulaEntry* e = current()) {
      e->count = count;
      ++k_;
    }
  }
  void fail(ParseFailure f) {
    if (!failure_) failure_ = std::move(f);
  }

  // Applies the rules to position p in their order. Nothing when the scan
  // stops or fails; else how far to skip beyond the next position. After a
  // rule that skips, no later rule acts on the same position.
  std::optional<Step> examine(int p) {
    const char c0 = at(p), c1 = at(p + 1), c2 = at(p + 2), c3 = at(p + 3);
    const char before = at(p - 1);
    // A digit or small letter cannot start a formula.
    if (p == 1 && (isDigit(c0) || isSmall(c0))) {
      fail(failure(ParseFailureKind::BadFirstSymbol, c0));
      return std::nullopt;
    }
    // The last character ends the formula: a one-letter symbol, a two-letter
    // symbol, or a one-digit count.
    if (p == last_ && isCapital(c0)) {
      giveSymbol(std::string(1, c0));
      closeWithCount(1);
      return std::nullopt;
    }
    if (p == last_ && isSmall(c0)) {
      giveSymbol(std::string{before, c0});
      closeWithCount(1);
      return std::nullopt;
    }
    if (p == last_ && isDigit(c0) && isLetter(before)) {
      closeWithCount(static_cast<float>(digitsValue(p, 1)));
      return std::nullopt;
    }
    // A closing count of three or two digits.
    if (p == last_ - 2 && isDigit(c0) && isDigit(c1) && isDigit(c2)) {
      closeWithCount(static_cast<float>(digitsValue(p, 3)));
      return std::nullopt;
    }
    if (p == last_ - 1 && isDigit(c0) && isDigit(c1)) {
      closeWithCount(static_cast<float>(digitsValue(p, 2)));
      return std::nullopt;
    }
    // A capital before a count: the symbol now, the count later.
    if (isCapital(c0) && isDigit(c1)) giveSymbol(std::string(1, c0));
    // A small letter completes the symbol with the character before it.
    if (p > 1 && isSmall(c0)) giveSymbol(std::string{before, c0});
    // A two-letter symbol followed by the next symbol counts 1.
    if (isSmall(c0) && isCapital(c1)) closeWithCount(1);
    // A one-letter symbol followed by the next symbol counts 1.
    if (isCapital(c0) && isCapital(c1)) {
      giveSymbol(std::string(1, c0));
      closeWithCount(1);
    }
    if (isDigit(c0) && isSmall(c1)) {
      fail(failure(ParseFailureKind::UnrecognizedElement, c1));
      return std::nullopt;
    }
    // A one-digit count followed by the next symbol.
    if (isDigit(c0) && isCapital(c1)) closeWithCount(static_cast<float>(digitsValue(p, 1)));
    if (isDigit(c0) && isDigit(c1) && isDigit(c2) && isDigit(c3)) {
      fail(failure(ParseFailureKind::CountTooLong));
      return std::nullopt;
    }
    // Counts of three or two digits followed by more of the formula.
    if (isDigit(c0) && isDigit(c1) && isDigit(c2)) {
      closeWithCount(static_cast<float>(digitsValue(p, 3)));
      return Step{2};
    }
    if (isDigit(c0) && isDigit(c1)) {
      closeWithCount(static_cast<float>(digitsValue(p, 2)));
      return Step{1};
    }
    // A small letter after a count of two or three digits.
    if (p > 1 && isSmall(c0) && isDigit(before)) {
      fail(failure(ParseFailureKind::UnrecognizedElement, c0));
      return std::nullopt;
    }
    if (failure_) return std::nullopt;
    return Step{0};
  }

  std::string_view text_;
  int last_;
  std::size_t k_ = 1;  // the current entry number
  std::vector<FormulaEntry> entries_;
  std::optional<ParseFailure> failure_;
};

}  // namespace

ParseResult parseFormula(std::string_view text) {
  if (utf8Length(text) > kMaxFormulaLength) return failure(ParseFailureKind::FormulaTooLong);
  // Every character must be a digit or a letter before anything else is looked at.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isDigit(text[i]) || isLetter(text[i])) continue;
    const std::size_t n =
        std::min(utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    return failure(ParseFailureKind::BadCharacter, text.substr(i, n));
  }
  return Scanner(text).run();
}

}  // namespace titralon::formula
