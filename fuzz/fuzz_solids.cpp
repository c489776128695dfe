// Feeds arbitrary bytes to the solids' loaders: the first byte chooses the class (the cube,
// cuboid, regular prism, regular pyramid, tetrahedron and frustum pyramid, the cylinder,
// cone, frustum cone, their sections, the sphere and the spherical cap), the rest is its
// body: any point count, any points, any property chunks, chunk 2020 with any side count. A
// body that loads must save to bytes that load and save the same again; the object is then
// placed, its pages are filled and taken back, every handle is dragged (with and without
// Shift), it is turned, and it is drawn plain, selected, with a pick line on an edge and as a
// drag outline.
//
// A first byte from 0x80 picks a plane or a net instead (second table); a net is made on a
// new solid of its kind, follows that solid's handle drags and takes a percentage from the
// input.
//
// Seeds: the solids' tests write bodies to <build>/test-output/fuzz_solids_seeds/, which
// scripts/fuzz copies into the corpus.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/pickline.h"
#include "platform/win/winuser.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

// In the order of the solids' seed table, whose seeds start with the index.
constexpr int kSolidTypes[] = {800, 801, 812, 821, 822, 824,
                               // the round solids and their sections
                               830, 831, 832, 833, 834, 840, 841};
constexpr int kSolidTypeCount = (int)(sizeof kSolidTypes / sizeof kSolidTypes[0]);

// Planes and nets (first byte 0x80 + index), each with the solid a net is made on.
constexpr int kFlatTypes[][2] = {{851, 0},   {852, 0},   {860, 830}, {861, 831},
                                 {862, 832}, {863, 812}, {864, 821}, {865, 824}};
constexpr int kFlatTypeCount = (int)(sizeof kFlatTypes / sizeof kFlatTypes[0]);

// A net's solid, linked to the net for its life.
struct CNetSolid {
  std::unique_ptr<CGeometryObject> solid;
  CGeometryObject* pNet = nullptr;
  ~CNetSolid() {
    if (solid == nullptr) return;
    pNet->RemoveParent(solid.get());
    solid->RemoveDependent(pNet);
  }
};

struct CSolidScalePage : CObject, CScalePageRecord {};
struct CSolidLinePage : CObject, CLinePageRecord {};
struct CSolidFillPage : CObject, CFillPageRecord {};
struct CSolidAnglePage : CObject, CAnglePageRecord {};

void SetShift(bool bDown) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = bDown ? 0x80 : 0;
  SetKeyboardState(keys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool bFlat = data[0] >= 0x80;
  const int* pFlat = kFlatTypes[bFlat ? (data[0] - 0x80) % kFlatTypeCount : 0];
  const int nType = bFlat ? pFlat[0] : kSolidTypes[data[0] % kSolidTypeCount];
  // Saved, loaded again and saved again: the same bytes.
  std::unique_ptr<CGeometryObject> o = fuzzobjects::LoadSavingAlike(nType, data + 1, size - 1);
  if (o == nullptr) return 0;

  geomtest::CGeomTestEngine engine(0.02);
  o->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(o.get(), 1000, 1000);
  CNetSolid net;
  if (bFlat && pFlat[1] != 0) {
    net.solid.reset(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(pFlat[1])));
    if (net.solid == nullptr) return 0;
    net.pNet = o.get();
    net.solid->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(net.solid.get(), 1000 + (size % 97) * 10, 1000);
    net.solid->LinkDependent(o.get());
    o->Recompute();
  }
  o->HitTest(20, 20);
  o->HitTest(60, 40);
  CRect rc;
  o->GetOutlineBounds(rc);
  o->GetDrawBounds(rc);
  CArray<CPoint, CPoint> handles;
  o->GetHandlePoints(&handles);
  std::vector<POINT> pts(GEOMETRY_MAX_POINTS);
  o->GetPoints(pts.data(), -1, nullptr, nullptr);
  for (int i = 0; i < o->GetOutlinePointCount(); ++i) o->GetAdjustHandlePos(&pts[0], i, nullptr);
  int edge[2];
  o->FindNearestEdge(1500, 1500, edge);
  if (!o->HasDefinedPoints()) return 0;

  const BYTE b = size > 1 ? data[size - 1] : data[0];
  CSolidLinePage line;
  CSolidFillPage fill;
  CSolidAnglePage angle;
  CSolidScalePage scale;
  scale.m_nScale = b % 120;
  CObject* pages[] = {&line, &fill, &angle, &scale};
  for (int nPage = -1; nPage < 10; ++nPage)
    for (CObject* p : pages) o->GetPropertyData(nPage, p);
  angle.m_dDegrees = (b % 73) * 5;
  fill.m_FillStyle.m_nKind = b % 4;
  line.m_LineStyle.m_nDash = b % 7;
  for (int nPage = -1; nPage < 10; ++nPage)
    for (CObject* p : pages) o->SetPropertyData(nPage, p);

  // A pick line on the edge nearest to a point of the input.
  CDrawObject_Geometry_Pick_Line pick;
  pick.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&pick, 1000 + b * 40, 1000 + b * 23);
  o->LinkDependent(&pick);
  pick.Recompute();
  pick.m_LineStyle.m_nDash = LINE_DASH_SOLID;
  fuzzobjects::Render(*o, 120);

  engine.m_pSelected = o.get();
  o->MakeAbsolutePoints();
  const int nSavedHandle = engine.m_drag.m_nHandle;
  const BYTE nSavedStep = g_nShiftAngleStep;
  g_nShiftAngleStep = (BYTE)(b % 61);
  for (int nShift = 0; nShift < 2; ++nShift) {
    SetShift(nShift == 1);
    for (int h = -1; h < 7; ++h) {
      engine.m_drag.m_nHandle = h;
      o->MoveHandle(engine.m_drag, 137, -71);
      o->MoveHandle(engine.m_drag, -30000, 25000);
      o->MoveHandle(engine.m_drag, 60000, -1);
      o->MoveHandle(engine.m_drag, 0, 0);
    }
  }
  SetShift(false);
  g_nShiftAngleStep = nSavedStep;
  engine.m_drag.m_nHandle = nSavedHandle;
  o->ApplyAbsolutePoints();
  o->SetRotation((WORD)(b * 141));
  pick.MoveHandle(engine.m_drag, 0, 0);

  fuzzobjects::Render(*o, 120);
  // The net follows every handle of its solid.
  if (net.solid != nullptr) {
    engine.m_pSelected = net.solid.get();
    for (int h = -2; h < 6; ++h) {
      engine.m_drag.m_nHandle = h;
      net.solid->MakeAbsolutePoints();
      o->MakeAbsolutePoints();
      net.solid->DragBy(engine.m_drag, b * 13 - 1600, 900 - b * 7);
      net.solid->CommitDrag(engine.m_drag);
    }
    engine.m_drag.m_nHandle = nSavedHandle;
    fuzzobjects::Render(*o, 120);
  }
  engine.m_pSelected = nullptr;
  fuzzobjects::Render(*o, 120);
  fuzzobjects::RenderDragOutline(*o, 120);
  o->RemoveDependent(&pick);
  pick.RemoveParent(o.get());
  return 0;
}
