// Glassware that holds no liquid: the drying tube (chunk 2770), the second jet tube (chunk
// 2780) and the connecting tube (chunk 2790), drawn inside a four-corner frame; and the
// delivery pipes, straight and bent once or twice, line objects whose pipe radius and rubber
// pieces are sized in millimetres and converted to the view at drawing time (chunk 2800).
#pragma once

#include <vector>

#include "model/styles.h"
#include "objects/shapes/pureline.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/gdi/gdiplus.h"

enum : WORD { DRYING_TUBE_CHUNK = 2770, JET_TUBE_CHUNK = 2780, CONNECTING_PIPE_CHUNK = 2790, PIPE_CHUNK = 2800 };

// Page indexes.
enum : int {
  DRYING_PAGE_STOPPER = 4,
  DRYING_PAGE_DESICCANT = 5,
  DRYING_PAGE_SWITCHES = 6,
  JET_PAGE_PLUG = 4,
  JET_PAGE_STOPPER = 5,
  CONNECTING_PAGE_STOPPER = 2,
  CONNECTING_PAGE_ROTATE = 3,
  PIPE_PAGE_OUTLINE = 0,
  PIPE_PAGE_BODY = 1,
  PIPE_PAGE_RUBBER = 2,
  PIPE_PAGE_PARTS = 3,
  PIPE_PAGE_SIZES = 4,
};

class CDrawObject_Chemistry_Drying_Tube : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Drying_Tube)
 public:
  CDrawObject_Chemistry_Drying_Tube();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  // Outline, 3-D lines, glass, rotation, stopper fill, desiccant fill, the two switches.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagLineStyle m_ShadingStyle;
  tagFillStyle m_StopperFill;
  tagFillStyle m_DesiccantFill;
  BYTE m_bStopper = 1;
  BYTE m_bDesiccant = 1;
};

class CDrawObject_Chemistry_Acuti_Tube2 : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Acuti_Tube2)
 public:
  CDrawObject_Chemistry_Acuti_Tube2();

  int GetObjectType() const override;
  // Outline, 3-D lines, glass, rotation, the plug page, the stopper fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagLineStyle m_ShadingStyle;
  tagFillStyle m_StopperFill;
  BYTE m_bStopper = 0;
};

class CDrawObject_Chemistry_Connecting_Pipe : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Connecting_Pipe)
 public:
  CDrawObject_Chemistry_Connecting_Pipe();

  int GetObjectType() const override;
  // Outline, glass, stopper fill, rotation.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagFillStyle m_StopperFill;
};

// The straight delivery pipe, and the base of the bent ones: the pipe is the polyline of its
// leg points, rp thick on either side, with rounded bends; rubber pieces may sit on its ends
// (and, for the pipe bent twice, on the middle of its middle leg).
class CDrawObject_Chemistry_Straight_Pipe : public CDrawObject_Basic_PureLine_NoHotJoin {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Straight_Pipe)
 public:
  // 20 mm long, 0.5 mm in radius.
  CDrawObject_Chemistry_Straight_Pipe();

  int GetObjectType() const override;
  // Outline, glass, rubber fill, the rubber switches, the sizes.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // Grown by the thicker of pipe and rubber.
  CRect& GetDrawBounds(CRect& rc) const override;
  // A bent pipe is hit within its bounding rectangle grown by the thinner of pipe and rubber;
  // it is placed and resized as a whole, its legs scaled to the dragged frame.
  BOOL HitTest(int x, int y) const override;
  int GetResizeHandle() const override;
  int GetPlacementPointIndex() const override;
  int GetPlacementEndIndex() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // How many points make the pipe's legs (2, 3 or 4).
  virtual int GetLegPointCount() const;

  // A size in millimetres as device units at the current view (a stored size that is no
  // number or out of range counts as 0 or 100 mm).
  double SizeToDevice(double dMillimetres) const;
  // The closed outline of the pipe along the leg points, rp on either side: straight legs,
  // each ending 10 rp before a bend, joined by Bezier bends whose control points lie where the
  // sides meet. FALSE, with nothing added, when a leg has no length.
  static BOOL AddPipeOutline(Gdiplus::GraphicsPath* pPath, const POINT* pLegs, int nCount, double rp);

  double m_dRubberRadius = 1.2;  // mm
  double m_dRubberLength = 5.0;  // mm
  double m_dPipeRadius = 0.5;    // mm
  BYTE m_bRubberStart = 0;
  BYTE m_bRubberEnd = 0;
  BYTE m_bRubberMiddle = 0;
  tagFillStyle m_RubberFill;

 protected:
  CDrawObject_Chemistry_Straight_Pipe(int nPointCount, int nWidth, int nHeight);
  // The rubber piece lr long and rr on either side, from the point along the direction.
  void DrawRubber(Gdiplus::Graphics* pGraphics, Gdiplus::PointF from, double dx, double dy, double lr, double rr);
  BOOL HitTestBounds(int x, int y) const;
  BOOL IsBent() const { return GetLegPointCount() > 2; }
};

class CDrawObject_Chemistry_Curved_Pipe1 : public CDrawObject_Chemistry_Straight_Pipe {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Curved_Pipe1)
 public:
  CDrawObject_Chemistry_Curved_Pipe1();

  int GetObjectType() const override;
  int GetLegPointCount() const override;
};

class CDrawObject_Chemistry_Curved_Pipe2 : public CDrawObject_Chemistry_Straight_Pipe {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Curved_Pipe2)
 public:
  CDrawObject_Chemistry_Curved_Pipe2();

  int GetObjectType() const override;
  int GetLegPointCount() const override;
  // The rubber page with the middle switch.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // Points 0 to 3 only; point 4 follows the middle of points 1 and 2.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
