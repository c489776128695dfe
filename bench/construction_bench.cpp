// One drag step of a triangle's vertex that carries the constructions on the triangle: its
// circumscribed and inscribed circles, the angle bisector, median, altitude and midline from
// each vertex and an angle mark at each vertex, all in the triangle's figure. Every
// construction is computed again from the triangle's working points and the working points
// of all are committed, as on every mouse move of such a drag (the document units are the
// canvas pixels here: no document engine).
//
// One drag step of a line's end that carries a chain of 100 links, each the parallel through a
// point of the line before it (a point on that line) and the parallel's midpoint: the whole
// chain is computed again and committed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "objects/constructions/anglemark.h"
#include "objects/constructions/lineparallel.h"
#include "objects/constructions/linepoints.h"
#include "objects/constructions/trianglecircle.h"
#include "objects/constructions/trianglelines.h"
#include "objects/shapes/line.h"
#include "objects/shapes/triangle.h"

namespace {

struct TriangleWithConstructions {
  CGeometryCombo figure;
  CDrawObject_Basic_Triangle triangle;
  std::vector<std::unique_ptr<CGeometryObject>> constructions;

  TriangleWithConstructions() {
    figure.m_nLayoutMode = LAYOUT_IN_FRONT;
    triangle.m_nLayoutMode = LAYOUT_IN_FRONT;
    // A (2000, 6000), B (9000, 7000), C (4000, 1000).
    triangle.m_x = 2000;
    triangle.m_y = 1000;
    triangle.m_nWidth = 7000;
    triangle.m_nHeight = 6000;
    triangle.m_pPoints[0] = POINT{0, 5000};
    triangle.m_pPoints[1] = POINT{7000, 6000};
    triangle.m_pPoints[2] = POINT{2000, 0};
    triangle.MakeAbsolutePoints();
    figure.LinkDependent(&triangle);
    Add(std::make_unique<CDrawObject_Geometry_Triangle_Circum_Circle>(), 0);
    Add(std::make_unique<CDrawObject_Geometry_Triangle_Inscribed_Circle>(), 0);
    for (int v = 0; v < 3; ++v) {
      Add(std::make_unique<CDrawObject_Geometry_Triangle_Angle_Bisector>(), v);
      Add(std::make_unique<CDrawObject_Geometry_Triangle_Median>(), v);
      Add(std::make_unique<CDrawObject_Geometry_Triangle_High>(), v);
      Add(std::make_unique<CDrawObject_Geometry_Triangle_Mesoposition>(), v);
      Add(std::make_unique<CDrawObject_Geometry_Triangle_Angle_Radian>(), v);
    }
    figure.UpdateBounds();
  }
  // Built on the triangle, placed at its vertex v, computed for the first time.
  void Add(std::unique_ptr<CGeometryObject> p, int v) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_x = triangle.m_pWorkPoints[v].x;
    p->m_y = triangle.m_pWorkPoints[v].y;
    triangle.LinkDependent(p.get());
    figure.LinkDependent(p.get());
    p->Recompute();
    p->MakeAbsolutePoints();
    constructions.push_back(std::move(p));
  }
};

POINT Vertex(const CGeometryObject& o, int i) {
  CRect rc;
  o.GetRect(rc);
  return POINT{rc.left + o.m_pPoints[i].x, rc.top + o.m_pPoints[i].y};
}

void BM_DragATriangleVertexCarryingSeventeenConstructions(benchmark::State& state) {
  TriangleWithConstructions t;
  CDragState drag;
  drag.m_nHandle = 1;  // vertex B
  const POINT b = Vertex(t.triangle, 1);
  drag.m_ptStart = b;
  int nStep = 0;
  for (auto _ : state) {
    // Out by 40 units and back again, so that every step changes every construction and the
    // committed triangle stays where it was.
    nStep = nStep == 40 ? -40 : 40;
    drag.m_ptLast = POINT{b.x + nStep, b.y - nStep};
    t.triangle.ApplyDrag(drag);
    t.triangle.CommitDrag(drag);
  }
  // The circumscribed circle must have followed: its centre as far from every vertex.
  const CGeometryObject& circle = *t.constructions[0];
  const POINT o = Vertex(circle, 0);
  const double r = Vertex(circle, 1).x - o.x;
  for (int i = 0; i < 3; ++i) {
    const POINT v = Vertex(t.triangle, i);
    if (std::fabs(std::hypot(v.x - o.x, v.y - o.y) - r) > 3)
      state.SkipWithError("the circumscribed circle did not follow the vertex");
  }
  state.counters["constructions"] = (double)t.constructions.size();
}
BENCHMARK(BM_DragATriangleVertexCarryingSeventeenConstructions)->Unit(benchmark::kMicrosecond);

struct ChainOfParallels {
  static constexpr int kLinks = 100;
  CGeometryCombo figure;
  CDrawObject_Basic_Line line{2, 6000, 0};
  std::vector<std::unique_ptr<CGeometryObject>> constructions;
  CGeometryObject* pLast = nullptr;

  ChainOfParallels() {
    figure.m_nLayoutMode = LAYOUT_IN_FRONT;
    line.m_nLayoutMode = LAYOUT_IN_FRONT;
    line.m_x = 20000;
    line.m_y = 20000;
    line.MakeAbsolutePoints();
    figure.LinkDependent(&line);
    CGeometryObject* pLine = &line;
    for (int i = 0; i < kLinks; ++i) {
      CRect rc;
      pLine->GetRect(rc);
      // The point a third of the way along the line before, the parallel through it and the
      // parallel's midpoint.
      CGeometryObject* pPoint =
          Add(std::make_unique<CDrawObject_Geometry_Line_Point>(), {pLine}, rc.left + rc.Width() / 3, rc.top + 300);
      pLine = Add(std::make_unique<CDrawObject_Geometry_Point_Line_Parallel>(), {pLine, pPoint}, 0, 0);
      Add(std::make_unique<CDrawObject_Geometry_Line_Center>(), {pLine}, 0, 0);
    }
    pLast = pLine;
    figure.UpdateBounds();
  }
  // Built on the parents, placed at (x, y), computed for the first time.
  CGeometryObject* Add(std::unique_ptr<CGeometryObject> p, std::initializer_list<CGeometryObject*> parents, int x,
                       int y) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_x = x;
    p->m_y = y;
    p->MakeAbsolutePoints();
    for (CGeometryObject* q : parents) q->LinkDependent(p.get());
    figure.LinkDependent(p.get());
    p->Recompute();
    p->MakeAbsolutePoints();
    constructions.push_back(std::move(p));
    return constructions.back().get();
  }
};

void BM_DragALineEndCarryingAChainOfOneHundredParallels(benchmark::State& state) {
  ChainOfParallels c;
  CDragState drag;
  drag.m_nHandle = 1;  // the line's second end
  const POINT b = Vertex(c.line, 1);
  drag.m_ptStart = b;
  int nStep = 0;
  for (auto _ : state) {
    // Turned by 40 units and back again, so that every step changes every link.
    nStep = nStep == 40 ? -40 : 40;
    drag.m_ptLast = POINT{b.x, b.y - nStep};
    c.line.ApplyDrag(drag);
    c.line.CommitDrag(drag);
  }
  // The last parallel must have followed: parallel to the line.
  const POINT a0 = Vertex(c.line, 0), a1 = Vertex(c.line, 1), e0 = Vertex(*c.pLast, 0), e1 = Vertex(*c.pLast, 1);
  const double cross = ((double)a1.x - a0.x) * ((double)e1.y - e0.y) - ((double)a1.y - a0.y) * ((double)e1.x - e0.x);
  if (std::fabs(cross) / (std::hypot(a1.x - a0.x, a1.y - a0.y) * std::hypot(e1.x - e0.x, e1.y - e0.y)) > 0.01)
    state.SkipWithError("the last parallel of the chain did not follow the line");
  state.counters["constructions"] = (double)c.constructions.size();
}
BENCHMARK(BM_DragALineEndCarryingAChainOfOneHundredParallels)->Unit(benchmark::kMicrosecond);

}  // namespace
