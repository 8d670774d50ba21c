// SPDX-License-Identifier: MIT
#pragma once

// The whole screen the headless program leaves for menu item 26 with these
// counts (C, H, O, N, Cl and Br; I, F and P 0), recorded once from the
// enumeration that weighs every combination (seconds for the larger
// molecules), so the faster weighing of the lightest ones is held to it.

#include <string_view>

namespace titralon::test {

struct RecordedIsotopeScreen {
  std::string_view keys;  // from the main menu
  std::string_view screen;
};

inline constexpr RecordedIsotopeScreen kRecordedIsotopeScreens[] = {
    {"26\r2\r6\r1\r\r\r\r\r\r\r",
     R"( 55            1.135898E-23
 54            1.904765E-19
 53            1.708759E-15
 52            8.675401E-12
 51            2.38436E-08
 50            2.888655E-05
 49            4.651902E-03
 48            .2148839
 47            2.314483
 46            100
 ____         _________

 Mass         Abundance


 Composition:
 C  2 , H  6 , N  0 , O  1 , Cl  0 , Br  0 , I  0 , F  0 , P  0

High precision mass of molecular ion =  46.04187



Press 'c' to continue, press 'm' to return to main menu:


)"},
    {"26\r60\r100\r20\r10\r4\r4\r\r\r\r",
     R"( 1746          815.0212
 1745          1382.491
 1744          1070.3
 1743          1689.919
 1742          856.7988
 1741          1281.571
 1740          380.8112
 1739          546.5377
 1738          71.94804
 1737          100
 ____         _________

 Mass         Abundance


 Composition:
 C  60 , H  100 , N  10 , O  20 , Cl  4 , Br  4 , I  0 , F  0 , P  0

High precision mass of molecular ion =  1736.26



Press 'c' to continue, press 'm' to return to main menu:


)"},
    {"26\r150\r150\r30\r30\r30\r30\r\r\r\r",
     R"( 6277          1.592327E+07
 6276          9852414
 6275          1722551
 6274          1037047
 6273          136821.9
 6272          80155.49
 6271          7095.316
 6270          4045.151
 6269          180.2267
 6268          100
 ____         _________

 Mass         Abundance


 Composition:
 C  150 , H  150 , N  30 , O  30 , Cl  30 , Br  30 , I  0 , F  0 , P  0

High precision mass of molecular ion =  6267.729



Press 'c' to continue, press 'm' to return to main menu:


)"},
    // Single precision overflows here (C(400, 25) in the first carbon pass):
    // the pattern from the double-precision engine, the same as mpmath's
    // (accurate_isotope_references.h).
    {"26\r200\r400\r50\r50\r20\r20\r\r\r\r",
     R"( 6590          4530243
 6589          2412699
 6588          736749.1
 6587          367793.8
 6586          87101.05
 6585          40660.93
 6584          6658.501
 6583          2898.956
 6582          247.0165
 6581          100
 ____         _________

 Mass         Abundance


 Composition:
 C  200 , H  400 , N  50 , O  50 , Cl  20 , Br  20 , I  0 , F  0 , P  0

High precision mass of molecular ion =  6580.773



Press 'c' to continue, press 'm' to return to main menu:


)"},
    {"26\r100\r200\r40\r40\r10\r10\r\r\r\r",
     R"( 3749          114245.2
 3748          105972
 3747          41749.84
 3746          36866.31
 3745          10698.28
 3744          9019.333
 3743          1713.786
 3742          1383.239
 3741          129.0789
 3740          100
 ____         _________

 Mass         Abundance


 Composition:
 C  100 , H  200 , N  40 , O  40 , Cl  10 , Br  10 , I  0 , F  0 , P  0

High precision mass of molecular ion =  3740.356



Press 'c' to continue, press 'm' to return to main menu:


)"},
};

}  // namespace titralon::test
