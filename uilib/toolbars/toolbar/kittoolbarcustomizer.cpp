// CKitToolBarCustomizer: selecting, dragging (also with Alt outside the mode) and widening a
// toolbar's buttons, the button context menu with its commands and the reset prompt.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/app/app.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

CWnd* CKitToolBar::s_pCustomizeWnd = nullptr;
CKitToolBar* CKitToolBar::s_pSelToolbar = nullptr;
KitToolbarCustomizeHooks CKitToolBar::s_CustomizeHooks;

namespace {

// The button context menu and its commands.
constexpr UINT kContextMenu = 16102;
constexpr UINT kCmdReset = 16910;
constexpr UINT kCmdCopyImage = 16911;
constexpr UINT kCmdDelete = 16912;
constexpr UINT kCmdAppearance = 16913;
constexpr UINT kCmdImage = 16914;
constexpr UINT kCmdText = 16915;
constexpr UINT kCmdImageAndText = 16916;
constexpr UINT kCmdStartGroup = 16917;
constexpr UINT kCmdNewMenu = 16918;
constexpr UINT kStrNewMenu = 16014;
constexpr UINT kStrUntitled = 16104;
constexpr UINT kStrResetPrompt = 16111;
constexpr UINT kStretchCursor = 30980;

// A press this near a widenable button's right edge widens it.
constexpr int kStretchZone = 6;
// A move shorter than this along the bar changes no grouping.
constexpr int kGroupMove = 6;

BOOL IsCustomizeSeparator(const CKitToolbarButton* p) {
  return p != nullptr && (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0;
}

BOOL KeyDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

// Whether a toolbar lies under the screen point: a release there is that bar's answer (a
// refusal keeps the button), while a release anywhere else drops the button off the bars.
BOOL IsOverToolbar(CPoint ptScreen) {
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

// A registered message the toolbar owns, registered once.
UINT Registered(const char* lpszName) { return ::RegisterWindowMessageA(lpszName); }

}  // namespace

void CKitToolBar::SelectButton(int iIndex) {
  if (s_pSelToolbar != this) {
    CKitToolBar* pOld = s_pSelToolbar;
    s_pSelToolbar = this;
    if (pOld != nullptr && CWnd::FromHandlePermanent(pOld->GetSafeHwnd()) == pOld && pOld->m_iSelected >= 0) {
      const int iOld = pOld->m_iSelected;
      pOld->m_iSelected = -1;
      pOld->InvalidateButton(iOld);
      pOld->UpdateWindow();
    }
  }
  const int iOld = m_iSelected;
  m_iSelected = iIndex;
  InvalidateButton(iOld);
  InvalidateButton(iIndex);
  UpdateWindow();
}

void CKitToolBar::OnCustomizePress(UINT nFlags, CPoint point, int iHit) {
  const BOOL bAlt = s_bAltCustomizeMode;
  auto endAltDrag = [this, bAlt] {
    if (!bAlt) return;
    s_bAltCustomizeMode = FALSE;
    s_pSelToolbar = nullptr;
    m_iSelected = -1;
    // The drag marked the toolbars as customized for its duration only.
    g_bKitToolbarCustomizeMode = s_pCustomizeWnd != nullptr;
    if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  };

  CKitToolbarButton* pButton = GetButton(iHit);
  if (pButton == nullptr || IsCustomizeSeparator(pButton)) {
    SelectButton(-1);
    SetHotButton(-1);
    endAltDrag();
    if (CanFloat()) ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    CKitBaseToolBar::OnLButtonDown(nFlags, point);
    return;
  }
  m_pDragButton = pButton;
  m_bIsDragCopy = KeyDown(VK_CONTROL);
  SelectButton(iHit);
  if (!pButton->IsEditable()) {
    m_pDragButton = nullptr;
    SelectButton(-1);
    endAltDrag();
    return;
  }

  // Widening a control button by its right edge.
  if (pButton->CanBeStretched() && !bAlt && pButton->Rect().right - point.x <= kStretchZone) {
    m_bStretchButton = TRUE;
    m_rectTrack = pButton->Rect();
    if (pButton->GetHwnd() != nullptr) m_rectTrack.InflateRect(2, 2);
    CWnd* pPrev = GetCapture();
    m_hwndPrevCapture = pPrev != nullptr && pPrev != this ? pPrev->GetSafeHwnd() : nullptr;
    SetCapture();
    ::SetCursor(StretchCursor());
    return;
  }

  if (!pButton->CanBeStored() || !pButton->OnBeforeDrag()) {
    endAltDrag();
    return;
  }
  COleDataSource srcItem;
  pButton->PrepareDrag(srcItem);
  ShowCommandMessageString(pButton->m_nID);
  CKitToolbarDropSource& source = KitToolbarDropSource();
  source.m_bDragBegun = FALSE;
  source.m_bEscapePressed = FALSE;
  source.m_bDeleteOnDrop = TRUE;
  m_ptStartDrag = point;
  m_bDragButtonGone = FALSE;
  CRect rectStart = pButton->Rect();
  ClientToScreen(&rectStart);
  if (bAlt) g_bKitToolbarCustomizeMode = TRUE;

  const HWND hwnd = m_hWnd;
  // The bar holds the mouse until the drag begins (another window may be the active one: the
  // customization sheet).
  SetCapture();
  const DROPEFFECT effect = srcItem.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectStart, &source);
  if (!::IsWindow(hwnd)) {
    if (bAlt) {
      s_bAltCustomizeMode = FALSE;
      s_pSelToolbar = nullptr;
      g_bKitToolbarCustomizeMode = s_pCustomizeWnd != nullptr;
    }
    return;
  }

  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  if (m_bDragButtonGone) {
    // A move within this bar replaced the button by its dropped copy.
    Invalidate();
  } else if (!source.m_bDragBegun || (rectStart.PtInRect(ptCursor) && m_pDragButton != nullptr)) {
    // A plain click: the button is selected.
    const int i = ButtonToIndex(pButton);
    m_iHighlighted = i;
    SetHotButton(i);
    InvalidateButton(i);
  } else if (m_pDragButton != nullptr && !source.m_bEscapePressed &&
             (effect == DROPEFFECT_MOVE ||
              (effect == DROPEFFECT_NONE && source.m_bDeleteOnDrop && !IsOverToolbar(ptCursor))) &&
             OnBeforeRemoveButton(pButton, effect)) {
    // Moved to another bar, or dropped off every bar: the button leaves this one.
    const int i = ButtonToIndex(pButton);
    if (i >= 0) RemoveButton(i);
    if (m_iSelected >= GetCount()) m_iSelected = -1;
    AdjustLocations();
    Invalidate();
    ResetSize(TRUE);
    if (CWnd* pParent = GetParent()) pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    if (!bAlt) {
      AdjustLayout();
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  } else {
    InvalidateButton(ButtonToIndex(pButton));
  }
  m_pDragButton = nullptr;
  m_ptStartDrag = CPoint(-1, -1);
  m_bDragButtonGone = FALSE;
  endAltDrag();
}

BOOL CKitToolBar::OnCustomizeMouseMove(CPoint point) {
  if (m_bStretchButton) {
    if (m_pDragButton != nullptr && point.x - m_pDragButton->Rect().left > 4) {
      CRect rectNew = m_rectTrack;
      rectNew.right = point.x;
      CClientDC dc(this);
      dc.DrawDragRect(&rectNew, CSize(2, 2), &m_rectTrack, CSize(2, 2));
      m_rectTrack = rectNew;
    }
    ::SetCursor(StretchCursor());
    return TRUE;
  }
  return g_bKitToolbarCustomizeMode && !m_bLocked && !m_bNoCustomization;
}

BOOL CKitToolBar::OnCustomizeRelease(CPoint point) {
  if (!m_bStretchButton) return FALSE;
  if (m_pDragButton != nullptr) {
    const CRect rect = m_pDragButton->Rect();
    if (point.x - rect.left >= 5 && std::abs(point.x - rect.right) > kStretchZone) {
      m_pDragButton->OnSize(point.x - rect.left);
      AdjustLayout();
    }
  }
  m_rectTrack.SetRectEmpty();
  m_pDragButton = nullptr;
  m_bStretchButton = FALSE;
  Invalidate();
  if (GetCapture() == this) ReleaseCapture();
  if (m_hwndPrevCapture != nullptr && ::IsWindow(m_hwndPrevCapture)) ::SetCapture(m_hwndPrevCapture);
  m_hwndPrevCapture = nullptr;
  ResetSize(TRUE);
  return TRUE;
}

BOOL CKitToolBar::OnCustomizeSetCursor() {
  if (m_bStretchButton) {
    ::SetCursor(StretchCursor());
    return TRUE;
  }
  if (!g_bKitToolbarCustomizeMode || m_bLocked) return FALSE;
  CKitToolbarButton* pSel = GetButton(m_iSelected);
  if (pSel == nullptr || !pSel->CanBeStretched()) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  if (!pSel->Rect().PtInRect(point) || pSel->Rect().right - point.x > kStretchZone) return FALSE;
  ::SetCursor(StretchCursor());
  return TRUE;
}

void CKitToolBar::OnCustomizeContextMenu(CPoint point) {
  if (g_bKitToolbarCustomizeMode && m_bLocked) {
    ::MessageBeep((UINT)-1);
    return;
  }
  if (IsInDragState() || m_bStretchButton) return;
  SetHotButton(-1);
  if (!g_bKitToolbarCustomizeMode || m_bNoCustomization) return;
  SetFocus();
  CPoint ptClient = point;
  if (point.x == -1 && point.y == -1) {
    ptClient = CPoint(5, 5);
    point = ptClient;
    ClientToScreen(&point);
  } else {
    ScreenToClient(&ptClient);
  }
  const int iHit = HitTest(ptClient);
  SelectButton(iHit);
  CKitToolbarButton* pButton = GetButton(iHit);
  if (pButton == nullptr || !pButton->IsEditable() || !pButton->CanBeStored()) return;

  CMenu menu;
  if (!menu.LoadMenu(kContextMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == nullptr) return;
  if (pButton->IsLocked()) pPopup->EnableMenuItem(kCmdReset, MF_BYCOMMAND | MF_GRAYED);
  EnableContextMenuItems(pButton, pPopup);
  CKitToolbarButton* pPrev = GetButton(iHit - 1);
  if (pPrev != nullptr && !pPrev->IsVisible()) pPopup->EnableMenuItem(kCmdStartGroup, MF_BYCOMMAND | MF_GRAYED);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CKitToolBar::OnCustomizeCommand(UINT nID) {
  if (nID < kCmdReset || nID > kCmdNewMenu) return FALSE;
  CKitToolbarButton* pButton = GetButton(m_iSelected);
  if (pButton == nullptr) return TRUE;
  auto appearance = [this, pButton]() -> BOOL {
    return s_CustomizeHooks.pfnEditAppearance != nullptr &&
           s_CustomizeHooks.pfnEditAppearance(pButton, s_pUserImages, this, IsPureMenuButton(pButton));
  };
  auto labelled = [this, pButton]() {
    if (pButton->m_strText.IsEmpty()) OnSetDefaultButtonText(pButton);
    if (pButton->m_strText.IsEmpty()) {
      ::MessageBeep((UINT)-1);
      pButton->m_bText = FALSE;
      pButton->m_bImage = TRUE;
    }
  };
  switch (nID) {
    case kCmdReset: {
      if (g_pUserToolsManager != nullptr && g_pUserToolsManager->ToolForCommand(pButton->m_nID) != nullptr) break;
      const int iImage = GetDefaultImage(pButton->m_nID);
      if (iImage >= 0) {
        pButton->m_bUserButton = FALSE;
        pButton->SetImage(iImage);
        pButton->m_bImage = TRUE;
      } else {
        pButton->m_bImage = FALSE;
      }
      pButton->m_bText = m_bMenuMode || !pButton->m_bImage;
      OnSetDefaultButtonText(pButton);
      AdjustLayout();
      GetCommandManager()->ClearCmdImage(pButton->m_nID);
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      break;
    }
    case kCmdCopyImage:
      if (g_pUserToolsManager != nullptr && g_pUserToolsManager->ToolForCommand(pButton->m_nID) != nullptr) break;
      if (CKitToolBarImages* pImages = pButton->m_bUserButton ? s_pUserImages : &s_Images) {
        CWaitCursor wait;
        pImages->CopyImageToClipboard(pButton->GetImage());
      }
      break;
    case kCmdDelete:
      RemoveButton(m_iSelected);
      m_iSelected = -1;
      AdjustLayoutNow();
      break;
    case kCmdAppearance:
      if (pButton->m_strText.IsEmpty()) OnSetDefaultButtonText(pButton);
      if (appearance()) {
        AdjustLayout();
        ResetSize(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      }
      break;
    case kCmdImage:
    case kCmdImageAndText: {
      const BOOL bOldText = pButton->m_bText, bOldImage = pButton->m_bImage;
      pButton->m_bImage = TRUE;
      pButton->m_bText = nID == kCmdImageAndText;
      if (pButton->GetImage() < 0 && !appearance()) {
        pButton->m_bText = bOldText;
        pButton->m_bImage = bOldImage;
        break;
      }
      if (nID == kCmdImageAndText) labelled();
      AdjustLayout();
      if (nID == kCmdImage) ResetSize(TRUE);
      break;
    }
    case kCmdText:
      pButton->m_bText = TRUE;
      pButton->m_bImage = FALSE;
      labelled();
      AdjustLayout();
      ResetSize(TRUE);
      break;
    case kCmdStartGroup: {
      CKitToolbarButton* pPrev = GetButton(m_iSelected - 1);
      if (pPrev != nullptr && !IsCustomizeSeparator(pPrev)) {
        if (InsertSeparator(m_iSelected) >= 0) ++m_iSelected;
      } else if (IsCustomizeSeparator(pPrev) && pPrev->IsVisible()) {
        const int iSel = m_iSelected;
        RemoveButton(iSel - 1);
        m_iSelected = iSel - 1;
      }
      AdjustLayout();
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
      const BOOL bOk = s_CustomizeHooks.pfnEditAppearance != nullptr &&
                       s_CustomizeHooks.pfnEditAppearance(pNew, s_pUserImages, this, IsPureMenuButton(pNew));
      const int iInserted = bOk ? InsertButtonObject(pNew, m_iSelected) : -1;
      if (iInserted < 0) {
        delete pNew;
        break;
      }
      m_iSelected = iInserted;
      AdjustLayout();
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      pNew->OnClick(this, FALSE);
      return TRUE;
    }
    default:
      break;
  }
  Invalidate();
  return TRUE;
}

LRESULT CKitToolBar::OnResetPrompt() {
  CString strName;
  GetWindowText(strName);
  strName.Trim();
  if (strName.IsEmpty()) strName.LoadString(kStrUntitled);
  CString strFormat, strPrompt;
  strFormat.LoadString(kStrResetPrompt);
  strPrompt.Format(strFormat, (LPCSTR)strName);
  if (AfxMessageBox(strPrompt, MB_OKCANCEL | MB_ICONWARNING) == IDOK) RestoreOriginalState();
  return 0;
}
