/*
 * Implements the basic toolbar item: it holds a command id, style, label and two image indices,
 * and measures, draws, archives and drags itself. The image index passes through SetImage, which
 * also reads or updates the command manager's record for the command, so id, style, lock and
 * user-image flag have to be set before it is called. OnCalculateSize leaves the size of a label
 * below the image in fields that OnDraw later uses, so measuring comes before drawing. Calls to
 * the bars go through the hooks of g_KitToolbarServices, which are tested for null first.
 * Serialize defines one field order, used for saved states and for the drag data written by
 * PrepareDrag and read by CreateFromOleData.
 */
#include "uilib/commands/kittoolbarbutton.h"

#include <algorithm>

#include "platform/app/wnd.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/clipboard.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"

IMPLEMENT_SERIAL(CKitToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

BOOL g_bKitRecordButtonImages = TRUE;

namespace {

// The first state version whose buttons carry their visible flag (6.41).
constexpr int kVisibleFlagVersion = 0x60410;

// These masks are tested with a plain "&", so one matching bit is enough: a button that is only
// checked already counts as pushed.
constexpr UINT kMaskPushed = KIT_TBBS_CHECKED | KIT_TBBS_PRESSED;
constexpr UINT kMaskPushedOrDisabled = KIT_TBBS_CHECKED | KIT_TBBS_PRESSED | KIT_TBBS_DISABLED;
constexpr UINT kMaskCheckedDisabledIndeterminate = KIT_TBBS_CHECKED | KIT_TBBS_DISABLED | KIT_TBBS_INDETERMINATE;

CKitVisualManager* Look() { return CKitVisualManager::GetInstance(); }

// A hook that was not installed counts as the answer FALSE.
BOOL Ask(BOOL (*pfn)()) { return pfn != nullptr && pfn(); }

// Whether the archive holds (or gets) the visible flag: always while the menu hash reads or
// writes; otherwise for states of version 6.41 and later. Before any state was loaded the
// workspace has no version yet: what is saved then is the current version's form.
BOOL VisibleFlagStored() {
  // Both directions of Serialize ask this function. The answer has to be the same when a stream is
  // written and when it is read, or the bytes after the show-image flag are misread.
  if (g_menuHash.IsInUse()) return TRUE;
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr) return FALSE;
  const int nVersion = pWorkspace->GetDataVersion();
  // For example, a state of version 0x60400 has no flag, while 0x60410 and -1 (nothing loaded yet)
  // have it.
  return nVersion == -1 || nVersion >= kVisibleFlagVersion;
}

// The position, in the label without mnemonics, of the character a single "&" marks; -1 when
// there is none.
int MnemonicPosition(const CString& strText) {
  // nOut counts the characters that StripMnemonics would have produced so far. For "A&&B&C" it
  // reaches 3 at the single "&", and index 3 of the stripped "A&BC" is the marked "C".
  int nOut = 0;
  for (int i = 0; i < strText.GetLength(); ++i) {
    if (strText[i] == '&') {
      if (i + 1 < strText.GetLength() && strText[i + 1] == '&') {
        ++i;
        ++nOut;
        continue;
      }
      // An "&" at the very end marks no character, and StripMnemonics drops it as well.
      return i + 1 < strText.GetLength() ? nOut : -1;
    }
    ++nOut;
  }
  return -1;
}

// The command's tooltip: the part of its string resource after the first "\n".
CString CommandTooltip(UINT nID) {
  // A missing resource, an empty one and one without a line break all give an empty string; "Open
  // a file\nOpen" gives "Open".
  CString str;
  if (!str.LoadString(nID) || str.IsEmpty()) return CString();
  const int n = str.Find('\n');
  return n < 0 ? CString() : str.Mid(n + 1);
}

}  // namespace

CKitToolbarButton::CKitToolbarButton() { Initialize(); }

// The id, the lock and the user-image flag are stored before SetImage because it reads all three.
// Being called from a constructor, it runs this class's version even for a derived button.
CKitToolbarButton::CKitToolbarButton(UINT uiID, int iImage, LPCSTR lpszText, BOOL bUserButton, BOOL bLocked) {
  Initialize();
  m_bLocked = bLocked;
  m_nID = uiID;
  m_bUserButton = bUserButton;
  SetImage(iImage);
  m_strText = lpszText != nullptr ? lpszText : "";
  // A locked button, or one without a command, keeps the index it was given and neither consults
  // nor changes the command manager.
  if (m_nID != 0 && !m_bLocked) {
    if (GetImage() == -1) {
      if (m_bUserButton)
        m_iUserImage = GetCmdImage(m_nID, TRUE);
      else
        m_iImage = GetCmdImage(m_nID, FALSE);
    } else {
      // This record does not depend on g_bKitRecordButtonImages, unlike the one for standard
      // images in SetImage.
      GetCommandManager()->SetCmdImage(m_nID, GetImage(), m_bUserButton);
    }
  }
}

CKitToolbarButton::~CKitToolbarButton() = default;

// Shared by both constructors. Writing m_iImage directly instead of calling SetImage keeps the
// command manager out of it while the id is still 0.
void CKitToolbarButton::Initialize() {
  m_bUserButton = FALSE;
  m_nID = 0;
  m_nStyle = KIT_TBBS_BUTTON;
  m_strText.Empty();
  m_bText = FALSE;
  m_bImage = TRUE;
  m_bWrap = FALSE;
  m_bTextBelow = FALSE;
  m_strTextCustom.Empty();
  m_bDragFromCollection = FALSE;
  m_dwdItemData = 0;
  m_rect.SetRectEmpty();
  m_iImage = -1;
  m_iUserImage = -1;
  m_bLocked = FALSE;
  m_bIsHidden = FALSE;
  m_nTextBelowWidth = 0;
  m_nTextBelowHeight = 0;
  m_bDisableFill = FALSE;
  m_bExtraSize = FALSE;
  m_bHorz = TRUE;
  m_bVisible = TRUE;
  m_pWndParent = nullptr;
}

// ---- Image and copies ---------------------------------------------------------------------------

void CKitToolbarButton::SetImage(int iImage) {
  // Returning here keeps a separator's width from being recorded as a command's image and from
  // switching the label on.
  if (m_nStyle & KIT_TBBS_SEPARATOR) {
    m_iImage = iImage;  // a separator keeps its width here
    return;
  }
  if (m_bUserButton)
    m_iUserImage = iImage;
  else
    m_iImage = iImage;

  // With an id and no lock, -1 means "look it up" and any other index means "this is now the
  // command's image".
  if (!m_bLocked && m_nID != 0) {
    if (iImage == -1) {
      m_iImage = GetCmdImage(m_nID, FALSE);
      m_iUserImage = GetCmdImage(m_nID, TRUE);
      // If the chosen strip has nothing for the command, the button changes over to the other one.
      // With standard -1 and user 4, a standard button becomes a user button and GetImage answers
      // 4. If both are -1 the flag still flips, and the label fallback below takes over.
      if (m_iImage == -1 && !m_bUserButton)
        m_bUserButton = TRUE;
      else if (m_iUserImage == -1 && m_bUserButton)
        m_bUserButton = FALSE;
    } else if (g_bKitRecordButtonImages || m_bUserButton) {
      // With recording switched off, user images are still recorded; only standard ones are held
      // back.
      GetCommandManager()->SetCmdImage(m_nID, iImage, m_bUserButton);
    }
  }
  // A button without an image shows its label.
  if (GetImage() < 0) {
    // Nothing in SetImage turns these two back when an image is set later; a caller that wants the
    // image shown again has to set m_bImage itself.
    m_bImage = FALSE;
    m_bText = TRUE;
  }
}

// Id, lock, user-image flag and style come first because SetImage decides by them. The text and
// image flags come after it, so the source's values replace the fallback SetImage may have chosen.
void CKitToolbarButton::CopyFrom(const CKitToolbarButton& src) {
  m_nID = src.m_nID;
  m_bLocked = src.m_bLocked;
  m_bUserButton = src.m_bUserButton;
  m_nStyle = src.m_nStyle;
  SetImage(src.GetImage());
  m_strText = src.m_strText;
  m_bText = src.m_bText;
  m_bImage = src.m_bImage;
  m_bWrap = src.m_bWrap;
  m_strTextCustom = src.m_strTextCustom;
  m_bVisible = src.m_bVisible;
  m_dwdItemData = src.m_dwdItemData;
  // A copy does not count as dragged from the collection, even when its source does.
  m_bDragFromCollection = FALSE;
}

void CKitToolbarButton::ResetImageToDefault() {
  // The signed comparison leaves out id 0 and also ids with the top bit set, such as 0xFFFFFFFF,
  // which reads as -1.
  if (m_bUserButton || (int)m_nID <= 0) return;
  // A user tool's command is left alone, since drawing takes the icon from the tool itself.
  if (g_pUserToolsManager != nullptr && g_pUserToolsManager->ToolForCommand(m_nID) != nullptr) return;
  const KitToolbarServices& bars = g_KitToolbarServices;
  const int iImage = bars.pfnGetDefaultCmdImage != nullptr ? bars.pfnGetDefaultCmdImage(m_nID) : -1;
  if (iImage >= 0) {
    // Going through SetImage also puts the default back into the command manager's record, subject
    // to the lock and the recording switch.
    SetImage(iImage);
    return;
  }
  if (m_bImage) {
    m_bImage = FALSE;
    m_bText = TRUE;
  }
  // The button now shows text, so an empty label is filled from the command's tooltip; a label
  // already present is kept.
  if (m_strText.IsEmpty()) m_strText = CommandTooltip(m_nID);
}

// Only menuButton's label can change, and only when this button has none of its own and its
// command has a tooltip. The answer is TRUE either way.
BOOL CKitToolbarButton::ExportToMenuButton(CKitToolbarButton& menuButton) const {
  if (m_strText.IsEmpty() && m_nID != 0) {
    const CString strTip = CommandTooltip(m_nID);
    if (!strTip.IsEmpty()) menuButton.m_strText = strTip;
  }
  return TRUE;
}

// The extra-size flag is worked out again for each new parent and is FALSE without one. Measuring
// and drawing both depend on it, so a size computed for the old parent may no longer fit.
void CKitToolbarButton::OnChangeParentWnd(CWnd* pWndParent) {
  m_pWndParent = pWndParent;
  const KitToolbarServices& bars = g_KitToolbarServices;
  m_bExtraSize = pWndParent != nullptr && bars.pfnIsButtonExtraSizeAvailable != nullptr &&
                 bars.pfnIsButtonExtraSizeAvailable(pWndParent);
}

// ---- Answers ------------------------------------------------------------------------------------

BOOL CKitToolbarButton::IsStandardCommand(UINT uiCmd) {
  // The last range has no upper end, so an id of -1, seen as an unsigned number, is a standard
  // command too.
  if ((uiCmd >= 0xE110 && uiCmd <= 0xE11F) || (uiCmd >= 0xE210 && uiCmd <= 0xE21F) ||
      (uiCmd >= 0xF000 && uiCmd <= 0xF1EF) || uiCmd >= 0xFF00)
    return TRUE;
  return g_pUserToolsManager != nullptr && uiCmd == g_pUserToolsManager->GetToolsCommand();
}

BOOL CKitToolbarButton::IsEditable() { return !IsStandardCommand(m_nID); }

// "Save && E&xit" becomes "Save & Exit". Measuring and the turned text use this form; the
// horizontal label is drawn from m_strText, where DrawText handles the ampersands itself.
CString CKitToolbarButton::StripMnemonics(const CString& strText) {
  CString str;
  for (int i = 0; i < strText.GetLength(); ++i) {
    const char c = strText[i];
    if (c != '&') {
      str += c;
    } else if (i + 1 < strText.GetLength() && strText[i + 1] == '&') {
      str += '&';
      ++i;
    }
  }
  return str;
}

void CKitToolbarButton::EnableWindow(BOOL bEnable) {
  if (HWND hwnd = GetHwnd()) ::EnableWindow(hwnd, bEnable);
}

// Reads only the window's own WS_VISIBLE bit, so a hidden parent does not change the answer as it
// would with the system's IsWindowVisible.
BOOL CKitToolbarButton::IsWindowVisible() {
  HWND hwnd = GetHwnd();
  return hwnd != nullptr && (::GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// IsChild accepts descendants at any depth, so a control nested inside the button's window belongs
// to it as well.
BOOL CKitToolbarButton::IsOwnerOf(HWND hwnd) {
  HWND hwndOwn = GetHwnd();
  return hwndOwn != nullptr && hwnd != nullptr && (hwnd == hwndOwn || ::IsChild(hwndOwn, hwnd));
}

BOOL CKitToolbarButton::HasFocus() const {
  HWND hwndOwn = const_cast<CKitToolbarButton*>(this)->GetHwnd();
  HWND hwndFocus = ::GetFocus();
  return hwndOwn != nullptr && hwndFocus != nullptr && (hwndFocus == hwndOwn || ::IsChild(hwndOwn, hwndFocus));
}

BOOL CKitToolbarButton::OnToolHitTest(const CWnd* pWnd, tagTOOLINFOA* pTI) {
  const KitToolbarServices& bars = g_KitToolbarServices;
  return bars.pfnGetButtonToolTip != nullptr && bars.pfnGetButtonToolTip(const_cast<CWnd*>(pWnd), this, pTI);
}

// Walks from the head, with bFirst telling whether the last visible button passed ended a group by
// wrapping, being a separator or having a window. In "Open, separator, hidden button, this" the
// hidden one is ignored and the answer is TRUE. The customize button, and a button that is not in
// the bar's list, get FALSE.
BOOL CKitToolbarButton::IsFirstInGroup() const {
  CObList buttons;
  CKitToolbarButton* pCustomize = nullptr;
  const KitToolbarServices& bars = g_KitToolbarServices;
  if (m_pWndParent == nullptr || bars.pfnGetBarButtons == nullptr ||
      !bars.pfnGetBarButtons(m_pWndParent, buttons, &pCustomize) || pCustomize == this)
    return FALSE;
  BOOL bFirst = TRUE;
  for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitToolbarButton*>(buttons.GetNext(pos));
    if (pButton == this) return bFirst;
    if (pButton->IsVisible())
      bFirst = pButton->m_bWrap || (pButton->m_nStyle & KIT_TBBS_SEPARATOR) || pButton->GetHwnd() != nullptr;
  }
  return FALSE;
}

// The mirror of IsFirstInGroup, walking from the tail. The customize button is skipped so that the
// button in front of it can still be last, and this button's own wrap flag ends its group whatever
// follows.
BOOL CKitToolbarButton::IsLastInGroup() const {
  CObList buttons;
  CKitToolbarButton* pCustomize = nullptr;
  const KitToolbarServices& bars = g_KitToolbarServices;
  if (m_pWndParent == nullptr || bars.pfnGetBarButtons == nullptr ||
      !bars.pfnGetBarButtons(m_pWndParent, buttons, &pCustomize) || pCustomize == this)
    return FALSE;
  BOOL bLast = TRUE;
  for (POSITION pos = buttons.GetTailPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitToolbarButton*>(buttons.GetPrev(pos));
    if (pButton == pCustomize) continue;
    if (pButton == this) return bLast || m_bWrap;
    if (pButton->IsVisible()) bLast = (pButton->m_nStyle & KIT_TBBS_SEPARATOR) || pButton->GetHwnd() != nullptr;
  }
  return FALSE;
}

// ---- Measuring ----------------------------------------------------------------------------------

SIZE CKitToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  if (!m_bVisible) return CSize(0, 0);
  if (m_nStyle & KIT_TBBS_SEPARATOR) {
    // On a horizontal bar a stored 12 gives a width of 12, and 0 or less gives 8. On a vertical
    // bar the stored width is not used and the height is 8.
    const int nWidth = m_iImage > 0 ? m_iImage : 8;
    return bHorz ? CSize(nWidth, sizeDefault.cy) : CSize(sizeDefault.cx, 8);
  }
  CSize size = sizeDefault;
  const BOOL bHasImage = IsDrawImage();
  if (!bHasImage) {
    // Without an image the default cell is dropped along the bar, leaving just the look's extra
    // border, to which the label's length is added below.
    const CSize sizeExtra = m_bExtraSize ? Look()->GetButtonExtraBorder() : CSize(0, 0);
    if (bHorz)
      size.cx = sizeExtra.cx;
    else
      size.cy = sizeExtra.cy;
  }
  m_nTextBelowWidth = 0;
  m_nTextBelowHeight = 0;
  if (!m_strText.IsEmpty() && pDC != nullptr) {
    if (m_bTextBelow && bHorz) {
      // The label may wrap within three default cells. With a cell of 23 x 22 and text measuring
      // 40 x 26, the stored block is 46 wide and 26 high, and the button becomes max(23, 46) + 12
      // = 58 wide and 22 + 26 + 1 = 49 high.
      CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
      pDC->DrawText(m_strText, &rectText, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
      m_nTextBelowWidth = rectText.Width() + 6;
      m_nTextBelowHeight = rectText.Height();
      size.cx = std::max<LONG>(size.cx, rectText.Width() + 6) + 12;
      size.cy += rectText.Height() + 1;
    } else if (m_bText) {
      // A 40-pixel label beside an image in a 23-pixel cell gives 23 + 40 + 6 = 69. On a vertical
      // bar the same length is added to the height because the text is turned.
      const int nExtent = pDC->GetTextExtent(StripMnemonics(m_strText)).cx + (bHasImage ? 6 : 9);
      if (bHorz)
        size.cx += nExtent;
      else
        size.cy += nExtent;
    }
  }
  return size;
}

// ---- Drawing ------------------------------------------------------------------------------------

void CKitToolbarButton::FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight) {
  // The state passed to the look is 0 for plain, 1 for pushed and 2 for highlighted, with
  // highlighted taking precedence. While customizing, an unlocked button stays at 0 unless the Alt
  // customize mode is on.
  if (m_bDisableFill) return;
  int nState = 0;
  if (!g_bKitToolbarCustomizeMode || Ask(g_KitToolbarServices.pfnIsAltCustomizeMode) || m_bLocked) {
    if (bHighlight)
      nState = 2;
    else if (m_nStyle & kMaskPushed)
      nState = 1;
  }
  Look()->OnFillButtonInterior(pDC, this, rect, nState);
}

void CKitToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                               BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
  if (pDC == nullptr) return;
  CKitVisualManager* pLook = Look();
  m_bHorz = bHorz;
  // Set before the first call into the look, which can ask IsHighlighted while it paints, and
  // cleared at the end of the method.
  m_bHighlightedForLook = bHighlight;
  FillInterior(pDC, rect, bHighlight);

  // 2. The image size, or a user tool's icon in its place.
  CSize sizeImage = pImages != nullptr ? pImages->GetImageSize() : CSize(0, 0);
  HICON hToolIcon = nullptr;
  if (g_pUserToolsManager != nullptr && !m_bUserButton)
    if (CKitUserTool* pTool = g_pUserToolsManager->ToolForCommand(m_nID)) hToolIcon = pTool->GetIcon();

  // 3. The inner rectangle.
  CRect rectInner = rect;
  if (m_bExtraSize) {
    const CSize sizeExtra = pLook->GetButtonExtraBorder();
    rectInner.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
  }
  const int x = rectInner.left, y = rectInner.top;

  // 4. The label's length beside the image.
  const BOOL bHasImage = IsDrawImage();
  const CString strNoMnemonics = StripMnemonics(m_strText);
  // The label goes below only on a horizontal bar; on a vertical one the same button falls back to
  // a turned label, provided m_bText is set.
  const BOOL bTextBelowHorz = m_bTextBelow && bHorz;
  const BOOL bShowLabel = m_bText && !m_strText.IsEmpty() && !bTextBelowHorz;
  int nLabel = 0;
  if (bShowLabel) nLabel = pDC->GetTextExtent(strNoMnemonics).cx + (bHasImage ? 0 : 3);

  // 5. The image area and the offsets.
  int nWidth, nHeight;
  if (bTextBelowHorz) {
    nWidth = rectInner.Width();
    nHeight = sizeImage.cy + 6;
  } else if (bHorz) {
    nWidth = rectInner.Width() - nLabel;
    nHeight = rectInner.Height();
  } else {
    nWidth = rectInner.Width();
    nHeight = rectInner.Height() - nLabel;
  }
  // For a 69 x 22 button with a 40-pixel label and a 16 x 15 image, the image area is 29 wide, so
  // dx is 6, then 3 after the shift below. The image covers 3 to 19 and the label starts at 22.
  int dx = (nWidth - sizeImage.cx) / 2, dy = (nHeight - sizeImage.cy) / 2;
  int tx = 3, ty = 3;

  // 6. With a label the image moves aside and the label is centred across the bar.
  if (bShowLabel) {
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int nTextHeight = tm.tmHeight;
    if (bHorz) {
      dx -= 3;
      ty = (nHeight - nTextHeight - 1) / 2;
    } else {
      dy -= 3;
      tx = (nWidth - nTextHeight + 1) / 2;
    }
  }

  // 7. Shadow under a highlighted image.
  BOOL bShadow = bHighlight && !bCustomizeMode && !IsDroppedDown() && pLook->m_bShadowHighlightedImage &&
                 !g_KitGlobalData.IsHighContrastMode() && !(m_nStyle & kMaskPushedOrDisabled);

  // 8. The pushed offset.
  if ((m_nStyle & kMaskPushed) && !bCustomizeMode && !pLook->m_bShadowHighlightedImage &&
      pLook->IsEmbossDisabledImage()) {
    ++dx;
    ++dy;
    ++ty;
    tx += bHorz ? 1 : -1;
  }

  // 9, 10. The image.
  const BOOL bFadeInactive = !bHighlight && pLook->m_bFadeInactiveImage;
  if (bHasImage && pImages != nullptr) {
    if (hToolIcon != nullptr) {
      ::DrawIconEx(pDC->GetSafeHdc(), x + dx, y + dy, hToolIcon, sizeImage.cx, sizeImage.cy, 0, nullptr, DI_NORMAL);
    } else {
      // A pressed button is not drawn greyed, even with the disabled bit set.
      const BOOL bDisabled = (m_nStyle & KIT_TBBS_DISABLED) && !(m_nStyle & KIT_TBBS_PRESSED) && !bCustomizeMode &&
                             bGrayDisabledButtons;
      if (bShadow) {
        // The shadow is drawn first so that the image covers it. From a base of 3,3 the shadow
        // lands at 4,4 and the image at 2,2.
        pImages->DrawImage(pDC, x + dx + 1, y + dy + 1, GetImage(), FALSE, FALSE, FALSE, TRUE);
        --dx;
        --dy;
      }
      pImages->DrawImage(pDC, x + dx, y + dy, GetImage(), FALSE, bDisabled, FALSE, FALSE, bFadeInactive);
    }
  }

  // 11. The label.
  if (bShowLabel || (bTextBelowHorz && !m_strText.IsEmpty())) {
    const int nState = bHighlight ? 2 : ((m_nStyle & kMaskPushed) ? 1 : 0);
    const COLORREF clrText = pLook->GetToolbarButtonTextColor(this, nState);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    UINT uiFormat;
    if (bTextBelowHorz) {
      ty += sizeImage.cy + 3;
      // The block width measured by OnCalculateSize is centred in the button. In a button from 0
      // to 58 with a block of 46, the text runs from 6 + 3 = 9 to 52, still wide enough for the 40
      // pixels measured, so the lines break as they did then.
      rectText.left = (rect.left + rect.right - m_nTextBelowWidth) / 2 + tx;
      rectText.right = (rect.left + rect.right + m_nTextBelowWidth) / 2;
      uiFormat = DT_CENTER | DT_WORDBREAK;
    } else {
      if (bHasImage) {
        const int nLarge = Ask(g_KitToolbarServices.pfnIsLargeIcons) ? 6 : 0;
        if (bHorz)
          tx += sizeImage.cx + nLarge;
        else
          ty += sizeImage.cy + nLarge;
        rectText.left = x + tx + 3;
      } else {
        rectText.left = x + 4;
      }
      uiFormat = DT_SINGLELINE;
    }
    if (bHorz) {
      rectText.top += ty;
      if (bTextBelowHorz && m_bExtraSize) rectText.OffsetRect(0, pLook->GetButtonExtraBorder().cy / 2);
      pDC->DrawText(m_strText, &rectText, uiFormat);
    } else {
      // Turned text in the bar's vertical font, without mnemonic processing; the mnemonic is
      // underlined by a vertical line beside it.
      const CSize sizeText = pDC->GetTextExtent(strNoMnemonics);
      TEXTMETRIC tm{};
      pDC->GetTextMetrics(&tm);
      const int nTextHeight = tm.tmHeight;
      rectText = rect;
      rectText.left = (rect.left + rect.right) / 2 - nTextHeight / 2;
      // Centres the text in what remains below the image, and starts right at the offset when it
      // does not fit. With a height of 70, ty 22 and a text length of 30, the spare 18 is halved
      // and the text starts at 31.
      rectText.top += ty + std::max<int>(0, (rect.bottom - sizeText.cx - (rect.top + ty)) / 2);
      // The turned font draws from its reference point downwards with the glyphs' feet to the
      // left, so the column's right edge is the reference point and its left the feet's side.
      const UINT uiOldAlign = pDC->SetTextAlign(TA_TOP | TA_LEFT | TA_NOUPDATECP);
      pDC->TextOut(rectText.left + nTextHeight, rectText.top, strNoMnemonics);
      pDC->SetTextAlign(uiOldAlign);
      const int nMnemonic = MnemonicPosition(m_strText);
      if (nMnemonic >= 0) {
        // DT_CALCRECT only measures. DT_NOPREFIX is needed because an ampersand in the stripped
        // text is a real character. If the text before the mnemonic is 14 long and 21 with it, the
        // line runs from 14 to 21 below the start of the text.
        CRect rectBefore(0, 0, 10000, 100), rectThrough(0, 0, 10000, 100);
        const CString strBefore = strNoMnemonics.Left(nMnemonic);
        const CString strThrough = strNoMnemonics.Left(nMnemonic + 1);
        int nBefore = 0;
        if (!strBefore.IsEmpty()) {
          pDC->DrawText(strBefore, &rectBefore, DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
          nBefore = rectBefore.Width();
        }
        pDC->DrawText(strThrough, &rectThrough, DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        CPen pen(PS_SOLID, 1, clrText);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(rectText.left, rectText.top + nBefore);
        pDC->LineTo(rectText.left, rectText.top + rectThrough.Width());
        // The old pen goes back before the local one is destroyed, since a GDI object must not be
        // deleted while it is selected into a device context.
        pDC->SelectObject(pOldPen);
      }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
  }

  // 12. The border.
  if (!bCustomizeMode && HaveHotBorder() && bDrawBorder) {
    // Here pushed takes precedence over highlighted, the reverse of the order in FillInterior. A
    // disabled or indeterminate button gets no highlight border.
    if (m_nStyle & kMaskPushed)
      pLook->OnDrawButtonBorder(pDC, this, rect, 1);
    else if (bHighlight && !(m_nStyle & kMaskCheckedDisabledIndeterminate))
      pLook->OnDrawButtonBorder(pDC, this, rect, 2);
  }
  m_bHighlightedForLook = FALSE;
}

// Draws one row of the customize list and returns the width used. The show-text flag is off while
// the look is handed this button and is restored before the normal return, so a new early exit
// must restore it too.
int CKitToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
  if (pDC == nullptr) return 0;
  const BOOL bOldText = m_bText;
  m_bText = FALSE;
  CKitVisualManager* pLook = Look();
  const KitToolbarServices& bars = g_KitToolbarServices;
  CKitToolBarImages* pImages = nullptr;
  if (m_bUserButton) {
    pImages = bars.pfnGetUserImages != nullptr ? bars.pfnGetUserImages() : nullptr;
  } else {
    pImages = bars.pfnGetDefaultImages != nullptr ? bars.pfnGetDefaultImages() : nullptr;
    CKitToolBarImages* pMenuImages = bars.pfnGetMenuImages != nullptr ? bars.pfnGetMenuImages() : nullptr;
    // The menu strip replaces the standard one only when both hold the same number of images,
    // because the button's index is used in either.
    if (pImages != nullptr && pMenuImages != nullptr && pMenuImages->GetCount() == pImages->GetCount())
      pImages = pMenuImages;
  }
  const CSize sizeMenuImage = bars.pfnGetMenuImageSize != nullptr ? bars.pfnGetMenuImageSize() : CSize(16, 15);
  // With the fallback size of 16 x 15 the image column is 22 wide and the label starts at 26.
  const int nImageColumn = sizeMenuImage.cx + 6;
  CRect rectRow = rect;
  CRect rectImage(rect.left, rect.top, rect.left + nImageColumn, rect.bottom);
  const BOOL bHasImage = IsDrawImage() && pImages != nullptr;
  if (bSelected && !pLook->IsHighlightWholeMenuItem() && bHasImage) {
    pLook->OnFillButtonInterior(pDC, this, rectImage, 2);
    pLook->OnDrawButtonBorder(pDC, this, rectImage, 2);
    // The image cell has just been highlighted on its own, so the row background starts to its
    // right and does not paint over it.
    rectRow.left = rectImage.right;
  }
  const COLORREF clrText = pLook->OnFillCommandsListBackground(pDC, rectRow, bSelected);

  HICON hToolIcon = nullptr;
  if (g_pUserToolsManager != nullptr && !m_bUserButton)
    if (CKitUserTool* pTool = g_pUserToolsManager->ToolForCommand(m_nID)) hToolIcon = pTool->GetIcon();
  if (hToolIcon != nullptr) {
    ::DrawIconEx(pDC->GetSafeHdc(), rectImage.left + 3, rectImage.top + 3, hToolIcon, sizeMenuImage.cx,
                 sizeMenuImage.cy, 0, nullptr, DI_NORMAL);
  } else if (bHasImage) {
    CKitDrawState ds;
    // EndDrawImages belongs to a successful PrepareDrawImages, so it stays inside this branch.
    if (pImages->PrepareDrawImages(ds, CSize(0, 0), !bSelected && pLook->m_bFadeInactiveImage)) {
      if (bSelected && pLook->m_bShadowHighlightedImage && !g_KitGlobalData.IsHighContrastMode()) {
        pImages->DrawImage(pDC, rect.left + 4, rect.top + 4, GetImage(), FALSE, FALSE, FALSE, TRUE);
        pImages->DrawImage(pDC, rect.left + 2, rect.top + 2, GetImage());
      } else {
        pImages->DrawImage(pDC, rect.left + 3, rect.top + 3, GetImage(), FALSE, FALSE, FALSE, FALSE,
                           !bSelected && pLook->m_bFadeInactiveImage);
      }
      pImages->EndDrawImages(ds);
    }
  }

  int nWidth = nImageColumn;
  if (!m_strText.IsEmpty()) {
    CRect rectText = rect;
    rectText.left = rect.left + sizeMenuImage.cx + 10;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(m_strText, &rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    // Text wider than its space counts only up to that space: a 50-pixel label gives 22 + 50 = 72.
    nWidth += std::min<int>(pDC->GetTextExtent(StripMnemonics(m_strText)).cx, rectText.Width());
  }
  m_bText = bOldText;
  return nWidth;
}

// ---- Archive, clipboard, drag and drop ----------------------------------------------------------

void CKitToolbarButton::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsLoading()) {
    // The index waits in a local until the other fields are read, because SetImage needs the id,
    // style and user-image flag from the archive.
    int iImage = -1;
    ar >> m_nID;
    ar >> m_nStyle;
    ar >> iImage;
    ar >> m_strText;
    ar >> m_bUserButton;
    ar >> m_bDragFromCollection;
    ar >> m_bText;
    ar >> m_bImage;
    // When the stream has no flag, m_bVisible keeps the value it had.
    if (VisibleFlagStored()) ar >> m_bVisible;
    // Coming after the show-text and show-image flags, the label fallback in SetImage overrides
    // what was stored if no image is found. The call can also record the image in the command
    // manager.
    SetImage(iImage);
  } else {
    ar << m_nID;
    ar << m_nStyle;
    ar << GetImage();
    ar << m_strText;
    ar << m_bUserButton;
    ar << m_bDragFromCollection;
    ar << m_bText;
    ar << m_bImage;
    if (VisibleFlagStored()) ar << m_bVisible;
  }
}

// The module's address is part of the name, so a program whose module sits at another address
// registers a different format and does not see these buttons. The number is registered once and
// kept.
CLIPFORMAT CKitToolbarButton::GetClipboardFormat() {
  static CLIPFORMAT cf = 0;
  if (cf == 0) {
    CString strFormat;
    strFormat.Format("ZADToolbarButton%lx", (unsigned long)(ULONG_PTR)AfxGetInstanceHandle());
    cf = (CLIPFORMAT)::RegisterClipboardFormatA(strFormat);
  }
  return cf;
}

BOOL CKitToolbarButton::PrepareDrag(COleDataSource& srcItem) {
  // TRUE here means only that nothing failed: a button that cannot be stored leaves the data
  // source without data.
  if (!CanBeStored()) return TRUE;
  try {
    CSharedFile globFile(0x2002 /*GMEM_MOVEABLE | GMEM_DDESHARE*/, 4096);
    {
      // The class record comes first because CreateFromOleData needs it to choose the class. The
      // archive is closed inside its own scope so that its buffer reaches the file before the
      // memory is detached.
      CArchive ar(&globFile, CArchive::store, 4096);
      ar.WriteClass(GetRuntimeClass());
      Serialize(ar);
      ar.Close();
    }
    srcItem.CacheGlobalData(GetClipboardFormat(), globFile.Detach());
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// The caller owns the button returned. Null covers a missing format, a refused class and a read
// that throws.
CKitToolbarButton* CKitToolbarButton::CreateFromOleData(COleDataObject* pDataObject) {
  if (pDataObject == nullptr) return nullptr;
  CFile* pFile = pDataObject->GetFileData(GetClipboardFormat());
  if (pFile == nullptr) return nullptr;
  CKitToolbarButton* pButton = nullptr;
  try {
    CArchive ar(pFile, CArchive::load, 4096);
    // A class that is not a button is refused before anything is made.
    CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CKitToolbarButton));
    if (pClass != nullptr) {
      CObject* pObject = pClass->CreateObject();
      // The pointer is kept before the fields are read, so the handler below can delete a button
      // whose Serialize throws halfway.
      pButton = dynamic_cast<CKitToolbarButton*>(pObject);
      if (pButton == nullptr) {
        delete pObject;
      } else {
        // The call is virtual, so a derived button also reads the fields it appended.
        pButton->Serialize(ar);
      }
    }
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    delete pButton;
    pButton = nullptr;
  }
  // Deleted only after the try block, where the archive that uses the file has already been
  // destroyed, on both the normal and the failing path.
  delete pFile;
  return pButton;
}
