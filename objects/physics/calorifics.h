// Heat diagrams: tubes holding one to three liquid sections between level points.
//
// CDrawObject_Physics_Calorifics_Tube (3201) is a straight tube with a round closed top in a
// rectangle frame: points 0 to 3 the corners, then a pair of levels a section (points 4/5,
// 6/7, 8/9: the upper and lower surface; only their height counts). The U-tubes (calorifics
// utube.h) keep the same liquid fields.
//
// What the tubes share: the surface line, the three liquids' fills, the kind of surface
// (flat, convex, concave), the U-tubes' end shapes and the meniscus depth, stored in chunk
// 2330; the eight pages ("类型" and the line, fill, surface line, three liquid fills and
// rotation pages); and the drawing of a liquid column along a tube's centreline.
#pragma once

#include <functional>

#include "model/physicspagerecords.h"
#include "objects/shapes/rectshapeobject.h"

enum : WORD { CALORIFICS_CHUNK = 2330 };
enum : BYTE { SURFACE_FLAT = 0, SURFACE_CONVEX = 1, SURFACE_CONCAVE = 2 };
enum : BYTE { TUBE_END_FLAT = 0, TUBE_END_ROUND = 1, TUBE_END_OPEN = 2 };
enum : int {
  TUBE_PAGE_TYPE = 0,
  TUBE_PAGE_LINE = 1,
  TUBE_PAGE_FILL = 2,
  TUBE_PAGE_SURFACE = 3,
  TUBE_PAGE_LIQUID = 4,  // 4, 5, 6: the three liquids
  TUBE_PAGE_ROTATE = 7,
};

struct CalorificsLiquid {
  CalorificsLiquid();

  void Save(CFile* pFile) const;
  void Load(CFile* pFile);

  tagLineStyle m_SurfaceLine;
  tagFillStyle m_Fill[3];
  BYTE m_nSurface;  // SURFACE_*
  BYTE m_nLeftEnd;  // TUBE_END_*, U-tubes only
  BYTE m_nRightEnd;
  BYTE m_nMeniscus;  // depth of a curved surface, percent of the liquid's half-width
};

// The eight pages of the tubes, the type page given by its class name.
int CalorificsPages(CRuntimeClass** ppPages, UINT* pCaptionIds, const char* pszTypePage);
// Pages 1 to 7 of a tube (line, fill, surface line, the three liquids, rotation) both ways;
// FALSE for the type page or an unknown index.
BOOL CalorificsGetPage(CDrawObject_Basic_RectShapeObject& tube, CalorificsLiquid& liquid, int nPage, void* pPage);
BOOL CalorificsSetPage(CDrawObject_Basic_RectShapeObject& tube, CalorificsLiquid& liquid, int nPage, void* pPage);
// The surface (and, from a U-tube's record, the end shapes) of the type page's record.
void CalorificsTakeType(const CCalorificsTubePageRecord& record, CalorificsLiquid* pLiquid);
// Gives the tube nNew points: fewer drop the last levels; more keep the frame and let
// place(points, count) lay out the levels again. The bounds follow.
void CalorificsSetPointCount(CGeometryObject& tube, int nNew, void (*place)(POINT* pPoints, int nCount));

// A tube's bore described along its centreline by the distance s from its start (device
// pixels): the centre, the unit normal towards the wall drawn first, the unit direction of
// growing s, and the half-width of the bore there.
struct TubeBore {
  double dLength = 0;
  std::function<void(double s, double* px, double* py, double* pnx, double* pny, double* ptx, double* pty)> at;
  std::function<double(double s)> halfWidth;
  // The surfaces' half-width where it differs from the walls' (an open end); empty: the same.
  std::function<double(double s)> surfaceHalfWidth;
};

// One liquid section between s1 and s2 (s1 <= s2) of the bore, with the surface depths (already
// limited) at each end: filled with the liquid's brush, then its two surfaces stroked with the
// surface pen. A surface bulges towards smaller s at s1 and larger s at s2 when convex (depth
// > 0), the other way when concave; depth 0 is straight across.
void DrawLiquidSection(Gdiplus::Graphics* pGraphics, const TubeBore& bore, double s1, double s2, double dDepth1,
                       double dDepth2, BYTE nSurface, Gdiplus::Brush* pBrush, Gdiplus::Pen* pSurfacePen);

class CDrawObject_Physics_Calorifics_Tube : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Calorifics_Tube)
 public:
  CDrawObject_Physics_Calorifics_Tube();  // 5 x 25 mm, one section

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2330 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // Chunk 2330, always.
  void SaveProperties(CFile* pFile) const override;
  // A stored tube of other than 6, 8 or 10 points is damaged.
  void Load(CFile* pFile) override;
  // The glass filled, the liquids with their surfaces, the glass outlined last.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  // Page 0 changes the section count (fewer drop the last levels, more re-place all levels at
  // fixed fractions of the frame); an unknown page is refused.
  int SetPropertyData(int nPageType, void* pPage) override;
  double GetMaxAspectRatio() const override;  // 0.5
  // A corner moves the frame and the levels keep their fractions of its height; a level moves
  // up or down only, never past its neighbours.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  CalorificsLiquid m_Liquid;
};
