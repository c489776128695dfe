// CKitColorButton: the colour picker button of dialogs.
#include "uilib/controls/kitcolorbutton.h"

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitcolornames.h"

IMPLEMENT_DYNAMIC(CKitColorButton, CKitButton)

CWnd* (*CKitColorButton::m_pfnCreatePopup)(CKitColorButton* pButton, const CRect& rectScreen) = nullptr;

BEGIN_MESSAGE_MAP(CKitColorButton, CKitButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_GETDLGCODE()
  ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {
// The width of the drop-down arrow part.
int ArrowPartWidth() {
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  // A glyph 9 wide gives a part 17 wide. OnDraw and OnDrawFocusRect both take this width off the
  // right edge, so the focus rectangle leaves the arrow out.
  return sizeGlyph.cx + 8;
}
}  // namespace

CKitColorButton::CKitColorButton() = default;

// The button owns this palette: RebuildPalette makes it with new and copies entries into it, so a
// palette passed to SetPalette is not the one deleted here.
CKitColorButton::~CKitColorButton() { delete m_pPalette; }

// Replaces the button's own palette. A source with a handle has its entries copied; a null source
// or one without a handle gives the 256 entries of the system palette.
void CKitColorButton::RebuildPalette(CPalette* pPalette) {
  delete m_pPalette;
  m_pPalette = new CPalette;
  std::vector<PALETTEENTRY> entries;
  if (pPalette != nullptr && pPalette->GetSafeHandle() != nullptr) {
    entries.resize((size_t)pPalette->GetEntryCount());
    if (!entries.empty()) pPalette->GetPaletteEntries(0, (UINT)entries.size(), entries.data());
  } else {
    entries.resize(256);
    HDC hdc = ::GetDC(m_hWnd);
    ::GetSystemPaletteEntries(hdc, 0, 256, entries.data());
    ::ReleaseDC(m_hWnd, hdc);
  }
  // A source without entries leaves m_pPalette as an object without a handle, which is why OnDraw
  // tests the handle as well as the pointer. Leaving here also keeps size() - 1 below from
  // wrapping round.
  if (entries.empty()) return;
  // LOGPALETTE already contains one entry, hence the minus one: 256 entries need 8 + 255 * 4 =
  // 1028 bytes.
  std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (entries.size() - 1) * sizeof(PALETTEENTRY), 0);
  auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
  // The version number Windows requires in every LOGPALETTE.
  pLogPalette->palVersion = 0x300;
  pLogPalette->palNumEntries = (WORD)entries.size();
  for (size_t i = 0; i < entries.size(); ++i) pLogPalette->palPalEntry[i] = entries[i];
  m_pPalette->CreatePalette(pLogPalette);
}

void CKitColorButton::SetPalette(CPalette* pPalette) {
  m_Colors.RemoveAll();
  CKitColorNames::ColorsFromPalette(pPalette, m_Colors);
  RebuildPalette(pPalette);
}

// Takes -1 for the automatic colour. The parent is not told, so a program can set the colour
// without getting BN_CLICKED back; ApplyChosenColor is the path for the user's choice.
void CKitColorButton::SetColor(COLORREF color) {
  m_Color = color;
  if (m_hWnd != nullptr) Invalidate();
}

void CKitColorButton::SetDocumentColors(LPCSTR lpszLabel, const CList<COLORREF, COLORREF>& lstColors) {
  m_strDocColorsText = lpszLabel != nullptr ? lpszLabel : "";
  m_lstDocColors.RemoveAll();
  // GetNext returns the element and moves pos on. The colours are copied, so the caller's list
  // need not outlive the call.
  for (POSITION pos = lstColors.GetHeadPosition(); pos != nullptr;) m_lstDocColors.AddTail(lstColors.GetNext(pos));
}

void CKitColorButton::EnableAutomaticButton(LPCSTR lpszLabel, COLORREF colorAutomatic, BOOL) {
  m_strAutoColorText = lpszLabel != nullptr ? lpszLabel : "";
  // This colour and its label show on the button only while m_Color is -1; nothing is repainted
  // here.
  m_ColorAutomatic = colorAutomatic;
}

void CKitColorButton::EnableOtherButton(LPCSTR lpszLabel, BOOL bAltColorDlg, BOOL) {
  m_strOtherText = lpszLabel != nullptr ? lpszLabel : "";
  m_bAltColorDlg = bAltColorDlg;
}

void CKitColorButton::ApplyChosenColor(COLORREF color) {
  // The colour is stored before the parent hears of it, so GetColor in the BN_CLICKED handler
  // already returns the new one. SendMessage returns only when that handler is done.
  SetColor(color);
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

void CKitColorButton::TogglePopup() {
  if (m_pPopup != nullptr) {
    CWnd* pPopup = m_pPopup;
    // Forgotten before WM_CLOSE is sent, so a call that comes back while the popup closes finds
    // the button already without one.
    m_pPopup = nullptr;
    if (pPopup->GetSafeHwnd() != nullptr) pPopup->SendMessage(WM_CLOSE);
    return;
  }
  // A button that never got SetPalette fills its colour list on first opening, before the popup is
  // made and can ask for GetColors.
  if (m_Colors.GetSize() == 0) CKitColorNames::ColorsFromPalette(nullptr, m_Colors);
  if (m_pfnCreatePopup != nullptr) {
    CRect rect;
    GetWindowRect(rect);
    // A null result leaves the button closed, and the next press tries again.
    m_pPopup = m_pfnCreatePopup(this, rect);
  }
  // The base class captures the mouse for its hot look. The capture is given up so that the popup
  // can get the mouse, and the flag must follow it.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_bCaptured = FALSE;
}

CSize CKitColorButton::SizeToContent(BOOL bCalcOnly) {
  // The base only calculates here, so the window is resized once, with the arrow included: a base
  // width of 75 and a glyph of 9 give 84.
  CSize size = CKitButton::SizeToContent(TRUE);
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  size.cx += sizeGlyph.cx;
  if (!bCalcOnly && m_hWnd != nullptr)
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return size;
}

// ---- Drawing ---------------------------------------------------------------------------------

void CKitColorButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
  if (GetThemeFlag() && CKitVisualManager::GetInstance()->IsWindowsThemingActive()) {
    pDC->FillRect(rectClient, &g_KitGlobalData.brushWindow);
    return;
  }
  CKitButton::OnFillBackground(pDC, rectClient);
}

void CKitColorButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT) {
  // A themed border is that of a combo box and ends the method with no further change to
  // rectClient here. Otherwise rectClient comes back one pixel smaller on each side; the inner
  // ring is added only for the 3D style or while hot.
  if (GetThemeFlag() && CKitVisualManager::GetInstance()->OnDrawComboBorderThemed(pDC, rectClient, !IsWindowEnabled(),
                                                                                  FALSE, m_bHighlighted, this))
    return;
  const CKitGlobalData& data = g_KitGlobalData;
  pDC->Draw3dRect(rectClient, data.colorBtnDkShadow, data.colorBtnHighlight);
  rectClient.DeflateRect(1, 1);
  if (m_nFlatStyle == BUTTONSTYLE_3D || m_bHighlighted)
    pDC->Draw3dRect(rectClient, data.colorBtnShadow, data.colorBtnLight);
}

void CKitColorButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient) {
  CRect rectFocus = rectClient;
  rectFocus.right -= ArrowPartWidth();
  CKitButton::OnDrawFocusRect(pDC, rectFocus);
}

void CKitColorButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
  // Made at the first paint when SetPalette was not called, so the button then works with the
  // system's colours.
  if (m_pPalette == nullptr) RebuildPalette(nullptr);
  CPalette* pOldPalette = nullptr;
  if (m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr) {
    // The old palette is selected back at the end; m_pPalette must not stay in the DC, because
    // RebuildPalette may delete it.
    pOldPalette = pDC->SelectPalette(m_pPalette, FALSE);
    pDC->RealizePalette();
  }
  const BOOL bDisabled = !IsWindowEnabled();
  const CKitGlobalData& data = g_KitGlobalData;

  CRect rectArrow = rect;
  rectArrow.left = rectArrow.right - ArrowPartWidth();
  CRect rectColor = rect;
  rectColor.right = rectArrow.left;

  COLORREF color = m_Color;
  // For the automatic colour with a label, the box shrinks to a square and the label takes the
  // rest. A colour part 83 wide and 19 high gives a box from 0 to 19 and text from 19 to 83.
  // Without a label the box keeps the full width.
  if (color == (COLORREF)-1) {
    color = m_ColorAutomatic;
    if (!m_strAutoColorText.IsEmpty()) {
      CRect rectText = rectColor;
      rectColor.right = rectColor.left + rectColor.Height();
      rectText.left = rectColor.right;
      CFont* pOldFont = SelectFont(pDC);
      pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(data.colorBtnText);
      pDC->DrawText(m_strAutoColorText, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
      if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
    }
  }
  // A gap of two pixels, a light ring and a dark ring: the fill starts 2 + 1 + 1 = 4 pixels inside
  // the colour part.
  rectColor.DeflateRect(2, 2);
  pDC->Draw3dRect(rectColor, data.colorBtnHighlight, data.colorBtnHighlight);
  rectColor.DeflateRect(1, 1);
  pDC->Draw3dRect(rectColor, data.colorBtnDkShadow, data.colorBtnDkShadow);
  rectColor.DeflateRect(1, 1);
  // The automatic colour -1 itself is no colour: the box stays empty.
  if (color != (COLORREF)-1 && !bDisabled) {
    COLORREF fill = color;
    // On a 256-colour display the fill is the nearest entry of the button's palette; m_Color
    // itself is not changed, and if the entry cannot be read the colour is used as it is.
    if (m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr && data.bitsPerPixel == 8) {
      PALETTEENTRY entry{};
      if (m_pPalette->GetPaletteEntries(m_pPalette->GetNearestPaletteIndex(color), 1, &entry) == 1)
        fill = RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
    pDC->FillSolidRect(rectColor, fill);
  }

  CRect rectDrop = rectArrow;
  rectDrop.DeflateRect(2, 2);
  // The themed drop button gets the part less two pixels on each side, the classic one below the
  // whole part. With the flag off the look is not asked at all.
  const BOOL bThemeDrawn = GetThemeFlag() && CKitVisualManager::GetInstance()->OnDrawComboDropButtonThemed(
                                                 pDC, rectDrop, bDisabled, m_bPushed, m_bHighlighted, this);
  if (!bThemeDrawn) {
    pDC->FillRect(rectArrow, &g_KitGlobalData.brushBtnFace);
    CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowDownLarge, rectArrow,
                                 bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
    pDC->Draw3dRect(rectArrow, data.colorBtnLight, data.colorBtnDkShadow);
    rectArrow.DeflateRect(1, 1);
    pDC->Draw3dRect(rectArrow, data.colorBtnHighlight, data.colorBtnShadow);
  }
  (void)uiState;
  if (pOldPalette != nullptr) pDC->SelectPalette(pOldPalette, FALSE);
}

// ---- Input -----------------------------------------------------------------------------------

void CKitColorButton::OnLButtonDown(UINT, CPoint) {
  // The base handler is not called, so a press neither captures the mouse nor sends a command;
  // BN_CLICKED comes later from ApplyChosenColor.
  SetFocus();
  TogglePopup();  // no pressed look
}

void CKitColorButton::OnLButtonUp(UINT, CPoint) {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_bCaptured = FALSE;
  m_bPushed = FALSE;
}

void CKitColorButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE || nChar == VK_DOWN) {
    TogglePopup();
    return;
  }
  CKitButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKitColorButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE) return;  // the press already opened the popup
  CKitButton::OnKeyUp(nChar, nRepCnt, nFlags);
}

// Without DLGC_WANTARROWS the dialog manager would use Down to move the focus, and OnKeyDown would
// not see it.
UINT CKitColorButton::OnGetDlgCode() { return CKitButton::OnGetDlgCode() | DLGC_WANTARROWS; }

void CKitColorButton::OnSysColorChange() {
  CKitButton::OnSysColorChange();
  // Only the drawing palette is read again; the colours offered in m_Colors stay.
  RebuildPalette(nullptr);
  Invalidate();
}
