// TConstructionResult: a shape class made a construction whose result can vanish (the lines it
// is built on become parallel, the curves stop meeting). While it has no result it keeps its
// last valid rectangle and points, draws nothing, cannot be hit, offers no key points and is
// left alone by offsets, rotations and commits; the class's own computation ends the state
// as soon as it finds a result again.
#pragma once

#include "model/geometry.h"

template <class Base>
class TConstructionResult : public Base {
 public:
  using Base::Base;

  BOOL HasResult() const { return !m_bNoResult; }

  BOOL HitTest(int x, int y) const override { return !m_bNoResult && Base::HitTest(x, y); }
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override {
    return m_bNoResult ? 0 : Base::GetPoints(pDest, nIndex, pKind, pSource);
  }
  void OffsetPoints(int dx, int dy) override {
    if (!m_bNoResult) Base::OffsetPoints(dx, dy);
  }
  void RotatePoints(int cx, int cy, double dAngle) override {
    if (!m_bNoResult) Base::RotatePoints(cx, cy, dAngle);
  }
  void ApplyAbsolutePoints() override {
    if (!m_bNoResult) Base::ApplyAbsolutePoints();
  }
  void Render(Gdiplus::Graphics* pGraphics) override {
    if (!m_bNoResult) Base::Render(pGraphics);
  }
  void DrawDragOutline(CDragState& drag, Gdiplus::Graphics* pGraphics) override {
    if (!m_bNoResult) Base::DrawDragOutline(drag, pGraphics);
  }

 protected:
  bool m_bNoResult = false;
};
