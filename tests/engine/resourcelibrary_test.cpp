// The resource library the program ships (resources/library/, installed as "resource/" beside
// the programs): every subject folder of the classified resource dialog holds drawings of its
// own, pictures drawn here and object groups made of the program's shapes and written by its
// object-group writer. The test makes every file again under test-output/resource/ and
// compares it with the shipped one byte for byte; after a deliberate change, copy the new
// files over resources/library/. It also reads every shipped file back as the program does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/imageencoder.h"
#include "engine/tolvex.h"
#include "model/geomcombo.h"
#include "objects/geometry/objectgroupholder.h"
#include "objects/geometry/picture.h"
#include "objects/shapes/laddertype.h"
#include "objects/shapes/parallelogram.h"
#include "objects/shapes/rect.h"
#include "objects/shapes/rhomb.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/headless.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/seedcorpus.h"

namespace resourcelibrary_test {

namespace {

namespace fs = std::filesystem;
using namespace Gdiplus;

// The files here are only read or copied; made files and scratch copies go under kMade, so a run
// leaves the shipped drawings as they are.
const fs::path kShipped = fs::path(TAVERIX_TEST_DATA) / ".." / ".." / "resources" / "library";
const fs::path kMade = fs::path(TAVERIX_TEST_OUTPUT) / "resource";

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error, so the caller's fs::exists check is what tells a missing file from an
// empty one.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- Pictures: 240 x 180 pixels, drawn smooth ----

constexpr int kWidth = 240;
// The painters place their figures by literal coordinates chosen for this size, so a change here
// does not scale them; only the night background of SolarSystem follows the constants.
constexpr int kHeight = 180;

using Painter = std::function<void(Graphics&)>;

// The folder of `path` must exist already. A failed ASSERT returns from this function only, so the
// calling test goes on to its own checks.
void SavePicture(const fs::path& path, const Painter& paint) {
  Bitmap bitmap(kWidth, kHeight, PixelFormat32bppARGB);
  {
    // The Graphics ends with this block, before the bitmap is encoded, so that no drawing is still
    // pending on it.
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // A new ARGB bitmap starts fully transparent; the clear to opaque white gives a background to
    // the painters that fill none themselves.
    g.Clear(Color(255, 255, 255));
    paint(g);
  }
  CLSID clsid;
  ASSERT_GE(FindImageEncoder("image/png", &clsid), 0);
  // The encoder takes the path as UTF-16; a plain name is written and renamed.
  const fs::path plain = path.parent_path() / "picture.tmp";
  const std::u16string wide = plain.u16string();
  ASSERT_EQ(bitmap.Save(reinterpret_cast<const WCHAR*>(wide.c_str()), &clsid), Ok) << plain;
  // The temporary file stands in the target's own folder, so the rename stays on one file system
  // and replaces the picture an earlier run left.
  fs::rename(plain, path);
}

// Turns a centre and radius into the bounding box GDI+ wants: centre (40, 90) with radius 26
// becomes a box at (14, 64), 52 wide and high.
void Disc(Graphics& g, Color c, REAL cx, REAL cy, REAL r) {
  SolidBrush b(c);
  g.FillEllipse(&b, cx - r, cy - r, 2 * r, 2 * r);
}

// Takes the bounding box, unlike Disc, which takes a centre. The pen is centred on the outline, so
// half of `width` falls outside the box.
void Ellipse(Graphics& g, Color c, REAL width, REAL x, REAL y, REAL w, REAL h) {
  Pen p(c, width);
  g.DrawEllipse(&p, x, y, w, h);
}

void Line(Graphics& g, Color c, REAL width, REAL x1, REAL y1, REAL x2, REAL y2) {
  Pen p(c, width);
  g.DrawLine(&p, x1, y1, x2, y2);
}

// The outline is a closed spline through the points: it passes through each one, may bulge between
// them, and joins the last to the first.
void Blob(Graphics& g, Color c, std::vector<PointF> pts) {
  SolidBrush b(c);
  g.FillClosedCurve(&b, pts.data(), (INT)pts.size());
}

void SolarSystem(Graphics& g) {
  SolidBrush night(Color(20, 24, 60));
  g.FillRectangle(&night, 0, 0, kWidth, kHeight);
  Disc(g, Color(255, 200, 40), 40, 90, 26);
  const REAL radii[] = {60, 95, 135, 175};
  const Color planets[] = {Color(180, 160, 140), Color(230, 190, 120), Color(60, 120, 220), Color(200, 80, 50)};
  // The orbits are ellipses about the sun at (40, 90), with a half height of 0.45 of the radius. A
  // planet at 0.8 of the radius across and 0.27 up lies exactly on its orbit, since 0.27 / 0.45 =
  // 0.6 and 0.8² + 0.6² = 1. For radius 175 that is (180, 42.75). The left ends of the wider
  // orbits run off the bitmap and are clipped.
  for (int i = 0; i < 4; ++i) {
    Ellipse(g, Color(120, 130, 170), 1, 40 - radii[i], 90 - radii[i] * 0.45f, 2 * radii[i], radii[i] * 0.9f);
    Disc(g, planets[i], 40 + radii[i] * 0.8f, 90 - radii[i] * 0.27f, 4 + (REAL)i);
  }
}

void Globe(Graphics& g) {
  Disc(g, Color(70, 140, 220), 120, 90, 80);
  Blob(g, Color(90, 170, 80), {{80, 50}, {115, 40}, {125, 70}, {100, 95}, {75, 80}});
  Blob(g, Color(90, 170, 80), {{130, 100}, {165, 95}, {175, 125}, {145, 150}, {130, 130}});
  for (REAL w : {40.0f, 100.0f, 160.0f}) Ellipse(g, Color(220, 230, 245), 1, 120 - w / 2, 10, w, 160);
  for (REAL y : {50.0f, 90.0f, 130.0f}) {
    // Half the chord of the globe's circle at this height, by Pythagoras: at y = 50 it is
    // sqrt(6400 - 1600), about 69.3, and at y = 90 the full radius 80, so each parallel stops at
    // the rim.
    const REAL half = std::sqrt(80 * 80 - (y - 90) * (y - 90));
    Line(g, Color(220, 230, 245), 1, 120 - half, y, 120 + half, y);
  }
  Ellipse(g, Color(30, 70, 130), 2, 40, 10, 160, 160);
}

void SunAndCloud(Graphics& g) {
  // Twelve rays, 30 degrees apart, run from 40 to 55 pixels from the sun's centre, which leaves a
  // gap of 8 pixels around the disc of radius 32.
  for (int i = 0; i < 12; ++i) {
    const double a = i * 3.14159265 / 6;
    Line(g, Color(240, 170, 20), 3, (REAL)(90 + 40 * std::cos(a)), (REAL)(70 + 40 * std::sin(a)),
         (REAL)(90 + 55 * std::cos(a)), (REAL)(70 + 55 * std::sin(a)));
  }
  Disc(g, Color(255, 205, 40), 90, 70, 32);
  for (const auto& c : std::vector<std::vector<REAL>>{{120, 120, 30}, {150, 105, 36}, {185, 122, 28}, {150, 135, 30}})
    Disc(g, Color(170, 180, 195), c[0], c[1], c[2]);
  // Each light disc has a radius 4 pixels smaller than its grey one and sits 4 or 5 pixels higher,
  // so grey shows along the cloud's underside. The grey discs all have to be drawn first, or their
  // edges would cut across the light ones.
  for (const auto& c : std::vector<std::vector<REAL>>{{118, 116, 26}, {150, 101, 32}, {183, 118, 24}, {150, 130, 26}})
    Disc(g, Color(245, 247, 250), c[0], c[1], c[2]);
}

void PlantCell(Graphics& g) {
  SolidBrush wall(Color(60, 140, 60));
  g.FillRectangle(&wall, 20, 20, 200, 140);
  SolidBrush plasm(Color(210, 240, 190));
  // Inset by 7 pixels on every side (200 - 14 = 186, 140 - 14 = 126), so a band of the wall colour
  // stays visible around it.
  g.FillRectangle(&plasm, 27, 27, 186, 126);
  SolidBrush vacuole(Color(190, 220, 245));
  g.FillEllipse(&vacuole, 90, 45, 100, 80);
  Disc(g, Color(150, 90, 170), 60, 60, 18);
  Disc(g, Color(110, 50, 140), 60, 60, 7);
  for (const auto& c : std::vector<std::vector<REAL>>{{45, 120}, {75, 140}, {195, 40}, {200, 140}, {60, 95}}) {
    SolidBrush green(Color(40, 150, 50));
    g.FillEllipse(&green, c[0] - 9, c[1] - 5, 18.0f, 10.0f);
  }
}

void Leaf(Graphics& g) {
  Blob(g, Color(70, 160, 60), {{20, 150}, {70, 70}, {150, 30}, {220, 20}, {190, 100}, {110, 150}});
  Line(g, Color(30, 100, 30), 3, 10, 165, 205, 30);
  for (int i = 1; i <= 5; ++i) {
    // The side veins start on the midrib, at sixths of the way from (10, 165) to (205, 30); for i
    // = 3 that is (107.5, 97.5). The 195 and 135 are that line's extent, so they must change
    // together with its ends.
    const REAL x = 10 + 195 * i / 6.0f, y = 165 - 135 * i / 6.0f;
    Line(g, Color(30, 100, 30), 1.5f, x, y, x - 5, y - 35);
    Line(g, Color(30, 100, 30), 1.5f, x, y, x + 30, y + 8);
  }
}

void TestTube(Graphics& g) {
  SolidBrush liquid(Color(90, 150, 230));
  g.FillRectangle(&liquid, 100, 90, 40, 50);
  // Angles run clockwise from the right, so 0 to 180 is the lower half. The pie's centre is at y =
  // 140, where the rectangle of liquid and the glass walls end, and the round bottom joins them
  // without a step.
  g.FillPie(&liquid, 100, 120, 40, 40, 0, 180);
  Pen glass(Color(60, 60, 70), 3);
  g.DrawLine(&glass, 100, 20, 100, 140);
  g.DrawLine(&glass, 140, 20, 140, 140);
  g.DrawArc(&glass, 100, 120, 40, 40, 0, 180);
  g.DrawLine(&glass, 94, 20, 146, 20);
}

void Fish(Graphics& g) {
  SolidBrush body(Color(240, 140, 50));
  PointF tail[] = {{170, 90}, {225, 50}, {225, 130}};
  g.FillPolygon(&body, tail, 3);
  g.FillEllipse(&body, 30, 50, 160, 80);
  Disc(g, Color(255, 255, 255), 70, 80, 9);
  Disc(g, Color(20, 20, 20), 72, 80, 4);
  Pen gill(Color(180, 90, 30), 2);
  g.DrawArc(&gill, 85, 60, 30, 60, -60, 120);
}

void FoodChain(Graphics& g) {
  const REAL xs[] = {40, 120, 200};
  const Color colours[] = {Color(90, 170, 80), Color(230, 200, 80), Color(200, 90, 60)};
  for (int i = 0; i < 3; ++i) Disc(g, colours[i], xs[i], 90, 26);
  Pen arrow(Color(60, 60, 60), 3);
  for (int i = 0; i < 2; ++i) {
    // Between the discs at 40 and 120 the shaft runs from 70 to 88 and the head from 78 to its tip
    // at 90. The shaft stops short of the tip so that its blunt end stays under the head, and 4
    // pixels are left free at either disc.
    g.DrawLine(&arrow, xs[i] + 30, 90.0f, xs[i + 1] - 32, 90.0f);
    PointF head[] = {{xs[i + 1] - 30, 90}, {xs[i + 1] - 42, 83}, {xs[i + 1] - 42, 97}};
    SolidBrush b(Color(60, 60, 60));
    g.FillPolygon(&b, head, 3);
  }
}

void Eye(Graphics& g) {
  Disc(g, Color(250, 245, 240), 120, 90, 80);
  Ellipse(g, Color(150, 120, 110), 3, 40, 10, 160, 160);
  Disc(g, Color(90, 140, 90), 120, 90, 34);
  Disc(g, Color(20, 20, 20), 120, 90, 14);
  // The first of the four values is the alpha: the lens is translucent, and the edge of the iris,
  // which it overlaps by 4 pixels, shows through.
  SolidBrush lens(Color(160, 200, 230, 250));
  g.FillEllipse(&lens, 150, 70, 24, 40);
}

void GrowthCurve(Graphics& g) {
  Pen axis(Color(40, 40, 40), 2);
  g.DrawLine(&axis, 25, 160, 225, 160);
  g.DrawLine(&axis, 25, 160, 25, 15);
  Pen curve(Color(200, 50, 50), 3);
  // Each control point is level with its end point, so the curve starts and ends horizontally and
  // flattens out on the grey line at y = 30.
  g.DrawBezier(&curve, 30, 155, 110, 155, 110, 30, 215, 30);
  Pen dash(Color(150, 150, 150), 1);
  g.DrawLine(&dash, 25, 30, 225, 30);
}

void Graticule(Graphics& g) {
  SolidBrush sea(Color(200, 225, 245));
  g.FillRectangle(&sea, 10, 10, 220, 160);
  for (int i = 0; i <= 6; ++i) Line(g, Color(90, 110, 150), 1, 10, 10 + i * 160 / 6.0f, 230, 10 + i * 160 / 6.0f);
  for (int i = 0; i <= 8; ++i) Line(g, Color(90, 110, 150), 1, 10 + i * 220 / 8.0f, 10, 10 + i * 220 / 8.0f, 170);
  // The red lines fall on the middle grid lines (10 + 3 * 160 / 6 = 90 and 10 + 4 * 220 / 8 = 120)
  // and are drawn last to cover them.
  Line(g, Color(200, 60, 60), 2, 10, 90, 230, 90);
  Line(g, Color(200, 60, 60), 2, 120, 10, 120, 170);
}

// ---- Object groups: the program's shapes, grouped and written as an object-group file ----

struct Part {
  // Made with new by the functions below and handed to the engine in SaveGroup, so a list of parts
  // serves for one call only.
  CGeometryObject* pShape;
  int x, y;      // top-left corner, 0.01 mm
  DWORD crFill;  // ARGB; 0 for no fill
};

// Builds the group in a fresh document, so nothing carries over from the group before. The members
// are placed and linked first, the group's bounds are updated once they are all in, and the group
// is added to the document after its members.
void SaveGroup(const fs::path& path, const std::vector<Part>& parts) {
  CTolvex engine(nullptr);
  engine.InitNewDocument();
  auto* pGroup = new CGeometryCombo;
  for (const Part& part : parts) {
    CGeometryObject* s = part.pShape;
    // A zero crFill leaves the fill style as the shape's constructor made it.
    if (part.crFill != 0) {
      s->m_FillStyle.m_nKind = FILL_KIND_SOLID;
      s->m_FillStyle.m_crColor = part.crFill;
    }
    s->SetLayoutMode(LAYOUT_IN_FRONT);
    s->m_pParent = &engine;
    engine.AddFloatingObject(s);
    engine.AnchorObjectAt(part.x, part.y, s);
    s->MakeAbsolutePoints();
    pGroup->LinkDependent(s);
  }
  pGroup->m_pParent = &engine;
  pGroup->UpdateBounds();
  engine.AddFloatingObject(pGroup);
  // The writer takes a narrow path, so it gets a plain name, and the rename then gives the file
  // its UTF-8 one.
  const fs::path plain = kMade / "group.tmp";
  ASSERT_TRUE(WriteObjectGroupFile(engine, pGroup, plain.string().c_str())) << plain;
  fs::rename(plain, path);
}

std::vector<Part> House() {
  // The roof spans 1000 to 6000 and ends at 2600, where the wall begins, with eaves of 700 on both
  // sides. The door ends at 6200, level with the wall's foot (2600 + 3600).
  return {{new CDrawObject_Basic_Laddertype_Isoceles(4, 5000, 1600), 1000, 1000, 0xFFB04030},
          {new CDrawObject_Basic_Square(4, 3600, 3600), 1700, 2600, 0xFFF0E0C0},
          {new CDrawObject_Basic_Rect(4, 900, 1800), 3000, 4400, 0xFF805030},
          {new CDrawObject_Basic_Square(4, 800, 800), 2000, 3000, 0xFFA0D0F0},
          {new CDrawObject_Basic_Square(4, 800, 800), 4100, 3000, 0xFFA0D0F0}};
}

std::vector<Part> TubeRack() {
  std::vector<Part> parts = {{new CDrawObject_Basic_Rect(4, 7000, 500), 1000, 4500, 0xFFC08040},
                             {new CDrawObject_Basic_Rect(4, 7000, 400), 1000, 2600, 0xFFC08040},
                             {new CDrawObject_Basic_Rect(4, 400, 2400), 1000, 2600, 0xFFC08040},
                             {new CDrawObject_Basic_Rect(4, 400, 2400), 7600, 2600, 0xFFC08040}};
  // The tubes reach from 1200 down to 4800, which is 300 into the base board that starts at 4500.
  for (int i = 0; i < 4; ++i)
    parts.push_back({new CDrawObject_Basic_Rect(4, 600, 3600), 2000 + i * 1500, 1200, 0xFFE0F0FF});
  return parts;
}

std::vector<Part> MapLegend() {
  // The symbols stand 600 apart and are all centred on y = 1600, hence their different top values.
  return {{new CDrawObject_Basic_Square(4, 1200, 1200), 1000, 1000, 0xFFD04040},
          {new CDrawObject_Basic_Rhomb(5, 1200, 1400), 2800, 900, 0xFF4060D0},
          {new CDrawObject_Basic_Parallelogram(4, 1800, 1000), 4600, 1100, 0xFF40A040},
          {new CDrawObject_Basic_Laddertype_Isoceles(4, 1600, 1200), 7000, 1000, 0xFFE0A020},
          {new CDrawObject_Basic_Rect(4, 8000, 100), 1000, 2800, 0xFF303030}};
}

std::vector<Part> CityWall() {
  std::vector<Part> parts = {{new CDrawObject_Basic_Rect(4, 8000, 2500), 1000, 2000, 0xFFB0A080}};
  // The step of 1460 makes the last battlement end flush with the wall: 5 * 1460 + 700 = 8000.
  for (int i = 0; i < 6; ++i)
    parts.push_back({new CDrawObject_Basic_Square(4, 700, 700), 1000 + i * 1460, 1300, 0xFFB0A080});
  parts.push_back({new CDrawObject_Basic_Rect(4, 1400, 1500), 4300, 3000, 0xFF504030});
  return parts;
}

std::vector<Part> Flag() {
  return {{new CDrawObject_Basic_Rect(4, 300, 7000), 1000, 1000, 0xFF606060},
          {new CDrawObject_Basic_Parallelogram(4, 5000, 2800), 1300, 1000, 0xFFD03030},
          {new CDrawObject_Basic_Rect(4, 1600, 300), 350, 8000, 0xFF606060}};
}

// What the library holds, one subject folder after the other (UTF-8 names on disk).
struct Entry {
  // UTF-8 by type, so fs::path converts it the same way in any locale.
  const char8_t* path;
  // Exactly one of `picture` and `group` is set; the tests tell the two kinds apart by whether
  // `picture` is empty.
  Painter picture;
  std::function<std::vector<Part>()> group;
  // Every object group needs one of its own: the tests build a std::string from it, which a null
  // pointer does not allow, and it names the output files.
  const char* look = nullptr;  // an object group's picture under test-output/resource/groups/
};

// The group builders are stored, not called, so shapes come into being only when a test calls
// entry.group().
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {u8"生物/动物/鱼.png", Fish, nullptr},
      {u8"生物/植物/叶片.png", Leaf, nullptr},
      {u8"生物/过程结构/食物链.png", FoodChain, nullptr},
      {u8"生物/人体器官/眼球.png", Eye, nullptr},
      {u8"生物/图形曲线/生长曲线.png", GrowthCurve, nullptr},
      {u8"生物/细胞/植物细胞.png", PlantCell, nullptr},
      {u8"生物/仪器/试管.png", TestTube, nullptr},
      {u8"生物/仪器/试管架.svo", nullptr, TubeRack, "tube_rack"},
      {u8"地理/天体星球/太阳系.png", SolarSystem, nullptr},
      {u8"地理/地球/地球.png", Globe, nullptr},
      {u8"地理/天气气候/晴转多云.png", SunAndCloud, nullptr},
      {u8"地理/图标符号/图例.svo", nullptr, MapLegend, "map_legend"},
      {u8"地理/人口居落/房屋.svo", nullptr, House, "house"},
      {u8"地理/中国地理/城墙.svo", nullptr, CityWall, "city_wall"},
      {u8"地理/世界地理/经纬网.png", Graticule, nullptr},
      {u8"地理/世界各国/旗帜.svo", nullptr, Flag, "flag"},
  };
  return entries;
}

// The mismatches are EXPECTs, so one run makes every file and reports all that differ. The encoded
// bytes are compared, so a change in drawing or encoding shows here as well as a change to a
// painter.
TEST(ResourceLibrary, TheShippedDrawingsAreTheOnesMadeHere) {
  for (const Entry& entry : Entries()) {
    const fs::path made = kMade / entry.path;
    fs::create_directories(made.parent_path());
    if (entry.picture)
      SavePicture(made, entry.picture);
    else
      SaveGroup(made, entry.group());
    const fs::path shipped = kShipped / entry.path;
    EXPECT_TRUE(fs::exists(shipped)) << "copy " << made << " to " << shipped;
    if (fs::exists(shipped)) {
      EXPECT_EQ(ReadAll(made), ReadAll(shipped)) << "copy " << made << " to " << shipped;
    }
  }
}

TEST(ResourceLibrary, EverySubjectFolderHoldsDrawingsTheProgramReads) {
  std::vector<fs::path> files;
  for (const auto& item : fs::recursive_directory_iterator(kShipped))
    if (item.is_regular_file()) files.push_back(item.path());
  // With equal counts, and copy_file below throwing for an entry that is not there, the folder
  // holds exactly the listed files.
  EXPECT_EQ(files.size(), Entries().size()) << "a shipped file the test does not make";
  // A folder and names of this test's own: the tests of this file may run side by side.
  fs::create_directories(kMade);
  for (const Entry& entry : Entries()) {
    const fs::path path = kShipped / entry.path;
    // The program's own narrow names are GBK: the files are read from a plain copy.
    const fs::path plain = kMade / (entry.picture ? "check.png" : "check.svo");
    fs::copy_file(path, plain, fs::copy_options::overwrite_existing);
    if (entry.picture) {
      CDrawObject_Geometry_Picture picture(4, PICTURE_NEW_WIDTH, PICTURE_NEW_HEIGHT);
      EXPECT_TRUE(picture.LoadFromFile(plain.string().c_str())) << path;
      EXPECT_NE(picture.GetImage(), nullptr) << path;
    } else {
      CTolvex engine(nullptr);
      engine.InitNewDocument();
      CObArray objects;
      CString strError;
      ASSERT_TRUE(ReadObjectGroupFile(engine, plain.string().c_str(), &engine, objects, strError))
          << path << " " << strError.GetString();
      // At least one member is expected besides the group itself, which stands last in the array.
      ASSERT_GT(objects.GetSize(), 1) << path;
      EXPECT_NE(dynamic_cast<CGeometryCombo*>(objects[objects.GetSize() - 1]), nullptr) << path;
      // These objects were never added to the document, so the test deletes them itself, while the
      // engine they were read for still exists.
      for (int i = 0; i < objects.GetSize(); ++i) delete objects[i];
    }
    fs::remove(plain);
  }
}

// Each shipped object group inserts as the insert commands insert it: a holder waits with the
// group's objects, and placing it puts them into the document, the group last where the
// holder stands. The group files are kept as seeds of the group reader's fuzz harness.
TEST(ResourceLibrary, EveryObjectGroupInsertsThroughItsHolder) {
  fs::create_directories(kMade);
  for (const Entry& entry : Entries()) {
    if (entry.picture) continue;
    const fs::path plain = kMade / "insert.svo";
    fs::copy_file(kShipped / entry.path, plain, fs::copy_options::overwrite_existing);
    testsupport::KeepFuzzSeed("fuzz_object_group_seeds", std::string(entry.look) + ".svo", ReadAll(plain));
    CTolvex engine(nullptr);
    engine.InitNewDocument();
    ASSERT_TRUE(engine.GetSelection().BeginInsertObjectFile(plain.string().c_str())) << entry.look;
    fs::remove(plain);
    CDrawObject* pHolder = engine.GetSelection().GetPending();
    CObjectGroupHolder* pGroupHolder = AsObjectGroupHolder(pHolder);
    ASSERT_NE(pGroupHolder, nullptr) << entry.look;
    ASSERT_NE(dynamic_cast<CGeometryCombo*>(pGroupHolder->GetLoadedGroup()), nullptr) << entry.look;
    EXPECT_EQ(engine.m_arrFrontObjects.GetSize(), 0) << entry.look;
    // The holder is taken out of the selection before it goes into the document, as placing it
    // would do; from here the test holds the pointer and deletes it after unpacking.
    engine.GetSelection().SetPending(nullptr);
    engine.AddFloatingObject(pHolder);
    engine.AnchorObjectAt(3000, 2000, pHolder);
    // Noted now because the holder is gone by the time the group's position is checked against it.
    const LONG x = pHolder->m_x, y = pHolder->m_y;
    CDrawObject* pLast = pGroupHolder->UnpackMembers();
    delete pHolder;
    ASSERT_NE(pLast, nullptr) << entry.look;
    ASSERT_GT(engine.m_arrFrontObjects.GetSize(), 1) << entry.look;
    EXPECT_EQ(engine.m_arrFrontObjects[engine.m_arrFrontObjects.GetSize() - 1], pLast) << entry.look;
    EXPECT_EQ(pLast->m_x, x) << entry.look;
    EXPECT_EQ(pLast->m_y, y) << entry.look;
    for (int i = 0; i < engine.m_arrFrontObjects.GetSize(); ++i)
      EXPECT_EQ(static_cast<CDrawObject*>(engine.m_arrFrontObjects[i])->m_pParent, &engine) << entry.look;
  }
}

// The shipped object groups as the program draws them, each on a page of its own, for a look:
// test-output/resource/groups/<look>.png.
TEST(ResourceLibrary, TheObjectGroupsAsTheProgramDrawsThem) {
  const fs::path folder = kMade / "groups";
  fs::create_directories(folder);
  for (const Entry& entry : Entries()) {
    if (entry.picture) continue;
    // The view is declared before the document, so it is destroyed after the document that was
    // made with it.
    auto view = painttest::MakeView(640, 560);
    ASSERT_NE(view, nullptr);
    auto doc = painttest::MakeDocument(view.get(), 640, 560, {{"", 0}});
    const fs::path plain = kMade / "look.svo";
    fs::copy_file(kShipped / entry.path, plain, fs::copy_options::overwrite_existing);
    CObArray objects;
    CString strError;
    ASSERT_TRUE(ReadObjectGroupFile(*doc, plain.string().c_str(), doc.get(), objects, strError)) << entry.look;
    fs::remove(plain);
    for (int i = 0; i < objects.GetSize(); ++i) doc->AddFloatingObject(static_cast<CDrawObject*>(objects[i]));
    doc->RecalcLayout();
    view->Invalidate(FALSE);
    // Paints at once what Invalidate marked, so that the saved picture shows the group. The
    // picture is not compared with anything; the test fails only if reading or saving does.
    view->UpdateWindow();
    const fs::path out = folder / (std::string(entry.look) + ".png");
    EXPECT_TRUE(HeadlessSaveWindowPng(view->GetSafeHwnd(), out.string().c_str())) << entry.look;
  }
}

}  // namespace
}  // namespace resourcelibrary_test
