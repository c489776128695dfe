// The iron stand, the iron clamp, the iron ring with its gauze, the test-tube clamp and the
// rubber-tube clamp: framed apparatus with records of their own. Every length of their pictures
// is an integer fraction of the device frame or a device distance between their handles.
//
// Iron stand: points 4 (top of the base plate), 5 (top of the rod), 6 (rod thickness), 7 (rod
// mover); chunk 2820 holds the outline once more, the rod fill and the base fill.
// Iron clamp and ring: point 4 the end of the boss block (of the gauze on the ring), 5 the
// centre of the jaw ring; chunk 2870 the clamp fill; the ring adds chunk 2880, the gauze line
// and the mesh width in millimetres.
#pragma once

#include "objects/chemistry/apparatusframe.h"

class CDrawObject_Chemistry_Hob_Desk : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Hob_Desk)
 public:
  CDrawObject_Chemistry_Hob_Desk();

  int GetObjectType() const override;
  // Outline, rod fill, base fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // Handle 4 the base level (between the frame's middle and its bottom), 5 the rod top (at
  // least one base height above the base; the frame's top follows it), 6 the rod's thickness,
  // 7 the rod's place; a corner resizes the frame, scales the base height with it and keeps
  // the rod's relative place and thickness.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The rod in its socket, the bevel and the notched slab of the base.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagFillStyle m_RodFill;
  tagFillStyle m_BaseFill;
};

class CDrawObject_Chemistry_Iron_Clamp : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Iron_Clamp)
 public:
  CDrawObject_Chemistry_Iron_Clamp();

  int GetObjectType() const override;
  // Outline, background, rotation, clamp fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // Handle 4 the arm's end (never past the jaw's centre, 80 inside the boss side), 5 the jaw's
  // centre; a corner resizes the frame and both keep their relative places.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The arm and boss block, the jaw ring and its two claws.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagFillStyle m_ClampFill;

 protected:
  // A corner drag of the frame; points 4 and 5 keep their relative places.
  void ResizeClampFrame(CDragState& drag, int dx, int dy);
  // The filled jaw ring of diameter nInner below y1 + s at x, its claws and circles.
  void DrawJaw(Gdiplus::Graphics* pGraphics, const POINT* pPoints, int s, int nInner);

  // The frame nWidth x nHeight, point 5 at (w/3, h/2) and point 4 at (w - w/3, nArmY).
  CDrawObject_Chemistry_Iron_Clamp(int nWidth, int nHeight, int nArmY);
};

class CDrawObject_Chemistry_Iron_Ring_Asbestine_Net : public CDrawObject_Chemistry_Iron_Clamp {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Iron_Ring_Asbestine_Net)
 public:
  CDrawObject_Chemistry_Iron_Ring_Asbestine_Net();

  int GetObjectType() const override;
  // The clamp's four pages, the gauze line and the mesh width.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // As the clamp's, but handle 4 (the gauze's end) moves without a limit.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The bar with the ring seen edge-on, the jaw, and the gauze's arches from the right end to
  // point 4, one mesh width each; none when the mesh width is under a device pixel.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // The arches rise half a mesh width over the bar, above the frame when the mesh is wide.
  CRect& GetDrawBounds(CRect& rc) const override;

  tagLineStyle m_GauzeLine;
  double m_dMeshWidth = 1.6;  // millimetres
};

class CDrawObject_Chemistry_Test_Tube_Clamp : public CApparatusShadedFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Test_Tube_Clamp)
 public:
  CDrawObject_Chemistry_Test_Tube_Clamp();
  int GetObjectType() const override;
  // The grip, the body with its two jaws, the spring and the grip's line.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;

 protected:
  CDrawObject_Chemistry_Test_Tube_Clamp(int nWidth, int nHeight);
};

class CDrawObject_Chemistry_Rubber_Tube_Clamp : public CDrawObject_Chemistry_Test_Tube_Clamp {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Rubber_Tube_Clamp)
 public:
  CDrawObject_Chemistry_Rubber_Tube_Clamp();
  int GetObjectType() const override;
  // The top loop, the two feet and the wire between them.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
};
