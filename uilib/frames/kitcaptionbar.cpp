/*
 * Lays out, paints and drives the caption bar through a small set of rectangles. The setters store
 * text, image or button state and call for a new layout; RecalcLayout turns that state and the
 * client size into m_rectText, m_rectImage, m_rectButton and m_rectClose. Painting, hit testing
 * and the tooltip tools then work from those rectangles, and an empty one means the element is
 * absent. Mouse handlers keep hot and pressed flags that the paint code reads, and send the
 * button's command to the owner, or to the parent if there is no owner.
 */
#include "uilib/frames/kitcaptionbar.h"

#include <algorithm>

#include "platform/app/dialog.h"
#include "platform/app/frame.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"

IMPLEMENT_DYNCREATE(CKitCaptionBar, CKitControlBar)

namespace {

// A bit, not a number: OnUpdateToolTips tests it in a mask of kinds, and the tooltip is created
// under the same value.
constexpr UINT kCaptionTipKind = 0x400;
// DT_VCENTER takes effect only together with DT_SINGLELINE, so the two belong together.
constexpr UINT kTextFlags = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
// Tooltip tool ids. OnUpdateToolTips registers them with a loop from kToolClose to kToolButton, so
// they must stay contiguous with these two at the ends.
enum { kToolClose = 1, kToolText = 2, kToolImage = 3, kToolButton = 4 };
const UINT s_uiUpdateToolTips = CKitToolTipManager::GetUpdateMessage();

// Splits a text at every 0x08; empty segments count.
std::vector<CString> SplitSegments(const CString& strText) {
  std::vector<CString> parts;
  CString part;
  for (int i = 0; i < strText.GetLength(); ++i) {
    if (strText[i] == '\b') {
      parts.push_back(part);
      part.Empty();
    } else {
      part += strText[i];
    }
  }
  // Added without a test, so the result has one part more than there are separators. "a\bb" gives
  // "a" and "b"; "\bb" gives "" and "b", which puts b at index 1 and so in bold; an empty text
  // gives one empty part.
  parts.push_back(part);
  return parts;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKitCaptionBar, CKitControlBar)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SYSCOLORCHANGE()
  ON_MESSAGE(WM_SETFONT, &CKitCaptionBar::OnSetFont)
  ON_MESSAGE(WM_GETFONT, &CKitCaptionBar::OnGetFont)
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, &CKitCaptionBar::OnMouseLeave)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONUP()
  ON_REGISTERED_MESSAGE(s_uiUpdateToolTips, &CKitCaptionBar::OnUpdateToolTips)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CKitCaptionBar::OnNeedTipText)
END_MESSAGE_MAP()

CKitCaptionBar::CKitCaptionBar() = default;

CKitCaptionBar::~CKitCaptionBar() = default;

BOOL CKitCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight, BOOL bIsMessageBarMode) {
  SetBarStyle(CBRS_ALIGN_TOP | (bIsMessageBarMode ? CBRS_HIDE_INPLACE : 0));
  m_nDefaultHeight = nHeight;
  if (!CKitControlBar::CreateEx(0, (LPCSTR) nullptr, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, uID,
                                (DWORD)0, nullptr)) {
    return FALSE;
  }
  // A docking frame takes the bar into its dock manager; under a dialog there is none, and a
  // global flag records the dialog case instead.
  if (pParentWnd) {
    if (CKitFrameDocking* pFrame = FrameDocking(pParentWnd)) {
      pFrame->AddToFrameDockManager(this);
    } else if (pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog))) {
      g_KitGlobalUtils.m_bDialogApp = TRUE;
    }
  }
  m_bIsMessageBarMode = bIsMessageBarMode;
  if (m_bIsMessageBarMode) {
    m_nBorderSize = 0;
    // The border strips are gone: the client area takes the whole window.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

int CKitCaptionBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CKitControlBar::OnCreate(lpcs) == -1) return -1;
  // Creation shares the code of the update message: passing the bar's own kind gets past the mask
  // test there.
  OnUpdateToolTips(kCaptionTipKind, 0);
  SetWindowText("Caption Bar");
  return 0;
}

void CKitCaptionBar::OnDestroy() {
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
  // The icon handle is dropped, not destroyed: it still belongs to whoever passed it to SetIcon.
  if (m_hIcon) m_hIcon = nullptr;
  CKitControlBar::OnDestroy();
}

// Rebuilds the tooltip when the mask in wParam includes the caption bar's kind, and ignores the
// message otherwise. The old control goes first, as m_pToolTip holds just one.
LRESULT CKitCaptionBar::OnUpdateToolTips(WPARAM wParam, LPARAM) {
  if (!((UINT)wParam & kCaptionTipKind)) return 0;
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
  if (!CKitToolTipManager::CreateToolTip(m_pToolTip, this, kCaptionTipKind) || !m_pToolTip) return 0;
  // Setting a maximum width also lets the tooltip break long text into several lines.
  m_pToolTip->SetMaxTipWidth(640);
  // The tools start with empty rectangles, which the mouse cannot hit; UpdateTooltips gives them
  // their real areas. The callback text makes the control ask OnNeedTipText when a tip is due, so
  // later text changes need no new registration.
  for (UINT id = kToolClose; id <= kToolButton; ++id) m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), id);
  UpdateTooltips();
  return 0;
}

// ---- Settings ----

void CKitCaptionBar::SetText(const CString& strText, CaptionElementAlignment align) {
  // Must be read before m_strText is overwritten below.
  const BOOL bWasEmpty = m_strText.IsEmpty();
  m_arTextParts = SplitSegments(strText);
  m_strText = strText;
  m_textAlignment = align;
  // The computed height depends on font, image and button label, not on the text, so replacing one
  // non-empty text by another needs just the bar's own layout and a repaint, without laying out
  // the frame again.
  if (m_nDefaultHeight == -1 && !strText.IsEmpty() && !bWasEmpty) {
    if (m_hWnd) {
      RecalcLayout();
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
  } else {
    AdjustLayout();
  }
}

CString CKitCaptionBar::GetTextToolTip() const {
  CString str;
  for (const CString& part : m_arTextParts) str += part;
  return str;
}

void CKitCaptionBar::SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch,
                               CaptionElementAlignment align) {
  // Icon and bitmap exclude each other: setting one clears the other. A null hBitmap therefore
  // leaves the bar without an image.
  m_hIcon = nullptr;
  m_Bitmap.Clear();
  if (hBitmap) {
    BITMAP bmp{};
    ::GetObjectA(hBitmap, sizeof bmp, &bmp);
    // The whole bitmap counts as a single image, which OnDrawImage later draws as index 0.
    m_Bitmap.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
    m_Bitmap.SetTransparentColor(clrTransparent);
    m_Bitmap.AddImage(hBitmap, FALSE);
  }
  m_bStretchImage = bStretch;
  m_iconAlignment = align;
  AdjustLayout();
}

void CKitCaptionBar::SetIcon(HICON hIcon, CaptionElementAlignment align) {
  m_Bitmap.Clear();
  m_hIcon = hIcon;
  m_iconAlignment = align;
  AdjustLayout();
}

void CKitCaptionBar::RemoveBitmap() {
  m_Bitmap.Clear();
  m_hIcon = nullptr;
  AdjustLayout();
}

void CKitCaptionBar::SetImageToolTip(LPCSTR lpszToolTip, LPCSTR lpszDescription) {
  // Null becomes an empty string, and an empty string makes UpdateTooltips switch the tool off.
  m_strImageToolTip = lpszToolTip ? lpszToolTip : "";
  m_strImageDescription = lpszDescription ? lpszDescription : "";
  UpdateTooltips();
}

// The label decides whether there is a button at all: with an empty one the layout leaves
// m_rectButton empty, whatever the command id.
void CKitCaptionBar::SetButton(LPCSTR lpszLabel, UINT uiCmdUI, CaptionElementAlignment align,
                               BOOL bHasDropDownArrow) {
  m_strBtnText = lpszLabel ? lpszLabel : "";
  m_uiBtnID = uiCmdUI;
  m_btnAlignnment = align;
  m_bBtnHasDropDownArrow = bHasDropDownArrow;
  AdjustLayout();
}

void CKitCaptionBar::RemoveButton() {
  m_strBtnText.Empty();
  // With the id at 0, HasButtonCommand turns false and the mouse handlers stop highlighting and
  // pressing the button.
  m_uiBtnID = 0;
  AdjustLayout();
}

void CKitCaptionBar::EnableButton(BOOL bEnable) {
  m_bBtnEnabled = bEnable;
  if (m_hWnd) {
    // A new layout is needed, not just a repaint: the 10 pixels for the drop-down arrow are
    // reserved only while the button is enabled and has a command, so its width can change.
    RecalcLayout();
    Invalidate();
  }
}

void CKitCaptionBar::SetButtonPressed(BOOL bPressed) {
  // Kept apart from the mouse's own m_bIsBtnPressed; OnDrawButton shows the button down if either
  // is set, so mouse movement does not undo this one.
  m_bIsBtnForcePressed = bPressed;
  if (m_hWnd) InvalidateRect(&m_rectButton);
}

void CKitCaptionBar::SetButtonToolTip(LPCSTR lpszToolTip, LPCSTR lpszDescription) {
  m_strButtonToolTip = lpszToolTip ? lpszToolTip : "";
  m_strButtonDescription = lpszDescription ? lpszDescription : "";
  UpdateTooltips();
}

void CKitCaptionBar::SetFlatBorder(BOOL bFlat) {
  m_bFlatBorder = bFlat;
  // RDW_FRAME is what reaches the border, since the strips lie in the non-client area.
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

CFont* CKitCaptionBar::CurrentFont() const {
  return m_hFont ? CFont::FromHandle(m_hFont) : &g_KitGlobalData.fontRegular;
}

// Size of the bitmap if there is one, else of the icon, else 0 by 0, also when the icon cannot be
// queried.
CSize CKitCaptionBar::GetImageSize() const {
  if (m_Bitmap.GetCount() > 0) return m_Bitmap.GetImageSize();
  if (!m_hIcon) return CSize(0, 0);
  ICONINFO info{};
  if (!::GetIconInfo(m_hIcon, &info)) return CSize(0, 0);
  BITMAP bmp{};
  ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bmp, &bmp);
  // A monochrome icon has no colour bitmap, and its mask holds two halves stacked on top of each
  // other: a 32 by 64 mask means a 32 by 32 icon.
  const CSize size(bmp.bmWidth, info.hbmColor ? bmp.bmHeight : bmp.bmHeight / 2);
  // GetIconInfo hands out new bitmaps that the caller must delete; as this runs on each layout,
  // keeping them would soon use up GDI handles.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return size;
}

// ---- Layout ----

void CKitCaptionBar::AdjustLayout() {
  // Settings may be made before the window exists; they are just stored until then.
  if (!m_hWnd) return;
  // The frame goes first because it may resize the bar; the rectangles are then computed from the
  // size that results.
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->RecalcLayout();
  RecalcLayout();
}

CSize CKitCaptionBar::CalcFixedLayout(BOOL, BOOL) {
  // Brings m_nCurrentHeight up to date, which works even while the client area is empty. The very
  // large width stands for as wide as the dock site allows.
  RecalcLayout();
  return CSize(32767, m_nCurrentHeight);
}

// Expects the regular font to be selected. Without separators it measures strText; otherwise it
// measures the stored segments, adding the widths and taking the greatest height.
CSize CKitCaptionBar::GetTextSize(CDC* pDC, const CString& strText) {
  if (m_arTextParts.size() <= 1) return pDC->GetTextExtent(strText);
  CSize size(0, 0);
  for (size_t i = 0; i < m_arTextParts.size(); ++i) {
    // Odd segments are bold. OnDrawText uses the same rule, and the two must agree or the
    // truncation test would compare against a wrong width.
    CFont* pOld = (i % 2) ? pDC->SelectObject(&g_KitGlobalData.fontBold) : nullptr;
    const CSize part = pDC->GetTextExtent(m_arTextParts[i]);
    if (pOld) pDC->SelectObject(pOld);
    size.cx += part.cx;
    size.cy = std::max(size.cy, part.cy);
  }
  return size;
}

// Brings rect within the client less the margins, by cutting it or, with bKeepWidth, by shifting
// it. With a client of 0 to 200 and margin 4, 150 to 230 becomes 150 to 196 when cut and 116 to
// 196 when shifted. A cut rectangle lying wholly past the right limit ends with right below left,
// which counts as empty.
void CKitCaptionBar::ClampToClient(const CRect& rectClient, CRect& rect, BOOL bKeepWidth) const {
  const int cx = rect.Width();
  const int xMin = rectClient.left + m_nMargin, xMax = rectClient.right - m_nMargin;
  const BOOL bLeftMoved = rect.left < xMin, bRightMoved = rect.right > xMax;
  if (bLeftMoved) rect.left = xMin;
  if (bRightMoved) rect.right = xMax;
  if (bKeepWidth) {
    // The left edge wins when both were out, so a shifted rectangle that is too wide still passes
    // the right limit; RecalcLayout checks for that with the image.
    if (bLeftMoved)
      rect.right = rect.left + cx;
    else if (bRightMoved)
      rect.left = rect.right - cx;
  }
}

// Trims rect horizontally so that it clears rectOther plus a gap; bLeft tells on which side of the
// other it belongs. With an offset of 4, an other of 100 to 150 blocks 96 to 154, so 120 to 200
// becomes 154 to 200 and 60 to 120 becomes 60 to 96.
void CKitCaptionBar::SeparateFrom(CRect& rect, CRect rectOther, BOOL bLeft) const {
  // Needed before inflating: an empty rectangle would otherwise grow into an obstacle 8 pixels
  // wide.
  if (rect.IsRectEmpty() || rectOther.IsRectEmpty()) return;
  rectOther.InflateRect(m_nHorzElementOffset, m_nHorzElementOffset);
  const BOOL bLeftInside = rect.left >= rectOther.left && rect.left < rectOther.right;
  const BOOL bRightInside = rect.right > rectOther.left && rect.right <= rectOther.right;
  if (bLeftInside && bRightInside) {
    rect.right = rect.left;  // inside it: nothing left
  } else if (bLeftInside) {
    rect.left = rectOther.right;
  } else if (bRightInside) {
    rect.right = rectOther.left;
  } else if (rect.left < rectOther.left && rect.right > rectOther.right) {
    // Covering it: only the part on its own side stays.
    if (bLeft)
      rect.right = rectOther.left;
    else
      rect.left = rectOther.right;
  }
  // What remains may lie on the wrong side of the other element; it is then reduced to zero width
  // rather than shown out of order.
  if (bLeft ? rect.left >= rectOther.right : rect.right <= rectOther.left) rect.right = rect.left;
}

// Computes the bar height, then places the elements in two passes: first the left and right ones,
// while centred ones just shift a shared start point, then the centred ones and a final clipping.
// Exits after the font is selected must put the old one back.
void CKitCaptionBar::RecalcLayout() {
  // A screen DC, so text can be measured before the bar has a window.
  CClientDC dc(nullptr);
  CFont* pOldFont = dc.SelectObject(CurrentFont());
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  const CSize sizeImage = GetImageSize();
  if (m_nDefaultHeight == -1) {
    // With tmHeight 13, border 4, margin 4 and no image, the height is 4 + 8 + 15 = 27. In
    // message-bar mode with a button and border 0 it is 0 + 8 + 25 = 33, plus the 8 added below:
    // 41.
    const int cyText = tm.tmHeight + ((m_bIsMessageBarMode && !m_strBtnText.IsEmpty()) ? 12 : 2);
    m_nCurrentHeight = m_nBorderSize + 2 * m_nMargin + std::max<int>(cyText, sizeImage.cy);
  } else {
    m_nCurrentHeight = m_nDefaultHeight;
  }
  // Room for the 4 pixels taken off the top and bottom of the client further down; a fixed height
  // gets it too.
  if (m_bIsMessageBarMode) m_nCurrentHeight += 8;

  CRect rectClient;
  if (m_hWnd) GetClientRect(&rectClient);
  // No area to lay out yet, but the height above is already valid for CalcFixedLayout.
  if (rectClient.IsRectEmpty()) {
    dc.SelectObject(pOldFont);
    return;
  }

  m_rectClose.SetRectEmpty();
  if (m_bIsMessageBarMode) {
    CSize glyph;
    GetMenuGlyphSize(glyph);
    // Flush with the right edge. With a client 400 wide and a glyph 9 wide, the button spans 383
    // to 400 and the other elements get 4 to 379.
    m_rectClose = CRect(rectClient.right - glyph.cx - 8, rectClient.top + 4, rectClient.right,
                        rectClient.top + 4 + glyph.cy + 8);
    rectClient.DeflateRect(4, 4);
    rectClient.right -= m_rectClose.Width();
  }

  // xLeft and xRight are the next free positions from either side and move inwards as elements are
  // placed.
  int xLeft = rectClient.left + m_nMargin;
  int xRight = rectClient.right - m_nMargin;
  // Start of the centred row: each centred element moves it left by half its width. In a client of
  // 0 to 400, a centred image of 16 and text of 100 give 200 - 8 - 50 = 142, so the image takes
  // 142 to 158 and the text starts at 162.
  int xCenter = rectClient.CenterPoint().x;
  const int yCenter = rectClient.CenterPoint().y;
  // Which side of its neighbour an element belongs to; SeparateFrom needs this when they collide.
  // TRUE is already right for a right-aligned neighbour.
  BOOL bTextLeftOfImage = TRUE, bButtonLeftOfImage = TRUE, bTextLeftOfButton = TRUE;
  CRect rectText, rectButton, rectImage;

  // The image.
  const BOOL bHasImage = m_hIcon != nullptr || m_Bitmap.GetCount() > 0;
  m_rectImage.SetRectEmpty();
  if (bHasImage) {
    rectImage.top = sizeImage.cy < rectClient.Height() ? yCenter - sizeImage.cy / 2 : rectClient.top + m_nMargin;
    // Stretching goes down to the lower margin and leaves the width alone.
    rectImage.bottom = m_bStretchImage ? rectClient.bottom - m_nMargin : rectImage.top + sizeImage.cy;
    switch (m_iconAlignment) {
      case KIT_CAPTION_LEFT:
        rectImage.left = xLeft;
        rectImage.right = xLeft + sizeImage.cx;
        xLeft = rectImage.right + m_nHorzElementOffset;
        bTextLeftOfImage = bButtonLeftOfImage = FALSE;
        break;
      case KIT_CAPTION_RIGHT:
        rectImage.right = xRight;
        rectImage.left = xRight - sizeImage.cx;
        xRight = rectImage.left - m_nHorzElementOffset;
        break;
      case KIT_CAPTION_CENTER:
        xCenter -= sizeImage.cx / 2;
        // Around a centred image, left-aligned elements stay on its left and the others go to its
        // right.
        bButtonLeftOfImage = m_btnAlignnment == KIT_CAPTION_LEFT;
        bTextLeftOfImage = m_textAlignment == KIT_CAPTION_LEFT;
        break;
      default:
        dc.SelectObject(pOldFont);
        return;
    }
  }

  // The button.
  m_rectButton.SetRectEmpty();
  // In message-bar mode a left-aligned button follows a left-aligned text instead of preceding it,
  // so its place is known only once the text is measured.
  BOOL bButtonAfterText = FALSE;
  int cxButton = 0;
  if (!m_strBtnText.IsEmpty()) {
    // These additions mirror the insets in OnDrawButton; if they drift apart, the label ends in an
    // ellipsis. A label 50 wide gives 58, in message-bar mode 78, and with the arrow 88.
    cxButton = dc.GetTextExtent(m_strBtnText).cx + 2 * m_nHorzElementOffset;
    if (m_bIsMessageBarMode) cxButton += 20;
    if (HasButtonCommand() && m_bBtnHasDropDownArrow) cxButton += 10;
    rectButton.top = rectClient.top + (m_bIsMessageBarMode ? 5 : 0);
    rectButton.bottom = rectClient.bottom - (m_bIsMessageBarMode ? 5 : 0);
    switch (m_btnAlignnment) {
      case KIT_CAPTION_LEFT:
        if (m_bIsMessageBarMode && m_textAlignment == KIT_CAPTION_LEFT) {
          bButtonAfterText = TRUE;
          bTextLeftOfButton = TRUE;
        } else {
          rectButton.left = xLeft;
          rectButton.right = xLeft + cxButton;
          xLeft = rectButton.right + m_nHorzElementOffset;
          bTextLeftOfButton = FALSE;
        }
        break;
      case KIT_CAPTION_RIGHT:
        rectButton.right = xRight;
        rectButton.left = xRight - cxButton;
        xRight = rectButton.left - m_nHorzElementOffset;
        break;
      case KIT_CAPTION_CENTER:
        xCenter -= cxButton / 2;
        bTextLeftOfButton = m_textAlignment == KIT_CAPTION_LEFT;
        break;
      default:
        dc.SelectObject(pOldFont);
        return;
    }
  }

  // The text.
  m_rectText.SetRectEmpty();
  CSize sizeText(0, 0);
  if (!m_strText.IsEmpty()) {
    sizeText = GetTextSize(&dc, m_strText);
    rectText.top = yCenter - sizeText.cy / 2;
    rectText.bottom = rectText.top + sizeText.cy;
    switch (m_textAlignment) {
      case KIT_CAPTION_LEFT:
        rectText.left = xLeft;
        rectText.right = xLeft + sizeText.cx;
        // Leaves two margins before a button that follows the text.
        xLeft += sizeText.cx + 2 * m_nMargin;
        break;
      case KIT_CAPTION_RIGHT:
        rectText.right = xRight;
        rectText.left = xRight - sizeText.cx;
        break;
      case KIT_CAPTION_CENTER:
        xCenter -= sizeText.cx / 2;
        break;
      default:
        dc.SelectObject(pOldFont);
        return;
    }
    // A centred text has no horizontal position yet; it is clamped when it gets one below.
    if (m_textAlignment != KIT_CAPTION_CENTER) ClampToClient(rectClient, rectText, FALSE);
  }

  // Centred elements and the button after the text, from the centre cursor on.
  if (bHasImage && m_iconAlignment == KIT_CAPTION_CENTER) {
    rectImage.left = xCenter;
    rectImage.right = xCenter + sizeImage.cx;
    xCenter = rectImage.right + m_nHorzElementOffset;
  }
  if (!m_strBtnText.IsEmpty()) {
    if (bButtonAfterText) {
      rectButton.left = xLeft;
      rectButton.right = xLeft + cxButton;
      // After a long text the button slides back to the margin at full width; the separation step
      // below then shortens the text.
      if (rectButton.right > rectClient.right - m_nMargin) {
        rectButton.right = rectClient.right - m_nMargin;
        rectButton.left = rectButton.right - cxButton;
      }
    } else if (m_btnAlignnment == KIT_CAPTION_CENTER) {
      rectButton.left = xCenter;
      rectButton.right = xCenter + cxButton;
      xCenter = rectButton.right + m_nHorzElementOffset;
    }
  }
  if (!m_strText.IsEmpty() && m_textAlignment == KIT_CAPTION_CENTER) {
    rectText.left = xCenter;
    rectText.right = xCenter + sizeText.cx;
    ClampToClient(rectClient, rectText, FALSE);
  }

  // Clipping: nothing leaves the client less the margins, nothing overlaps.
  if (bHasImage) {
    // The image has priority: the button gives way to it, and the text to both. An unstretched
    // image is shifted whole, a stretched one may be narrowed.
    ClampToClient(rectClient, rectImage, !m_bStretchImage);
    if (rectImage.left < rectClient.left + m_nMargin || rectImage.right > rectClient.right - m_nMargin) {
      rectImage.SetRectEmpty();  // wider than the client: not drawn
    }
    m_rectImage = rectImage;
  }
  CRect rectButtonWork = rectButton;
  if (!m_strBtnText.IsEmpty()) {
    SeparateFrom(rectButtonWork, m_rectImage, bButtonLeftOfImage);
    ClampToClient(rectClient, rectButtonWork, FALSE);
    m_rectButton = rectButton;
    // The button is left out when image, full button width and margins do not fit together: with a
    // client of 200, an image of 100 and a button of 95, 100 + 95 + 8 = 203 is too much.
    if (m_rectImage.Width() + cxButton + 2 * m_nMargin > rectClient.Width()) m_rectButton.SetRectEmpty();
    else m_rectButton = rectButtonWork;
  }
  if (!m_strText.IsEmpty()) {
    SeparateFrom(rectText, m_rectImage, bTextLeftOfImage);
    SeparateFrom(rectText, m_rectButton, bTextLeftOfButton);
    m_rectText = rectText;
  }
  m_rectTextFull = CRect(m_rectText.TopLeft(), sizeText);
  // True also when the text was squeezed out altogether; it decides whether the text tool is
  // active.
  m_bTextIsTruncated = !m_strText.IsEmpty() && m_rectText.Width() < sizeText.cx;
  dc.SelectObject(pOldFont);
  UpdateTooltips();
}

void CKitCaptionBar::UpdateTooltips() {
  // The layout can run before the tooltip is created or after it is deleted.
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd()) return;
  m_pToolTip->SetToolRect(this, kToolClose, m_rectClose);
  // An empty rectangle turns a tool off: the text tip is for truncated text, the image and button
  // tips need a text of their own.
  m_pToolTip->SetToolRect(this, kToolText, m_bTextIsTruncated ? m_rectText : CRect(0, 0, 0, 0));
  m_pToolTip->SetToolRect(this, kToolImage, m_strImageToolTip.IsEmpty() ? CRect(0, 0, 0, 0) : m_rectImage);
  m_pToolTip->SetToolRect(this, kToolButton, m_strButtonToolTip.IsEmpty() ? CRect(0, 0, 0, 0) : m_rectButton);
}

BOOL CKitCaptionBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/) {
  // The map entry covers the whole id range, so the sender is checked; FALSE leaves foreign
  // notifications to other handlers.
  if (!m_pToolTip || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd()) return FALSE;
  // Static because the tooltip control reads lpszText after this handler has returned.
  static CString s_strTipText;  // one buffer for every caption bar
  CString strDescr;
  switch (pNMH->idFrom) {
    case kToolClose:
      s_strTipText.LoadString(16032);
      break;
    case kToolText:
      s_strTipText = GetTextToolTip();
      break;
    case kToolImage:
      s_strTipText = m_strImageToolTip;
      strDescr = m_strImageDescription;
      break;
    case kToolButton:
      s_strTipText = m_strButtonToolTip;
      strDescr = m_strButtonDescription;
      break;
    default:
      s_strTipText.Empty();
  }
  if (s_strTipText.IsEmpty()) return TRUE;
  auto* pTTT = reinterpret_cast<NMTTDISPINFOA*>(pNMH);
  if (!strDescr.IsEmpty()) {
    // A plain tooltip control has no place for a description and shows the main text alone.
    if (auto* pKitTip = DYNAMIC_DOWNCAST(CKitToolTipCtrl, m_pToolTip)) pKitTip->SetDetailText(strDescr);
  }
  pTTT->lpszText = const_cast<LPSTR>((LPCSTR)s_strTipText);
  return TRUE;
}

BOOL CKitCaptionBar::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      // The tooltip follows the mouse through these relayed messages; the bar still handles them
      // as usual.
      if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
      break;
  }
  return CKitControlBar::PreTranslateMessage(pMsg);
}

// ---- Painting ----

void CKitCaptionBar::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp) {
  // Reserves the top and bottom strips that OnNcPaint fills: with a border of 4, a window from 0
  // to 30 gets a client from 4 to 26.
  lpncsp->rgrc[0].top += m_nBorderSize;
  lpncsp->rgrc[0].bottom -= m_nBorderSize;
}

void CKitCaptionBar::OnNcPaint() {
  if (m_nBorderSize <= 0) return;
  CWindowDC dc(this);
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  CRect rectClient;
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  // A window DC has its origin at the window's corner, not the client's, so both rectangles are
  // moved into window coordinates.
  rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
  // Keeps the border drawing off the client area.
  dc.ExcludeClipRect(&rectClient);
  rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
  OnDrawBorder(&dc, CRect(rectWindow.left, rectWindow.bottom - m_nBorderSize, rectWindow.right, rectWindow.bottom));
  OnDrawBorder(&dc, CRect(rectWindow.left, rectWindow.top, rectWindow.right, rectWindow.top + m_nBorderSize));
}

void CKitCaptionBar::OnDrawBorder(CDC* pDC, CRect rect) {
  // Pushes the left and right ends past the window edges, so any side lines the look draws there
  // are clipped.
  rect.InflateRect(2, 0);
  CKitVisualManager::GetInstance()->OnDrawCaptionBarBorder(pDC, &m_look, rect, m_clrBarBorder, m_bFlatBorder);
}

// OnPaint fills the whole client itself; erasing first would just add flicker.
BOOL CKitCaptionBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitCaptionBar::OnPaint() {
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  CDC* pDC = &memDC.GetDC();
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  CRect rectClient;
  GetClientRect(&rectClient);
  OnDrawBackground(pDC, rectClient);

  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  // A colour of -1 means none was set, and the look supplies its own.
  const COLORREF clrOldText =
      pDC->SetTextColor(m_clrBarText != (COLORREF)-1 ? m_clrBarText : pLook->GetCaptionBarTextColor(&m_look));
  CFont* pOldFont = pDC->SelectObject(CurrentFont());

  if (!m_rectButton.IsRectEmpty()) OnDrawButton(pDC, m_rectButton, m_strBtnText, m_bBtnEnabled);
  if (!m_rectText.IsRectEmpty()) OnDrawText(pDC, m_rectText, m_strText);
  if (!m_rectImage.IsRectEmpty()) OnDrawImage(pDC, m_rectImage);

  if (!m_rectClose.IsRectEmpty()) {
    const COLORREF clr = pLook->OnFillCaptionBarButton(pDC, &m_look, m_rectClose, m_bIsCloseBtnPressed,
                                                       m_bIsCloseBtnHighlighted, FALSE, FALSE, TRUE);
    // The close glyph follows the text colour from the look: white if all three channels exceed
    // 192, else black. The -1 test matters, because its channels would read as 255 and pass for
    // white.
    const BOOL bWhite = clr != (COLORREF)-1 && GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192;
    CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdClose, m_rectClose,
                                 bWhite ? CKitMenuGlyphs::ImageWhite : CKitMenuGlyphs::ImageBlack);
    pLook->OnDrawCaptionBarButtonBorder(pDC, &m_look, m_rectClose, m_bIsCloseBtnPressed, m_bIsCloseBtnHighlighted,
                                        FALSE, FALSE, TRUE);
  }
  pDC->SelectObject(pOldFont);
  pDC->SetTextColor(clrOldText);
  pDC->SetBkMode(nOldMode);
}

void CKitCaptionBar::OnDrawBackground(CDC* pDC, CRect rect) {
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  pLook->OnFillBarBackground(pDC, this, rect, rect);
  if (m_bIsMessageBarMode) {
    CRect rectInfo = rect;
    // Must match the insets in RecalcLayout, or the elements would sit off the information area.
    rectInfo.DeflateRect(4, 4);
    rectInfo.right -= m_rectClose.Width();
    pLook->OnDrawCaptionBarInfoArea(pDC, &m_look, rectInfo);
  }
}

// Draws the segments one after another, alternating fonts; each gets the rest of the row, so the
// one that reaches the right edge ends in an ellipsis.
void CKitCaptionBar::OnDrawText(CDC* pDC, CRect rect, const CString& strText) {
  if (m_arTextParts.size() <= 1) {
    pDC->DrawText(strText, &rect, kTextFlags);
    return;
  }
  CRect rectPart = rect;
  for (size_t i = 0; i < m_arTextParts.size() && rectPart.left < rect.right; ++i) {
    // Skipped without renumbering, so the later segments keep their font.
    if (m_arTextParts[i].IsEmpty()) continue;
    CFont* pOld = (i % 2) ? pDC->SelectObject(&g_KitGlobalData.fontBold) : nullptr;
    CString part = m_arTextParts[i];
    pDC->DrawText(part, &rectPart, kTextFlags);
    // Measured before the old font is restored, as the advance must match the font just drawn
    // with.
    rectPart.left += pDC->GetTextExtent(part).cx;
    if (pOld) pDC->SelectObject(pOld);
  }
}

void CKitCaptionBar::OnDrawImage(CDC* pDC, CRect rect) {
  if (m_hIcon) {
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
    return;
  }
  if (m_Bitmap.GetCount() <= 0) return;
  CKitDrawState ds;
  // EndDrawImages is owed only after a successful prepare.
  if (!m_Bitmap.PrepareDrawImages(ds, rect.Size())) return;
  m_Bitmap.DrawImage(pDC, rect.left, rect.top, 0);
  m_Bitmap.EndDrawImages(ds);
}

void CKitCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled) {
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  const BOOL bPressed = m_bIsBtnPressed || m_bIsBtnForcePressed;
  const COLORREF clrText = pLook->OnFillCaptionBarButton(pDC, &m_look, rect, bPressed, m_bIsBtnHighlighted,
                                                         !bEnabled, m_bBtnHasDropDownArrow, FALSE);
  // Either way clrOld holds the colour from before the button, so the restore at the end keeps the
  // bar text, which is painted next, unaffected.
  const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
  CRect rectText = rect;
  rectText.DeflateRect(m_nHorzElementOffset, 0);
  if (m_bIsMessageBarMode) rectText.DeflateRect(10, 0);
  const BOOL bArrow = HasButtonCommand() && m_bBtnHasDropDownArrow;
  if (bArrow) rectText.right -= 10;
  CString text = strButton;
  pDC->DrawText(text, &rectText, kTextFlags);
  if (HasButtonCommand()) {
    if (bArrow) {
      // Midway between the label area and the button edge: with a right edge of 100 outside
      // message-bar mode the label ends at 86, so x is 93. With a bottom of 30, y is 20 and the
      // triangle is (90,20), (96,20), (93,23).
      const int x = (rectText.right + rect.right) / 2;
      const int y = rect.bottom - m_nMargin - 6;
      CBrush brush(pDC->GetTextColor());
      CBrush* pOldBrush = pDC->SelectObject(&brush);
      CPen* pOldPen = (CPen*)pDC->SelectStockObject(NULL_PEN);
      const POINT pts[3] = {{x - 3, y}, {x + 3, y}, {x, y + 3}};
      const int nOldFill = pDC->SetPolyFillMode(WINDING);
      pDC->Polygon(pts, 3);
      pDC->SetPolyFillMode(nOldFill);
      pDC->SelectObject(pOldPen);
      pDC->SelectObject(pOldBrush);
    }
    pLook->OnDrawCaptionBarButtonBorder(pDC, &m_look, rect, bPressed, m_bIsBtnHighlighted, !bEnabled,
                                        m_bBtnHasDropDownArrow, FALSE);
  }
  pDC->SetTextColor(clrOld);
}

// ---- Messages ----

void CKitCaptionBar::OnSize(UINT nType, int cx, int cy) {
  CKitControlBar::OnSize(nType, cx, cy);
  // Right-aligned and centred elements move with the width, hence also the full repaint.
  RecalcLayout();
  Invalidate();
}

LRESULT CKitCaptionBar::OnSetFont(WPARAM wParam, LPARAM) {
  // The bar keeps the handle without owning it, so the font must outlive its use here; null
  // returns to the shared regular font.
  m_hFont = (HFONT)wParam;
  AdjustLayout();
  return 0;
}

LRESULT CKitCaptionBar::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_hFont; }

void CKitCaptionBar::OnMouseMove(UINT nFlags, CPoint point) {
  CKitControlBar::OnMouseMove(nFlags, point);
  if (HasButtonCommand()) {
    const BOOL bHot = m_rectButton.PtInRect(point);
    // Repaints only on a change of state, not on each move.
    if (bHot != m_bIsBtnHighlighted) {
      m_bIsBtnHighlighted = bHot;
      // Dragging off the button clears the pressed state, so a release outside sends nothing;
      // coming back with the mouse button held presses it again.
      m_bIsBtnPressed = (nFlags & MK_LBUTTON) && bHot;
      InvalidateRect(&m_rectButton);
      UpdateWindow();
    }
  }
  if (!m_rectClose.IsRectEmpty()) {
    const BOOL bHot = m_rectClose.PtInRect(point);
    if (bHot != m_bIsCloseBtnHighlighted) {
      m_bIsCloseBtnHighlighted = bHot;
      m_bIsCloseBtnPressed = (nFlags & MK_LBUTTON) && bHot;
      InvalidateRect(&m_rectClose);
      UpdateWindow();
    }
  }
  // A leave request is good for one WM_MOUSELEAVE, so OnMouseLeave clears the flag and the next
  // move asks again.
  if (!m_bTracked) {
    m_bTracked = TRUE;
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    TrackMouseLeave(&tme);
  }
}

LRESULT CKitCaptionBar::OnMouseLeave(WPARAM, LPARAM) {
  m_bTracked = FALSE;
  if (m_bIsBtnPressed || m_bIsBtnHighlighted) {
    // Dropping the pressed state too keeps a later release from being taken as a click.
    m_bIsBtnPressed = m_bIsBtnHighlighted = FALSE;
    InvalidateRect(&m_rectButton);
    UpdateWindow();
  }
  if (m_bIsCloseBtnPressed || m_bIsCloseBtnHighlighted) {
    m_bIsCloseBtnPressed = m_bIsCloseBtnHighlighted = FALSE;
    InvalidateRect(&m_rectClose);
    UpdateWindow();
  }
  return 0;
}

void CKitCaptionBar::OnLButtonDown(UINT nFlags, CPoint point) {
  CKitControlBar::OnLButtonDown(nFlags, point);
  // Relies on the highlight set by OnMouseMove instead of testing the point again.
  if (HasButtonCommand() && m_bIsBtnHighlighted) {
    m_bIsBtnPressed = TRUE;
    InvalidateRect(&m_rectButton);
    // SendMessage returns only when the command is done, so the pressed look is painted before it.
    UpdateWindow();
    if (m_bBtnHasDropDownArrow) {
      CWnd* pTarget = GetOwner() ? GetOwner() : GetParent();
      if (pTarget) pTarget->SendMessage(WM_COMMAND, m_uiBtnID, 0);
    }
  }
  if (m_bIsCloseBtnHighlighted) {
    m_bIsCloseBtnPressed = TRUE;
    InvalidateRect(&m_rectClose);
    UpdateWindow();
  }
}

void CKitCaptionBar::OnLButtonUp(UINT nFlags, CPoint point) {
  CKitControlBar::OnLButtonUp(nFlags, point);
  if (m_bIsBtnPressed) {
    // Cleared and repainted before the command goes out, so the button is already up while the
    // handler runs.
    m_bIsBtnPressed = FALSE;
    InvalidateRect(&m_rectButton);
    UpdateWindow();
    // With an arrow the command was already sent on the press.
    if (!m_bBtnHasDropDownArrow) {
      CWnd* pTarget = GetOwner() ? GetOwner() : GetParent();
      if (pTarget) pTarget->SendMessage(WM_COMMAND, m_uiBtnID, 0);
    }
  } else if (m_bIsCloseBtnPressed) {
    m_bIsCloseBtnPressed = FALSE;
    InvalidateRect(&m_rectClose);
    UpdateWindow();
    // Comes last, after the close button's state is reset, so the bar does not reappear with it
    // pressed.
    ShowControlBar(FALSE, FALSE, FALSE);
  }
}

void CKitCaptionBar::OnRButtonUp(UINT nFlags, CPoint point) {
  (void)nFlags;
  CWnd* pTarget = GetOwner() ? GetOwner() : GetParent();
  // The mouse message gives client coordinates, while the popup menu message carries screen
  // coordinates, with the bar's handle in wParam.
  ClientToScreen(&point);
  if (pTarget) pTarget->SendMessage(PopupMenuMessage(), (WPARAM)GetSafeHwnd(), MAKELPARAM(point.x, point.y));
}
