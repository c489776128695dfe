// The physics presets and apparatus sets through the engine, on packages made by the package
// writer in a program folder of the test's own: each palette command leaves its preset
// waiting (a picture read from "physics.dat", a set's objects read from "chemistry.dat"), a
// click places it, a set's objects enter the document and no set remains; a document holding
// preset pictures opens again without the packages; a set entry that is no object group, or a
// damaged one, says so and leaves nothing; the palette's button images never open a package.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/commandobjectimage.h"
#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/geometry/packageloadgroup.h"
#include "objects/geometry/packagepicture.h"
#include "platform/core/msgbox.h"
#include "tests/support/engine/group_testfile.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/objects/geometry/picture_bytes.h"
#include "tests/support/seedcorpus.h"
#include "tools/objpackage/packagewriter.h"

namespace packagepresets_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;
using mousetest::MouseTest;

bool IsPresetCommand(UINT n) { return (n >= 41800 && n <= 41889) || (n >= 43901 && n <= 43938); }

// A group file of two rectangles, grouped.
Bytes GroupFileBytes(const fs::path& path) {
  auto doc = painttest::MakeDocument(nullptr, 800, 600, {{"x\r", painttest::FONT_SONG}});
  CGeometryCombo* pGroup = enginetest::AddRectangleGroup(*doc, {POINT{100, 100}, POINT{900, 300}}, 600, 400);
  EXPECT_TRUE(WriteObjectGroupFile(*doc, pGroup, path.string().c_str()));
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PackagePresetsTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    folder = fs::temp_directory_path() / ("packagepresets_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    savedProgramDir = GetProgramDirectory();
    SetProgramDirectory((folder.string() + "/").c_str());
    AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT) {
      boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    SetProgramDirectory(savedProgramDir.c_str());
    fs::remove_all(folder);
    MouseTest::TearDown();
  }
  // The package, kept as a seed of the package harness under the name seed when given.
  void WritePackage(const char* name, const std::vector<PackageWriterEntry>& entries, const char* seed = nullptr) {
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(BuildObjectPackage(entries, bytes, error)) << error;
    if (seed != nullptr) testsupport::KeepFuzzSeed("fuzz_package_seeds", seed, bytes);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
  }
  // Packages holding every preset's and set's entry: a small metafile or JPEG for each
  // picture, the two-rectangle group for each set.
  void WriteFullPackages() {
    const Bytes emf = picturetest::MakeEmf();
    const Bytes jpeg = picturetest::MakePicture(64, 48, 96, u"image/jpeg");
    const Bytes group = GroupFileBytes(folder / "group.svo");
    std::vector<PackageWriterEntry> physics, chemistry;
    for (const ObjectTypeEntry& row : g_ObjectTypeTable) {
      std::unique_ptr<CDrawObject> o(CreateObjectByTypeId(row.m_nTypeId));
      if (auto* p = dynamic_cast<CDrawObject_Geometry_Package_Picture*>(o.get())) {
        const bool bJpeg = PackageEntryExtension(p->GetPackageEntryName()).CompareNoCase(".jpg") == 0;
        physics.push_back({p->GetPackageEntryName(), bJpeg ? jpeg : emf});
      } else if (auto* s = dynamic_cast<CDrawObject_Geometry_Package_LoadGroup*>(o.get())) {
        chemistry.push_back({s->GetPackageEntryName(), group});
      }
    }
    WritePackage("physics.dat", physics);
    WritePackage("chemistry.dat", chemistry);
  }

  fs::path folder;
  std::string savedProgramDir;
  std::vector<std::string> boxes;
};

TEST_F(PackagePresetsTest, EveryPaletteCommandInsertsItsPresetAndTheDocumentOpensWithoutThePackages) {
  WriteFullPackages();
  int nPictures = 0, nSets = 0, n = 0;
  for (const tagInsertCommandEntry& e : g_ConstructionTable) {
    if (!IsPresetCommand(e.nCommand)) continue;
    SCOPED_TRACE(e.nCommand);
    const int nFrontBefore = (int)E().m_arrFrontObjects.GetSize();
    OnConstructionCommand(&E(), e.nCommand);
    CDrawObject* p = E().GetSelection().GetPending();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObjectType(), (int)e.nTypeId);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, LookupObjectClass(e.nTypeId)->m_lpszClassName);
    const bool bSet = dynamic_cast<CDrawObject_Geometry_Package_LoadGroup*>(p) != nullptr;
    Click(ClientOf(CPoint(1500 + (n % 8) * 2000, 2000 + (n / 8) * 2500)));
    ++n;
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    if (bSet) {
      // The set was deleted by its placement: its two rectangles and their group took its place.
      EXPECT_EQ((int)E().m_arrFrontObjects.GetSize(), nFrontBefore + 3);
      EXPECT_NE(dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected()), nullptr);
      ++nSets;
    } else {
      auto* pPicture = dynamic_cast<CDrawObject_Geometry_Physics_Package_Picture*>(p);
      ASSERT_NE(pPicture, nullptr);
      EXPECT_NE(pPicture->GetImage(), nullptr);
      EXPECT_TRUE(InFrontList(p));
      ++nPictures;
    }
  }
  EXPECT_EQ(nPictures, 63);
  EXPECT_EQ(nSets, 22);
  EXPECT_TRUE(boxes.empty());
  for (int i = 0; i < (int)E().m_arrFrontObjects.GetSize(); ++i) {
    const int nType = static_cast<CDrawObject*>(E().m_arrFrontObjects[i])->GetObjectType();
    EXPECT_FALSE(nType >= 5001 && nType <= 5038) << "a set stayed in the document";
  }
  EXPECT_MODEL_VALID(E());

  // Without the packages the document opens with every preset picture, as the same class and
  // with its own bytes.
  const Bytes before = enginetest::DocumentBytes(E());
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "preset-pictures.svf", before);
  fs::remove(folder / "physics.dat");
  fs::remove(folder / "chemistry.dat");
  enginetest::ExpectReopensIdentical(E(), "packagepresets");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PackagePresetsTest, ASetEntryThatIsNoGoodGroupSaysSoAndLeavesNothing) {
  const Bytes group = GroupFileBytes(folder / "group.svo");
  Bytes damaged = group;
  damaged.resize(group.size() - 20);
  WritePackage("chemistry.dat",
               {{"装置制取氧气.SVO", {'n', 'o'}}, {"装置排水法收集氢气.svo", damaged}, {"装置制取二氧化碳.SVO", group}},
               "chemistry.dat");
  const struct {
    UINT command;
    std::string box;  // "" for none
  } cases[] = {
      {43901, "装置制取氧气.SVO不是有效的Sorvanta图形文件！"},
      {43902, "damaged"},
      {43903, ""},  // not in the package: no message
      {43905, "none, inserted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    boxes.clear();
    const int nFront = (int)E().m_arrFrontObjects.GetSize();
    OnConstructionCommand(&E(), c.command);
    if (c.box == "none, inserted") {
      EXPECT_NE(E().GetSelection().GetPending(), nullptr);
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    EXPECT_EQ((int)E().m_arrFrontObjects.GetSize(), nFront);
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else if (c.box == "damaged") {
      // The document reader's message for a file cut short, naming the entry.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find("装置排水法收集氢气.SVO"), std::string::npos) << boxes[0];
      EXPECT_EQ(boxes[0].find("不是有效的"), std::string::npos) << boxes[0];
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.box);
    }
  }
}

TEST_F(PackagePresetsTest, ThePalettesButtonImagesNeverOpenAPackage) {
  WriteFullPackages();
  for (UINT nCommand : {41800u, 41804u, 41889u, 43901u, 43938u}) {
    std::vector<DWORD> px(16 * 15, 0x12345678);
    EXPECT_FALSE(DrawCommandObjectImage(nCommand, 16, 15, px.data())) << nCommand;
    for (DWORD p : px) ASSERT_EQ(p, 0x12345678u) << nCommand;
  }
  fs::remove(folder / "physics.dat");
  EXPECT_FALSE(DrawCommandObjectImage(41800, 16, 15, std::vector<DWORD>(16 * 15).data()));
  EXPECT_TRUE(boxes.empty());
}

}  // namespace

}  // namespace packagepresets_test
