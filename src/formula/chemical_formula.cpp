// SPDX-License-Identifier: MIT
// The formula grammar of the command line: groups, hydrates, labels, charges.
#include "formula/chemical_formula.h"

#include <array>

#include "formula/atomic_weights.h"

namespace titralon::formula {

namespace {

// No element of a formula may reach this total (far beyond any molecule;
// the masses stay exact sums of doubles below it).
constexpr std::int64_t kMaxTotal = 1'000'000'000'000'000;

// Groups nest at most this deep (each level is a call of its own).
constexpr int kMaxDepth = 200;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isCapital(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isSmall(char c) {
  return c >= 'a' && c <= 'z';
}

// The character place of a byte index: UTF-8 continuation bytes do not count.
std::size_t characterAt(std::string_view text, std::size_t index) {
  // Places start at 1, and an index past the end counts the whole text. In "CuSO4·5H2O" the 5 is
  // at byte 7, but the dot takes two bytes, so its place is 7 and not 8.
  std::size_t place = 1;
  for (std::size_t i = 0; i < index && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++place;
  return place;
}

// Expects one of the three opening brackets; whatever is not ( or [ is answered with a closing
// brace.
char closerOf(char open) {
  return open == '(' ? ')' : open == '[' ? ']' : '}';
}

// A recursive descent over the text with one cursor, i_, that only moves forward. Each atom is
// pushed with a count of 1, and every count read later multiplies the tail of the list that it
// governs. A method that returns false has set error_ first, so callers just pass the false
// upward. A parser serves one run, since nothing resets its cursor or depth.
class Parser {
 public:
  Parser(std::string_view text, std::vector<AtomCount>& atoms) : t_(text), atoms_(atoms) {}

  // Each turn of the loop reads one part between dots: an optional leading count, then a sequence.
  // On failure the atoms read so far stay in the list, and the caller must clear them.
  std::optional<FormulaError> run(int& charge) {
    if (t_.empty()) return FormulaError{1, "an empty formula"};
    while (true) {
      const std::size_t partStart = atoms_.size();
      const std::size_t partAt = i_;
      std::int64_t times = 1;
      // The leading count is read before the atoms it governs, so it is held in `times` until the
      // sequence is done. In "CuSO4·5H2O" the second part first gives H 2 and O 1, then the 5
      // makes them H 10 and O 5.
      if (i_ < t_.size() && isDigit(t_[i_]) && !count(times)) return error_;
      if (!sequence('\0', 0)) return error_;
      if (atoms_.size() == partStart) {
        if (i_ < t_.size() && isDot()) return fail(i_, "nothing before the dot");
        // The cursor test catches a written "1", which leaves `times` looking the same as when no
        // count was typed.
        if (times != 1 || i_ > partAt) return fail(i_, "a count with no formula after it");
        return fail(i_, std::string(1, '`') + charAtText() + "` cannot start a formula");
      }
      // Only atoms from partStart on are multiplied, so a hydrate's count leaves the parts before
      // it alone.
      if (times != 1 && !multiply(partStart, times, partAt)) return error_;
      if (i_ < t_.size() && isDot()) {
        i_ += dotLength();
        if (i_ >= t_.size()) return fail(i_ - 1, "nothing after the dot");
        continue;
      }
      break;
    }
    // At the top level a sequence stops without error only at the end, a dot, a caret or a sign.
    // Dots were taken by the loop, so whatever is left here must open a charge.
    if (i_ < t_.size() && !chargeAtEnd(charge)) return error_;
    return std::nullopt;
  }

 private:
  bool isDot() const {
    return t_[i_] == '.' || t_[i_] == '*' ||
           (t_[i_] == '\xC2' && i_ + 1 < t_.size() && t_[i_ + 1] == '\xB7');
  }
  std::size_t dotLength() const { return t_[i_] == '\xC2' ? 2 : 1; }

  std::string charAtText() const {
    // A character beyond ASCII is taken with all its continuation bytes, so that a message never
    // quotes half of it.
    if (static_cast<unsigned char>(t_[i_]) < 0x80) return std::string(1, t_[i_]);
    std::size_t end = i_ + 1;
    while (end < t_.size() && (static_cast<unsigned char>(t_[end]) & 0xC0) == 0x80) ++end;
    return std::string(t_.substr(i_, end - i_));
  }

  // Always returns false, so that a bool method can record its error and leave in one statement.
  // The index is in bytes and is turned into a character place here.
  bool failBool(std::size_t index, const std::string& reason) {
    const std::size_t place = characterAt(t_, index);
    error_ = FormulaError{place, reason + " (at character " + std::to_string(place) + ")"};
    return false;
  }
  std::optional<FormulaError> fail(std::size_t index, const std::string& reason) {
    failBool(index, reason);
    return error_;
  }

  // Digits at i_: a count from 0 to 1,000,000.
  bool count(std::int64_t& value) {
    const std::size_t start = i_;
    value = 0;
    while (i_ < t_.size() && isDigit(t_[i_])) {
      // Once the value is over the limit it stops growing, so a digit string of any length cannot
      // overflow it. The cursor still passes every digit, and the message can quote the whole
      // number.
      if (value <= kMaxFormulaCount) value = value * 10 + (t_[i_] - '0');
      ++i_;
    }
    if (value > kMaxFormulaCount)
      return failBool(
          start, "the count " + std::string(t_.substr(start, i_ - start)) + " is over 1,000,000");
    return true;
  }

  bool multiply(std::size_t from, std::int64_t times, std::size_t at) {
    for (std::size_t k = from; k < atoms_.size(); ++k) {
      // Dividing the limit, rather than multiplying the count, keeps the test itself from
      // overflowing. A factor of 0 must skip the division; it leaves the atoms in the list with a
      // count of 0.
      if (times != 0 && atoms_[k].count > kMaxTotal / times)
        return failBool(at, "too many atoms: over 10^18 of one element");
      atoms_[k].count *= times;
    }
    return true;
  }

  // A count after an element or group, multiplying the atoms from `from` on.
  bool countAfter(std::size_t from) {
    // No digit means a count of one, which the atoms already have.
    if (i_ >= t_.size() || !isDigit(t_[i_])) return true;
    const std::size_t at = i_;
    std::int64_t n = 1;
    return count(n) && multiply(from, n, at);
  }

  void push(int z, int a) { atoms_.push_back({z, a, 1}); }

  bool element() {
    const std::size_t at = i_;
    const char capital = t_[i_++];
    // A small letter always belongs to the capital before it: "Co" is read as cobalt and "CO" as
    // two elements. If the pair is no symbol the parse fails, with no second try at the capital
    // alone.
    if (i_ < t_.size() && isSmall(t_[i_])) {
      const char two[2] = {capital, t_[i_]};
      const int z = atomicNumberOf(std::string_view(two, 2));
      if (z == 0) return failBool(at, "`" + std::string(two, 2) + "` is not a symbol");
      ++i_;
      push(z, 0);
      return true;
    }
    // D and T are hydrogen with mass numbers 2 and 3. They are tested after the two-letter case,
    // so that "Ti" or "Dy" is not cut short.
    if (capital == 'D' || capital == 'T') {
      push(1, capital == 'D' ? 2 : 3);
      return true;
    }
    const int z = atomicNumberOf(std::string_view(&capital, 1));
    if (z == 0) return failBool(at, "`" + std::string(1, capital) + "` is not a symbol");
    push(z, 0);
    return true;
  }

  // "[13C]": the mass number, a symbol, the closing bracket.
  bool label() {
    const std::size_t at = i_++;
    int a = 0;
    while (i_ < t_.size() && isDigit(t_[i_])) {
      // Growth stops at four digits, which prevents overflow: "12345" leaves 1234. The error below
      // quotes the digits as typed, not this value.
      if (a < 1000) a = a * 10 + (t_[i_] - '0');
      ++i_;
    }
    if (i_ >= t_.size() || !isCapital(t_[i_]))
      return failBool(i_, "a label is a mass number and a symbol, such as [13C]");
    const std::size_t symbolAt = i_++;
    if (i_ < t_.size() && isSmall(t_[i_])) ++i_;
    const std::string_view symbol = t_.substr(symbolAt, i_ - symbolAt);
    const int z = atomicNumberOf(symbol);
    if (z == 0) return failBool(symbolAt, "`" + std::string(symbol) + "` is not a symbol");
    if (i_ >= t_.size() || t_[i_] != ']') return failBool(at, "the label `[` is not closed by `]`");
    // Only nuclides with a known mass get into the list; exactMassOf and averageMassOf rely on
    // this when they dereference the lookup.
    if (!nuclideMass(z, a))
      return failBool(at, "no mass is known for the nuclide " +
                              std::string(t_.substr(at + 1, symbolAt - at - 1)) +
                              std::string(symbol));
    ++i_;
    push(z, a);
    return true;
  }

  // Always fails; the work is in the hint. The typed letters are tried as a symbol with a capital,
  // then the first letter alone: "cl" suggests Cl, while "ch" is no symbol as a pair and suggests
  // C.
  bool lowerCase() {
    const std::size_t at = i_;
    std::size_t end = i_ + 1;
    if (end < t_.size() && isSmall(t_[end])) ++end;
    const std::string_view typed = t_.substr(at, end - at);
    std::string meant(typed);
    meant[0] = static_cast<char>(meant[0] - 'a' + 'A');
    std::string reason = "`" + std::string(typed) + "` is not a symbol";
    if (atomicNumberOf(meant) != 0) {
      reason += "; " + meant + "?";
    } else if (atomicNumberOf(meant.substr(0, 1)) != 0) {
      reason += "; " + meant.substr(0, 1) + "?";
    }
    return failBool(at, reason);
  }

  // Elements, labels and groups up to the closing character (none at the top).
  bool sequence(char close, std::size_t openAt) {
    while (i_ < t_.size()) {
      const char c = t_[i_];
      // Marks where the next item's atoms begin, so that a count after it reaches that item only.
      // In "Ca3(PO4)2" the 2 turns P 1 and O 4 into P 2 and O 8 and leaves Ca at 3.
      const std::size_t from = atoms_.size();
      if (isCapital(c)) {
        if (!element() || !countAfter(from)) return false;
      } else if (c == '[' && i_ + 1 < t_.size() && isDigit(t_[i_ + 1])) {
        if (!label() || !countAfter(from)) return false;
      } else if (c == '(' || c == '[' || c == '{') {
        const std::size_t at = i_++;
        // Bounds the recursion, so that a long run of opening brackets cannot exhaust the stack.
        if (++depth_ > kMaxDepth)
          return failBool(at, "groups nested more than " + std::to_string(kMaxDepth) + " deep");
        const bool closed = sequence(closerOf(c), at);
        --depth_;
        if (!closed) return false;
        // Tests for entries, not for their counts: "(H0)" is accepted because it still holds an
        // atom entry.
        if (atoms_.size() == from) return failBool(at, "an empty group");
        if (!countAfter(from)) return false;
      } else if (c == ')' || c == ']' || c == '}') {
        if (c == close) {
          ++i_;
          return true;
        }
        if (close == '\0') return failBool(i_, "`" + std::string(1, c) + "` closes no group");
        return failBool(i_, "`" + std::string(1, c) + "` does not close the `" +
                                std::string(1, t_[openAt]) + "` at character " +
                                std::to_string(characterAt(t_, openAt)));
      } else if (isSmall(c)) {
        return lowerCase();
      } else if (close == '\0' && (isDot() || c == '^' || c == '+' || c == '-')) {
        return true;
      } else if (isDigit(c)) {
        return failBool(i_, "a count stands after an element or a group");
      } else if (isDot() || c == '^' || c == '+' || c == '-') {
        return failBool(i_, "`" + charAtText() + "` cannot stand inside a group");
      } else {
        return failBool(i_, "`" + charAtText() + "` cannot stand in a formula");
      }
    }
    if (close != '\0')
      return failBool(openAt, "the `" + std::string(1, t_[openAt]) + "` is not closed");
    return true;
  }

  // "^2+", "^-", or a lone final sign.
  bool chargeAtEnd(int& charge) {
    const std::size_t at = i_;
    if (t_[i_] == '+' || t_[i_] == '-') {
      if (i_ + 1 != t_.size())
        return failBool(i_, "a sign stands only at the end, as the charge (^2+ for more than one)");
      charge = t_[i_] == '+' ? 1 : -1;
      ++i_;
      return true;
    }
    ++i_;  // the caret
    std::int64_t n = 1;
    if (i_ < t_.size() && isDigit(t_[i_])) {
      const std::size_t digits = i_;
      while (i_ < t_.size() && isDigit(t_[i_])) ++i_;
      // The limit is on digits written, leading zeros included, so the sum below stays at 9999 or
      // less and fits an int.
      if (i_ - digits > 4) return failBool(digits, "a charge beyond 9999");
      n = 0;
      for (std::size_t k = digits; k < i_; ++k) n = n * 10 + (t_[k] - '0');
      if (n == 0) return failBool(digits, "a charge of 0");
    }
    if (i_ >= t_.size() || (t_[i_] != '+' && t_[i_] != '-'))
      return failBool(at, "a charge is written ^2+, ^3- or ^+");
    charge = static_cast<int>(t_[i_] == '+' ? n : -n);
    if (++i_ != t_.size()) return failBool(i_, "nothing may follow the charge");
    return true;
  }

  // A view only: the text must outlive the parser.
  std::string_view t_;
  std::size_t i_ = 0;
  int depth_ = 0;
  // The caller's own list, filled directly during the parse, so repeats remain in it until
  // mergeRepeats runs.
  std::vector<AtomCount>& atoms_;
  std::optional<FormulaError> error_;
};

// Sums repeats into the first occurrence of each element or nuclide.
void mergeRepeats(std::vector<AtomCount>& atoms) {
  // Indexed by atomic number, 0 to 118: the place of each unlabelled element in the merged front
  // of the list, or -1 if not met yet.
  std::array<int, 119> natural;
  natural.fill(-1);
  std::size_t kept = 0;
  // Merges in place. `kept` never passes k, so no unread entry is overwritten. "CH3CH2OH" arrives
  // as C 1, H 3, C 1, H 2, O 1, H 1 and leaves as C 2, H 6, O 1.
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    const AtomCount a = atoms[k];
    int* place = nullptr;
    int labelled = -1;
    if (a.massNumber == 0) {
      place = &natural[static_cast<std::size_t>(a.atomicNumber)];
    } else {
      // Labels have no index; the merged entries are searched anew for each one.
      for (std::size_t j = 0; j < kept; ++j)
        if (atoms[j].atomicNumber == a.atomicNumber && atoms[j].massNumber == a.massNumber)
          labelled = static_cast<int>(j);
      place = &labelled;
    }
    if (*place >= 0) {
      atoms[static_cast<std::size_t>(*place)].count += a.count;
    } else {
      if (a.massNumber == 0) *place = static_cast<int>(kept);
      atoms[kept++] = a;
    }
  }
  atoms.resize(kept);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<FormulaError> parseChemicalFormula(std::string_view text, ChemicalFormula& out) {
  out.atoms.clear();
  out.charge = 0;
  const std::string_view t = trimmed(text);
  Parser parser(t, out.atoms);
  std::optional<FormulaError> error = parser.run(out.charge);
  if (error) {
    // Places count in the text as given, blanks at its front included.
    const std::size_t lead =
        characterAt(text, static_cast<std::size_t>(t.data() - text.data())) - 1;
    if (lead > 0) {
      const std::string old = " (at character " + std::to_string(error->position) + ")";
      error->position += lead;
      // The message already holds the place within the trimmed text, so that number is replaced as
      // well. The error for an empty formula carries no such ending, and then only the position
      // moves.
      const std::size_t where = error->message.rfind(old);
      if (where != std::string::npos)
        error->message.replace(where, old.size(),
                               " (at character " + std::to_string(error->position) + ")");
    }
    // A failed parse may leave atoms, and even a charge when text follows it, so both are reset.
    out.atoms.clear();
    out.charge = 0;
    return error;
  }
  mergeRepeats(out.atoms);
  return std::nullopt;
}

std::optional<FormulaError> parsePeptide(std::string_view sequence, ChemicalFormula& out) {
  // Each residue's C, H, N, O, S and Se: the amino acid less one water.
  struct Residue {
    char letter;
    std::array<int, 6> atoms;
  };
  static constexpr Residue kResidues[] = {
      {'A', {3, 5, 1, 1, 0, 0}},   {'R', {6, 12, 4, 1, 0, 0}}, {'N', {4, 6, 2, 2, 0, 0}},
      {'D', {4, 5, 1, 3, 0, 0}},   {'C', {3, 5, 1, 1, 1, 0}},  {'E', {5, 7, 1, 3, 0, 0}},
      {'Q', {5, 8, 2, 2, 0, 0}},   {'G', {2, 3, 1, 1, 0, 0}},  {'H', {6, 7, 3, 1, 0, 0}},
      {'I', {6, 11, 1, 1, 0, 0}},  {'L', {6, 11, 1, 1, 0, 0}}, {'K', {6, 12, 2, 1, 0, 0}},
      {'M', {5, 9, 1, 1, 1, 0}},   {'F', {9, 9, 1, 1, 0, 0}},  {'P', {5, 7, 1, 1, 0, 0}},
      {'S', {3, 5, 1, 2, 0, 0}},   {'T', {4, 7, 1, 2, 0, 0}},  {'W', {11, 10, 2, 1, 0, 0}},
      {'Y', {9, 9, 1, 2, 0, 0}},   {'V', {5, 9, 1, 1, 0, 0}},  {'U', {3, 5, 1, 1, 0, 1}},
      {'O', {12, 19, 3, 2, 0, 0}},
  };
  // Atomic numbers in the column order of the residue table; the two must change together.
  static constexpr int kNumbers[6] = {6, 1, 7, 8, 16, 34};
  out.atoms.clear();
  out.charge = 0;
  const std::string_view t = trimmed(sequence);
  const std::size_t lead = static_cast<std::size_t>(t.data() - sequence.data());
  if (t.empty()) return FormulaError{1, "an empty sequence"};
  // Starting from H 2 and O 1 adds the one water of the chain's ends. "GG" sums to C 4, H 8, N 2,
  // O 3.
  std::array<std::int64_t, 6> sums{0, 2, 0, 1, 0, 0};  // the water
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Residue* found = nullptr;
    for (const Residue& r : kResidues)
      if (r.letter == t[i]) found = &r;
    if (!found) {
      const std::size_t place = characterAt(sequence, lead + i);
      std::string shown(1, t[i]);
      // A lone byte of a longer UTF-8 character would make the message invalid text.
      if (static_cast<unsigned char>(t[i]) >= 0x80) shown = "?";
      std::string message = "`" + shown + "` is not a one-letter amino acid";
      // B, J, X and Z have no residue in the table, so no capital is suggested for them.
      if (isSmall(t[i]) && t[i] != 'b' && t[i] != 'j' && t[i] != 'x' && t[i] != 'z')
        message += std::string("; ") + static_cast<char>(t[i] - 'a' + 'A') + "?";
      return FormulaError{place, message + " (at character " + std::to_string(place) + ")"};
    }
    for (std::size_t k = 0; k < 6; ++k) sums[k] += found->atoms[k];
  }
  // The list is filled only after every letter is known, so an error leaves it empty. Elements
  // that do not occur are left out.
  for (std::size_t k = 0; k < 6; ++k)
    if (sums[k] != 0) out.atoms.push_back({kNumbers[k], 0, sums[k]});
  return std::nullopt;
}

// A labelled atom must name a nuclide that nuclideMass knows, as the parser ensures; the result is
// dereferenced without a test.
double exactMassOf(const AtomCount& atom) {
  if (atom.massNumber == 0) return monoisotopicMassOf(atom.atomicNumber);
  return *nuclideMass(atom.atomicNumber, atom.massNumber);
}

double averageMassOf(const AtomCount& atom) {
  if (atom.massNumber == 0) return elementOf(atom.atomicNumber).weight;
  return *nuclideMass(atom.atomicNumber, atom.massNumber);
}

std::string atomName(const AtomCount& atom) {
  const std::string_view symbol = elementOf(atom.atomicNumber).symbol;
  if (atom.massNumber == 0) return std::string(symbol);
  return "[" + std::to_string(atom.massNumber) + std::string(symbol) + "]";
}

}  // namespace titralon::formula
