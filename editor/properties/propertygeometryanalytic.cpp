/*
 * Edits the numbers behind analytic curves, with one page class per curve family on a common base.
 * Each page moves its edits to and from its record in DoDataExchange and there refuses parameters
 * that would spoil the curve. Where a page offers several equations, the checked radio button is
 * the form index, and OnFormChanged relabels, shows or enables controls to suit it; it runs once
 * after the dialog is filled and again on each click. The base supplies the equation drawing, the
 * conversion to units of pi and helpers that tolerate a missing control.
 */
#include "editor/properties/propertygeometryanalytic.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "editor/properties/keptnumber.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CPropertyGeometryAnalytic, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticPoint, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticLine, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticParabola, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticEllipse, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticHyperbola, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticExpLog, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticSinCos, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticArcsinArccos, CPropertyGeometryAnalytic)
IMPLEMENT_DYNCREATE(CPropertyGeometryAnalyticTgCtgArctgArcctg, CPropertyGeometryAnalytic)

using CBase = CPropertyGeometryAnalytic;
using CLinePage = CPropertyGeometryAnalyticLine;
using CParabolaPage = CPropertyGeometryAnalyticParabola;
using CHyperbolaPage = CPropertyGeometryAnalyticHyperbola;
using CSinCosPage = CPropertyGeometryAnalyticSinCos;
using CTangentPage = CPropertyGeometryAnalyticTgCtgArctgArcctg;

BEGIN_MESSAGE_MAP(CPropertyGeometryAnalytic, CObjectPerpertySheet)
ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertyGeometryAnalyticLine, CPropertyGeometryAnalytic)
ON_BN_CLICKED(CLinePage::IDC_LINE_FORM_FIRST, &CLinePage::OnFormChanged)
ON_BN_CLICKED(CLinePage::IDC_LINE_FORM_FIRST + 1, &CLinePage::OnFormChanged)
ON_BN_CLICKED(CLinePage::IDC_LINE_FORM_FIRST + 2, &CLinePage::OnFormChanged)
ON_BN_CLICKED(CLinePage::IDC_LINE_FORM_FIRST + 3, &CLinePage::OnFormChanged)
ON_BN_CLICKED(CLinePage::IDC_LINE_FORM_FIRST + 4, &CLinePage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_LIMIT_X, &CLinePage::OnLimitXClicked)
ON_BN_CLICKED(CLinePage::IDC_LIMIT_Y, &CLinePage::OnLimitYClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertyGeometryAnalyticParabola, CPropertyGeometryAnalytic)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST, &CParabolaPage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST + 1, &CParabolaPage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST + 2, &CParabolaPage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST + 3, &CParabolaPage::OnFormChanged)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertyGeometryAnalyticHyperbola, CPropertyGeometryAnalytic)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST, &CHyperbolaPage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST + 1, &CHyperbolaPage::OnFormChanged)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertyGeometryAnalyticSinCos, CPropertyGeometryAnalytic)
ON_BN_CLICKED(CBase::IDC_PI_UNITS, &CSinCosPage::OnPiUnitsClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertyGeometryAnalyticTgCtgArctgArcctg, CPropertyGeometryAnalytic)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST, &CTangentPage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST + 1, &CTangentPage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST + 2, &CTangentPage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_FORM_FIRST + 3, &CTangentPage::OnFormChanged)
ON_BN_CLICKED(CBase::IDC_PI_UNITS, &CTangentPage::OnPiUnitsClicked)
END_MESSAGE_MAP()

// ---- Base ----------------------------------------------------------------------------------------

CPropertyGeometryAnalytic::CPropertyGeometryAnalytic(UINT nIDTemplate) : CObjectPerpertySheet(nIDTemplate, 0) {}

// Writes six decimals and cuts the trailing zeros: 2.5 becomes 2.500000, then 2.5, and 100 becomes
// 100.000000, then 100. The point stops the cutting, so the zeros of 100 itself survive. Anything
// that rounds to zero at six decimals, such as 0.0000001, comes out as 0.
CString CPropertyGeometryAnalytic::FormatPlain(double d) {
  char sz[512];
  std::snprintf(sz, sizeof sz, "%f", d);
  if (std::strchr(sz, '.') != nullptr) {
    size_t n = std::strlen(sz);
    while (n > 0 && sz[n - 1] == '0') sz[--n] = 0;
    // The point goes only when nothing is left behind it.
    if (n > 0 && sz[n - 1] == '.') sz[--n] = 0;
  }
  return sz[0] != 0 ? CString(sz) : CString("0");
}

void CPropertyGeometryAnalytic::DDX_Number(CDataExchange* pDX, UINT nId, double& value) {
  // Each edit has its own entry in m_mapShown, found by control id, so no two edits share their
  // kept text.
  DDX_TextKept(pDX, (int)nId, value, 0, m_mapShown[nId]);
}

BOOL CPropertyGeometryAnalytic::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  // The place controls only mark where an equation goes. Hidden, they still give OnPaint their
  // rectangle but do not draw over the equation.
  for (const tagEquationPicture& picture : m_arrPictures) ShowItem(picture.nPlaceId, false);
  return TRUE;
}

void CPropertyGeometryAnalytic::OnPaint() {
  CPaintDC dc(this);
  for (const tagEquationPicture& picture : m_arrPictures) {
    CWnd* pPlace = GetDlgItem(picture.nPlaceId);
    if (pPlace == nullptr) continue;
    CRect rc;
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The dialog's own font is passed on, so the equations match the labels around them.
    DrawEquation(dc, rc, picture.pszEquation, GetFont());
  }
}

// Draws one line with simple markup: ^ raises and _ lowers what follows, either a group in
// brackets or a single character. Text starts at the left edge of the rectangle and is centred
// vertically by the normal font's height.
void CPropertyGeometryAnalytic::DrawEquation(CDC& dc, const RECT& rc, LPCSTR pszEquation, CFont* pFont) {
  LOGFONTA lf = {};
  if (pFont != nullptr) pFont->GetLogFont(&lf);
  // A height of 0 would let the system choose a default size, and the small font could not be
  // derived from it.
  if (lf.lfHeight == 0) lf.lfHeight = -12;
  CFont normal, small;
  normal.CreateFontIndirect(&lf);
  LOGFONTA lfSmall = lf;
  // Two thirds of the normal height, so -12 gives -8. A height of -1 would come out as 0, so the
  // next line puts back a unit with the same sign.
  lfSmall.lfHeight = lf.lfHeight * 2 / 3;
  if (lfSmall.lfHeight == 0) lfSmall.lfHeight = lf.lfHeight < 0 ? -1 : 1;
  small.CreateFontIndirect(&lfSmall);
  CFont* pOld = dc.SelectObject(&normal);
  const int nHeight = dc.GetTextExtent("x", 1).cy;
  dc.SelectObject(&small);
  const int nSmallHeight = dc.GetTextExtent("x", 1).cy;
  const int nTop = (int)rc.top + ((int)(rc.bottom - rc.top) - nHeight) / 2;
  dc.SetBkMode(TRANSPARENT);
  int x = (int)rc.left;
  // Draws n bytes in the chosen font and moves x past them; the width is measured while that font
  // is still selected.
  auto put = [&](const char* p, int n, bool bSmall, int y) {
    dc.SelectObject(bSmall ? &small : &normal);
    dc.TextOut(x, y, p, n);
    x += dc.GetTextExtent(p, n).cx;
  };
  const char* p = pszEquation;
  while (*p != 0) {
    if ((*p == '^' || *p == '_') && p[1] != 0) {
      const bool bUp = *p == '^';
      // With a normal height of 15 and a small one of 10, a superscript starts 3 pixels above the
      // line's top and a subscript 9 below it, so it hangs 4 pixels under the line.
      const int y = bUp ? nTop - nSmallHeight / 3 : nTop + nHeight - nSmallHeight * 2 / 3;
      ++p;
      if (*p == '(') {
        const char* pEnd = std::strchr(p, ')');
        // The brackets themselves are not drawn. In a^(kx + b) the group is 6 bytes long and p
        // moves 8, past both brackets. Without a closing bracket the rest of the string belongs to
        // the group.
        const int n = pEnd != nullptr ? (int)(pEnd - p - 1) : (int)std::strlen(p + 1);
        put(p + 1, n, true, y);
        p += n + 1 + (pEnd != nullptr ? 1 : 0);
      } else {
        // One character: a GBK double byte goes whole.
        const int n = ((BYTE)*p >= 0x81 && p[1] != 0) ? 2 : 1;
        put(p, n, true, y);
        p += n;
      }
      continue;
    }
    // Plain text is drawn in one run up to the next mark. In log_a(kx + b) only the a is lowered,
    // and the bracket after it is ordinary text.
    const char* pNext = p;
    while (*pNext != 0 && *pNext != '^' && *pNext != '_') ++pNext;
    put(p, (int)(pNext - p), false, nTop);
    p = pNext;
  }
  // The local fonts must not be selected in dc when they are destroyed on return.
  dc.SelectObject(pOld);
}

// The radio buttons need consecutive ids from nFirstId, in the order of the forms, so that the
// result agrees with the index DDX_Radio stores. With none checked the result is -1, and the
// callers then leave the page as it is.
int CPropertyGeometryAnalytic::CheckedForm(UINT nFirstId, int nCount) const {
  for (int i = 0; i < nCount; ++i) {
    if (GetDlgItem(nFirstId + i) != nullptr && IsDlgButtonChecked(nFirstId + i) == BST_CHECKED) return i;
  }
  return -1;
}

// This and the next two helpers skip a control the template does not have, so callers need no test
// of their own.
void CPropertyGeometryAnalytic::SetItemText(UINT nId, LPCSTR pszText) {
  if (CWnd* p = GetDlgItem(nId)) p->SetWindowText(pszText);
}

void CPropertyGeometryAnalytic::ShowItem(UINT nId, bool bShow) {
  if (CWnd* p = GetDlgItem(nId)) p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CPropertyGeometryAnalytic::EnableItem(UINT nId, bool bEnable) {
  if (CWnd* p = GetDlgItem(nId)) p->EnableWindow(bEnable);
}

void CPropertyGeometryAnalytic::FailParameter(CDataExchange* pDX, UINT nEditId, UINT nIds, LPCSTR pszName) {
  // Naming the edit first lets Fail return the focus to it. Fail throws, so the statements after a
  // failed check in DoDataExchange do not run and the user sees one message at a time.
  pDX->PrepareEditCtrl((int)nEditId);
  CString strMessage;
  strMessage.Format(nIds, pszName);
  AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// Rewrites the text of both edits in place; the record follows at the next data exchange. With
// bToPi, 3.141593 becomes 1.0000001, which FormatPlain shows as 1; back again, 1 becomes 3.141593.
// An empty edit reads as 0 and is filled with 0.
void CPropertyGeometryAnalytic::ConvertPiUnits(UINT nFromId, UINT nToId, bool bToPi) {
  for (UINT nId : {nFromId, nToId}) {
    CString strText;
    if (GetDlgItemText((int)nId, strText) < 0) continue;
    const double d = std::atof(strText);
    SetItemText(nId, FormatPlain(bToPi ? d / std::numbers::pi : d * std::numbers::pi));
  }
}

// ---- Point ---------------------------------------------------------------------------------------

CPropertyGeometryAnalyticPoint::CPropertyGeometryAnalyticPoint() : CPropertyGeometryAnalytic(IDD) {}

void CPropertyGeometryAnalyticPoint::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  DDX_Number(pDX, IDC_X, m_dX);
  DDX_Number(pDX, IDC_Y, m_dY);
}

// ---- Line ----------------------------------------------------------------------------------------

namespace {

struct tagLineForm {
  const char* pszEquation;
  const char* pszLabels[4];  // null: the edit is not used by the form
};

// The index is the radio button's position and so the stored m_nForm; changing the order would
// change the meaning of stored values. The labels also decide what the four shared numbers mean:
// the second is b in the first form and x0 in the third.
const tagLineForm kLineForms[5] = {
    {"ax + by + c = 0", {"a =", "b =", "c =", nullptr}},
    {"y = kx + b", {"k =", "b =", nullptr, nullptr}},
    {"y - y0 = k * (x - x0)", {"k  =", "x0 =", "y0 =", nullptr}},
    {"(y - y1) / (y2 - y1) = (x - x1) / (x2 - x1)", {"x1 =", "y1 =", "x2 =", "y2 ="}},
    {"x / a + y / b = 1", {"a =", "b =", nullptr, nullptr}},
};

}  // namespace

CPropertyGeometryAnalyticLine::CPropertyGeometryAnalyticLine() : CPropertyGeometryAnalytic(IDD) {}

BOOL CPropertyGeometryAnalyticLine::OnInitDialog() {
  CPropertyGeometryAnalytic::OnInitDialog();
  // Only after the base has run does a radio button show the stored form, which this call reads.
  OnFormChanged();
  return TRUE;
}

void CPropertyGeometryAnalyticLine::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_LIMIT_X, m_bLimitX);
  DDX_Check(pDX, IDC_LIMIT_Y, m_bLimitY);
  // The four numbers are exchanged whatever the form, so one whose edit is hidden keeps its value
  // when the user switches forms and back.
  DDX_Number(pDX, IDC_P1, m_dP1);
  DDX_Number(pDX, IDC_P2, m_dP2);
  DDX_Number(pDX, IDC_P3, m_dP3);
  DDX_Number(pDX, IDC_P4, m_dP4);
  DDX_Number(pDX, IDC_FROM, m_dXFrom);
  DDX_Number(pDX, IDC_TO, m_dXTo);
  DDX_Number(pDX, IDC_Y_FROM, m_dYFrom);
  DDX_Number(pDX, IDC_Y_TO, m_dYTo);
  DDX_Radio(pDX, IDC_LINE_FORM_FIRST, m_nForm);
}

// Brings the page in line with the checked form and limit boxes. The limit handlers call it as
// well, so the enabling rules stand in one place.
void CPropertyGeometryAnalyticLine::OnFormChanged() {
  const int nForm = CheckedForm(IDC_LINE_FORM_FIRST, 5);
  if (nForm < 0) return;
  const tagLineForm& form = kLineForms[nForm];
  SetItemText(IDC_EQUATION, form.pszEquation);
  static const UINT kLabels[4] = {IDC_LABEL_P1, IDC_LABEL_P2, IDC_LABEL_P3, IDC_LABEL_P4};
  static const UINT kEdits[4] = {IDC_P1, IDC_P2, IDC_P3, IDC_P4};
  for (int i = 0; i < 4; ++i) {
    SetItemText(kLabels[i], form.pszLabels[i] != nullptr ? form.pszLabels[i] : "");
    // An edit without a label in this form is hidden rather than disabled.
    ShowItem(kEdits[i], form.pszLabels[i] != nullptr);
  }
  const bool bLimitX = IsDlgButtonChecked(IDC_LIMIT_X) == BST_CHECKED;
  EnableItem(IDC_FROM, bLimitX);
  EnableItem(IDC_TO, bLimitX);
  // A limit on y only where the form can give x for a y (not for a slope form).
  const bool bYAllowed = nForm == 0 || nForm == 3 || nForm == 4;
  EnableItem(IDC_LIMIT_Y, bYAllowed);
  // Both must hold: under a slope form a check mark may still stand in the disabled box, and the y
  // limits must stay disabled with it.
  const bool bLimitY = bYAllowed && IsDlgButtonChecked(IDC_LIMIT_Y) == BST_CHECKED;
  EnableItem(IDC_Y_FROM, bLimitY);
  EnableItem(IDC_Y_TO, bLimitY);
}

void CPropertyGeometryAnalyticLine::OnLimitXClicked() {
  // A line is limited in x or in y, not both, so a click on one box clears the other. Setting a
  // check from code sends no click message, so the two handlers do not call each other.
  CheckDlgButton(IDC_LIMIT_Y, BST_UNCHECKED);
  OnFormChanged();
}

void CPropertyGeometryAnalyticLine::OnLimitYClicked() {
  CheckDlgButton(IDC_LIMIT_X, BST_UNCHECKED);
  OnFormChanged();
}

// ---- Parabola ------------------------------------------------------------------------------------

CPropertyGeometryAnalyticParabola::CPropertyGeometryAnalyticParabola() : CPropertyGeometryAnalytic(IDD) {
  // Each entry pairs a place control with its equation. The ids do not run in form order: the two
  // general equations use the higher pair.
  m_arrPictures = {{372, "y = ax^2 + bx + c"},
                   {373, "x = ay^2 + by + c"},
                   {370, "(x - h)^2 = 2p(y - k)"},
                   {371, "(y - k)^2 = 2p(x - h)"}};
}

BOOL CPropertyGeometryAnalyticParabola::OnInitDialog() {
  CPropertyGeometryAnalytic::OnInitDialog();
  OnFormChanged();
  return TRUE;
}

void CPropertyGeometryAnalyticParabola::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  DDX_Number(pDX, IDC_P1, m_dP1);
  DDX_Number(pDX, IDC_P2, m_dP2);
  DDX_Number(pDX, IDC_P3, m_dP3);
  DDX_Number(pDX, IDC_FROM, m_dFrom);
  DDX_Number(pDX, IDC_TO, m_dTo);
  DDX_Radio(pDX, IDC_FORM_FIRST, m_nForm);
  // The three numbers change meaning with the form, so the radio button must be read before this
  // check. Forms 0 and 1 need a first number other than zero, since with a = 0 no square is left;
  // forms 2 and 3 need the third, p. A zero b, c, h or k is accepted.
  if (m_nForm == 0 || m_nForm == 1) {
    if (m_dP1 == 0) FailParameter(pDX, IDC_P1, IDS_PARAMETER_ZERO, "a");
  } else if (m_nForm == 2 || m_nForm == 3) {
    if (m_dP3 == 0) FailParameter(pDX, IDC_P3, IDS_PARAMETER_ZERO, "p");
  }
}

void CPropertyGeometryAnalyticParabola::OnFormChanged() {
  const int nForm = CheckedForm(IDC_FORM_FIRST, 4);
  if (nForm < 0) return;
  // The range runs along the variable that the other one is computed from: x for forms 0 and 2, y
  // for forms 1 and 3.
  SetItemText(IDC_RANGE_VARIABLE, nForm == 0 || nForm == 2 ? "x" : "y");
  const bool bVertex = nForm >= 2;
  SetItemText(IDC_LABEL_P1, bVertex ? "h =" : "a =");
  SetItemText(IDC_LABEL_P2, bVertex ? "k =" : "b =");
  SetItemText(IDC_LABEL_P3, bVertex ? "p =" : "c =");
}

// ---- Ellipse -------------------------------------------------------------------------------------

CPropertyGeometryAnalyticEllipse::CPropertyGeometryAnalyticEllipse() : CPropertyGeometryAnalytic(IDD) {
  m_arrPictures = {{211, "(x - h)^2/a^2 + (y - k)^2/b^2 = 1"}};
}

void CPropertyGeometryAnalyticEllipse::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  DDX_Number(pDX, IDC_P1, m_dH);
  DDX_Number(pDX, IDC_P2, m_dK);
  DDX_Number(pDX, IDC_P3, m_dA);
  DDX_Number(pDX, IDC_P4, m_dB);
  // Both half axes are divisors in the equation. Only zero is refused; a negative value passes,
  // and squaring removes its sign.
  if (m_dA == 0) FailParameter(pDX, IDC_P3, IDS_PARAMETER_ZERO, "a");
  if (m_dB == 0) FailParameter(pDX, IDC_P4, IDS_PARAMETER_ZERO, "b");
}

// ---- Hyperbola -----------------------------------------------------------------------------------

CPropertyGeometryAnalyticHyperbola::CPropertyGeometryAnalyticHyperbola() : CPropertyGeometryAnalytic(IDD) {
  m_arrPictures = {{366, "(x - h)^2/a^2 - (y - k)^2/b^2 = 1"}, {367, "(y - k)^2/b^2 - (x - h)^2/a^2 = 1"}};
}

BOOL CPropertyGeometryAnalyticHyperbola::OnInitDialog() {
  CPropertyGeometryAnalytic::OnInitDialog();
  OnFormChanged();
  return TRUE;
}

void CPropertyGeometryAnalyticHyperbola::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  DDX_Number(pDX, IDC_P1, m_dH);
  DDX_Number(pDX, IDC_P2, m_dK);
  DDX_Number(pDX, IDC_P3, m_dA);
  DDX_Number(pDX, IDC_P4, m_dB);
  DDX_Number(pDX, IDC_FROM, m_dFrom);
  DDX_Number(pDX, IDC_TO, m_dTo);
  DDX_Radio(pDX, IDC_FORM_FIRST, m_nForm);
  // Both forms divide by a and b, so the checks do not depend on the radio button. The letters
  // stay with their variables: a belongs to x and b to y in either form.
  if (m_dA == 0) FailParameter(pDX, IDC_P3, IDS_PARAMETER_ZERO, "a");
  if (m_dB == 0) FailParameter(pDX, IDC_P4, IDS_PARAMETER_ZERO, "b");
}

void CPropertyGeometryAnalyticHyperbola::OnFormChanged() {
  const int nForm = CheckedForm(IDC_FORM_FIRST, 2);
  // The range variable is the one in the positive term of the chosen equation.
  if (nForm >= 0) SetItemText(IDC_RANGE_VARIABLE, nForm == 0 ? "x" : "y");
}

// ---- Exponential and logarithm -------------------------------------------------------------------

CPropertyGeometryAnalyticExpLog::CPropertyGeometryAnalyticExpLog() : CPropertyGeometryAnalytic(IDD) {
  m_arrPictures = {{369, "y = A·a^(kx + b) + c"}, {368, "y = A·log_a(kx + b) + c"}};
}

void CPropertyGeometryAnalyticExpLog::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  DDX_Number(pDX, IDC_P1, m_dCoefficient);
  DDX_Number(pDX, IDC_P2, m_dBase);
  DDX_Number(pDX, IDC_P3, m_dK);
  DDX_Number(pDX, IDC_P4, m_dB);
  DDX_Number(pDX, IDC_P5, m_dC);
  DDX_Number(pDX, IDC_FROM, m_dFrom);
  DDX_Number(pDX, IDC_TO, m_dTo);
  DDX_Radio(pDX, IDC_FORM_FIRST, m_nForm);
  // A base must be positive and not 1, as the power would be constant and the logarithm undefined.
  // Written as a negated comparison, the test also refuses a value that is not a number.
  if (!(m_dBase > 0) || m_dBase == 1) FailParameter(pDX, IDC_P2, IDS_PARAMETER_BASE, "a");
  // With A or k at zero x would drop out of the equation, leaving a constant.
  if (m_dCoefficient == 0) FailParameter(pDX, IDC_P1, IDS_PARAMETER_ZERO, "A");
  if (m_dK == 0) FailParameter(pDX, IDC_P3, IDS_PARAMETER_ZERO, "k");
}

// ---- Sine and cosine -----------------------------------------------------------------------------

CPropertyGeometryAnalyticSinCos::CPropertyGeometryAnalyticSinCos() : CPropertyGeometryAnalytic(IDD) {}

void CPropertyGeometryAnalyticSinCos::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  // The range is stored as it is shown: with the box checked an end of 2 pi is kept as 2, and
  // m_bPiUnits tells how to read it.
  DDX_Check(pDX, IDC_PI_UNITS, m_bPiUnits);
  DDX_Number(pDX, IDC_P1, m_dA);
  DDX_Number(pDX, IDC_P2, m_dF);
  DDX_Number(pDX, IDC_P3, m_dP);
  DDX_Number(pDX, IDC_P4, m_dD);
  DDX_Number(pDX, IDC_FROM, m_dFrom);
  DDX_Number(pDX, IDC_TO, m_dTo);
  DDX_Radio(pDX, IDC_FORM_FIRST, m_nForm);
  if (m_dA == 0) FailParameter(pDX, IDC_P1, IDS_PARAMETER_ZERO, "A");
  if (m_dF == 0) FailParameter(pDX, IDC_P2, IDS_PARAMETER_ZERO, "F");
}

void CPropertyGeometryAnalyticSinCos::OnPiUnitsClicked() {
  // Only the range ends are converted. The box already has its new state when the click arrives,
  // so checked means the numbers were plain until now and must be divided by pi.
  ConvertPiUnits(IDC_FROM, IDC_TO, IsDlgButtonChecked(IDC_PI_UNITS) == BST_CHECKED);
}

// ---- Arcsine and arccosine -----------------------------------------------------------------------

CPropertyGeometryAnalyticArcsinArccos::CPropertyGeometryAnalyticArcsinArccos() : CPropertyGeometryAnalytic(IDD) {}

void CPropertyGeometryAnalyticArcsinArccos::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PI_UNITS, m_bPiUnits);
  DDX_Radio(pDX, IDC_FORM_FIRST, m_nForm);
  DDX_Number(pDX, IDC_FROM, m_dFrom);
  DDX_Number(pDX, IDC_TO, m_dTo);
}

// ---- Tangent family ------------------------------------------------------------------------------

CPropertyGeometryAnalyticTgCtgArctgArcctg::CPropertyGeometryAnalyticTgCtgArctgArcctg()
    : CPropertyGeometryAnalytic(IDD) {}

BOOL CPropertyGeometryAnalyticTgCtgArctgArcctg::OnInitDialog() {
  CPropertyGeometryAnalytic::OnInitDialog();
  // Run after the base for the same reason as on the line page: the radio button must show the
  // stored form first.
  OnFormChanged();
  return TRUE;
}

void CPropertyGeometryAnalyticTgCtgArctgArcctg::DoDataExchange(CDataExchange* pDX) {
  CPropertyGeometryAnalytic::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PI_UNITS, m_bPiUnits);
  DDX_Number(pDX, IDC_FROM, m_dFrom);
  DDX_Number(pDX, IDC_TO, m_dTo);
  DDX_Number(pDX, IDC_PERIOD_FROM, m_dPeriodFrom);
  DDX_Number(pDX, IDC_PERIOD_TO, m_dPeriodTo);
  DDX_Radio(pDX, IDC_FORM_FIRST, m_nForm);
}

// The first two forms are periodic: they take a range on y plus an interval for the period. The
// other two take a range on x, and the five controls of the period are hidden.
void CPropertyGeometryAnalyticTgCtgArctgArcctg::OnFormChanged() {
  const int nForm = CheckedForm(IDC_FORM_FIRST, 4);
  if (nForm < 0) return;
  const bool bPeriodic = nForm <= 1;
  SetItemText(IDC_RANGE_VARIABLE, bPeriodic ? "y" : "x");
  for (UINT nId : {IDC_PERIOD_LABEL, IDC_PERIOD_FROM, IDC_PERIOD_AND, IDC_PERIOD_TO, IDC_PERIOD_END})
    ShowItem(nId, bPeriodic);
}

void CPropertyGeometryAnalyticTgCtgArctgArcctg::OnPiUnitsClicked() {
  // Unlike on the sine page, the period ends are converted and not the general range, which is a
  // range on y for the periodic forms. The edits are converted even while hidden, so their numbers
  // still match the box when a periodic form is chosen again.
  ConvertPiUnits(IDC_PERIOD_FROM, IDC_PERIOD_TO, IsDlgButtonChecked(IDC_PI_UNITS) == BST_CHECKED);
}
