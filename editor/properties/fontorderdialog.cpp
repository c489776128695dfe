/*
 * Lets the user re-pick the strokes of one character in a new order and stores that order with
 * WriteStrokeCodes. The edit and the list both set m_strChar; each change clears the picks, reads
 * the stored order and counts the strokes, in that sequence. Clicks on the upper cells copy stroke
 * numbers from m_arrCurrentOrder to m_arrNewOrder, and the last pick saves by itself. Painting
 * reads the same arrays and holds no picture of its own, so each change of state ends in
 * Invalidate.
 */
#include "editor/properties/fontorderdialog.h"

#include <algorithm>
#include <memory>

#include "objects/formula/fontstroke.h"
#include "platform/app/ddx.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"
#include "resources/resource.h"

namespace {

// Records of the list: 0 to 6766 ("啊" to "鼾"), without the five empty positions.
constexpr int kLastListedIndex = STROKE_RECORD_COUNT - 2;
// Record numbers jump over this gap while list positions do not: record 3754 is at position 3754,
// and record 3760 follows at position 3755.
constexpr int kFirstEmpty = 3755, kEmptyCount = 5;

// Font heights of the large previews and of the cells.
constexpr int kLargeHeight = 120, kCellHeight = 55;

}  // namespace

BEGIN_MESSAGE_MAP(CFontOrderDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_BN_CLICKED(IDC_STROKE_REDO, &CFontOrderDialog::OnRedo)
  ON_BN_CLICKED(IDC_STROKE_SAVE, &CFontOrderDialog::OnSave)
  ON_BN_CLICKED(IDC_STROKE_CLOSE, &CFontOrderDialog::OnCloseButton)
  ON_EN_CHANGE(IDC_STROKE_CHAR, &CFontOrderDialog::OnCharChanged)
  ON_LBN_SELCHANGE(IDC_STROKE_LIST, &CFontOrderDialog::OnListChanged)
END_MESSAGE_MAP()

CFontOrderDialog::CFontOrderDialog(CWnd* pParent) : CDialog(IDD_STROKE_ORDER, pParent), m_strChar("啊") {
  // Both orders start as the identity, so they hold valid stroke numbers before a record has been
  // read.
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) {
    m_arrCellState[k] = CELL_FREE;
    m_arrCurrentOrder[k] = k;
    m_arrNewOrder[k] = k;
  }
}

// The BYTE casts matter because both bytes of such a character are above 0x7F and a signed char
// would make them negative. With them, 0xB0 and 0xA1 give 0xB0 * 256 + 0xA1 = 0xB0A1, the lowest
// code accepted. Empty or one-byte text, as during typing, fails the length test.
BOOL CFontOrderDialog::IsInRange(const CString& strChar) {
  if (strChar.GetLength() != 2) return FALSE;
  const int nCode = (BYTE)strChar.GetAt(0) * 256 + (BYTE)strChar.GetAt(1);
  return nCode >= 0xB0A1 && nCode <= 0xF7FD;
}

int CFontOrderDialog::ListPositionOf(int nIndex) {
  return nIndex < kFirstEmpty ? nIndex : nIndex - kEmptyCount;
}

// Inverse of ListPositionOf for listed records: position 3755 gives 3760, and ListPositionOf(3760)
// gives 3755 again.
int CFontOrderDialog::IndexOfListPosition(int nPosition) {
  return nPosition < kFirstEmpty ? nPosition : nPosition + kEmptyCount;
}

BOOL CFontOrderDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_wndList.SubclassDlgItem(IDC_STROKE_LIST, this);
  // Characters fill the font's whole height: two pixels of air above and below each line.
  m_wndList.SetItemHeight(0, m_wndList.GetItemHeight(0) + 4);
  SendDlgItemMessage(IDC_STROKE_CHAR, EM_LIMITTEXT, 2, 0);
  // Setting the text sends EN_CHANGE. The flag makes OnCharChanged ignore it, since the list is
  // still empty here and the steps below do its work.
  m_bFilling = TRUE;
  SetDlgItemText(IDC_STROKE_CHAR, m_strChar);
  m_bFilling = FALSE;
  m_wndList.SetRedraw(FALSE);
  // The strings must stay in record order, because the two position functions compute an entry's
  // place and do not search for it.
  for (int i = 0; i <= kLastListedIndex; ++i)
    if (i < kFirstEmpty || i >= kFirstEmpty + kEmptyCount) m_wndList.AddString(StrokeIndexToChar(i));
  m_wndList.SetRedraw(TRUE);
  ReadCurrentOrder();
  SelectListEntry();
  CountCharacterStrokes();
  return TRUE;
}

void CFontOrderDialog::ReadCurrentOrder() {
  if (IsInRange(m_strChar)) ReadStrokeCodes(m_strChar, m_arrCurrentOrder);
}

// SetCurSel sends no LBN_SELCHANGE, so following the edit does not come back through
// OnListChanged.
void CFontOrderDialog::SelectListEntry() {
  if (IsInRange(m_strChar) && m_wndList.GetSafeHwnd() != nullptr)
    m_wndList.SetCurSel(ListPositionOf(CharToStrokeIndex(m_strChar)));
}

// Builds a temporary shape just to count its strokes. Text outside the range gives 0 strokes,
// which leaves no cell to pick.
void CFontOrderDialog::CountCharacterStrokes() {
  m_nStrokeCount = 0;
  if (IsInRange(m_strChar)) {
    CDrawObject_Geometry_FontStroke preview(m_strChar, kLargeHeight);
    // The cells and the order hold 30 strokes; the rest keep their place behind them.
    m_nStrokeCount = std::min(preview.CountStrokes(nullptr, nullptr), (int)STROKE_ORDER_LENGTH);
  }
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) m_arrHasStroke[k] = k < m_nStrokeCount ? 1 : 0;
}

// Clears the has-stroke flags but leaves m_nStrokeCount alone, so callers run
// CountCharacterStrokes afterwards to bring the two back in step.
void CFontOrderDialog::ResetPicks() {
  m_nPicked = 0;
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) {
    m_arrCellState[k] = CELL_FREE;
    m_arrNewMark[k] = 0;
    m_arrHasStroke[k] = 0;
  }
}

// Ten cells to a row, so the 30 cells take three rows. Cell 12 is column 2 of row 1: 10 + 2 * 65 =
// 140 right of the group's left edge and 20 + 65 = 85 below its top.
CPoint CFontOrderDialog::CellOrigin(int i, BOOL bNew) const {
  CRect rc;
  if (CWnd* pGroup = GetDlgItem(bNew ? IDC_STROKE_NEW_GROUP : IDC_STROKE_CURRENT_GROUP)) {
    pGroup->GetWindowRect(&rc);
    ScreenToClient(&rc);
  }
  return CPoint(rc.left + 10 + (i % 10) * CELL_PITCH, rc.top + 20 + (i / 10) * CELL_PITCH);
}

BOOL CFontOrderDialog::PickAt(CPoint point) {
  if (!IsInRange(m_strChar)) return FALSE;
  for (int i = 0; i < m_nStrokeCount; ++i) {
    const CPoint o = CellOrigin(i, FALSE);
    const CRect hit(o.x + 2, o.y + 2, o.x + 60, o.y + 60);
    // A picked cell is passed over, so no stroke can enter the new order twice.
    if (!hit.PtInRect(point) || m_arrCellState[i] != CELL_FREE) continue;
    m_arrCellState[i] = CELL_PICKED;
    m_arrNewMark[m_nPicked] = 1;
    // The stroke number is stored, not the cell number. With a current order of 2, 0, 1, clicking
    // cells 1, 0, 2 gives the new order 0, 2, 1.
    m_arrNewOrder[m_nPicked] = m_arrCurrentOrder[i];
    ++m_nPicked;
    Invalidate(FALSE);
    // If this save fails, the picks stay complete, so the save button can try again without new
    // clicks.
    if (m_nPicked == m_nStrokeCount) SaveNewOrder();
    return TRUE;
  }
  return FALSE;
}

BOOL CFontOrderDialog::SaveNewOrder() {
  if (m_nPicked < m_nStrokeCount) {
    AfxMessageBox("未完成新顺序，无法保存！");
    return FALSE;
  }
  if (IsInRange(m_strChar) && !WriteStrokeCodes(m_strChar, m_arrNewOrder)) {
    AfxMessageBox("系统文件stroke.dat无法修改!");
    return FALSE;
  }
  // Taking the new order over as the current one lets the upper panel show it without reading the
  // file again. This must come after the write, so that a failed write leaves the old order on
  // display.
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) m_arrCurrentOrder[k] = m_arrNewOrder[k];
  ResetPicks();
  CountCharacterStrokes();
  Invalidate(FALSE);
  return TRUE;
}

void CFontOrderDialog::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!PickAt(point)) CDialog::OnLButtonDown(nFlags, point);
}

void CFontOrderDialog::OnRedo() {
  ResetPicks();
  GetDlgItemText(IDC_STROKE_CHAR, m_strChar);
  CountCharacterStrokes();
  Invalidate(FALSE);
}

void CFontOrderDialog::OnSave() { SaveNewOrder(); }

void CFontOrderDialog::OnCloseButton() { EndDialog(IDCANCEL); }

// Text outside the range leaves the list selection and the current order as they were; only the
// picks and the stroke count are cleared.
void CFontOrderDialog::OnCharChanged() {
  if (m_bFilling) return;
  ResetPicks();
  GetDlgItemText(IDC_STROKE_CHAR, m_strChar);
  if (IsInRange(m_strChar)) {
    SelectListEntry();
    ReadCurrentOrder();
  }
  CountCharacterStrokes();
  Invalidate(FALSE);
}

// The edit's own handler is muted while its text is set, so this method must reset, read and count
// by itself. The order is read only after m_strChar has changed, since ReadCurrentOrder looks the
// record up by it.
void CFontOrderDialog::OnListChanged() {
  const int nPosition = m_wndList.GetCurSel();
  if (nPosition < 0) return;
  m_strChar = StrokeIndexToChar(IndexOfListPosition(nPosition));
  m_bFilling = TRUE;
  SetDlgItemText(IDC_STROKE_CHAR, m_strChar);
  m_bFilling = FALSE;
  ResetPicks();
  ReadCurrentOrder();
  CountCharacterStrokes();
  Invalidate(FALSE);
}

// ---- Painting ----

namespace {

// The inside of a control in client coordinates.
CRect ControlRect(const CWnd* pDialog, int nId) {
  CRect rc;
  if (CWnd* p = pDialog->GetDlgItem(nId)) {
    p->GetWindowRect(&rc);
    pDialog->ScreenToClient(&rc);
  }
  return rc;
}

// A cell's sunken edge and its 58 x 58 square.
void DrawCellFrame(Gdiplus::Graphics& g, CPoint o, DWORD crFill) {
  // The dark lines lie on the outer top and left edges and the light ones a pixel inside; the fill
  // starts at offset 3 so that it does not cover them.
  Gdiplus::Pen dark(Gdiplus::Color(0xFF808080)), light(Gdiplus::Color(0xFFD3D3D3));
  g.DrawLine(&dark, o.x, o.y, o.x + 61, o.y);
  g.DrawLine(&dark, o.x, o.y, o.x, o.y + 61);
  g.DrawLine(&light, o.x + 1, o.y + 1, o.x + 60, o.y + 1);
  g.DrawLine(&light, o.x + 1, o.y + 1, o.x + 1, o.y + 60);
  Gdiplus::SolidBrush fill{Gdiplus::Color(crFill)};
  g.FillRectangle(&fill, o.x + 3, o.y + 3, 58, 58);
}

}  // namespace

void CFontOrderDialog::DrawPanels(Gdiplus::Graphics& g) {
  Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)}, red{Gdiplus::Color(0xFFFF0000)},
      black{Gdiplus::Color(0xFF000000)};
  const CRect rcLarge = ControlRect(this, IDC_STROKE_PREVIEW), rcNew = ControlRect(this, IDC_STROKE_NEW_PREVIEW);
  // The two preview frames are hidden controls that only give the places.
  Gdiplus::Pen frame(Gdiplus::Color(0xFF808080));
  for (const CRect& rc : {rcLarge, rcNew}) {
    g.FillRectangle(&white, rc.left, rc.top, rc.Width(), rc.Height());
    // DrawRectangle also draws the line at left + width, so one is taken off each side to keep the
    // frame inside the control.
    g.DrawRectangle(&frame, rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
  }
  if (!IsInRange(m_strChar)) return;
  auto large = std::make_unique<CDrawObject_Geometry_FontStroke>(m_strChar, kLargeHeight);
  auto cell = std::make_unique<CDrawObject_Geometry_FontStroke>(m_strChar, kCellHeight);
  const int nCount = large->DrawStrokesHighlighted(&g, rcLarge.left + 10, rcLarge.top + 10, &red, &red, -1);
  // Drawing the large character also yields its stroke count, so the flags used by the cells below
  // match the strokes just drawn.
  m_nStrokeCount = std::min(nCount, (int)STROKE_ORDER_LENGTH);
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) m_arrHasStroke[k] = k < m_nStrokeCount ? 1 : 0;
  for (int i = 0; i < STROKE_ORDER_LENGTH; ++i) {
    const CPoint o = CellOrigin(i, FALSE);
    if (!m_arrHasStroke[i]) {
      DrawCellFrame(g, o, 0xFFD3D3D3);
    } else if (m_arrCellState[i] == CELL_FREE) {
      DrawCellFrame(g, o, 0xFFFFFFFF);
      // Cell i shows the whole character in black with only its own stroke in red; a picked cell
      // turns grey and loses the red stroke.
      cell->DrawStrokesHighlighted(&g, o.x + 5, o.y + 5, &black, &red, m_arrCurrentOrder[i]);
    } else {
      DrawCellFrame(g, o, 0xFFD3D3D3);
      cell->DrawStrokesHighlighted(&g, o.x + 5, o.y + 5, &black, &black, -1);
    }
  }
  for (int j = 0; j < STROKE_ORDER_LENGTH; ++j) {
    const CPoint o = CellOrigin(j, TRUE);
    if (!m_arrNewMark[j]) {
      DrawCellFrame(g, o, 0xFFD3D3D3);
      continue;
    }
    DrawCellFrame(g, o, 0xFFFFFFFF);
    // Each new cell shows the character as written so far: cell 2 draws new strokes 0 and 1 in
    // black and stroke 2 in red.
    for (int k = 0; k <= j; ++k)
      cell->DrawSingleStroke(&g, o.x + 5, o.y + 5, k == j ? &red : &black, m_arrNewOrder[k]);
  }
  for (int k = 0; k < m_nPicked; ++k) large->DrawSingleStroke(&g, rcNew.left + 10, rcNew.top + 10, &red, m_arrNewOrder[k]);
}

void CFontOrderDialog::OnPaint() {
  // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  DrawPanels(g);
}
