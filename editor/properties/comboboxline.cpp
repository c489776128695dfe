/*
 * Paints combo box rows that show line dash kinds and line widths as real lines. The base class
 * fills the list with bare indexes, sets the row height and paints each row's background,
 * returning the text colour that goes with it. Both derived lists hand the item number to a static
 * drawing method, which paints the background first and then checks the number against its table,
 * so an index outside the table still gets an empty row. Dash kinds are drawn by
 * DrawHorizontalLine, widths as a text followed by stacked one-pixel lines.
 */
#include "editor/properties/comboboxline.h"

#include "model/descriptors.h"
#include "model/styles.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CComboBoxLineBase, CComboBox)
IMPLEMENT_DYNAMIC(CComboBoxLineType, CComboBoxLineBase)
IMPLEMENT_DYNAMIC(CComboBoxLineWidth, CComboBoxLineBase)

namespace {

constexpr int kTextHeight = 12;
constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 8;

// Predefined pen styles go up to 6; codes above are user-defined dash patterns.
constexpr DWORD kLastPredefinedDash = 6;

// A one-pixel line in the dash kind, drawn with a cosmetic pen: its dashes and gaps are whole
// pixels along the line. A one-pixel geometric pen with square ends grows every dash by its
// width and closes the one- and two-pixel gaps, so that most kinds looked solid in the list.
void DrawHorizontalLine(CDC* pDC, int x1, int x2, int y, COLORREF cr, DWORD nDash) {
  LOGBRUSH lb{BS_SOLID, cr, 0};
  const DWORD nStyle = PS_COSMETIC;
  CPen pen;
  // A predefined code is itself the style and is combined with the cosmetic flag. Any other code
  // is unpacked into dash and gap lengths, eight at most, and one that yields none is drawn solid.
  // A cosmetic pen must have width 1, and lengths may be passed only with PS_USERSTYLE.
  if (nDash <= kLastPredefinedDash) {
    pen.Attach(::ExtCreatePen(nStyle | nDash, 1, &lb, 0, nullptr));
  } else {
    DWORD lengths[8] = {};
    const int n = UnpackDashPattern(nDash, lengths, 1);
    if (n > 0)
      pen.Attach(::ExtCreatePen(nStyle | PS_USERSTYLE, 1, &lb, (DWORD)n, lengths));
    else
      pen.Attach(::ExtCreatePen(nStyle | PS_SOLID, 1, &lb, 0, nullptr));
  }
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(x1, y);
  pDC->LineTo(x2, y);
  pDC->SelectObject(pOld);
}

}  // namespace

// ---- CComboBoxLineBase ----

void CComboBoxLineBase::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight = ITEM_HEIGHT; }

int CComboBoxLineBase::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

void CComboBoxLineBase::FillItems(int nCount) {
  ResetContent();
  for (int i = 0; i < nCount; ++i) {
    // The index stands in for the string pointer, so the control must be owner-drawn without
    // CBS_HASSTRINGS.
    const int nItem = AddString(reinterpret_cast<LPCSTR>((DWORD_PTR)i));
    if (nItem >= 0) SetItemData(nItem, (DWORD_PTR)i);
  }
  SetItemHeight(-1, ITEM_HEIGHT);
  SetItemHeight(0, ITEM_HEIGHT);
}

COLORREF CComboBoxLineBase::DrawItemBackground(CDC* pDC, const RECT& rc, BOOL bSelected) {
  pDC->FillSolidRect(&rc, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
  return GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

// ---- CComboBoxLineType ----

void CComboBoxLineType::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // Item -1 stands for an empty combo box and has nothing to draw.
  if ((int)lpDIS->itemID < 0) return;
  DrawLineTypeItem(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem, (int)lpDIS->itemID,
                   (lpDIS->itemState & ODS_SELECTED) != 0);
}

void CComboBoxLineType::DrawLineTypeItem(CDC* pDC, const RECT& rc, int nIndex, BOOL bSelected) {
  const COLORREF crFore = DrawItemBackground(pDC, rc, bSelected);
  if (nIndex < 0 || nIndex >= (int)(sizeof g_LineDashCodes / sizeof g_LineDashCodes[0])) return;
  const int cy = (rc.top + rc.bottom) / 2;
  // The first entry means no line, so it shows a text and its dash code is not used here.
  if (nIndex == 0) {
    CString strNone;
    strNone.LoadString(IDS_LINE_TYPE_NONE);
    CFont font;
    CFont* pOld = SelectSizedFont(pDC, &font, kTextHeight, crFore);
    // Transparent mode keeps the text from painting a box in the context's background colour over
    // the row.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(rc.left + kLeftMargin, cy - kTextHeight / 2, strNone);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
    return;
  }
  DrawHorizontalLine(pDC, rc.left + kLeftMargin, rc.right - kRightMargin, cy, crFore, g_LineDashCodes[nIndex]);
}

// ---- CComboBoxLineWidth ----

void CComboBoxLineWidth::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if ((int)lpDIS->itemID < 0) return;
  DrawLineWidthItem(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem, (int)lpDIS->itemID,
                    (lpDIS->itemState & ODS_SELECTED) != 0);
}

int CComboBoxLineWidth::BarCount(int nWidth) {
  // Integer division: 40 gives 0 and is raised to 1, 100 gives 2, 175 gives 3.
  const int n = nWidth / 50;
  return n > 0 ? n : 1;
}

CString CComboBoxLineWidth::WidthText(int nWidth) {
  CString str;
  // Widths are in hundredths of a millimetre: 75 reads 0.75.
  str.Format("%4.2f毫米", nWidth / 100.0);
  return str;
}

void CComboBoxLineWidth::DrawLineWidthItem(CDC* pDC, const RECT& rc, int nIndex, BOOL bSelected) {
  const COLORREF crFore = DrawItemBackground(pDC, rc, bSelected);
  if (nIndex < 0 || nIndex >= (int)(sizeof g_LineWidths / sizeof g_LineWidths[0])) return;
  const int w = g_LineWidths[nIndex];
  const int cy = (rc.top + rc.bottom) / 2;
  const CString strText = WidthText(w);
  CFont font;
  CFont* pOld = SelectSizedFont(pDC, &font, kTextHeight, crFore);
  // Measured while the sized font is still selected, because the extent centres the text and also
  // decides where the bar starts.
  const CSize size = pDC->GetTextExtent(strText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->TextOut(rc.left + kLeftMargin, cy - size.cy / 2, strText);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOld);
  const int n = BarCount(w);
  // 16 is the left margin of 8 and a gap of 8 after the text.
  const int x1 = rc.left + 16 + size.cx;
  CPen pen(PS_SOLID, 1, crFore);
  CPen* pOldPen = pDC->SelectObject(&pen);
  for (int i = 0; i < n; ++i) {
    // The lines lie on neighbouring rows and merge into one bar around cy: with cy = 12, three
    // lines take rows 11 to 13 and four take rows 10 to 13.
    const int y = cy - n / 2 + i;
    pDC->MoveTo(x1, y);
    pDC->LineTo(rc.right - kRightMargin, y);
  }
  pDC->SelectObject(pOldPen);
}
