// Shape bodies from files: whatever point count a stored body holds (none, fewer than the
// class's own points, thousands), every base loads it, hit-tests, turns, drags its handles and
// draws without touching memory outside its points, and saves the same bytes it read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/shapes/lineshape.h"
#include "objects/shapes/pathrect.h"
#include "objects/shapes/purecircle.h"
#include "objects/shapes/purepoint.h"
#include "objects/shapes/pureline.h"
#include "objects/shapes/purerect.h"
#include "objects/shapes/puretriangle.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/seedcorpus.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace shapeload_test {

namespace {

using testsupport::SavedBody;

using Bytes = std::vector<BYTE>;

// Args are spelled out in the table below, not deduced, and passed unchanged to Base. All shapes
// made this way answer type id 100, so the id does not tell one base from another.
template <class Base, class... Args>
class CShape : public Base {
 public:
  explicit CShape(Args... args) : Base(args...) { this->m_nLayoutMode = LAYOUT_IN_FRONT; }
  int GetObjectType() const override { return 100; }
};

// The write leaves the file position at the end, so without the rewind Load would start behind the
// last byte.
void LoadBody(CDrawObject& o, const Bytes& b) {
  CMemFile f;
  f.Write(b.data(), (UINT)b.size());
  f.SeekToBegin();
  o.Load(&f);
}

using Factory = std::function<CGeometryObject*()>;

// A quadrilateral as the type-id table makes it, floating in front of the text.
CGeometryObject* MakeByType(int nType) {
  CGeometryObject* p = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType));
  if (p != nullptr) p->m_nLayoutMode = LAYOUT_IN_FRONT;
  return p;
}

// The caller owns what make returns; the test calls it twice per case, for the object that is
// saved and for the one that loads.
struct ClassCase {
  const char* name;
  Factory make;
};

// The order of the first eight rows matters: a row's index gives the kind byte of its fuzz seed.
// Add new classes at the end.
const ClassCase kClasses[] = {
    {"rect", [] { return new CShape<CDrawObject_Basic_PureRect, int, int, int>(4, 3000, 2000); }},
    {"framed", [] { return new CShape<CDrawObject_Basic_RectShapeObject, int, int, int>(4, 3000, 2000); }},
    {"triangle", [] { return new CShape<CDrawObject_Basic_PureTriangle, int, int, int>(3, 3000, 2000); }},
    {"circle", [] { return new CShape<CDrawObject_Basic_PureCircle, int, int>(2, 3000); }},
    {"line", [] { return new CShape<CDrawObject_Basic_PureLine, int, int, int>(2, 3000, 2000); }},
    {"point", [] { return new CShape<CDrawObject_Basic_PurePoint, int, int>(2, 300); }},
    {"band", [] { return new CShape<CDrawObject_LineShapeRectObject, int, int, int>(4, 3000, 1000); }},
    {"path frame", [] { return new CShape<CDrawObject_Abstract_LinePathRect, int, int, int>(4, 3000, 2000); }},
    {"rectangle", [] { return MakeByType(100); }},
    {"square", [] { return MakeByType(101); }},
    {"parallelogram", [] { return MakeByType(102); }},
    {"rhombus", [] { return MakeByType(103); }},
    {"trapezoid", [] { return MakeByType(104); }},
    {"isosceles trapezoid", [] { return MakeByType(105); }},
    {"right trapezoid", [] { return MakeByType(106); }},
    {"right trapezoid 2", [] { return MakeByType(107); }},
    {"tilted rectangle", [] { return MakeByType(115); }},
    {"tilted parallelogram", [] { return MakeByType(116); }},
};

TEST(ShapeLoadTest, AnyStoredPointCountIsSafe) {
  for (const ClassCase& k : kClasses) {
    // 3 is one short of a four-corner frame but more than a two-point line or circle holds, so
    // both directions of mismatch occur.
    for (int nCount : {0, 1, 3, 9000}) {
      SCOPED_TRACE(std::string(k.name) + " " + std::to_string(nCount));
      // Declared ahead of the shapes, so it is destroyed after the shape placed in it; a new one
      // per case keeps drag state from carrying over.
      geomtest::CGeomTestEngine engine(0.1);
      // The body to load: the class's own, with the point count changed.
      std::unique_ptr<CGeometryObject> source(k.make());
      // The count is set first because the loop writes that many points. The remainders keep them
      // within 3000 x 2000: point 100 is (700, 1300).
      source->SetPointCount(nCount);
      for (int i = 0; i < nCount; ++i) source->m_pPoints[i] = POINT{(i * 37) % 3000, (i * 53) % 2000};
      const Bytes body = SavedBody(*source);
      if (nCount < 9000) {
        // Seeds of fuzz_shapes: the harness's kinds 10 to 17 are the bases in this table's order.
        const int nKind = (int)(&k - kClasses);
        // Only the bases have a harness kind; "circle", at index 3, writes 13 in front of its
        // body.
        if (nKind < 8) {
          Bytes seed{(BYTE)(10 + nKind)};
          seed.insert(seed.end(), body.begin(), body.end());
          testsupport::KeepFuzzSeed("fuzz_shapes_seeds", std::string(k.name) + "_" + std::to_string(nCount), seed);
        }
      }

      std::unique_ptr<CGeometryObject> shape(k.make());
      LoadBody(*shape, body);
      EXPECT_EQ(nCount, shape->GetPointCount());
      // Compared before the calls below, since turning and dragging may change the points.
      EXPECT_EQ(body, SavedBody(*shape));
      engine.Place(shape.get(), 1000, 1000);
      // From here on no result is checked; the calls only have to return. Pixel 150 at scale 0.1
      // is 1500, so the hit lies 500 units right of and below the shape's origin.
      shape->HitTest(150, 150);
      POINT c;
      shape->GetRotationCentre(&c);
      shape->SetRotation(4500);
      // Counts 0, 1 and 3 all get five entries, so data() points at real storage even when no
      // point is stored.
      std::vector<POINT> pts((size_t)std::max(nCount, 5));
      shape->GetPoints(pts.data(), -1, nullptr, nullptr);
      int edge[2];
      shape->FindNearestEdge(1500, 1500, edge);
      // Handles run from -1, before the first, to 4, one past a frame's last corner.
      for (int h = -1; h <= 4; ++h) {
        engine.m_drag.m_nHandle = h;
        shape->MoveHandle(engine.m_drag, 100, -100);
      }
      uitest::KitCanvas canvas(200, 200, RGB(255, 255, 255));
      {
        Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
        shape->Render(&g);
      }
    }
  }
}

}  // namespace

}  // namespace shapeload_test
