// The solids of the polyhedra family together: chunk 2020 of each round-trips with styles
// that are not the defaults and has the length of its records; an unknown tag is skipped and
// flagged; a side count no solid can have marks the file damaged; a pick line with a pen
// takes over a solid's edge unless the solid is selected or dragged; and a sheet of every
// solid, plain, filled and turned, as a reference picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/typetable.h"
#include "objects/shapes/pickline.h"
#include "objects/solids/cuboid.h"
#include "objects/solids/regularprism.h"
#include "objects/solids/tetrahedron.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/objects/solids/solid_fixture.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace solidsheet_test {

namespace {

struct KindCase {
  int nType;
  DWORD nPayload;  // bytes of chunk 2020
};
const KindCase kKinds[] = {{800, 108}, {801, 108}, {812, 56}, {821, 38}, {822, 36}, {824, 56}};

std::unique_ptr<CGeometryObject> Create(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

// Every style of the solid set apart from its default, each a little differently.
void SetStyles(CGeometryObject& o) {
  std::vector<tagFillStyle*> fills;
  tagLineStyle* pHidden = nullptr;
  if (auto* c = dynamic_cast<CDrawObject_Geometry_Solid_Cuboid*>(&o)) {
    pHidden = &c->m_HiddenLine;
    fills = {&c->m_BackFill, &c->m_LeftFill, &c->m_RightFill, &c->m_TopFill, &c->m_BottomFill};
  } else if (auto* t = dynamic_cast<CDrawObject_Geometry_Solid_Tetrahedron*>(&o)) {
    pHidden = &t->m_HiddenLine;
    fills = {&t->m_BottomFill};
  } else if (auto* p = dynamic_cast<CDrawObject_Geometry_Solid_Regular_Pyramid*>(&o)) {
    pHidden = &p->m_HiddenLine;
    fills = {&p->m_BottomFill};
    p->SetSideCount(7);
    if (auto* q = dynamic_cast<CDrawObject_Geometry_Solid_Regular_Prism*>(&o)) fills.push_back(&q->m_TopFill);
  }
  ASSERT_NE(nullptr, pHidden);
  pHidden->m_crColor = 0xFF3060A0;
  pHidden->m_nWidth = 50;
  pHidden->m_nDash = LINE_DASH_DASHDOT;
  for (size_t i = 0; i < fills.size(); ++i) *fills[i] = solidtest::SolidFill(0xFF80A0C0 + 0x101008 * (DWORD)i);
  o.m_FillStyle = solidtest::SolidFill(0xFFE0C080);
}

// The payload of the object's chunk 2020, with its place in the saved body.
std::vector<BYTE> Payload(const std::vector<BYTE>& body, DWORD nLength, size_t* pAt) {
  const BYTE head[6] = {0xE4, 0x07, (BYTE)nLength, (BYTE)(nLength >> 8), 0, 0};
  auto it = std::search(body.begin(), body.end(), head, head + 6);
  if (it == body.end()) return {};
  *pAt = (size_t)(it - body.begin()) + 6;
  return std::vector<BYTE>(it + 6, it + 6 + nLength);
}

// Loads a body; the file error's cause, or -1.
int LoadCause(CGeometryObject& o, const std::vector<BYTE>& body) {
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  try {
    o.Load(&f);
  } catch (CFileException* e) {
    const int n = e->m_cause;
    e->Delete();
    return n;
  }
  return -1;
}

}  // namespace

TEST(SolidSheetTest, ChunkRoundTripsWithTheLengthOfItsRecords) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.nType);
    std::unique_ptr<CGeometryObject> o = Create(k.nType);
    ASSERT_NE(nullptr, o);
    SetStyles(*o);
    EXPECT_EQ(std::vector<WORD>{SOLID_CHUNK}, testsupport::PropertyTags(*o));
    const std::vector<BYTE> body = testsupport::SavedBody(*o);
    size_t nAt = 0;
    EXPECT_EQ(k.nPayload, Payload(body, k.nPayload, &nAt).size());
    // A seed of fuzz_solids: the first byte picks the solid in this table's order.
    std::vector<BYTE> seed{(BYTE)(&k - kKinds)};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_solids_seeds", "solid_" + std::to_string(k.nType), seed);
    std::unique_ptr<CGeometryObject> back = testsupport::Reloaded(*o);
    ASSERT_NE(nullptr, back);
    // A copy takes every style too.
    std::unique_ptr<CGeometryObject> copy = Create(k.nType);
    copy->CopyFrom(back.get());
    EXPECT_EQ(body, testsupport::SavedBody(*copy));
  }
}

TEST(SolidSheetTest, UnknownTagIsSkippedAndFlaggedAndBadSideCountsAreDamage) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.nType);
    std::unique_ptr<CGeometryObject> o = Create(k.nType);
    SetStyles(*o);
    std::vector<BYTE> body = testsupport::SavedBody(*o);
    size_t nAt = 0;
    ASSERT_EQ(k.nPayload, Payload(body, k.nPayload, &nAt).size());
    {
      std::vector<BYTE> other = body;
      other[nAt - 6] = 0xE5;  // tag 2021
      std::unique_ptr<CGeometryObject> fresh = Create(k.nType);
      g_bUnknownContent = 0;
      EXPECT_EQ(-1, LoadCause(*fresh, other));
      EXPECT_EQ(1, g_bUnknownContent);
      g_bUnknownContent = 0;
      // The solid's own styles keep their defaults; the base's fill is read.
      size_t nFresh = 0, nNew = 0;
      EXPECT_EQ(Payload(testsupport::SavedBody(*Create(k.nType)), k.nPayload, &nNew),
                Payload(testsupport::SavedBody(*fresh), k.nPayload, &nFresh));
      EXPECT_TRUE(fresh->m_FillStyle.IsEqual(o->m_FillStyle));
    }
    if (k.nType != 812 && k.nType != 821 && k.nType != 824) continue;
    for (int n : {0, 2, 65, -1, 32767, -32768}) {
      SCOPED_TRACE(n);
      std::vector<BYTE> bad = body;
      bad[nAt] = (BYTE)n;
      bad[nAt + 1] = (BYTE)(n >> 8);
      std::unique_ptr<CGeometryObject> fresh = Create(k.nType);
      EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(*fresh, bad));
      if (n == 65) {
        std::vector<BYTE> seed{(BYTE)(&k - kKinds)};
        seed.insert(seed.end(), bad.begin(), bad.end());
        testsupport::KeepFuzzSeed("fuzz_solids_seeds", "solid_" + std::to_string(k.nType) + "_65_sides", seed);
      }
    }
    for (int n : {3, 64}) {
      std::vector<BYTE> good = body;
      good[nAt] = (BYTE)n;
      good[nAt + 1] = 0;
      std::unique_ptr<CGeometryObject> fresh = Create(k.nType);
      ASSERT_EQ(-1, LoadCause(*fresh, good));
      EXPECT_EQ(n, dynamic_cast<CDrawObject_Geometry_Solid_Regular_Pyramid*>(fresh.get())->GetSideCount());
      gditest::RecordingGraphics g(64);
      fresh->Render(&g);
    }
  }
}

TEST(SolidSheetTest, APickLineWithAPenTakesOverItsEdgeUnlessTheSolidIsSelectedOrDragged) {
  geomtest::CGeomTestEngine engine(1.0);
  for (int nType : {801, 822, 821, 812}) {
    SCOPED_TRACE(nType);
    std::unique_ptr<CGeometryObject> solid = Create(nType);
    solid->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(solid.get(), 1000, 1000);
    // A pick line on the solid's first offered edge, 0-1 for every kind here.
    CDrawObject_Geometry_Pick_Line pick;
    pick.m_nLayoutMode = LAYOUT_IN_FRONT;
    POINT a, b;
    solid->GetAdjustHandlePos(&a, 0, nullptr);
    solid->GetAdjustHandlePos(&b, 1, nullptr);
    engine.Place(&pick, 1000 + a.x + (b.x - a.x) / 3, 1000 + a.y + (b.y - a.y) / 3);
    solid->LinkDependent(&pick);
    pick.Recompute();
    ASSERT_FALSE(pick.IsPickPending());
    struct Case {
      const char* name;
      bool bPen, bSelected, bFeedback;
      bool bSolidStrokes;
    };
    for (const Case& c : {Case{"no pen", false, false, false, true}, Case{"a pen", true, false, false, false},
                          Case{"selected", true, true, false, true}, Case{"dragged", true, false, true, true}}) {
      SCOPED_TRACE(c.name);
      pick.m_LineStyle.m_nDash = c.bPen ? LINE_DASH_SOLID : LINE_DASH_NONE;
      engine.m_pSelected = c.bSelected ? solid.get() : nullptr;
      solidtest::DragState drag(DRAG_HANDLE_NONE, c.bFeedback);
      EXPECT_EQ(!c.bSolidStrokes, solid->IsEdgeDrawnByPickLine(0, 1) != 0);
      EXPECT_EQ(!c.bSolidStrokes, solid->IsEdgeDrawnByPickLine(1, 0) != 0);
      EXPECT_FALSE(solid->IsEdgeDrawnByPickLine(1, 2));
      // The drawing leaves exactly that edge out.
      gditest::RecordingGraphics g(512);
      solid->Render(&g);
      const size_t nWith = g.Strokes().size();
      pick.m_LineStyle.m_nDash = LINE_DASH_NONE;
      g.Clear();
      solid->Render(&g);
      EXPECT_EQ(g.Strokes().size(), nWith + (c.bSolidStrokes ? 0 : 1)) << g.Describe();
    }
    engine.m_pSelected = nullptr;
    solid->RemoveDependent(&pick);
    pick.RemoveParent(solid.get());
  }
}

TEST(SolidSheetTest, SheetOfEverySolidPlainFilledAndTurned) {
  geomtest::CGeomTestEngine engine(0.02, 10, 10);
  std::vector<std::unique_ptr<CGeometryObject>> solids;
  const int kTypes[6] = {801, 800, 822, 821, 812, 824};
  for (int nRow = 0; nRow < 3; ++nRow) {
    for (int i = 0; i < 6; ++i) {
      std::unique_ptr<CGeometryObject> o = Create(kTypes[i]);
      o->m_nLayoutMode = LAYOUT_IN_FRONT;
      if (nRow >= 1) SetStyles(*o);
      if (auto* p = dynamic_cast<CDrawObject_Geometry_Solid_Regular_Pyramid*>(o.get())) p->SetSideCount(4 + i + nRow);
      engine.Place(o.get(), 1000 + i * 7000, 1500 + nRow * 9000);
      if (nRow == 2 && o->CanRotate()) o->SetRotation(3000);
      solids.push_back(std::move(o));
    }
  }
  uitest::KitCanvas canvas(880, 560, RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  for (auto& o : solids) o->Render(&g);
  canvas.Save("solids/polyhedra.png");
  // The filled cuboid's front face shows its fill at its middle.
  const CPoint front = engine.ToCanvas(1000 + 1500, 1500 + 9000 + 2000);
  EXPECT_EQ(RGB(0xE0, 0xC0, 0x80), canvas.At(front.x, front.y));
}

}  // namespace solidsheet_test
