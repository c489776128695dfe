// Object packages and the preset pictures read from them: the package writer's layout, the
// entry look-up (names ignoring the case of ASCII letters only, offsets checked against the
// total size and the file, unterminated names, short directories), the messages of a missing,
// damaged or wrong-version package, the manifest the writer program reads, and a preset
// picture inserted from a package (its extension, bytes and scaled frame). Packages are made
// by the writer from pictures made in code.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/samplesetup.h"
#include "model/typetable.h"
#include "objects/geometry/objectpackage.h"
#include "objects/geometry/packageloadgroup.h"
#include "objects/geometry/packagepicture.h"
#include "platform/core/file.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "tests/support/objects/geometry/picture_bytes.h"
#include "tests/support/seedcorpus.h"
#include "tools/objpackage/packagewriter.h"

namespace objectpackage_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

void PutU32At(Bytes& b, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = BYTE(v >> (8 * i));
}

Bytes Package(const std::vector<PackageWriterEntry>& entries) {
  Bytes out;
  std::string error;
  EXPECT_TRUE(BuildObjectPackage(entries, out, error)) << error;
  return out;
}

class ObjectPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/objectpackage_test_XXXXXX";
    const char* p = mkdtemp(tmpl);
    ASSERT_NE(p, nullptr);
    folder = p;
    savedProgramDir = GetProgramDirectory();
    SetProgramDirectory((folder.string() + "/").c_str());
  }
  void TearDown() override {
    SetProgramDirectory(savedProgramDir.c_str());
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    return path;
  }
  // The entry's bytes as OpenPackageEntry finds them; empty when it gives 0.
  Bytes Find(const std::string& path, const char* name) {
    CFile file;
    const DWORD n = OpenPackageEntry(file, path.c_str(), name);
    Bytes got;
    if (n > 0 && file.GetPosition() + n > file.GetLength()) {
      got = Text("<a length beyond the file>");
    } else if (n > 0) {
      got.resize(n);
      if (file.Read(got.data(), n) != n) got = Text("<a short read>");
    }
    file.Abort();
    return got;
  }

  fs::path folder;
  std::string savedProgramDir;
  CMessageBoxRecorder boxes;
};

// ---- The layout and the look-up ----

TEST_F(ObjectPackageTest, TheWriterLaysOutHeaderDirectoryAndDataInOrder) {
  const Bytes pkg = Package({{"a.emf", Text("AAA")}, {"\xB5\xE7\xB5\xC6.JPG", Text("BB")}});
  ASSERT_EQ(pkg.size(), 18u + 2 * 50 + 5);
  EXPECT_EQ(std::string(pkg.begin(), pkg.begin() + 6), "SVOPKG");
  const Bytes header(pkg.begin() + 6, pkg.begin() + 18);
  const Bytes want{0, 0, 0, 1, 2, 0, 0, 0, 123, 0, 0, 0};
  EXPECT_EQ(header, want);
  // Record 1: the GBK name padded with NULs, data right after the directory.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pkg.data() + 68)), "\xB5\xE7\xB5\xC6.JPG");
  EXPECT_EQ(pkg[68 + 41], 0);
  EXPECT_EQ(pkg[68 + 42], 118 + 3);
  EXPECT_EQ(pkg[68 + 46], 2);
  EXPECT_EQ(std::string(pkg.end() - 5, pkg.end()), "AAABB");
  // The same entries give the same bytes.
  EXPECT_EQ(Package({{"a.emf", Text("AAA")}, {"\xB5\xE7\xB5\xC6.JPG", Text("BB")}}), pkg);
}

TEST_F(ObjectPackageTest, NamesAreFoundIgnoringTheCaseOfAsciiLettersOnly) {
  // B0 41 and B0 61 are two GBK characters whose trail bytes look like 'A' and 'a'.
  const std::string path =
      Write("p.dat",
            Package({{"\xB5\xE7\xB5\xC6.JPG", Text("lamp")}, {"\xB0\x41", Text("upper")}, {"Set.SVO", Text("set")}}));
  const struct {
    const char* name;
    std::string want;
  } cases[] = {
      {"\xB5\xE7\xB5\xC6.JPG", "lamp"},
      {"\xB5\xE7\xB5\xC6.jpg", "lamp"},
      {"set.svo", "set"},
      {"SET.SVO", "set"},
      {"\xB0\x41", "upper"},
      {"\xB0\x61", ""},
      {"\xB5\xE7\xB5\xC6", ""},
      {"Set.SVO.", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(path, c.name), Text(c.want)) << GbkToUtf8(c.name);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ObjectPackageTest, EntriesOutsideTheAllowedRangeAreRefusedWithoutAMessage) {
  // One entry of 4 bytes at the end of a 72-byte file (offset 68); its offset, length and the
  // total size are then bent.
  const Bytes good = Package({{"x", Text("DATA")}});
  ASSERT_EQ(good.size(), 72u);
  const struct {
    const char* what;
    DWORD offset, length, total;
    bool found;
  } cases[] = {
      {"as written", 68, 4, 72, true},
      {"offset 17", 17, 4, 72, false},
      {"offset 18, inside the directory", 18, 4, 72, true},
      {"offset equal to the total size", 68, 4, 68, true},
      {"offset beyond the total size", 68, 4, 67, false},
      {"a negative offset", 0x80000044, 4, 0xFFFFFFFF, false},
      {"length beyond the file", 68, 5, 72, false},
      {"a huge length", 68, 0xFFFFFFF0, 72, false},
      {"an empty entry", 68, 0, 72, false},
  };
  for (const auto& c : cases) {
    Bytes pkg = good;
    PutU32At(pkg, 14, c.total);
    PutU32At(pkg, 18 + 42, c.offset);
    PutU32At(pkg, 18 + 46, c.length);
    const Bytes got = Find(Write("bent.dat", pkg), "x");
    EXPECT_EQ(got, c.found ? Bytes(pkg.begin() + c.offset, pkg.begin() + c.offset + c.length) : Bytes()) << c.what;
  }
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ObjectPackageTest, ShortDirectoriesAndUnterminatedNamesFindNothing) {
  const std::string name41(41, 'N');
  const Bytes good = Package({{"a", Text("1")}, {name41, Text("2")}});
  ASSERT_EQ(Find(Write("good.dat", good), name41.c_str()), Text("2"));

  // The second name fills all 42 bytes: no NUL, no match, even for its first 41 bytes.
  Bytes unterminated = good;
  unterminated[68 + 41] = 'N';
  EXPECT_TRUE(Find(Write("u.dat", unterminated), name41.c_str()).empty());
  EXPECT_TRUE(Find(Write("u.dat", unterminated), (name41 + "N").c_str()).empty());
  // Not even the record's offset and length end it: nothing is read past the record.
  std::fill(unterminated.begin() + 68, unterminated.begin() + 118, 'N');
  EXPECT_TRUE(Find(Write("u.dat", unterminated), std::string(60, 'N').c_str()).empty());

  // A count beyond what the file holds, or a negative one; a file cut inside the directory.
  Bytes many = good;
  PutU32At(many, 10, 0x7FFFFFFF);
  EXPECT_EQ(Find(Write("m.dat", many), "a"), Text("1"));
  EXPECT_TRUE(Find(Write("m.dat", many), "missing").empty());
  Bytes negative = good;
  PutU32At(negative, 10, 0xFFFFFFFF);
  EXPECT_TRUE(Find(Write("n.dat", negative), "a").empty());
  const Bytes cut(good.begin(), good.begin() + 18 + 50 + 20);
  EXPECT_TRUE(Find(Write("c.dat", cut), name41.c_str()).empty());
  EXPECT_TRUE(Find(Write("h.dat", Bytes(good.begin(), good.begin() + 12)), "a").empty());
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ObjectPackageTest, MissingDamagedAndWrongVersionPackagesSaySoWithThePath) {
  const Bytes good = Package({{"a", Text("1")}});
  Bytes lower = good;
  for (int i = 0; i < 6; ++i) lower[i] = (BYTE)std::tolower(lower[i]);
  Bytes magic = good;
  magic[5] = 'X';
  Bytes version = good;
  version[9] = 2;
  const struct {
    const char* file;
    Bytes bytes;
    const char* message;  // "" for none
  } cases[] = {
      {"lower.dat", lower, ""},
      {"missing.dat", {}, "系统文件%s无法打开!"},
      {"magic.dat", magic, "系统文件%s已损坏!"},
      {"short.dat", Bytes(good.begin(), good.begin() + 4), "系统文件%s已损坏!"},
      {"version.dat", version, "系统文件%s版本不正确!"},
  };
  for (const auto& c : cases) {
    boxes.Clear();
    const std::string path = c.bytes.empty() ? (folder / c.file).string() : Write(c.file, c.bytes);
    const Bytes got = Find(path, "a");
    if (*c.message == '\0') {
      EXPECT_EQ(got, Text("1")) << c.file;
      EXPECT_EQ(boxes.Count(), 0u) << c.file;
      continue;
    }
    EXPECT_TRUE(got.empty()) << c.file;
    ASSERT_EQ(boxes.Count(), 1u) << c.file;
    CString want;
    want.Format(c.message, path.c_str());
    EXPECT_EQ(boxes.Last().text, std::string(want)) << c.file;
    EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_OK);
  }
}

// ---- The writer ----

TEST_F(ObjectPackageTest, TheWriterRefusesNamesTheProgramCouldNotFind) {
  const struct {
    std::vector<PackageWriterEntry> entries;
    bool ok;
  } cases[] = {
      {{{std::string(41, 'a'), {}}}, true},
      {{{std::string(42, 'a'), {}}}, false},
      {{{"", Text("x")}}, false},
      {{{"Lamp.emf", {}}, {"LAMP.EMF", {}}}, false},
      {{{"\xB0\x41", {}}, {"\xB0\x61", {}}}, true},
      {{}, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Bytes out;
    std::string error;
    EXPECT_EQ(BuildObjectPackage(cases[i].entries, out, error), cases[i].ok) << i;
    EXPECT_EQ(error.empty(), cases[i].ok) << i;
  }
}

TEST_F(ObjectPackageTest, TheManifestGivesGbkNamesAndTheFilesBytes) {
  Write("lamp.emf", Text("EMF"));
  fs::create_directories(folder / "sets");
  Write("sets/a.svo", Text("SVO"));
  // The manifest is UTF-8 (the test's narrow literals are GBK).
  const std::u8string manifest = u8"# presets\n\n电灯.emf\tlamp.emf\r\n装置制取氧气.SVO\tsets/a.svo\n";
  std::ofstream(folder / "ok.list")
      .write(reinterpret_cast<const char*>(manifest.data()), (std::streamsize)manifest.size());
  std::vector<PackageWriterEntry> entries;
  std::string error;
  ASSERT_TRUE(ReadPackageManifest((folder / "ok.list").string(), entries, error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].strName, "电灯.emf");  // literals are GBK
  EXPECT_EQ(entries[0].data, Text("EMF"));
  EXPECT_EQ(entries[1].strName, "装置制取氧气.SVO");
  EXPECT_EQ(entries[1].data, Text("SVO"));

  const char* bad[] = {"lamp.emf lamp.emf\n", "a\tmissing.emf\n", "\xF0\x9F\x98\x80.emf\tlamp.emf\n"};
  for (const char* text : bad) {
    std::ofstream(folder / "bad.list") << text;
    error.clear();
    EXPECT_FALSE(ReadPackageManifest((folder / "bad.list").string(), entries, error)) << text;
    EXPECT_NE(error.find("bad.list:1:"), std::string::npos) << error;
  }
}

// ---- Preset pictures ----

CDrawObject_Geometry_Package_Picture* MakePreset(LONG nType, std::unique_ptr<CDrawObject>& holder) {
  holder.reset(CreateObjectByTypeId(nType));
  return dynamic_cast<CDrawObject_Geometry_Package_Picture*>(holder.get());
}

TEST_F(ObjectPackageTest, APresetPictureTakesItsEntryScaledByItsFactor) {
  using picturetest::MakeEmf;
  using picturetest::MakePicture;
  const Bytes jpeg = MakePicture(400, 300, 96, u"image/jpeg");
  const Bytes emf = MakeEmf();
  ASSERT_FALSE(jpeg.empty());
  // The switch's entry in the table is "开关.JPG"; the package has it in lower case.
  const Bytes pkg = Package({{"电灯.EMF", emf}, {"开关.jpg", jpeg}, {"电机磁铁.emf", emf}});
  Write("physics.dat", pkg);
  testsupport::KeepFuzzSeed("fuzz_package_seeds", "physics.dat", pkg);
  const struct {
    LONG type;
    const char* extension;
    const Bytes* bytes;
    int w, h;
  } cases[] = {
      // 400 / 96 x 2540 = 10583 truncated, x 0.25 = 2645; 300 / 96 x 2540 = 7937, x 0.25 = 1984.
      {3704, ".JPG", &jpeg, 2645, 1984},
      {3700, ".emf", &emf, 5080, 2540},
      {3751, ".emf", &emf, 2540, 1270},  // the pole magnet at half size
  };
  for (const auto& c : cases) {
    std::unique_ptr<CDrawObject> holder;
    CDrawObject_Geometry_Package_Picture* p = MakePreset(c.type, holder);
    ASSERT_NE(p, nullptr) << c.type;
    ASSERT_TRUE(p->InitAfterInsert(nullptr)) << c.type;
    EXPECT_EQ(p->GetObjectType(), c.type);
    EXPECT_STREQ(p->GetExtension(), c.extension);
    EXPECT_EQ(Bytes(p->GetData(), p->GetData() + p->GetDataSize()), *c.bytes);
    EXPECT_NE(p->GetImage(), nullptr);
    const POINT want[4] = {{0, 0}, {c.w, 0}, {c.w, c.h}, {0, c.h}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p->m_pPoints[i].x, want[i].x) << c.type << " point " << i;
      EXPECT_EQ(p->m_pPoints[i].y, want[i].y) << c.type << " point " << i;
    }
    EXPECT_EQ(p->m_nWidth, c.w);
    EXPECT_EQ(p->m_nHeight, c.h);
    // The next insertion reads the package again.
    std::unique_ptr<CDrawObject> again;
    ASSERT_TRUE(MakePreset(c.type, again)->InitAfterInsert(nullptr));
  }
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ObjectPackageTest, APresetWhoseEntryIsMissingOrUndecodableIsNotInserted) {
  Write("physics.dat", Package({{"电灯.emf", Text("no metafile")}}));
  std::unique_ptr<CDrawObject> holder;
  EXPECT_FALSE(MakePreset(3700, holder)->InitAfterInsert(nullptr));  // does not decode
  EXPECT_FALSE(MakePreset(3701, holder)->InitAfterInsert(nullptr));  // not in the package
  EXPECT_EQ(boxes.Count(), 0u);
  std::filesystem::remove(folder / "physics.dat");
  EXPECT_FALSE(MakePreset(3700, holder)->InitAfterInsert(nullptr));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "系统文件" + (folder / "physics.dat").string() + "无法打开!");
}

TEST_F(ObjectPackageTest, PaletteSamplesNeverOpenAPackage) {
  // No package at all: a sample's set-up refuses without a message.
  for (LONG nType : {3700L, 3789L, 5001L, 5038L}) {
    std::unique_ptr<CDrawObject> o(CreateObjectByTypeId(nType));
    ASSERT_NE(o, nullptr) << nType;
    CSampleSetupScope sample;
    EXPECT_FALSE(o->InitAfterInsert(nullptr)) << nType;
  }
  EXPECT_EQ(boxes.Count(), 0u);
}

// Every preset and set resolves to a class of its family that reports its own id and an entry
// with an extension.
TEST_F(ObjectPackageTest, EveryPresetAndSetRowResolvesToItsFamily) {
  int nPictures = 0, nSets = 0;
  for (const ObjectTypeEntry& row : g_ObjectTypeTable) {
    const bool bPicture = row.m_nTypeId >= 3700 && row.m_nTypeId <= 3789;
    const bool bSet = row.m_nTypeId >= 5001 && row.m_nTypeId <= 5038;
    if (!bPicture && !bSet) continue;
    SCOPED_TRACE(row.m_lpszClassName);
    std::unique_ptr<CDrawObject> o(CreateObjectByTypeId(row.m_nTypeId));
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(o->GetRuntimeClass()->m_lpszClassName, row.m_lpszClassName);
    EXPECT_EQ(o->GetObjectType(), row.m_nTypeId);
    if (bPicture) {
      auto* p = dynamic_cast<CDrawObject_Geometry_Physics_Package_Picture*>(o.get());
      ASSERT_NE(p, nullptr);
      EXPECT_STREQ(p->GetPackageFileName(), "physics.dat");
      EXPECT_EQ(p->GetPointCount(), 4);
      EXPECT_GT(p->GetPackageScale(), 0.0);
      EXPECT_EQ(p->m_nWidth, 6000);
      EXPECT_EQ(p->m_nHeight, 4000);
      const CString ext = PackageEntryExtension(p->GetPackageEntryName());
      EXPECT_TRUE(ext.CompareNoCase(".emf") == 0 || ext.CompareNoCase(".jpg") == 0) << ext;
      ++nPictures;
    } else {
      auto* p = dynamic_cast<CDrawObject_Geometry_Chemistry_Package_LoadGroup*>(o.get());
      ASSERT_NE(p, nullptr);
      EXPECT_STREQ(p->GetPackageFileName(), "chemistry.dat");
      EXPECT_EQ(p->GetPointCount(), 4);
      EXPECT_EQ(PackageEntryExtension(p->GetPackageEntryName()), ".SVO");
      EXPECT_EQ(p->m_nWidth, 4000);
      EXPECT_EQ(p->m_nHeight, 2000);
      ++nSets;
    }
  }
  EXPECT_EQ(nPictures, 63);
  EXPECT_EQ(nSets, 22);
}

TEST_F(ObjectPackageTest, AnEntryNameWithoutADotIsItsOwnExtension) {
  EXPECT_EQ(PackageEntryExtension("a.b.JPG"), ".JPG");
  EXPECT_EQ(PackageEntryExtension("noext"), "noext");
  EXPECT_EQ(PackageEntryExtension(".emf"), ".emf");
}

}  // namespace

}  // namespace objectpackage_test
