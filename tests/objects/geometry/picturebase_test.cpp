// The picture as a framed shape: a picture body saved before the picture took the framed-shape
// base loads, draws its image into its frame and saves the same bytes; its corner drag keeps
// the 3 mm minimum of framed shapes and it offers no points to join.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "model/drawcontext.h"
#include "objects/geometry/picture.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace picturebase_test {

namespace {

using testsupport::SavedBody;

using Bytes = std::vector<BYTE>;

Bytes ReadFixture(const char* pszName) {
  std::ifstream in(std::string(TAVERIX_TEST_DATA) + "/shapes/" + pszName, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void LoadBody(CDrawObject& o, const Bytes& b) {
  CMemFile f;
  f.Write(b.data(), (UINT)b.size());
  f.SeekToBegin();
  o.Load(&f);
}

TEST(PictureBaseTest, APictureSavedBeforeLoadsDrawsAndSavesTheSameBytes) {
  // A 40 x 20 pixel PNG (green corner, red left half, blue right half) in a frame resized to
  // 24 x 5.29 mm at (15, 25) mm, with a blue line style of no line.
  const Bytes before = ReadFixture("picture_before_rebase.bin");
  ASSERT_FALSE(before.empty());
  CDrawObject_Geometry_Picture picture;
  LoadBody(picture, before);
  ASSERT_NE(picture.GetImage(), nullptr);
  EXPECT_EQ(picture.GetDataSize() > 0, true);
  EXPECT_EQ(SavedBody(picture), before);

  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  picture.m_pParent = &engine;
  picture.m_nAnchorLine = 0;
  uitest::KitCanvas canvas(500, 400, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    picture.Render(&g);
  }
  canvas.Save("shapes/picture_before_rebase.png");
  // The frame spans canvas (150, 250) to (390, 303): red in its left half, blue in its right.
  EXPECT_TRUE(uitest::Near(canvas.At(200, 285), RGB(255, 0, 0), 40));
  EXPECT_TRUE(uitest::Near(canvas.At(350, 285), RGB(0, 0, 255), 40));
  EXPECT_EQ(canvas.At(420, 285), RGB(255, 255, 255));
  EXPECT_EQ(SavedBody(picture), before);
  picture.m_pParent = nullptr;
}

TEST(PictureBaseTest, CornerDragKeepsTheFramedShapesMinimum) {
  CDrawObject_Geometry_Picture picture;
  picture.MakeAbsolutePoints();
  CDragState drag;
  drag.m_nHandle = 0;
  picture.MoveHandle(drag, 99999, 99999);
  EXPECT_EQ(picture.m_pWorkPoints[0].x, PICTURE_NEW_WIDTH - 300);
  EXPECT_EQ(picture.m_pWorkPoints[0].y, PICTURE_NEW_HEIGHT - 300);
  EXPECT_EQ(picture.m_pWorkPoints[3].x, PICTURE_NEW_WIDTH - 300);
  EXPECT_EQ(picture.m_pWorkPoints[1].y, PICTURE_NEW_HEIGHT - 300);
  // A framed shape offers no points to join or edges to pick.
  POINT pts[4];
  EXPECT_EQ(picture.GetPoints(pts, -1, nullptr, nullptr), 0);
  int edge[2];
  EXPECT_FALSE(picture.FindNearestEdge(10, 10, edge));
}

}  // namespace

}  // namespace picturebase_test
