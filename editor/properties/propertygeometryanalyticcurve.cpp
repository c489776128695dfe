#include "editor/properties/propertygeometryanalyticcurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

WORD CompileCurveExpression(CString& strText, CTransExpr& trans) {
  strText.Trim();
  if (strText.IsEmpty()) return 0;
  trans.m_pszSource = strText;
  const WORD nLength = trans.Translate();
  if (nLength != 0) return nLength;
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

void CPropertyGeometryAnalyticCurve::SetVariable(CVariableArray& variables, LPCSTR pszName) {
  variables.RemoveAll();
  CVariable v(pszName, CVariable::typeNumber);
  variables.Add(v);
}

BOOL CPropertyGeometryAnalyticCurve::OnInitDialog() {
  CPropertyGeometryAnalytic::OnInitDialog();
  for (const char* pszName : kFunctionNames)
    SendDlgItemMessage(IDC_FUNCTIONS, LB_ADDSTRING, 0, (LPARAM)pszName);
  m_PreviewSystem.m_strAxisName[0].Empty();
  m_PreviewSystem.m_strAxisName[1].Empty();
  for (DWORD& nDash : m_PreviewSystem.m_nLineDash) nDash = kNoLine;
  m_PreviewSystem.m_nTicksPerUnit[0] = m_PreviewSystem.m_nTicksPerUnit[1] = 1;
  // The preview area, inset by 4 pixels, narrowed to the system's 7 : 5.
  CRect rc(0, 0, 0, 0);
  if (CWnd* pArea = GetDlgItem(IDC_PREVIEW_AREA)) {
    pArea->GetClientRect(&rc);
    pArea->ClientToScreen(&rc);
    ScreenToClient(&rc);
  }
  rc.DeflateRect(4, 4);
  const int w = std::max(0, (int)rc.Width()), h = std::max(0, (int)rc.Height());
  const int nSystemWidth = m_PreviewSystem.m_nWidth, nSystemHeight = m_PreviewSystem.m_nHeight;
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
  CClientDC dc(this);
  const int nDpi = dc.GetDeviceCaps(LOGPIXELSX);
  m_PreviewSystem.Fit(m_rcPreview, 2540.0 / (nDpi > 0 ? nDpi : 96));
  return TRUE;
}

void CPropertyGeometryAnalyticCurve::OnCheckFormula() {
  if (!UpdateData(TRUE)) return;
  AfxMessageBox(IDS_EQUATION_CORRECT, MB_ICONINFORMATION);
  UpdatePreview();
}

void CPropertyGeometryAnalyticCurve::OnPreview() {
  if (UpdateData(TRUE)) UpdatePreview();
}

void CPropertyGeometryAnalyticCurve::OnPaint() {
  CPaintDC dc(this);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  g.FillRectangle(&white, (int)m_rcPreview.left, (int)m_rcPreview.top, (int)m_rcPreview.Width(),
                  (int)m_rcPreview.Height());
  if (!HasPreviewCurve()) return;
  g.SetClip(Gdiplus::Rect((int)m_rcPreview.left, (int)m_rcPreview.top, (int)m_rcPreview.Width(),
                          (int)m_rcPreview.Height()));
  m_PreviewSystem.Draw(g);
  PlotPreviewCurve(g);
}

// ---- y = f(x) and polar --------------------------------------------------------------------------

const CPropertyGeometryAnalyticDigitalCurve::tagForm CPropertyGeometryAnalyticDigitalCurve::kFunctionForms[2] = {
    {"y = ", "x"}, {"x = ", "y"}};
const CPropertyGeometryAnalyticDigitalCurve::tagForm CPropertyGeometryAnalyticDigitalCurve::kPolarForms[2] = {
    {"r = ", "w"}, {"w = ", "r"}};

CPropertyGeometryAnalyticDigitalCurve::CPropertyGeometryAnalyticDigitalCurve()
    : CPropertyGeometryAnalyticDigitalCurve(IDD, kFunctionForms, false) {}

CPropertyGeometryAnalyticDigitalCurve::CPropertyGeometryAnalyticDigitalCurve(UINT nIDTemplate, const tagForm* pForms,
                                                                             bool bPolar)
    : CPropertyGeometryAnalyticCurve(nIDTemplate), m_pForms(pForms), m_bPolar(bPolar) {
  SetVariable(m_arrVariables, m_pForms[0].pszVariable);
}

BOOL CPropertyGeometryAnalyticDigitalCurve::OnInitDialog() {
  CPropertyGeometryAnalyticCurve::OnInitDialog();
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
  if (!pDX->m_bSaveAndValidate) return;
  CTransExpr trans(nullptr, m_arrCode);
  trans.m_pVariables = &m_arrVariables;
  m_nCodeLength = CompileCurveExpression(m_strFormula, trans);
  if (m_nCodeLength == 0) {
    pDX->PrepareEditCtrl(IDC_FORMULA);
    pDX->Fail();
  }
}

void CPropertyGeometryAnalyticDigitalCurve::OnFormChanged() {
  const int nForm = CheckedForm(IDC_FORM_FIRST, 2);
  if (nForm < 0) return;
  SetItemText(IDC_FORMULA_LABEL, m_pForms[nForm].pszLabel);
  SetItemText(IDC_RANGE_VARIABLE, m_pForms[nForm].pszVariable);
  SetVariable(m_arrVariables, m_pForms[nForm].pszVariable);
}

void CPropertyGeometryAnalyticDigitalCurve::UpdatePreview() {
  m_PreviewCurve = *static_cast<CAnalyticFormulaPageRecord*>(this);
  InvalidateRect(&m_rcPreview, FALSE);
}

bool CPropertyGeometryAnalyticDigitalCurve::HasPreviewCurve() const { return m_PreviewCurve.m_nCodeLength != 0; }

void CPropertyGeometryAnalyticDigitalCurve::PlotPreviewCurve(Gdiplus::Graphics& g) const {
  const CAnalyticFormulaPageRecord& c = m_PreviewCurve;
  const char* pszVariable = m_pForms[c.m_nForm == 1 ? 1 : 0].pszVariable;
  const double dAngleUnit = c.m_bPiUnits ? std::numbers::pi : 1.0;
  m_PreviewSystem.Plot(
      g,
      [&](double t, double& x, double& y) {
        double f = 0;
        if (!CStandInAnalyticPreview::Evaluate(c.m_arrCode, pszVariable, t, f)) return false;
        if (!m_bPolar) {
          x = c.m_nForm == 1 ? f : t;
          y = c.m_nForm == 1 ? t : f;
          return true;
        }
        // Polar: form 0 gives the radius for the angle t, form 1 the angle for the radius t.
        const double r = c.m_nForm == 1 ? t : f;
        const double a = (c.m_nForm == 1 ? f : t) * dAngleUnit;
        x = r * std::cos(a);
        y = r * std::sin(a);
        return true;
      },
      c.m_dFrom, c.m_dTo);
}

CPropertyGeometryAnalyticPolarCurve::CPropertyGeometryAnalyticPolarCurve()
    : CPropertyGeometryAnalyticDigitalCurve(IDD, kPolarForms, true) {}

// ---- Parametric ----------------------------------------------------------------------------------

CPropertyGeometryAnalyticEquationCurve::CPropertyGeometryAnalyticEquationCurve()
    : CPropertyGeometryAnalyticCurve(IDD) {
  SetVariable(m_arrVariables, "t");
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
  if (m_nXCodeLength == 0) {
    pDX->PrepareEditCtrl(IDC_X_FORMULA);
    pDX->Fail();
  }
  CTransExpr transY(nullptr, m_arrYCode);
  transY.m_pVariables = &m_arrVariables;
  m_nYCodeLength = CompileCurveExpression(m_strY, transY);
  if (m_nYCodeLength == 0) {
    pDX->PrepareEditCtrl(IDC_Y_FORMULA);
    pDX->Fail();
  }
}

void CPropertyGeometryAnalyticEquationCurve::UpdatePreview() {
  m_PreviewCurve = *static_cast<CAnalyticParametricPageRecord*>(this);
  InvalidateRect(&m_rcPreview, FALSE);
}

bool CPropertyGeometryAnalyticEquationCurve::HasPreviewCurve() const {
  return m_PreviewCurve.m_nXCodeLength != 0 && m_PreviewCurve.m_nYCodeLength != 0;
}

void CPropertyGeometryAnalyticEquationCurve::PlotPreviewCurve(Gdiplus::Graphics& g) const {
  const CAnalyticParametricPageRecord& c = m_PreviewCurve;
  m_PreviewSystem.Plot(
      g,
      [&](double t, double& x, double& y) {
        return CStandInAnalyticPreview::Evaluate(c.m_arrXCode, "t", t, x) &&
               CStandInAnalyticPreview::Evaluate(c.m_arrYCode, "t", t, y);
      },
      c.m_dFrom, c.m_dTo);
}
