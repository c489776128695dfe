// Feeds arbitrary bytes to the shape loaders: the first byte chooses the shape (the ten
// quadrilaterals by their type ids, or a frame, framed shape, triangle, circle, line, point,
// band or path frame of the shape bases), the rest is the geometry body: any point count, any
// points, any styles. A body that loads must save to bytes that load and save the same again;
// the shape is then placed in a small document, hit-tested, turned, dragged by every handle
// (with Shift snapping on for a selected line), measured for its pages and drawn, all without
// reading or writing outside its points.
//
// Seeds: the shape tests write bodies to <build>/test-output/fuzz_shapes_seeds/; copy them into
// the corpus folder (build/fuzz/corpus/fuzz_shapes/) before a run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/lineshape.h"
#include "objects/shapes/pathrect.h"
#include "objects/shapes/purecircle.h"
#include "objects/shapes/purepoint.h"
#include "objects/shapes/pureline.h"
#include "objects/shapes/purerect.h"
#include "objects/shapes/puretriangle.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"
#include "tests/support/model/geom_test_objects.h"
#include "fuzz/fuzz_objects.h"

namespace {

using fuzzobjects::SaveBytes;

template <class Base, class... Args>
class CShape : public Base {
 public:
  explicit CShape(Args... args) : Base(args...) {}
  int GetObjectType() const override { return 100; }
};

struct CSizePage : CObject, CRectSizePageRecord {};
struct CSquarePage : CObject, CSquareSizePageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};

constexpr int kQuadrilaterals[10] = {100, 101, 102, 103, 104, 105, 106, 107, 115, 116};
constexpr int kKinds = 18;

CGeometryObject* Make(int nKind) {
  if (nKind < 10) return dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(kQuadrilaterals[nKind]));
  switch (nKind) {
    case 10: return new CShape<CDrawObject_Basic_PureRect, int, int, int>(4, 3000, 2000);
    case 11: return new CShape<CDrawObject_Basic_RectShapeObject, int, int, int>(4, 3000, 2000);
    case 12: return new CShape<CDrawObject_Basic_PureTriangle, int, int, int>(3, 3000, 2000);
    case 13: return new CShape<CDrawObject_Basic_PureCircle, int, int>(2, 3000);
    case 14: return new CShape<CDrawObject_Basic_PureLine, int, int, int>(2, 3000, 2000);
    case 15: return new CShape<CDrawObject_Basic_PurePoint, int, int>(2, 300);
    case 16: return new CShape<CDrawObject_LineShapeRectObject, int, int, int>(4, 3000, 1000);
    default: return new CShape<CDrawObject_Abstract_LinePathRect, int, int, int>(4, 3000, 2000);
  }
}

// The shape loaded from the bytes; null when the reader raised the file error.
std::unique_ptr<CGeometryObject> Load(int nKind, const BYTE* data, size_t size) {
  return fuzzobjects::LoadInto(std::unique_ptr<CGeometryObject>(Make(nKind)), data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int nKind = data[0] % kKinds;
  std::unique_ptr<CGeometryObject> shape = Load(nKind, data + 1, size - 1);
  if (shape == nullptr) return 0;
  // Saved, loaded again and saved again: the same bytes.
  const std::vector<BYTE> saved = SaveBytes(*shape);
  std::unique_ptr<CGeometryObject> again = Load(nKind, saved.data(), saved.size());
  Check(again != nullptr);
  Check(SaveBytes(*again) == saved);

  geomtest::CGeomTestEngine engine(0.02);
  shape->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(shape.get(), 1000, 1000);
  engine.m_pSelected = shape.get();
  shape->HitTest(20, 20);
  shape->HitTest(60, 40);
  int edge[2];
  shape->FindNearestEdge(1500, 1500, edge);
  std::vector<POINT> pts((size_t)std::max<int>(shape->GetPointCount(), 5));
  std::vector<int> kinds(pts.size());
  shape->GetPoints(pts.data(), -1, kinds.data(), nullptr);
  CRect rc;
  shape->GetOutlineBounds(rc);
  POINT c;
  shape->GetRotationCentre(&c);

  // The engine drags and edits only objects whose points are defined (a new object's points
  // come from its placement first).
  if (!shape->HasDefinedPoints()) return 0;

  CSizePage size_page;
  CSquarePage square_page;
  CAnglePage angle_page;
  for (int nPage = 0; nPage < 4; ++nPage) {
    shape->GetPropertyData(nPage, static_cast<CObject*>(&size_page));
    shape->GetPropertyData(nPage, static_cast<CObject*>(&square_page));
    shape->GetPropertyData(nPage, static_cast<CObject*>(&angle_page));
  }
  size_page.m_dLength = 12.34;
  size_page.m_dHeight = 5.6;
  square_page.m_dSide = 7.5;
  angle_page.m_dDegrees = 30;
  shape->SetPropertyData(2, static_cast<CObject*>(&size_page));
  shape->SetPropertyData(2, static_cast<CObject*>(&square_page));
  shape->SetPropertyData(3, static_cast<CObject*>(&angle_page));
  shape->SetRotation(36000);

  shape->MakeAbsolutePoints();
  const int nSavedHandle = engine.m_drag.m_nHandle;
  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  for (int h = -1; h <= 5; ++h) {
    engine.m_drag.m_nHandle = h;
    shape->MoveHandle(engine.m_drag, 137, -71);
  }
  engine.m_drag.m_nHandle = nSavedHandle;
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  shape->ApplyAbsolutePoints();

  fuzzobjects::CCanvas canvas(120, 120);
  CDC& dc = canvas.DC();
  {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    shape->Render(&g);
  }
  engine.m_pSelected = nullptr;
  return 0;
}
