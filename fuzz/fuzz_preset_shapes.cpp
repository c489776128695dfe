// Feeds arbitrary bytes to the preset outline shapes: the first byte chooses the kind (the 32
// block arrows, the T, L, U, cross and rounded shapes, the 28 flow-chart symbols, the six
// braces and the two practice grids), the rest is its body: any point count, adjust points
// anywhere (beyond the frame too), frames without width or height, and for the grids any
// chunk 5500 (any text, rows, line style and font). A body that loads must save to bytes that
// load and save the same again; the shape is then placed in a small document, hit-tested,
// asked for its pick vertices and nearest edge, dragged by every handle, exchanged with its
// pages and drawn (and drawn as a drag outline), all without reading or writing outside its
// points and without changing what it saves by being drawn.
//
// Seeds: the shape tests write bodies to <build>/test-output/fuzz_preset_shapes_seeds/; copy
// them into the corpus folder (build/fuzz/corpus/fuzz_preset_shapes/) before a run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/tianziframe.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

using fuzzobjects::SaveBytes;

struct CGridPage : CObject, CTianZiFramePageRecord {};
struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CFontPage : CObject, CFontPageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};

// The kinds in the order the tests' seeds number them.
std::vector<int> Kinds() {
  std::vector<int> v;
  for (int t = 2700; t <= 2725; ++t) v.push_back(t);
  for (int t = 2731; t <= 2736; ++t) v.push_back(t);
  for (int t = 2801; t <= 2806; ++t) v.push_back(t);
  for (int t = 2601; t <= 2628; ++t) v.push_back(t);
  for (int t = 2680; t <= 2685; ++t) v.push_back(t);
  v.push_back(5600);
  v.push_back(5601);
  return v;
}

std::unique_ptr<CGeometryObject> Load(int nType, const BYTE* data, size_t size) {
  return fuzzobjects::LoadInto(
      std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType))), data, size);
}

void Render(CGeometryObject& shape, BOOL bFeedback) {
  fuzzobjects::CCanvas canvas(120, 120);
  CDC& dc = canvas.DC();
  {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    const BYTE bSaved = g_bDragFeedback;
    g_bDragFeedback = (BYTE)bFeedback;
    if (bFeedback) {
      shape.DrawRotated(&g, TRUE);
    } else {
      shape.Render(&g);
    }
    g_bDragFeedback = bSaved;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<int> kKinds = Kinds();
  if (size < 1) return 0;
  const int nType = kKinds[data[0] % kKinds.size()];
  std::unique_ptr<CGeometryObject> shape = Load(nType, data + 1, size - 1);
  if (shape == nullptr) return 0;
  const std::vector<BYTE> saved = SaveBytes(*shape);
  std::unique_ptr<CGeometryObject> again = Load(nType, saved.data(), saved.size());
  Check(again != nullptr);
  Check(SaveBytes(*again) == saved);

  geomtest::CGeomTestEngine engine(0.02);
  shape->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(shape.get(), 1000, 1000);
  const std::vector<BYTE> placed = SaveBytes(*shape);
  shape->HitTest(20, 20);
  shape->HitTest(40, 30);
  int edge[2];
  shape->FindNearestEdge(1500, 1500, edge);
  const int nPick = shape->GetOutlinePointCount();
  if (shape->HasDefinedPoints()) {
    for (int i = 0; i < nPick; ++i) {
      POINT pt;
      shape->GetAdjustHandlePos(&pt, i, nullptr);
    }
  }
  std::vector<POINT> pts((size_t)std::max<int>(shape->GetPointCount(), 5));
  shape->GetPoints(pts.data(), -1, nullptr, nullptr);
  CRect rc;
  shape->GetOutlineBounds(rc);

  // Drawing changes nothing that is saved.
  Render(*shape, FALSE);
  Check(SaveBytes(*shape) == placed);

  if (!shape->HasDefinedPoints()) return 0;

  CGridPage grid;
  CLinePage line;
  CFillPage fill;
  CFontPage font;
  CAnglePage angle;
  CObject* pages[5] = {&grid, &line, &fill, &font, &angle};
  for (int nPage = 0; nPage < 5; ++nPage)
    for (CObject* p : pages) shape->GetPropertyData(nPage, p);
  for (int nPage = 0; nPage < 5; ++nPage)
    for (CObject* p : pages) shape->SetPropertyData(nPage, p);

  shape->MakeAbsolutePoints();
  const int nSavedHandle = engine.m_drag.m_nHandle;
  const int nHandles = std::min<int>(shape->GetPointCount(), 16);
  for (int h = -1; h < nHandles; ++h) {
    engine.m_drag.m_nHandle = h;
    shape->MoveHandle(engine.m_drag, 137, -71);
    engine.m_drag.m_nHandle = h;
    shape->MoveHandle(engine.m_drag, -5000, 9000);
  }
  Render(*shape, TRUE);
  engine.m_drag.m_nHandle = nSavedHandle;
  // The dragged points become the object's rectangle, which holds 32-bit sides: points that
  // lie further apart than that (dragged from the ends of the range) are left as a drag the
  // engine would not apply.
  long long l = 0, t = 0, r = 0, b = 0;
  for (int i = 0; i < shape->GetPointCount(); ++i) {
    const POINT& q = shape->m_pWorkPoints[i];
    l = i == 0 ? q.x : std::min<long long>(l, q.x);
    r = i == 0 ? q.x : std::max<long long>(r, q.x);
    t = i == 0 ? q.y : std::min<long long>(t, q.y);
    b = i == 0 ? q.y : std::max<long long>(b, q.y);
  }
  if (r - l > 0x7FFFFFFF || b - t > 0x7FFFFFFF) return 0;
  shape->ApplyAbsolutePoints();
  Render(*shape, FALSE);
  return 0;
}
