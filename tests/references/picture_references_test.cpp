// The pictures the other test programs draw, compared with their references. Every picture a
// test writes into the test output folder is listed in tests/data/pictures/INDEX.md, either
// under "Compared" (it must match tests/data/pictures/<name> pixel by pixel within a small
// tolerance) or under "Not compared" with the reason. CTest runs this program after all the
// others.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/platform/gdi/references.h"

namespace picture_references_test {

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  bool bCompared = true;
  // The part of a screen-sized capture that is compared (x, y, width, height); empty for the
  // whole picture.
  std::vector<int> crop;
};

std::string PicturesDir() { return testsupport::ReferenceDataDir() + "/pictures"; }

// The table rows of the index: "| `name.png` | ..." under the headings "## Compared" and
// "## Not compared"; the second column may name the part of the picture that is compared.
std::vector<Entry> ReadIndex() {
  std::vector<Entry> entries;
  std::ifstream in(PicturesDir() + "/INDEX.md");
  bool bCompared = true;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) bCompared = line.find("Not compared") == std::string::npos;
    if (line.rfind("| `", 0) != 0) continue;
    const size_t end = line.find('`', 3);
    if (end == std::string::npos) continue;
    Entry e{line.substr(3, end - 3), bCompared, {}};
    // The second column: "x,y,w,h" or a dash.
    const size_t bar = line.find('|', end);
    if (bar != std::string::npos) {
      int x = 0, y = 0, w = 0, h = 0;
      if (std::sscanf(line.c_str() + bar + 1, " %d,%d,%d,%d", &x, &y, &w, &h) == 4) e.crop = {x, y, w, h};
    }
    entries.push_back(e);
  }
  return entries;
}

std::vector<Entry> ComparedEntries() {
  std::vector<Entry> entries;
  for (const Entry& e : ReadIndex())
    if (e.bCompared) entries.push_back(e);
  return entries;
}

void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

// The pictures the test programs wrote in this build, as paths below the output folder (the
// new-reference folder left out).
std::vector<std::string> WrittenPictures() {
  std::vector<std::string> names;
  const fs::path out = TAVERIX_TEST_OUTPUT;
  if (!fs::exists(out)) return names;
  for (auto it = fs::recursive_directory_iterator(out); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && it->path().filename() == "references") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".png")
      names.push_back(fs::relative(it->path(), out).generic_string());
  }
  return names;
}

class PictureReferenceTest : public testing::TestWithParam<Entry> {};

TEST_P(PictureReferenceTest, MatchesItsReference) {
  const Entry& e = GetParam();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + e.name;
  ASSERT_TRUE(fs::exists(path)) << e.name << " was not drawn: its test did not run in this build, or no longer "
                                << "writes it (then take it out of INDEX.md)";
  using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
  Surface s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << path;
  if (!e.crop.empty()) {
    const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    ASSERT_LE(e.crop[0] + e.crop[2], w) << "the crop of " << e.name << " reaches past the picture";
    ASSERT_LE(e.crop[1] + e.crop[3], h) << "the crop of " << e.name << " reaches past the picture";
    Surface part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.crop[2], e.crop[3]), cairo_surface_destroy);
    cairo_t* cr = cairo_create(part.get());
    cairo_set_source_surface(cr, s.get(), -e.crop[0], -e.crop[1]);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    s = std::move(part);
  }
  EXPECT_TRUE(testsupport::MatchesPictureReference(e.name, s.get()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureReferenceTest, testing::ValuesIn(ComparedEntries()),
                         [](const testing::TestParamInfo<Entry>& info) {
                           std::string s = info.param.name.substr(0, info.param.name.size() - 4);
                           for (char& c : s)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return s;
                         });

TEST(PictureIndexTest, EveryWrittenPictureIsListed) {
  std::map<std::string, bool> listed;
  for (const Entry& e : ReadIndex()) listed[e.name] = e.bCompared;
  for (const std::string& name : WrittenPictures())
    EXPECT_TRUE(listed.count(name)) << name << " is drawn by a test but not listed in tests/data/pictures/INDEX.md";
}

TEST(PictureIndexTest, EveryReferenceIsListedAsCompared) {
  std::map<std::string, bool> listed;
  for (const Entry& e : ReadIndex()) listed[e.name] = e.bCompared;
  ASSERT_FALSE(listed.empty()) << "tests/data/pictures/INDEX.md lists no picture";
  for (auto it = fs::recursive_directory_iterator(PicturesDir()); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file() || it->path().extension() != ".png") continue;
    const std::string name = fs::relative(it->path(), PicturesDir()).generic_string();
    EXPECT_TRUE(listed.count(name) && listed[name]) << name << " is a reference that INDEX.md does not list as compared";
  }
}

}  // namespace

}  // namespace picture_references_test
