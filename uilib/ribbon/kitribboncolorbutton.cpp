/*
 * Holds a current colour and runs the drop-down it is picked from. OnShowPopupMenu builds the
 * cells and the extra rows; a click comes back through OnClickPaletteIcon or
 * OnClickPaletteSubItem, and a picked colour ends in SetColor, which updates the other buttons of
 * the command before it sends the command. Cells share one running index, main colours first and
 * document colours after them, which GetColorByIndex turns into a colour. The value -1 means the
 * automatic colour in m_Color but no colour when it comes from GetColorByIndex, so callers have to
 * keep the two apart.
 */
#include "uilib/ribbon/kitribboncolorbutton.h"

#include <algorithm>

#include "platform/app/frame.h"
#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/loadimage.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitcolordialog.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/controls/kitlocalresource.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonfloaty.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/toolbars/menu/kitcolorbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {
// The library's icon of the other-colours row, loaded once.
constexpr UINT kColorRowIconId = 17105;
// The automatic colour's bar is framed in this grey.
constexpr COLORREF kAutomaticFrameColor = RGB(197, 197, 197);
}  // namespace

// ---- The rows ----

IMPLEMENT_DYNCREATE(CKitRibbonColorMenuButton, CKitRibbonButton)

CKitRibbonColorMenuButton::CKitRibbonColorMenuButton(int nKind, CKitRibbonColorButton* pColorButton,
                                                     LPCSTR lpszText, BOOL bIsChecked)
    : CKitRibbonButton(0, lpszText), m_pColorButton(pColorButton), m_nKind(nKind) {
  m_bIsChecked = bIsChecked;
}

void CKitRibbonColorMenuButton::CopyFrom(const CKitBaseRibbonElement& src) {
  CKitRibbonButton::CopyFrom(src);
  m_bIsChecked = const_cast<CKitBaseRibbonElement&>(src).IsChecked();
  if (const auto* pSrc = dynamic_cast<const CKitRibbonColorMenuButton*>(&src)) {
    // The copy points at the same colour button as its source, so the automatic box it draws shows
    // that button's colours.
    m_pColorButton = pSrc->m_pColorButton;
    m_nKind = pSrc->m_nKind;
  }
}

void CKitRibbonColorMenuButton::OnDraw(CDC* pDC) {
  if (pDC == nullptr || m_rect.IsRectEmpty()) return;
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  // The image column is a menu image with a margin on both sides and 2 pixels more: a 16 pixel
  // image with a margin of 3 gives 24. The text starts 3 pixels after the column, plus the item's
  // own margin.
  const int nImageWidth = CKitToolBar::MenuImageSize().cx + 2 * pLook->GetMenuImageMargin() + 2;
  COLORREF clrText = OnFillBackground(pDC);
  // The look's disabled colour is used only when the background fill returned -1, so a colour
  // chosen by the fill wins.
  if (m_bIsDisabled && clrText == (COLORREF)-1) clrText = pLook->GetToolbarDisabledTextColor();
  CRect rectText = m_rect;
  rectText.left += nImageWidth + 3;
  rectText.DeflateRect(m_szMargin.cx, m_szMargin.cx);
  DoDrawText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, clrText);

  CRect rectImage = m_rect;
  rectImage.right = rectImage.left + nImageWidth;
  if (m_nKind == kOther) {
    // The icon is loaded at the first draw and kept in the global data for all later rows.
    // localRes has to stay in scope until LoadImageA has run, since the resource handle is asked
    // for during its life. LR_SHARED leaves the icon to the system, so nobody may destroy it.
    if (g_KitGlobalData.iconColorButton == nullptr) {
      CKitLocalResource localRes;
      (void)localRes;
      g_KitGlobalData.iconColorButton =
          (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCE(kColorRowIconId), IMAGE_ICON, 16, 16, LR_SHARED);
    }
    if (g_KitGlobalData.iconColorButton != nullptr) {
      const CPoint pt(rectImage.CenterPoint().x - 8, rectImage.CenterPoint().y - 8);
      ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, g_KitGlobalData.iconColorButton, 16, 16, 0, nullptr, DI_NORMAL);
    }
  } else if (m_nKind == kAutomatic && m_pColorButton != nullptr) {
    rectImage.DeflateRect(2, 2);
    // The box is the largest square that fits the column, centred. The right edge is the left edge
    // plus nSide, not the centre plus half, so an odd side survives the division: 17 runs from 8
    // left of the centre to 9 right of it.
    const int nSide = std::min(rectImage.Width(), rectImage.Height());
    const CPoint ptCentre = rectImage.CenterPoint();
    const CRect rectBox(ptCentre.x - nSide / 2, ptCentre.y - nSide / 2, ptCentre.x - nSide / 2 + nSide,
                        ptCentre.y - nSide / 2 + nSide);
    // The null icon selects the automatic colour's branch in OnDrawPaletteIcon; the index -1 is
    // not looked at there.
    m_pColorButton->OnDrawPaletteIcon(pDC, rectBox, -1, nullptr, clrText);
  }
}

// ---- The button ----

IMPLEMENT_DYNCREATE(CKitRibbonColorButton, CKitRibbonPaletteButton)

CKitRibbonColorButton::CKitRibbonColorButton() { Initialize(); }

CKitRibbonColorButton::CKitRibbonColorButton(UINT nID, LPCSTR lpszText, int nSmallImageIndex, COLORREF color)
    : m_Color(color) {
  SetID(nID);
  SetText(lpszText);
  m_nSmallImageIndex = nSmallImageIndex;
  Initialize();
}

CKitRibbonColorButton::~CKitRibbonColorButton() = default;

// Both constructors end here. Each run stores the same function in the colour bar's static
// pointer, so repeating it for every button changes nothing.
void CKitRibbonColorButton::Initialize() {
  // A colour bar picking for a colour button reaches it through this call.
  CKitColorBar::s_pfnSetRibbonColor = [](CKitRibbonColorButton* pButton, COLORREF color) { pButton->SetColor(color); };
  SetSplitButton(TRUE);
  // The cells are colour boxes drawn here, without the item frames; the colours show only in
  // the drop-down, five to a row.
  m_bOwnerDrawItems = TRUE;
  m_bDrawItemFrames = FALSE;
  m_bButtonMode = TRUE;
  m_nMenuColumns = 5;
  m_bSmallIcons = TRUE;
  // The null palette fills m_Colors with the stock colours. It is not refused, because
  // m_bIsCustomPalette still has its initial FALSE.
  SetPalette(nullptr);
  SetColorBoxSize(22, 22);
}

// With 20 main and 3 document colours, index 19 is the last main colour, 20 to 22 are the document
// colours, and 23 or a negative index gives -1.
COLORREF CKitRibbonColorButton::GetColorByIndex(int nIndex) const {
  const int nMain = (int)m_Colors.GetSize();
  if (nIndex >= 0 && nIndex < nMain) return m_Colors[nIndex];
  if (nIndex >= nMain && nIndex - nMain < (int)m_DocumentColors.GetSize()) return m_DocumentColors[nIndex - nMain];
  return (COLORREF)-1;
}

void CKitRibbonColorButton::SetPalette(CPalette* pPalette) {
  if (m_bIsCustomPalette) return;
  // A null palette keeps the box size it finds; only a real one switches to the smaller cells.
  if (pPalette != nullptr) SetColorBoxSize(16, 16);
  m_Colors.RemoveAll();
  CKitColorNames::ColorsFromPalette(pPalette, m_Colors);
}

// m_sizeBox keeps the full size while the palette's image size may be 3 pixels lower for joined
// columns, so 22 becomes 19. OnShowPopupMenu can therefore pass m_sizeBox in again without the
// cells shrinking each time.
void CKitRibbonColorButton::SetColorBoxSize(int cx, int cy) {
  m_sizeBox = CSize(cx, cy);
  const BOOL bJoined = m_bIsCustomPalette && m_arColorGroups.GetSize() > 0;
  m_Images.SetImageSize(CSize(cx, bJoined ? cy - 3 : cy));
}

void CKitRibbonColorButton::SetColor(COLORREF color) {
  // Choosing the current colour again stops here, so this method neither sends the command nor
  // closes the popup for it.
  if (m_Color == color) return;
  m_Color = color;
  // Every colour button of the command on the ribbon shows it.
  if (CKitRibbonBar* pBar = GetTopLevelRibbonBar()) {
    CObList lstButtons;
    pBar->GetElementsByID(m_nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;) {
      auto* pOther = dynamic_cast<CKitRibbonColorButton*>(lstButtons.GetNext(pos));
      if (pOther == nullptr || pOther == this) continue;
      // The field is written directly, not through SetColor, which would search the ribbon again
      // and send the command once for each button.
      pOther->m_Color = color;
      pOther->Redraw();
    }
  }
  // Sent after the other buttons have been updated, so a handler reads the new colour from
  // whichever of them it asks.
  NotifyCommand(FALSE);
  // A button in a popup closes it; a floaty stays unless it came with a context menu.
  if (auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenu)) {
    BOOL bClose = pMenuBar->GetSafeHwnd() != nullptr;
    if (pMenuBar->m_bIsFloaty) {
      auto* pFloaty = dynamic_cast<CKitRibbonFloaty*>(pMenuBar->GetParent());
      bClose = bClose && pFloaty != nullptr && pFloaty->m_bContextMenuMode;
    }
    // The close is posted, not sent, so the popup's window is still there while the current click
    // is being finished.
    if (bClose)
      if (CFrameWnd* pFrame = FindParentFrame(pMenuBar)) pFrame->PostMessage(WM_CLOSE);
    return;
  }
  Redraw();
}

void CKitRibbonColorButton::DrawImage(CDC* pDC, BOOL bSmall, CRect rectImage) {
  if (m_bSimpleButtonLook) {
    CKitRibbonPaletteButton::DrawImage(pDC, bSmall, rectImage);
    return;
  }
  const double dScale = g_KitGlobalData.imageScale;
  // The base height of 5 follows the image scale with rounding: a scale of 1.5 gives 8. The
  // rectangle below starts one pixel lower, so the bar itself is one pixel less, 4 unscaled and 7
  // at 1.5.
  const int nBar = g_KitGlobalData.scaleImages && dScale != 1.0 ? (int)(dScale * 5 + 0.5) : 5;
  CRect rectBar(rectImage.left, rectImage.bottom - nBar + 1, rectImage.right, rectImage.bottom);
  // In a button of even width the bar moves one pixel to the right, while the image keeps its
  // column.
  if (m_rect.Width() % 2 == 0) rectBar.OffsetRect(1, 0);
  CRect rectUp = rectImage;
  rectUp.OffsetRect(0, -1);
  // The image is drawn first and one pixel higher, because the bar is then painted over its lowest
  // rows.
  CKitRibbonPaletteButton::DrawImage(pDC, bSmall, rectUp);

  // Disabled comes first, so a disabled button shows the shadow grey whatever its colour is. Only
  // then is -1 replaced by the automatic colour, since it is no colour that can be painted.
  const COLORREF clrBar = m_bIsDisabled                 ? g_KitGlobalData.colorBtnShadow
                          : m_Color == (COLORREF)-1 ? m_ColorAutomatic
                                                      : m_Color;
  const BOOL bFrame = m_bIsAutomaticButtonBorder && m_Color == (COLORREF)-1;
  CBrush brush(PALETTERGB(GetRValue(clrBar), GetGValue(clrBar), GetBValue(clrBar)));
  pDC->FillRect(rectBar, &brush);
  if (bFrame) pDC->Draw3dRect(rectBar, kAutomaticFrameColor, kAutomaticFrameColor);
}

// Runs from the end, so that removing a row does not shift the indexes still to be visited.
// Sub-items of other types stay. The two pointers are cleared because the rows they named have
// been deleted.
void CKitRibbonColorButton::DeleteColorRows() {
  for (int i = (int)m_arSubItems.GetSize() - 1; i >= 0; --i) {
    auto* pRow = dynamic_cast<CKitRibbonColorMenuButton*>(m_arSubItems[i]);
    if (pRow == nullptr) continue;
    m_arSubItems.RemoveAt(i);
    delete pRow;
  }
  m_pOtherButton = nullptr;
  m_pAutomaticButton = nullptr;
}

void CKitRibbonColorButton::OnShowPopupMenu() {
  m_HighlightedColor = (COLORREF)-1;
  // Comes before the cells are built, so settings that the owner changes when it hears of the
  // drop-down still take effect in it.
  CKitBaseRibbonElement::OnShowPopupMenu();
  DeleteColorRows();
  // The cells: one group of the main colours (unless the owner arranged them), then the
  // document colours under their caption.
  if (!m_bIsCustomPalette) {
    Clear();
    AddGroup("", (int)m_Colors.GetSize());
  }
  // Counted once, so that the decision to remove the group at the end matches the decision to add
  // it, even if the document colours change while the drop-down is being shown.
  const int nDocumentColors = (int)m_DocumentColors.GetSize();
  if (nDocumentColors > 0) AddGroup(m_strDocumentColorsLabel, nDocumentColors);
  if (m_bHasOtherButton) {
    m_pOtherButton =
        new CKitRibbonColorMenuButton(CKitRibbonColorMenuButton::kOther, this, m_strOtherButtonLabel, FALSE);
    m_pOtherButton->SetToolTipText(m_strOtherButtonToolTip);
    AddPaletteSubItem(m_pOtherButton, 0, FALSE);
  }
  if (m_bHasAutomaticButton) {
    // The row appears checked when the current colour is the automatic one.
    m_pAutomaticButton = new CKitRibbonColorMenuButton(CKitRibbonColorMenuButton::kAutomatic, this,
                                                       m_strAutomaticButtonLabel, m_Color == (COLORREF)-1);
    m_pAutomaticButton->SetToolTipText(m_strAutomaticButtonToolTip);
    AddPaletteSubItem(m_pAutomaticButton, 0, m_bIsAutomaticButtonOnTop);
  }
  // The colour groups and the custom flag are plain fields that can change without a call, so the
  // image height is worked out again from the unchanged box size.
  SetColorBoxSize(m_sizeBox.cx, m_sizeBox.cy);
  CKitRibbonPaletteButton::OnShowPopupMenu();
  // The document colours' group goes again: the next drop-down builds it from the colours then.
  if (nDocumentColors > 0) RemoveLastGroup();
}

void CKitRibbonColorButton::RemoveLastGroup() {
  const INT_PTR nLast = m_arGroupNames.GetSize() - 1;
  if (nLast < 0) return;
  // The count falls back to the index at which the group began: with 20 main and 3 document
  // colours it goes from 23 to 20.
  m_nItemCount = m_arGroupStarts[nLast];
  m_arGroupNames.RemoveAt(nLast);
  m_arGroupStarts.RemoveAt(nLast);
  RemoveAllIcons();
}

// A new setting has to be added to this list, or copies lose it. The row pointers and the
// highlighted colour are not taken over here: the rows belong to the source, and OnShowPopupMenu
// makes new ones for the button it runs on.
void CKitRibbonColorButton::CopyFrom(const CKitBaseRibbonElement& src) {
  CKitRibbonPaletteButton::CopyFrom(src);
  const auto* pSrc = dynamic_cast<const CKitRibbonColorButton*>(&src);
  if (pSrc == nullptr) return;
  m_Color = pSrc->m_Color;
  m_ColorAutomatic = pSrc->m_ColorAutomatic;
  m_Colors.Copy(pSrc->m_Colors);
  m_DocumentColors.Copy(pSrc->m_DocumentColors);
  m_arColorGroups.Copy(pSrc->m_arColorGroups);
  m_bHasAutomaticButton = pSrc->m_bHasAutomaticButton;
  m_bIsAutomaticButtonOnTop = pSrc->m_bIsAutomaticButtonOnTop;
  m_bIsAutomaticButtonBorder = pSrc->m_bIsAutomaticButtonBorder;
  m_bHasOtherButton = pSrc->m_bHasOtherButton;
  m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
  m_strAutomaticButtonToolTip = pSrc->m_strAutomaticButtonToolTip;
  m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
  m_strOtherButtonToolTip = pSrc->m_strOtherButtonToolTip;
  m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
  m_bIsCustomPalette = pSrc->m_bIsCustomPalette;
  m_sizeBox = pSrc->m_sizeBox;
  m_bSimpleButtonLook = pSrc->m_bSimpleButtonLook;
}

LRESULT CKitRibbonColorButton::NotifyHighlightListItem(int nIndex) {
  // Stored before the base class is told, so that GetHighlightedColor already answers for this
  // cell during the notification. An index without a cell resets it to -1.
  m_HighlightedColor = GetColorByIndex(nIndex);
  return CKitRibbonPaletteButton::NotifyHighlightListItem(nIndex);
}

void CKitRibbonColorButton::OnClickPaletteIcon(CKitRibbonPaletteIcon* pIcon) {
  if (pIcon == nullptr) return;
  const COLORREF color = GetColorByIndex(pIcon->m_nIndex);
  // The test keeps a cell without a colour from setting the automatic colour by accident, as both
  // are -1. The base class handles the click in either case.
  if (color != (COLORREF)-1) SetColor(color);
  CKitRibbonPaletteButton::OnClickPaletteIcon(pIcon);
}

CString CKitRibbonColorButton::GetIconToolTip(const CKitRibbonPaletteIcon* pIcon) const {
  const COLORREF color = pIcon != nullptr ? GetColorByIndex(pIcon->m_nIndex) : (COLORREF)-1;
  if (color == (COLORREF)-1) return CKitRibbonPaletteButton::GetIconToolTip(pIcon);
  CString strText;
  if (CKitColorNames::GetColorName(color, strText)) return strText;
  // For a colour without a name, RGB(255, 128, 0) reads Hex={FF,80,00}.
  strText.Format("Hex={%02X,%02X,%02X}", GetRValue(color), GetGValue(color), GetBValue(color));
  return strText;
}

BOOL CKitRibbonColorButton::RunColorDialog(COLORREF& color) {
  CKitColorDialog dlg(color, 0, nullptr, nullptr);
  // On cancel the caller's colour stays as it was.
  if (dlg.DoModal() != IDOK) return FALSE;
  color = dlg.GetColor();
  return TRUE;
}

BOOL CKitRibbonColorButton::OnClickPaletteSubItem(CKitBaseRibbonElement* pElement, CKitRibbonPanelMenuBar* /*pMenuBar*/) {
  if (pElement == nullptr) return FALSE;
  // The clicked element can be the popup's copy of a row, while the stored pointers name the
  // originals, so the original is what gets compared.
  CKitBaseRibbonElement* pRow = pElement->GetOriginal();
  if (pRow != nullptr && pRow == m_pOtherButton) {
    // The popup is closed before the modal dialog starts, so the two are not open together.
    ClosePopupMenu();
    COLORREF color = m_Color;
    if (RunColorDialog(color)) {
      // When this button is itself a copy, the colour goes to its original, which outlasts the
      // popup; otherwise it is set here.
      auto* pTarget = dynamic_cast<CKitRibbonColorButton*>(GetOriginal());
      (pTarget != nullptr ? pTarget : this)->SetColor(color);
    }
    return TRUE;
  }
  if (pRow != nullptr && pRow == m_pAutomaticButton) SetColor((COLORREF)-1);
  return FALSE;
}

void CKitRibbonColorButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CKitRibbonPaletteIcon* pIcon,
                                              COLORREF /*clrText*/) {
  // These starting values describe the automatic row's box; a cell replaces them below.
  COLORREF color = m_ColorAutomatic;
  BOOL bSelected = m_Color == (COLORREF)-1;
  BOOL bHighlighted = FALSE;
  BOOL bTop = TRUE, bBottom = TRUE;
  int nInsetY = 2;
  if (pIcon != nullptr) {
    color = GetColorByIndex(nIconIndex);
    bSelected = color == m_Color;
    bHighlighted = pIcon->IsHighlighted();
    BOOL bInGroup = FALSE;
    // The ranges count main colours only, so document colours are left out. Both ends belong to a
    // range: 5 to 9 covers five cells.
    if (nIconIndex < (int)m_Colors.GetSize())
      for (int i = 0; i < (int)m_arColorGroups.GetSize(); ++i)
        bInGroup = bInGroup || (nIconIndex >= m_arColorGroups[i].first && nIconIndex <= m_arColorGroups[i].second);
    if (bInGroup) {
      // The shades of one range form one joined column.
      nInsetY = 0;
      bTop = pIcon->m_bIsFirstRow;
      bBottom = pIcon->m_bIsLastRow;
      if (bTop) rectIcon.top++;
      if (bBottom) rectIcon.bottom--;
    } else if (m_arColorGroups.GetSize() > 0) {
      // A single box beside joined columns fills its cell's height but for one pixel, which
      // separates it from the row below.
      nInsetY = 0;
      rectIcon.bottom--;
    }
  }
  // An ordinary 22 x 22 cell leaves a box of 18 x 18. Joined cells are narrowed at the sides only,
  // so that their shades touch from row to row.
  rectIcon.DeflateRect(2, nInsetY);
  CKitVisualManager::GetInstance()->OnDrawRibbonColorPaletteBox(pDC, this, rectIcon, color, bTop, bBottom, bHighlighted,
                                                                 bSelected, FALSE);
}
