// SPDX-License-Identifier: MIT
// Writing command results as plain lines, TSV or JSON Lines.
#include "cli/output.h"

#include <cstdint>
#include <cstring>
#include <ostream>

#include "cli/cell_text.h"
#include "cli/csv.h"
#include "shell/utf8.h"

namespace titralon::cli {

namespace {

// The size in bytes, 64 KiB, at which the buffers are written out. It is compared after a whole
// record has been added, so a buffer can grow beyond it by the length of a record.
constexpr std::size_t kFlushAt = 1 << 16;

// Appends the text as UTF-8: well-formed characters as they are, any other
// byte as its code page 437 character. `escape` writes the bytes below 0x80
// that need it and returns true when it did.
template <class Escape>
void appendUtf8(std::string& out, std::string_view text, Escape&& escape) {
  std::size_t i = 0;
  while (i < text.size()) {
    // A run of printable ASCII that no output form escapes goes out at once:
    // a batch writes millions of such fields.
    std::size_t end = i;
    // The run stops at quotes and backslashes because an escape function may want them. Bytes from
    // 0x80 up fail one of the two range tests whether char is signed or not.
    while (end < text.size() && text[end] >= 0x20 && text[end] < 0x7F && text[end] != '"' &&
           text[end] != '\\')
      ++end;
    if (end > i) {
      out.append(text.data() + i, end - i);
      i = end;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      // What arrives here is a control character, 0x7F, a quote or a backslash. When escape
      // returns false it must have written nothing, since the byte is then copied as it is.
      if (!escape(out, static_cast<char>(c))) out += static_cast<char>(c);
      ++i;
      continue;
    }
    const std::size_t n = utf8CharLength(text.substr(i));
    if (n > 1) {
      out.append(text.data() + i, n);
      i += n;
    } else {
      // The byte starts no well-formed character of several bytes, so it is converted alone and
      // the scan goes on at the very next byte. A lone 0x82, for example, is é in code page 437
      // and goes out as C3 A9.
      out += encodeUtf8(cp437Char(c));
      ++i;
    }
  }
}

// For output without backslash escapes: plain text, error lines, and CSV cells, where
// appendCsvField does the quoting afterwards.
bool noEscape(std::string&, char) {
  return false;
}

// Whether no byte has its top bit set; eight bytes at a time.
bool isAscii(std::string_view text) {
  std::uint64_t bits = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    // memcpy reads the eight bytes at any alignment. Byte order does not matter, because the mask
    // tests the same bit in each byte.
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    bits |= word;
  }
  // The last bytes, up to seven, fall into the lowest byte of bits, which the mask covers as well.
  for (; i < text.size(); ++i) bits |= static_cast<unsigned char>(text[i]);
  return (bits & 0x8080808080808080u) == 0;
}

// Plain text as UTF-8: ASCII as it is, the other bytes as appendUtf8 writes
// them, control characters as their pictures.
void appendPlain(std::string& out, std::string_view text) {
  if (hasControls(text)) {
    appendWithPictures(out, text);
  } else if (isAscii(text)) {
    out += text;
  } else {
    appendUtf8(out, text, noEscape);
  }
}

bool tsvEscape(std::string& out, char c) {
  switch (c) {
    case '\t':
      out += "\\t";
      return true;
    case '\n':
      out += "\\n";
      return true;
    case '\r':
      out += "\\r";
      return true;
    case '\\':
      out += "\\\\";
      return true;
    default:
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
        return true;
      }
      return false;
  }
}

// A TSV value: tsvEscape's escapes, and a C1 control as \xHH of its code.
void appendTsv(std::string& out, std::string_view text) {
  std::size_t from = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (lead != 0xC2 || next < 0x80 || next > 0x9F) continue;
    appendUtf8(out, text.substr(from, i - from), tsvEscape);
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[next >> 4];
    out += kHex[next & 0xF];
    from = i + 2;
    ++i;
  }
  appendUtf8(out, text.substr(from), tsvEscape);
}

bool jsonEscape(std::string& out, char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return true;
    case '\\':
      out += "\\\\";
      return true;
    case '\n':
      out += "\\n";
      return true;
    case '\r':
      out += "\\r";
      return true;
    case '\t':
      out += "\\t";
      return true;
    default:
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
        return true;
      }
      return false;
  }
}

// A value in TSV: a number as it is (the program wrote its digits, which
// need no escape), a text escaped.
void appendTsvValue(std::string& out, const Field& f) {
  if (f.kind == Kind::Number)
    out += f.value;
  else
    appendTsv(out, f.value);
}

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  appendUtf8(out, text, jsonEscape);
  out += '"';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether the text is a JSON number once a zero is put before a leading
// point: -?digits(.digits)?([eE][+-]?digits)?
bool jsonNumberAfterZero(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  const std::size_t intStart = i;
  while (i < t.size() && isDigit(t[i])) ++i;
  const bool hasInt = i > intStart;
  if (i < t.size() && t[i] == '.') {
    ++i;
    const std::size_t fracStart = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    // A point needs a digit after it, so "5." is refused, while ".5" passes without an integer
    // part.
    if (i == fracStart) return false;
  } else if (!hasInt) {
    return false;
  }
  // JSON allows no further digit after a leading zero: "05" and "00.5" are refused, while "0.5"
  // passes because its second character is the point.
  if (hasInt && t[intStart] == '0' && i - intStart > 1 && isDigit(t[intStart + 1])) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    if (i == expStart) return false;
  }
  // The whole text has to be used up, so a trailing blank or letter makes it no number.
  return i == t.size();
}

// A number as the screens print it (".5", "-.5", "1.234568E+07") as a JSON
// number with the same digits; a text that is no number stays a string.
void appendJsonNumber(std::string& out, std::string_view text) {
  if (!jsonNumberAfterZero(text)) {
    appendJsonString(out, text);
    return;
  }
  std::size_t i = 0;
  // The text cannot be empty here, as the test above refuses an empty one, and something follows
  // the minus sign. "-.5" gets its sign, then a zero, then ".5", which gives "-0.5";
  // "1.234568E+07" is copied unchanged.
  if (text[0] == '-') {
    out += '-';
    i = 1;
  }
  if (text[i] == '.') out += '0';
  out.append(text.substr(i));
}

// A list's items as a JSON array: numbers, or objects of name=value pairs.
void appendJsonList(std::string& out, std::string_view list) {
  out += '[';
  for (std::size_t start = 0; start <= list.size() && !list.empty();) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view item = list.substr(start, end - start);
    if (start > 0) out += ',';
    if (item.find('=') == std::string_view::npos) {
      if (item.empty())
        out += "null";
      else
        appendJsonNumber(out, item);
    } else {
      out += '{';
      for (std::size_t p = 0; p <= item.size();) {
        std::size_t q = item.find(',', p);
        if (q == std::string_view::npos) q = item.size();
        const std::string_view pair = item.substr(p, q - p);
        const std::size_t eq = pair.find('=');
        if (p > 0) out += ',';
        appendJsonString(out, pair.substr(0, eq));
        out += ':';
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        if (value.empty())
          out += "null";
        else
          appendJsonNumber(out, value);
        p = q + 1;
      }
      out += '}';
    }
    start = end + 1;
  }
  out += ']';
}

// A JSON string, its control characters as pictures when asked.
void appendJsonText(std::string& out, std::string_view text, bool pictures) {
  if (pictures && hasControls(text)) {
    std::string shown;
    appendWithPictures(shown, text);
    appendJsonString(out, shown);
  } else {
    appendJsonString(out, text);
  }
}

void appendJsonValue(std::string& out, const Field& f, bool pictures) {
  if (f.kind == Kind::List)
    appendJsonList(out, f.value);
  else if (f.kind == Kind::Number && f.value.empty())
    out += "null";
  else if (f.kind == Kind::Number)
    appendJsonNumber(out, f.value);
  else
    appendJsonText(out, f.value, pictures);
}

}  // namespace

// Callers use the value they have just tested right after this call, so it must leave by throwing
// and not return.
void failInput(std::string message) {
  throw InputError{std::move(message)};
}

std::string conditionMessage(const ConditionError& e) {
  // A file that could not be read says which and why.
  if (!e.message.empty()) return e.message;
  switch (e.condition) {
    case Condition::DivisionByZero:
      return "division by zero";
    case Condition::Overflow:
      return "overflow: a value beyond the single-precision range, or 0/0";
    case Condition::IllegalFunctionCall:
      return "illegal function call: the logarithm or square root of a negative number";
    case Condition::InputPastEnd:
      return "the file ends before all its data are read";
    case Condition::TypeMismatch:
      return "a value in the file is not a number";
    case Condition::OutOfMemory:
      return "out of memory";
    default:
      // For the remaining conditions the system's own error text is preferred, and the bare number
      // is the last resort.
      if (e.systemError != 0) return std::strerror(e.systemError);
      return "error number " + std::to_string(e.number());
  }
}

Output::Output(const Streams& streams, std::string command)
    : streams_(streams), command_(std::move(command)) {}

// When an exception ends the command before finish(), the records already completed are still in
// the buffers and are written here. After finish() there is nothing left to do.
Output::~Output() {
  if (!finished_) flush();
}

void Output::setColumns(std::vector<std::string> columns) {
  columns_ = std::move(columns);
  columnFields_.clear();
  groupNames_.clear();
}

void Output::warn(std::string_view input, std::string_view message) {
  failed_ = true;
  err_ += "titralon: ";
  err_ += command_;
  err_ += ": ";
  if (!input.empty()) {
    appendPlain(err_, input);
    err_ += ": ";
  }
  appendPlain(err_, message);
  err_ += '\n';
}

void Output::writeError(std::string_view input, std::string_view message) {
  warn(input, message);
  write(record_, message);
}

void Output::write(const Record& record, std::string_view error) {
  switch (streams_.format) {
    case Format::Plain:
      writePlain(record, error);
      break;
    case Format::Tsv:
      writeTsv(record, error);
      break;
    case Format::Json:
      writeJson(record, error);
      break;
    case Format::Csv:
      // The CSV header has no error column, so a failed input leaves no row and shows on the error
      // stream alone.
      if (error.empty()) writeCsv(record);
      break;
  }
  ++results_;
  flushIfFull();
}

void Output::writePlain(const Record& record, std::string_view error) {
  if (results_ > 0) out_ += '\n';
  // Every value starts in one column: after the longest label that has a
  // value (a group's label stands alone), its colon and a blank.
  std::size_t width = error.empty() ? 0 : std::strlen("error");
  for (std::size_t i = 0; i < record.size(); ++i) {
    const Field& f = record[i];
    if (f.kind != Kind::Group)
      width = std::max(width, f.name.size() + 2 * static_cast<std::size_t>(f.depth));
  }
  const auto line = [&](std::string_view name, int depth, std::string_view value) {
    const auto indent = 2 * static_cast<std::size_t>(depth);
    if (isAscii(name) && isAscii(value) && !hasControls(value) && !hasControls(name)) {
      // Written in one piece: a batch writes some twenty lines per input.
      const std::size_t used = indent + name.size() + 1;
      const std::size_t pad = value.empty() ? 0 : width + 2 > used ? width + 2 - used : 1;
      const std::size_t at = out_.size();
      out_.resize(at + used + pad + value.size() + 1);
      char* p = out_.data() + at;
      std::memset(p, ' ', indent);
      p += indent;
      std::memcpy(p, name.data(), name.size());
      p += name.size();
      *p++ = ':';
      std::memset(p, ' ', pad);
      p += pad;
      std::memcpy(p, value.data(), value.size());
      p[value.size()] = '\n';
      return;
    }
    const std::size_t start = out_.size();
    out_.append(2 * static_cast<std::size_t>(depth), ' ');
    appendPlain(out_, name);
    out_ += ':';
    if (!value.empty()) {
      const std::size_t used = out_.size() - start;
      out_.append(width + 2 > used ? width + 2 - used : 1, ' ');
      appendPlain(out_, value);
    }
    out_ += '\n';
  };
  for (std::size_t i = 0; i < record.size(); ++i) {
    const Field& f = record[i];
    line(f.name, f.depth, f.value);
  }
  if (!error.empty()) line("error", 0, error);
}

// Each table writer calls this before its row and finish() calls it once more, so a command
// without any result still writes its header. The flag keeps it to one.
void Output::header() {
  if (headerWritten_ || (streams_.format != Format::Tsv && streams_.format != Format::Csv)) return;
  headerWritten_ = true;
  if (streams_.format == Format::Csv) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i > 0) out_ += ',';
      scratch_.clear();
      appendUtf8(scratch_, columns_[i], noEscape);
      appendCsvField(out_, scratch_);
    }
    out_ += "\r\n";
    return;
  }
  for (const std::string& c : columns_) {
    appendUtf8(out_, c, tsvEscape);
    out_ += '\t';
  }
  out_ += "error\n";
}

// Finds the first field with the column's name, either at the outer level or inside a group spread
// into columns: an ion under "ions" is found, an element under "composition" is not. This keeps an
// element symbol from being taken for a column. The index is set only when a field is found.
const Field* Output::cellOf(const Record& record, const std::string& column,
                            std::size_t& index) const {
  bool spread = false;  // inside a group spread into columns
  for (std::size_t i = 0; i < record.size(); ++i) {
    const Field& f = record[i];
    // Each outer field sets the state anew, so the spread of one group ends at the next outer
    // field.
    if (f.depth == 0) spread = f.kind == Kind::Group && f.spread == Spread::Columns;
    if (f.name == column && (f.depth == 0 || spread)) {
      index = i;
      return &f;
    }
  }
  return nullptr;
}

bool Output::isColumn(std::string_view name) {
  for (const auto& [known, named] : groupNames_)
    if (known == name) return named;
  bool named = false;
  for (const std::string& c : columns_) named = named || c == name;
  groupNames_.emplace_back(std::string(name), named);
  return named;
}

void Output::writeTsv(const Record& record, std::string_view error) {
  header();
  // The fields a column may name, in order, and how many of them a column
  // would be found at (a group spread into columns that no column names
  // is only the place of its fields).
  cells_.clear();
  std::size_t countable = 0;
  bool spread = false;  // inside a group spread into columns
  for (std::size_t i = 0; i < record.size(); ++i) {
    const Field& f = record[i];
    if (f.depth == 0) spread = f.kind == Kind::Group && f.spread == Spread::Columns;
    if (f.depth > 0 && !spread) continue;
    cells_.push_back(i);
    if (!(f.kind == Kind::Group && f.spread == Spread::Columns) || isColumn(f.name)) ++countable;
  }
  // A batch's records mostly have the fields of the one before in the same
  // order: its map from each column to the place among those fields holds
  // when every column it found is still there and it accounts for every
  // field a column would be found at.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  bool reuse = columnFields_.size() == columns_.size() && mappedCells_ == countable;
  for (std::size_t c = 0; reuse && c < columns_.size(); ++c) {
    const std::size_t k = columnFields_[c];
    reuse = k == kNone || (k < cells_.size() && record[cells_[k]].name == columns_[c]);
  }
  if (!reuse) {
    // Each column is looked for from the place after the last one found,
    // where it nearly always stands; the first field of its name is its cell.
    columnFields_.assign(columns_.size(), kNone);
    taken_.assign(cells_.size(), 0);
    mappedCells_ = 0;
    std::size_t from = 0;
    for (std::size_t c = 0; c < columns_.size() && !cells_.empty(); ++c) {
      for (std::size_t k = 0; k < cells_.size(); ++k) {
        const std::size_t at = (from + k) % cells_.size();
        if (record[cells_[at]].name != columns_[c]) continue;
        std::size_t first = at;
        for (std::size_t j = at; j-- > 0;)
          if (record[cells_[j]].name == columns_[c]) first = j;
        columnFields_[c] = first;
        if (!taken_[first]) {
          taken_[first] = 1;
          ++mappedCells_;
        }
        from = at + 1;
        break;
      }
    }
  }
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const std::size_t index = columnFields_[c] == kNone ? kNone : cells_[columnFields_[c]];
    if (index != kNone && record[index].kind == Kind::Group) {
      const std::size_t end = record.groupEnd(index);
      for (std::size_t i = index + 1; i < end; ++i) {
        if (i > index + 1) out_ += ';';
        appendTsv(out_, record[i].name);
        out_ += '=';
        appendTsvValue(out_, record[i]);
      }
    } else if (index != kNone) {
      appendTsvValue(out_, record[index]);
    }
    out_ += '\t';
  }
  appendTsv(out_, error);
  out_ += '\n';
}

void Output::appendCsvText(std::string& out, std::string_view text) const {
  if (streams_.terminal && hasControls(text))
    appendWithPictures(out, text);
  else
    appendUtf8(out, text, noEscape);
}

void Output::writeCsv(const Record& record) {
  header();
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (c > 0) out_ += ',';
    std::size_t index = 0;
    const Field* found = cellOf(record, columns_[c], index);
    scratch_.clear();
    if (found && found->kind == Kind::Group) {
      const std::size_t end = record.groupEnd(index);
      for (std::size_t i = index + 1; i < end; ++i) {
        if (i > index + 1) scratch_ += ';';
        appendCsvText(scratch_, record[i].name);
        scratch_ += '=';
        appendCsvText(scratch_, record[i].value);
      }
    } else if (found) {
      appendCsvText(scratch_, found->value);
    }
    appendCsvField(out_, guardedCell(scratch_));
  }
  out_ += "\r\n";
}

void Output::writeJson(const Record& record, std::string_view error) {
  out_ += '{';
  bool first = true;
  bool inGroup = false;
  bool firstInGroup = false;
  for (std::size_t i = 0; i < record.size(); ++i) {
    const Field& f = record[i];
    if (inGroup && f.depth == 0) {
      out_ += '}';
      inGroup = false;
    }
    if (f.depth > 0) {
      if (!firstInGroup) out_ += ',';
      firstInGroup = false;
    } else {
      if (!first) out_ += ',';
      first = false;
    }
    appendJsonText(out_, f.name, streams_.terminal);
    out_ += ':';
    if (f.kind == Kind::Group) {
      out_ += '{';
      inGroup = true;
      firstInGroup = true;
    } else {
      appendJsonValue(out_, f, streams_.terminal);
    }
  }
  if (inGroup) out_ += '}';
  if (!error.empty()) {
    if (!first) out_ += ',';
    out_ += "\"error\":";
    appendJsonText(out_, error, streams_.terminal);
  }
  out_ += "}\n";
}

// Called after a complete record, so the buffers are handed over between records and not in the
// middle of one.
void Output::flushIfFull() {
  if (out_.size() >= kFlushAt || err_.size() >= kFlushAt) flush();
}

void Output::flush() {
  // Errors go out first. When either buffer is full both are emptied, so messages do not lag far
  // behind the records they belong to.
  if (!err_.empty()) {
    streams_.err.write(err_.data(), static_cast<std::streamsize>(err_.size()));
    err_.clear();
  }
  if (!out_.empty()) {
    streams_.out.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }
}

int Output::finish() {
  // Writes the header if no row has done so, and has to come before flush() to be included in it.
  header();
  flush();
  streams_.err.flush();
  streams_.out.flush();
  // Tells the destructor that the buffers have been handed over.
  finished_ = true;
  return failed_ ? 1 : 0;
}

}  // namespace titralon::cli
