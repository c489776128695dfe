#include "platform/core/module.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

// The drag feedback frame's thickness, across and along.
constexpr int kFeedbackBorder = 4;

}  // namespace

// ---- The drag feedback ----

void CKitMainClientAreaWnd::DrawNewGroupRect(LPCRECT rectNew, LPCRECT rectOld) {
  const CRect rectEmpty;
  const BOOL bNew = rectNew != nullptr && !::IsRectEmpty(rectNew);
  const BOOL bOld = rectOld != nullptr && !::IsRectEmpty(rectOld);
  if (!bNew && !bOld) return;
  CWindowDC dc(CWnd::GetDesktopWindow());
  const CSize size(kFeedbackBorder, kFeedbackBorder);
  dc.DrawDragRect(bNew ? rectNew : &rectEmpty, size, bOld ? rectOld : nullptr, size);
}

void CKitMainClientAreaWnd::EraseNewGroupRect() {
  DrawNewGroupRect(nullptr, m_rectNewTabGroup);
  m_rectNewTabGroup.SetRectEmpty();
}

// ---- The tab windows' messages ----

LRESULT CKitMainClientAreaWnd::OnTabGroupMouseMove(WPARAM /*wParam*/, LPARAM lParam) {
  CWnd* pCapture = CWnd::GetCapture();
  if (pCapture == nullptr || !pCapture->IsKindOf(RUNTIME_CLASS(CKitTabWnd))) return 0;
  auto* pDragged = static_cast<CKitTabWnd*>(pCapture);
  // A single document in a single group has nowhere to go.
  if (m_groups.GetCount() == 1 && pDragged->GetTabsNum() == 1) return 0;

  CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  if (pDragged->IsPtInTabArea(point)) {
    // Over its own strip the tab window reorders its tabs itself.
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    EraseNewGroupRect();
    return 0;
  }
  pDragged->ClientToScreen(&point);

  static HCURSOR s_hDragCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kTabDragCursor));
  static HCURSOR s_hOutCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kTabOutCursor));
  CRect rectClient;
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  if (!rectClient.PtInRect(point)) {
    ::SetCursor(s_hOutCursor);
    EraseNewGroupRect();
    return 1;
  }
  ::SetCursor(s_hDragCursor);

  CKitTabWnd* pGroup = TabGroupFromPoint(point);
  if (pGroup == nullptr) {
    EraseNewGroupRect();
    return 0;
  }
  CRect rectGroup;
  pGroup->GetWindowRect(&rectGroup);
  CRect rectFeedback;
  BOOL bVertical = FALSE;
  if (m_groups.NewGroupZone(rectGroup, point, rectFeedback, bVertical)) {
    // The only document of a group cannot make a group beside its own.
    if (pGroup == pDragged && pDragged->GetTabsNum() == 1) rectFeedback.SetRectEmpty();
  } else {
    CPoint ptGroup = point;
    pGroup->ScreenToClient(&ptGroup);
    if (pGroup != pDragged && pGroup->IsPtInTabArea(ptGroup))
      rectFeedback = GroupDocumentArea(pGroup);
    else
      rectFeedback.SetRectEmpty();
  }
  DrawNewGroupRect(rectFeedback, m_rectNewTabGroup);
  m_rectNewTabGroup = rectFeedback;
  m_bNewVericalGroup = bVertical;
  return 1;
}

LRESULT CKitMainClientAreaWnd::OnCancelTabMove(WPARAM, LPARAM) {
  EraseNewGroupRect();
  return 0;
}

LRESULT CKitMainClientAreaWnd::OnMoveTabComplete(WPARAM wParam, LPARAM lParam) {
  const CRect rectFeedback = m_rectNewTabGroup;
  EraseNewGroupRect();
  auto* pSource = reinterpret_cast<CKitTabWnd*>(wParam);
  if (pSource == nullptr || !IsTabGroup(pSource)) return 0;

  CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  pSource->ClientToScreen(&point);
  CKitTabWnd* pTarget = TabGroupFromPoint(point);
  if (pTarget == nullptr) return 0;

  BOOL bGo = TRUE;
  if (rectFeedback.IsRectEmpty()) {
    const DWORD dwFlags = GetTabGroupMenuItems();
    if (dwFlags != 0) {
      CKitMDIFrameWnd* pFrame = GetKitFrame();
      CPoint ptCursor;
      ::GetCursorPos(&ptCursor);
      bGo = pFrame != nullptr && pFrame->ShowTabbedDocumentMenu(ptCursor, dwFlags);
    }
  }
  const CRect rectArea = GroupDocumentArea(pTarget);

  // A new group that gets no document goes again, so that no empty group is left behind.
  auto moveIntoNewGroup = [&](const CRect& rectGroup, BOOL bVertical) {
    CKitTabWnd* pNew = CreateNewTabGroup(pTarget, rectGroup, bVertical);
    if (pNew == nullptr) return;
    if (!MoveChildToTabGroup(pSource, pNew, -1)) {
      RemoveTabGroup(pNew);
      return;
    }
    // A group made from the document area (inside the strip and borders) leaves the groups
    // short of the client's edge; laid out again they tile it.
    if (CKitMDIFrameWnd* pFrame = GetKitFrame()) pFrame->RecalcLayout();
  };
  if (bGo) {
    if (rectFeedback.IsRectEmpty()) return 0;
    if (rectFeedback != rectArea)
      moveIntoNewGroup(rectFeedback, m_bNewVericalGroup);
    else
      MoveChildToTabGroup(pSource, pTarget, -1);
    return 0;
  }
  if (pTarget == pSource) {
    if (pSource->GetTabsNum() < 2) return 0;
    CRect rectHalf = rectArea;
    if (m_groups.GetAlignment() == CKitMDITabGroups::kOneAboveTheOther)
      rectHalf.top = rectHalf.bottom - rectHalf.Height() / 2;
    else
      rectHalf.left = rectHalf.right - rectHalf.Width() / 2;
    moveIntoNewGroup(rectHalf, m_groups.GetAlignment() != CKitMDITabGroups::kOneAboveTheOther);
    return 0;
  }
  MoveChildToTabGroup(pSource, pTarget, -1);
  return 0;
}
