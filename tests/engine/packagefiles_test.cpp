// The package files the build makes ("physics.dat", "chemistry.dat" beside the programs): every
// entry the presets name is there and reads back through the program's own reader, the
// metafiles hold vector records, every preset and set inserted by its palette command comes
// out whole, a missing package says so and inserts nothing, the generators give the same
// bytes every time, and contact sheets of all pictures and sets are drawn for the eye.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/geometry/objectpackage.h"
#include "objects/geometry/packageloadgroup.h"
#include "objects/geometry/packagepicture.h"
#include "platform/core/file.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/imagecodec.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/printer.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"
#include "tools/apparatussets/apparatussets.h"
#include "tools/objpackage/packagewriter.h"
#include "tools/physicspictures/render.h"

namespace packagefiles_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;
using mousetest::MouseTest;

// The build folder: the program folder of the programs built beside the tests.
fs::path BuildFolder() { return fs::path(TAVERIX_TEST_OUTPUT).parent_path(); }
fs::path SourceFolder() { return fs::path(TAVERIX_TEST_DATA).parent_path().parent_path(); }

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

DWORD U32At(const Bytes& b, size_t at) {
  return DWORD(b[at]) | DWORD(b[at + 1]) << 8 | DWORD(b[at + 2]) << 16 | DWORD(b[at + 3]) << 24;
}

// The names of a package's directory, in order.
std::vector<std::string> DirectoryNames(const Bytes& package) {
  std::vector<std::string> names;
  const int n = (int)U32At(package, 10);
  for (int i = 0; i < n; ++i) {
    const char* p = reinterpret_cast<const char*>(package.data() + 18 + 50 * i);
    names.emplace_back(p, strnlen(p, 42));
  }
  return names;
}

// The entry as the program's reader finds it by name; empty when it gives 0.
Bytes ReadEntry(const fs::path& package, const std::string& name) {
  CFile file;
  const DWORD n = OpenPackageEntry(file, package.string().c_str(), name.c_str());
  Bytes data(n);
  if (n > 0 && file.Read(data.data(), n) != n) data.clear();
  if (file.m_hFile != CFile::hFileNull) file.Close();
  return data;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The presets of the type table: the picture presets, then the sets.
struct Preset {
  int nType;
  std::string entry;  // GBK
  double scale;       // 0 for a set
};
std::vector<Preset> Presets(bool bSets) {
  std::vector<Preset> out;
  for (const ObjectTypeEntry& row : g_ObjectTypeTable) {
    std::unique_ptr<CDrawObject> o(CreateObjectByTypeId(row.m_nTypeId));
    if (auto* p = dynamic_cast<CDrawObject_Geometry_Package_Picture*>(o.get()); p != nullptr && !bSets)
      out.push_back({row.m_nTypeId, p->GetPackageEntryName(), p->GetPackageScale()});
    if (auto* s = dynamic_cast<CDrawObject_Geometry_Package_LoadGroup*>(o.get()); s != nullptr && bSets)
      out.push_back({row.m_nTypeId, s->GetPackageEntryName(), 0});
  }
  return out;
}

bool IsJpegEntry(const std::string& name) { return PackageEntryExtension(name.c_str()).CompareNoCase(".jpg") == 0; }

// The metafile's records: how many draw vector shapes or text, and how many carry pixels.
struct RecordCounts {
  int nVector = 0, nPixels = 0;
};
RecordCounts CountRecords(const Bytes& emf) {
  RecordCounts c;
  for (size_t at = 0; at + 8 <= emf.size();) {
    const DWORD type = U32At(emf, at), size = U32At(emf, at + 4);
    if (size < 8 || at + size > emf.size()) break;
    switch (type) {
      case EMR_POLYBEZIER:
      case EMR_POLYGON:
      case EMR_POLYLINE:
      case EMR_ELLIPSE:
      case EMR_RECTANGLE:
      case EMR_ROUNDRECT:
      case EMR_POLYBEZIER16:
      case EMR_POLYGON16:
      case EMR_POLYLINE16:
      case EMR_EXTTEXTOUTW:
      case EMR_EXTTEXTOUTA:
      case EMR_ARC:
      case EMR_LINETO: ++c.nVector; break;
      case EMR_BITBLT:
      case EMR_STRETCHBLT:
      case EMR_STRETCHDIBITS:
      case EMR_SETDIBITSTODEVICE: ++c.nPixels; break;
      default: break;
    }
    at += size;
  }
  return c;
}

// The bounding box of what is not white on a white canvas, read from its bits: the sheets are
// large.
CRect InkOf(const uitest::KitCanvas& c) {
  GdiFlush();
  CRect r(c.cx, c.cy, -1, -1);
  for (int y = 0; y < c.cy; ++y)
    for (int x = 0; x < c.cx; ++x) {
      const BYTE* p = c.Bits() + (size_t(y) * c.cx + x) * 4;
      if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF) continue;
      r.left = std::min<LONG>(r.left, x);
      r.top = std::min<LONG>(r.top, y);
      r.right = std::max<LONG>(r.right, x + 1);
      r.bottom = std::max<LONG>(r.bottom, y + 1);
    }
  return r;
}

// The canvas as a PNG in the test output folder, from its bits.
void SaveSheet(const uitest::KitCanvas& c, const char* pszName) {
  GdiFlush();
  DecodedImage img;
  ASSERT_TRUE(img.Allocate(c.cx, c.cy));
  for (size_t i = 0; i < size_t(c.cx) * c.cy; ++i) {
    std::memcpy(&img.pixels[i * 4], c.Bits() + i * 4, 3);
    img.pixels[i * 4 + 3] = 255;
  }
  const fs::path path = fs::path(TAVERIX_TEST_OUTPUT) / pszName;
  EXPECT_EQ(EncodeImageFile(img, "image/png", path.string().c_str()), ImageStatus::Ok);
}

class PackageFilesTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    savedProgramDir = GetProgramDirectory();
    SetProgramDirectory((BuildFolder().string() + "/").c_str());
    AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT) {
      boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    SetProgramDirectory(savedProgramDir.c_str());
    MouseTest::TearDown();
  }
  std::string savedProgramDir;
  std::vector<std::string> boxes;
};

TEST_F(PackageFilesTest, EveryPresetsEntryIsInItsPackageAndReadsBackThroughTheReader) {
  for (bool bSets : {false, true}) {
    const fs::path package = BuildFolder() / (bSets ? "chemistry.dat" : "physics.dat");
    const Bytes bytes = ReadAll(package);
    ASSERT_GE(bytes.size(), 18u) << package;
    testsupport::KeepFuzzSeed("fuzz_package_seeds", bSets ? "shipped-chemistry.dat" : "shipped-physics.dat", bytes);
    EXPECT_EQ(U32At(bytes, 14), bytes.size()) << "the total size is the file's length";
    const std::vector<Preset> presets = Presets(bSets);
    ASSERT_EQ(presets.size(), bSets ? 22u : 63u);
    // Exactly the table's entries, under their own spelling.
    std::vector<std::string> names = DirectoryNames(bytes), wanted;
    for (const Preset& p : presets) wanted.push_back(p.entry);
    std::sort(names.begin(), names.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(names, wanted);
    // Every entry holds the bytes of the file its manifest line names, as the generator made it.
    std::vector<PackageWriterEntry> sources;
    std::string error;
    ASSERT_TRUE(ReadPackageManifest(
        (SourceFolder() / "resources/packages" / (bSets ? "chemistry.manifest" : "physics.manifest")).string(), sources,
        error, (BuildFolder() / "packages" / (bSets ? "chemistry" : "physics")).string()))
        << error;
    ASSERT_EQ(sources.size(), presets.size());
    for (const PackageWriterEntry& e : sources)
      EXPECT_EQ(ReadEntry(package, e.strName), e.data) << GbkToUtf8(e.strName);
    int nJpeg = 0;
    for (const Preset& p : presets) {
      SCOPED_TRACE(GbkToUtf8(p.entry));
      const Bytes data = ReadEntry(package, p.entry);
      ASSERT_FALSE(data.empty());
      EXPECT_EQ(ReadEntry(package, Lower(p.entry)), data) << "found ignoring case";
      if (bSets) {
        EXPECT_EQ(std::string(data.begin() + 6, data.begin() + 26), "Sorvanta ObjectGroup");
      } else if (IsJpegEntry(p.entry)) {
        ++nJpeg;
        DecodedImage img;
        ASSERT_EQ(DecodeImage(data.data(), data.size(), img), ImageStatus::Ok);
        EXPECT_EQ(img.format, ImageFormat::Jpeg);
        EXPECT_EQ(img.dpiX, 96.0);
      } else {
        ASSERT_EQ(DetectImageFormat(data.data(), data.size()), ImageFormat::Emf);
        const RecordCounts c = CountRecords(data);
        EXPECT_GE(c.nVector, 2);
        EXPECT_EQ(c.nPixels, 0) << "a metafile entry holds a picture";
      }
    }
    if (!bSets) {
      EXPECT_EQ(nJpeg, 14);
    }
  }
}

TEST_F(PackageFilesTest, EveryPhysicsPresetInsertedByItsCommandDecodesTakesItsScaledSizeAndDraws) {
  const std::vector<Preset> presets = Presets(false);
  const fs::path package = BuildFolder() / "physics.dat";
  int n = 0;
  for (const tagInsertCommandEntry& e : g_ConstructionTable) {
    const auto it =
        std::find_if(presets.begin(), presets.end(), [&](const Preset& p) { return p.nType == (int)e.nTypeId; });
    if (it == presets.end()) continue;
    SCOPED_TRACE(GbkToUtf8(it->entry));
    OnConstructionCommand(&E(), e.nCommand);
    auto* p = dynamic_cast<CDrawObject_Geometry_Physics_Package_Picture*>(E().GetSelection().GetPending());
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetImage(), nullptr);
    // The natural size is the picture's own, as a plain picture of the same bytes takes it.
    const Bytes data = ReadEntry(package, it->entry);
    CDrawObject_Geometry_Picture plain;
    ASSERT_TRUE(plain.LoadFromMemory(data.data(), (DWORD)data.size()));
    EXPECT_EQ(p->m_nWidth, (LONG)(it->scale * plain.m_nWidth));
    EXPECT_EQ(p->m_nHeight, (LONG)(it->scale * plain.m_nHeight));
    // A few centimetres on the page.
    EXPECT_GE(p->m_nWidth, 1500);
    EXPECT_LE(p->m_nWidth, 10000);
    EXPECT_GE(p->m_nHeight, 1000);
    EXPECT_LE(p->m_nHeight, 10000);
    Click(ClientOf(CPoint(1000, 1000)));
    ASSERT_EQ(E().GetSelection().GetPending(), nullptr);
    // Drawn alone on a canvas, it leaves ink inside its frame.
    geomtest::CGeomTestEngine engine(96.0 / 2540);
    std::unique_ptr<CDrawObject> copy(CreateObjectByTypeId(e.nTypeId));
    copy->CopyFrom(p);
    auto* pCopy = static_cast<CGeometryObject*>(copy.get());
    engine.Place(pCopy, 100, 100);
    uitest::KitCanvas canvas(420, 420, RGB(255, 255, 255));
    {
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      pCopy->Render(&g);
    }
    // Its ink fills most of its frame and stays within it.
    CRect frame(100, 100, 100 + p->m_nWidth, 100 + p->m_nHeight);
    engine.DocRectToCanvas(frame);
    const CRect ink = InkOf(canvas);
    ASSERT_FALSE(ink.IsRectEmpty()) << "nothing drawn";
    EXPECT_GE(ink.left, frame.left - 2);
    EXPECT_GE(ink.top, frame.top - 2);
    EXPECT_LE(ink.right, frame.right + 2);
    EXPECT_LE(ink.bottom, frame.bottom + 2);
    EXPECT_GE(ink.Width() * ink.Height(), frame.Width() * frame.Height() / 3);
    ++n;
  }
  EXPECT_EQ(n, 63);
  EXPECT_TRUE(boxes.empty());
  EXPECT_MODEL_VALID(E());
}

TEST_F(PackageFilesTest, EveryApparatusSetInsertedByItsCommandUnpacksItsApparatusWithTheLastAtTheClick) {
  const std::vector<Preset> sets = Presets(true);
  int n = 0;
  for (const tagInsertCommandEntry& e : g_ConstructionTable) {
    if (std::none_of(sets.begin(), sets.end(), [&](const Preset& p) { return p.nType == (int)e.nTypeId; })) continue;
    SCOPED_TRACE(e.nCommand);
    g_bUnknownContent = 0;
    const int nFront = (int)E().m_arrFrontObjects.GetSize();
    OnConstructionCommand(&E(), e.nCommand);
    ASSERT_NE(dynamic_cast<CDrawObject_Geometry_Package_LoadGroup*>(E().GetSelection().GetPending()), nullptr);
    EXPECT_EQ(g_bUnknownContent, 0) << "the set holds content the reader does not know";
    const CPoint at(2000 + (n % 2) * 2000, 3000);
    Click(ClientOf(at));
    ASSERT_EQ(E().GetSelection().GetPending(), nullptr);
    // The figure comes last: it is selected, where the click placed the set, with at least
    // two pieces of apparatus, all in the document, and no set object stays.
    auto* pGroup = dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(E().m_arrFrontObjects[E().m_arrFrontObjects.GetSize() - 1], pGroup);
    const CPoint placed = ClientOf(CPoint(pGroup->m_x, pGroup->m_y + E().GetLineTop(pGroup->m_nAnchorLine)));
    EXPECT_LE(std::abs(placed.x - ClientOf(at).x), 1);
    EXPECT_LE(std::abs(placed.y - ClientOf(at).y), 1);
    EXPECT_GE(pGroup->GetDependentCount(), 2);
    EXPECT_EQ((int)E().m_arrFrontObjects.GetSize(), nFront + pGroup->GetDependentCount() + 1);
    for (int i = 0; i < pGroup->GetDependentCount(); ++i) {
      const int nType = pGroup->GetDependent(i)->GetObjectType();
      EXPECT_TRUE(nType >= 4001 && nType <= 4499) << "not an apparatus: " << nType;
    }
    ++n;
  }
  EXPECT_EQ(n, 22);
  EXPECT_TRUE(boxes.empty());
  EXPECT_MODEL_VALID(E());
}

TEST_F(PackageFilesTest, AMissingPackageSaysSoAndInsertsNothing) {
  const fs::path empty = fs::temp_directory_path() / ("packagefiles_" + std::to_string(::getpid()));
  fs::create_directories(empty);
  SetProgramDirectory((empty.string() + "/").c_str());
  for (UINT nCommand : {41800u, 43901u}) {
    boxes.clear();
    const int nFront = (int)E().m_arrFrontObjects.GetSize();
    OnConstructionCommand(&E(), nCommand);
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    EXPECT_EQ((int)E().m_arrFrontObjects.GetSize(), nFront);
    const std::string file = nCommand == 41800u ? "physics.dat" : "chemistry.dat";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "系统文件" + empty.string() + "/" + file + "无法打开!");
  }
  fs::remove_all(empty);
}

// The packages as the build makes them, made again here: the same bytes each time, and the
// same as the files beside the programs.
Bytes MakePhysicsPackage(const fs::path& folder) {
  fs::create_directories(folder);
  for (const PhysicsPicture& pic : PhysicsPictures()) {
    Bytes data;
    EXPECT_TRUE(RenderPhysicsPicture(pic, data)) << pic.pszFile;
    std::ofstream(folder / pic.pszFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), (std::streamsize)data.size());
  }
  std::vector<PackageWriterEntry> entries;
  std::string error;
  Bytes out;
  EXPECT_TRUE(ReadPackageManifest((SourceFolder() / "resources/packages/physics.manifest").string(), entries, error,
                                  folder.string()))
      << error;
  EXPECT_TRUE(BuildObjectPackage(entries, out, error)) << error;
  return out;
}

Bytes MakeChemistryPackage(const fs::path& folder) {
  fs::create_directories(folder);
  for (const ApparatusSet& set : ApparatusSets()) EXPECT_TRUE(WriteApparatusSet(set, (folder / set.pszFile).c_str()));
  std::vector<PackageWriterEntry> entries;
  std::string error;
  Bytes out;
  EXPECT_TRUE(ReadPackageManifest((SourceFolder() / "resources/packages/chemistry.manifest").string(), entries, error,
                                  folder.string()))
      << error;
  EXPECT_TRUE(BuildObjectPackage(entries, out, error)) << error;
  return out;
}

TEST_F(PackageFilesTest, TheGeneratorsGiveTheSameBytesEveryTime) {
  const fs::path folder = fs::temp_directory_path() / ("packagefiles_gen_" + std::to_string(::getpid()));
  const Bytes physics1 = MakePhysicsPackage(folder / "p1"), physics2 = MakePhysicsPackage(folder / "p2");
  const Bytes chemistry1 = MakeChemistryPackage(folder / "c1"), chemistry2 = MakeChemistryPackage(folder / "c2");
  fs::remove_all(folder);
  ASSERT_FALSE(physics1.empty());
  ASSERT_FALSE(chemistry1.empty());
  EXPECT_TRUE(physics1 == physics2);
  EXPECT_TRUE(chemistry1 == chemistry2);
  EXPECT_TRUE(physics1 == ReadAll(BuildFolder() / "physics.dat")) << "the build's physics.dat differs";
  EXPECT_TRUE(chemistry1 == ReadAll(BuildFolder() / "chemistry.dat")) << "the build's chemistry.dat differs";
  EXPECT_TRUE(boxes.empty());
}

// Contact sheets for the eye: every picture at 100 % and 200 %, every set on a page.
void DrawPictureSheet(int nZoom, const char* pszName) {
  const double dScale = 96.0 / 2540 * nZoom / 100;
  geomtest::CGeomTestEngine engine(dScale);
  const int nCell = 9500, nColumns = 8;
  const std::vector<Preset> presets = Presets(false);
  const int nRows = ((int)presets.size() + nColumns - 1) / nColumns;
  uitest::KitCanvas canvas((int)(nCell * nColumns * dScale), (int)(nCell * nRows * dScale), RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  std::vector<std::unique_ptr<CDrawObject>> keep;
  int i = 0;
  for (const Preset& p : presets) {
    std::unique_ptr<CDrawObject> o(CreateObjectByTypeId(p.nType));
    auto* pPicture = dynamic_cast<CDrawObject_Geometry_Package_Picture*>(o.get());
    ASSERT_TRUE(pPicture->InitAfterInsert(nullptr));
    engine.Place(pPicture, (i % nColumns) * nCell + (nCell - pPicture->m_nWidth) / 2,
                 (i / nColumns) * nCell + (nCell - pPicture->m_nHeight) / 2);
    pPicture->Render(&g);
    keep.push_back(std::move(o));
    ++i;
  }
  SaveSheet(canvas, pszName);
}

TEST_F(PackageFilesTest, ContactSheetsOfAllPicturesAndSets) {
  DrawPictureSheet(100, "package_physics_100.png");
  DrawPictureSheet(200, "package_physics_200.png");
  // Each set inserted into an empty document and its first page printed; the part of the page
  // the set takes goes into its cell.
  const int nCellW = 560, nCellH = 420, nColumns = 4;
  uitest::KitCanvas sheet(nCellW * nColumns, nCellH * 6, RGB(255, 255, 255));
  int i = 0;
  for (const tagInsertCommandEntry& e : g_ConstructionTable) {
    if (e.nCommand < 43901 || e.nCommand > 43938) continue;
    Fresh();
    OnConstructionCommand(&E(), e.nCommand);
    ASSERT_NE(E().GetSelection().GetPending(), nullptr);
    Click(ClientOf(CPoint(2000, 1000)));
    uitest::KitCanvas page(900, 1200, RGB(255, 255, 255));
    CPrintInfo info;
    SetPrintPageRange(&E(), &page.dc, &info);
    info.m_nCurPage = 1;
    E().DrawDocument(&page.dc, &info);
    const CRect ink = InkOf(page);
    sheet.dc.BitBlt((i % nColumns) * nCellW, (i / nColumns) * nCellH, nCellW, nCellH, &page.dc, ink.left - 10,
                    ink.top - 10, SRCCOPY);
    ++i;
  }
  EXPECT_EQ(i, 22);
  SaveSheet(sheet, "package_chemistry_sets.png");
  EXPECT_TRUE(boxes.empty());
}

}  // namespace

}  // namespace packagefiles_test
