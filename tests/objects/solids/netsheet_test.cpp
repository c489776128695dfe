// The planes and the nets together: each saves, loads and saves again alike and gives a seed
// of fuzz_solids; a sheet of the plane, the intersecting planes and the six nets, plain,
// filled, and turned (the plane) or at 50 % (the nets), as a reference picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/solids/regularprism.h"
#include "objects/solids/solidplanes.h"
#include "objects/solids/solidspread.h"
#include "platform/gdi/gdiplus.h"
#include "tests/objects/solids/solid_fixture.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace netsheet_test {

namespace {

// The flat kinds in the order of fuzz_solids' second table (first byte 0x80 + index), each
// with the solid a net is made on.
struct FlatKind {
  int nType;
  int nSolid;
};
const FlatKind kFlatKinds[] = {{851, 0},   {852, 0},   {860, 830}, {861, 831},
                               {862, 832}, {863, 812}, {864, 821}, {865, 824}};

std::unique_ptr<CGeometryObject> Create(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

// An object of the kind at (x, y) of the engine, a net made on its solid and moved there.
struct Flat {
  std::unique_ptr<CGeometryObject> solid, o;
  Flat(geomtest::CGeomTestEngine& engine, const FlatKind& k, int x, int y, int nSides) {
    o = Create(k.nType);
    o->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(o.get(), x, y);
    if (k.nSolid == 0) return;
    solid = Create(k.nSolid);
    if (auto* p = dynamic_cast<CDrawObject_Geometry_Solid_Regular_Pyramid*>(solid.get())) p->SetSideCount(nSides);
    solid->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(solid.get(), x, y);
    solid->LinkDependent(o.get());
    o->Recompute();
    o->m_x = x;
    o->m_y = y;
    o->MakeAbsolutePoints();
  }
  ~Flat() {
    if (solid == nullptr) return;
    o->RemoveParent(solid.get());
    solid->RemoveDependent(o.get());
  }
  Flat(const Flat&) = delete;
  Flat& operator=(const Flat&) = delete;
};

void SetStyles(CGeometryObject& o, int i) {
  o.m_FillStyle = solidtest::SolidFill(0xFFE0C080 - 0x080C00 * (DWORD)(i % 3));
  o.m_LineStyle.m_crColor = 0xFF204080;
  o.m_LineStyle.m_nWidth = 40;
  if (auto* p = dynamic_cast<CDrawObject_Geometry_Solid_Intersect_Plane*>(&o)) {
    p->m_SecondFill = solidtest::SolidFill(0xFF90B0D0);
    p->m_IntersectLine.m_crColor = 0xFFC00000;
    p->m_IntersectLine.m_nDash = LINE_DASH_DASH;
  }
}

}  // namespace

TEST(NetSheetTest, EachSavesAndLoadsAlikeAndSeedsTheFuzzer) {
  geomtest::CGeomTestEngine engine(0.05);
  for (const FlatKind& k : kFlatKinds) {
    SCOPED_TRACE(k.nType);
    Flat f(engine, k, 2000, 2000, 5);
    ASSERT_NE(nullptr, f.o);
    SetStyles(*f.o, 1);
    if (auto* n = dynamic_cast<CDrawObject_Geometry_Solid_Spread*>(f.o.get())) n->m_nPercentage = 70;
    const std::vector<BYTE> body = testsupport::SavedBody(*f.o);
    std::unique_ptr<CGeometryObject> back = testsupport::Reloaded(*f.o);
    ASSERT_NE(nullptr, back);
    std::unique_ptr<CGeometryObject> copy = Create(k.nType);
    copy->CopyFrom(back.get());
    EXPECT_EQ(body, testsupport::SavedBody(*copy));
    std::vector<BYTE> seed{(BYTE)(0x80 + (&k - kFlatKinds))};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_solids_seeds", "flat_" + std::to_string(k.nType), seed);
  }
}

TEST(NetSheetTest, SheetOfThePlanesAndEveryNet) {
  geomtest::CGeomTestEngine engine(0.012, 10, 10);
  std::vector<std::unique_ptr<Flat>> flats;
  // Each kind's column (the prism's strips run wide), and the rows.
  const int kColumns[8] = {500, 6500, 13000, 21500, 27500, 36500, 52500, 61500};
  const int kRow = 14500;
  for (int nRow = 0; nRow < 3; ++nRow) {
    for (int i = 0; i < 8; ++i) {
      auto f = std::make_unique<Flat>(engine, kFlatKinds[i], kColumns[i], 500 + nRow * kRow, 4 + nRow);
      if (nRow >= 1) SetStyles(*f->o, i);
      if (nRow == 2) {
        if (f->o->CanRotate()) f->o->SetRotation(3000);
        if (auto* n = dynamic_cast<CDrawObject_Geometry_Solid_Spread*>(f->o.get())) {
          struct Page : CObject, CScalePageRecord {
          } page;
          page.m_nScale = 50;
          n->SetPropertyData(SOLID_SPREAD_PAGE_SCALE, &page);
          n->m_x = kColumns[i];
          n->m_y = 500 + nRow * kRow;
          n->MakeAbsolutePoints();
        }
      }
      flats.push_back(std::move(f));
    }
  }
  uitest::KitCanvas canvas(900, 540, RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (auto& f : flats) f->o->Render(&g);
  canvas.Save("solids/planes-and-nets.png");
  // The filled cylinder net shows its fill inside its rectangle.
  const CPoint inside = engine.ToCanvas(kColumns[2] + 1000, 500 + kRow + 1000);
  EXPECT_EQ(RGB(0xD0, 0xA8, 0x80), canvas.At(inside.x, inside.y));
}

TEST(NetSheetTest, NetStoredWithAnotherPointCountIsLeftAlone) {
  geomtest::CGeomTestEngine engine(0.05);
  for (const FlatKind& k : kFlatKinds) {
    if (k.nSolid == 0) continue;
    SCOPED_TRACE(k.nType);
    Flat f(engine, k, 2000, 2000, 5);
    // A body with two points, as a damaged file may hold it.
    std::unique_ptr<CGeometryObject> two = Create(k.nType);
    two->SetPointCount(2);
    two->m_pPoints[0] = two->m_pPoints[1] = POINT{0, 0};
    std::unique_ptr<CGeometryObject> back = testsupport::Reloaded(*two);
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(2, back->GetPointCount());
    back->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(back.get(), 2000, 2000);
    f.solid->LinkDependent(back.get());
    back->Recompute();
    back->MoveHandle(engine.m_drag, 0, 0);
    EXPECT_FALSE(back->HitTest(100, 100));
    CRect rc;
    back->GetOutlineBounds(rc);
    gditest::RecordingGraphics g(128);
    back->Render(&g);
    EXPECT_TRUE(g.Paths().empty());
    ASSERT_EQ(2, back->GetPointCount()) << "kept as it was";
    EXPECT_TRUE(solidtest::Same(POINT{0, 0}, back->m_pPoints[1]));
    back->RemoveParent(f.solid.get());
    f.solid->RemoveDependent(back.get());
  }
}

}  // namespace netsheet_test
