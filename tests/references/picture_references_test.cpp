// The pictures the other test programs draw, compared with their references. Every picture a
// test writes into the test output folder is listed in tests/data/pictures/INDEX.md, either
// under "Compared" (it must match tests/data/pictures/<name> pixel by pixel within a small
// tolerance) or under "Not compared" with the reason. CTest runs this program after all the
// others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/platform/gdi/references.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  bool bCompared = true;
};

std::string PicturesDir() { return testsupport::ReferenceDataDir() + "/pictures"; }

// The table rows of the index: "| `name.png` | ..." under the headings "## Compared" and
// "## Not compared".
std::vector<Entry> ReadIndex() {
  std::vector<Entry> entries;
  std::ifstream in(PicturesDir() + "/INDEX.md");
  bool bCompared = true;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) bCompared = line.find("Not compared") == std::string::npos;
    if (line.rfind("| `", 0) != 0) continue;
    const size_t end = line.find('`', 3);
    if (end == std::string::npos) continue;
    entries.push_back({line.substr(3, end - 3), bCompared});
  }
  return entries;
}

std::vector<std::string> ComparedNames() {
  std::vector<std::string> names;
  for (const Entry& e : ReadIndex())
    if (e.bCompared) names.push_back(e.name);
  return names;
}

// The pictures the test programs wrote in this build (the new-reference folder left out).
std::vector<std::string> WrittenPictures() {
  std::vector<std::string> names;
  const fs::path out = TAVERIX_TEST_OUTPUT;
  if (!fs::exists(out)) return names;
  for (const auto& f : fs::directory_iterator(out))
    if (f.is_regular_file() && f.path().extension() == ".png") names.push_back(f.path().filename().string());
  return names;
}

class PictureReferenceTest : public testing::TestWithParam<std::string> {};

TEST_P(PictureReferenceTest, MatchesItsReference) {
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + GetParam();
  ASSERT_TRUE(fs::exists(path)) << GetParam() << " was not drawn: its test did not run in this build, or no longer "
                                << "writes it (then take it out of INDEX.md)";
  EXPECT_TRUE(testsupport::MatchesPictureFile(GetParam(), path));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureReferenceTest, testing::ValuesIn(ComparedNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string s = info.param.substr(0, info.param.size() - 4);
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
  for (const auto& f : fs::directory_iterator(PicturesDir())) {
    if (f.path().extension() != ".png") continue;
    const std::string name = f.path().filename().string();
    EXPECT_TRUE(listed.count(name) && listed[name]) << name << " is a reference that INDEX.md does not list as compared";
  }
}

}  // namespace
