// The planes and the nets in the editor end to end, headless, through the main frame's
// commands and the view's mouse messages: a plane, the intersecting planes, a cylinder and a
// cone dragged out; each solid selected by a click gets its net by 展开图, unrolled from it at
// once; the cylinder's net takes 50 % on its page; the cylinder's corner dragged carries its
// net along; saved and reopened, every kind is back with the nets on their solids. The saved
// file seeds the document reader's fuzzing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing_fixture.h"
#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/solids/solidspread.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "tests/support/seedcorpus.h"

namespace solidnets_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;

constexpr UINT ID_SOLID_CYLINDER = 40630;
constexpr UINT ID_SOLID_CONE = 40631;
constexpr UINT ID_SOLID_PLANE = 40651;
constexpr UINT ID_SOLID_PLANES = 40652;
constexpr UINT ID_SOLID_NET = 40660;

struct NetScalePage : CObject, CScalePageRecord {};

class SolidNetsEndToEndTest : public DrawingEndToEndTest {
 protected:
  CGeometryObject* Place(UINT nCommand, POINT from, POINT to) {
    Command(nCommand);
    DragOut(ClientOf(from), ClientOf(to));
    return Selected();
  }
  // The net of the solid clicked at the point.
  CGeometryObject* NetOf(POINT at) {
    Engine()->GetSelection().SetSelected(nullptr);
    ClickOn(at);
    Command(ID_SOLID_NET);
    return Selected();
  }
};

}  // namespace

TEST_F(SolidNetsEndToEndTest, NetsMadeOnTheirSolidsFollowThemAndAreSavedWithThem) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);

  CGeometryObject* plane = Place(ID_SOLID_PLANE, POINT{2000, 3000}, POINT{6000, 5000});
  ASSERT_NE(nullptr, plane);
  EXPECT_EQ(ObjectTypeId::Geometry_Solid_Plane, plane->GetObjectType());
  CGeometryObject* planes = Place(ID_SOLID_PLANES, POINT{2000, 7000}, POINT{6000, 11000});
  ASSERT_NE(nullptr, planes);
  EXPECT_EQ(ObjectTypeId::Geometry_Solid_Intersect_Plane, planes->GetObjectType());
  CGeometryObject* cylinder = Place(ID_SOLID_CYLINDER, POINT{8000, 3000}, POINT{10000, 7000});
  ASSERT_NE(nullptr, cylinder);
  ASSERT_EQ(ObjectTypeId::Geometry_Solid_Cylinder, cylinder->GetObjectType());
  CGeometryObject* cone = Place(ID_SOLID_CONE, POINT{8000, 12000}, POINT{11000, 16000});
  ASSERT_NE(nullptr, cone);
  ASSERT_EQ(ObjectTypeId::Geometry_Solid_Cone, cone->GetObjectType());

  // Each net is made at once on its solid, its first parent.
  const POINT onCylinder = {(PointOf(cylinder, 0).x + PointOf(cylinder, 1).x) / 2,
                            (PointOf(cylinder, 0).y + PointOf(cylinder, 3).y) / 2};
  CGeometryObject* cylinderNet = NetOf(onCylinder);
  ASSERT_NE(nullptr, cylinderNet);
  ASSERT_EQ(ObjectTypeId::Geometry_Solid_Spread_Cylinder, cylinderNet->GetObjectType());
  EXPECT_EQ(nullptr, Engine()->GetSelection().GetPending());
  ASSERT_EQ(cylinder, cylinderNet->GetParent(0));
  EXPECT_EQ(PointOf(cylinder, 1).x, PointOf(cylinderNet, 0).x) << "from the top-right corner";
  EXPECT_EQ(PointOf(cylinder, 1).y, PointOf(cylinderNet, 0).y);
  const POINT onCone = {PointOf(cone, 0).x, (PointOf(cone, 0).y + 3 * PointOf(cone, 1).y) / 4};
  CGeometryObject* coneNet = NetOf(onCone);
  ASSERT_NE(nullptr, coneNet);
  ASSERT_EQ(ObjectTypeId::Geometry_Solid_Spread_Cone, coneNet->GetObjectType());
  ASSERT_EQ(cone, coneNet->GetParent(0));
  EXPECT_EQ(PointOf(cone, 0).x, PointOf(coneNet, 0).x) << "about the apex";

  // Half its length on its page.
  const double d = std::abs(PointOf(cylinder, 1).x - PointOf(cylinder, 0).x);
  NetScalePage page;
  page.m_nScale = 50;
  cylinderNet->SetPropertyData(SOLID_SPREAD_PAGE_SCALE, &page);
  EXPECT_EQ((LONG)std::trunc(kPi * d / 2), PointOf(cylinderNet, 1).x - PointOf(cylinderNet, 0).x);

  // The cylinder's right side dragged: the net follows from the new corner.
  Engine()->GetSelection().SetSelected(nullptr);
  ClickOn(onCylinder);
  ASSERT_EQ(cylinder, Selected());
  DragOut(ClientOf(PointOf(cylinder, 2)), ClientOf(POINT{PointOf(cylinder, 2).x + 1500, PointOf(cylinder, 2).y}));
  const double d2 = std::abs(PointOf(cylinder, 1).x - PointOf(cylinder, 0).x);
  EXPECT_GT(d2, d + 1000);
  EXPECT_EQ(PointOf(cylinder, 1).x, PointOf(cylinderNet, 0).x);
  EXPECT_NEAR(kPi * d2 / 2, PointOf(cylinderNet, 1).x - PointOf(cylinderNet, 0).x, 1.0);

  // Saved and reopened: the same bytes, every kind back and each net on its solid.
  ExpectRoundTrip(Engine(), "solid-nets");
  const std::string path = Path("solid-nets.1.svf");
  {
    CFile f(path.c_str(), CFile::modeRead);
    std::string bytes((size_t)f.GetLength(), '\0');
    f.Read(bytes.data(), (UINT)bytes.size());
    testsupport::KeepFuzzSeed("fuzz_document_seeds", "solid-nets.svf", bytes);
  }
  CTolvex again(nullptr);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError));
  for (int nType : {851, 852, 830, 831}) EXPECT_NE(nullptr, FrontOfType(again, nType)) << nType;
  auto* net = dynamic_cast<CDrawObject_Geometry_Solid_Spread*>(FrontOfType(again, 860));
  ASSERT_NE(nullptr, net);
  EXPECT_EQ(50, net->m_nPercentage);
  EXPECT_EQ(FrontOfType(again, 830), net->GetSolid());
  auto* net2 = dynamic_cast<CDrawObject_Geometry_Solid_Spread*>(FrontOfType(again, 861));
  ASSERT_NE(nullptr, net2);
  EXPECT_EQ(FrontOfType(again, 831), net2->GetSolid());
}

}  // namespace solidnets_endtoend_test
