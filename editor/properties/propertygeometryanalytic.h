// The definition pages of analytic geometry with fixed parameters, over the common marker base
// CPropertyGeometryAnalytic: a point's coordinates (dialog 225) and the line (226), parabola
// (227), ellipse (228), hyperbola (229), exponential and logarithm (230), sine and cosine (231),
// arcsine and arccosine (232) and tangent family (233) curves. Each exchanges its record's
// parameters, form and limits; pages whose edits mean different things per form rewrite their
// labels when the form changes.
//
// The parameter checks (a zero that would make the curve degenerate, a logarithm base that is
// no base) run on every exchange, so a record that already holds such a value shows its message
// as soon as the page is filled, and OK is refused until it is mended.
#pragma once

#include <map>
#include <vector>

#include "editor/properties/objectperpertysheet.h"
#include "model/analyticpagerecords.h"

class CDC;
class CFont;

class CPropertyGeometryAnalytic : public CObjectPerpertySheet {
  DECLARE_DYNAMIC(CPropertyGeometryAnalytic)
 public:
  // Edits and buttons the pages share.
  enum : UINT {
    IDC_P1 = 1086,
    IDC_P2 = 1088,
    IDC_P3 = 1060,
    IDC_P4 = 1062,
    IDC_P5 = 1066,
    IDC_FROM = 1064,
    IDC_TO = 1065,
    IDC_FORM_FIRST = 1055,
    IDC_LIMIT_X = 1063,
    IDC_PI_UNITS = 1063,
    IDC_RANGE_VARIABLE = 1098,
  };
  explicit CPropertyGeometryAnalytic(UINT nIDTemplate);

  // "%f" without trailing zeros and a trailing point; "0" for nothing left.
  static CString FormatPlain(double d);

  // Hides the places of the equation pictures (the page paints them itself).
  BOOL OnInitDialog() override;
  // The equation pictures, each in the place of its hidden static.
  afx_msg void OnPaint();
  // Draws an equation into the rectangle, vertically centred: "^" raises the next character or
  // the next parenthesised group (shown without its parentheses), "_" lowers the next one.
  static void DrawEquation(CDC& dc, const RECT& rc, LPCSTR pszEquation, CFont* pFont);

 protected:
  struct tagEquationPicture {
    UINT nPlaceId;  // a static whose place the picture takes
    const char* pszEquation;
  };
  // The pictures the page shows (set by its constructor).
  std::vector<tagEquationPicture> m_arrPictures;
  // A number with up to 15 significant digits; an edit left as it opened hands back the exact
  // value the record gave (a base such as e has more digits than the edit shows).
  void DDX_Number(CDataExchange* pDX, UINT nId, double& value);
  // The index of the checked button among nCount radio buttons from nFirstId, -1 for none.
  int CheckedForm(UINT nFirstId, int nCount) const;
  void SetItemText(UINT nId, LPCSTR pszText);
  void ShowItem(UINT nId, bool bShow);
  void EnableItem(UINT nId, bool bEnable);
  // When the check fails: the message of string nIds filled with the parameter's name, the
  // focus on its edit, and the exchange stopped.
  static void FailParameter(CDataExchange* pDX, UINT nEditId, UINT nIds, LPCSTR pszName);
  // Rewrites the two edits in units of π (bToPi) or back from them.
  void ConvertPiUnits(UINT nFromId, UINT nToId, bool bToPi);

 private:
  std::map<UINT, CString> m_mapShown;
  DECLARE_MESSAGE_MAP()
};

class CPropertyGeometryAnalyticPoint : public CPropertyGeometryAnalytic, public CAnalyticPointPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticPoint)
 public:
  enum : UINT { IDD = 225, IDC_X = 1004, IDC_Y = 1006 };
  CPropertyGeometryAnalyticPoint();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyGeometryAnalyticLine : public CPropertyGeometryAnalytic, public CAnalyticLinePageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticLine)
 public:
  enum : UINT {
    IDD = 226,
    IDC_LINE_FORM_FIRST = 1054,
    IDC_LIMIT_Y = 1067,
    IDC_Y_FROM = 1069,
    IDC_Y_TO = 1071,
    IDC_EQUATION = 1075,
    IDC_LABEL_P1 = 1078,
    IDC_LABEL_P2 = 1080,
    IDC_LABEL_P3 = 1082,
    IDC_LABEL_P4 = 1084,
  };
  CPropertyGeometryAnalyticLine();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Labels and equation of the checked form, the edits it uses, and the limits it allows.
  afx_msg void OnFormChanged();
  afx_msg void OnLimitXClicked();
  afx_msg void OnLimitYClicked();

 protected:
  DECLARE_MESSAGE_MAP()
};

class CPropertyGeometryAnalyticParabola : public CPropertyGeometryAnalytic, public CAnalyticParabolaPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticParabola)
 public:
  enum : UINT { IDD = 227, IDC_LABEL_P1 = 1091, IDC_LABEL_P2 = 1093, IDC_LABEL_P3 = 1096 };
  CPropertyGeometryAnalyticParabola();
  BOOL OnInitDialog() override;
  // The leading coefficient (a, or p for the vertex forms) must not be 0.
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnFormChanged();

 protected:
  DECLARE_MESSAGE_MAP()
};

class CPropertyGeometryAnalyticEllipse : public CPropertyGeometryAnalytic, public CAnalyticEllipsePageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticEllipse)
 public:
  enum : UINT { IDD = 228 };
  CPropertyGeometryAnalyticEllipse();
  // Neither half axis may be 0.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyGeometryAnalyticHyperbola : public CPropertyGeometryAnalytic, public CAnalyticHyperbolaPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticHyperbola)
 public:
  enum : UINT { IDD = 229 };
  CPropertyGeometryAnalyticHyperbola();
  BOOL OnInitDialog() override;
  // Neither half axis may be 0.
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnFormChanged();

 protected:
  DECLARE_MESSAGE_MAP()
};

class CPropertyGeometryAnalyticExpLog : public CPropertyGeometryAnalytic, public CAnalyticExpLogPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticExpLog)
 public:
  enum : UINT { IDD = 230 };
  CPropertyGeometryAnalyticExpLog();
  // The base must be positive and not 1; A and k must not be 0.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyGeometryAnalyticSinCos : public CPropertyGeometryAnalytic, public CAnalyticSinCosPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticSinCos)
 public:
  enum : UINT { IDD = 231 };
  CPropertyGeometryAnalyticSinCos();
  // A and F must not be 0.
  void DoDataExchange(CDataExchange* pDX) override;
  // Rewrites the x range in or out of units of π.
  afx_msg void OnPiUnitsClicked();

 protected:
  DECLARE_MESSAGE_MAP()
};

class CPropertyGeometryAnalyticArcsinArccos : public CPropertyGeometryAnalytic,
                                              public CAnalyticArcsinArccosPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticArcsinArccos)
 public:
  enum : UINT { IDD = 232 };
  CPropertyGeometryAnalyticArcsinArccos();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyGeometryAnalyticTgCtgArctgArcctg : public CPropertyGeometryAnalytic, public CAnalyticTgCtgPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticTgCtgArctgArcctg)
 public:
  enum : UINT {
    IDD = 233,
    IDC_PERIOD_FROM = 1072,
    IDC_PERIOD_TO = 1076,
    IDC_PERIOD_LABEL = 1100,
    IDC_PERIOD_AND = 1102,
    IDC_PERIOD_END = 1104,
  };
  CPropertyGeometryAnalyticTgCtgArctgArcctg();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Tangent and cotangent limit y and show the period row; the arc functions limit x.
  afx_msg void OnFormChanged();
  // Rewrites the period range in or out of units of π.
  afx_msg void OnPiUnitsClicked();

 protected:
  DECLARE_MESSAGE_MAP()
};
