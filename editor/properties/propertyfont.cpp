/*
 * Edits one font descriptor through three lists, two check boxes and a colour button, and shows a
 * live sample of it. OnInitDialog fills the controls from m_Font; from then on the handlers write
 * each change straight into m_Font and repaint the preview, so DoDataExchange has only the size
 * left to check. One edited flag per list keeps a mere change of focus from rewriting what the
 * object gave. Painting is part of the data path too: it stores the height of the sample in the
 * descriptor.
 */
#include "editor/properties/propertyfont.h"

#include <cstring>

#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyFont, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyFont, CObjectPerpertySheet)
ON_CBN_SELCHANGE(CPropertyFont::IDC_FONT_FACE, &CPropertyFont::OnFaceSelChange)
ON_CBN_EDITCHANGE(CPropertyFont::IDC_FONT_FACE, &CPropertyFont::OnFaceEditChange)
ON_CBN_SETFOCUS(CPropertyFont::IDC_FONT_FACE, &CPropertyFont::OnFaceFocus)
ON_CBN_KILLFOCUS(CPropertyFont::IDC_FONT_FACE, &CPropertyFont::OnFaceFocus)
ON_CBN_SELCHANGE(CPropertyFont::IDC_FONT_STYLE, &CPropertyFont::OnStyleSelChange)
ON_CBN_EDITCHANGE(CPropertyFont::IDC_FONT_STYLE, &CPropertyFont::OnStyleEditChange)
ON_CBN_SETFOCUS(CPropertyFont::IDC_FONT_STYLE, &CPropertyFont::OnStyleFocus)
ON_CBN_KILLFOCUS(CPropertyFont::IDC_FONT_STYLE, &CPropertyFont::OnStyleFocus)
ON_CBN_SELCHANGE(CPropertyFont::IDC_FONT_SIZE, &CPropertyFont::OnSizeSelChange)
ON_CBN_EDITCHANGE(CPropertyFont::IDC_FONT_SIZE, &CPropertyFont::OnSizeEditChange)
ON_CBN_SETFOCUS(CPropertyFont::IDC_FONT_SIZE, &CPropertyFont::OnSizeFocus)
ON_CBN_KILLFOCUS(CPropertyFont::IDC_FONT_SIZE, &CPropertyFont::OnSizeFocus)
ON_BN_CLICKED(CPropertyFont::IDC_STRIKE_OUT, &CPropertyFont::OnStrikeOut)
ON_BN_CLICKED(CPropertyFont::IDC_UNDERLINE, &CPropertyFont::OnUnderline)
ON_BN_CLICKED(CPropertyFont::IDC_FONT_COLOR, &CPropertyFont::OnColor)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
const char kSample[] = "AaBbCc示范文字";
// The bold italic name stands in both tables, so ApplyStyleNameTo sets the italic flag and the
// weight for it.
const char* const kItalicNames[] = {"斜体", "粗斜体"};
const char* const kBoldNames[] = {"粗体", "粗斜体"};
}  // namespace

CPropertyFont::CPropertyFont() : CObjectPerpertySheet(IDD, 0) {}

int CPropertyFont::StyleIndexOf(LONG nWeight, BYTE bItalic) {
  // FW_BOLD is 700, so a weight of 600 counts as regular here and 900 as bold.
  const bool bBold = nWeight >= FW_BOLD;
  if (bBold && bItalic) return 3;
  if (bBold) return 2;
  return bItalic ? 1 : 0;
}

int CPropertyFont::PreviewPixelHeight(int nSizeTwips, int nLogPixelsY) {
  // Twips x dpi / 1440, doubled so that half a pixel can be added in integers: 220 twips (11
  // points) at 96 dpi is 14.67 pixels, and (42240 + 1440) / 2880 gives 15.
  return (nSizeTwips * nLogPixelsY * 2 + 1440) / 2880;
}

BOOL CPropertyFont::OnInitDialog() {
  // The base goes first: the data exchange binds the list and button members to their controls,
  // and the calls below need them bound.
  CObjectPerpertySheet::OnInitDialog();
  m_bFaceEdited = m_bStyleEdited = m_bSizeEdited = FALSE;
  CObjectPerpertySheet::SetupColorButton(m_btnColor, FALSE, m_Font.m_crColor);
  m_cbFace.SelectFont(m_Font.m_lf.lfFaceName, DEFAULT_CHARSET);
  m_cbStyle.SetCurSel(StyleIndexOf(m_Font.m_lf.lfWeight, m_Font.m_lf.lfItalic));
  if (CWnd* pFrame = GetDlgItem(IDC_PREVIEW)) {
    pFrame->GetWindowRect(&m_rcPreview);
    ScreenToClient(&m_rcPreview);
    // Two pixels are taken off each side so that the sample and its repaints stay inside the frame
    // control.
    m_rcPreview.DeflateRect(2, 2);
  }
  m_cbSize.FillSizeList();
  // The division drops half points: 210 twips shows as 10. The descriptor keeps 210 as long as
  // m_bSizeEdited stays FALSE.
  m_cbSize.SelectSize(m_Font.m_nSize / 20);
  CheckDlgButton(IDC_STRIKE_OUT, m_Font.m_lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_UNDERLINE, m_Font.m_lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CPropertyFont::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FONT_FACE, m_cbFace);
  DDX_Control(pDX, IDC_FONT_STYLE, m_cbStyle);
  DDX_Control(pDX, IDC_FONT_SIZE, m_cbSize);
  DDX_Control(pDX, IDC_FONT_COLOR, m_btnColor);
  if (!pDX->m_bSaveAndValidate || !m_bSizeEdited) return;
  // The size field holds 1 to 3276 points; a text that reads as no size is no size.
  CString str;
  m_cbSize.GetWindowText(str);
  const int nPoints = FontSizeFromName(str);
  // No DDX_Text runs for this list, so the control is named by hand; a failed range check then
  // returns the focus to it.
  pDX->PrepareEditCtrl(IDC_FONT_SIZE);
  DDV_MinMaxInt(pDX, nPoints, MIN_POINTS, MAX_POINTS);
  // The upper limit keeps the product inside a WORD: 3276 x 20 = 65520, while 3277 x 20 = 65540
  // would wrap.
  m_Font.m_nSize = (WORD)(nPoints * 20);
}

void CPropertyFont::ApplyFaceTo(CFontDescr& font, const CKitFontDesc& desc) {
  font.m_lf.lfCharSet = desc.m_nCharSet;
  font.m_lf.lfPitchAndFamily = desc.m_nPitchAndFamily;
  std::strncpy(font.m_lf.lfFaceName, desc.m_strName, LF_FACESIZE - 1);
  // strncpy writes no terminator when the name fills the 31 bytes it may copy.
  font.m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
}

void CPropertyFont::ApplyStyleNameTo(CFontDescr& font, const CString& strStyle) {
  // Start from regular, so a name found in neither table, such as a half-typed one, gives an
  // upright font of normal weight.
  font.m_lf.lfItalic = 0;
  font.m_lf.lfWeight = FW_NORMAL;
  for (const char* psz : kItalicNames)
    if (strStyle.CompareNoCase(psz) == 0) font.m_lf.lfItalic = 1;
  for (const char* psz : kBoldNames)
    if (strStyle.CompareNoCase(psz) == 0) font.m_lf.lfWeight = FW_BOLD;
}

int CPropertyFont::DrawSample(CDC& dc, const CRect& rcPreview, const CFontDescr& font) {
  const int nSaved = dc.SaveDC();
  CRgn clip;
  clip.CreateRectRgnIndirect(&rcPreview);
  dc.SelectClipRgn(&clip);
  const int nPixels = PreviewPixelHeight(font.m_nSize, dc.GetDeviceCaps(LOGPIXELSY));
  LOGFONT lf = font.m_lf;
  // A negative height asks for the character height without internal leading. Only the local copy
  // changes; the caller decides whether to keep the result.
  lf.lfHeight = -nPixels;
  CFont sample;
  sample.CreateFontIndirect(&lf);
  dc.SelectObject(&sample);
  dc.SetTextColor(ColorRefFromArgb(font.m_crColor));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.TextOut(rcPreview.CenterPoint().x, rcPreview.CenterPoint().y - nPixels / 2, kSample);
  dc.SelectClipRgn(nullptr);
  // This also puts the old font back, which must happen before the sample font is destroyed on
  // return.
  dc.RestoreDC(nSaved);
  return nPixels;
}

void CPropertyFont::ApplyFace() {
  // With no matching list entry the descriptor keeps its face.
  if (const CKitFontDesc* pDesc = m_cbFace.GetSelFont()) ApplyFaceTo(m_Font, *pDesc);
  RepaintPreview();
}

void CPropertyFont::OnFaceSelChange() {
  if (m_bSettingUp) return;
  m_bFaceEdited = TRUE;
  ApplyFace();
}

// Typing only marks the face as edited; the name is looked up when the list gains or loses the
// focus, not at each keystroke.
void CPropertyFont::OnFaceEditChange() {
  if (m_bSettingUp) return;
  m_bFaceEdited = TRUE;
}

void CPropertyFont::OnFaceFocus() {
  if (m_bFaceEdited) ApplyFace();
}

void CPropertyFont::ApplyStyleText(const CString& strText) {
  ApplyStyleNameTo(m_Font, strText);
  RepaintPreview();
}

void CPropertyFont::OnStyleSelChange() {
  if (m_bSettingUp) return;
  m_bStyleEdited = TRUE;
  CString str;
  // When the selection message arrives the edit field still holds the old text, so the name is
  // taken from the list item.
  const int nSel = m_cbStyle.GetCurSel();
  if (nSel >= 0)
    m_cbStyle.GetLBText(nSel, str);
  else
    m_cbStyle.GetWindowText(str);
  ApplyStyleText(str);
}

void CPropertyFont::OnStyleEditChange() {
  if (m_bSettingUp) return;
  m_bStyleEdited = TRUE;
  CString str;
  m_cbStyle.GetWindowText(str);
  ApplyStyleText(str);
}

// Serves both gaining and losing the focus. Without the flag test a weight of 300 would become 400
// just by tabbing through.
void CPropertyFont::OnStyleFocus() {
  if (!m_bStyleEdited) return;
  CString str;
  m_cbStyle.GetWindowText(str);
  ApplyStyleText(str);
}

// No range check here, as this runs while the user is still typing; DoDataExchange reads the text
// again and checks it.
void CPropertyFont::ApplySizeText(const CString& strText) {
  m_Font.m_nSize = (WORD)(FontSizeFromName(strText) * 20);
  RepaintPreview();
}

void CPropertyFont::OnSizeSelChange() {
  if (m_bSettingUp) return;
  m_bSizeEdited = TRUE;
  m_Font.m_nSize = (WORD)(m_cbSize.GetSize() * 20);
  RepaintPreview();
}

void CPropertyFont::OnSizeEditChange() {
  if (m_bSettingUp) return;
  m_bSizeEdited = TRUE;
  CString str;
  m_cbSize.GetWindowText(str);
  ApplySizeText(str);
}

void CPropertyFont::OnSizeFocus() {
  if (!m_bSizeEdited) return;
  CString str;
  m_cbSize.GetWindowText(str);
  ApplySizeText(str);
}

void CPropertyFont::OnStrikeOut() {
  m_Font.m_lf.lfStrikeOut = IsDlgButtonChecked(IDC_STRIKE_OUT) ? 1 : 0;
  RepaintPreview();
}

void CPropertyFont::OnUnderline() {
  m_Font.m_lf.lfUnderline = IsDlgButtonChecked(IDC_UNDERLINE) ? 1 : 0;
  RepaintPreview();
}

void CPropertyFont::OnColor() {
  m_Font.m_crColor = OpaqueArgbFromColorRef(m_btnColor.GetColor());
  RepaintPreview();
}

void CPropertyFont::RepaintPreview() {
  if (GetSafeHwnd() == nullptr) return;
  InvalidateRect(&m_rcPreview, TRUE);
  // Paints at once instead of waiting for the message queue, so the height that OnPaint stores
  // follows the change directly.
  UpdateWindow();
}

void CPropertyFont::OnPaint() {
  CPaintDC dc(this);
  // The page's font keeps the sample's pixel height, as it always has.
  m_Font.m_lf.lfHeight = -DrawSample(dc, m_rcPreview, m_Font);
}
