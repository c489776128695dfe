// The apparatus sets of the chemistry package: each built in code from the apparatus classes
// as a school textbook draws that experiment, and written as an object-group file.
#pragma once

#include <vector>

class CSetBuilder;

struct ApparatusSet {
  const char* pszFile;  // the generator's output file
  void (*pfnBuild)(CSetBuilder& b);
};

const std::vector<ApparatusSet>& ApparatusSets();

// Builds the set in a new document and writes its object-group file to pszPath; false (after
// the writer's message) when the file cannot be written.
bool WriteApparatusSet(const ApparatusSet& set, const char* pszPath);
