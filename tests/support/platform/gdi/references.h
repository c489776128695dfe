// Reference results the tests compare with: text dumps and pictures committed under
// tests/data/. A result that differs (or has no reference yet) is written under
// <test output>/references/ with the same relative path, beside a difference picture for
// pictures, so that scripts/accept-references can copy it over the reference once a person
// has looked at it.
#pragma once

#include <gtest/gtest.h>

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace testsupport {

// Where the references live (tests/data) and where new results go.
std::string ReferenceDataDir();
std::string NewReferenceDir();

// Compares the text with tests/data/<relpath>; the failure shows the first differing lines.
testing::AssertionResult MatchesTextReference(const std::string& relpath, const std::string& actual);

// How far two pictures may differ: channels within nTolerance count as equal, and at most
// nMaxPixels pixels may differ beyond it.
struct PictureTolerance {
  int nTolerance = 8;
  int nMaxPixels = 0;
};

// Compares an image surface (ARGB32 or RGB24) or a PNG file with tests/data/pictures/<name>.
// On a difference the new picture and <name>.diff.png (changed pixels red over a faded copy)
// are written under the new-reference folder.
testing::AssertionResult MatchesPictureReference(const std::string& name, cairo_surface_t* pSurface,
                                                 PictureTolerance tol = {});
testing::AssertionResult MatchesPictureFile(const std::string& name, const std::string& pngPath,
                                            PictureTolerance tol = {});

}  // namespace testsupport
