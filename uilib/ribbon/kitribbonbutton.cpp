/*
 * Implements a ribbon push button that can also carry a drop-down, taken either from a Win32 menu
 * handle or from a list of owned sub-elements. OnCalcTextSize caches the label extents, the size
 * methods combine them with the image sizes, and OnAfterChangeRect picks the large or small image
 * once the rectangle is known. OnDraw works from that rectangle and also records the command and
 * menu halves that the mouse handlers test later, so hit testing depends on an earlier drawing. A
 * press or click ends in OnShowPopupMenu, which opens the drop-down, or in OnClick, which passes
 * the command on. Copies made by CopyFrom borrow icons and menu handles, and once SetOriginal has
 * linked them they take their images from the original.
 */
#include "uilib/ribbon/kitribbonbutton.h"

#include <algorithm>

#include "platform/gdi/text.h"
#include "platform/app/frame.h"
#include "platform/controls/ctlwrap.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonbuttonsgroup.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/ribbon/kitribbonseparator.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

// CopyFrom clones sub-items through their runtime class, so a button nested in another one needs
// this macro and the default constructor below.
IMPLEMENT_DYNCREATE(CKitRibbonButton, CKitBaseRibbonElement)

BOOL g_bKitRibbonMenuLook = FALSE;

namespace {

// A toolbar menu button set up for one drawing of a ribbon item as a classic menu row.
class CRibbonMenuRowButton : public CKitToolbarMenuButton {
 public:
  // Sets only the menu mode, parent window, arrow and radio state. DrawDefaultMenuRow still has to
  // fill in the ID, text, style and rectangle before the row can be drawn.
  void SetRow(CWnd* pWndParent, BOOL bMenuArrow, BOOL bRadio) {
    m_pWndParent = pWndParent;
    m_bMenuMode = TRUE;
    m_bDrawDownArrow = bMenuArrow;
    m_bIsRadio = bRadio;
  }
};

// Reads global state on each call. OnDraw clears scaleImages for a moment while drawing small
// images in menu rows, so the answer can differ within one drawing.
BOOL ImagesAreScaled() { return g_KitGlobalData.scaleImages && g_KitGlobalData.imageScale != 1.0; }

// The added 0.5 rounds the product to the nearest integer before the cast cuts it: at a scale of
// 1.25, 7 gives 8.75 + 0.5 = 9.25, hence 9.
int ScaledSize(int nSize) { return ImagesAreScaled() ? (int)(0.5 + g_KitGlobalData.imageScale * nSize) : nSize; }

// The first bytes of a title, at most nMax, never ending inside a two-byte character.
CString RibbonCutWindowTitle(const CString& strTitle, int nMax) {
  const int nLength = strTitle.GetLength();
  int nCut = 0;
  while (nCut < nLength) {
    // A lead byte counts as two only if another byte follows it, so a title that ends in a lone
    // lead byte still advances by one. With nMax 256 and a two-byte character starting at offset
    // 255, the step would reach 257, so the cut stays at 255.
    const int nStep = IsDBCSLeadByte((BYTE)strTitle[nCut]) && nCut + 1 < nLength ? 2 : 1;
    if (nCut + nStep > nMax) break;
    nCut += nStep;
  }
  return strTitle.Left(nCut);
}

}  // namespace

CKitRibbonButton::CKitRibbonButton() = default;

// A negative index means no image of that size. A large index combined with a negative small one
// also makes IsAlwaysLarge return TRUE.
CKitRibbonButton::CKitRibbonButton(UINT nID, LPCSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                                   BOOL bAlwaysShowDescription) {
  m_nID = nID;
  SetText(lpszText);
  m_nSmallImageIndex = nSmallImageIndex;
  m_nLargeImageIndex = nLargeImageIndex;
  m_bAlwaysShowDescription = bAlwaysShowDescription;
}

// With bAutoDestroyIcon set the button takes over both icons and ReleaseOwned destroys them;
// otherwise the caller must keep them alive as long as the button uses them. hIconSmall may be
// null, and DrawImage then uses hIcon at the small size.
CKitRibbonButton::CKitRibbonButton(UINT nID, LPCSTR lpszText, HICON hIcon, BOOL bAlwaysShowDescription,
                                   HICON hIconSmall, BOOL bAutoDestroyIcon, BOOL bAlphaBlendIcon) {
  m_nID = nID;
  SetText(lpszText);
  m_hIcon = hIcon;
  m_hIconSmall = hIconSmall;
  m_bAutoDestroyIcon = bAutoDestroyIcon;
  m_bAlphaBlendIcon = bAlphaBlendIcon;
  m_bAlwaysShowDescription = bAlwaysShowDescription;
}

CKitRibbonButton::~CKitRibbonButton() { ReleaseOwned(); }

// Shared by the destructor and CopyFrom. It leaves the handles null and both ownership flags off,
// so a second call finds nothing to free and a reused button starts without old resources.
void CKitRibbonButton::ReleaseOwned() {
  RemoveAllSubItems();
  if (m_bAutodestroyMenu && m_hMenu != nullptr) ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  m_bAutodestroyMenu = FALSE;
  if (m_bAutoDestroyIcon) {
    if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
    if (m_hIconSmall != nullptr) ::DestroyIcon(m_hIconSmall);
  }
  // Borrowed icons are merely forgotten here, since their owner still has to destroy them.
  m_hIcon = m_hIconSmall = nullptr;
  m_bAutoDestroyIcon = FALSE;
}

CString CKitRibbonButton::DisplayText(const CString& strText) const {
  // The text of a default panel button is kept as it is, and DrawBottomText adds DT_NOPREFIX for
  // it so that an ampersand is drawn literally.
  return IsDefaultPanelButton() ? strText : KitRibbonStripMnemonics(strText);
}

// ---- Label, tooltip and description ----

void CKitRibbonButton::SetText(LPCSTR lpszText) {
  CKitBaseRibbonElement::SetText(lpszText);
  // Zero extents mark the cache as empty, which makes OnCalcTextSize measure the new text.
  m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
  // The offsets count bytes in the raw m_strText, mnemonic marks included: "Save &As" stores 4.
  // DrawBottomText therefore cuts the raw text first and passes the pieces through DisplayText
  // afterwards.
  m_arWordIndexes.RemoveAll();
  for (int i = 0; i < m_strText.GetLength(); ++i)
    if (m_strText[i] == ' ') m_arWordIndexes.Add(i);
}

CString CKitRibbonButton::GetToolTipText() const {
  // The description already stands next to the label, so a tooltip would repeat it. In quick
  // access mode OnDraw writes neither label nor description, so there the tooltip is kept.
  if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty() && !m_bQuickAccessMode) return CString();
  return CKitBaseRibbonElement::GetToolTipText();
}

void CKitRibbonButton::SetDescription(LPCSTR lpszText) {
  CKitBaseRibbonElement::SetDescription(lpszText);
  // The description is part of the measured text only when it is shown permanently; otherwise the
  // cached extents remain valid.
  if (m_bAlwaysShowDescription) m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
}

BOOL CKitRibbonButton::IsAlwaysLarge() const {
  // A large index of 3 with a small index of -1 gives TRUE. With both at -1, as for a button built
  // from icons, the flag alone decides.
  return m_bIsAlwaysLarge || (m_nLargeImageIndex >= 0 && m_nSmallImageIndex < 0);
}

// OnCalcTextSize does not measure again while both extents are non-zero, so after a change of font
// or scale the old values would stay in use without this call.
void CKitRibbonButton::CleanUpSizes() { m_sizeTextRight = m_sizeTextBottom = CSize(0, 0); }

// ---- Sub-items ----

void CKitRibbonButton::UpdateSubItemMenuLook(CKitBaseRibbonElement* pSubItem) const {
  // A sub-item without a large image is drawn as a classic menu row unless the global switch turns
  // that off. The image size can come from the category's lists, so callers set the category
  // before they call this.
  pSubItem->m_bIsDefaultMenuLook = !g_bKitRibbonMenuLook && pSubItem->GetImageSize(FALSE) == CSize(0, 0);
}

// Takes ownership of pSubItem, which RemoveAllSubItems later deletes; a null pointer is ignored.
// An index outside the list appends: with three items, 1 inserts before the second, while 3 and -1
// both add at the end.
void CKitRibbonButton::AddSubItem(CKitBaseRibbonElement* pSubItem, int nIndex) {
  if (pSubItem == nullptr) return;
  pSubItem->SetParentCategory(m_pParent);
  UpdateSubItemMenuLook(pSubItem);
  if (nIndex < 0 || nIndex >= (int)m_arSubItems.GetSize())
    m_arSubItems.Add(pSubItem);
  else
    m_arSubItems.InsertAt(nIndex, pSubItem);
}

// Deletes the elements themselves, so sub-item pointers obtained earlier from FindByID, FindByData
// or GetElements dangle afterwards.
void CKitRibbonButton::RemoveAllSubItems() {
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) delete m_arSubItems[i];
  m_arSubItems.RemoveAll();
}

// The new handle is borrowed, because the auto-destroy flag is cleared: whoever passes the menu
// must keep it alive and destroy it. A previous menu is destroyed here if the button owned it.
void CKitRibbonButton::SetMenu(HMENU hMenu, BOOL bIsDefaultCommand, BOOL bRightAlign) {
  if (m_bAutodestroyMenu && m_hMenu != nullptr) ::DestroyMenu(m_hMenu);
  m_bAutodestroyMenu = FALSE;
  m_hMenu = hMenu;
  m_bIsDefaultCommand = bIsDefaultCommand;
  m_bRightAlignMenu = bRightAlign;
}

void CKitRibbonButton::SetImageIndex(int nIndex, BOOL bLargeImage) {
  (bLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex) = nIndex;
}

void CKitRibbonButton::SetParentRibbonBar(CKitRibbonBar* pBar) {
  CKitBaseRibbonElement::SetParentRibbonBar(pBar);
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) m_arSubItems[i]->SetParentRibbonBar(pBar);
}

void CKitRibbonButton::SetParentCategory(CKitRibbonCategory* pCategory) {
  CKitBaseRibbonElement::SetParentCategory(pCategory);
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) {
    m_arSubItems[i]->SetParentCategory(pCategory);
    // The image lists come from the category, so an item that had no large image before may have
    // one now, and its menu look has to be worked out again.
    UpdateSubItemMenuLook(m_arSubItems[i]);
  }
}

void CKitRibbonButton::ClosePopupMenu() {
  CKitBaseRibbonElement::ClosePopupMenu();
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) m_arSubItems[i]->ClosePopupMenu();
}

CKitBaseRibbonElement* CKitRibbonButton::FindByID(UINT uiCmdID) {
  // The button's own match wins, then the sub-items are searched depth first in list order. With
  // duplicate IDs the first one in that order is returned, and null means none was found.
  if (CKitBaseRibbonElement* pFound = CKitBaseRibbonElement::FindByID(uiCmdID)) return pFound;
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i)
    if (CKitBaseRibbonElement* pFound = m_arSubItems[i]->FindByID(uiCmdID)) return pFound;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonButton::FindByData(DWORD_PTR dwData) {
  if (CKitBaseRibbonElement* pFound = CKitBaseRibbonElement::FindByData(dwData)) return pFound;
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i)
    if (CKitBaseRibbonElement* pFound = m_arSubItems[i]->FindByData(dwData)) return pFound;
  return nullptr;
}

// Does not stop at a match as FindByID does, so several elements that share one command can all
// end up in the list.
void CKitRibbonButton::GetElementsByID(UINT uiCmdID, CObList& lstElements) {
  CKitBaseRibbonElement::GetElementsByID(uiCmdID, lstElements);
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) m_arSubItems[i]->GetElementsByID(uiCmdID, lstElements);
}

void CKitRibbonButton::GetElements(CObList& lstElements) {
  CKitBaseRibbonElement::GetElements(lstElements);
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) m_arSubItems[i]->GetElements(lstElements);
}

// Extra room between members of a buttons group.
int CKitRibbonButton::GroupBorderWidth(int nMembers, int nPosition) {
  if (nMembers <= 0) return 0;
  // The width depends on the group size and the position: position 2 gets 2 in a pair but 1 in a
  // group of three, where position 3 also gets 1 and other positions get 2.
  if (nMembers == 1) return 2;
  if (nMembers == 2) return nPosition == 2 ? 2 : 0;
  return nPosition == 2 || nPosition == 3 ? 1 : 2;
}

// The size methods add this to the button's width; a button outside a group adds nothing.
int CKitRibbonButton::GetGroupBorderWidth() const {
  return m_pParentGroup == nullptr ? 0 : GroupBorderWidth(m_pParentGroup->GetCount(), m_nGroupPosition);
}

// Tells whether the button is shown as a row of a panel menu. Much of the code branches on it:
// arrows point sideways, the sub-menu opens beside the row, and a mouse press does not open it.
BOOL CKitRibbonButton::GetOwnerBarState() const {
  return m_pParentMenu != nullptr && m_pParentMenu->HasRibbonPanel() && m_pParentMenu->IsRibbonPanelMenuMode();
}

CKitRibbonPanel* CKitRibbonButton::GetShowingPanel() const {
  // The button's own panel comes first, then the panel of the menu bar that shows it. The result
  // can be null, so callers have to check it.
  if (CKitRibbonPanel* pPanel = GetParentPanel()) return pPanel;
  auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenu);
  return pMenuBar != nullptr ? pMenuBar->GetPanel() : nullptr;
}

// ---- Key tips ----

CRect CKitRibbonButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu) {
  const CSize size = GetKeyTipSize(pDC);
  if (size == CSize(0, 0) || m_rect.IsRectEmpty()) return CRect(0, 0, 0, 0);
  // These are defaults that the branches below replace in part, so each branch sets only what
  // differs. The tip straddles the bottom edge: with the bottom at 66 and a tip 16 high, y is 58.
  // bIsMenu asks for the tip of the drop-down part and centres it on the right edge.
  int x = bIsMenu ? m_rect.right - size.cx / 2 : m_rect.left + 10;
  int y = m_rect.bottom - size.cy / 2;
  const BOOL bMenuMode = GetOwnerBarState();

  // The panel line: the top of the panel's caption strip.
  CRect rectPanel;
  CKitRibbonPanel* pPanel = GetShowingPanel();
  // When this is skipped, rectPanel stays empty, which also turns off the row alignment at the end
  // of the method.
  if (pPanel != nullptr && !bMenuMode && !(m_bQuickAccessMode && m_bFloatyMode)) {
    rectPanel = pPanel->GetRect();
    rectPanel.bottom -= pPanel->GetCaptionRect().Height();
    if (!rectPanel.IsRectEmpty()) y = rectPanel.bottom - size.cy / 2;
  }

  // The first matching branch wins, so the special buttons must be tested before the general large
  // and small cases.
  if (IsDefaultPanelButton() && !m_bQuickAccessMode && !m_bFloatyMode) {
    y = m_rect.bottom;
    x = m_rect.CenterPoint().x - size.cx / 2;
  } else if (IsMainButton()) {
    x = m_rect.CenterPoint().x - size.cx / 2;
    y = m_rect.CenterPoint().y - size.cy / 2;
  } else if (m_bIsLargeImage || m_bFloatyMode) {
    if (m_bTextBesideImage) {
      // Puts the right edge of the tip 4 pixels past the image width: with the left edge at 10, an
      // image 32 wide and a tip 14 wide, x is 32 and the tip ends at 46.
      if (!bIsMenu) x = m_rect.left - size.cx + GetImageSize(FALSE).cx + 4;
      y = m_rect.bottom - size.cy - 4;
    } else if (!bIsMenu) {
      x = m_rect.CenterPoint().x - size.cx / 2;
    }
  } else if (bMenuMode) {
    y = m_rect.CenterPoint().y;
  } else {
    if (m_bQuickAccessMode && !bIsMenu) {
      x = m_rect.CenterPoint().x - size.cx / 2;
      y = m_rect.CenterPoint().y;
    }
    // Small items of a panel: the top row on the panel's top edge, the middle row on its
    // centre, the bottom row on the panel line.
    if (!rectPanel.IsRectEmpty()) {
      // For a panel area from 0 to 66 the centre is 33. With a tip 16 high, an item at 22 to 44
      // spans the centre and gets y 25, one at 0 to 22 gets -8, and one at 44 to 66 keeps the
      // panel line value, 58.
      const int yCentre = rectPanel.CenterPoint().y;
      if (m_rect.top <= yCentre && m_rect.bottom > yCentre)
        y = m_rect.CenterPoint().y - size.cy / 2;
      else if (m_rect.bottom <= yCentre)
        y = m_rect.top - size.cy / 2;
    }
  }
  return CRect(CPoint(x, y), size);
}

// ---- Images ----

const CKitRibbonButton* CKitRibbonButton::ImageSource() const {
  // Goes back one step only, but GetImageSize calls itself on the result, so a chain of copies is
  // followed to its end. An original of another class leaves the button as its own source.
  if (auto* pOriginal = dynamic_cast<const CKitRibbonButton*>(m_pOriginal)) return pOriginal;
  return this;
}

CSize CKitRibbonButton::GetImageSize(BOOL bSmall) const {
  const CKitRibbonButton* pSource = ImageSource();
  if (pSource != this) return pSource->GetImageSize(bSmall);
  // A member of a group with images of its own draws its small image from the group's lists.
  if (bSmall && m_pParentGroup != nullptr && m_pParentGroup->GetImageSize() != CSize(0, 0))
    return m_nSmallImageIndex >= 0 ? m_pParentGroup->GetImageSize() : CSize(0, 0);
  // An icon takes precedence over the image indexes. Its size is the nominal 16 or 32 times the
  // scale, whatever the icon really measures, and DrawImage stretches it to match: at a scale of
  // 1.5 that is 24 or 48.
  if (m_hIcon != nullptr) {
    const int nSize = ScaledSize(bSmall ? 16 : 32);
    return CSize(nSize, nSize);
  }
  const int nIndex = bSmall ? m_nSmallImageIndex : m_nLargeImageIndex;
  if (nIndex < 0) return CSize(0, 0);
  if (m_pParent != nullptr) {
    CKitToolBarImages& images = bSmall ? m_pParent->GetSmallImages() : m_pParent->GetLargeImages();
    // An index past the end of the list counts as no image, and so does a missing category. The
    // flag is inverted because the category's method expects TRUE for the large size, while this
    // one expects TRUE for the small size.
    if (nIndex < images.GetCount()) return m_pParent->GetImageSize(!bSmall);
  }
  return CSize(0, 0);
}

void CKitRibbonButton::DrawImage(CDC* pDC, BOOL bSmall, CRect rectImage) {
  // A copy lends its rectangle and state to its original, which draws.
  auto* pOriginal = dynamic_cast<CKitRibbonButton*>(m_pOriginal);
  if (pOriginal != nullptr) {
    // The original still uses its own rectangle and disabled flag for its place on the ribbon, so
    // both are put back right after the call.
    const CRect rectSaved = pOriginal->m_rect;
    const BOOL bSavedDisabled = pOriginal->m_bIsDisabled;
    pOriginal->m_rect = m_rect;
    pOriginal->m_bIsDisabled = m_bIsDisabled;
    pOriginal->DrawImage(pDC, bSmall, rectImage);
    pOriginal->m_rect = rectSaved;
    pOriginal->m_bIsDisabled = bSavedDisabled;
    return;
  }
  // This must be the same test as in GetImageSize, and in the same order before the icon.
  // Otherwise the box would be measured for one image source and filled from another.
  if (bSmall && m_pParentGroup != nullptr && m_pParentGroup->GetImageSize() != CSize(0, 0)) {
    m_pParentGroup->DrawSubItemImage(pDC, rectImage.left, rectImage.top, this, m_nSmallImageIndex);
    return;
  }
  if (m_hIcon != nullptr) {
    HICON hIcon = bSmall && m_hIconSmall != nullptr ? m_hIconSmall : m_hIcon;
    const int nBase = bSmall ? 16 : 32;
    const int nSize = ScaledSize(nBase);
    if (m_bIsDisabled) {
      // DrawIconEx has no disabled look, so the icon passes through a temporary image list. The
      // icon is added at the unscaled size and the target size goes to PrepareDrawImages, which
      // must be paired with EndDrawImages on the same state object.
      CKitToolBarImages icon;
      icon.SetImageSize(CSize(nBase, nBase));
      icon.AddIcon(hIcon, m_bAlphaBlendIcon);
      CKitDrawState ds;
      icon.PrepareDrawImages(ds, CSize(nSize, nSize));
      icon.DrawImage(pDC, rectImage.left, rectImage.top, 0, FALSE, TRUE);
      icon.EndDrawImages(ds);
    } else {
      UINT uiFlags = DI_NORMAL;
      // A window with WS_EX_LAYOUTRTL has a mirrored device context, and DrawIconEx would flip the
      // icon in it without DI_NOMIRROR.
      CWnd* pWnd = GetParentWnd();
      if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetExStyle() & WS_EX_LAYOUTRTL))
        uiFlags |= DI_NOMIRROR;
      ::DrawIconEx(pDC->GetSafeHdc(), rectImage.left, rectImage.top, hIcon, nSize, nSize, 0, nullptr, uiFlags);
    }
    return;
  }
  if (m_pParent == nullptr || rectImage.IsRectEmpty()) return;
  m_pParent->DrawImage(pDC, rectImage, this, !bSmall, bSmall ? m_nSmallImageIndex : m_nLargeImageIndex, FALSE);
}

// ---- Layout ----

void CKitRibbonButton::OnAfterChangeRect(CDC* pDC) {
  CKitBaseRibbonElement::OnAfterChangeRect(pDC);
  if (IsMainButton()) {
    m_bIsLargeImage = TRUE;
    return;
  }
  m_bIsLargeImage = FALSE;
  // Quick access and floating buttons stay with the small image and keep the margin that
  // GetCompactSize chose.
  if (m_bQuickAccessMode || m_bFloatyMode) return;
  const CSize sizeLarge = GetImageSize(FALSE);
  const CSize sizeSmall = GetImageSize(TRUE);
  if (m_bCompactMode || m_bIntermediateMode) {
    // In the reduced layouts the small image is preferred; the large one is used only if it is the
    // only one there is.
    m_bIsLargeImage = sizeLarge != CSize(0, 0) && sizeSmall == CSize(0, 0);
  } else if (sizeLarge != CSize(0, 0)) {
    const int n32 = ScaledSize(32);
    // An icon drops back to the small size if the rectangle cannot hold the large one: at a scale
    // of 1.5 it needs 48 in both directions. Images from lists stay large whatever the rectangle.
    m_bIsLargeImage = !(m_hIcon != nullptr && (m_rect.Width() < n32 || m_rect.Height() < n32));
  }
  // The margin (5, 1) doubles as the mark of a large layout. When the button leaves that layout
  // only this value is reset to (3, 3), so a margin set to something else survives.
  if (m_bIsLargeImage)
    m_szMargin = CSize(5, 1);
  else if (m_szMargin == CSize(5, 1))
    m_szMargin = CSize(3, 3);
}

void CKitRibbonButton::OnCalcTextSize(CDC* pDC) {
  if (m_strText.IsEmpty() || IsMainButton()) {
    m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
    return;
  }
  // Both extents must be present for the cache to count. A button without a large image has a zero
  // bottom extent and is therefore measured on each call.
  if (m_sizeTextRight != CSize(0, 0) && m_sizeTextBottom != CSize(0, 0)) return;

  if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty()) {
    // OnDraw writes the label in the bold font when a description is shown, so it has to be
    // measured in that font too. The description is measured in the font already selected.
    CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontBold);
    const CSize sizeLabel = pDC->GetTextExtent(DisplayText(m_strText));
    pDC->SelectObject(pOldFont);
    const int w = sizeLabel.cx, h = sizeLabel.cy;
    // The description wraps in the narrowest width (steps of 10) that keeps it within two lines.
    int nWidth = w;
    CRect rectDescr;
    for (;;) {
      // For a label 60 wide and 13 high the widths 60, 70, 80 and so on are tried until the text
      // is at most 26 high or the width reaches 600. The upper limit ends the loop for very long
      // descriptions, and a label of zero width leaves on the first pass.
      rectDescr.SetRect(0, 0, nWidth, 10000);
      pDC->DrawText(m_strDescription, rectDescr, DT_CALCRECT | DT_WORDBREAK);
      if (rectDescr.Height() <= 2 * h || nWidth >= 10 * w) break;
      nWidth += 10;
    }
    // The height adds the label, a gap of two margins and at most two description lines: with a
    // label of 13, a margin of 3 and a description of 26 that is 13 + 6 + 26 = 45.
    m_sizeTextRight =
        CSize(std::max(w, rectDescr.Width()), h + 2 * m_szMargin.cy + std::min(2 * h, (int)rectDescr.Height()));
  } else {
    m_sizeTextRight = pDC->GetTextExtent(DisplayText(m_strText));
  }
  // The measuring pass also stores m_nWrapIndex, which the later drawing pass needs to split the
  // label.
  m_sizeTextBottom = GetImageSize(FALSE) != CSize(0, 0) ? DrawBottomText(pDC, TRUE) : CSize(0, 0);
}

CSize CKitRibbonButton::GetRegularSize(CDC* pDC) {
  // Rows added by FillWindowsMenu have no category yet. Calling the items directly hands it down
  // without working out their own menu look again, which FillWindowsMenu has set explicitly.
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) m_arSubItems[i]->SetParentCategory(m_pParent);
  if (m_bQuickAccessMode || m_bFloatyMode) return GetCompactSize(pDC);
  const CSize sizeLarge = GetImageSize(FALSE);
  // Without a large image there is nothing to build the large layout around, so the one-line
  // layout is used instead.
  if (sizeLarge == CSize(0, 0)) return GetIntermediateSize(pDC);
  if (IsMainButton()) return sizeLarge;
  const int nExtra = GetGroupBorderWidth();

  if (!m_bTextBesideImage) {
    m_szMargin = CSize(5, 1);
    int cxImage = sizeLarge.cx;
    if (IsDefaultPanelButton()) cxImage += 2 * m_szMargin.cx + 2;
    // Example for a 32 by 32 image and a label of 50 by 26: the width is the larger of 32 + 10 and
    // 50 + 5, thus 55, and the height is 33 plus the larger of 33 and 26, thus 66. The image
    // height is reserved again for the text, so a short label does not lower the button.
    int cx = std::max(cxImage + 2 * m_szMargin.cx, (int)m_sizeTextBottom.cx + 5);
    if (IsDefaultPanelButton()) cx += 2;
    if (m_bIsDefaultMenuLook) cx += 6;
    const int cy = sizeLarge.cy + 1 + std::max(sizeLarge.cy + 1, (int)m_sizeTextBottom.cy);
    return CSize(cx + nExtra, cy);
  }

  const CSize sizeImage(sizeLarge.cx + 2, sizeLarge.cy + 2);
  m_szMargin.cy = 5;
  // Three horizontal margins are needed with text (left, between, right) and two without. With a
  // 32 pixel image, a horizontal margin of 3 and a text 60 wide this gives 34 + 60 + 9 = 103, or
  // 34 + 6 = 40 for an empty label.
  int cx =
      m_strText.IsEmpty() ? sizeImage.cx + 2 * m_szMargin.cx : sizeImage.cx + m_sizeTextRight.cx + 3 * m_szMargin.cx;
  if (HasMenu()) {
    cx += GetDropDownImageWidth();
    // A split button with a label gets this extra room between its command part and its arrow.
    if (m_bIsDefaultCommand && HasValidCommand() && !m_strText.IsEmpty()) cx += m_nMenuArrowMargin;
  }
  if (m_bIsDefaultMenuLook && !m_bQuickAccessMode) cx += 6;
  return CSize(cx + nExtra, std::max((int)m_sizeTextRight.cy, (int)sizeImage.cy) + 2 * m_szMargin.cy);
}

CSize CKitRibbonButton::GetCompactSize(CDC* /*pDC*/) {
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) m_arSubItems[i]->SetParentCategory(m_pParent);
  CSize sizeSmall = GetImageSize(TRUE);
  if (IsMainButton()) return sizeSmall;
  int nExtra = 0;
  if (m_bQuickAccessMode || m_bFloatyMode) {
    m_szMargin = ImagesAreScaled() ? CSize(3, 2) : CSize(3, 3);
    // OnDraw paints a default image for such a button if it has none of its own, so a box of the
    // small size is reserved for it.
    if (sizeSmall == CSize(0, 0)) sizeSmall = CSize(ScaledSize(16), ScaledSize(16));
  } else {
    m_szMargin = CSize(3, 3);
    nExtra = GetGroupBorderWidth() + (m_bIsDefaultMenuLook ? 6 : 0);
  }
  // A split button gets more room for its arrow than a plain drop-down, since the arrow is a
  // target of its own. With an arrow width of 10 and a margin of 3, half the margin is 1, giving
  // 12 against 8.
  int nArrow = 0;
  if (HasMenu())
    nArrow = m_bIsDefaultCommand ? GetDropDownImageWidth() + m_szMargin.cx / 2 + 1
                                 : GetDropDownImageWidth() - m_szMargin.cx / 2 - 1;
  return CSize(nArrow + 2 * m_szMargin.cx + sizeSmall.cx + nExtra, sizeSmall.cy + 2 * m_szMargin.cy);
}

CSize CKitRibbonButton::GetIntermediateSize(CDC* pDC) {
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) m_arSubItems[i]->SetParentCategory(m_pParent);
  if (m_bQuickAccessMode || m_bFloatyMode) return GetCompactSize(pDC);
  m_szMargin = CSize(3, 3);
  CSize sizeSmall = GetImageSize(TRUE);
  // The floor of 16 keeps a button without an image as high as one with an ordinary small image.
  sizeSmall.cy = std::max((int)sizeSmall.cy, 16);
  // A text of 60 by 13 beside a 16 pixel image, without arrow or group, needs 9 + 60 + 16 + 1 = 86
  // in width and 16 + 6 = 22 in height.
  int cx = 3 * m_szMargin.cx + m_sizeTextRight.cx + sizeSmall.cx + (HasMenu() ? GetDropDownImageWidth() : 0) + 1 +
           GetGroupBorderWidth();
  if (m_bIsDefaultMenuLook) cx += 6;
  return CSize(cx, std::max((int)m_sizeTextRight.cy, (int)sizeSmall.cy) + 2 * m_szMargin.cy);
}

// The blank that splits the label is the one where the wider line (the second with the arrow
// after it) is narrowest; ties keep the earlier blank.
CSize CKitRibbonButton::DrawBottomText(CDC* pDC, BOOL bCalcOnly) {
  // Serves two passes: with bCalcOnly it finds the split, stores it in m_nWrapIndex and returns
  // the extent; without it, it draws using the stored split and returns an empty size. Measuring
  // must therefore come before drawing.
  if (m_pParent == nullptr || m_strText.IsEmpty() || m_pParent->GetImageSize(TRUE) == CSize(0, 0)) return CSize(0, 0);
  const int nArrow = HasMenu() || IsDefaultPanelButton() ? GetDropDownImageWidth() : 0;
  const CString strText = DisplayText(m_strText);
  const int nLineHeight = pDC->GetTextExtent(strText).cy;

  if (bCalcOnly) {
    // The value -1 stands for a label on one line. Its arrow then goes on the second line, which
    // is why the single-word width leaves the arrow out.
    m_nWrapIndex = -1;
    int nWidth = 0;
    if (m_arWordIndexes.GetSize() == 0) {
      nWidth = pDC->GetTextExtent(strText).cx;
    } else {
      nWidth = 0x7FFF;
      for (int i = 0; i < (int)m_arWordIndexes.GetSize(); ++i) {
        const int nPos = m_arWordIndexes[i];
        const int cx1 = pDC->GetTextExtent(DisplayText(m_strText.Left(nPos))).cx;
        // Starting at nPos + 1 drops the blank itself. If in "Copy As Path" the parts measure 28
        // and 40 when split at 4, and 42 and 24 when split at 7, an arrow of 10 makes the
        // candidates 50 and 42, so the label splits at 7.
        const int cx2 = pDC->GetTextExtent(DisplayText(m_strText.Mid(nPos + 1))).cx + nArrow;
        const int nCandidate = std::max(cx1, cx2);
        if (nCandidate < nWidth) {
          nWidth = nCandidate;
          m_nWrapIndex = nPos;
        }
      }
    }
    // An odd width is rounded down to an even one, 43 to 42. The height is two lines even for a
    // single word, leaving room for the arrow below it.
    if (nWidth % 2 != 0) --nWidth;
    return CSize(nWidth, 2 * nLineHeight);
  }

  // Uses the category's large image size instead of the button's own, so labels start at the same
  // height on buttons of one category that share a top edge.
  int y = m_rect.top + m_pParent->GetImageSize(TRUE).cy + 6;
  if (IsDefaultPanelButton()) y += 2;
  const UINT uiFlags = DT_CENTER | DT_SINGLELINE | (IsDefaultPanelButton() ? DT_NOPREFIX : 0);
  CRect rectArrow;
  CKitMenuGlyphs::Initialize();
  // The glyph height grows with a scale above 1.0 but does not shrink below it, unlike ScaledSize.
  // DrawArrow switches to the large glyph under the same condition.
  const int nGlyphHeight = g_KitGlobalData.imageScale > 1.0 && g_KitGlobalData.scaleImages
                               ? (int)(0.5 + g_KitGlobalData.imageScale * CKitMenuGlyphs::m_nGlyphHeight)
                               : CKitMenuGlyphs::m_nGlyphHeight;
  if (m_nWrapIndex < 0) {
    CRect rectText(m_rect.left, y, m_rect.right, y + nLineHeight);
    DoDrawText(pDC, strText, rectText, uiFlags);
    if (nArrow > 0) {
      const int nLeft = m_rect.CenterPoint().x - CKitMenuGlyphs::m_nGlyphWidth / 2 - 1;
      rectArrow.SetRect(nLeft, y + nLineHeight + 2, nLeft + nArrow, y + nLineHeight + 2 + nGlyphHeight);
    }
  } else {
    CRect rectLine1(m_rect.left, y, m_rect.right, y + nLineHeight);
    DoDrawText(pDC, DisplayText(m_strText.Left(m_nWrapIndex)), rectLine1, uiFlags);
    const CString strLine2 = DisplayText(m_strText.Mid(m_nWrapIndex + 1));
    // The second line gives up the arrow's width on the right, so that text and arrow together
    // appear centred.
    CRect rectLine2(m_rect.left, y + nLineHeight, m_rect.right - nArrow, y + 2 * nLineHeight);
    DoDrawText(pDC, strLine2, rectLine2, uiFlags);
    if (nArrow > 0) {
      const int nLeft = rectLine2.right - (rectLine2.Width() - pDC->GetTextExtent(strLine2).cx) / 2;
      rectArrow.SetRect(nLeft, y + nLineHeight + 2, nLeft + nArrow, y + nLineHeight + 2 + nGlyphHeight);
    }
  }
  if (!rectArrow.IsRectEmpty()) DrawArrow(pDC, rectArrow, m_bIsDisabled);
  return CSize(0, 0);
}

// ---- Drawing ----

int CKitRibbonButton::DoDrawText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags, COLORREF clrText) {
  if (g_bKitAlphaDrawing) {
    // Text on a glass caption: white on a maximised frame, else the given colour.
    COLORREF clr = clrText;
    CKitRibbonBar* pBar = GetTopLevelRibbonBar();
    CWnd* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParentFrame() : nullptr;
    if (pFrame != nullptr && pFrame->IsZoomed()) clr = RGB(255, 255, 255);
    g_KitGlobalData.DrawTextOnGlass(nullptr, pDC, 0, 0, strText, rectText, uiDTFlags, 0, clr);
    // Both branches return a text height, because OnDraw places the description below the label by
    // this result.
    return pDC->GetTextExtent(strText).cy;
  }
  // The colour value -1 means that the device context keeps its current text colour, so there is
  // nothing to restore either.
  const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
  const int nHeight = pDC->DrawText(strText, rectText, uiDTFlags);
  if (clrText != (COLORREF)-1) pDC->SetTextColor(clrOld);
  return nHeight;
}

void CKitRibbonButton::DrawArrow(CDC* pDC, const CRect& rectArrow, BOOL bDisabled) {
  // ImagesAreScaled is also true for factors below 1.0, hence the second test before the large
  // glyph is chosen.
  int nGlyph = ImagesAreScaled() && g_KitGlobalData.imageScale > 1.0 ? CKitMenuGlyphs::IdArowDownLarge
                                                                     : CKitMenuGlyphs::IdArowDown;
  if (GetOwnerBarState()) {
    CWnd* pWnd = GetParentWnd();
    const BOOL bRTL = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetExStyle() & WS_EX_LAYOUTRTL);
    // In a menu row the arrow points to the side where OnShowPopupMenu opens the sub-menu, left in
    // a right-to-left layout.
    nGlyph = bRTL ? CKitMenuGlyphs::IdArowLeftLarge : CKitMenuGlyphs::IdArowRightLarge;
  }
  // The white copy lies one pixel lower and is drawn first, so the real arrow covers it except for
  // a light lower edge.
  CRect rectShadow = rectArrow;
  rectShadow.OffsetRect(0, 1);
  CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectShadow, CKitMenuGlyphs::ImageWhite);
  CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectArrow,
                               bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
}

void CKitRibbonButton::DrawDefaultMenuRow(CDC* pDC) {
  CRibbonMenuRowButton row;
  row.m_nID = m_nID;
  row.m_strText = m_strText;
  row.SetRow(GetParentWnd(), HasMenu(), m_bIsRadio);
  row.m_nStyle = 0;
  if (IsChecked()) row.m_nStyle |= KIT_TBBS_CHECKED;
  if (m_bIsDisabled) row.m_nStyle |= KIT_TBBS_DISABLED;
  row.SetRect(m_rect);
  // A disabled row is highlighted only if it has the focus; hovering alone does not light it up.
  const BOOL bHighlight = m_bIsDisabled ? m_bIsFocused : m_bIsHighlighted;
  row.OnDraw(pDC, m_rect, nullptr, TRUE, FALSE, bHighlight, TRUE, TRUE);
}

COLORREF CKitRibbonButton::OnFillBackground(CDC* pDC) {
  const BOOL bDisabled = m_bIsDisabled;
  // A button with a drop-down is handed to the visual manager as enabled, so that its background
  // does not depend on the disabled state. The flag must be restored before returning, since it is
  // the element's real state.
  if (HasMenu()) m_bIsDisabled = FALSE;
  const COLORREF clr = CKitVisualManager::GetInstance()->OnFillRibbonButton(pDC, this, m_rect);
  m_bIsDisabled = bDisabled;
  return clr;
}

void CKitRibbonButton::OnDrawBorder(CDC* pDC) {
  const BOOL bDisabled = m_bIsDisabled;
  // The border follows the same rule as the background, so the two match.
  if (HasMenu()) m_bIsDisabled = FALSE;
  CKitVisualManager::GetInstance()->OnDrawRibbonButtonBorder(pDC, this, m_rect);
  m_bIsDisabled = bDisabled;
}

void CKitRibbonButton::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  // A quick access button or one with a large image cannot be shown as a text row, so it takes the
  // normal path even with the menu look set.
  if (m_bIsDefaultMenuLook && !m_bQuickAccessMode && !m_bIsLargeImage) {
    DrawDefaultMenuRow(pDC);
    return;
  }

  // The flags are changed below just for the drawing and restored at the very end. An early return
  // added after this point would leave the button in a false state.
  const BOOL bSavedDroppedDown = m_bIsDroppedDown, bSavedHighlighted = m_bIsHighlighted, bSavedDisabled = m_bIsDisabled,
             bSavedMenuHot = m_bIsMenuHighlighted, bSavedCommandHot = m_bIsCommandHighlighted;
  // Keeps the real state for the choice of text colour, because m_bIsDisabled may be cleared in
  // the next step.
  const BOOL bWasDisabled = m_bIsDisabled;
  if (m_bIsDisabled && HasMenu()) {
    // A plain drop-down without a command of its own is drawn as enabled. With a command, the
    // button stays disabled and merely loses its highlight.
    if (!m_bIsDefaultCommand && !HasValidCommand())
      m_bIsDisabled = FALSE;
    else
      m_bIsHighlighted = FALSE;
  }
  if (m_bDontHighlightDroppedDown) m_bIsDroppedDown = FALSE;
  // The focus is shown as a full highlight that covers both halves of a split button.
  if (m_bIsFocused) {
    m_bIsHighlighted = TRUE;
    m_bIsMenuHighlighted = m_bIsCommandHighlighted = TRUE;
  }

  const int nArrow = GetDropDownImageWidth();
  CRect rectArrow;
  if (HasMenu()) {
    rectArrow.SetRect(m_rect.right - m_nMenuArrowMargin - nArrow, m_rect.top, m_rect.right,
                      m_rect.bottom - m_nMenuArrowMargin);
    if (m_strText.IsEmpty() && !m_bQuickAccessMode) rectArrow.OffsetRect(-2, 0);
    // Only a split button gets separate halves. With a right edge of 100, an arrow of 10 and an
    // arrow margin of 4, the menu half starts at 85 and the command half ends there. While
    // m_rectMenu is empty, OnLButtonDown treats the whole button as the menu part.
    if (m_bIsDefaultCommand) {
      m_rectMenu.SetRect(m_rect.right - m_nMenuArrowMargin - nArrow - 1, m_rect.top, m_rect.right, m_rect.bottom);
      m_rectCommand.SetRect(m_rect.left, m_rect.top, m_rectMenu.left, m_rect.bottom);
      m_bMenuOnBottom = FALSE;
    }
  }

  const BOOL bDrawText = !IsMainButton() && !m_bQuickAccessMode && !m_bFloatyMode && !m_bCompactMode;
  const BOOL bHasLargeImage = GetImageSize(FALSE) != CSize(0, 0);
  if (bDrawText && bHasLargeImage && m_bIsLargeImage && HasMenu() && m_bIsDefaultCommand) {
    // Widens the menu half by one more arrow width. This lasts only if the text stands beside the
    // image; with the text below, the halves are replaced further down by an upper and a lower
    // one.
    m_rectMenu.left -= nArrow;
    m_rectCommand.right = m_rectMenu.left;
    rectArrow.OffsetRect(-nArrow / 2, 0);
  }

  // The image box.
  const BOOL bSmallImage = !m_bIsLargeImage;
  CSize sizeImage = GetImageSize(bSmallImage);
  BOOL bDefaultImage = FALSE;
  if ((m_bQuickAccessMode || m_bFloatyMode) && sizeImage == CSize(0, 0)) {
    sizeImage = CSize(ScaledSize(16), ScaledSize(16));
    bDefaultImage = TRUE;
  }
  CRect rectBox = m_rect;
  rectBox.DeflateRect(m_szMargin);
  CRect rectImage(rectBox.TopLeft(), sizeImage);
  // The main button centres its image both ways. A small image, or one with text beside it, stays
  // at the left and is centred vertically, while a large image over its label is centred
  // horizontally and kept near the top.
  if (IsMainButton()) {
    rectImage.OffsetRect((rectBox.Width() - sizeImage.cx) / 2, (rectBox.Height() - sizeImage.cy) / 2);
  } else if (!m_bIsLargeImage || m_bTextBesideImage) {
    rectImage.OffsetRect(0, (rectBox.Height() - sizeImage.cy) / 2);
  } else {
    rectImage.OffsetRect((rectBox.Width() - sizeImage.cx) / 2,
                         bDrawText ? m_szMargin.cy + 1 : (rectBox.Height() - sizeImage.cy) / 2);
  }

  // Splits the button between image and label. With the top at 0, a margin of (5, 1) and an image
  // 32 high, the image spans 3 to 35 and the command half ends at 38, where DrawBottomText starts
  // the label.
  if (m_bIsLargeImage && !m_bTextBesideImage && HasMenu() && m_bIsDefaultCommand) {
    m_rectCommand = m_rect;
    m_rectCommand.bottom = rectImage.bottom + 3;
    m_rectMenu = m_rect;
    m_rectMenu.top = m_rectCommand.bottom;
    m_bMenuOnBottom = TRUE;
  }

  COLORREF clrText = (COLORREF)-1;
  if (!IsMainButton()) {
    clrText = OnFillBackground(pDC);
    // The check frame goes under the image, so it has to be drawn before it.
    if (GetOwnerBarState() && IsChecked() && sizeImage != CSize(0, 0))
      CKitVisualManager::GetInstance()->OnDrawRibbonMenuCheckFrame(pDC, this, rectImage);
  }
  if (sizeImage != CSize(0, 0)) {
    if (!bDefaultImage) {
      // The switch is global and read by other drawing code, so it is off only during this one
      // call.
      const BOOL bSavedScale = g_KitGlobalData.scaleImages;
      if (GetOwnerBarState() && bSmallImage) g_KitGlobalData.scaleImages = FALSE;
      DrawImage(pDC, bSmallImage, rectImage);
      g_KitGlobalData.scaleImages = bSavedScale;
    } else {
      CKitVisualManager::GetInstance()->OnDrawRibbonDefaultImage(pDC, rectImage, m_bIsDisabled);
    }
  }

  // A colour supplied by the visual manager wins, and the disabled colour fills in where it gave
  // none. A drop-down without a command keeps its normal text colour, as it is drawn enabled.
  if (bWasDisabled && (m_bIsDefaultCommand || HasValidCommand()))
    clrText = clrText != (COLORREF)-1 ? clrText : CKitVisualManager::GetInstance()->GetToolbarDisabledTextColor();

  if (bDrawText) {
    if (!m_bIsLargeImage || m_bTextBesideImage) {
      CRect rectText = m_rect;
      // A positive m_nTextOffset starts the text at a set distance from the left edge whatever the
      // image width; otherwise it follows the image, or the left edge if there is none.
      rectText.left = m_nTextOffset > 0 ? m_rect.left + m_nTextOffset + 3 * m_szMargin.cx
                                        : (sizeImage.cx > 0 ? rectImage.right : m_rect.left) + GetHorzMargin();
      if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty()) {
        CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontBold);
        // Centres label and description as one block: in a button 66 high a block of 45 starts 10
        // below the top. The lower limit of 0 keeps the label inside a button that is shorter than
        // the block.
        rectText.top = m_rect.top + std::max(0, (m_rect.Height() - (int)m_sizeTextRight.cy) / 2);
        const int nLabelHeight =
            DoDrawText(pDC, DisplayText(m_strText), rectText, DT_SINGLELINE | DT_END_ELLIPSIS, clrText);
        pDC->SelectObject(pOldFont);
        CRect rectDescr = rectText;
        rectDescr.top += nLabelHeight + m_szMargin.cy;
        rectDescr.right = m_rect.right - m_szMargin.cx;
        DoDrawText(pDC, m_strDescription, rectDescr, DT_WORDBREAK | DT_END_ELLIPSIS, clrText);
      } else {
        DoDrawText(pDC, DisplayText(m_strText), rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, clrText);
        if (m_bIsLargeImage && HasMenu()) {
          CKitMenuGlyphs::Initialize();
          // Replaces the arrow box at the right with a strip one glyph high near the lower edge.
          rectArrow = m_rect;
          rectArrow.DeflateRect(m_nMenuArrowMargin, 2 * m_nMenuArrowMargin);
          rectArrow.right -= 2;
          rectArrow.top = rectArrow.bottom - ScaledSize(CKitMenuGlyphs::m_nGlyphHeight);
        }
      }
    } else {
      // DrawBottomText takes no colour argument, so the colour is set on the device context around
      // the call.
      const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
      DrawBottomText(pDC, FALSE);
      if (clrText != (COLORREF)-1) pDC->SetTextColor(clrOld);
      // DrawBottomText has already drawn the arrow next to or under the label; the empty rectangle
      // prevents a second one.
      rectArrow.SetRectEmpty();
    }
  }

  // The border comes last so that the background, image and text cannot paint over it.
  if (!IsMainButton()) {
    if (!rectArrow.IsRectEmpty()) DrawArrow(pDC, rectArrow, m_bIsDisabled);
    OnDrawBorder(pDC);
  }

  m_bIsDroppedDown = bSavedDroppedDown;
  m_bIsHighlighted = bSavedHighlighted;
  m_bIsDisabled = bSavedDisabled;
  m_bIsMenuHighlighted = bSavedMenuHot;
  m_bIsCommandHighlighted = bSavedCommandHot;
}

// ---- Copies and lists ----

void CKitRibbonButton::CopyFrom(const CKitBaseRibbonElement& s) {
  // Frees what this button held before anything is read from the source, so the source must be a
  // different object.
  ReleaseOwned();
  CKitBaseRibbonElement::CopyFrom(s);
  auto* pSrc = dynamic_cast<const CKitRibbonButton*>(&s);
  if (pSrc == nullptr) return;
  const CKitRibbonButton& src = *pSrc;
  m_nSmallImageIndex = src.m_nSmallImageIndex;
  m_nLargeImageIndex = src.m_nLargeImageIndex;
  // The menu and the icons are shared, not duplicated, and the ownership flags stay off here. If
  // the source owns them, the copy must not use them after the source has released them.
  m_hMenu = src.m_hMenu;
  m_bAutodestroyMenu = FALSE;
  m_bRightAlignMenu = src.m_bRightAlignMenu;
  m_bIsDefaultCommand = src.m_bIsDefaultCommand;
  m_szMargin = src.m_szMargin;
  m_hIcon = src.m_hIcon;
  m_hIconSmall = src.m_hIconSmall;
  m_bAutoDestroyIcon = FALSE;
  m_bAlphaBlendIcon = src.m_bAlphaBlendIcon;
  m_bIsEditStyle = src.m_bIsEditStyle;
  m_bAlwaysShowDescription = src.m_bAlwaysShowDescription;
  m_bDontShowSubItemsInListBox = src.m_bDontShowSubItemsInListBox;
  m_bIsWindowsMenu = src.m_bIsWindowsMenu;
  m_nWindowsMenuItems = src.m_nWindowsMenuItems;
  for (int i = 0; i < (int)src.m_arSubItems.GetSize(); ++i) {
    CKitBaseRibbonElement* pSrcItem = src.m_arSubItems[i];
    auto* pItem = static_cast<CKitBaseRibbonElement*>(pSrcItem->GetRuntimeClass()->CreateObject());
    // CreateObject returns null for a class without dynamic creation, and that item is left out.
    // The counts then differ, and SetOriginal no longer links the sub-items.
    if (pItem == nullptr) continue;
    pItem->CopyFrom(*pSrcItem);
    m_arSubItems.Add(pItem);
  }
  m_nWrapIndex = src.m_nWrapIndex;
  m_arWordIndexes.Copy(src.m_arWordIndexes);
}

void CKitRibbonButton::SetOriginal(CKitBaseRibbonElement* pOriginal) {
  CKitBaseRibbonElement::SetOriginal(pOriginal);
  auto* pOriginalButton = dynamic_cast<CKitRibbonButton*>(pOriginal);
  // Sub-items are paired by index, which is meaningful only if both lists have the same length and
  // order, as they do after a complete CopyFrom. A null original or one of another class leaves
  // the sub-items with the links they have.
  if (pOriginalButton == nullptr || pOriginalButton->m_arSubItems.GetSize() != m_arSubItems.GetSize()) return;
  for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i) m_arSubItems[i]->SetOriginal(pOriginalButton->m_arSubItems[i]);
}

int CKitRibbonButton::AddToListBox(CListBox* pList, BOOL bDeep) {
  const int nIndex = CKitBaseRibbonElement::AddToListBox(pList, bDeep);
  if (bDeep && !m_bDontShowSubItemsInListBox) {
    for (int i = 0; i < (int)m_arSubItems.GetSize(); ++i)
      if (m_arSubItems[i]->GetID() != 0) m_arSubItems[i]->AddToListBox(pList, TRUE);
  }
  return nIndex;
}

void CKitRibbonButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL /*bIsSelected*/,
                                    BOOL bHighlighted) {
  // A list entry is shown as enabled whatever the current state of the command; the flag is
  // restored at the end.
  const BOOL bDisabled = m_bIsDisabled;
  m_bIsDisabled = FALSE;
  CRect rectImage = rect;
  rectImage.right = rect.left + nTextOffset;
  rectImage.DeflateRect(1, 0);
  const CSize sizeImage = GetImageSize(TRUE);
  if (sizeImage != CSize(0, 0)) {
    CRect rectDraw(CPoint(rectImage.left, rectImage.top + (rectImage.Height() - sizeImage.cy) / 2), sizeImage);
    DrawImage(pDC, TRUE, rectDraw);
  } else if (m_bDrawDefaultIcon) {
    CKitVisualManager::GetInstance()->OnDrawRibbonDefaultImage(pDC, rectImage, FALSE);
  }
  CRect rectText = rect;
  if (HasMenu()) {
    CRect rectArrow = rect;
    // The arrow gets a square cell as wide as the row is high, and the text ends where that cell
    // begins.
    rectArrow.left = rect.right - rect.Height();
    rectText.right = rectArrow.left;
    const int nGlyph = ImagesAreScaled() && g_KitGlobalData.imageScale > 1.0 ? CKitMenuGlyphs::IdArowRightLarge
                                                                             : CKitMenuGlyphs::IdArowRight;
    // On a dark highlight the lower copy is white; elsewhere the upper one is.
    const COLORREF clrHighlight = g_KitGlobalData.colorHighlightText;
    // One component below 129 is enough for the text colour to count as dark: (0, 0, 128) does,
    // white does not.
    const BOOL bDarkText = bHighlighted && (GetRValue(clrHighlight) < 129 || GetGValue(clrHighlight) < 129 ||
                                            GetBValue(clrHighlight) < 129);
    CRect rectLower = rectArrow;
    rectLower.OffsetRect(0, 1);
    CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectLower,
                                 bDarkText ? CKitMenuGlyphs::ImageWhite : CKitMenuGlyphs::ImageBlack);
    CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectArrow,
                                 bDarkText ? CKitMenuGlyphs::ImageBlack : CKitMenuGlyphs::ImageWhite);
  }
  rectText.left += nTextOffset;
  rectText.DeflateRect(3, 0);
  pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  m_bIsDisabled = bDisabled;
}

// ---- Input ----

void CKitRibbonButton::OnShowPopupMenu() {
  CWnd* pWnd = GetParentWnd();
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return;
  CKitBaseRibbonElement::OnShowPopupMenu();
  const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  // MDI children can come and go between two openings, so the list is rebuilt each time. A real
  // menu handle takes precedence over the window list.
  if (m_bIsWindowsMenu && m_hMenu == nullptr) FillWindowsMenu();
  if (m_arSubItems.GetSize() == 0 && m_hMenu == nullptr) return;

  CRect rectScreen = m_rect;
  pWnd->ClientToScreen(&rectScreen);
  CWnd* pOwner = AfxGetMainWnd();
  if (pOwner == nullptr) pOwner = pBar->GetTopLevelFrame();

  if (m_hMenu != nullptr) {
    auto* pMenu = new CKitPopupMenu;
    pMenu->SetParentRibbonElement(this);
    if (m_bRightAlignMenu && !bRTL) pMenu->SetRightAlign(TRUE);
    // An open popup of another window goes first.
    CKitPopupMenu* pActive = CKitPopupMenu::GetActiveMenu();
    // The popup that hosts this button is the parent of its window and must stay open under the
    // new one. SendMessage returns after the close has been handled, so the other popup has
    // processed it before the new one is created.
    if (pActive != nullptr && ::IsWindow(pActive->GetSafeHwnd()) && pActive != pWnd->GetParent())
      pActive->SendMessage(WM_CLOSE);
    const int x = m_bRightAlignMenu || bRTL ? rectScreen.right : rectScreen.left;
    if (!pMenu->Create(pOwner, x, rectScreen.bottom, m_hMenu, FALSE, FALSE)) return;
    SetDroppedDownMenu(pMenu);
    return;
  }

  auto* pMenu = new CKitRibbonPanelMenu(pBar, m_arSubItems);
  pMenu->SetParentRibbonElement(this);
  CKitRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
  menuBar.m_bIsMenuMode = TRUE;
  // One sub-item without the classic look is enough to switch the whole menu away from it, so rows
  // of both kinds are not mixed in the classic layout.
  BOOL bDefaultLook = CanUseDefaultMenuLook();
  for (int i = 0; i < (int)m_arSubItems.GetSize() && bDefaultLook; ++i)
    bDefaultLook = m_arSubItems[i]->IsDefaultMenuLook();
  menuBar.m_bIsDefaultMenuLook = bDefaultLook;
  int x = m_bRightAlignMenu || bRTL ? rectScreen.right : rectScreen.left;
  int y = rectScreen.bottom;
  if (m_bDontShowSubItemsInListBox && m_bRightAlignMenu && !bRTL) pMenu->SetRightAlign(TRUE);
  if (GetOwnerBarState()) {
    // A row of a menu opens its sub-menu beside itself.
    x = bRTL ? rectScreen.left : rectScreen.right;
    y = rectScreen.top;
  }
  if (!pMenu->Create(pOwner, x, y, nullptr, FALSE, FALSE)) return;
  SetDroppedDownMenu(pMenu);
}

void CKitRibbonButton::FillWindowsMenu() {
  // Removes the rows added by the previous call. They are found by count from the end of the list,
  // so the window rows must stay last and each added row has to raise m_nWindowsMenuItems.
  for (int i = 0; i < m_nWindowsMenuItems && m_arSubItems.GetSize() > 0; ++i) {
    const INT_PTR nLast = m_arSubItems.GetSize() - 1;
    delete m_arSubItems[nLast];
    m_arSubItems.RemoveAt(nLast);
  }
  m_nWindowsMenuItems = 0;
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  auto* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr
                     ? dynamic_cast<CKitMDIFrameWnd*>(pBar->GetTopLevelFrame())
                     : nullptr;
  if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr) return;

  constexpr int kMaxRows = 9;
  int nExamined = 0;
  // Looks at no more than nine children, so the row number stays a single digit that can serve as
  // a mnemonic. GetWindow delivers them in Z order, topmost first.
  for (HWND hwnd = ::GetWindow(pFrame->m_hWndMDIClient, GW_CHILD); hwnd != nullptr && nExamined < kMaxRows;
       hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
    ++nExamined;
    // FromHandlePermanent returns null for a window without a permanent C++ object, and such
    // children are passed over, as are those that decline to be listed.
    auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(hwnd));
    if (pChild == nullptr || !pChild->CanShowOnWindowsList()) continue;
    if (nExamined == 1) {
      auto* pSeparator = new CKitRibbonSeparator(TRUE);
      pSeparator->SetDefaultMenuLook(TRUE);
      m_arSubItems.Add(pSeparator);
      ++m_nWindowsMenuItems;
    }
    CString strTitle;
    pChild->GetWindowText(strTitle);
    CString strText;
    strText.Format("&%d %s", nExamined, (LPCSTR)RibbonCutWindowTitle(strTitle, 256));
    auto* pRow = new CKitRibbonButton(KIT_RIBBON_WINDOWLIST_COMMAND, strText);
    // The window rows share one command ID, so the window handle stored here is what tells them
    // apart.
    pRow->m_dwData = (DWORD_PTR)hwnd;
    pRow->SetDefaultMenuLook(TRUE);
    pRow->SetParentRibbonBar(pBar);
    m_arSubItems.Add(pRow);
    ++m_nWindowsMenuItems;
  }
  const UINT uiWindowsCmd = pFrame->GetWindowsDialogCommand();
  // When all nine places were used there may be further windows, which this row makes reachable
  // through the dialog. The frame can also ask for it permanently.
  if (uiWindowsCmd != 0 && (nExamined == kMaxRows || pFrame->IsWindowsDialogShownAlways())) {
    auto* pRow = new CKitRibbonButton(uiWindowsCmd, pFrame->GetWindowsDialogText());
    pRow->SetDefaultMenuLook(TRUE);
    pRow->SetParentRibbonBar(pBar);
    m_arSubItems.Add(pRow);
    ++m_nWindowsMenuItems;
  }
}

void CKitRibbonButton::OnLButtonDown(CPoint point) {
  CKitBaseRibbonElement::OnLButtonDown(point);
  // The drop-down opens on the press, not on the release. An empty m_rectMenu means that the
  // button has no separate halves and opens from anywhere.
  if (HasMenu() && !GetOwnerBarState() && !m_bIsDisabled && (m_rectMenu.IsRectEmpty() || m_rectMenu.PtInRect(point)))
    OnShowPopupMenu();
}

void CKitRibbonButton::OnMouseMove(CPoint point) {
  // The two halves matter only when there is both a drop-down and a command; other buttons have
  // nothing to track here.
  if (!HasMenu() || !HasValidCommand()) return;
  const BOOL bMenuHot = m_rectMenu.PtInRect(point), bCommandHot = m_rectCommand.PtInRect(point);
  // Without this test each mouse movement inside the same half would redraw the button.
  if (bMenuHot == m_bIsMenuHighlighted && bCommandHot == m_bIsCommandHighlighted) return;
  m_bIsMenuHighlighted = bMenuHot;
  m_bIsCommandHighlighted = bCommandHot;
  Redraw();
  if (auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenu)) pMenuBar->OnChangeHighlight(this);
}

void CKitRibbonButton::OnLButtonUp(CPoint point) {
  // Normally the press must have started on this button. In a menu the release alone is enough, so
  // the user can press, drag to a row and let go.
  if (!(m_bIsPressed || GetOwnerBarState()) || m_bIsDisabled || !m_bIsHighlighted) return;
  if (m_rectCommand.IsRectEmpty()) {
    // A button without halves that has its drop-down open does not send a command as well. With
    // halves, a release over the menu half does nothing, since the press has already opened the
    // menu.
    if (!m_bIsDroppedDown) OnClick(point);
  } else if (m_rectCommand.PtInRect(point)) {
    OnClick(point);
  }
}

void CKitRibbonButton::OnClick(CPoint point) {
  // A menu row that leads only to a sub-menu has no command to run.
  if (GetOwnerBarState() && HasMenu() && m_rectCommand.IsRectEmpty()) return;
  // Inside a menu the menu bar receives the click and deals with it in place of NotifyCommand.
  if (auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenu)) {
    pMenuBar->OnClickButton(this, point);
    return;
  }
  NotifyCommand(FALSE);
}

BOOL CKitRibbonButton::OnKey(BOOL bIsMenuKey) {
  if (m_bIsDisabled) return FALSE;
  if (m_rect.IsRectEmpty()) return CKitBaseRibbonElement::OnKey(bIsMenuKey);
  // A split button with its own menu keys reacts to the plain key with its command and to the menu
  // key with its drop-down. Without separate menu keys a drop-down button opens its menu in either
  // case.
  if (!HasMenu() || (!m_strMenuKeys.IsEmpty() && !bIsMenuKey)) {
    CKitRibbonBar* pBar = GetTopLevelRibbonBar();
    CFrameWnd* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetTopLevelFrame() : nullptr;
    // The focus goes back to the frame before the command runs, so it is not left where the key
    // tips were operated.
    if (pFrame != nullptr) pFrame->SetFocus();
    OnClick(m_rect.TopLeft());
    return TRUE;
  }
  OnShowPopupMenu();
  // TRUE is returned for a drop-down built from a menu handle, and FALSE when the sub-items were
  // shown in a panel menu.
  return m_hMenu != nullptr;
}
