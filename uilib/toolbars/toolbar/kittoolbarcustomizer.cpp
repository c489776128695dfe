// CKitToolBarCustomizer: selecting, dragging (also with Alt outside the mode) and widening a
// toolbar's buttons, the button context menu with its commands and the reset prompt.
#include "uilib/toolbars/toolbar/kittoolbarcustomizer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/app/app.h"
#include "platform/app/menu.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

// Turns mouse presses, moves and context menu commands on a toolbar into edits of its buttons. A
// press goes through OnPress to Press, which either starts a widening or runs a whole OLE drag
// before returning. A widening instead lives on between messages: OnMouseMove tracks it and
// OnRelease applies it. The selected index is kept in each bar, while the bar holding the
// selection and the Alt drag flag are static and shared by all bars. Menu commands rely on
// OnContextMenu having selected the button first, since OnCommand acts on the bar's selected
// index.
CKitToolBar* CKitToolBarCustomizer::s_pSelToolbar = nullptr;
BOOL CKitToolBarCustomizer::s_bAltDrag = FALSE;

namespace {

// The button context menu.
constexpr UINT kContextMenu = 16102;
constexpr UINT kStrNewMenu = 16014;
constexpr UINT kStrUntitled = 16104;
constexpr UINT kStrResetPrompt = 16111;
constexpr UINT kStretchCursor = 30980;

// A press this near a widenable button's right edge widens it.
constexpr int kStretchZone = 6;

BOOL IsSeparatorToCustomize(const CKitToolbarButton* p) {
  return p != nullptr && (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0;
}

BOOL KeyDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

// Whether a toolbar lies under the screen point: a release there is that bar's answer (a
// refusal keeps the button), while a release anywhere else drops the button off the bars.
BOOL IsOverToolbar(CPoint ptScreen) {
  // The walk up the parents makes a release over a control sitting on a bar count as over the bar.
  // The permanent handle map yields only existing window objects, so foreign windows give null and
  // are passed over.
  for (HWND hwnd = ::WindowFromPoint(ptScreen); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKitToolBar))) return TRUE;
  }
  return FALSE;
}

HCURSOR StretchCursor() {
  static HCURSOR hcur = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kStretchCursor));
  return hcur;
}

}  // namespace

// Makes this bar the shared selection holder, even for index -1, and repaints the old and the new
// button at once. If another bar held the selection, that bar loses it first, so two bars don't
// show a selected button together.
void CKitToolBarCustomizer::SelectButton(int iIndex) {
  if (s_pSelToolbar != &m_bar) {
    CKitToolBar* pOld = s_pSelToolbar;
    s_pSelToolbar = &m_bar;
    // The former holder is touched only while its handle still maps to this same object.
    if (pOld != nullptr && CWnd::FromHandlePermanent(pOld->GetSafeHwnd()) == pOld && pOld->m_iSelected >= 0) {
      const int iOld = pOld->m_iSelected;
      pOld->m_iSelected = -1;
      pOld->InvalidateButton(iOld);
      pOld->UpdateWindow();
    }
  }
  const int iOld = m_bar.m_iSelected;
  m_bar.m_iSelected = iIndex;
  m_bar.InvalidateButton(iOld);
  m_bar.InvalidateButton(iIndex);
  m_bar.UpdateWindow();
}

CKitToolBarCustomizer::EPress CKitToolBarCustomizer::OnPress(CPoint point, int iHit) {
  // Each press starts afresh; the flag is set again below only for a press that qualifies as an
  // Alt drag.
  s_bAltDrag = FALSE;
  if (m_bar.m_bLocked || m_bar.m_bNoCustomization) return kNotTaken;
  if (g_bKitToolbarCustomizeMode) return Press(point, iHit);
  // Alt held on a button: the button is dragged as in customization, for this one press.
  if (iHit >= 0 && CKitToolBar::IsAltCustomization() && m_bar.AllowAltCustomization() && KeyDown(VK_MENU)) {
    s_bAltDrag = TRUE;
    m_bar.GetTracker().SetHighlightedIndex(-1);
    return Press(point, iHit);
  }
  return kNotTaken;
}

CKitToolBarCustomizer::EPress CKitToolBarCustomizer::Press(CPoint point, int iHit) {
  const BOOL bAlt = s_bAltDrag;
  // Ends an Alt drag and does nothing for a normal press, so the exits below can call it without a
  // test. It works from the copy bAlt, because the static flag is shared and could change during
  // the drag.
  auto endAltDrag = [this, bAlt] {
    if (!bAlt) return;
    s_bAltDrag = FALSE;
    s_pSelToolbar = nullptr;
    m_bar.m_iSelected = -1;
    // The drag marked the toolbars as customized for its duration only.
    g_bKitToolbarCustomizeMode = CKitToolBar::GetCustomizeWnd() != nullptr;
    if (m_bar.GetSafeHwnd() != nullptr)
      m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  };

  CKitToolbarButton* pButton = m_bar.GetButton(iHit);
  // Separators count as empty space here: the press clears the selection and goes back to the bar
  // as kBeside.
  if (pButton == nullptr || IsSeparatorToCustomize(pButton)) {
    SelectButton(-1);
    m_bar.SetHotButton(-1);
    endAltDrag();
    if (m_bar.CanFloat()) ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    return kBeside;
  }
  m_pDragButton = pButton;
  SelectButton(iHit);
  // A button that can't be edited still uses up the press, but ends up neither selected nor
  // dragged.
  if (!pButton->IsEditable()) {
    m_pDragButton = nullptr;
    SelectButton(-1);
    endAltDrag();
    return kTaken;
  }

  // Widening a control button by its right edge.
  if (pButton->CanBeStretched() && !bAlt && pButton->Rect().right - point.x <= kStretchZone) {
    m_bStretchButton = TRUE;
    m_rectTrack = pButton->Rect();
    // A button with a window of its own gets a frame 2 pixels outside it.
    if (pButton->GetHwnd() != nullptr) m_rectTrack.InflateRect(2, 2);
    CWnd* pPrev = CWnd::GetCapture();
    // Remembers who held the mouse so that OnRelease can give it back; the bar itself is not worth
    // remembering.
    m_bar.GetTracker().SetPrevCapture(pPrev != nullptr && pPrev != &m_bar ? pPrev->GetSafeHwnd() : nullptr);
    m_bar.SetCapture();
    ::SetCursor(StretchCursor());
    return kTaken;
  }

  if (!pButton->CanBeStored() || !pButton->OnBeforeDrag()) {
    endAltDrag();
    return kTaken;
  }
  COleDataSource srcItem;
  pButton->PrepareDrag(srcItem);
  m_bar.ShowCommandMessageString(pButton->m_nID);
  CKitToolbarDropSource& source = KitToolbarDropSource();
  // The drop source is one object shared by all drags, so the flags left by the last drag must be
  // reset before this one.
  source.m_bDragBegun = FALSE;
  source.m_bEscapePressed = FALSE;
  source.m_bDeleteOnDrop = TRUE;
  m_ptStartDrag = point;
  m_bDragButtonGone = FALSE;
  // In screen coordinates this is the rectangle the cursor must leave for the drag to begin. It is
  // used again after the drag to recognize a release over the starting place.
  CRect rectStart = pButton->Rect();
  m_bar.ClientToScreen(&rectStart);
  // The drop targets accept a button only while this flag is set, so it must be on before
  // DoDragDrop; endAltDrag puts it back.
  if (bAlt) g_bKitToolbarCustomizeMode = TRUE;

  const HWND hwnd = m_bar.m_hWnd;
  // The bar holds the mouse until the drag begins (another window may be the active one: the
  // customization sheet).
  m_bar.SetCapture();
  // Runs its own message loop until the drop or cancel. The bars' drop handlers run inside it and
  // may replace the button or set m_bDragButtonGone before it returns.
  const DROPEFFECT effect = srcItem.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectStart, &source);
  // The bar's window can be destroyed during that loop. From here only locals and statics are
  // used, not m_bar or other members, which is why endAltDrag isn't called.
  if (!::IsWindow(hwnd)) {
    if (bAlt) {
      s_bAltDrag = FALSE;
      s_pSelToolbar = nullptr;
      g_bKitToolbarCustomizeMode = CKitToolBar::GetCustomizeWnd() != nullptr;
    }
    return kTaken;
  }

  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  // Tested first because the other branches all use pButton, which is no longer on the bar in this
  // case.
  if (m_bDragButtonGone) {
    // A move within this bar replaced the button by its dropped copy.
    m_bar.Invalidate();
  } else if (!source.m_bDragBegun || (rectStart.PtInRect(ptCursor) && m_pDragButton != nullptr)) {
    // A plain click: the button is selected.
    const int i = m_bar.ButtonToIndex(pButton);
    m_bar.GetTracker().SetHighlightedIndex(i);
    m_bar.SetHotButton(i);
    m_bar.InvalidateButton(i);
  } else if (m_pDragButton != nullptr && !source.m_bEscapePressed &&
             (effect == DROPEFFECT_MOVE ||
              (effect == DROPEFFECT_NONE && source.m_bDeleteOnDrop && !IsOverToolbar(ptCursor))) &&
             m_bar.OnBeforeRemoveButton(pButton, effect)) {
    // Moved to another bar, or dropped off every bar: the button leaves this one.
    const int i = m_bar.ButtonToIndex(pButton);
    if (i >= 0) m_bar.RemoveButton(i);
    // The selected index must stay below the count: if it is still 4 when the count falls from 5
    // to 4, it is cleared.
    if (m_bar.m_iSelected >= m_bar.GetCount()) m_bar.m_iSelected = -1;
    m_bar.AdjustLocations();
    m_bar.Invalidate();
    m_bar.ResetSize(TRUE);
    if (CWnd* pParent = m_bar.GetParent())
      pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    if (!bAlt) {
      m_bar.AdjustLayout();
      m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  } else {
    m_bar.InvalidateButton(m_bar.ButtonToIndex(pButton));
  }
  m_pDragButton = nullptr;
  m_ptStartDrag = CPoint(-1, -1);
  m_bDragButtonGone = FALSE;
  endAltDrag();
  return kTaken;
}

BOOL CKitToolBarCustomizer::OnMouseMove(CPoint point) {
  if (m_bStretchButton) {
    // The frame stops following within 4 pixels of the button's left edge, matching the minimum of
    // 5 in OnRelease.
    if (m_pDragButton != nullptr && point.x - m_pDragButton->Rect().left > 4) {
      CRect rectNew = m_rectTrack;
      rectNew.right = point.x;
      CClientDC dc(&m_bar);
      // DrawDragRect erases the previous frame by drawing it again, so m_rectTrack must always
      // hold exactly the frame last drawn.
      dc.DrawDragRect(&rectNew, CSize(2, 2), &m_rectTrack, CSize(2, 2));
      m_rectTrack = rectNew;
    }
    ::SetCursor(StretchCursor());
    return TRUE;
  }
  // Swallows moves during customization, so the bar doesn't handle them as ordinary hovering.
  return g_bKitToolbarCustomizeMode && !m_bar.m_bLocked && !m_bar.m_bNoCustomization;
}

BOOL CKitToolBarCustomizer::OnRelease(CPoint point) {
  if (!m_bStretchButton) return FALSE;
  if (m_pDragButton != nullptr) {
    const CRect rect = m_pDragButton->Rect();
    // For a button from 50 to 200, a release at 207 gives OnSize(157). Releases from 194 to 206
    // count as no change, and those left of 55 are ignored as too narrow.
    if (point.x - rect.left >= 5 && std::abs(point.x - rect.right) > kStretchZone) {
      m_pDragButton->OnSize(point.x - rect.left);
      m_bar.AdjustLayout();
    }
  }
  m_rectTrack.SetRectEmpty();
  m_pDragButton = nullptr;
  m_bStretchButton = FALSE;
  m_bar.Invalidate();
  // The bar lets go of the mouse before the earlier holder gets it back, and only if that window
  // still exists.
  if (CWnd::GetCapture() == &m_bar) ::ReleaseCapture();
  const HWND hwndPrev = m_bar.GetTracker().PrevCapture();
  if (hwndPrev != nullptr && ::IsWindow(hwndPrev)) ::SetCapture(hwndPrev);
  m_bar.GetTracker().SetPrevCapture(nullptr);
  m_bar.ResetSize(TRUE);
  return TRUE;
}

BOOL CKitToolBarCustomizer::OnSetCursor() {
  if (m_bStretchButton) {
    ::SetCursor(StretchCursor());
    return TRUE;
  }
  if (!g_bKitToolbarCustomizeMode || m_bar.m_bLocked) return FALSE;
  CKitToolbarButton* pSel = m_bar.GetButton(m_bar.m_iSelected);
  if (pSel == nullptr || !pSel->CanBeStretched()) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  m_bar.ScreenToClient(&point);
  // Only the selected button shows the cursor. PtInRect excludes the right edge, so for a right
  // edge at 200 the zone is x = 194 to 199.
  if (!pSel->Rect().PtInRect(point) || pSel->Rect().right - point.x > kStretchZone) return FALSE;
  ::SetCursor(StretchCursor());
  return TRUE;
}

void CKitToolBarCustomizer::OnContextMenu(CPoint point) {
  if (g_bKitToolbarCustomizeMode && m_bar.m_bLocked) {
    ::MessageBeep((UINT)-1);
    return;
  }
  if (m_bar.IsInDragState() || m_bStretchButton) return;
  m_bar.SetHotButton(-1);
  if (!g_bKitToolbarCustomizeMode || m_bar.m_bNoCustomization) return;
  m_bar.SetFocus();
  CPoint ptClient = point;
  // From the keyboard the menu opens at client point (5, 5), and the button found there becomes
  // the selected one, whatever was selected before.
  if (point.x == -1 && point.y == -1) {
    ptClient = CPoint(5, 5);
    point = ptClient;
    m_bar.ClientToScreen(&point);
  } else {
    m_bar.ScreenToClient(&ptClient);
  }
  const int iHit = m_bar.HitTest(ptClient);
  SelectButton(iHit);
  CKitToolbarButton* pButton = m_bar.GetButton(iHit);
  if (pButton == nullptr || !pButton->IsEditable() || !pButton->CanBeStored()) return;

  CMenu menu;
  if (!menu.LoadMenu(kContextMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == nullptr) return;
  if (pButton->IsLocked()) pPopup->EnableMenuItem(kCmdReset, MF_BYCOMMAND | MF_GRAYED);
  m_bar.EnableContextMenuItems(pButton, pPopup);
  CKitToolbarButton* pPrev = m_bar.GetButton(iHit - 1);
  if (pPrev != nullptr && !pPrev->IsVisible()) pPopup->EnableMenuItem(kCmdStartGroup, MF_BYCOMMAND | MF_GRAYED);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, &m_bar);
}

BOOL CKitToolBarCustomizer::OnCommand(UINT nID) {
  // The range test needs the command ids to stay contiguous from kCmdReset to kCmdNewMenu.
  if (nID < kCmdReset || nID > kCmdNewMenu) return FALSE;
  CKitToolbarButton* pButton = m_bar.GetButton(m_bar.m_iSelected);
  if (pButton == nullptr) return TRUE;
  // Yields FALSE when no appearance hook is installed, just as when the hook itself returns FALSE.
  auto appearance = [this, pButton]() -> BOOL {
    return CKitToolBar::s_CustomizeHooks.pfnEditAppearance != nullptr &&
           CKitToolBar::s_CustomizeHooks.pfnEditAppearance(pButton, CKitToolBar::GetUserImages(), &m_bar,
                                                           m_bar.IsPureMenuButton(pButton));
  };
  // Keeps a button from ending up blank: if no default text is found either, it goes back to
  // showing its image.
  auto labelled = [this, pButton]() {
    if (pButton->m_strText.IsEmpty()) m_bar.OnSetDefaultButtonText(pButton);
    if (pButton->m_strText.IsEmpty()) {
      ::MessageBeep((UINT)-1);
      pButton->m_bText = FALSE;
      pButton->m_bImage = TRUE;
    }
  };
  switch (nID) {
    case kCmdReset: {
      if (g_pUserToolsManager != nullptr && g_pUserToolsManager->ToolForCommand(pButton->m_nID) != nullptr) break;
      const int iImage = CKitToolBar::GetDefaultImage(pButton->m_nID);
      if (iImage >= 0) {
        pButton->m_bUserButton = FALSE;
        pButton->SetImage(iImage);
        pButton->m_bImage = TRUE;
      } else {
        pButton->m_bImage = FALSE;
      }
      // A button must show something: without a default image (index -1) m_bImage is FALSE, so the
      // text is turned on.
      pButton->m_bText = m_bar.m_bMenuMode || !pButton->m_bImage;
      m_bar.OnSetDefaultButtonText(pButton);
      m_bar.AdjustLayout();
      GetCommandManager()->ClearCmdImage(pButton->m_nID);
      m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      break;
    }
    case kCmdCopyImage:
      if (g_pUserToolsManager != nullptr && g_pUserToolsManager->ToolForCommand(pButton->m_nID) != nullptr) break;
      if (CKitToolBarImages* pImages =
              pButton->m_bUserButton ? CKitToolBar::GetUserImages() : CKitToolBar::GetImages()) {
        CWaitCursor wait;
        pImages->CopyImageToClipboard(pButton->GetImage());
      }
      break;
    case kCmdDelete:
      m_bar.RemoveButton(m_bar.m_iSelected);
      m_bar.m_iSelected = -1;
      m_bar.AdjustLayoutNow();
      break;
    case kCmdAppearance:
      if (pButton->m_strText.IsEmpty()) m_bar.OnSetDefaultButtonText(pButton);
      if (appearance()) {
        m_bar.AdjustLayout();
        m_bar.ResetSize(TRUE);
        m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      }
      break;
    case kCmdImage:
    case kCmdImageAndText: {
      const BOOL bOldText = pButton->m_bText, bOldImage = pButton->m_bImage;
      pButton->m_bImage = TRUE;
      pButton->m_bText = nID == kCmdImageAndText;
      // A button without an image needs one from the appearance dialog; if that fails, both flags
      // return to their old values.
      if (pButton->GetImage() < 0 && !appearance()) {
        pButton->m_bText = bOldText;
        pButton->m_bImage = bOldImage;
        break;
      }
      if (nID == kCmdImageAndText) labelled();
      m_bar.AdjustLayout();
      if (nID == kCmdImage) m_bar.ResetSize(TRUE);
      break;
    }
    case kCmdText:
      pButton->m_bText = TRUE;
      pButton->m_bImage = FALSE;
      labelled();
      m_bar.AdjustLayout();
      m_bar.ResetSize(TRUE);
      break;
    // Toggles the separator before the button and keeps the same button selected. Inserting at
    // selection 3 moves the button to 4; removing that separator brings it back to 3. The first
    // button has nothing before it, so nothing changes.
    case kCmdStartGroup: {
      CKitToolbarButton* pPrev = m_bar.GetButton(m_bar.m_iSelected - 1);
      if (pPrev != nullptr && !IsSeparatorToCustomize(pPrev)) {
        if (m_bar.InsertSeparator(m_bar.m_iSelected) >= 0) ++m_bar.m_iSelected;
      } else if (IsSeparatorToCustomize(pPrev) && pPrev->IsVisible()) {
        const int iSel = m_bar.m_iSelected;
        m_bar.RemoveButton(iSel - 1);
        m_bar.m_iSelected = iSel - 1;
      }
      m_bar.AdjustLayout();
      break;
    }
    case kCmdNewMenu: {
      // A new menu, labelled and without image, goes in at the selection once the appearance
      // dialog accepts it. The menu button's class lives in the menu library above the bars.
      CRuntimeClass* pClass = CRuntimeClass::FromName("CKitToolbarMenuButton");
      auto* pNew = pClass != nullptr ? dynamic_cast<CKitToolbarButton*>(pClass->CreateObject()) : nullptr;
      if (pNew == nullptr) break;
      pNew->m_strText.LoadString(kStrNewMenu);
      pNew->m_bText = TRUE;
      pNew->m_bImage = FALSE;
      const BOOL bOk = CKitToolBar::s_CustomizeHooks.pfnEditAppearance != nullptr &&
                       CKitToolBar::s_CustomizeHooks.pfnEditAppearance(pNew, CKitToolBar::GetUserImages(), &m_bar,
                                                                       m_bar.IsPureMenuButton(pNew));
      const int iInserted = bOk ? m_bar.InsertButtonObject(pNew, m_bar.m_iSelected) : -1;
      // Until it is inserted the new button belongs to this code, so a cancelled dialog, a missing
      // hook or a failed insertion must delete it.
      if (iInserted < 0) {
        delete pNew;
        break;
      }
      m_bar.m_iSelected = iInserted;
      m_bar.AdjustLayout();
      m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      pNew->OnClick(&m_bar, FALSE);
      return TRUE;
    }
    default: break;
  }
  m_bar.Invalidate();
  return TRUE;
}

LRESULT CKitToolBarCustomizer::OnResetPrompt() {
  CString strName;
  m_bar.GetWindowText(strName);
  strName.Trim();
  // A bar with a blank title is named by a resource string, so the prompt still has a name to
  // show.
  if (strName.IsEmpty()) strName.LoadString(kStrUntitled);
  CString strFormat, strPrompt;
  strFormat.LoadString(kStrResetPrompt);
  strPrompt.Format(strFormat, (LPCSTR)strName);
  if (AfxMessageBox(strPrompt, MB_OKCANCEL | MB_ICONWARNING) == IDOK) m_bar.RestoreOriginalState();
  return 0;
}
