/*
 * Compares a test's result with a stored reference and turns the outcome into a gtest assertion
 * result. A match deletes what an earlier failure left in the new-reference folder; a mismatch or
 * a missing reference writes the result there and names the path in the message. Text is compared
 * byte for byte, pictures pixel by pixel within a tolerance, after both are unpacked into the same
 * word format. A PNG file is loaded and then takes the same path as a surface in memory.
 */
#include "tests/support/platform/gdi/references.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// A missing file and an empty one both yield an empty string; bFound is what tells them apart.
std::string ReadText(const std::string& path, bool& bFound) {
  std::ifstream in(path, std::ios::binary);
  bFound = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Creates the folders on the way, since relpath may have subfolders, and replaces what an earlier
// run wrote. Returns the full path for the failure message.
std::string WriteNew(const std::string& relpath, const std::string& text) {
  const fs::path p = fs::path(NewReferenceDir()) / relpath;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  return p.string();
}

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  for (std::string line; std::getline(ss, line);) v.push_back(line);
  return v;
}

// The first differing lines of two texts, with a line of context before them.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = Lines(expected), b = Lines(actual);
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::ostringstream os;
  os << "first difference at line " << i + 1 << ":\n";
  if (i > 0) os << "    " << a[i - 1] << "\n";
  for (size_t k = i; k < std::min(a.size(), i + 3); ++k) os << "  - " << a[k] << "\n";
  for (size_t k = i; k < std::min(b.size(), i + 3); ++k) os << "  + " << b[k] << "\n";
  return os.str();
}

// Pixels of an image surface as 0xAARRGGBB words, row by row (RGB24 taken as opaque).
std::vector<uint32_t> Pixels(cairo_surface_t* s, int& w, int& h) {
  // Cairo may hold drawing back, so the surface has to be flushed before its memory is read
  // directly.
  cairo_surface_flush(s);
  w = cairo_image_surface_get_width(s);
  h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const bool bOpaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<uint32_t> v(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The stride counts bytes and may exceed w * 4, so the row is found in bytes first and only
      // then indexed in pixels.
      uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
      // The top byte of an RGB24 pixel is undefined; forcing it to FF keeps it from counting as a
      // difference in alpha.
      v[static_cast<size_t>(y) * w + x] = bOpaque ? (p | 0xFF000000u) : p;
    }
  return v;
}

// The largest difference over the four channels, alpha included, not their sum: 0xFF102030 against
// 0xFF10282F differs by 8 and 1, which gives 8.
int ChannelDistance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 32; shift += 8)
    d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return d;
}

// The difference picture: the new picture faded to a fifth of its contrast, changed pixels red.
void WriteDifference(const std::string& path, const std::vector<uint32_t>& next, const std::vector<bool>& changed,
                     int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      uint32_t out = 0xFFFF0000u;
      if (!changed[i]) {
        out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          const uint32_t c = (next[i] >> shift) & 0xFF;
          // Shrinks the distance from white to a fifth: 0 becomes 204 and 255 stays 255, so the
          // red marks stand out even on dark pictures.
          out |= (255 - (255 - c) / 5) << shift;
        }
      }
      reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] = out;
    }
  // The pixels were written behind cairo's back; it has to be told before it uses the surface
  // again.
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// A result that matches again leaves no stale new copy behind for the accept script.
void ForgetNew(const std::string& relpath) {
  const fs::path p = fs::path(NewReferenceDir()) / relpath;
  // With an error code, remove does not throw; usually there is nothing to delete, and that is no
  // reason to fail a matching test.
  std::error_code ec;
  fs::remove(p, ec);
  if (p.extension() == ".png") {
    fs::path d = p;
    // Turns name.png into name.diff.png, the name the picture comparison gives its difference
    // picture.
    d.replace_extension(".diff.png");
    fs::remove(d, ec);
  }
}

}  // namespace

std::string ReferenceDataDir() { return TAVERIX_TEST_DATA; }
std::string NewReferenceDir() { return std::string(TAVERIX_TEST_OUTPUT) + "/references"; }

testing::AssertionResult MatchesTextReference(const std::string& relpath, const std::string& actual) {
  bool bFound = false;
  const std::string expected = ReadText(ReferenceDataDir() + "/" + relpath, bFound);
  // bFound is needed as well: an empty result would otherwise equal the empty text read for a
  // missing reference.
  if (bFound && expected == actual) {
    ForgetNew(relpath);
    return testing::AssertionSuccess();
  }
  const std::string newPath = WriteNew(relpath, actual);
  if (!bFound)
    return testing::AssertionFailure() << "no reference tests/data/" << relpath << "; the result is in " << newPath
                                       << " (scripts/accept-references takes it once looked at)";
  return testing::AssertionFailure() << "tests/data/" << relpath << " differs; the new result is in " << newPath
                                     << "\n" << FirstDifference(expected, actual);
}

testing::AssertionResult MatchesPictureReference(const std::string& name, cairo_surface_t* pSurface,
                                                 PictureTolerance tol) {
  const std::string relpath = "pictures/" + name;
  const fs::path newPath = fs::path(NewReferenceDir()) / relpath;
  const std::string refPath = ReferenceDataDir() + "/" + relpath;
  auto writeNew = [&] {
    fs::create_directories(newPath.parent_path());
    cairo_surface_write_to_png(pSurface, newPath.c_str());
  };
  cairo_surface_t* ref = fs::exists(refPath) ? cairo_image_surface_create_from_png(refPath.c_str()) : nullptr;
  // Loading from a PNG returns a surface in an error state rather than null, so the status is
  // checked too and the surface is destroyed even then. A reference that cannot be read is
  // reported like a missing one.
  if (ref == nullptr || cairo_surface_status(ref) != CAIRO_STATUS_SUCCESS) {
    if (ref != nullptr) cairo_surface_destroy(ref);
    writeNew();
    return testing::AssertionFailure() << "no reference tests/data/" << relpath << "; the picture is in "
                                       << newPath.string() << " (scripts/accept-references takes it once looked at)";
  }
  int w = 0, h = 0, rw = 0, rh = 0;
  const std::vector<uint32_t> next = Pixels(pSurface, w, h);
  const std::vector<uint32_t> old = Pixels(ref, rw, rh);
  // Both pictures are copied into vectors by now, so the reference can be released ahead of the
  // several returns below.
  cairo_surface_destroy(ref);
  // The sizes must agree before the loop below, which uses one index for both vectors.
  if (w != rw || h != rh) {
    writeNew();
    return testing::AssertionFailure() << "tests/data/" << relpath << " is " << rw << "x" << rh << ", the new picture "
                                       << w << "x" << h << ": " << newPath.string();
  }
  std::vector<bool> changed(next.size(), false);
  int nChanged = 0, nWorst = 0;
  for (size_t i = 0; i < next.size(); ++i) {
    const int d = ChannelDistance(next[i], old[i]);
    nWorst = std::max(nWorst, d);
    // The limit itself still passes: with a tolerance of 8 a distance of 8 is accepted and 9
    // counts as changed. nWorst covers accepted pixels as well.
    if (d > tol.nTolerance) {
      changed[i] = true;
      ++nChanged;
    }
  }
  if (nChanged <= tol.nMaxPixels) {
    ForgetNew(relpath);
    return testing::AssertionSuccess();
  }
  writeNew();
  std::string diffPath = newPath.string();
  // Swaps the last four characters, so the name has to end in ".png" for the difference picture to
  // land where ForgetNew looks for it.
  diffPath.replace(diffPath.size() - 4, 4, ".diff.png");
  WriteDifference(diffPath, next, changed, w, h);
  return testing::AssertionFailure() << "tests/data/" << relpath << ": " << nChanged << " pixels differ by more than "
                                     << tol.nTolerance << " (at most " << nWorst << "); new picture "
                                     << newPath.string() << ", difference " << diffPath;
}

testing::AssertionResult MatchesPictureFile(const std::string& name, const std::string& pngPath,
                                            PictureTolerance tol) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(pngPath.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return testing::AssertionFailure() << "cannot read the picture " << pngPath;
  }
  // The result is kept in a variable so that the surface, owned here, can be destroyed before
  // returning; the comparison itself does not release it.
  testing::AssertionResult r = MatchesPictureReference(name, s, tol);
  cairo_surface_destroy(s);
  return r;
}

}  // namespace testsupport
