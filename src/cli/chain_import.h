// SPDX-License-Identifier: MIT
#pragma once

// Adding the rows of an import to the end of a compounds chain: every file
// of it saved, or none.

#include <string>
#include <vector>

namespace titralon::compounds {
class Chain;
}  // namespace titralon::compounds

namespace titralon::cli {

class CompoundRows;

// Where one file's share of the import went: compounds first .. first +
// count - 1 of the file.
struct Placed {
  std::string file;
  int first = 0;
  int count = 0;
};

// Adds the compounds of the rows after the last compound of the chain's
// first file with room, 60 to a file, each file saved as the compounds
// screens save (ours on top of what another instance added meanwhile).
// Returns where they went, file by file. When a file cannot be saved, the
// files saved before it are taken back (our compounds removed, a file the
// import made removed) and the failure raised as the import's error (an
// InputError), naming any file that could not be taken back because someone
// wrote it since.
std::vector<Placed> importIntoChain(CompoundRows& rows, compounds::Chain& chain);

}  // namespace titralon::cli
