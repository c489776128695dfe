/*
 * Lets the user set the borders and the alignment of table cells. On the frame page the list,
 * colour button and width list form a current line, which the preset and side buttons copy into
 * m_border; every such change marks the page and repaints the preview from m_border. The border
 * values do not pass through DoDataExchange, which only attaches the controls there. The alignment
 * page is an ordinary exchange of two list indexes. Table order matters throughout: list positions
 * are used directly as indexes into the dash and width tables.
 */
#include "editor/properties/propertytable.h"

#include "model/drawcontext.h"
#include "model/styles.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CListBoxTableBorder, CListBox)
IMPLEMENT_DYNCREATE(CPropertyTableFrame, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyTableAlign, CObjectPerpertySheet)

namespace {

// Pictures of the preset and side buttons, in the order of their ids 1503 to 1511.
const UINT kButtonBitmaps[9] = {263, 907, 908, 909, 910, 911, 912, 914, 913};
// The preview's border lines stand this far inside its frame.
constexpr int kPreviewInset = 10;
constexpr int kItemInset = 8;

using Page = CTableFramePageRecord;

}  // namespace

// ---- CListBoxTableBorder ----

const DWORD CListBoxTableBorder::kDashCodes[STYLE_COUNT] = {0, 2, 1, 3, 4, 0x42000000, 0x44000000, 0x73330000, 0x62220000};

void CListBoxTableBorder::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight = ITEM_HEIGHT; }

// Paints background and frame before testing the item, so an empty list, whose item id is -1,
// still gets a clean row.
void CListBoxTableBorder::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rc(lpDIS->rcItem);
  const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
  CBrush frame(::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
  pDC->FillSolidRect(rc, ::GetSysColor(COLOR_WINDOW));
  pDC->FrameRect(rc, &frame);
  // The item data holds the index into kDashCodes, put there by the frame page's OnInitDialog.
  const int nIndex = (int)lpDIS->itemData;
  if ((int)lpDIS->itemID < 0 || nIndex < 0 || nIndex >= STYLE_COUNT) return;
  const DWORD nDash = kDashCodes[nIndex];
  LOGBRUSH lb{BS_SOLID, ::GetSysColor(COLOR_WINDOWFRAME), 0};
  const DWORD nStyle = PS_GEOMETRIC | PS_ENDCAP_SQUARE;
  CPen pen;
  // The first five codes, 0 to 4, are Win32 pen styles and can be combined with the other flags as
  // they are. The larger codes are packed patterns that have to be unpacked into lengths first.
  if (nDash < 7) {
    pen.Attach(::ExtCreatePen(nStyle | nDash, 1, &lb, 0, nullptr));
  } else {
    DWORD lengths[8] = {};
    // When no lengths come out, a solid pen is used, because PS_USERSTYLE needs at least one.
    const int n = UnpackDashPattern(nDash, lengths, 1);
    pen.Attach(n > 0 ? ::ExtCreatePen(nStyle | PS_USERSTYLE, 1, &lb, (DWORD)n, lengths)
                     : ::ExtCreatePen(nStyle | PS_SOLID, 1, &lb, 0, nullptr));
  }
  CPen* pOld = pDC->SelectObject(&pen);
  const int y = (rc.top + rc.bottom) / 2;
  pDC->MoveTo(rc.left + kItemInset, y);
  pDC->LineTo(rc.right - kItemInset, y);
  // The old pen goes back before the local one is destroyed; GDI does not delete a pen that is
  // still selected.
  pDC->SelectObject(pOld);
}

// ---- CPropertyTableFrame ----

BEGIN_MESSAGE_MAP(CPropertyTableFrame, CObjectPerpertySheet)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_NONE, &CPropertyTableFrame::OnNone)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_OUTER, &CPropertyTableFrame::OnOuter)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_INNER, &CPropertyTableFrame::OnInner)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_TOP, &CPropertyTableFrame::OnTop)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_BOTTOM, &CPropertyTableFrame::OnBottom)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_LEFT, &CPropertyTableFrame::OnLeft)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_RIGHT, &CPropertyTableFrame::OnRight)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_INNER_HORZ, &CPropertyTableFrame::OnInnerHorz)
  ON_BN_CLICKED(CPropertyTableFrame::IDC_INNER_VERT, &CPropertyTableFrame::OnInnerVert)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CPropertyTableFrame::CPropertyTableFrame() : CObjectPerpertySheet(IDD, 0) {}

// The loops rely on consecutive control ids: three from IDC_NONE and six from IDC_TOP.
void CPropertyTableFrame::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STYLE, m_lbStyle);
  DDX_Control(pDX, IDC_COLOR, m_btnColor);
  DDX_Control(pDX, IDC_WIDTH, m_cbWidth);
  for (int i = 0; i < 3; ++i) DDX_Control(pDX, IDC_NONE + i, m_btnPreset[i]);
  for (int i = 0; i < 6; ++i) DDX_Control(pDX, IDC_TOP + i, m_btnSide[i]);
}

// The base call comes first because its exchange attaches the control members that the rest of the
// function fills.
BOOL CPropertyTableFrame::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  m_bSettingUp = TRUE;
  for (int i = 0; i < CListBoxTableBorder::STYLE_COUNT; ++i) {
    // The text is empty since DrawItem draws a line instead. The index goes into the item data for
    // it to use.
    const int n = m_lbStyle.AddString("");
    m_lbStyle.SetItemData(n, (DWORD_PTR)i);
  }
  m_lbStyle.SetCurSel(0);
  // Filled with as many entries as g_LineWidths has, so that CurrentWidth can use the selection as
  // an index.
  m_cbWidth.FillItems((int)(sizeof g_LineWidths / sizeof g_LineWidths[0]));
  m_cbWidth.SetCurSel(0);
  SetupColorButton(m_btnColor, FALSE, 0xFF000000);
  for (int i = 0; i < 3; ++i) m_btnPreset[i].SetImage(kButtonBitmaps[i]);
  // The side pictures follow the three presets in the table, so side 0 takes entry 3, bitmap 909.
  for (int i = 0; i < 6; ++i) m_btnSide[i].SetImage(kButtonBitmaps[3 + i]);
  m_bSettingUp = FALSE;
  return TRUE;
}

// Falls back to the first entry, a solid line, when the list has no window yet or nothing is
// selected.
DWORD CPropertyTableFrame::CurrentStyle() const {
  const int n = m_lbStyle.GetSafeHwnd() != nullptr ? m_lbStyle.GetCurSel() : 0;
  return CListBoxTableBorder::kDashCodes[n >= 0 && n < CListBoxTableBorder::STYLE_COUNT ? n : 0];
}

DWORD CPropertyTableFrame::CurrentColor() const {
  return m_btnColor.GetSafeHwnd() != nullptr ? OpaqueArgbFromColorRef(m_btnColor.GetColor()) : 0xFF000000;
}

DWORD CPropertyTableFrame::CurrentWidth() const {
  const int n = m_cbWidth.GetSafeHwnd() != nullptr ? m_cbWidth.GetCurSel() : 0;
  const int nCount = (int)(sizeof g_LineWidths / sizeof g_LineWidths[0]);
  return g_LineWidths[n >= 0 && n < nCount ? n : 0];
}

// Copies style, colour and width together; callers follow it with Changed once all their borders
// are set.
void CPropertyTableFrame::SetCurrent(int nBorder) {
  m_border[nBorder].m_nDash = CurrentStyle();
  m_border[nBorder].m_crColor = CurrentColor();
  m_border[nBorder].m_nWidth = CurrentWidth();
}

// Switches a border off when it already has the current style, otherwise gives it the current
// line. Only the dash is compared: with code 2 selected, a border of code 2 goes off even if its
// colour differs, and one of code 1 becomes 2.
void CPropertyTableFrame::Toggle(int nBorder) {
  const DWORD nStyle = CurrentStyle();
  // Worked out before SetCurrent, which overwrites the dash being compared.
  const DWORD nDash = m_border[nBorder].m_nDash == nStyle ? (DWORD)DASH_NONE : nStyle;
  SetCurrent(nBorder);
  m_border[nBorder].m_nDash = nDash;
  Changed();
}

void CPropertyTableFrame::Changed() {
  SetPageChanged();
  Invalidate(TRUE);
}

// Clears only the dash, so colours and widths stay in the record.
void CPropertyTableFrame::OnNone() {
  for (tagCellBorder& b : m_border) b.m_nDash = DASH_NONE;
  Changed();
}

// Sets the four sides rather than toggling them, so a second click changes nothing more unless the
// current line has changed.
void CPropertyTableFrame::OnOuter() {
  for (int k : {Page::LEFT, Page::RIGHT, Page::TOP, Page::BOTTOM}) SetCurrent(k);
  Changed();
}

void CPropertyTableFrame::OnInner() {
  // Only a block with inner lines has inner borders to set.
  if (!m_bInnerVert && !m_bInnerHorz) return;
  // Both are written even if the block has inner lines in one direction only; the preview draws
  // just the direction that exists.
  SetCurrent(Page::INNER_VERT);
  SetCurrent(Page::INNER_HORZ);
  Changed();
}

void CPropertyTableFrame::OnTop() { Toggle(Page::TOP); }
void CPropertyTableFrame::OnBottom() { Toggle(Page::BOTTOM); }
void CPropertyTableFrame::OnLeft() { Toggle(Page::LEFT); }
void CPropertyTableFrame::OnRight() { Toggle(Page::RIGHT); }

// Ignored for a block without inner horizontal lines, leaving the page unmarked.
void CPropertyTableFrame::OnInnerHorz() {
  if (m_bInnerHorz) Toggle(Page::INNER_HORZ);
}

void CPropertyTableFrame::OnInnerVert() {
  if (m_bInnerVert) Toggle(Page::INNER_VERT);
}

void CPropertyTableFrame::OnPaint() {
  // Created before the early return, because its construction and destruction validate the window;
  // otherwise WM_PAINT would keep coming.
  CPaintDC dc(this);
  CWnd* pFrame = GetDlgItem(IDC_PREVIEW);
  if (pFrame == nullptr) return;
  CRect rc;
  pFrame->GetWindowRect(&rc);
  ScreenToClient(&rc);
  dc.FillSolidRect(rc, RGB(255, 255, 255));
  // With an inset of 10 on every side, a frame of 100 by 80 leaves 80 by 60 for the borders.
  rc.DeflateRect(kPreviewInset, kPreviewInset);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  const auto line = [&](int nBorder, int x1, int y1, int x2, int y2) {
    // A border whose style yields no pen is simply not drawn.
    CStylePen pen(m_border[nBorder].ToLineStyle(), nullptr);
    if (pen.Get() != nullptr) g.DrawLine(pen.Get(), x1, y1, x2, y2);
  };
  line(Page::LEFT, rc.left, rc.top, rc.left, rc.bottom);
  line(Page::RIGHT, rc.right, rc.top, rc.right, rc.bottom);
  line(Page::TOP, rc.left, rc.top, rc.right, rc.top);
  line(Page::BOTTOM, rc.left, rc.bottom, rc.right, rc.bottom);
  const CPoint mid = rc.CenterPoint();
  if (m_bInnerVert) line(Page::INNER_VERT, mid.x, rc.top, mid.x, rc.bottom);
  if (m_bInnerHorz) line(Page::INNER_HORZ, rc.left, mid.y, rc.right, mid.y);
}

// ---- CPropertyTableAlign ----

CPropertyTableAlign::CPropertyTableAlign() : CObjectPerpertySheet(IDD, 0) {}

BOOL CPropertyTableAlign::OnInitDialog() {
  // The lists have their entries before the base puts the record into them.
  for (const char* s : {"靠左", "居中", "靠右", "两端对齐", "分散对齐"})
    SendDlgItemMessage(IDC_HORZ, CB_ADDSTRING, 0, (LPARAM)s);
  // There is one entry fewer than in the horizontal list, so 分散对齐 is index 3 here but 4 there.
  for (const char* s : {"靠上", "居中", "靠下", "分散对齐"}) SendDlgItemMessage(IDC_VERT, CB_ADDSTRING, 0, (LPARAM)s);
  return CObjectPerpertySheet::OnInitDialog();
}

void CPropertyTableAlign::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_HORZ, m_nHorz);
  DDX_CBIndex(pDX, IDC_VERT, m_nVert);
  // A list without a selection reads as -1, which is saved as the first entry, 靠左 or 靠上. On
  // loading, the record is left as it is.
  if (pDX->m_bSaveAndValidate) {
    if (m_nHorz < 0) m_nHorz = 0;
    if (m_nVert < 0) m_nVert = 0;
  }
}
