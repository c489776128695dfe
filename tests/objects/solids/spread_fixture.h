// What the nets' tests share: a solid placed in a test engine with its net made on it as the
// engine makes it, their points in document coordinates, and drags run by the engine's drag
// protocol.
#pragma once

#include <memory>
#include <vector>

#include "model/geometry.h"
#include "objects/solids/solidspread.h"
#include "tests/objects/solids/solid_fixture.h"
#include "tests/support/model/geom_test_objects.h"

namespace solidtest {

// A solid at (5000, 6000) of an engine drawing 10 units a pixel, and its net.
struct NetOnSolid {
  geomtest::CGeomTestEngine engine{0.1};
  std::unique_ptr<CGeometryObject> solid;
  std::unique_ptr<CDrawObject_Geometry_Solid_Spread> net;
  NetOnSolid(CGeometryObject* s, CDrawObject_Geometry_Solid_Spread* n, int nPercent = 100) : solid(s), net(n) {
    solid->m_nLayoutMode = net->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(solid.get(), 5000, 6000);
    engine.Place(net.get(), 5000, 6000);
    solid->LinkDependent(net.get());
    net->m_nPercentage = (BYTE)nPercent;
    net->Recompute();
  }
  ~NetOnSolid() {
    net->RemoveParent(solid.get());
    solid->RemoveDependent(net.get());
  }
  NetOnSolid(const NetOnSolid&) = delete;
  NetOnSolid& operator=(const NetOnSolid&) = delete;

  // The solid's stored points replaced (relative to its frame) and the net made again.
  void Reshape(const std::vector<POINT>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) solid->m_pPoints[i] = pts[i];
    solid->MakeAbsolutePoints();
    net->Recompute();
  }
  POINT Solid(int i) const { return Abs(*solid, i); }
  POINT Net(int i) const { return Abs(*net, i); }
  static POINT Abs(const CGeometryObject& o, int i) {
    CRect rc;
    o.GetRect(rc);
    return POINT{o.m_pPoints[i].x + rc.left, o.m_pPoints[i].y + rc.top};
  }
  std::vector<std::vector<POINT>> Faces() const {
    std::vector<POINT> n;
    for (int i = 0; i < net->m_nPointCount; ++i) n.push_back(Net(i));
    std::vector<std::vector<POINT>> faces;
    net->GetFaces(n.data(), faces);
    return faces;
  }
  // A drag of the object's handle (or a whole move) by canvas pixels, as the engine runs it
  // with the object selected.
  void Drag(CGeometryObject* o, int nHandle, int dx, int dy) {
    DragState state(engine.m_drag, nHandle);
    engine.m_pSelected = o;
    engine.m_drag.m_ptStart = POINT{0, 0};
    engine.m_drag.m_ptLast = POINT{dx, dy};
    o->ApplyDrag(engine.m_drag);
    o->CommitDrag(engine.m_drag);
    engine.m_pSelected = nullptr;
  }
  // The solid turned by a quarter with its rotation handle.
  void Turn() {
    DragState state(engine.m_drag, DRAG_HANDLE_ROTATE);
    engine.m_pSelected = solid.get();
    solid->GetRotationCentre(&g_ptRotateCentre);
    const CPoint c = engine.ToCanvas(g_ptRotateCentre.x, g_ptRotateCentre.y);
    engine.m_drag.m_ptStart = POINT{c.x + 100, c.y};
    engine.m_drag.m_ptLast = POINT{c.x, c.y - 100};
    solid->ApplyDrag(engine.m_drag);
    solid->CommitDrag(engine.m_drag);
    engine.m_pSelected = nullptr;
  }
};

}  // namespace solidtest
