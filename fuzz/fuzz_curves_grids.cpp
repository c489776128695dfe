// Feeds arbitrary bytes to the curve, grid and axis loaders: the first byte chooses the kind
// (the two grids, whose property chunk 2110 holds their two numbers, one of the six curves,
// whose shape is their point list, or the coordinate axis with its scale in chunk 2080), the
// rest is the geometry body: any point count, any points, any chunks. A body that loads must
// save to bytes that load and save the same again; the object is then placed in a small
// document, hit-tested, dragged by every handle, its grid or axis page exchanged, its stroke
// ordered, erased and drawn, all without reading or writing outside its points and in bounded
// time whatever its numbers say.
//
// Seeds: the curve and grid tests write bodies to <build>/test-output/fuzz_curves_grids_seeds/;
// copy them into the corpus folder (build/fuzz/corpus/fuzz_curves_grids/) before a run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/axispagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/coordinateaxis.h"
#include "objects/shapes/curve.h"
#include "objects/shapes/curves.h"
#include "objects/shapes/grid.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

using fuzzobjects::SaveBytes;

constexpr int kTypes[9] = {108, 109, 150, 152, 153, 154, 155, 161, 134};

struct CCountPage : CObject, CGridFixCountPageRecord {};
struct CUnitPage : CObject, CGridFixUnitPageRecord {};
struct CAxisPage : CObject, CBasicCoordinateAxisPageRecord {};
struct CLengthPage : CObject, CLineSizePageRecord {};

// The object loaded from the bytes; null when the reader raised the file error.
std::unique_ptr<CGeometryObject> Load(int nType, const BYTE* data, size_t size) {
  return fuzzobjects::LoadInto(
      std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType))), data, size);
}

void Draw(CGeometryObject& o) {
  fuzzobjects::CCanvas canvas(120, 120);
  CDC& dc = canvas.DC();
  {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    o.Render(&g);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nType = kTypes[data[0] % 9];
  std::unique_ptr<CGeometryObject> shape = Load(nType, data + 1, size - 1);
  if (shape == nullptr) return 0;
  const std::vector<BYTE> saved = SaveBytes(*shape);
  std::unique_ptr<CGeometryObject> again = Load(nType, saved.data(), saved.size());
  Check(again != nullptr);
  Check(SaveBytes(*again) == saved);

  geomtest::CGeomTestEngine engine(0.02);
  shape->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(shape.get(), 1000, 1000);
  shape->HitTest(20, 20);
  shape->HitTest(60, 40);
  if (auto* pCurve = dynamic_cast<CDrawObject_Basic_Curve*>(shape.get())) {
    std::vector<POINT> out(GEOMETRY_MAX_POINTS);
    Check(pCurve->GetStrokeOrder(shape->m_pPoints, out.data()) <= GEOMETRY_MAX_POINTS);
  }
  Draw(*shape);
  if (!shape->HasDefinedPoints()) return 0;

  // The grid page untouched, then with new numbers.
  CCountPage count;
  CUnitPage unit;
  shape->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&count));
  shape->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&unit));
  shape->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&count));
  shape->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&unit));
  unit.m_dCellWidth = 2.345;
  unit.m_dWidth = 42;
  shape->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&unit));

  // The axis's scale and length pages untouched, then with the origin put at the start and
  // the length doubled.
  if (dynamic_cast<CDrawObject_Basic_Coordinate_Axis*>(shape.get()) != nullptr) {
    CAxisPage axis;
    CLengthPage length;
    shape->GetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&axis));
    shape->GetPropertyData(AXIS_PAGE_LENGTH, static_cast<CObject*>(&length));
    shape->SetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&axis));
    shape->SetPropertyData(AXIS_PAGE_LENGTH, static_cast<CObject*>(&length));
    Draw(*shape);
    axis.m_bOriginAtStart = 1;
    length.m_dLength *= 2;
    shape->SetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&axis));
    shape->SetPropertyData(AXIS_PAGE_LENGTH, static_cast<CObject*>(&length));
  }

  shape->MakeAbsolutePoints();
  const int nSavedHandle = engine.m_drag.m_nHandle;
  for (int h = -1; h <= 4; ++h) {
    engine.m_drag.m_nHandle = h;
    shape->MoveHandle(engine.m_drag, 137, -71);
  }
  engine.m_drag.m_nHandle = nSavedHandle;
  shape->ApplyAbsolutePoints();

  // The eraser over a curve: every other point of its stroke wiped out.
  if (auto* pCurve = dynamic_cast<CDrawObject_Basic_Curve*>(shape.get())) {
    tagCurveEraserRow row;
    row.m_pCurve = pCurve;
    row.m_arrPoints.resize(GEOMETRY_MAX_POINTS);
    row.m_arrPoints.resize(pCurve->GetStrokeOrder(shape->m_pPoints, row.m_arrPoints.data()));
    for (size_t i = 0; i < row.m_arrPoints.size(); i += 2) row.m_arrPoints[i].x = CURVE_ERASED;
    g_CurveEraserRecord.push_back(row);
    engine.m_drag.m_nHandle = DRAG_HANDLE_CURVE_ERASER;
    Draw(*shape);
    engine.m_drag.m_nHandle = nSavedHandle;
    g_CurveEraserRecord.clear();
  }
  Draw(*shape);
  return 0;
}
