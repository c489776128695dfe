#include "platform/core/module.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitmditabgroupdrag.h"

namespace {

// The drag feedback frame's thickness, across and along.
constexpr int kFeedbackBorder = 4;

}  // namespace

// ---- The drag feedback ----

void CKitMDITabGroupDrag::DrawFrame(LPCRECT rectNew, LPCRECT rectOld) {
  const CRect rectEmpty;
  const BOOL bNew = rectNew != nullptr && !::IsRectEmpty(rectNew);
  const BOOL bOld = rectOld != nullptr && !::IsRectEmpty(rectOld);
  if (!bNew && !bOld) return;
  CWindowDC dc(CWnd::GetDesktopWindow());
  const CSize size(kFeedbackBorder, kFeedbackBorder);
  dc.DrawDragRect(bNew ? rectNew : &rectEmpty, size, bOld ? rectOld : nullptr, size);
}

void CKitMDITabGroupDrag::Cancel() {
  DrawFrame(nullptr, m_rectFrame);
  m_rectFrame.SetRectEmpty();
}

// ---- The tab windows' messages ----

LRESULT CKitMDITabGroupDrag::OnMouseMove(LPARAM lParam) {
  CWnd* pCapture = CWnd::GetCapture();
  if (pCapture == nullptr || !pCapture->IsKindOf(RUNTIME_CLASS(CKitTabWnd))) return 0;
  auto* pDragged = static_cast<CKitTabWnd*>(pCapture);
  // A single document in a single group has nowhere to go.
  if (m_client.m_groups.GetCount() == 1 && pDragged->GetTabsNum() == 1) return 0;

  CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  if (pDragged->IsPtInTabArea(point)) {
    // Over its own strip the tab window reorders its tabs itself.
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    Cancel();
    return 0;
  }
  pDragged->ClientToScreen(&point);

  static HCURSOR s_hDragCursor =
      ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CKitMainClientAreaWnd::kTabDragCursor));
  static HCURSOR s_hOutCursor =
      ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CKitMainClientAreaWnd::kTabOutCursor));
  CRect rectClient;
  m_client.GetClientRect(&rectClient);
  m_client.ClientToScreen(&rectClient);
  if (!rectClient.PtInRect(point)) {
    ::SetCursor(s_hOutCursor);
    Cancel();
    return 1;
  }
  ::SetCursor(s_hDragCursor);

  CKitTabWnd* pGroup = m_client.TabGroupFromPoint(point);
  if (pGroup == nullptr) {
    Cancel();
    return 0;
  }
  CRect rectGroup;
  pGroup->GetWindowRect(&rectGroup);
  CRect rectFeedback;
  BOOL bVertical = FALSE;
  if (m_client.m_groups.NewGroupZone(rectGroup, point, rectFeedback, bVertical)) {
    // The only document of a group cannot make a group beside its own.
    if (pGroup == pDragged && pDragged->GetTabsNum() == 1) rectFeedback.SetRectEmpty();
  } else {
    CPoint ptGroup = point;
    pGroup->ScreenToClient(&ptGroup);
    if (pGroup != pDragged && pGroup->IsPtInTabArea(ptGroup))
      rectFeedback = m_client.GroupDocumentArea(pGroup);
    else
      rectFeedback.SetRectEmpty();
  }
  DrawFrame(rectFeedback, m_rectFrame);
  m_rectFrame = rectFeedback;
  m_bVertical = bVertical;
  return 1;
}

LRESULT CKitMDITabGroupDrag::OnDrop(WPARAM wParam, LPARAM lParam) {
  const CRect rectFeedback = m_rectFrame;
  Cancel();
  auto* pSource = reinterpret_cast<CKitTabWnd*>(wParam);
  if (pSource == nullptr || !m_client.IsTabGroup(pSource)) return 0;

  CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  pSource->ClientToScreen(&point);
  CKitTabWnd* pTarget = m_client.TabGroupFromPoint(point);
  if (pTarget == nullptr) return 0;

  BOOL bGo = TRUE;
  if (rectFeedback.IsRectEmpty()) {
    const DWORD dwFlags = m_client.GetTabGroupMenuItems();
    if (dwFlags != 0) {
      CKitMDIFrameWnd* pFrame = m_client.GetKitFrame();
      CPoint ptCursor;
      ::GetCursorPos(&ptCursor);
      bGo = pFrame != nullptr && pFrame->ShowTabbedDocumentMenu(ptCursor, dwFlags);
    }
  }
  const CRect rectArea = m_client.GroupDocumentArea(pTarget);

  // A new group that gets no document goes again, so that no empty group is left behind.
  auto moveIntoNewGroup = [&](const CRect& rectGroup, BOOL bVertical) {
    CKitTabWnd* pNew = m_client.CreateNewTabGroup(pTarget, rectGroup, bVertical);
    if (pNew == nullptr) return;
    if (!m_client.MoveChildToTabGroup(pSource, pNew, -1)) {
      m_client.RemoveTabGroup(pNew);
      return;
    }
    // A group made from the document area (inside the strip and borders) leaves the groups
    // short of the client's edge; laid out again they tile it.
    if (CKitMDIFrameWnd* pFrame = m_client.GetKitFrame()) pFrame->RecalcLayout();
  };
  if (bGo) {
    if (rectFeedback.IsRectEmpty()) return 0;
    if (rectFeedback != rectArea)
      moveIntoNewGroup(rectFeedback, m_bVertical);
    else
      m_client.MoveChildToTabGroup(pSource, pTarget, -1);
    return 0;
  }
  if (pTarget == pSource) {
    if (pSource->GetTabsNum() < 2) return 0;
    CRect rectHalf = rectArea;
    if (m_client.m_groups.GetAlignment() == CKitMDITabGroups::kOneAboveTheOther)
      rectHalf.top = rectHalf.bottom - rectHalf.Height() / 2;
    else
      rectHalf.left = rectHalf.right - rectHalf.Width() / 2;
    moveIntoNewGroup(rectHalf, m_client.m_groups.GetAlignment() != CKitMDITabGroups::kOneAboveTheOther);
    return 0;
  }
  m_client.MoveChildToTabGroup(pSource, pTarget, -1);
  return 0;
}
