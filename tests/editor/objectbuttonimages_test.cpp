// The toolbar and palette strips as the programs load them: a button that inserts a drawing
// object of a family that is part of the program shows the object, drawn by the engine as the
// strip loads, not the drawn pictogram that stands in for families not built yet.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/startup.h"
#include "engine/commandobjectimage.h"
#include "model/objecttypeid.h"
#include "model/typetable.h"
#include "platform/core/resource.h"
#include "platform/gdi/gdi.h"
#include "uilib/base/kitcommandimages.h"
#include "uilib/base/kittoolbarimages.h"

namespace objectbuttonimages_test {

namespace {

// Kinds whose set-up asks the user before the object exists (a picture's file, the sides of
// the polygons and of the regular pyramid, prism and frustum pyramid, the size of the matrices
// that ask for it, the steps of the long and short divisions, the rows of the map frames and the
// boxes of the box column, the practice grids' pages, the stroke-order character's property
// sheet, the branch count of the branched link lines, the definition sheet of the curves on a
// coordinate system, the radius of a round join and the two lines a break needs, the electron-dot formula's page, the
// hole count of the punched tape, the terminal counts of the junction blocks, the side count of the polygon ring; the
// fixed-size matrices and the other division and arithmetic layouts ask nothing): a sample of them is never made and
// their buttons keep the drawn pictogram.
bool AsksBeforeItExists(LONG nTypeId) {
  return nTypeId == 994 || nTypeId == 986 || nTypeId == 140 || nTypeId == 141 || (nTypeId >= 1710 && nTypeId <= 1712) ||
         nTypeId == 1807 || nTypeId == 1808 || (nTypeId >= 1900 && nTypeId <= 1904) || nTypeId == 1910 ||
         nTypeId == 5600 || nTypeId == 5601 || nTypeId == 3013 || nTypeId == 3014 ||
         (nTypeId >= 701 && nTypeId <= 723) || (nTypeId >= 761 && nTypeId <= 763) || nTypeId == 812 || nTypeId == 821 ||
         nTypeId == 824 || nTypeId == 334 || nTypeId == 3114 || nTypeId == 336 || nTypeId == 2900 || nTypeId == 3142 ||
         nTypeId == 3030 || nTypeId == 3031 || nTypeId == ObjectTypeId::Chemistry_RingN;
}

// Classes that are part of the program but draw nothing: no ink, so their buttons keep the
// drawn pictogram (the polyline's type, which only keeps its id; the copies of a polygon and
// the mirrored polygon, which have no points until they are built on their source; the hatched
// polygon through points and the crossing of two lines, drawn from their parents; the region
// fills, whose region comes from the figure they are built on).
bool DrawsNothing(LONG nTypeId) {
  return nTypeId == 160 || (nTypeId >= 605 && nTypeId <= 608) || nTypeId == 612 || nTypeId == 307 || nTypeId == 314 ||
         nTypeId == 900 || nTypeId == 902;
}

// Classes whose new object is turned (its rotation stored) while a sample is drawn unturned from
// its points: the free vertical dimension mark, turned by 90 degrees about its first end, has
// no ink where its turned bounds lie, so its button keeps the drawn pictogram.
bool SampleLiesElsewhere(LONG nTypeId) { return nTypeId == ObjectTypeId::Basic_Dimension_Vert; }

// The preset pictures and apparatus sets, read from the package files beside the program when
// inserted: loading a toolbar never opens a package, so their buttons keep the drawn pictogram.
bool ReadsAPackage(LONG nTypeId) {
  return (nTypeId >= 3700 && nTypeId <= 3789) || (nTypeId >= 5001 && nTypeId <= 5038);
}

struct Strip {
  UINT id = 0;
  int cx = 16, cy = 15;
  std::vector<UINT> commands;
};

// Every toolbar resource of the program with its buttons (separators left out).
std::vector<Strip> ProgramToolbars() {
  std::vector<Strip> out;
  for (UINT id = 1; id < 0x10000; ++id) {
    HRSRC h = ::FindResourceA(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR);
    if (h == nullptr) continue;
    const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, h)));
    auto word = [p](int at) { return UINT(p[at] | p[at + 1] << 8); };
    Strip s;
    s.id = id;
    s.cx = int(word(2));
    s.cy = int(word(4));
    for (UINT i = 0, n = word(6); i < n; ++i)
      if (UINT c = word(8 + 2 * int(i))) s.commands.push_back(c);
    out.push_back(s);
  }
  return out;
}

std::vector<DWORD> PixelsOf(const CKitToolBarImages& images, int* pWidth, int* pHeight);

// The strip's images as loaded, as 0xAARRGGBB over the face colour (the strip's transparent
// colour) for the strips below 32 bits.
std::vector<DWORD> LoadedPixels(UINT id, int* pWidth, int* pHeight) {
  CKitToolBarImages images;
  if (!images.Load(id)) return {};
  return PixelsOf(images, pWidth, pHeight);
}

// The large strip of a toolbar (the PNG resource of its id plus 40000) with the objects drawn
// over its buttons as a toolbar's large-icon mode will ask for them.
std::vector<DWORD> LargePixels(const Strip& s, int* pWidth, int* pHeight) {
  CKitToolBarImages images;
  images.SetImageSize(CSize(2 * s.cx, 2 * s.cy));
  if (!images.Load(s.id + 40000)) return {};
  images.SetImageSize(CSize(2 * s.cx, 2 * s.cy), TRUE);
  images.ApplyCommandImages(0, s.commands.data(), int(s.commands.size()));
  return PixelsOf(images, pWidth, pHeight);
}

std::vector<DWORD> PixelsOf(const CKitToolBarImages& images, int* pWidth, int* pHeight) {
  BITMAP bm{};
  ::GetObject(images.GetImageWell(), sizeof bm, &bm);
  *pWidth = bm.bmWidth;
  *pHeight = bm.bmHeight;
  std::vector<DWORD> px;
  for (int y = 0; y < bm.bmHeight; ++y)
    for (int x = 0; x < bm.bmWidth; ++x) {
      const COLORREF c = images.GetPixel(x, y);
      px.push_back(DWORD(images.GetAlpha(x, y)) << 24 | DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 |
                   GetBValue(c));
    }
  return px;
}

int Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b, int nWidth, int i, int cx, int cy) {
  int n = 0;
  for (int y = 0; y < cy; ++y)
    for (int x = i * cx; x < (i + 1) * cx; ++x) n += a[size_t(y) * nWidth + x] != b[size_t(y) * nWidth + x];
  return n;
}

class ObjectButtonImages : public ::testing::Test {
 protected:
  void SetUp() override { InitProgram(); }
};

// The programs' start-up installs the engine as the source of object images.
TEST_F(ObjectButtonImages, StartUpInstallsTheEngineAsTheSource) {
  CKitCommandImages* pSource = KitGetCommandImages();
  ASSERT_NE(pSource, nullptr);
  std::vector<DWORD> px(16 * 15);
  EXPECT_TRUE(pSource->DrawCommandImage(36001, 16, 15, px.data()));   // a fraction
  EXPECT_FALSE(pSource->DrawCommandImage(57600, 16, 15, px.data()));  // "new": no object
}

// Walks every toolbar and palette strip: no image is empty, and every button of a built
// family that can be made without asking shows its object (the strip differs from the one
// loaded without the engine's images, which are the drawn pictograms), while every other
// button keeps its drawn pictogram exactly.
TEST_F(ObjectButtonImages, EveryBuiltObjectShowsItselfOnItsButtons) {
  const std::vector<Strip> toolbars = ProgramToolbars();
  ASSERT_GE(toolbars.size(), 50u);
  std::set<UINT> shown;
  for (const Strip& s : toolbars) {
    int w = 0, h = 0, w0 = 0, h0 = 0;
    const std::vector<DWORD> loaded = LoadedPixels(s.id, &w, &h);
    CKitCommandImages* pSource = KitSetCommandImages(nullptr);
    const std::vector<DWORD> drawn = LoadedPixels(s.id, &w0, &h0);
    KitSetCommandImages(pSource);
    ASSERT_FALSE(loaded.empty()) << "strip " << s.id;
    ASSERT_EQ(w, w0);
    ASSERT_EQ(w, s.cx * int(s.commands.size())) << "strip " << s.id;
    for (size_t i = 0; i < s.commands.size(); ++i) {
      const UINT nCommand = s.commands[i];
      const std::string where = "strip " + std::to_string(s.id) + " button " + std::to_string(nCommand);
      // Not empty: some pixel differs from the first.
      bool bEmpty = true;
      for (int y = 0; y < s.cy; ++y)
        for (int x = int(i) * s.cx; x < int(i + 1) * s.cx; ++x)
          bEmpty = bEmpty && loaded[size_t(y) * w + x] == loaded[size_t(i) * s.cx];
      EXPECT_FALSE(bEmpty) << where << " has an empty image";

      const LONG nType = GetCommandObjectType(nCommand);
      const bool bBuilt = nType != 0 && LookupObjectClass(nType) != nullptr;
      const int nChanged = Differing(loaded, drawn, w, int(i), s.cx, s.cy);
      if (bBuilt && !AsksBeforeItExists(nType) && !DrawsNothing(nType) && !SampleLiesElsewhere(nType) &&
          !ReadsAPackage(nType)) {
        EXPECT_GT(nChanged, 0) << where << " shows the drawn pictogram, but its object (type " << nType
                               << ") is part of the program";
        shown.insert(nCommand);
      } else {
        EXPECT_EQ(nChanged, 0) << where << " is not its drawn pictogram";
      }
    }
  }
  // The formula toolbar's fraction and radical, and the fraction palette, are built today.
  for (UINT nCommand : {36001u, 36002u, 36003u, 36004u, 36005u, 36010u, 36011u, 36600u, 36129u})
    EXPECT_TRUE(shown.count(nCommand)) << nCommand;
}

// The strips that hold buttons of built objects over white: with the drawn pictograms, as the
// programs load it (both at four times the size), and the large strip with the objects (at
// twice its size), for a look by eye.
TEST_F(ObjectButtonImages, PageOfObjectButtons) {
  const int kScale = 4, kGap = 8;
  struct Row {
    int w = 0, h = 0, scale = 1;
    std::vector<DWORD> px;
  };
  std::vector<Row> rows;
  int nPageW = 0, nPageH = 0;
  for (const Strip& s : ProgramToolbars()) {
    bool bObjects = false;
    for (UINT c : s.commands)
      bObjects = bObjects || (GetCommandObjectType(c) != 0 && LookupObjectClass(GetCommandObjectType(c)));
    if (!bObjects) continue;
    for (int nKind = 0; nKind < 3; ++nKind) {
      CKitCommandImages* pSource = nKind == 0 ? KitSetCommandImages(nullptr) : KitGetCommandImages();
      Row r;
      r.px = nKind == 2 ? LargePixels(s, &r.w, &r.h) : LoadedPixels(s.id, &r.w, &r.h);
      if (nKind == 0) KitSetCommandImages(pSource);
      ASSERT_FALSE(r.px.empty()) << s.id << " kind " << nKind;
      r.scale = nKind == 2 ? kScale / 2 : kScale;
      nPageW = std::max(nPageW, r.w * r.scale);
      nPageH += r.h * r.scale + (nKind == 2 ? 2 * kGap : kGap / 2);
      rows.push_back(std::move(r));
    }
  }
  ASSERT_FALSE(rows.empty());
  std::vector<BYTE> page(size_t(nPageW) * nPageH * 3, 255);
  int nTop = 0;
  for (size_t n = 0; n < rows.size(); ++n) {
    const Row& r = rows[n];
    // 32-bit strips are premultiplied; the others are opaque over the face colour.
    const bool bAlpha = std::any_of(r.px.begin(), r.px.end(), [](DWORD p) { return (p >> 24) != 0; });
    for (int y = 0; y < r.h * r.scale; ++y)
      for (int x = 0; x < r.w * r.scale; ++x) {
        const DWORD c = r.px[size_t(y / r.scale) * r.w + x / r.scale];
        const DWORD a = bAlpha ? c >> 24 : 255;
        BYTE* p = &page[(size_t(nTop + y) * nPageW + x) * 3];
        for (int k = 0; k < 3; ++k) p[k] = BYTE(std::min<DWORD>(255, ((c >> (16 - 8 * k)) & 255) + (255 - a)));
      }
    nTop += r.h * r.scale + (n % 3 == 2 ? 2 * kGap : kGap / 2);
  }
  mkdir(TAVERIX_TEST_OUTPUT, 0755);
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/object_button_images.png";
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = unsigned(nPageW);
  img.height = unsigned(nPageH);
  img.format = PNG_FORMAT_RGB;
  EXPECT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, page.data(), 0, nullptr)) << path;
}

}  // namespace

}  // namespace objectbuttonimages_test
