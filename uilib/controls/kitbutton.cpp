// CKitButton: owner-drawn push, check and radio buttons of the UI library.
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kittooltipmanager.h"

#include <algorithm>
#include <vector>

#include "platform/app/app.h"
#include "platform/gdi/text.h"
#include "platform/win/loadimage.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/controls/kitpngimage.h"

// Turns a standard Windows button into an owner-drawn one: the kind asked for by the window style
// is moved into member flags, and from then on this class keeps the check state, radio groups,
// images and mouse tracking itself. Mouse, focus and enable handlers change the pushed,
// highlighted and captured flags and ask for a repaint; DrawItem then reads those flags and paints
// background, border, content and focus in that order. Clicks reach the parent as WM_COMMAND with
// BN_CLICKED, and a handler there may destroy the button, so code running after a notification has
// to allow for that.
IMPLEMENT_DYNCREATE(CKitButton, CButton)

namespace {
// Both flags are shared by all buttons of the process. The second records that the default for the
// first has been worked out, which happens once, in ApplyButtonStyle.
BOOL g_bKitButtonThemed = FALSE;
BOOL g_bKitButtonThemeChecked = FALSE;

// The themed push button of the theme wrapper asks the library button for its own state.
void GetKitButtonState(CWnd* pWnd, BOOL* pbPushed, BOOL* pbHighlighted) {
  // The hook may be called with a window of another class; the downcast then gives null and the
  // caller's output values stay as they were. Either output pointer may be null.
  CKitButton* pButton = DYNAMIC_DOWNCAST(CKitButton, pWnd);
  if (!pButton) return;
  if (pbPushed) *pbPushed = pButton->IsPushed();
  if (pbHighlighted) *pbHighlighted = pButton->IsHighlighted();
}

// A library button is asked through its own OnDrawParentBackground; other windows go straight to
// the global painter.
void DrawKitButtonParentBackground(CWnd* pWnd, CDC* pDC, const CRect& rect) {
  if (CKitButton* pButton = DYNAMIC_DOWNCAST(CKitButton, pWnd))
    pButton->OnDrawParentBackground(pDC, rect);
  else
    g_KitGlobalData.DrawParentBackground(pWnd, pDC, const_cast<CRect*>(&rect));
}

// Runs from each constructor. Storing the same two pointers again changes nothing, so no guard is
// needed.
void InstallButtonHooks() {
  g_KitLibraryHooks.pfnGetButtonState = GetKitButtonState;
  g_KitLibraryHooks.pfnDrawButtonParentBackground = DrawKitButtonParentBackground;
}

// Returns 0 for a null or unreadable handle, a depth that meets none of the conditions in
// SetImageFromBitmaps and so leaves the button face colour as the key.
int BitsPerPixel(HBITMAP hbmp) {
  BITMAP bmp{};
  if (!hbmp || !::GetObjectA(hbmp, sizeof(bmp), &bmp)) return 0;
  return bmp.bmBitsPixel;
}

CSize BitmapSize(HBITMAP hbmp) {
  BITMAP bmp{};
  if (!hbmp || !::GetObjectA(hbmp, sizeof(bmp), &bmp)) return CSize(0, 0);
  return CSize(bmp.bmWidth, bmp.bmHeight);
}

CSize IconSize(HICON hIcon) {
  ICONINFO info{};
  if (!hIcon || !::GetIconInfo(hIcon, &info)) return CSize(0, 0);
  // Icons without a colour bitmap are measured by their mask. A 32x32 monochrome icon has a 32x64
  // mask, so halving the height gives 32 again.
  CSize size = BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
  if (!info.hbmColor) size.cy /= 2;  // a monochrome icon holds mask and image one above the other
  // GetIconInfo hands out new bitmaps that the caller owns. Without these deletes each measured
  // icon would leak GDI objects.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return size;
}

// A bitmap resource as a DIB section with its classic colours mapped to the system's, a PNG
// resource of the id first.
HBITMAP LoadButtonBitmap(UINT uiBmpResId) {
  // Id 0 means no image, which lets callers pass on optional hot and disabled ids unchecked.
  if (uiBmpResId == 0) return nullptr;
  CKitPngImage png;
  // Detach takes the bitmap away from the local PNG object, so it outlives this function. On both
  // paths the caller receives a bitmap it must delete.
  if (png.LoadPng(MAKEINTRESOURCE(uiBmpResId))) return (HBITMAP)png.Detach();
  return (HBITMAP)::LoadImageA(::AfxGetResourceHandle(), MAKEINTRESOURCE(uiBmpResId), IMAGE_BITMAP, 0, 0,
                               LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
}
}  // namespace

namespace {
// ON_REGISTERED_MESSAGE stores the address of a variable, not a value, so the registered message
// number has to live in an object that lasts as long as the message map.
const UINT g_msgUpdateToolTips = CKitToolTipManager::GetUpdateMessage();
}  // namespace

BEGIN_MESSAGE_MAP(CKitButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_CANCELMODE()
ON_WM_KILLFOCUS()
ON_WM_ENABLE()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_MESSAGE(BM_GETCHECK, &CKitButton::OnGetCheck)
ON_MESSAGE(BM_SETCHECK, &CKitButton::OnSetCheck)
ON_MESSAGE(BM_SETIMAGE, &CKitButton::OnSetImage)
ON_MESSAGE(BM_GETIMAGE, &CKitButton::OnGetImage)
ON_MESSAGE(WM_SETFONT, &CKitButton::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CKitButton::OnGetFont)
ON_REGISTERED_MESSAGE(g_msgUpdateToolTips, &CKitButton::OnUpdateToolTips)
END_MESSAGE_MAP()

CKitButton::CKitButton() { InstallButtonHooks(); }

CKitButton::~CKitButton() {
  CleanUp();
  delete m_pToolTip;
}

void CKitButton::SetThemeFlag(BOOL bOn) { g_bKitButtonThemed = bOn ? TRUE : FALSE; }

BOOL CKitButton::GetThemeFlag() { return g_bKitButtonThemed; }

// The process-wide flag must be on and this button must not have opted out.
BOOL CKitButton::IsThemed() const { return g_bKitButtonThemed && !m_bDontUseWinXPTheme; }

UINT CKitButton::GetUpdateToolTipsMessage() { return g_msgUpdateToolTips; }

// ---- Style -----------------------------------------------------------------------------------------------------

void CKitButton::ApplyButtonStyle(DWORD& dwStyle) {
  // A window already turned owner-drawn (subclassed right after its creation) keeps its kind.
  if ((dwStyle & BS_TYPEMASK) == BS_OWNERDRAW) return;
  // The kind is rebuilt from scratch here, before the style is overwritten below. Types not listed
  // in the switch, push buttons and three-state boxes among them, end up with all three flags off
  // and behave as push buttons.
  m_bCheckButton = m_bRadioButton = m_bAutoCheck = FALSE;
  switch (dwStyle & BS_TYPEMASK) {
    case BS_CHECKBOX: m_bCheckButton = TRUE; break;
    case BS_AUTOCHECKBOX: m_bCheckButton = m_bAutoCheck = TRUE; break;
    case BS_RADIOBUTTON: m_bRadioButton = TRUE; break;
    case BS_AUTORADIOBUTTON: m_bRadioButton = m_bAutoCheck = TRUE; break;
    default: break;
  }
  if (m_bCheckButton || m_bRadioButton) {
    // BS_CENTER is BS_LEFT and BS_RIGHT combined, so it serves as the mask for both bits. With
    // neither bit set the alignment already stored is kept. Push buttons don't take their
    // alignment from the style at all.
    switch (dwStyle & BS_CENTER) {
      case BS_LEFT: m_nAlignStyle = ALIGN_LEFT; break;
      case BS_RIGHT: m_nAlignStyle = ALIGN_RIGHT; break;
      case BS_CENTER: m_nAlignStyle = ALIGN_CENTER; break;
      default: break;
    }
  }
  // The default for theming is settled when the first button gets its style. Later buttons skip
  // this block, so a SetThemeFlag call made after that point stands.
  if (!g_bKitButtonThemeChecked) {
    if (!g_bKitButtonThemed && ::AfxGetResourceHandle() != nullptr) g_bKitButtonThemed = TRUE;
    g_bKitButtonThemeChecked = TRUE;
  }
  // The type bits are cleared before BS_OWNERDRAW is put in, because button types are numbers
  // within one field and not separate flags; a plain OR could produce a different type. From here
  // on only the member flags tell a check box from a push button.
  dwStyle = (dwStyle & ~(DWORD)(BS_TYPEMASK | BS_DEFPUSHBUTTON)) | BS_OWNERDRAW;
}

BOOL CKitButton::PreCreateWindow(CREATESTRUCT& cs) {
  DWORD dwStyle = cs.style;
  // Applied before the window exists, so that it is created owner-drawn. PreSubclassWindow runs
  // later for the same window, finds BS_OWNERDRAW and leaves the flags set here alone.
  ApplyButtonStyle(dwStyle);
  cs.style = (LONG)dwStyle;
  return CButton::PreCreateWindow(cs);
}

void CKitButton::PreSubclassWindow() {
  // This is the path for controls that already exist, such as those made from a dialog template,
  // which never pass through PreCreateWindow. The style is read from the live window and written
  // back with only the type bits changed.
  DWORD dwStyle = GetStyle();
  ApplyButtonStyle(dwStyle);
  ModifyStyle(BS_TYPEMASK | BS_DEFPUSHBUTTON, dwStyle & (BS_TYPEMASK | BS_DEFPUSHBUTTON), SWP_FRAMECHANGED);
  CButton::PreSubclassWindow();
}

// ---- Images ----------------------------------------------------------------------------------------------------

BOOL CKitButton::HasImage(BOOL bChecked) const {
  // A standard glyph counts as the image of both states, since it is drawn whether or not the
  // button is checked.
  if (m_nStdImageId >= 0) return TRUE;
  return (bChecked ? m_ImagesChecked[0] : m_Images[0]).GetCount() > 0;
}

// Empties one of the two sets, but the standard glyph and m_sizeImage belong to both. Loading
// either set therefore drops the glyph, and the set loaded last decides the image size used for
// layout, so both sets should hold images of the same size.
void CKitButton::ClearImages(BOOL bChecked) {
  m_nStdImageId = -1;
  m_nStdImageDisabledId = -1;
  m_sizeImage = CSize(0, 0);
  CKitToolBarImages* pSet = bChecked ? m_ImagesChecked : m_Images;
  // The three slots of a set are normal, hot and disabled, in that order; OnDraw relies on these
  // indexes.
  for (int i = 0; i < 3; ++i) pSet[i].Clear();
}

void CKitButton::CleanUp() {
  m_nStdImageId = -1;
  m_nStdImageDisabledId = -1;
  m_sizeImage = CSize(0, 0);
  for (int i = 0; i < 3; ++i) {
    m_Images[i].Clear();
    m_ImagesChecked[i].Clear();
  }
}

void CKitButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID) {
  SetImageFromResources(uiBmpResId, uiBmpHotResId, uiBmpDsblResID, FALSE);
}

void CKitButton::SetImageFromResources(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID, BOOL bChecked) {
  // A zero main id removes the images of the chosen state, whatever the other two ids are.
  if (uiBmpResId == 0) {
    ClearImages(bChecked);
    return;
  }
  HBITMAP hbmp = LoadButtonBitmap(uiBmpResId);
  HBITMAP hbmpHot = LoadButtonBitmap(uiBmpHotResId);
  HBITMAP hbmpDisabled = LoadButtonBitmap(uiBmpDsblResID);
  // The bitmaps were loaded here and nobody else holds them, so the callee is told to destroy them
  // once they have been added.
  SetImageFromBitmaps(hbmp, TRUE, hbmpHot, FALSE, bChecked, hbmpDisabled);
}

void CKitButton::SetImageFromBitmaps(HBITMAP hbmpImage, BOOL bAutoDestroy, HBITMAP hbmpImageHot, BOOL bMap3dColors,
                                     BOOL bChecked, HBITMAP hbmpImageDsbl) {
  ClearImages(bChecked);
  CKitToolBarImages* pSet = bChecked ? m_ImagesChecked : m_Images;
  const HBITMAP bitmaps[3] = {hbmpImage, hbmpImageHot, hbmpImageDsbl};
  const int nCount = hbmpImage == nullptr ? 0 : hbmpImageDsbl ? 3 : 2;
  for (int i = 0; i < nCount; ++i) {
    HBITMAP hbmp = bitmaps[i];
    if (!hbmp) break;
    const CSize size = BitmapSize(hbmp);
    pSet[i].SetImageSize(size);
    if (i == 0) m_sizeImage = size;
    const int nBpp = BitsPerPixel(hbmp);
    // Chooses how the background is keyed out. Up to 8 bits the key is the button face colour,
    // which is what LR_LOADMAP3DCOLORS turns light grey palette entries into. Bitmaps of 16 or 24
    // bits have no palette to map, so light grey itself is the key. A 32-bit bitmap uses its alpha
    // channel when that is supported, marked by a key of -1.
    COLORREF clrTransparent = g_KitGlobalData.colorBtnFace;
    if (bMap3dColors || (nBpp > 8 && nBpp < 32)) {
      clrTransparent = RGB(192, 192, 192);
    } else if (nBpp == 32 && CKitToolBarImages::IsAlphaBitmapSupported()) {
      clrTransparent = (COLORREF)-1;
      CKitToolBarImages::PremultiplyAlpha(hbmp, TRUE);
    }
    pSet[i].SetTransparentColor(clrTransparent);
    // A 32-bit bitmap keyed by a colour is drawn like a true-colour one, not by its alpha.
    pSet[i].AddImage(hbmp, nBpp != 32 || clrTransparent == (COLORREF)-1);
  }
  // Runs even when no image was added, so a caller that passes TRUE gives up all three handles in
  // every case.
  if (bAutoDestroy) {
    for (HBITMAP hbmp : bitmaps)
      if (hbmp) ::DeleteObject(hbmp);
  }
}

void CKitButton::SetImageFromIcons(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, BOOL bChecked,
                                   HICON hIconDisabled, BOOL bAlphaBlend) {
  ClearImages(bChecked);
  CKitToolBarImages* pSet = bChecked ? m_ImagesChecked : m_Images;
  const HICON icons[3] = {hIcon, hIconHot, hIconDisabled};
  for (int i = 0; i < (hIcon ? 3 : 0); ++i) {
    // A missing hot or disabled icon leaves its slot empty, and OnDraw falls back to another slot.
    if (!icons[i]) continue;
    const CSize size = IconSize(icons[i]);
    pSet[i].SetImageSize(size);
    if (i == 0) m_sizeImage = size;
    // Without alpha blending the icon is keyed on the button face colour; with it no key is set,
    // as the alpha decides what shows.
    if (!bAlphaBlend) pSet[i].SetTransparentColor(g_KitGlobalData.colorBtnFace);
    pSet[i].AddIcon(icons[i], bAlphaBlend);
  }
  if (bAutoDestroy) {
    for (HICON h : icons)
      if (h) ::DestroyIcon(h);
  }
}

void CKitButton::SetStdImage(int nGlyph, int nColorState, int nDisabledGlyph) {
  // CleanUp empties both image sets and resets the glyph members, so it has to come before the new
  // values are stored.
  CleanUp();
  CKitMenuGlyphs::Initialize();
  // The glyph size is read only after Initialize, and it becomes the image size for layout just as
  // a bitmap's would.
  m_sizeImage = CSize(CKitMenuGlyphs::m_nGlyphWidth, CKitMenuGlyphs::m_nGlyphHeight);
  m_nStdImageId = nGlyph;
  m_nStdImageColorState = nColorState;
  m_nStdImageDisabledId = nDisabledGlyph;
}

// ---- Tooltip, cursor -------------------------------------------------------------------------------------------

// The button's tooltip is one of the library's tooltips of the button kind, made by the tooltip
// helpers (a manager, when there is one, names its class and look).
void CKitButton::CreateToolTipWindow(LPCSTR lpszText) {
  if (!CKitToolTipManager::CreateToolTip(m_pToolTip, this, kToolTipKind)) return;
  m_pToolTip->AddTool(this, lpszText);
}

void CKitButton::SetTooltip(LPCSTR lpszToolTipText) {
  // The tooltip needs the button's window as its tool, so a call made before the button is created
  // has no effect.
  if (!GetSafeHwnd()) return;
  if (lpszToolTipText) {
    // An existing tooltip that already has a tool only gets new text; otherwise it is created with
    // the text.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd() && m_pToolTip->GetToolCount() > 0)
      m_pToolTip->UpdateTipText(lpszToolTipText, this);
    else
      CreateToolTipWindow(lpszToolTipText);
    if (m_pToolTip) m_pToolTip->Activate(TRUE);
  } else if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
    // Null text switches the tooltip off but keeps its window, so a later call with text can reuse
    // it.
    m_pToolTip->Activate(FALSE);
  }
}

LRESULT CKitButton::OnUpdateToolTips(WPARAM wParam, LPARAM) {
  // wParam is a set of bits naming the tooltip kinds concerned; a message without the button
  // kind's bit is ignored.
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd() || !(wParam & kToolTipKind)) return 0;
  CString strText;
  // The text is held only by the tooltip, so it has to be fetched before the tooltip is created
  // again.
  m_pToolTip->GetText(strText, this);
  CreateToolTipWindow(strText);
  if (m_pToolTip) m_pToolTip->Activate(TRUE);
  return 0;
}

void CKitButton::UseHandCursor() { SetButtonCursor(g_KitGlobalData.GetHandCursor()); }

BOOL CKitButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The custom cursor applies to the client area only. Returning TRUE stops further processing,
  // which could otherwise set another cursor.
  if (m_hCursor && nHitTest == HTCLIENT) {
    ::SetCursor(m_hCursor);
    return TRUE;
  }
  return CButton::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Size and layout ------------------------------------------------------------------------------------------

CSize CKitButton::SizeToContent(BOOL bCalcOnly) {
  // Adds the margins to image and text. With a horizontal margin of 10, a vertical one of 6, a
  // 16x16 image and 40x13 text, the image beside the text gives 10+16+40+10 = 76 by 16+12 = 28.
  // With the image on top it is 40+10+10 = 60 by 16+12+13+6 = 47.
  const int m = GetImageHorzMargin();
  const int v = GetVertMargin();
  CSize sizeText(0, 0);
  CString strText;
  if (GetSafeHwnd()) GetWindowText(strText);
  if (!strText.IsEmpty()) {
    CClientDC dc(this);
    // The text must be measured in the font OnDraw will use, so both go through SelectFont.
    CFont* pOldFont = SelectFont(&dc);
    if (strText.Find('\n') >= 0) {
      CRect rectClient;
      GetClientRect(rectClient);
      // Text with line breaks is wrapped at the present client width and only its height is worked
      // out, so the width should be set before this call.
      CRect rectCalc(0, 0, rectClient.Width(), 0);
      dc.DrawText(strText, rectCalc, DT_CALCRECT | DT_WORDBREAK);
      sizeText = rectCalc.Size();
    } else {
      sizeText = dc.GetTextExtent(strText);
    }
    dc.SelectObject(pOldFont);
  }
  CSize size;
  if (m_bTopImage) {
    size.cx = std::max(m_sizeImage.cx, sizeText.cx) + m + (sizeText.cx > 0 ? m : 0);
    size.cy = m_sizeImage.cy + 2 * v + sizeText.cy + (sizeText.cy > 0 ? v : 0);
  } else {
    size.cx = m + m_sizeImage.cx + sizeText.cx + (sizeText.cx > 0 ? m : 0);
    size.cy = std::max(m_sizeImage.cy, sizeText.cy) + 2 * v;
  }
  if (!bCalcOnly && GetSafeHwnd())
    SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return size;
}

// Splits the rectangle left over by OnDrawBorder between image and text. The image gets a strip on
// its side, the text gets the rest, and the image is then centred in its strip. Without text the
// strip is the whole rectangle, so the image sits in the middle of the button.
void CKitButton::CalcContentRects(const CString& strText, const CRect& rectClient, CRect& rectText,
                                  CRect& rectImage, UINT& uiDTFlags) const {
  const int m = GetImageHorzMargin();
  const int v = GetVertMargin();
  rectText = rectClient;
  rectImage = rectClient;
  if (m_sizeImage.cx != 0) {
    if (!strText.IsEmpty()) {
      if (m_bTopImage) {
        rectImage.bottom = rectImage.top + v + m_sizeImage.cy;
        rectText.top = rectImage.bottom;
        rectText.bottom -= v;
      } else if (m_bRightImage) {
        rectText.right -= m_sizeImage.cx + m / 2;
        rectImage.left = rectText.right;
        rectImage.right -= m / 2;
      } else {
        // With a margin of 10 and a 16-pixel image in a rectangle starting at 0, the text begins
        // at 21 and the image strip runs from 5 to 21, exactly the image's width.
        rectText.left += m / 2 + m_sizeImage.cx;
        rectImage.left += m / 2;
        rectImage.right = rectText.left;
      }
    }
    // In a strip 30 high, a 16-pixel image is moved in by 7 at top and bottom. The limit of 0
    // keeps an image taller than the strip at its top edge instead of starting above it.
    rectImage.DeflateRect((rectImage.Width() - m_sizeImage.cx) / 2,
                          std::max(0, (int)(rectImage.Height() - m_sizeImage.cy) / 2));
  } else {
    // An empty rectangle is the sign for OnDraw to draw no image.
    rectImage.SetRectEmpty();
  }

  uiDTFlags = DT_END_ELLIPSIS;
  // DrawText centres vertically only together with DT_SINGLELINE, so text with line breaks starts
  // at the top and gets a small inset instead.
  if (strText.IsEmpty() || strText.Find('\n') < 0) {
    uiDTFlags |= DT_SINGLELINE | DT_VCENTER;
  } else {
    rectText.DeflateRect(0, v / 2);
  }
  switch (m_nAlignStyle) {
    case ALIGN_LEFT: rectText.left += m / 2; break;
    case ALIGN_RIGHT:
      uiDTFlags |= DT_RIGHT;
      rectText.right -= m / 2;
      break;
    default: uiDTFlags |= DT_CENTER; break;
  }
  if (GetSafeHwnd() && (GetExStyle() & WS_EX_LAYOUTRTL)) uiDTFlags |= DT_RTLREADING;
}

// ---- Painting --------------------------------------------------------------------------------------------------

BOOL CKitButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitButton::OnDrawParentBackground(CDC* pDC, CRect rectClient) {
  g_KitGlobalData.DrawParentBackground(this, pDC, rectClient);
}

// The order matters. The background covers the full rectangle, OnDrawBorder then shrinks
// rectClient by reference, and content and focus frame are laid out in what remains.
void CKitButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS || !lpDIS->hDC) return;
  CDC* pDCPaint = CDC::FromHandle(lpDIS->hDC);
  CKitMemDC memDC(*pDCPaint, this);
  CDC* pDC = &memDC.GetDC();
  CRect rectClient = lpDIS->rcItem;
  OnFillBackground(pDC, rectClient);
  OnDrawBorder(pDC, rectClient, lpDIS->itemState);
  OnDraw(pDC, rectClient, lpDIS->itemState);
  if ((lpDIS->itemState & ODS_FOCUS) && m_bDrawFocus) OnDrawFocusRect(pDC, rectClient);
}

void CKitButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
  if (m_bTransparent) {
    g_KitGlobalData.DrawParentBackground(this, pDC, const_cast<CRect*>(&rectClient));
  } else if (m_clrFace == (COLORREF)-1) {
    pDC->FillRect(rectClient, &g_KitGlobalData.brushBtnFace);
  } else {
    pDC->FillSolidRect(rectClient, m_clrFace);
  }
  // The highlight marks a checked button at rest. It is left out while the button is held down
  // under the mouse.
  if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted)) {
    CKitDrawManager dm(*pDC);
    dm.HighlightRect(rectClient);
  }
}

// Draws the frame and shrinks rectClient for the content. Each path takes 2 pixels from every
// side, so the content doesn't jump when hovering changes the frame; only the push offset of an
// unthemed pressed button moves it.
void CKitButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
  if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS) {
    rectClient.DeflateRect(2, 2);
    return;
  }
  const BOOL bThemed = IsThemed();
  const BOOL bThemeDrawn =
      bThemed && CKitVisualManager::GetInstance()->OnDrawPushButtonThemed(pDC, rectClient, this, uiState);
  // A checked button looks pressed even when the mouse is elsewhere, which is how its state shows
  // on the frame.
  const BOOL bPressedLook = (m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) || m_bChecked;
  const CKitGlobalData& data = g_KitGlobalData;
  if (bPressedLook) {
    if (bThemeDrawn) {
      rectClient.DeflateRect(2, 2);
    } else {
      pDC->Draw3dRect(rectClient, data.colorBtnDkShadow, data.colorBtnHighlight);
      rectClient.DeflateRect(1, 1);
      if (m_nFlatStyle != BUTTONSTYLE_FLAT) {
        pDC->Draw3dRect(rectClient, data.colorBtnShadow, data.colorBtnLight);
      }
      rectClient.DeflateRect(1, 1);
    }
    // Moves only the left and top edges, so centred content shifts by about half the offset, while
    // left-aligned text shifts by all of it.
    if (!bThemed) {
      rectClient.left += m_sizePushOffset.cx;
      rectClient.top += m_sizePushOffset.cy;
    }
    return;
  }
  // A flat button shows no frame until the mouse is over it, and a themed one already has its
  // frame; both still give up the border's space.
  if (bThemeDrawn || (m_nFlatStyle == BUTTONSTYLE_FLAT && !m_bHighlighted)) {
    rectClient.DeflateRect(2, 2);
    return;
  }
  pDC->Draw3dRect(rectClient, data.colorBtnHighlight, data.colorBtnDkShadow);
  rectClient.DeflateRect(1, 1);
  // The second, inner line is what sets the styles apart: a 3D button always has it when raised, a
  // semi-flat one only while highlighted, and a flat one never.
  if (m_nFlatStyle == BUTTONSTYLE_3D || (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT && m_bHighlighted))
    pDC->Draw3dRect(rectClient, data.colorBtnLight, data.colorBtnShadow);
  rectClient.DeflateRect(1, 1);
}

void CKitButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient) {
  CRect rectFocus = rectClient;
  rectFocus.DeflateRect(1, 1);
  if (!IsThemed()) {
    // A frame in the face colour is laid down first on unthemed buttons. DrawFocusRect inverts
    // what lies below it, so an even colour gives a regular dotted line.
    rectFocus.DeflateRect(1, 1);
    const COLORREF clrFace = m_clrFace == (COLORREF)-1 ? g_KitGlobalData.colorBtnFace : m_clrFace;
    pDC->Draw3dRect(rectFocus, clrFace, clrFace);
  }
  pDC->DrawFocusRect(rectFocus);
}

CFont* CKitButton::SelectFont(CDC* pDC) {
  // The font handle belongs to whoever sent WM_SETFONT and may have been deleted since. Checking
  // the object type first lets the button fall back to the stock font.
  if (m_hFont && ::GetObjectType(m_hFont) == OBJ_FONT) return pDC->SelectObject(CFont::FromHandle(m_hFont));
  return static_cast<CFont*>(pDC->SelectStockObject(DEFAULT_GUI_FONT));
}

void CKitButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT) {
  CRect rectText = rect;
  pDC->DrawText(strText, rectText, uiDTFlags);
}

void CKitButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
  CString strText;
  GetWindowText(strText);
  CRect rectText, rectImage;
  UINT uiDTFlags = 0;
  CalcContentRects(strText, rect, rectText, rectImage, uiDTFlags);

  CFont* pOldFont = SelectFont(pDC);
  pDC->SetBkMode(TRANSPARENT);
  COLORREF clrText = m_clrRegular == (COLORREF)-1 ? g_KitGlobalData.colorBtnText : m_clrRegular;
  // The hover colour wins over the regular one only when one has been set; -1 means not set for
  // both.
  if (m_bHighlighted && m_clrHover != (COLORREF)-1) clrText = m_clrHover;

  const BOOL bDisabledLook = (uiState & ODS_DISABLED) && m_bGrayDisabled;
  // Disabled text is drawn twice, first in the highlight colour one pixel right and down, then in
  // grey on top, which gives the engraved look. The order can't be swapped, or the light copy
  // would cover the grey one.
  if (bDisabledLook) {
    pDC->SetTextColor(g_KitGlobalData.colorBtnHighlight);
    CRect rectShadow = rectText;
    rectShadow.OffsetRect(1, 1);
    OnDrawText(pDC, rectShadow, strText, uiDTFlags, uiState);
    pDC->SetTextColor(g_KitGlobalData.colorGrayText);
  } else {
    pDC->SetTextColor(clrText);
  }
  OnDrawText(pDC, rectText, strText, uiDTFlags, uiState);

  if (!rectImage.IsRectEmpty()) {
    if (m_nStdImageId >= 0) {
      int nGlyph = m_nStdImageId;
      if ((uiState & ODS_DISABLED) && m_bGrayDisabled && m_nStdImageDisabledId != 0) nGlyph = m_nStdImageDisabledId;
      CKitMenuGlyphs::Draw(pDC, nGlyph, rectImage.TopLeft(), m_nStdImageColorState);
    } else {
      // Picks a slot within one set: disabled first, then hot, and normal when the wanted slot is
      // empty. The result can itself be empty, so callers check its count.
      auto pick = [&](CKitToolBarImages* pSet) -> CKitToolBarImages* {
        if (bDisabledLook && pSet[2].GetCount() > 0) return &pSet[2];
        if (m_bHighlighted && pSet[1].GetCount() > 0) return &pSet[1];
        return &pSet[0];
      };
      CKitToolBarImages* pImages = nullptr;
      CKitToolBarImages* pSet = nullptr;
      // The checked set is used only if it has something to draw; otherwise a checked button shows
      // its normal images.
      if (m_bChecked && pick(m_ImagesChecked)->GetCount() > 0) {
        pSet = m_ImagesChecked;
      } else if (pick(m_Images)->GetCount() > 0) {
        pSet = m_Images;
      }
      if (pSet) {
        pImages = pick(pSet);
        // Greying replaces a missing disabled image. A set that has one is drawn as it is, so it
        // isn't dimmed twice.
        const BOOL bGray = bDisabledLook && pSet[2].GetCount() == 0;
        CKitDrawState ds;
        if (pImages->PrepareDrawImages(ds)) {
          pImages->DrawImage(pDC, rectImage.left, rectImage.top, 0, FALSE, bGray, FALSE, FALSE, FALSE, 255);
          pImages->EndDrawImages(ds);
        }
      }
    }
  }
  // The old font goes back into the device context because GDI objects must not stay selected in a
  // context that others go on using.
  pDC->SelectObject(pOldFont);
}

void CKitButton::Repaint(BOOL bNow) {
  if (!GetSafeHwnd()) return;
  // TRUE paints before returning, while the default only marks the window for the next WM_PAINT.
  if (bNow)
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  else
    Invalidate();
}

// ---- Mouse and keys --------------------------------------------------------------------------------------------

void CKitButton::NotifyParentClicked() {
  // SendMessage returns only after the parent has handled the click, so the button may be gone by
  // then. Callers must not touch members afterwards without checking.
  CWnd* pParent = GetParent();
  if (pParent) pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

void CKitButton::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_bResponseOnButtonDown) {
    NotifyParentClicked();
    if (!::IsWindow(m_hWnd)) return;
  } else {
    // The flags are set apart because they change separately later: dragging out clears the pushed
    // flag but not the one saying that the press began inside.
    m_bPushed = TRUE;
    m_bClickedInside = TRUE;
    m_bHighlighted = TRUE;
    if (!m_bCaptured) {
      SetCapture();
      m_bCaptured = TRUE;
    }
    Repaint();
    // A delay of 0 means no auto-repeat. OnTimer sends a click on each tick as long as the button
    // is held under the mouse.
    if (m_nAutoRepeatTimeDelay > 0) SetTimer(kAutoRepeatTimer, m_nAutoRepeatTimeDelay, nullptr);
  }
  CButton::OnLButtonDown(nFlags, point);
}

void CKitButton::OnLButtonUp(UINT nFlags, CPoint point) {
  // Worked out before the flags are cleared on the next line. A press dragged off the button has
  // lost its pushed flag and so changes no check state.
  const BOOL bClicked = m_bPushed && m_bClickedInside && m_bHighlighted;
  m_bPushed = m_bClickedInside = m_bHighlighted = FALSE;
  // Kept in a local because a click handler may destroy the window, and the checks below must not
  // depend on the member.
  const HWND hwnd = m_hWnd;
  // The check state changes before the click is reported, so a parent that asks for it in its
  // handler gets the new value. A radio button that is already checked stays checked.
  if (bClicked && m_bAutoCheck) {
    if (m_bCheckButton) {
      m_bChecked = !m_bChecked;
    } else if (m_bRadioButton && !m_bChecked) {
      m_bChecked = TRUE;
      UncheckRadioGroup();
    }
  }
  // After a double click the release reports the click itself, so two quick clicks don't lose the
  // second one.
  if (m_bWasDblClk) {
    m_bWasDblClk = FALSE;
    NotifyParentClicked();
    if (!::IsWindow(hwnd)) return;
  }
  Repaint();
  CButton::OnLButtonUp(nFlags, point);
  if (!::IsWindow(hwnd)) return;
  if (m_bCaptured || ::GetCapture() == m_hWnd) {
    ::ReleaseCapture();
    m_bCaptured = FALSE;
  }
  KillTimer(kAutoRepeatTimer);
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
    m_pToolTip->Pop();
    CString strText;
    m_pToolTip->GetText(strText, this);
    m_pToolTip->UpdateTipText(strText, this);
  }
}

void CKitButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The second press of a fast pair arrives as a double click instead of a button-down, so it has
  // to set the same pressed state here. The flag set at the end is used up by OnLButtonUp.
  m_bPushed = m_bClickedInside = m_bHighlighted = TRUE;
  Repaint();
  CButton::OnLButtonDblClk(nFlags, point);
  m_bWasDblClk = TRUE;
}

void CKitButton::OnMouseMove(UINT nFlags, CPoint point) {
  m_bHover = FALSE;
  const BOOL bLButton = (nFlags & MK_LBUTTON) != 0;
  // A plain 3D button looks the same with the mouse over it, so without theming it is tracked only
  // while the left button is down.
  if (bLButton || m_nFlatStyle != BUTTONSTYLE_3D || IsThemed()) {
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.PtInRect(point)) {
      m_bHover = TRUE;
      if (!m_bHighlighted) {
        m_bHighlighted = TRUE;
        Repaint();
      }
      // Coming back with the button still held presses it again, but only if the press began here;
      // a drag started elsewhere has no effect.
      if (bLButton && m_bClickedInside && !m_bPushed) {
        m_bPushed = TRUE;
        Repaint();
      }
      // Capture is taken for mere hovering too. It keeps mouse moves coming after the pointer has
      // left, which is how the highlight is switched off again below.
      if (!m_bCaptured) {
        SetCapture();
        m_bCaptured = TRUE;
        Repaint(TRUE);
      }
    } else {
      if (bLButton) {
        if (m_bPushed) {
          m_bPushed = FALSE;
          Repaint();
        }
      } else if (m_bHighlighted) {
        m_bHighlighted = FALSE;
        Repaint();
      }
      const UINT kAnyButtonOrKey = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL;
      // Capture is kept while a mouse button, Shift or Ctrl is down, so a press dragged outside
      // still gets its release. The first move outside without any of them gives it up.
      if (!(nFlags & kAnyButtonOrKey) && m_bCaptured) {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
        Repaint();
      }
    }
  }
  CButton::OnMouseMove(nFlags, point);
}

void CKitButton::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kAutoRepeatTimer) {
    // Dragging off the button pauses the repeat without stopping the timer, and clicks resume when
    // the mouse returns. The method returns right after the notification because the button may no
    // longer exist.
    if (m_bPushed && m_bHighlighted) NotifyParentClicked();
    return;
  }
  CButton::OnTimer(nIDEvent);
}

void CKitButton::OnCancelMode() {
  CButton::OnCancelMode();
  if (m_bCaptured) {
    ::ReleaseCapture();
    m_bCaptured = FALSE;
    // Reset only when this button held the capture; another window's cancel leaves the look alone.
    m_bPushed = m_bClickedInside = m_bHighlighted = m_bHover = FALSE;
    Repaint();
  }
  KillTimer(kAutoRepeatTimer);
}

void CKitButton::OnKillFocus(CWnd* pNewWnd) {
  CButton::OnKillFocus(pNewWnd);
  if (m_bCaptured) {
    ::ReleaseCapture();
    m_bCaptured = FALSE;
  }
  // Clearing the pushed flag also silences a running repeat timer, as OnTimer checks it on each
  // tick.
  m_bPushed = m_bClickedInside = m_bHighlighted = m_bHover = FALSE;
  Repaint();
}

void CKitButton::OnEnable(BOOL bEnable) {
  // A button disabled in the middle of a press would otherwise stay drawn as pressed, since a
  // disabled window gets no mouse release.
  m_bPushed = m_bClickedInside = m_bHighlighted = FALSE;
  if (m_bCaptured) {
    ::ReleaseCapture();
    m_bCaptured = FALSE;
  }
  CButton::OnEnable(bEnable);
  Repaint(TRUE);
}

void CKitButton::OnDestroy() {
  KillTimer(kAutoRepeatTimer);
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
  CButton::OnDestroy();
}

BOOL CKitButton::PreTranslateMessage(MSG* pMsg) {
  // The tooltip sees these messages before they are dispatched, and they still go on to the button
  // afterwards.
  if (m_pToolTip && m_pToolTip->GetSafeHwnd() &&
      (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP))
    m_pToolTip->RelayEvent(pMsg);

  if (pMsg->message == WM_KEYDOWN) {
    // Enter clicks the focused button and is consumed, so the dialog doesn't run its default
    // button as well. While a dialog menu is active the key is left to it.
    if (pMsg->wParam == VK_RETURN && !CKitDlgImpl::IsDialogMenuActive()) {
      NotifyParentClicked();
      return TRUE;
    }
    // Only the automatic kinds change state from the keyboard. For the others the keys pass on to
    // the base class.
    if (m_bAutoCheck && GetParent()) {
      switch (pMsg->wParam) {
        case VK_SPACE:
          if (m_bCheckButton) {
            m_bChecked = !m_bChecked;
            Repaint();
            NotifyParentClicked();
            return TRUE;
          }
          break;
        case VK_LEFT:
        case VK_UP:
          // FALSE means that no radio button was switched, for instance because this is a check
          // box, and the arrow key then keeps its usual dialog meaning.
          if (CheckNextRadio(FALSE)) return TRUE;
          break;
        case VK_RIGHT:
        case VK_DOWN:
          if (CheckNextRadio(TRUE)) return TRUE;
          break;
        default: break;
      }
    }
  }
  return CButton::PreTranslateMessage(pMsg);
}

// ---- Check state and radio groups -----------------------------------------------------------------------------

void CKitButton::SetCheckState(BOOL bChecked, BOOL bRepaint) {
  // Returning early on an unchanged state saves a repaint. The comparison is exact, so callers
  // should pass TRUE or FALSE and not some other nonzero value.
  if (m_bChecked == bChecked) return;
  m_bChecked = bChecked;
  if (bRepaint) Repaint();
}

LRESULT CKitButton::OnGetCheck(WPARAM, LPARAM) {
  // Push buttons always answer 0, even if SetCheckState has given them a checked look.
  if (!m_bCheckButton && !m_bRadioButton) return 0;
  return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT CKitButton::OnSetCheck(WPARAM fCheck, LPARAM) {
  if (!m_bCheckButton && !m_bRadioButton) return 0;
  // Any value other than BST_UNCHECKED counts as checked, including BST_INDETERMINATE, and is
  // brought down to TRUE or FALSE here.
  const BOOL bChecked = fCheck != BST_UNCHECKED;
  SetCheckState(bChecked);
  if (bChecked && m_bRadioButton) UncheckRadioGroup();
  return 0;
}

namespace {
// The sibling windows of hWnd's dialog group, in order: from the WS_GROUP window at or before
// it up to the next WS_GROUP window.
std::vector<HWND> DialogGroupOf(HWND hWnd) {
  std::vector<HWND> group;
  HWND hLeader = hWnd;
  // For siblings A, B, C and D with WS_GROUP on A and D, starting at C walks back to A and
  // collects A, B and C. If no earlier window has the style, the group starts at the first
  // sibling.
  while (!(::GetWindowLongA(hLeader, GWL_STYLE) & WS_GROUP)) {
    HWND hPrev = ::GetWindow(hLeader, GW_HWNDPREV);
    if (!hPrev) break;
    hLeader = hPrev;
  }
  for (HWND h = hLeader; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (h != hLeader && (::GetWindowLongA(h, GWL_STYLE) & WS_GROUP)) break;
    group.push_back(h);
  }
  return group;
}

CKitButton* LibraryRadio(HWND h) {
  // FromHandlePermanent finds only windows that already have a lasting object, so foreign controls
  // in the group give null and no temporary wrappers are made.
  CKitButton* pButton = DYNAMIC_DOWNCAST(CKitButton, CWnd::FromHandlePermanent(h));
  return pButton && pButton->IsRadioButton() ? pButton : nullptr;
}
}  // namespace

void CKitButton::UncheckRadioGroup() {
  // A disabled button, or one without a parent, leaves the rest of its group as it is.
  if (!GetParent() || !IsWindowEnabled()) return;
  for (HWND h : DialogGroupOf(m_hWnd)) {
    // The button itself is skipped, as its caller has just checked it. The others go through
    // SetCheckState and not BM_SETCHECK, so no further group pass is started.
    CKitButton* pButton = h != m_hWnd ? LibraryRadio(h) : nullptr;
    if (pButton && pButton->IsChecked()) pButton->SetCheckState(FALSE);
  }
}

BOOL CKitButton::CheckNextRadio(BOOL bNext) {
  CWnd* pParent = GetParent();
  if (!m_bRadioButton || !pParent) return FALSE;
  const std::vector<HWND> group = DialogGroupOf(m_hWnd);
  const int n = (int)group.size();
  const int nSelf = (int)(std::find(group.begin(), group.end(), m_hWnd) - group.begin());
  for (int k = 1; k < n; ++k) {
    // Wraps round in both directions. In a group of 4 with this button at 0, one step back is -1 %
    // 4 = -1, and adding 4 before the second modulo gives 3. Starting at k = 1 and stopping before
    // n never comes back to this button.
    const HWND h = group[(size_t)(((nSelf + (bNext ? k : -k)) % n + n) % n)];
    CKitButton* pButton = LibraryRadio(h);
    if (!pButton || !::IsWindowVisible(h) || !::IsWindowEnabled(h)) continue;
    // The nearest usable radio button is already checked, so there is nothing to switch.
    if (pButton->IsChecked()) return FALSE;
    // The message goes through the target's OnSetCheck, which unchecks the rest of the group, this
    // button included. The parent hears of it last, when check state and focus have already moved.
    pButton->SendMessage(BM_SETCHECK, BST_CHECKED);
    pButton->SetFocus();
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(pButton->GetDlgCtrlID(), BN_CLICKED), (LPARAM)h);
    return TRUE;
  }
  return FALSE;
}

// ---- Image and font messages -----------------------------------------------------------------------------------

LRESULT CKitButton::OnSetImage(WPARAM fImageType, LPARAM hImageHandle) {
  // The sender keeps its handle, hence FALSE for destroying it. Only the images of the unchecked
  // state are replaced.
  if (fImageType == IMAGE_BITMAP)
    SetImageFromBitmaps((HBITMAP)hImageHandle, FALSE, nullptr, TRUE);
  else if (fImageType == IMAGE_ICON)
    SetImageFromIcons((HICON)hImageHandle, FALSE, nullptr, FALSE, nullptr, FALSE);
  Repaint();
  return 0;
}

LRESULT CKitButton::OnGetImage(WPARAM fImageType, LPARAM) {
  if (fImageType == IMAGE_BITMAP) return (LRESULT)m_Images[0].GetImageWell();
  if (fImageType == IMAGE_ICON) return (LRESULT)m_Images[0].ExtractIcon(0);
  return 0;
}

LRESULT CKitButton::OnSetFont(WPARAM wParam, LPARAM lParam) {
  // Only the handle is stored, so the font must stay alive as long as the button is to draw with
  // it.
  m_hFont = (HFONT)wParam;
  if (lParam) Repaint();
  return Default();
}

LRESULT CKitButton::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_hFont; }
