// SPDX-License-Identifier: MIT
// The point-set dialogue: points from a file or the keyboard, listed, edited and saved.
#include "points/point_set_screen.h"

#include <cstring>
#include <string>

#include "points/point_file.h"
#include "shell/checked.h"
#include "shell/condition.h"
#include "shell/console_screen.h"
#include "shell/error_trap.h"
#include "shell/palette.h"
#include "shell/text_file.h"

namespace titralon::points {

using namespace palette;

namespace {

constexpr std::string_view kSourceQuestion = "Use data from a file or from the keyboard? (f/k)";
constexpr char kFromFile[] = "f";
constexpr char kEdited[] = "k";
constexpr int kFirstValueColumn = 9;
constexpr int kSecondValueColumn = 24;
constexpr std::string_view kRuler = "_____";

enum class Listing { First, AfterEdit };

class Dialogue {
 public:
  Dialogue(ConsoleScreen& console, const PointSetVariant& variant, PointSet& points)
      : c_(console), v_(variant), p_(points) {}

  bool run() {
    askSource();
    if (p_.source == kFromFile) {
      if (!load()) return false;
    } else {
      enter();
    }
    list(Listing::First);
    if (v_.editAndSave) {
      editLoop();
      save();
    }
    return true;
  }

 private:
  Column& first() { return p_.*v_.first.field; }
  Column& second() { return p_.*v_.second.field; }

  void askSource() {
    switch (v_.source) {
      case SourceQuestion::KeyboardOnly:
        return;
      case SourceQuestion::AfterBlank:
        c_.blankLine();
        [[fallthrough]];
      case SourceQuestion::Prompt:
        p_.source = c_.inputText(kSourceQuestion, QuestionMark::Yes);
        return;
      case SourceQuestion::OwnLine:
        c_.printText(kSourceQuestion, Ending::LineEnd);
        p_.source = c_.inputText("", QuestionMark::Yes);
        return;
    }
  }

  // label(i) = and one number typed after it; i shown as given.
  float askValue(const ColumnSpec& column, float i) {
    c_.printText(column.label);
    c_.printText("(");
    c_.printNumber(i);
    c_.printText(") = ");
    return c_.inputNumber("", QuestionMark::No);
  }

  void refuse(std::string_view message) {
    c_.setColors(kLightRed);
    c_.printText(message, Ending::LineEnd);
    c_.setColors(kWhite);
  }

  void enter() {
    if (v_.header == HeaderKind::KmI) {
      const auto [km, inhibitor] =
          c_.promptedInput<float, float>("Enter Km, [I] :", QuestionMark::No);
      p_.header = {km, inhibitor};
    }
    for (;;) {
      p_.count = c_.inputNumber(v_.countPrompt, QuestionMark::No);
      if (!(p_.count > kMaxPoints)) break;
      refuse("Sorry, 25 points maximum.");
    }
    for (bool heading = true;;) {
      if (heading) {
        c_.printText("Enter data as prompted:", Ending::LineEnd);
        c_.blankLine();
        if (v_.header == HeaderKind::AoBo) {
          const auto [ao, bo] = c_.promptedInput<float, float>("Ao, Bo:", QuestionMark::No);
          p_.header = {ao, bo};
        }
      }
      if (enterPoints()) return;
      heading = v_.fractionRestart == FractionRestart::Heading;
    }
  }

  // Points 1 .. count; false when a fraction of 1 or more restarts the entry.
  bool enterPoints() {
    for (int i = 1; inSet(i, p_.count); ++i) {
      first()[i] = askValue(v_.first, static_cast<float>(i));
      if (v_.fractionRestart != FractionRestart::NoCheck && first()[i] >= 1.0f) {
        c_.printText("The fraction reaction, x, must be less than 1", Ending::LineEnd);
        return false;
      }
      second()[i] = askValue(v_.second, static_cast<float>(i));
    }
    return true;
  }

  bool load() {
    const std::string name = c_.inputText("What is the name of the file", QuestionMark::Yes);
    const std::string quoted = "\"" + name + "\"";
    // The stamp is taken first: should the file change while it is read, the
    // save sees a change rather than missing one.
    const FileStamp stamp = stampOf(name);
    switch (loadPointFile(name, p_, v_)) {
      case LoadOutcome::Loaded:
        loaded_ = LoadedFile{name, stamp};
        return true;
      case LoadOutcome::Missing:
        showErrorMessage(c_, "There is no data file " + quoted + ".");
        return false;
      case LoadOutcome::TooManyPoints:
        showErrorMessage(c_, "The data file " + quoted + " holds more than 25 points.");
        return false;
      case LoadOutcome::NotANumber:
        showErrorMessage(c_, "The data file " + quoted + " holds something that is not a number.");
        return false;
    }
    return false;
  }

  void list(Listing which) {
    for (int i = 0; i < 3; ++i) c_.blankLine();
    c_.printText("Current data file:", Ending::LineEnd);
    if (which == Listing::First) {
      if (v_.header == HeaderKind::AoBo) {
        c_.printText("Ao=");
        c_.printNumber(p_.header[0]);
        c_.printText("  Bo=");
        c_.printNumber(p_.header[1], Ending::LineEnd);
      } else if (v_.header == HeaderKind::KmI) {
        c_.printText("Km=");
        c_.printNumber(p_.header[0]);
        c_.printText("   [I]=");
        c_.printNumber(p_.header[1], Ending::LineEnd);
      }
    }
    c_.printText(which == Listing::First ? v_.firstIndexLabel : v_.afterEditIndexLabel);
    c_.toColumn(kFirstValueColumn);
    c_.printText(v_.first.heading);
    c_.toColumn(kSecondValueColumn);
    c_.printText(v_.second.heading, Ending::LineEnd);
    c_.toColumn(kFirstValueColumn);
    c_.printText(kRuler);
    c_.toColumn(kSecondValueColumn);
    c_.printText(kRuler, Ending::LineEnd);
    for (int i = 1; inSet(i, p_.count); ++i) {
      c_.printNumber(static_cast<float>(i));
      c_.toColumn(kFirstValueColumn);
      c_.printNumber(first()[i]);
      c_.toColumn(kSecondValueColumn);
      c_.printNumber(second()[i], Ending::LineEnd);
    }
  }

  // A y/n key question: every key but "n" is a yes.
  bool answersYes(std::string_view question) { return !c_.keyQuestion(question, {"n"}); }

  void editLoop() {
    while (answersYes("Do you wish to edit the data? (y/n)")) {
      c_.blankLine();
      const float typed =
          c_.inputNumber("Which data point do you wish to change? i=", QuestionMark::No);
      // The slot is the index rounded, halves to even; the prompts show it as typed.
      // Only an index near the slots is rounded, so a large one is refused, not an overflow.
      const int slot = typed > -1.0f && typed < kSlots ? toInt16(typed) : -1;
      if (slot < 0 || slot > kMaxPoints) {
        refuse("Sorry, i must be from 0 to 25.");
        continue;
      }
      first()[slot] = askValue(v_.first, typed);
      second()[slot] = askValue(v_.second, typed);
      p_.source = std::string(kEdited);
      list(Listing::AfterEdit);
    }
  }

  void save() {
    // Points loaded from a file and not edited are never offered for saving.
    if (p_.source == kFromFile) return;
    if (!answersYes("Save data? (y/n)")) return;
    for (;;) {
      c_.blankLine();
      c_.printText("What is the file name: ", Ending::LineEnd);
      const std::string name = c_.inputText("", QuestionMark::Yes);
      if (name.empty()) return;
      // What the question is about; the save checks it again at the last moment.
      const FileStamp asked = stampOf(name);
      if (!mayWriteOver(name)) continue;
      try {
        if (savePointFile(name, p_, v_, asked)) return;
        // Changed since the question: asked again.
      } catch (const ConditionError& e) {
        // The points stay as typed; the name is asked again.
        std::string reason = "Cannot write ";
        reason.append(name).append(": ");
        reason.append(e.systemError != 0  ? std::strerror(e.systemError)
                      : e.message.empty() ? "cannot be written"
                                          : fileReason(e));
        refuse(reason);
      }
    }
  }

  // Before a save writes over a file the points did not come from, or over
  // the one they came from that has changed on disk since, asks first: "y"
  // writes over it, "n" asks for another name, any other key is ignored.
  bool mayWriteOver(const std::string& name) {
    const std::string quoted = "\"" + name + "\"";
    std::string problem;
    switch (whatSavingOverwrites(name, loaded_)) {
      case Overwrite::Nothing:
      case Overwrite::SameFile:
        return true;
      case Overwrite::AnotherFile:
        problem = "The file " + quoted + " already exists.";
        break;
      case Overwrite::ChangedSinceLoaded:
        problem = "The file " + quoted + " has changed on disk since it was read.";
        break;
    }
    refuse(problem + " Replace it? (y/n)");
    for (;;) {
      const std::string key = c_.waitForKey();
      if (key == "y" || key == "Y") return true;
      if (key == "n" || key == "N") return false;
    }
  }

  ConsoleScreen& c_;
  const PointSetVariant& v_;
  PointSet& p_;
  std::optional<LoadedFile> loaded_;  // the file the points were loaded from
};

}  // namespace

bool pointSetDialogue(ConsoleScreen& console, PointSetUse use, PointSet& points) {
  return Dialogue(console, variantOf(use), points).run();
}

}  // namespace titralon::points
