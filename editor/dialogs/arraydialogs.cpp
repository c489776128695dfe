/*
 * Four dialogs ask for the numbers of an array: a rectangular grid, a straight line, a circle and
 * places on a line. Each constructor sets the values first shown; DoDataExchange then moves them
 * between members and fields and checks the ranges on saving. A click on a spin arrow goes to a
 * handler that gives a shared helper the field's control ID and limits, not the member. The limits
 * thus stand in two places, for typing and for the arrows, and a change must consider both.
 */
#include "editor/dialogs/arraydialogs.h"

#include "editor/dialogs/numberingfields.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "resources/resource.h"

namespace {

// A number field with its range check (checked only when the dialog's data is saved).
void DDX_Range(CDataExchange* pDX, int nIDC, int& value, int nMin, int nMax) {
  // The check must directly follow its own DDX_Text, because a failed check returns the focus to
  // the field exchanged last. The value is stored before it is checked: typing 30 where 1 to 24 is
  // allowed leaves 30 in the member although the save fails.
  DDX_Text(pDX, nIDC, value);
  DDV_MinMaxInt(pDX, value, nMin, nMax);
}

// The member's type picks the overload, since a double member cannot bind to int&.
void DDX_Range(CDataExchange* pDX, int nIDC, double& value, double dMin, double dMax) {
  DDX_Text(pDX, nIDC, value);
  DDV_MinMaxDouble(pDX, value, dMin, dMax);
}

}  // namespace

// ---- rectangle ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDrawObjectArrayRectDialog, CDialog)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_HORZ_COUNT_SPIN, &CDrawObjectArrayRectDialog::OnSpinHorzCount)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_VERT_COUNT_SPIN, &CDrawObjectArrayRectDialog::OnSpinVertCount)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_HORZ_GAP_SPIN, &CDrawObjectArrayRectDialog::OnSpinHorzGap)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_VERT_GAP_SPIN, &CDrawObjectArrayRectDialog::OnSpinVertGap)
END_MESSAGE_MAP()

CDrawObjectArrayRectDialog::CDrawObjectArrayRectDialog(CWnd* pParent)
    : CDialog(IDD_ARRAY_RECT, pParent), m_nHorzCount(3), m_nVertCount(2), m_dHorzGap(20.0), m_dVertGap(10.0) {}

void CDrawObjectArrayRectDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Range(pDX, IDC_ARRAY_HORZ_COUNT, m_nHorzCount, 1, 24);
  DDX_Range(pDX, IDC_ARRAY_VERT_COUNT, m_nVertCount, 1, 24);
  DDX_Range(pDX, IDC_ARRAY_HORZ_GAP, m_dHorzGap, 1.0, 200.0);
  DDX_Range(pDX, IDC_ARRAY_VERT_GAP, m_dVertGap, 1.0, 200.0);
}

// UDN_DELTAPOS arrives before the spin control moves; pNMHDR carries the proposed change and
// pResult the answer whether to block it.
void CDrawObjectArrayRectDialog::OnSpinHorzCount(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditInt(this, IDC_ARRAY_HORZ_COUNT, pNMHDR, pResult, 1, 24, 1);
}
void CDrawObjectArrayRectDialog::OnSpinVertCount(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditInt(this, IDC_ARRAY_VERT_COUNT, pNMHDR, pResult, 1, 24, 1);
}
void CDrawObjectArrayRectDialog::OnSpinHorzGap(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_ARRAY_HORZ_GAP, pNMHDR, pResult, 1.0, 200.0, 1.0);
}
void CDrawObjectArrayRectDialog::OnSpinVertGap(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_ARRAY_VERT_GAP, pNMHDR, pResult, 1.0, 200.0, 1.0);
}

// ---- straight line -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDrawObjectArrayLineDialog, CDialog)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_COUNT_SPIN, &CDrawObjectArrayLineDialog::OnSpinCount)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_HORZ_GAP_SPIN, &CDrawObjectArrayLineDialog::OnSpinHorzGap)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_VERT_GAP_SPIN, &CDrawObjectArrayLineDialog::OnSpinVertGap)
END_MESSAGE_MAP()

CDrawObjectArrayLineDialog::CDrawObjectArrayLineDialog(CWnd* pParent)
    : CDialog(IDD_ARRAY_LINE, pParent), m_nCount(5), m_dHorzGap(20.0), m_dVertGap(0.0) {}

void CDrawObjectArrayLineDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Range(pDX, IDC_ARRAY_COUNT, m_nCount, 1, 24);
  // Each gap may be zero by itself, so that a level or an upright row can be entered; the
  // defaults, 20 and 0, are such a row.
  DDX_Range(pDX, IDC_ARRAY_HORZ_GAP, m_dHorzGap, 0.0, 200.0);
  DDX_Range(pDX, IDC_ARRAY_VERT_GAP, m_dVertGap, 0.0, 200.0);
  // Refuses only two small gaps together: 20 and 0 pass, 0 and 1 pass, 0.5 and 0.9 fail. The range
  // checks above cannot see this, as each looks at one field. Filling the fields skips the test.
  if (pDX->m_bSaveAndValidate && m_dHorzGap < 1.0 && m_dVertGap < 1.0) {
    AfxMessageBox(IDS_ARRAY_GAPS_TOO_SMALL);
    // Fail throws to abandon the save and keep the dialog open, so the message has to come before
    // it.
    pDX->Fail();
  }
}

void CDrawObjectArrayLineDialog::OnSpinCount(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditInt(this, IDC_ARRAY_COUNT, pNMHDR, pResult, 1, 24, 1);
}
// The arrows get a lower limit of 1, while the typed field accepts 0.
void CDrawObjectArrayLineDialog::OnSpinHorzGap(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_ARRAY_HORZ_GAP, pNMHDR, pResult, 1.0, 200.0, 1.0);
}
void CDrawObjectArrayLineDialog::OnSpinVertGap(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_ARRAY_VERT_GAP, pNMHDR, pResult, 1.0, 200.0, 1.0);
}

// ---- circle ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDrawObjectArrayCircleDialog, CDialog)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_COUNT_SPIN, &CDrawObjectArrayCircleDialog::OnSpinCount)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_RADIUS_SPIN, &CDrawObjectArrayCircleDialog::OnSpinRadius)
END_MESSAGE_MAP()

CDrawObjectArrayCircleDialog::CDrawObjectArrayCircleDialog(CWnd* pParent)
    : CDialog(IDD_ARRAY_CIRCLE, pParent), m_nCount(6), m_dRadius(50.0) {}

void CDrawObjectArrayCircleDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The circle allows 64 where the other dialogs' counts end at 24.
  DDX_Range(pDX, IDC_ARRAY_COUNT, m_nCount, 1, 64);
  DDX_Range(pDX, IDC_ARRAY_RADIUS, m_dRadius, 1.0, 1000.0);
}

void CDrawObjectArrayCircleDialog::OnSpinCount(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditInt(this, IDC_ARRAY_COUNT, pNMHDR, pResult, 1, 64, 1);
}
void CDrawObjectArrayCircleDialog::OnSpinRadius(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_ARRAY_RADIUS, pNMHDR, pResult, 1.0, 1000.0, 1.0);
}

// ---- on a line ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDrawObjectArrayBeyondLineDialog, CDialog)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_COUNT_SPIN, &CDrawObjectArrayBeyondLineDialog::OnSpinCount)
END_MESSAGE_MAP()

CDrawObjectArrayBeyondLineDialog::CDrawObjectArrayBeyondLineDialog(CWnd* pParent)
    : CDialog(IDD_ARRAY_ON_LINE, pParent), m_nCount(5), m_bAtStart(1), m_bAtEnd(1) {}

void CDrawObjectArrayBeyondLineDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Range(pDX, IDC_ARRAY_COUNT, m_nCount, 1, 24);
  // The two ends are ints holding 1 for a ticked box, and are exchanged independently of the
  // count.
  DDX_Check(pDX, IDC_ARRAY_AT_START, m_bAtStart);
  DDX_Check(pDX, IDC_ARRAY_AT_END, m_bAtEnd);
}

void CDrawObjectArrayBeyondLineDialog::OnSpinCount(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditInt(this, IDC_ARRAY_COUNT, pNMHDR, pResult, 1, 24, 1);
}
