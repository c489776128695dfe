// Acoustics diagrams. CDrawObject_Physics_Acoustics_Sound_Wave (3401) is a sector of concentric
// arcs spreading from a source dot: point 0 the source, points 1 and 2 the ends of the
// outermost arc, both at one distance from the source. Its two handles are those ends; the
// whole disc about the source is hit. The meter dial derives from it and keeps its geometry.
// CDrawObject_Physics_Acoustics_Tuning_Fork (3402) is a filled two-pronged fork on a stem,
// drawn in its rectangle frame.
//
// Pages of the sound wave: "线条" and "自定义" (the spacing of the arcs in millimetres).
#pragma once

#include "objects/shapes/puretriangle.h"
#include "objects/shapes/rectshapeobject.h"

enum : WORD { SOUND_WAVE_CHUNK = 2310 };
enum : WORD { SOUND_WAVE_SPACING = 300, SOUND_WAVE_DOT = 50 };

class CDrawObject_Physics_Acoustics_Sound_Wave : public CDrawObject_Basic_PureTriangle {
  DECLARE_DYNCREATE(CDrawObject_Physics_Acoustics_Sound_Wave)
 public:
  // A sector opening upwards from the bottom centre of a 4000-wide frame, 1000 high at its
  // ends; the frame is as high as the radius.
  CDrawObject_Physics_Acoustics_Sound_Wave();

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // No characteristic points: nothing joins a sound wave.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // Anywhere in the disc about the source through the arcs' ends, grown by half the pixel
  // size of the line width plus a tenth of the radius, and 2 pixels.
  BOOL HitTest(int x, int y) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2310 (spacing, dot radius); other tags are not its own.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // Chunk 2310 only when spacing or dot radius differ from their defaults.
  void SaveProperties(CFile* pFile) const override;
  // A stored body needs its three points.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // The two ends of the outermost arc (points 1 and 2).
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The square about the source of the radius, each side the sector does not reach pulled in
  // to the outermost of the three points on that side (working points).
  CRect& GetOutlineBounds(CRect& rc) const override;
  // Handle k moves point k + 1; the other end follows to the new radius in its own direction.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  WORD m_nSpacing;    // 0.01 mm between neighbouring arcs
  WORD m_nDotRadius;  // 0.01 mm
};

class CDrawObject_Physics_Acoustics_Tuning_Fork : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Acoustics_Tuning_Fork)
 public:
  CDrawObject_Physics_Acoustics_Tuning_Fork();  // 4000 x 2000

  int GetObjectType() const override;
  // One closed outline of twelve curves, filled and outlined; nothing for a frame of negative
  // width or height.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
