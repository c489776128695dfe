// CKitToolBar: painting, the idle update of the buttons' command state, tooltips and the
// TB_* queries.
#include "platform/app/frame.h"
#include "platform/controls/cmnwrap.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/docking/kitcontrolbarimpl.h"
#include "uilib/toolbars/toolbar/coldtoolcmdui.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"

namespace {

// The tooltip part of a command's string ("prompt\ntooltip\n..."): empty without one.
CString TooltipPartOf(UINT nID) {
  CString str;
  if (!str.LoadString(nID)) return CString();
  const int iNewLine = str.Find('\n');
  if (iNewLine < 0) return CString();
  str = str.Mid(iNewLine + 1);
  const int iNext = str.Find('\n');
  if (iNext >= 0) str = str.Left(iNext);
  return str.Left(256);
}

// Refuses 0, the range 0xF000 to 0xF1EF, and 0xFF00 upwards. So 0xF1F0 and 0xFEFF still pass,
// while (UINT)-1 fails the last test.
BOOL IsUpdatableCommand(UINT nID) { return nID != 0 && !(nID >= 0xF000 && nID <= 0xF1EF) && nID < 0xFF00; }

CKitUserTool* UserToolOf(UINT nID) {
  return g_pUserToolsManager != nullptr ? g_pUserToolsManager->ToolForCommand(nID) : nullptr;
}

// The text all toolbars hand to their tooltip controls, kept until the next request.
CString g_strToolTipText;

}  // namespace

// ---- Painting ----

void CKitToolBar::GetSeparatorRect(CKitToolbarButton* pButton, LPRECT lpRect, BOOL bHorz) {
  CRect rect = pButton->Rect();
  if (pButton->m_bWrap && bHorz) {
    CRect rectClient;
    GetClientRect(&rectClient);
    rect.left = rectClient.left;
    rect.right = rectClient.right;
    rect.top = pButton->Rect().bottom;
    rect.bottom = rect.top + 5;
  }
  *lpRect = rect;
}

void CKitToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) {
  CKitVisualManager::GetInstance()->OnDrawSeparator(pDC, this, rect, bHorz);
}

// Returns TRUE for a skipped button too, so the result doesn't tell whether anything was drawn.
BOOL CKitToolBar::DrawButton(CDC* pDC, CKitToolbarButton* pButton, CKitToolBarImages* pImages, BOOL bHighlighted,
                             BOOL bDrawDisabledImages) {
  if (!pButton->IsVisible() || pButton->IsHidden() || !pDC->RectVisible(pButton->Rect())) return TRUE;
  const BOOL bCustomizeLook = g_bKitToolbarCustomizeMode && !IsAltCustomizeMode() && !m_bLocked;
  // When the image already comes from a disabled strip, greying is switched off, or it would be
  // dimmed twice.
  pButton->OnDraw(pDC, pButton->Rect(), pImages, IsHorizontal(), bCustomizeLook, bHighlighted, m_bButtonBorder,
                  bDrawDisabledImages ? FALSE : m_bGrayDisabledButtons);
  return TRUE;
}

// Fills the background, then walks the buttons once, drawing each that meets the clip box, and
// puts the customization marks on top.
void CKitToolBar::DoPaint(CDC* pDCPaint) {
  CRect rectClip;
  pDCPaint->GetClipBox(&rectClip);
  CKitMemDC memDC(*pDCPaint, this);
  CDC* pDC = &memDC.GetDC();
  CRect rectClient;
  GetClientRect(&rectClient);
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  pLook->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
  OnFillBackground(pDC);
  pDC->SetTextColor(KitGlobalData().colorBtnText);
  pDC->SetBkMode(TRANSPARENT);

  const BOOL bHorz = IsHorizontal();
  CFont* pOldFont = pDC->SelectObject(bHorz ? &KitGlobalData().fontRegular : &KitGlobalData().fontVert);
  // Cold images show their colours only under the mouse: no fading on top of that.
  const BOOL bFadeSaved = pLook->m_bFadeInactiveImage;
  const CSize sizeImage = m_bMenuMode ? MenuImageSize() : GetImageSize();

  CKitToolBarImages* pCurrent = nullptr;
  CKitDrawState ds;
  // Makes a strip current and ends the previous one first, so each successful PrepareDrawImages is
  // paired with one EndDrawImages. Neighbours that use the same strip share one preparation. An
  // empty strip or a failed preparation leaves pCurrent null, and the button is then drawn without
  // a strip.
  auto switchTo = [&](CKitToolBarImages* pImages) {
    if (pImages == pCurrent) return;
    if (pCurrent != nullptr) pCurrent->EndDrawImages(ds);
    pCurrent = nullptr;
    if (pImages == nullptr || pImages->GetCount() == 0) return;
    pImages->SetTransparentColor(KitGlobalData().colorBtnFace);
    if (pImages->PrepareDrawImages(ds, sizeImage, bFadeSaved)) pCurrent = pImages;
  };

  // Advances in the loop header, so separators and clipped buttons that are skipped by continue
  // still count and i stays the index that IsButtonHighlighted expects.
  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p->m_nStyle & KIT_TBBS_SEPARATOR) {
      CRect rect;
      GetSeparatorRect(p, &rect, bHorz);
      CRect rectInter;
      // A wrapping separator runs across the bar between two rows, so it is drawn with the
      // orientation turned.
      if (!p->IsHidden() && rectInter.IntersectRect(rect, rectClip)) DrawSeparator(pDC, rect, p->m_bWrap ? FALSE : bHorz);
      continue;
    }
    CRect rectInter;
    if (!rectInter.IntersectRect(p->Rect(), rectClip)) continue;
    const BOOL bHighlighted = IsButtonHighlighted(i);
    // In customize mode disabled buttons are drawn as enabled ones.
    const BOOL bDisabled = !g_bKitToolbarCustomizeMode && (p->m_nStyle & KIT_TBBS_DISABLED) != 0;
    // A pressed or checked button takes the hot image even without the mouse over it.
    const BOOL bHot = bHighlighted || (p->m_nStyle & (KIT_TBBS_PRESSED | KIT_TBBS_CHECKED)) != 0;
    CKitToolBarImages* pImages = GetImagesFor(p, bHot, bDisabled);
    // Tells by address whether GetImagesFor really gave a disabled strip. For a disabled button it
    // may have fallen back to a cold or hot one, which DrawButton must then still grey.
    const BOOL bDisabledStrip = bDisabled && pImages != nullptr && !p->m_bUserButton &&
                                (pImages == &s_DisabledImages || pImages == &s_LargeDisabledImages ||
                                 pImages == &m_DisabledImagesLocked || pImages == &m_LargeDisabledImagesLocked ||
                                 pImages == &s_DisabledMenuImages || pImages == &m_DisabledMenuImagesLocked);
    if (pImages != nullptr) switchTo(pImages);
    DrawButton(pDC, p, pCurrent, bHighlighted, bDisabledStrip);
  }
  // The loop ends a strip only when it moves to another, so the last one is ended here.
  if (pCurrent != nullptr) pCurrent->EndDrawImages(ds);
  // The buttons may have become fewer since the selection was made, so an index past the end is
  // dropped.
  if (m_iSelected >= GetCount()) m_iSelected = -1;
  // The customization selection: two one-pixel frames, the second inside the first.
  if (g_bKitToolbarCustomizeMode && s_pSelToolbar == this && !m_bLocked) {
    CKitToolbarButton* pSel = GetButton(m_iSelected);
    if (pSel != nullptr && pSel->CanBeStored() && !pSel->IsHidden()) {
      CRect rect = pSel->Rect();
      const COLORREF clr = KitGlobalData().colorBtnText;
      pDC->Draw3dRect(rect, clr, clr);
      rect.DeflateRect(1, 1);
      pDC->Draw3dRect(rect, clr, clr);
    }
  }
  if (g_bKitToolbarCustomizeMode && !m_bLocked && m_iDragIndex >= 0) DrawDragMarker(pDC);
  pDC->SelectObject(pOldFont);
  pLook->m_bFadeInactiveImage = bFadeSaved;
}

// ---- Command state ----

void CKitToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  COldToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)GetCount();
  for (int i = 0; i < (int)state.m_nIndexMax; ++i) {
    CKitToolbarButton* p = GetButton(i);
    // The count was taken before the loop, so a missing button ends it should the list shrink
    // during an update.
    if (p == nullptr) break;
    if ((p->m_nStyle & KIT_TBBS_SEPARATOR) || !IsUpdatableCommand(p->m_nID)) continue;
    state.m_nIndex = (UINT)i;
    state.m_nID = p->m_nID;
    // Cleared for each button, so that the answer for one command doesn't carry over to the next.
    state.m_bEnableChanged = FALSE;
    state.m_bContinueRouting = FALSE;
    // A user tool runs without a handler of its own: never disabled for the lack of one.
    state.DoUpdate(pTarget, bDisableIfNoHndler && UserToolOf(p->m_nID) == nullptr);
  }
  // Controls placed on the bar are disabled for lack of a handler only if both the caller and the
  // bar ask for it.
  UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bDisableIfNoHandler);
}

// Does for one button what OnUpdateCmdUI does for all, but finds the target itself. Without a
// target or a button at iIndex it does nothing.
void CKitToolBar::UpdateButtonCmdUI(int iIndex) {
  CWnd* pTarget = GetCommandTarget();
  CKitToolbarButton* p = GetButton(iIndex);
  if (pTarget == nullptr || p == nullptr) return;
  if ((p->m_nStyle & KIT_TBBS_SEPARATOR) || !IsUpdatableCommand(p->m_nID)) return;
  COldToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndex = (UINT)iIndex;
  state.m_nIndexMax = (UINT)GetCount();
  state.m_nID = p->m_nID;
  // Only a frame has m_bAutoMenuEnable, so the cast is valid only after the IsFrameWnd test. With
  // another target the button isn't disabled for lack of a handler.
  const BOOL bAuto = pTarget->IsFrameWnd() && static_cast<CFrameWnd*>(pTarget)->m_bAutoMenuEnable;
  state.DoUpdate(pTarget, bAuto && UserToolOf(p->m_nID) == nullptr);
}

// ---- Tooltips ----

// The one place where the bar makes its tooltip control: through the library's tooltip
// helpers, which give toolbars the control class and parameters of their kind.
void CKitToolBar::CreateToolTip() {
  CKitToolTipManager::CreateToolTip(m_pToolTip, this, CKitToolTipManager::kToolbarKind);
  // A new control has no tools yet, so the next UpdateTooltips has none to delete.
  m_nTooltipsCount = 0;
}

void CKitToolBar::DestroyToolTip() {
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
  m_nTooltipsCount = 0;
}

void CKitToolBar::RelayToolTipEvent(MSG* pMsg) {
  if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) m_pToolTip->RelayEvent(pMsg);
}

// Registers the tools anew from the current button rectangles, so it must run again after buttons
// move or change. Without a tooltip window it does nothing.
void CKitToolBar::UpdateTooltips() {
  if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr) return;
  // Tool ids are button index + 1: every id the previous pass may have given goes.
  for (int i = 1; i <= m_nTooltipsCount; ++i) m_pToolTip->DelTool(this, (UINT_PTR)i);
  m_nTooltipsCount = 0;
  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p->m_nStyle == KIT_TBBS_SEPARATOR) continue;
    CString strText = TooltipPartOf(p->m_nID);
    // A button that returns TRUE has dealt with its tooltip itself, and no standard tool is added
    // for it.
    if (!p->OnUpdateToolTip(this, i, m_pToolTip, strText)) {
      const CRect rect = p->Rect();
      // The callback value makes the control ask for the text when it is about to show it, which
      // OnNeedToolTipText answers. The string found above isn't stored with the tool.
      m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rect, (UINT_PTR)(i + 1));
    }
    // This is the highest id given, not the number of tools. With five buttons and a plain
    // separator at index 2 the ids are 1, 2, 4 and 5 and the value is 5, so the next pass also
    // tries 3, which has no tool.
    m_nTooltipsCount = i + 1;
  }
}

BOOL CKitToolBar::OnUserToolTip(CKitToolbarButton* /*pButton*/, CString& /*strTTText*/) const {
  // The library's frames answer through their tooltip-text hooks, which give no text here.
  return FALSE;
}

// Returns the index of the button under the point, or -1 when there is no button or no text for
// it. The point is in client coordinates.
int CKitToolBar::GetToolTipText(CPoint point, CString& strText) const {
  strText.Empty();
  auto* pThis = const_cast<CKitToolBar*>(this);
  const int iHit = pThis->HitTest(point);
  CKitToolbarButton* p = GetButton(iHit);
  if (p == nullptr) return -1;
  const UINT nID = p->m_nID;
  const BOOL bValidID = nID != 0 && nID != (UINT)-1;
  if (!OnUserToolTip(p, strText)) {
    // The command's text comes first for an ordinary button with a valid id, and serves any button
    // without text of its own. A user button with text, or one without a valid id, shows its own.
    if ((!p->m_bUserButton && bValidID) || p->m_strText.IsEmpty()) {
      if (CKitUserTool* pTool = UserToolOf(nID))
        strText = pTool->m_strLabel;
      else
        strText = TooltipPartOf(nID);
    } else {
      strText = p->m_strText;
      // Removes the mnemonic mark, so "&Open" is shown as "Open".
      strText.Remove('&');
    }
  }
  if (strText.IsEmpty()) return -1;
  if (s_bShowShortcutKeys && bValidID) {
    CString strKey;
    CFrameWnd* pTop = GetTopLevelFrame();
    // The top-level frame is searched first, then its active frame, which may be a child window
    // with accelerators of its own. A hit turns "Save" into something like "Save (Ctrl+S)".
    BOOL bFound = pTop != nullptr && CKitKeyboardManager::FindDefaultAccelerator(nID, strKey, pTop, TRUE);
    if (!bFound && pTop != nullptr && pTop->GetActiveFrame() != nullptr)
      bFound = CKitKeyboardManager::FindDefaultAccelerator(nID, strKey, pTop->GetActiveFrame(), FALSE);
    if (bFound) strText += " (" + strKey + ")";
  }
  return iHit;
}

// Asks the base class first, so a child window under the point wins over the buttons. The result
// is the button's command id, or -1 for no hit.
INT_PTR CKitToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  if (!s_bShowTooltips) return -1;
  const INT_PTR nChild = CKitBaseToolBar::OnToolHitTest(point, pTI);
  if (nChild != -1) return nChild;
  CString strText;
  const int iHit = GetToolTipText(point, strText);
  if (iHit < 0) return -1;
  const UINT nID = GetButton(iHit)->m_nID;
  // An id of (UINT)-1 is returned as 0, since -1 would tell the caller that nothing was hit.
  const INT_PTR nResult = nID == (UINT)-1 ? 0 : (INT_PTR)nID;
  if (pTI != nullptr) {
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)nResult;
    GetItemRect(iHit, &pTI->rect);
    // The caller frees the text, as for every tool hit test.
    pTI->lpszText = static_cast<LPSTR>(malloc((size_t)strText.GetLength() + 1));
    // If the allocation fails, the hit is still reported, with a null text.
    if (pTI->lpszText != nullptr) memcpy(pTI->lpszText, (LPCSTR)strText, (size_t)strText.GetLength() + 1);
  }
  return nResult;
}

// Answers the tool added by UpdateTooltips. The text is looked up by the cursor's present
// position, not by the tool id in the notification.
LRESULT CKitToolBar::OnNeedToolTipText(NMHDR* pNMH) {
  if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd()) return FALSE;
  if (!s_bShowTooltips) return FALSE;
  // A menu of the bar is open: a tooltip would cover it (no text shows none).
  if (GetDroppedDownMenu() != nullptr) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  CString strText;
  if (GetToolTipText(point, strText) < 0) return FALSE;
  // The control reads the text through a pointer after this method has returned, so a local string
  // would be gone by then. All bars share this one, and the next request overwrites it.
  g_strToolTipText = strText;
  reinterpret_cast<NMTTDISPINFOA*>(pNMH)->lpszText = const_cast<LPSTR>((LPCSTR)g_strToolTipText);
  m_pToolTip->SetFont(&KitGlobalData().fontRegular, FALSE);
  return TRUE;
}

// ---- Messages ----

LRESULT CKitToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The non-client area (borders and gripper) is the control bar companion's.
    case WM_NCCALCSIZE: {
      // With wParam set, lParam points to a structure whose first rectangle is the proposed window
      // area. Otherwise it points to that rectangle itself. Either way it is replaced in place by
      // the client area.
      RECT* pRect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      CRect rect(*pRect);
      CKitControlBarImpl(this).CalcNonClientSize(rect);
      *pRect = rect;
      return 0;
    }
    case WM_NCPAINT:
      CKitControlBarImpl(this).DrawNcArea(reinterpret_cast<HRGN>(wParam));
      return 0;
    case WM_NCHITTEST: {
      // The gripper and the borders belong to the bar: a press there reaches the bar's own
      // mouse handling, which starts dragging the bar as a press between its buttons does.
      CRect rectWindow;
      GetWindowRect(&rectWindow);
      // The coordinates are signed words: on a monitor to the left of the primary one x can be
      // 0xFFF6, which must be read as -10 and not 65526.
      if (rectWindow.PtInRect(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)))) return HTCLIENT;
      break;
    }
    case WM_NOTIFY: {
      auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
      // Only the bar's own tooltip control is answered here, and other notifications go on to the
      // base class.
      if (pNMH != nullptr && pNMH->code == TTN_NEEDTEXTA && m_pToolTip != nullptr &&
          pNMH->hwndFrom == m_pToolTip->GetSafeHwnd())
        return OnNeedToolTipText(pNMH);
      break;
    }
    case TB_GETBUTTON: {
      CKitToolbarButton* p = GetButton((int)wParam);
      auto* pTB = reinterpret_cast<TBBUTTON*>(lParam);
      if (p == nullptr || pTB == nullptr) return FALSE;
      *pTB = TBBUTTON{};
      pTB->iBitmap = 0;
      pTB->idCommand = (int)p->m_nID;
      // m_nStyle holds the state in bits 16 to 23 and the style in bits 0 to 7, so 0x00040001
      // gives state 4 and style 1.
      pTB->fsState = (BYTE)((p->m_nStyle >> 16) & 0xFF);
      pTB->fsStyle = (BYTE)(p->m_nStyle & 0xFF);
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return GetCount();
    case WM_CONTEXTMENU:
      if (g_bKitToolbarCustomizeMode) {
        OnCustomizeContextMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (OnCustomizeSetCursor()) return TRUE;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
      // The base class answers first, and its brush stands unless the button that owns the control
      // supplies another in customize mode.
      const LRESULT lResult = CKitBaseToolBar::WindowProc(message, wParam, lParam);
      if (!g_bKitToolbarCustomizeMode || m_bLocked) return lResult;
      for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (!p->IsOwnerOf(reinterpret_cast<HWND>(lParam))) continue;
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // The difference is the control type code: WM_CTLCOLOREDIT gives 1, WM_CTLCOLORLISTBOX 2
        // and WM_CTLCOLORSTATIC 6.
        if (HBRUSH hbr = p->OnCtlColor(pDC, message - WM_CTLCOLORMSGBOX)) return reinterpret_cast<LRESULT>(hbr);
        break;
      }
      return lResult;
    }
    case WM_SHOWWINDOW: {
      const LRESULT lResult = CKitBaseToolBar::WindowProc(message, wParam, lParam);
      if (g_bKitToolbarCustomizeMode && !m_bLocked) {
        // The hook is called only while a customize window exists. Hiding the bar that holds the
        // selection also drops its selected index.
        if (s_CustomizeHooks.pfnShowToolBar != nullptr && s_pCustomizeWnd != nullptr)
          s_CustomizeHooks.pfnShowToolBar(this, (BOOL)wParam);
        if (!wParam && s_pSelToolbar == this) m_iSelected = -1;
      }
      return lResult;
    }
    case TB_GETITEMRECT:
      if (lParam != 0) GetItemRect((int)wParam, reinterpret_cast<LPRECT>(lParam));
      return TRUE;
    case TB_GETBUTTONTEXTA: {
      // wParam is a command id here, not an index as in TB_GETBUTTON and TB_GETITEMRECT.
      const int i = CommandToIndex((UINT)wParam);
      if (i < 0) return 0;
      const CString str = GetButton(i)->m_strText;
      // A caller may first pass a null buffer to learn the length. The buffer needs one byte more
      // than that for the terminating zero: "Open" returns 4 and takes 5.
      if (lParam != 0) memcpy(reinterpret_cast<LPSTR>(lParam), (LPCSTR)str, (size_t)str.GetLength() + 1);
      return str.GetLength();
    }
    default:
      // These message numbers are obtained at run time, so they can't be case labels.
      if (message == GetResetPromptMessage()) return OnResetPrompt();
      // A message number of 0 would match WM_NULL, so it is ruled out.
      if (message == CKitToolTipManager::GetUpdateMessage() && message != 0) {
        if (wParam & 0x2) {
          // The new control starts empty, so the tools must be added right after it is made.
          CreateToolTip();
          UpdateTooltips();
        }
        return 0;
      }
      break;
  }
  return CKitBaseToolBar::WindowProc(message, wParam, lParam);
}
