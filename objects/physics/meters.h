// Faces of measuring instruments.
//
// CDrawObject_Physics_Electrics_Meter_Dial (3596) is the sound wave's sector filled as a fan,
// with ticks every unit angle along its arc, clockwise on screen from the end of radius 1 to
// that of radius 2: the first one unit after the arc's start, a longer one every fifth and a
// major one with its number every tenth. It keeps the sound wave's points, handles, hit test
// and bounds. Pages: "轮廓" (outline line), "刻度" (scale line), "填充", "自定义" (frame-line and
// number flags, unit angle, start and end directions).
//
// CDrawObject_Physics_Electrics_ArcMeter (3597) is a meter scale on the arc through points 0,
// 1 and 2 (of the arc shape): an outer and an inner scale with major ticks spanning the whole
// arc, middle and minor divisions and value labels, lines between the scales, and a pointer
// from point 4 to its tip, point 3, kept on the arc. Pages: "刻度", "线条", "指针线条",
// "指针箭头". Labels of both are Times New Roman.
#pragma once

#include "model/measurepagerecords.h"
#include "objects/physics/acoustics.h"
#include "objects/shapes/arc.h"

enum : WORD { METER_DIAL_CHUNK = 2460, ARC_METER_CHUNK = 2470 };

class CDrawObject_Physics_Electrics_Meter_Dial : public CDrawObject_Physics_Acoustics_Sound_Wave {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Meter_Dial)
 public:
  CDrawObject_Physics_Electrics_Meter_Dial();

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2460 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // Chunk 2460, always.
  void SaveProperties(CFile* pFile) const override;
  // The fan (its radii only with the frame-line flag), then, outside drag feedback, the ticks
  // and, with the number flag, the numbers. A stored unit angle is drawn within 0.1 to 30
  // degrees.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  tagLineStyle m_ScaleLine;
  BYTE m_bFrameLine;  // the two radii are outlined
  BYTE m_bNumbers;    // the major ticks are numbered
  WORD m_nUnit;       // 0.01 degree between ticks, 300
};

// The arc's circle and ends from three points (device or document): the centre, the radius
// (0 for points in a line), the angles of the ends (y up) so that the arc turns counter-
// clockwise from a0 to a1 through point 2, a0 made smaller than a1, and the sweep a1 - a0.
struct ArcMeterCircle {
  ArcMeterCircle() = default;
  explicit ArcMeterCircle(const POINT* pPoints);
  double cx = 0, cy = 0, R = 0;
  double a0 = 0, a1 = 0, w = 0;
  double raw0 = 0, raw1 = 0;  // the ends' angles in [0, 2pi)
  BOOL IsArc() const { return R > 0; }
};

class CDrawObject_Physics_Electrics_ArcMeter : public CDrawObject_Basic_Arc {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_ArcMeter)
 public:
  // A 60-degree arc of radius 30 mm opening downwards, the pointer 15 degrees left of its top.
  CDrawObject_Physics_Electrics_ArcMeter();

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The scales' band on the arc (grown by the tick heights and labels of the scales that are
  // on), or the pointer; three points in a line are hit as three segments.
  BOOL HitTest(int x, int y) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2470 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // Chunk 2470, always.
  void SaveProperties(CFile* pFile) const override;
  // A stored body needs its five points.
  void Load(CFile* pFile) override;
  // Counts read from a file are drawn within the page's ranges (majors 1 to 50, middle 1 to
  // 5, minor 1 to 10); three points in a line draw two segments.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // Points 0, 1, 2 and, with the pointer on, 3 and 4.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  BOOL CanSnapToKeyPoints() const override;
  BOOL IsRoundShape() const override;
  // Handle 3 turns the pointer about the centre, its tip kept on the arc; handle 4 moves the
  // pointer's inner end along it; the arc's points move as the arc's and the pointer keeps its
  // fraction of the arc and its length.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  tagMeterArcScales m_Meter;
  WORD m_nMiddleHeight[2];  // 0.01 mm, 4/5 of the major height
  WORD m_nMinorHeight[2];   // 0.01 mm, half the major height
  tagArrowStyle m_PointerArrow;
  tagLineStyle m_PointerLine;
};
