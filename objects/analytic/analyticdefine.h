// CDrawObject_Geometry_Analytic_Define: a curve defined by numbers on a coordinate system (a
// point, line, parabola, ellipse, hyperbola, exponential or logarithm, sine or cosine, arcsine
// or arccosine, or a tangent-family function) or by a formula typed on its page. It has no points of its own:
// everything it draws is computed from its parameter record through the coordinate system, its first construction
// parent, whose rectangle is its own.
//
// A definition is entered on the kind's definition page; one that shows nothing of the curve
// in the plotting area is refused with the kind's message and the previous definition stays.
// The curve plotter samples the record once per device pixel along the x axis, starts a new
// piece at every pole, at every change in the number of values and wherever the curve leaves
// the plotting area, and joins the two halves of a two-valued curve where they begin or end.
//
// Property chunk 2001 (after the geometry body): the record's own chunk list.
#pragma once

#include <vector>

#include "model/geometry.h"

class CAnalyticGeometryArgu;
class CDrawObject_Geometry_Analytic_Coordinate;

enum : WORD { ANALYTIC_DEFINE_CHUNK = 2001 };
// The most samples one plot or outline takes: far more device pixels than any screen shows
// across a plotting area, few enough that a damaged file's absurd area costs no more.
enum : int { ANALYTIC_MAX_PLOT_SAMPLES = 1 << 16 };
// The most points times pixel rows a curve's outline region takes (its building cost).
constexpr double ANALYTIC_OUTLINE_CROSSINGS = 5.0e5;
// Type ids of the defined curves.
enum : int {
  ANALYTIC_TYPE_POINT = 701,
  ANALYTIC_TYPE_LINE = 702,
  ANALYTIC_TYPE_PARABOLA = 711,
  ANALYTIC_TYPE_ELLIPSE = 712,
  ANALYTIC_TYPE_HYPERBOLA = 713,
  ANALYTIC_TYPE_EXPLOG = 720,
  ANALYTIC_TYPE_SINCOS = 721,
  ANALYTIC_TYPE_ASINACOS = 722,
  ANALYTIC_TYPE_TANGENTS = 723,
  ANALYTIC_TYPE_DIGITAL_CURVE = 761,
  ANALYTIC_TYPE_POLAR_CURVE = 762,
  ANALYTIC_TYPE_EQUATION_CURVE = 763,
};
// The region a curve stands for in region fills and outline tests.
enum AnalyticOutline : int {
  ANALYTIC_OUTLINE_FRAME,
  ANALYTIC_OUTLINE_ARC_AND_CHORD,
  ANALYTIC_OUTLINE_ELLIPSE,
  ANALYTIC_OUTLINE_BRANCHES,
  ANALYTIC_OUTLINE_ABOVE_CURVE,
  ANALYTIC_OUTLINE_HALF_AREA,
};

class CDrawObject_Geometry_Analytic_Define : public CGeometryObject {
  DECLARE_DYNAMIC(CDrawObject_Geometry_Analytic_Define)
 public:
  ~CDrawObject_Geometry_Analytic_Define() override;

  // The other curve's geometry and a copy of its record (of its record's class).
  void CopyFrom(const CDrawObject* pSource) override;
  // Runs the property sheet with the selected coordinate system as the parent for the time
  // being; TRUE only on OK.
  BOOL InitAfterInsert(const int* pFontSize) override;
  void Refresh() override;
  // The coordinate system's rectangle.
  CRect& GetRect(CRect& rc) const override;
  // Inside the system's plotting area (canvas pixels).
  BOOL HitTest(int x, int y) const override;
  // The definition page, then the line page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The curve, through the plotter in a frame at its rotation centre (it has no points).
  void Render(Gdiplus::Graphics* pGraphics) override;
  // The plotter (pPoints is not used).
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Page 0: the record's page; page 1: the line style.
  void GetPropertyData(int nPageType, void* pPage) override;
  // Page 0: ApplyAnalyticDefinition; page 1: the line style; other pages are refused.
  int SetPropertyData(int nPageType, void* pPage) override;
  // The kind's region in canvas pixels (see GetOutlineKind).
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

  // ---- Operations the family adds ----

  // The definition page's class and its caption id.
  virtual CRuntimeClass* GetDefinitionPage(UINT* pCaptionId) const;
  virtual AnalyticOutline GetOutlineKind() const;

  // ---- Services ----

  // The first construction parent as a coordinate system, null when there is none.
  CDrawObject_Geometry_Analytic_Coordinate* GetCoordinateSystem() const;
  // A new record filled from the definition page, kept when it is visible on the system;
  // otherwise its message is shown, the old record stays and the page is refused (0).
  int ApplyAnalyticDefinition(void* pPage);
  // The arguments and values of the record that lie in the plotting area: FALSE when the
  // curve shows nothing there. A record of a parameter keeps its whole parameter interval.
  static BOOL ClipCurveToCoordinateArea(const CAnalyticGeometryArgu* pArgu, double* pArgLow, double* pArgHigh,
                                        double* pValueLow, double* pValueHigh,
                                        const CDrawObject_Geometry_Analytic_Coordinate* pSystem);
  // Draws the curve on the system (null: the first parent, drawing relative to the curve's
  // rotation centre, as while the object is rendered; a preview passes its own system).
  void PlotAnalyticCurve(Gdiplus::Graphics* pGraphics, const CDrawObject_Geometry_Analytic_Coordinate* pSystem);
  // The argument step of one device pixel along the x axis, and the number of samples that
  // the plotting area allows along the argument axis (at most ANALYTIC_MAX_PLOT_SAMPLES): the
  // step is widened so that no plot takes more.
  static double PlotStep(const CAnalyticGeometryArgu* pArgu, const CDrawObject_Geometry_Analytic_Coordinate* pSystem,
                         double a, double b);

  CAnalyticGeometryArgu* m_pArgu;

 protected:
  // Takes the record (owned from then on).
  CDrawObject_Geometry_Analytic_Define(CAnalyticGeometryArgu* pArgu);

  // The canvas point of the values (exchanged first when the argument lies on the y axis),
  // relative to the rotation centre unless a system is given; FALSE outside the plotting area.
  BOOL CurvePoint(POINT* pPoint, double x, double y, const CDrawObject_Geometry_Analytic_Coordinate* pSystem,
                  const POINT& centre) const;

 private:
  struct CPlotState;
  void EmitCurvePoint(CPlotState& state, double x, double y, bool bNewBranch);
  // Canvas points along the curve from a to b, one device pixel apart (FirstYOfX) but no more
  // than ANALYTIC_OUTLINE_CROSSINGS over the frame's pixel rows, held in the frame's canvas
  // rectangle.
  void SampleCurve(std::vector<POINT>& points, double a, double b, const RECT& rcFrame) const;
};

// The point: a disc of the line width's radius, filled with its fill style.
class CDrawObject_Geometry_Analytic_Define_Point : public CDrawObject_Geometry_Analytic_Define {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Point)
 public:
  CDrawObject_Geometry_Analytic_Define_Point();
  int GetObjectType() const override;
  // The coordinate page, then the fill page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  CRuntimeClass* GetDefinitionPage(UINT* pCaptionId) const override;
};

// The line: one segment between the ends of its visible part.
class CDrawObject_Geometry_Analytic_Define_Line : public CDrawObject_Geometry_Analytic_Define {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Line)
 public:
  CDrawObject_Geometry_Analytic_Define_Line();
  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  CRuntimeClass* GetDefinitionPage(UINT* pCaptionId) const override;
  AnalyticOutline GetOutlineKind() const override;
};

#define DECLARE_ANALYTIC_CURVE(Name)                                   \
  class Name : public CDrawObject_Geometry_Analytic_Define {           \
    DECLARE_DYNCREATE(Name)                                            \
   public:                                                             \
    Name();                                                            \
    int GetObjectType() const override;                                \
    CRuntimeClass* GetDefinitionPage(UINT* pCaptionId) const override; \
    AnalyticOutline GetOutlineKind() const override;                   \
  };

DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Parabola)
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Ellipse)
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Hyperbola)
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_ExpLog)
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_SinCos)
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_AsinAcos)
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg)
// The curves typed as formulas (analyticformula.h): y = f(x) or x = f(y), polar and parametric.
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Digital_Curve)
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Polar_Curve)
DECLARE_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Equation_Curve)

#undef DECLARE_ANALYTIC_CURVE
