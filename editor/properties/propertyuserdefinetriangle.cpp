/*
 * Measures a triangle from its vertices for showing, and solves one from typed parts when the page
 * saves. The record's sides and angles are both input and output: DoDataExchange fills them from
 * the edits, SolveTriangle overwrites the parts that were not given, and its nonzero result names
 * the control that gets the focus. Enabling follows the buttons on the screen, since m_bRebuild
 * and m_nMode change only with a saving exchange.
 */
#include "editor/properties/propertyuserdefinetriangle.h"

#include <algorithm>
#include <cmath>

#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"
#include "platform/core/msgbox.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CPropertyUserDefineTriangle, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyUserDefineTriangle, CObjectPerpertySheet)
ON_BN_CLICKED(CPropertyUserDefineTriangle::IDC_REBUILD, &CPropertyUserDefineTriangle::OnRebuildOrModeChanged)
ON_BN_CLICKED(CPropertyUserDefineTriangle::IDC_MODE_THREE_SIDES, &CPropertyUserDefineTriangle::OnRebuildOrModeChanged)
ON_BN_CLICKED(CPropertyUserDefineTriangle::IDC_MODE_TWO_SIDES_ANGLE,
              &CPropertyUserDefineTriangle::OnRebuildOrModeChanged)
ON_BN_CLICKED(CPropertyUserDefineTriangle::IDC_MODE_SIDE_TWO_ANGLES,
              &CPropertyUserDefineTriangle::OnRebuildOrModeChanged)
ON_BN_CLICKED(CPropertyUserDefineTriangle::IDC_CHECK_PARAMETERS, &CPropertyUserDefineTriangle::OnCheckParameters)
END_MESSAGE_MAP()

namespace {

double Degrees(double dRadians) { return dRadians * 180.0 / kPi; }
double Radians(double dDegrees) { return dDegrees * kPi / 180.0; }
// To the nearest hundredth, halves up, as the page shows values.
double Hundredths(double d) { return std::floor(d * 100.0 + 0.5) / 100.0; }
// Both ends are left out because a cosine of 1 or -1 means corners on one line; NaN fails as well.
// Sides 1, 2 and 3 give (1 + 4 - 9) / 4 = -1 opposite the 3 and so form no triangle.
bool HasArcCosine(double c) { return c > -1.0 && c < 1.0; }
// The angle opposite side a of the sides a, b, c (law of cosines), as its cosine.
double CosineOpposite(double a, double b, double c) { return (b * b + c * c - a * a) / (2.0 * b * c); }

}  // namespace

CPropertyUserDefineTriangle::CPropertyUserDefineTriangle() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyUserDefineTriangle::MeasureTriangle() {
  // Without vertices the record's sides and angles stay as they came.
  if (!m_bHasTriangle) return;
  const POINT& A = m_arrVertices[0];
  const POINT& B = m_arrVertices[1];
  const POINT& C = m_arrVertices[2];
  auto dist = [](const POINT& p, const POINT& q) { return std::hypot((double)p.x - q.x, (double)p.y - q.y); };
  const double a = dist(B, C), b = dist(C, A), c = dist(A, B);
  // In a flat triangle with three distinct corners the exact cosines are 1, 1 and -1, so all three
  // angles fall back to 180.
  auto angle = [](double dCos) { return HasArcCosine(dCos) ? Degrees(std::acos(dCos)) : 180.0; };
  // A zero side is sorted out first because the law of cosines would divide by it. The angle
  // opposite that side is not assigned and keeps the record's value.
  if (a == 0) {
    m_dAngleB = m_dAngleC = 90;
  } else if (b == 0) {
    m_dAngleA = m_dAngleC = 90;
  } else if (c == 0) {
    m_dAngleA = m_dAngleB = 90;
  } else {
    m_dAngleA = angle(CosineOpposite(a, b, c));
    m_dAngleB = angle(CosineOpposite(b, c, a));
    m_dAngleC = angle(CosineOpposite(c, a, b));
  }
  // Vertices are in hundredths of a millimetre, so 1234.6 units round to 1235 and show as 12.35
  // mm. The angles above were taken from the unrounded distances.
  m_dSideA = std::floor(a + 0.5) / 100.0;
  m_dSideB = std::floor(b + 0.5) / 100.0;
  m_dSideC = std::floor(c + 0.5) / 100.0;
  m_dAngleA = Hundredths(m_dAngleA);
  m_dAngleB = Hundredths(m_dAngleB);
  m_dAngleC = Hundredths(m_dAngleC);
}

UINT CPropertyUserDefineTriangle::SolveTriangle() {
  const double a = m_dSideA, b = m_dSideB, c = m_dSideC;
  switch (m_nMode) {
    case MODE_TWO_SIDES_ANGLE: {
      // Written as a negated comparison so that NaN is refused together with zero and negative
      // values.
      if (!(a > 0)) return IDC_SIDE_A;
      if (!(c > 0)) return IDC_SIDE_C;
      if (!(m_dAngleB > 0 && m_dAngleB < 180)) return IDC_ANGLE_B;
      // Law of cosines for the side opposite B: a = 3, c = 4 and B = 90 give b = 5, then A = 36.87
      // and C = 53.13.
      const double b1 = std::sqrt(a * a + c * c - 2.0 * a * c * std::cos(Radians(m_dAngleB)));
      const double cosA = CosineOpposite(a, b1, c), cosC = CosineOpposite(c, a, b1);
      // Reached when B is so near 0 or 180 that the corners fall on one line numerically. The
      // longer given side gets the focus, side a on a tie.
      if (!HasArcCosine(cosA) || !HasArcCosine(cosC)) return c <= a ? IDC_SIDE_A : IDC_SIDE_C;
      m_dSideB = b1;
      m_dAngleA = Hundredths(Degrees(std::acos(cosA)));
      m_dAngleC = Hundredths(Degrees(std::acos(cosC)));
      return 0;
    }
    case MODE_SIDE_TWO_ANGLES: {
      if (!(a > 0)) return IDC_SIDE_A;
      if (!(m_dAngleB > 0 && m_dAngleB < 180)) return IDC_ANGLE_B;
      if (!(m_dAngleC > 0 && m_dAngleC < 180)) return IDC_ANGLE_C;
      // Angles adding up to 180 or more leave nothing for A. Neither edit alone is to blame, so a
      // radio button's id is returned, which DoDataExchange treats apart from the edits.
      if (!(m_dAngleB + m_dAngleC < 180)) return IDC_MODE_THREE_SIDES;
      m_dAngleA = 180.0 - m_dAngleB - m_dAngleC;
      const double sinA = std::sin(Radians(m_dAngleA));
      // Law of sines: a = 10, B = 30 and C = 60 make A = 90, so b = 5 and c = 8.66. The test above
      // keeps A over 0 and the divisor with it.
      m_dSideB = a * std::sin(Radians(m_dAngleB)) / sinA;
      m_dSideC = a * std::sin(Radians(m_dAngleC)) / sinA;
      return 0;
    }
    // Takes three sides and also a mode of -1, which DDX_Radio gives when no button is on.
    default: {
      if (!(a > 0)) return IDC_SIDE_A;
      if (!(b > 0)) return IDC_SIDE_B;
      if (!(c > 0)) return IDC_SIDE_C;
      const double cosA = CosineOpposite(a, b, c), cosB = CosineOpposite(b, c, a), cosC = CosineOpposite(c, a, b);
      if (!HasArcCosine(cosA) || !HasArcCosine(cosB) || !HasArcCosine(cosC)) {
        // One side is at least as long as the other two together, and the longest gets the focus:
        // 1, 2 and 5 lead to side c.
        if (a >= b && a >= c) return IDC_SIDE_A;
        return b >= a && b >= c ? IDC_SIDE_B : IDC_SIDE_C;
      }
      m_dAngleA = Hundredths(Degrees(std::acos(cosA)));
      m_dAngleB = Hundredths(Degrees(std::acos(cosB)));
      m_dAngleC = Hundredths(Degrees(std::acos(cosC)));
      return 0;
    }
  }
}

BOOL CPropertyUserDefineTriangle::OnInitDialog() {
  // Measuring precedes the base call, whose exchange puts the values on the screen; enabling
  // follows it, because it reads the buttons that exchange sets.
  MeasureTriangle();
  CObjectPerpertySheet::OnInitDialog();
  ApplyEnabling();
  return TRUE;
}

void CPropertyUserDefineTriangle::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SIDE_A, m_dSideA);
  DDX_Text(pDX, IDC_SIDE_B, m_dSideB);
  DDX_Text(pDX, IDC_SIDE_C, m_dSideC);
  DDX_Text(pDX, IDC_ANGLE_A, m_dAngleA);
  DDX_Text(pDX, IDC_ANGLE_B, m_dAngleB);
  DDX_Text(pDX, IDC_ANGLE_C, m_dAngleC);
  DDX_Check(pDX, IDC_REBUILD, m_bRebuild);
  DDX_Radio(pDX, IDC_MODE_THREE_SIDES, m_nMode);
  // The box was exchanged just above, so m_bRebuild is already its state on the screen.
  if (!pDX->m_bSaveAndValidate || (!m_bRebuild && !m_bChecking)) return;
  // A refusal leaves the values as typed: the solving stores nothing until the parts pass.
  const UINT nFailed = SolveTriangle();
  if (nFailed == 0) return;
  MessageBox("您输入的条件不能构成三角形！", "错误", MB_OK | MB_ICONSTOP);
  // Fail puts the focus on the control prepared last, so the failed one is prepared again here;
  // PrepareEditCtrl suits edits only.
  if (nFailed == IDC_MODE_THREE_SIDES) {
    pDX->PrepareCtrl((int)nFailed);
  } else {
    pDX->PrepareEditCtrl((int)nFailed);
  }
  pDX->Fail();
}

void CPropertyUserDefineTriangle::ApplyEnabling() {
  const bool bRebuild = IsDlgButtonChecked(IDC_REBUILD) != 0;
  int nMode = MODE_THREE_SIDES;
  if (IsDlgButtonChecked(IDC_MODE_TWO_SIDES_ANGLE)) nMode = MODE_TWO_SIDES_ANGLE;
  if (IsDlgButtonChecked(IDC_MODE_SIDE_TWO_ANGLES)) nMode = MODE_SIDE_TWO_ANGLES;
  auto enable = [this](std::initializer_list<UINT> ids, bool bOn) {
    for (UINT nId : ids) {
      if (CWnd* pWnd = GetDlgItem((int)nId)) pWnd->EnableWindow(bOn ? TRUE : FALSE);
    }
  };
  // Side a is given in every mode, so its row depends on the box alone; angle A is given in none,
  // so its row stays disabled.
  enable({IDC_MODE_THREE_SIDES, IDC_MODE_TWO_SIDES_ANGLE, IDC_MODE_SIDE_TWO_ANGLES, IDC_SIDES_GROUP, IDC_ANGLES_GROUP,
          IDC_SIDE_A_LABEL, IDC_SIDE_A, IDC_SIDE_A_UNIT},
         bRebuild);
  enable({IDC_SIDE_B_LABEL, IDC_SIDE_B, IDC_SIDE_B_UNIT}, bRebuild && nMode == MODE_THREE_SIDES);
  enable({IDC_SIDE_C_LABEL, IDC_SIDE_C, IDC_SIDE_C_UNIT}, bRebuild && nMode != MODE_SIDE_TWO_ANGLES);
  enable({IDC_ANGLE_A_LABEL, IDC_ANGLE_A, IDC_ANGLE_A_UNIT}, false);
  enable({IDC_ANGLE_B_LABEL, IDC_ANGLE_B, IDC_ANGLE_B_UNIT}, bRebuild && nMode != MODE_THREE_SIDES);
  enable({IDC_ANGLE_C_LABEL, IDC_ANGLE_C, IDC_ANGLE_C_UNIT}, bRebuild && nMode == MODE_SIDE_TWO_ANGLES);
}

void CPropertyUserDefineTriangle::OnRebuildOrModeChanged() { ApplyEnabling(); }

void CPropertyUserDefineTriangle::OnCheckParameters() {
  // The flag covers this one call, so a later OK obeys the box again. UpdateData returns FALSE on
  // a refusal, after DoDataExchange has shown its message.
  m_bChecking = TRUE;
  const BOOL bFormed = UpdateData(TRUE);
  m_bChecking = FALSE;
  if (!bFormed) return;
  m_bSettingUp = TRUE;
  // Writes the solved parts back, so the disabled rows show them too.
  UpdateData(FALSE);
  m_bSettingUp = FALSE;
  MessageBox("您输入的条件可以构成三角形！", "正确", MB_OK | MB_ICONEXCLAMATION);
}
