/*
 * Edits a copy of a font descriptor, with changes going from the controls straight into m_Font.
 * The data exchange only binds the control objects and carries no values, so m_Font holds the
 * edits even after a cancel, and the caller has to look at the result of DoModal first. Handlers
 * that apply a change finish with RepaintPreview, and OnPaint draws the sample from m_Font. The
 * face, size and style lists each have a flag that keeps them from touching the font until the
 * user has picked from them.
 */
#include "editor/dialogs/fontdescrdialog.h"

#include "editor/properties/objectperpertysheet.h"
#include "editor/properties/propertyfont.h"
#include "engine/setup.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CFontDescrDialog, CDialog)
  ON_WM_PAINT()
  ON_BN_CLICKED(CFontDescrDialog::IDC_FONT_COLOR, &CFontDescrDialog::OnColor)
  ON_BN_CLICKED(CFontDescrDialog::IDC_STRIKE_OUT, &CFontDescrDialog::OnStrikeOut)
  ON_BN_CLICKED(CFontDescrDialog::IDC_UNDERLINE, &CFontDescrDialog::OnUnderline)
  ON_CBN_SELCHANGE(CFontDescrDialog::IDC_FONT_FACE, &CFontDescrDialog::OnFaceChosen)
  ON_CBN_SETFOCUS(CFontDescrDialog::IDC_FONT_FACE, &CFontDescrDialog::OnFaceFocus)
  ON_CBN_KILLFOCUS(CFontDescrDialog::IDC_FONT_FACE, &CFontDescrDialog::OnFaceFocus)
  ON_CBN_SELCHANGE(CFontDescrDialog::IDC_FONT_SIZE, &CFontDescrDialog::OnSizeChosen)
  ON_CBN_SETFOCUS(CFontDescrDialog::IDC_FONT_SIZE, &CFontDescrDialog::OnSizeFocus)
  ON_CBN_KILLFOCUS(CFontDescrDialog::IDC_FONT_SIZE, &CFontDescrDialog::OnSizeFocus)
  ON_CBN_SELCHANGE(CFontDescrDialog::IDC_FONT_STYLE, &CFontDescrDialog::OnStyleChosen)
  ON_CBN_SETFOCUS(CFontDescrDialog::IDC_FONT_STYLE, &CFontDescrDialog::OnStyleFocus)
  ON_CBN_KILLFOCUS(CFontDescrDialog::IDC_FONT_STYLE, &CFontDescrDialog::OnStyleFocus)
END_MESSAGE_MAP()

CFontDescrDialog::CFontDescrDialog(const CFontDescr* pFont, CWnd* pParent) : CDialog(IDD_FONT_DESCR, pParent) {
  if (pFont != nullptr) m_Font = *pFont;
}

void CFontDescrDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PREVIEW, m_wndPreview);
  DDX_Control(pDX, IDC_FONT_STYLE, m_cbStyle);
  DDX_Control(pDX, IDC_FONT_SIZE, m_cbSize);
  DDX_Control(pDX, IDC_FONT_FACE, m_cbFace);
  DDX_Control(pDX, IDC_UNDERLINE, m_btnUnderline);
  DDX_Control(pDX, IDC_STRIKE_OUT, m_btnStrikeOut);
  DDX_Control(pDX, IDC_FONT_COLOR, m_btnColor);
}

BOOL CFontDescrDialog::OnInitDialog() {
  // The base call runs the data exchange that attaches the control objects; none of them can be
  // used before it.
  CDialog::OnInitDialog();
  // The colour button offers the engine's 40 colours in 8 columns and the colour dialog.
  m_btnColor.EnableOtherButton("更多颜色...", TRUE, TRUE);
  m_btnColor.SetColor(CObjectPerpertySheet::ColorRefFromArgb(m_Font.m_crColor));
  m_btnColor.m_nColumns = 8;
  InitStandardColors();
  m_btnColor.SetPalette(&g_StandardPalette);

  m_cbFace.SelectFont(m_Font.m_lf.lfFaceName, DEFAULT_CHARSET);
  m_cbStyle.SetCurSel(CPropertyFont::StyleIndexOf(m_Font.m_lf.lfWeight, m_Font.m_lf.lfItalic));
  // GetWindowRect gives screen coordinates, while both the invalidation and the drawing need the
  // dialog's client coordinates. The rectangle is then drawn in so that the sample stays 2 pixels
  // clear of the control's edges.
  m_wndPreview.GetWindowRect(&m_rcPreview);
  ScreenToClient(&m_rcPreview);
  m_rcPreview.DeflateRect(2, 2);
  m_cbSize.FillSizeList();
  // The size is held in twips, 20 to a point: 240 selects 12. The division drops fractions, so 210
  // (10.5 points) selects 10, and applying an untouched list would change the font.
  m_cbSize.SelectSize(m_Font.m_nSize / 20);
  m_btnStrikeOut.SetCheck(m_Font.m_lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  m_btnUnderline.SetCheck(m_Font.m_lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CFontDescrDialog::RepaintPreview() {
  // Without a window there is nothing to repaint. Otherwise the old sample is erased, and
  // UpdateWindow paints the new one at once rather than when the message queue runs dry.
  if (GetSafeHwnd() == nullptr) return;
  InvalidateRect(&m_rcPreview, TRUE);
  UpdateWindow();
}

void CFontDescrDialog::OnColor() {
  m_Font.m_crColor = CObjectPerpertySheet::OpaqueArgbFromColorRef(m_btnColor.GetColor());
  RepaintPreview();
}

void CFontDescrDialog::OnStrikeOut() {
  m_Font.m_lf.lfStrikeOut = m_btnStrikeOut.GetCheck() == BST_CHECKED ? 1 : 0;
  RepaintPreview();
}

void CFontDescrDialog::OnUnderline() {
  m_Font.m_lf.lfUnderline = m_btnUnderline.GetCheck() == BST_CHECKED ? 1 : 0;
  RepaintPreview();
}

// A list takes effect once the user chose in it: the focus passing over an untouched list
// leaves the font as it came (a 10.5-point size stays 10.5 points, a face the list does not
// hold stays the face).
void CFontDescrDialog::OnFaceChosen() {
  m_bFaceChosen = TRUE;
  OnFaceChanged();
}
void CFontDescrDialog::OnFaceFocus() {
  if (m_bFaceChosen) OnFaceChanged();
}
void CFontDescrDialog::OnSizeChosen() {
  m_bSizeChosen = TRUE;
  OnSizeChanged();
}
void CFontDescrDialog::OnSizeFocus() {
  if (m_bSizeChosen) OnSizeChanged();
}
void CFontDescrDialog::OnStyleChosen() {
  m_bStyleChosen = TRUE;
  OnStyleChanged();
}
void CFontDescrDialog::OnStyleFocus() {
  if (m_bStyleChosen) OnStyleChanged();
}

void CFontDescrDialog::OnFaceChanged() {
  // With no font selected the face stays as it is.
  if (const CKitFontDesc* pDesc = m_cbFace.GetSelFont()) CPropertyFont::ApplyFaceTo(m_Font, *pDesc);
  RepaintPreview();
}

void CFontDescrDialog::OnSizeChanged() {
  // A choice of 12 is stored as 240. The largest size taken is 3276 points (65520); 3277 would
  // give 65540, past 65535.
  const int nPoints = m_cbSize.GetSize();
  // A size that reads as none, or one past what the twips field holds, keeps the old size.
  if (nPoints > 0 && nPoints * 20 <= 0xFFFF) m_Font.m_nSize = (WORD)(nPoints * 20);
  RepaintPreview();
}

void CFontDescrDialog::OnStyleChanged() {
  CString strText;
  // The style is applied by its name rather than its index, so when no entry is selected the text
  // shown in the box can be used instead.
  const int nSel = m_cbStyle.GetCurSel();
  if (nSel >= 0)
    m_cbStyle.GetLBText(nSel, strText);
  else
    m_cbStyle.GetWindowText(strText);
  CPropertyFont::ApplyStyleNameTo(m_Font, strText);
  RepaintPreview();
}

void CFontDescrDialog::OnPaint() {
  // CPaintDC must be created even if nothing is drawn: it validates the update region, and without
  // that Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  // The sample is painted on the dialog itself; the preview control only supplies the rectangle.
  CPropertyFont::DrawSample(dc, m_rcPreview, m_Font);
}
