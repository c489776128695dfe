/*
 * Formulas typed on the curve pages are compiled into code and plotted in a small coordinate
 * system painted on the page itself. UpdateData(TRUE) runs the page's DoDataExchange, which
 * compiles each formula against the page's one variable and stops the exchange when that yields no
 * code. After a successful exchange UpdatePreview passes the page to the preview curve's record
 * through FromPage and invalidates the preview rectangle, and OnPaint then draws from that record.
 * The variable list therefore has to name the current variable before a formula is compiled, and
 * OnInitDialog has to place and scale the coordinate system before anything is plotted.
 */
#include "editor/properties/propertygeometryanalyticcurve.h"

#include <algorithm>
#include <cmath>

#include "objects/analytic/analyticformula.h"
#include "objects/table/transexpr.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"
#include "platform/controls/controls.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CPropertyGeometryAnalyticCurve, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticDigitalCurve, CPropertyGeometryAnalyticCurve)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticPolarCurve, CPropertyGeometryAnalyticDigitalCurve)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticEquationCurve, CPropertyGeometryAnalyticCurve)

using CCurvePage = CPropertyGeometryAnalyticCurve;
using CDigitalPage = CPropertyGeometryAnalyticDigitalCurve;

// Checking, previewing and painting are routed here for the derived pages too; what differs
// between them is reached through UpdatePreview and HasPreviewCurve.
BEGIN_MESSAGE_MAP(CPropertyGeometryAnalyticCurve, CPropertyGeometryAnalytic)
ON_BN_CLICKED(CCurvePage::IDC_CHECK, &CCurvePage::OnCheckFormula)
ON_BN_CLICKED(CCurvePage::IDC_PREVIEW, &CCurvePage::OnPreview)
ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertyGeometryAnalyticDigitalCurve, CPropertyGeometryAnalyticCurve)
ON_BN_CLICKED(CCurvePage::IDC_FORM_FIRST, &CDigitalPage::OnFormChanged)
ON_BN_CLICKED(CCurvePage::IDC_FORM_FIRST + 1, &CDigitalPage::OnFormChanged)
END_MESSAGE_MAP()

namespace {

// The operators and functions a curve formula may use, for reference.
const char* const kFunctionNames[19] = {"+",   "-",     "*",   "/",   "abs", "sqrt", "pow",  "exp",  "ln",  "log10",
                                        "sin", "cos",   "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh"};
// The dash code of a line not drawn.
constexpr DWORD kNoLine = 5;

}  // namespace

// Returns the length of the compiled code, with 0 meaning failure. The caller's string is trimmed
// in place, and a blank formula returns 0 without any message.
WORD CompileCurveExpression(CString& strText, CTransExpr& trans) {
  strText.Trim();
  if (strText.IsEmpty()) return 0;
  trans.m_pszSource = strText;
  const WORD nLength = trans.Translate();
  if (nLength != 0) return nLength;
  // Error codes above 32768 come with their own text in g_strExprError; other codes get the
  // general message.
  if (g_nExprError > 32768) {
    CString strCaption;
    strCaption.LoadString(IDS_SYNTAX_ERROR);
    MessageBoxA(nullptr, g_strExprError, strCaption, MB_ICONINFORMATION);
  } else {
    AfxMessageBox("语法错误");
  }
  return 0;
}

// ---- Base ----------------------------------------------------------------------------------------

CPropertyGeometryAnalyticCurve::CPropertyGeometryAnalyticCurve(UINT nIDTemplate)
    : CPropertyGeometryAnalytic(nIDTemplate) {}

// The list is emptied first, so a change from x to y leaves y as the only name the next compile
// knows.
void CPropertyGeometryAnalyticCurve::SetVariable(CVariableArray& variables, LPCSTR pszName) {
  variables.RemoveAll();
  CVariable v(pszName, CVariable::typeNumber);
  variables.Add(v);
}

BOOL CPropertyGeometryAnalyticCurve::OnInitDialog() {
  CPropertyGeometryAnalytic::OnInitDialog();
  for (const char* pszName : kFunctionNames)
    SendDlgItemMessage(IDC_FUNCTIONS, LB_ADDSTRING, 0, (LPARAM)pszName);
  CDrawObject_Geometry_Analytic_Coordinate& s = m_PreviewSystem;
  s.m_strNameX.Empty();
  s.m_strNameY.Empty();
  s.m_nLabelModeX = s.m_nLabelModeY = 0;
  for (tagLineStyle* pGrid : {&s.m_MajorGridX, &s.m_MajorGridY, &s.m_MinorGridX, &s.m_MinorGridY})
    pGrid->m_nDash = kNoLine;
  s.m_nSubdivisionsX = s.m_nSubdivisionsY = 1;
  // The preview area, inset by 4 pixels, narrowed to the system's 7 : 5.
  CRect rc(0, 0, 0, 0);
  if (CWnd* pArea = GetDlgItem(IDC_PREVIEW_AREA)) {
    // The client rectangle is in the control's own coordinates, so it goes through the screen to
    // reach the page's.
    pArea->GetClientRect(&rc);
    pArea->ClientToScreen(&rc);
    ScreenToClient(&rc);
  }
  rc.DeflateRect(4, 4);
  // Without the area control rc is still empty and deflating makes its width -8; clamping keeps
  // the sizes below at 0, and FitPreviewSystem then returns early.
  const int w = std::max(0, (int)rc.Width()), h = std::max(0, (int)rc.Height());
  const int nSystemWidth = s.m_nWidth, nSystemHeight = s.m_nHeight;
  // Cross-multiplying compares the two proportions without division, in 64 bits so the products
  // cannot overflow. At 7 : 5 an area of 300 x 100 gives 1500 > 700, so it is too wide: the width
  // becomes 140 and left moves by 80. An area of 70 x 100 keeps its width and gets height 50, with
  // top moved by 25.
  if ((long long)w * nSystemHeight > (long long)h * nSystemWidth) {
    const int nWidth = (int)((long long)h * nSystemWidth / nSystemHeight);
    rc.left += (w - nWidth) / 2;
    rc.right = rc.left + nWidth;
  } else {
    const int nHeight = (int)((long long)w * nSystemHeight / nSystemWidth);
    rc.top += (h - nHeight) / 2;
    rc.bottom = rc.top + nHeight;
  }
  m_rcPreview = rc;
  FitPreviewSystem(rc);
  return TRUE;
}

// Scales the system's lengths by one factor so that its width fills rc. If the system measures 400
// pixels and rc is 200 wide, f is 0.5 and the lengths are halved. The factor is relative to the
// current size, so nPixels must be read before m_nWidth changes.
void CPropertyGeometryAnalyticCurve::FitPreviewSystem(const CRect& rc) {
  CDrawObject_Geometry_Analytic_Coordinate& s = m_PreviewSystem;
  const int nPixels = s.HimetricToPixels(s.m_nWidth);
  if (nPixels <= 0 || rc.Width() <= 0) return;
  const double f = (double)rc.Width() / nPixels;
  // Gives back the argument's own type, cut toward zero: 7 at f = 0.5 becomes 3.
  auto scale = [f](auto v) { return (decltype(v))std::trunc(v * f); };
  for (int i = 0; i < s.m_nPointCount; ++i) s.m_pPoints[i] = POINT{scale(s.m_pPoints[i].x), scale(s.m_pPoints[i].y)};
  s.m_nWidth = scale(s.m_nWidth);
  s.m_nHeight = scale(s.m_nHeight);
  // A unit of 1 at f = 0.5 would be cut to 0 and collapse the axis, hence the floor of 1.
  s.m_nUnitX = std::max<SHORT>(1, scale(s.m_nUnitX));
  s.m_nUnitY = std::max<SHORT>(1, scale(s.m_nUnitY));
  s.m_nTickX = scale(s.m_nTickX);
  s.m_nTickY = scale(s.m_nTickY);
  // The position is in page pixels, unlike the himetric points and sizes above.
  s.m_x = rc.left;
  s.m_y = rc.top;
}

void CPropertyGeometryAnalyticCurve::OnCheckFormula() {
  // A failed compile makes UpdateData return FALSE, so neither the confirmation nor a new preview
  // follows.
  if (!UpdateData(TRUE)) return;
  AfxMessageBox(IDS_EQUATION_CORRECT, MB_ICONINFORMATION);
  UpdatePreview();
}

void CPropertyGeometryAnalyticCurve::OnPreview() {
  if (UpdateData(TRUE)) UpdatePreview();
}

// The base page's OnPaint is not called, so pictures listed in m_arrPictures would not appear on
// these pages.
void CPropertyGeometryAnalyticCurve::OnPaint() {
  CPaintDC dc(this);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  g.FillRectangle(&white, (int)m_rcPreview.left, (int)m_rcPreview.top, (int)m_rcPreview.Width(),
                  (int)m_rcPreview.Height());
  // While the record holds no code, the preview stays a plain white rectangle without axes.
  if (!HasPreviewCurve() || m_pPreviewCurve == nullptr) return;
  // Parts of the curve beyond the preview would otherwise be painted over the rest of the page.
  g.SetClip(Gdiplus::Rect((int)m_rcPreview.left, (int)m_rcPreview.top, (int)m_rcPreview.Width(),
                          (int)m_rcPreview.Height()));
  CDrawObject_Geometry_Analytic_Coordinate& s = m_PreviewSystem;
  POINT p[ANALYTIC_COORDINATE_POINT_COUNT];
  // Each point is converted from himetric to pixels before the pixel offset is added. Both bounds
  // are tested so that neither array is overrun.
  for (int i = 0; i < ANALYTIC_COORDINATE_POINT_COUNT && i < s.m_nPointCount; ++i)
    p[i] = POINT{s.HimetricToPixels(s.m_pPoints[i].x) + s.m_x, s.HimetricToPixels(s.m_pPoints[i].y) + s.m_y};
  // The axes go first so that the curve lies on top of them.
  s.Draw(&g, p);
  m_pPreviewCurve->PlotAnalyticCurve(&g, &m_PreviewSystem);
}

// ---- y = f(x) and polar --------------------------------------------------------------------------

const CPropertyGeometryAnalyticDigitalCurve::tagForm CPropertyGeometryAnalyticDigitalCurve::kFunctionForms[2] = {
    {"y = ", "x"}, {"x = ", "y"}};
const CPropertyGeometryAnalyticDigitalCurve::tagForm CPropertyGeometryAnalyticDigitalCurve::kPolarForms[2] = {
    {"r = ", "w"}, {"w = ", "r"}};

CPropertyGeometryAnalyticDigitalCurve::CPropertyGeometryAnalyticDigitalCurve()
    : CPropertyGeometryAnalyticDigitalCurve(IDD, kFunctionForms, false) {}

// The pointer to the forms is kept, not the forms, so the array must outlive the page and hold two
// entries, one for each radio button.
CPropertyGeometryAnalyticDigitalCurve::CPropertyGeometryAnalyticDigitalCurve(UINT nIDTemplate, const tagForm* pForms,
                                                                             bool bPolar)
    : CPropertyGeometryAnalyticCurve(nIDTemplate), m_pForms(pForms), m_bPolar(bPolar) {
  SetVariable(m_arrVariables, m_pForms[0].pszVariable);
  if (bPolar) {
    m_pPreviewCurve = std::make_unique<CDrawObject_Geometry_Analytic_Define_Polar_Curve>();
  } else {
    m_pPreviewCurve = std::make_unique<CDrawObject_Geometry_Analytic_Define_Digital_Curve>();
  }
}

BOOL CPropertyGeometryAnalyticDigitalCurve::OnInitDialog() {
  CPropertyGeometryAnalyticCurve::OnInitDialog();
  // Comes after the base initialisation because it reads the checked radio button, which the first
  // exchange sets.
  OnFormChanged();
  return TRUE;
}

void CPropertyGeometryAnalyticDigitalCurve::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalyticCurve::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FORMULA, m_strFormula);
  DDX_Radio(pDX, IDC_FORM_FIRST, m_nForm);
  if (m_bPolar) DDX_Check(pDX, IDC_PI, m_bPiUnits);
  DDX_Number(pDX, IDC_FROM_EDIT, m_dFrom);
  DDX_Number(pDX, IDC_TO_EDIT, m_dTo);
  // Filling the page compiles nothing; formulas are checked only when the edits are read back.
  if (!pDX->m_bSaveAndValidate) return;
  CTransExpr trans(nullptr, m_arrCode);
  trans.m_pVariables = &m_arrVariables;
  m_nCodeLength = CompileCurveExpression(m_strFormula, trans);
  if (m_nCodeLength == 0) {
    // PrepareEditCtrl comes first because Fail leaves by an exception, and the focus then goes to
    // the edit named here.
    pDX->PrepareEditCtrl(IDC_FORMULA);
    pDX->Fail();
  }
}

// Keeps labels and variable in step with the checked button. After a change to "x = " a formula
// still written in x is compiled with y as its only variable. The formula text is left alone, and
// m_nForm follows at the next exchange.
void CPropertyGeometryAnalyticDigitalCurve::OnFormChanged() {
  const int nForm = CheckedForm(IDC_FORM_FIRST, 2);
  if (nForm < 0) return;
  SetItemText(IDC_FORMULA_LABEL, m_pForms[nForm].pszLabel);
  SetItemText(IDC_RANGE_VARIABLE, m_pForms[nForm].pszVariable);
  SetVariable(m_arrVariables, m_pForms[nForm].pszVariable);
}

void CPropertyGeometryAnalyticDigitalCurve::UpdatePreview() {
  m_pPreviewCurve->m_pArgu->FromPage(static_cast<CObject*>(this));
  // No erase is needed, as OnPaint fills the rectangle itself.
  InvalidateRect(&m_rcPreview, FALSE);
}

// Serves both kinds of page by trying each record type in turn; a record of neither type counts as
// no curve.
bool CPropertyGeometryAnalyticDigitalCurve::HasPreviewCurve() const {
  if (const auto* r = dynamic_cast<const CAnalyticGeometryArgu_DigitalCurve*>(m_pPreviewCurve->m_pArgu))
    return !r->m_Code.IsEmpty();
  const auto* r = dynamic_cast<const CAnalyticGeometryArgu_PolarCurve*>(m_pPreviewCurve->m_pArgu);
  return r != nullptr && !r->m_Code.IsEmpty();
}

CPropertyGeometryAnalyticPolarCurve::CPropertyGeometryAnalyticPolarCurve()
    : CPropertyGeometryAnalyticDigitalCurve(IDD, kPolarForms, true) {}

// ---- Parametric ----------------------------------------------------------------------------------

CPropertyGeometryAnalyticEquationCurve::CPropertyGeometryAnalyticEquationCurve()
    : CPropertyGeometryAnalyticCurve(IDD) {
  SetVariable(m_arrVariables, "t");
  m_pPreviewCurve = std::make_unique<CDrawObject_Geometry_Analytic_Define_Equation_Curve>();
}

void CPropertyGeometryAnalyticEquationCurve::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalyticCurve::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_X_FORMULA, m_strX);
  DDX_Text(pDX, IDC_Y_FORMULA, m_strY);
  DDX_Number(pDX, IDC_FROM_EDIT, m_dFrom);
  DDX_Number(pDX, IDC_TO_EDIT, m_dTo);
  if (!pDX->m_bSaveAndValidate) return;
  CTransExpr transX(nullptr, m_arrXCode);
  transX.m_pVariables = &m_arrVariables;
  m_nXCodeLength = CompileCurveExpression(m_strX, transX);
  // Failing here ends the exchange, so the y formula is not compiled and its earlier code stays.
  if (m_nXCodeLength == 0) {
    pDX->PrepareEditCtrl(IDC_X_FORMULA);
    pDX->Fail();
  }
  CTransExpr transY(nullptr, m_arrYCode);
  transY.m_pVariables = &m_arrVariables;
  m_nYCodeLength = CompileCurveExpression(m_strY, transY);
  // The x code has already been replaced by now, but the preview keeps its old curve because
  // UpdatePreview runs only after a successful exchange.
  if (m_nYCodeLength == 0) {
    pDX->PrepareEditCtrl(IDC_Y_FORMULA);
    pDX->Fail();
  }
}

void CPropertyGeometryAnalyticEquationCurve::UpdatePreview() {
  m_pPreviewCurve->m_pArgu->FromPage(static_cast<CObject*>(this));
  InvalidateRect(&m_rcPreview, FALSE);
}

bool CPropertyGeometryAnalyticEquationCurve::HasPreviewCurve() const {
  const auto* r = dynamic_cast<const CAnalyticGeometryArgu_EquationCurve*>(m_pPreviewCurve->m_pArgu);
  // A point needs both coordinates, so one compiled formula is not enough to plot.
  return r != nullptr && !r->m_XCode.IsEmpty() && !r->m_YCode.IsEmpty();
}
