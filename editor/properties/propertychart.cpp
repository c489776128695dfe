/*
 * Runs two chart pages: one picks a chart type from a list and paints a preview of it, the other
 * exchanges captions, axis switches and grid switches. On the type page m_nTypeIndex ties
 * everything together: set-up derives it from the type code, the list changes it, and painting
 * reads it to choose the picture. A new choice only invalidates the page, so the drawing itself
 * happens in the paint handler.
 */
#include "editor/properties/propertychart.h"

#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyChartType, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyChartAxis, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyChartType, CObjectPerpertySheet)
  ON_LBN_SELCHANGE(CPropertyChartType::IDC_TYPES, &CPropertyChartType::OnTypeChanged)
  ON_WM_PAINT()
END_MESSAGE_MAP()

// ---- CPropertyChartType ----

CPropertyChartType::CPropertyChartType() : CObjectPerpertySheet(IDD, 0) {}

BOOL CPropertyChartType::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  const HWND hList = ::GetDlgItem(GetSafeHwnd(), IDC_TYPES);
  ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
  // Names go in by table order because a list row number is used directly as an index into
  // g_ChartTypes; a sorted list would break that match.
  for (const tagChartType& t : g_ChartTypes) ::SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)t.pszName);
  // Searching from the end lets the last entry win when several share a code. Without a match
  // m_nTypeIndex keeps the value it had.
  for (int i = CHART_TYPE_COUNT - 1; i >= 0; --i)
    if (g_ChartTypes[i].nCode == m_nTypeCode) {
      m_nTypeIndex = i;
      break;
    }
  ::SendMessageA(hList, LB_SETCURSEL, (WPARAM)m_nTypeIndex, 0);
  return TRUE;
}

void CPropertyChartType::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_LBIndex(pDX, IDC_TYPES, m_nTypeIndex);
}

void CPropertyChartType::OnTypeChanged() {
  m_nTypeIndex = (int)::SendMessageA(::GetDlgItem(GetSafeHwnd(), IDC_TYPES), LB_GETCURSEL, 0, 0);
  // No background erase is needed for the preview, since DrawPreview first fills its whole square
  // with white.
  InvalidateRect(nullptr, FALSE);
}

// The side is the frame's client height, so a wide frame still gives a square at its left end. A
// page without the frame control gives an empty rectangle.
CRect CPropertyChartType::GetPreviewSquare() const {
  const HWND hFrame = ::GetDlgItem(GetSafeHwnd(), IDC_PREVIEW);
  CRect rcWindow, rcClient;
  if (hFrame == nullptr) return CRect();
  ::GetWindowRect(hFrame, &rcWindow);
  ::GetClientRect(hFrame, &rcClient);
  POINT pt{rcWindow.left, rcWindow.top};
  ::ScreenToClient(GetSafeHwnd(), &pt);
  const int s = rcClient.Height();
  return CRect(pt.x, pt.y, pt.x + s, pt.y + s);
}

void CPropertyChartType::DrawPreview(CDC* pDC, const CRect& rcSquare, int nIndex) {
  const int l = rcSquare.left, t = rcSquare.top, s = rcSquare.Height();
  CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
  CBrush brushWhite(RGB(255, 255, 255));
  CPen* pOldPen = pDC->SelectObject(&penWhite);
  CBrush* pOldBrush = pDC->SelectObject(&brushWhite);
  pDC->Rectangle(l, t, l + s, t + s);
  // A sunken frame: shadow and dark line at the top and left, light lines at the bottom and
  // right.
  struct Stroke {
    COLORREF cr;
    POINT pts[3];
  };
  // Each stroke is an L through three points. With l = t = 0 and s = 100 the first runs from (99,
  // 0) to (0, 0) and down towards (0, 99), while the third lies at 100, one pixel beyond the
  // filled rectangle.
  const Stroke strokes[4] = {
      {RGB(175, 170, 145), {{l + s - 1, t}, {l, t}, {l, t + s - 1}}},
      {RGB(0, 0, 0), {{l + s - 2, t + 1}, {l + 1, t + 1}, {l + 1, t + s - 2}}},
      {RGB(255, 255, 255), {{l + s, t}, {l + s, t + s}, {l, t + s}}},
      {RGB(230, 230, 215), {{l + s - 1, t + 1}, {l + s - 1, t + s - 1}, {l + 1, t + s - 1}}},
  };
  for (const Stroke& st : strokes) {
    CPen pen(PS_SOLID, 1, st.cr);
    pDC->SelectObject(&pen);
    pDC->MoveTo(st.pts[0].x, st.pts[0].y);
    pDC->LineTo(st.pts[1].x, st.pts[1].y);
    pDC->LineTo(st.pts[2].x, st.pts[2].y);
    // The stroke's pen must leave the DC before it is destroyed at the end of this pass.
    pDC->SelectObject(&penWhite);
  }
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  // Without a valid type, such as the -1 of a list with no selection, only the empty framed square
  // remains.
  if (nIndex < 0 || nIndex >= CHART_TYPE_COUNT) return;
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(g_ChartTypes[nIndex].nBitmap)) return;
  CDC dcMem;
  dcMem.CreateCompatibleDC(pDC);
  CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
  // Equal margins on both sides: a square of 100 gives (100 - 80) / 2 = 10.
  const int nOffset = (s - PREVIEW_BITMAP_SIZE) / 2;
  pDC->BitBlt(l + nOffset, t + nOffset, PREVIEW_BITMAP_SIZE, PREVIEW_BITMAP_SIZE, &dcMem, 0, 0, SRCCOPY);
  dcMem.SelectObject(pOldBitmap);
}

void CPropertyChartType::OnPaint() {
  // CPaintDC also validates the invalid region; without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  DrawPreview(&dc, GetPreviewSquare(), m_nTypeIndex);
}

// ---- CPropertyChartAxis ----

CPropertyChartAxis::CPropertyChartAxis() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyChartAxis::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_X_CAPTION, m_strXCaption);
  DDX_Text(pDX, IDC_Y_CAPTION, m_strYCaption);
  DDX_Text(pDX, IDC_TITLE, m_strTitle);
  DDX_Check(pDX, IDC_SHOW_X, m_bShowX);
  DDX_Check(pDX, IDC_SHOW_Y, m_bShowY);
  DDX_Check(pDX, IDC_X_MAJOR, m_bXMajorGrid);
  DDX_Check(pDX, IDC_X_MINOR, m_bXMinorGrid);
  DDX_Check(pDX, IDC_Y_MAJOR, m_bYMajorGrid);
  DDX_Check(pDX, IDC_Y_MINOR, m_bYMinorGrid);
}
