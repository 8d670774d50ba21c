// SPDX-License-Identifier: MIT
// Tests of the point-set dialogue.
#include "points/point_set_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "point_set_session.h"
#include "points/point_set.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::points;
namespace {

using Dialogue = DialogueRun;

// Plays typed keys into the point-set dialogue and checks both what the screen shows and what ends
// up in the points. A Dialogue runs its key string while it is being constructed, so the
// expectations after it look at a finished run. The run stops when the dialogue returns or the
// keys run out, and several strings end just before a question, whose row is then the last one
// shown. Source, count and value answers end with \r, while the edit and save questions take a
// single key. Screens that may have scrolled are read upwards from the cursor instead of from row
// 1.
const std::string kSource = "Use data from a file or from the keyboard? (f/k)";
const std::string kEdit = "Do you wish to edit the data? (y/n)";
const std::string kFraction = "The fraction reaction, x, must be less than 1";
const std::string kRuler = "        _____          _____";

TEST(PointSetDialogue, CountsAboveTwentyFiveAreRefusedInLightRed) {
  // 26 and 25.5 are refused and 0 is accepted, after which the first n declines the edit and the
  // second declines saving. Refusing 25.5 shows that the count is not cut to 25 before it is
  // compared.
  Dialogue d{PointSetUse::XYPairs, "k\r26\r25.5\r0\rnn"};
  EXPECT_TRUE(d.completed);
  EXPECT_TRUE(d.loaded);
  // This use puts a line end after the source question, so its "? k" has a row of its own; the
  // FractionTime screens below keep both on one row.
  d.session.expectRows(1, {
                              kSource,
                              "? k",
                              "How many data pairs:26",
                              "Sorry, 25 points maximum.",
                              "How many data pairs:25.5",
                              "Sorry, 25 points maximum.",
                              "How many data pairs:0",
                              "Enter data as prompted:",
                              "",
                              "",
                              "",
                              "",
                              // A count of 0: no point is entered or listed.
                              "Current data file:",
                              " i       x(i)           y(i)",
                              kRuler,
                              kEdit,
                              "Save data? (y/n)",
                              "",
                          });
  // The message is 25 characters long, so exactly its own cells have colour 12. Row 5 shows that
  // the colours are back at 7 on 0 before the count is asked again.
  EXPECT_EQ(d.session.colourRuns(4), "1-25 12/0, 26-80 7/0");
  EXPECT_EQ(d.session.colourRuns(5), "1-80 7/0");
  EXPECT_EQ(d.points.count, 0.0f);
}

TEST(PointSetDialogue, TwentyFivePointsAreAccepted) {
  std::string keys = "k\r25\r";
  // The values run 1, 2, then 2, 4, then 3, 6 and so on up to 25, 50: y is twice x, so a shifted
  // or swapped entry would show.
  for (int i = 1; i <= 25; ++i) keys += std::to_string(i) + "\r" + std::to_string(2 * i) + "\r";
  Dialogue d{PointSetUse::XYPairs, keys + "nn"};
  EXPECT_TRUE(d.completed);
  EXPECT_EQ(d.points.count, 25.0f);
  // Points are numbered from 1, so the last of 25 sits in slot 25 and the arrays need 26 slots.
  EXPECT_EQ(d.points.x[25], 25.0f);
  EXPECT_EQ(d.points.y[25], 50.0f);
  // Fifty value prompts have pushed the first rows off the screen, so the end of the listing is
  // compared.
  d.expectEnding(
      {" 24      24             48", " 25      25             50", kEdit, "Save data? (y/n)", ""});
}

TEST(PointSetDialogue, FractionTimeRestartsAtTheHeadingAfterAFractionOfOne) {
  // The 1 typed for x( 2 ) throws the entry back to the first point: .5 and 10 are replaced by .2
  // and 5, while the count of 2 is kept and not asked again. No key is left for the edit question,
  // so the run stops there.
  Dialogue d{PointSetUse::FractionTime, "k\r2\r.5\r10\r1\r.2\r5\r-.4\r20\r"};
  d.session.expectRows(1, {
                              kSource + "? k",
                              "How many data points:2",
                              "Enter data as prompted:",
                              "",
                              "x( 1 ) = .5",
                              "t( 1 ) = 10",
                              "x( 2 ) = 1",
                              kFraction,
                              "Enter data as prompted:",
                              "",
                              "x( 1 ) = .2",
                              "t( 1 ) = 5",
                              // Below 1, negative ones included, is taken.
                              "x( 2 ) = -.4",
                              "t( 2 ) = 20",
                              "",
                              "",
                              "",
                              "Current data file:",
                              " i       x(i)           t(i)",
                              kRuler,
                              " 1       .2             5",
                              " 2      -.4             20",
                              kEdit,
                              "",
                          });
  EXPECT_EQ(d.points.x[2], -0.4f);
  EXPECT_EQ(d.points.t[2], 20.0f);
}

// Count 2, then Ao and Bo on one line, then x = .5, t = 10 and the refused x = 1, then the full
// set again as .5, 10 and .2, 30. It stops at the edit question, so a test can append its own
// answer.
const std::string kSecondOrderEntry = "k\r2\r.1,.2\r.5\r10\r1\r.5\r10\r.2\r30\r";

TEST(PointSetDialogue, FractionTimeWithAoBoRestartsAtPointOneAndListsAoAndBo) {
  Dialogue d{PointSetUse::FractionTimeWithAoBo, kSecondOrderEntry};
  d.session.expectRows(1, {
                              kSource + "? k",
                              "How many data points:2",
                              "Enter data as prompted:",
                              "",
                              "Ao, Bo:.1,.2",
                              "x( 1 ) = .5",
                              "t( 1 ) = 10",
                              "x( 2 ) = 1",
                              kFraction,
                              // Nothing is printed again; Ao and Bo stay.
                              "x( 1 ) = .5",
                              "t( 1 ) = 10",
                              "x( 2 ) = .2",
                              "t( 2 ) = 30",
                              "",
                              "",
                              "",
                              "Current data file:",
                              "Ao= .1   Bo= .2",
                              "i        x(i)           t(i)",
                              kRuler,
                              " 1       .5             10",
                              " 2       .2             30",
                              kEdit,
                              "",
                          });
  // The pair lands in header slots 0 and 1, the same two that hold Km and [I] for the inhibitor
  // use, so what they mean depends on the use.
  EXPECT_EQ(d.points.header[0], 0.1f);
  EXPECT_EQ(d.points.header[1], 0.2f);
}

TEST(PointSetDialogue, AnEditShowsTheIndexAsTypedAndChangesTheRoundedSlot) {
  // 2.5 rounds to slot 2 (halves to even); no fraction check on an edit.
  Dialogue d{PointSetUse::FractionTimeWithAoBo, kSecondOrderEntry + "y2.5\r1.5\r40\r"};
  // The y acts without Enter; 2.5, 1.5 and 40 are then the index, x and t. The new listing shows
  // point 2 changed from .2 and 30.
  d.expectEnding({
      kEdit,
      "",
      "Which data point do you wish to change? i=2.5",
      "x( 2.5 ) = 1.5",
      "t( 2.5 ) = 40",
      "",
      "",
      "",
      // After an edit: no Ao line, and the index label is " i".
      "Current data file:",
      " i       x(i)           t(i)",
      kRuler,
      " 1       .5             10",
      " 2       1.5            40",
      kEdit,
      "",
  });
  EXPECT_EQ(d.points.x[2], 1.5f);
  EXPECT_EQ(d.points.t[2], 40.0f);
  // Rounding halves up would have put the 1.5 here and left slot 2 at .2.
  EXPECT_EQ(d.points.x[3], 0.0f);
  EXPECT_EQ(d.points.source, "k");
}

TEST(PointSetDialogue, FractionTimeTypedOnlyAsksNoSourceAndOffersNoEdit) {
  // The first key is already the count. After the refused 1 in x( 2 ), entry starts over at x( 1 )
  // with the same count.
  Dialogue d{PointSetUse::FractionTimeTypedOnly, "2\r.1\r5\r1\r.1\r5\r.2\r10\r"};
  // The keys end with the t of point 2, so a return here means that nothing is asked after the
  // listing.
  EXPECT_TRUE(d.completed);
  d.session.expectRows(1, {
                              "How many data points:2",
                              "Enter data as prompted:",
                              "",
                              "x( 1 ) = .1",
                              "t( 1 ) = 5",
                              "x( 2 ) = 1",
                              kFraction,
                              "x( 1 ) = .1",
                              "t( 1 ) = 5",
                              "x( 2 ) = .2",
                              "t( 2 ) = 10",
                              "",
                              "",
                              "",
                              "Current data file:",
                              "i        x(i)           t(i)",
                              kRuler,
                              " 1       .1             5",
                              " 2       .2             10",
                              "",
                          });
}

TEST(PointSetDialogue, VelocitySubstrateTakesCapitalFAsKeyboardAndCapitalNAsAnEdit) {
  // F does not match the lower-case f and so leads to typed entry; N does not match n and so opens
  // the edit, where 1 is the index, .5 the new Vo and 2 the new [S].
  Dialogue d{PointSetUse::VelocitySubstrate, "F\r2\r2\r1\r4\r3\rN1\r.5\r2\r"};
  // The index heading is " i" in the first listing and "i" after the edit, the reverse of the
  // FractionTimeWithAoBo screens.
  d.expectEnding({
      " i       Vo(i)          [S](i)",
      kRuler,
      " 1       2              1",
      " 2       4              3",
      kEdit,
      "",
      "Which data point do you wish to change? i=1",
      "Vo( 1 ) = .5",
      "[S]( 1 ) = 2",
      "",
      "",
      "",
      "Current data file:",
      "i        Vo(i)          [S](i)",
      kRuler,
      " 1       .5             2",
      " 2       4              3",
      kEdit,
      "",
  });
  EXPECT_EQ(d.points.vo[1], 0.5f);
  EXPECT_EQ(d.points.s[1], 2.0f);
}

TEST(PointSetDialogue, InhibitorAsksKmAndIBeforeTheCount) {
  Dialogue d{PointSetUse::VelocitySubstrateWithKmI, "k\r1.5,2\r2\r2\r1\r4\r3\r"};
  d.session.expectRows(1, {
                              "",
                              kSource + "? k",
                              "Enter Km, [I] :1.5,2",
                              "How many data points:2",
                              "Enter data as prompted:",
                              "",
                              "Vo( 1 ) = 2",
                              "[S]( 1 ) = 1",
                              "Vo( 2 ) = 4",
                              "[S]( 2 ) = 3",
                              "",
                              "",
                              "",
                              "Current data file:",
                              "Km= 1.5    [I]= 2",
                              " i       Vo(i)          [S](i)",
                              kRuler,
                              " 1       2              1",
                              " 2       4              3",
                              kEdit,
                              "",
                          });
  EXPECT_EQ(d.points.header[0], 1.5f);
  EXPECT_EQ(d.points.header[1], 2.0f);
}

TEST(PointSetDialogue, OnlyLowerCaseFLoads) {
  // The capital, the whole word, the empty line and k all lead to typed entry. The keys then run
  // out at the count prompt, which is enough to tell the two paths apart.
  for (const char* answer : {"F", "file", "", "k"}) {
    SCOPED_TRACE(answer);
    Dialogue d{PointSetUse::FractionTime, std::string(answer) + "\r"};
    d.session.expectRows(1, {kSource + "? " + answer, "How many data points:"});
  }
  // Blanks around the answer do not count: this still asks for a file name, although the leading
  // blank is echoed as typed.
  Dialogue d{PointSetUse::FractionTime, " f \r"};
  d.session.expectRows(1, {kSource + "?  f", "What is the name of the file? "});
}

TEST(PointSetDialogue, AnEditIndexOutsideTheSlotsStoresNothingAndAsksAgain) {
  // One point, 1 and 2, is entered and four edits are tried. 26 is past the last slot, -.6 rounds
  // to -1, and 40000 is beyond a 16-bit integer yet gets the same message; 0 is in range and takes
  // 7 and 8.
  Dialogue d{PointSetUse::XYPairs, "k\r1\r1\r2\ry26\ry-.6\ry40000\ry0\r7\r8\r"};
  d.expectEnding({
      "Which data point do you wish to change? i=-.6",
      "Sorry, i must be from 0 to 25.",
      kEdit,
      "",
      "Which data point do you wish to change? i=40000",
      "Sorry, i must be from 0 to 25.",
      kEdit,
      "",
      // Slot 0 belongs to no point: it is changed but not listed.
      "Which data point do you wish to change? i=0",
      "x( 0 ) = 7",
      "y( 0 ) = 8",
      "",
      "",
      "",
      "Current data file:",
      " i       x(i)           y(i)",
      kRuler,
      " 1       1              2",
      kEdit,
      "",
  });
  // The 20 rows listed end on the cursor's row, so 18 rows up is the second of them, the message
  // for -.6, and its 30 characters alone are coloured.
  EXPECT_EQ(d.session.colourRuns(d.cursorRow() - 18), "1-30 12/0, 31-80 7/0");
  EXPECT_EQ(d.points.x[0], 7.0f);
  EXPECT_EQ(d.points.y[0], 8.0f);
  // Point 1 must keep its value, or index 0 would have been taken for the first point.
  EXPECT_EQ(d.points.x[1], 1.0f);
}

}  // namespace
}  // namespace titralon::test
