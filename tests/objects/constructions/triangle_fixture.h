// What the tests of the triangle's constructions share: triangles, points and angle objects
// placed on a test engine (1 pixel = 10 units), constructions linked to their parents and put
// in one figure with them, the engine's drag of a handle, random acute and obtuse triangles,
// and the small measures the tests check the geometry with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include "model/geomath.h"
#include "model/geomcombo.h"
#include "objects/shapes/angle.h"
#include "objects/shapes/point.h"
#include "objects/shapes/triangle.h"
#include "tests/support/model/geom_test_objects.h"

namespace trianglefixture {

constexpr double kPi = 3.14159265358979323846;

inline POINT AbsPoint(const CGeometryObject* p, int i) {
  CRect rc;
  p->GetRect(rc);
  return POINT{rc.left + p->m_pPoints[i].x, rc.top + p->m_pPoints[i].y};
}

// The angle at v between the rays towards p and q, in radians (0 to pi).
inline double AngleAt(const POINT& v, const POINT& p, const POINT& q) {
  const double a = std::atan2((double)p.y - v.y, (double)p.x - v.x);
  const double b = std::atan2((double)q.y - v.y, (double)q.x - v.x);
  const double d = std::fabs(a - b);
  return d > kPi ? 2 * kPi - d : d;
}

// Signed distance-free tests of lines: the cross product of p - a and b - a over |b - a|,
// the distance of p from the line ab.
inline double DistanceFromLine(const POINT& p, const POINT& a, const POINT& b) {
  const double ex = (double)b.x - a.x, ey = (double)b.y - a.y;
  return std::fabs(((double)p.x - a.x) * ey - ((double)p.y - a.y) * ex) / std::hypot(ex, ey);
}

struct Triple {
  POINT v[3];
};

// Random triangles around (50000, 50000) with sides of 20 mm or more, acute ones (every angle
// below 80 degrees) or obtuse ones (one angle above 100 degrees).
inline std::vector<Triple> RandomTriangles(bool bObtuse, int nCount, unsigned nSeed) {
  std::mt19937 rng(nSeed);
  std::uniform_int_distribution<int> coord(40000, 60000);
  std::vector<Triple> out;
  while ((int)out.size() < nCount) {
    Triple t{{{coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}}};
    double largest = 0;
    bool bShort = false;
    for (int i = 0; i < 3; ++i) {
      const POINT &a = t.v[i], &b = t.v[(i + 1) % 3], &c = t.v[(i + 2) % 3];
      largest = std::max(largest, AngleAt(a, b, c));
      bShort = bShort || Distance(a.x, a.y, b.x, b.y) < 2000;
    }
    const double deg = largest * 180 / kPi;
    if (bShort || (bObtuse ? deg < 100 || deg > 170 : deg > 80)) continue;
    out.push_back(t);
  }
  return out;
}

class TriangleConstructionTest : public ::testing::Test {
 protected:
  TriangleConstructionTest() : m_engine(0.1) {}
  void SetUp() override { InstallGeometryLinkHooks(); }
  void TearDown() override { m_engine.m_pSelected = nullptr; }

  template <class T>
  T* Own(T* p) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    m_objects.emplace_back(p);
    m_engine.GetFrontList()->Add(p);
    return p;
  }
  template <class T>
  T* ThreePoints(T* p, const POINT* v) {
    const LONG l = std::min({v[0].x, v[1].x, v[2].x}), t = std::min({v[0].y, v[1].y, v[2].y});
    p->m_nWidth = std::max({v[0].x, v[1].x, v[2].x}) - l;
    p->m_nHeight = std::max({v[0].y, v[1].y, v[2].y}) - t;
    for (int i = 0; i < 3; ++i) p->m_pPoints[i] = POINT{v[i].x - l, v[i].y - t};
    return m_engine.Place(p, l, t);
  }
  CDrawObject_Basic_Triangle* Triangle(const Triple& t) {
    return ThreePoints(Own(new CDrawObject_Basic_Triangle), t.v);
  }
  // An angle object: vertex v[0], rays to v[1] and v[2].
  CDrawObject_Basic_Angle* Angle(const Triple& t) { return ThreePoints(Own(new CDrawObject_Basic_Angle), t.v); }
  // A point object centred on p.
  CDrawObject_Basic_Point* PointAt(POINT p) {
    auto* o = Own(new CDrawObject_Basic_Point);
    return m_engine.Place(o, p.x - o->m_pPoints[0].x, p.y - o->m_pPoints[0].y);
  }

  // A construction of the class with its rectangle's top-left at (x, y), built on the parents
  // in their order and put in one figure with them (the figure of the first parent when it
  // has one), then computed for the first time as placing it does.
  template <class T>
  T* Build(std::initializer_list<CGeometryObject*> parents, int x, int y) {
    T* c = Own(new T);
    m_engine.Place(c, x, y);
    CGeometryObject* pFigure = (*parents.begin())->GetComboObject();
    if (pFigure == nullptr) {
      pFigure = Own(new CGeometryCombo);
      m_engine.Place(pFigure, 0, 0);
      for (CGeometryObject* p : parents) pFigure->LinkDependent(p);
    }
    for (CGeometryObject* p : parents) p->LinkDependent(c);
    pFigure->LinkDependent(c);
    c->Recompute();
    c->MakeAbsolutePoints();
    return c;
  }

  // A construction on the triangle placed a little off its vertex, nearer to it than to any
  // other.
  template <class T>
  T* BuildAtVertex(CGeometryObject* t, int nVertex) {
    const POINT v = AbsPoint(t, nVertex);
    return Build<T>({t}, v.x + 30, v.y - 20);
  }

  // The engine's drag of handle nHandle of the object (selected) by (dx, dy) units, committed;
  // the units must make whole pixels at the engine's scale.
  void Drag(CGeometryObject* p, int nHandle, int dx, int dy) {
    m_engine.m_pSelected = p;
    m_engine.m_drag.m_nHandle = nHandle;
    m_engine.m_drag.m_ptStart = POINT{1000, 1000};
    m_engine.m_drag.m_ptLast =
        POINT{1000 + (LONG)std::lround(dx * m_engine.m_dScale), 1000 + (LONG)std::lround(dy * m_engine.m_dScale)};
    p->ApplyDrag(m_engine.m_drag);
    p->CommitDrag(m_engine.m_drag);
    m_engine.m_pSelected = nullptr;
  }

  geomtest::CGeomTestEngine m_engine;
  std::vector<std::unique_ptr<CGeometryObject>> m_objects;
};

}  // namespace trianglefixture
