/*
 * Computes where the groups and tasks of a tasks pane page go, and the scrolling and animation
 * numbers that belong to them. Metrics are first resolved from the pane's own values and the
 * look's; ReposTasks then walks the groups from top to bottom with one running y, storing
 * rectangles in the groups and tasks and returning the places of embedded windows for the caller
 * to apply. With bCalcOnly it only measures and stores nothing. The content height and row height
 * it returns are the kind of values ScrollRange turns into a range, from which the scroll buttons
 * follow.
 */
#include "uilib/outlook/kittaskslayout.h"

#include <algorithm>
#include <cmath>

#include "uilib/base/kitvisualmanager.h"
#include "uilib/outlook/kittaskgroup.h"
#include "uilib/outlook/kittaskitem.h"

CKitTasksLayout::Metrics CKitTasksLayout::LookMetrics(const CKitVisualManager& look) {
  Metrics m;
  m.n[VertMargin] = look.m_nTasksPaneVertMargin;
  m.n[HorzMargin] = look.m_nTasksPaneHorzMargin;
  m.n[GroupVertOffset] = look.m_nTasksGroupHorzOffset;
  m.n[GroupCaptionHeight] = look.m_nTasksGroupVertOffset;
  m.n[GroupCaptionHorzOffset] = look.m_nTasksGroupCaptionHorzOffset;
  m.n[GroupCaptionVertOffset] = look.m_nTasksGroupCaptionVertOffset;
  m.n[TasksHorzOffset] = look.m_nTasksHorzOffset;
  m.n[TasksIconHorzOffset] = look.m_nTasksIconHorzOffset;
  m.n[TasksIconVertOffset] = look.m_nTasksIconVertOffset;
  return m;
}

CKitTasksLayout::Metrics CKitTasksLayout::Resolve(const Metrics& own, const Metrics& look, BOOL bToolBox) {
  Metrics m;
  // Stored settings are outside input: a value out of all measure is kept within one, so that
  // the layout's sums stay in range.
  for (int i = 0; i < MetricCount; ++i) m.n[i] = std::clamp(own.n[i] != -1 ? own.n[i] : look.n[i], 0, kMaxMetric);
  if (bToolBox) {
    // A tool box needs a caption offset of at least 5, and its caption height is 18 whatever the
    // look says, unless the pane set its own.
    m.n[GroupCaptionVertOffset] = std::max(m.n[GroupCaptionVertOffset], 5);
    if (own.n[GroupCaptionHeight] == -1) m.n[GroupCaptionHeight] = 18;
  }
  return m;
}

CKitTasksLayout::Result CKitTasksLayout::ReposTasks(const std::vector<CKitTaskGroup*>& groups, const Input& in,
                                                    BOOL bCalcOnly) {
  Result res;
  const CRect& area = in.rectTasks;
  if (groups.empty() || area.IsRectEmpty() || area.left < 0) return res;
  const Metrics& m = in.metrics;
  CRect rectWork = area;
  rectWork.DeflateRect(m[HorzMargin], m[VertMargin]);
  const int nRowHeight = RowHeight(in.sizeIcon, in.nFontHeight);
  res.nRowHeight = nRowHeight;
  // The scroll position counts rows, not pixels: with a top of 10, rows of 20 and position 3,
  // layout starts at -50.
  int y = rectWork.top - nRowHeight * in.nScrollPos;
  const BOOL bStore = !bCalcOnly;

  for (CKitTaskGroup* pGroup : groups) {
    const BOOL bNamed = !pGroup->m_strName.IsEmpty();
    int nCaptionHeight = 0;
    if (bNamed) nCaptionHeight = std::max(m[GroupCaptionHeight], in.nCaptionTextHeight + m[GroupCaptionVertOffset]);
    // An icon taller than the caption rises above it: room is left for it.
    if (pGroup->m_hIcon != nullptr && pGroup->m_sizeIcon.cx < rectWork.Width() - nCaptionHeight &&
        pGroup->m_sizeIcon.cy > nCaptionHeight)
      y += pGroup->m_sizeIcon.cy - nCaptionHeight;
    if (bStore) pGroup->m_rect = CRect(rectWork.left, y, rectWork.right, y + nCaptionHeight);
    y += nCaptionHeight;
    const int nAreaTop = y;
    const BOOL bAnimated = pGroup == in.pAnimatedGroup && !bCalcOnly;

    // The animated group is laid out in full even when already marked collapsed, since its tasks
    // must stay visible while it closes.
    if (pGroup->IsFolded(in.bCanCollapse) && !bAnimated) {
      if (bStore) {
        pGroup->m_rectGroup = CRect(rectWork.left, y - 1, rectWork.right, y - 1);
        // Only text tasks lose their rectangles here; the windows of a folded group are hidden in
        // the last pass.
        for (auto& pTask : pGroup->m_Tasks)
          if (pTask->IsWindowless()) pTask->m_rect.SetRectEmpty();
      }
      y += m[GroupVertOffset];
      continue;
    }

    const int nHoldAt = nAreaTop + std::max(in.nAnimationOffset, 0);
    BOOL bPrevWindow = FALSE;
    for (size_t i = 0; i < pGroup->m_Tasks.size(); ++i) {
      CKitTaskItem& task = *pGroup->m_Tasks[i];
      CRect rect;
      if (!task.IsWindowless()) {
        const int nSpacing = in.bUseMetricSpacing ? m[TasksIconVertOffset] : in.sizeGroupBorder.cy;
        if (task.m_bVisible) {
          // Each entry leaves spacing below itself; the first one and any that follows a window
          // also get spacing above.
          if (i == 0 || bPrevWindow) y += nSpacing;
          const int nInset = in.bUseMetricSpacing ? m[TasksHorzOffset] : in.sizeGroupBorder.cx;
          rect = CRect(rectWork.left + nInset, y, rectWork.right - nInset, y + task.m_nWindowHeight);
          y += task.m_nWindowHeight + nSpacing;
          bPrevWindow = TRUE;
        }
      } else if (task.m_bVisible) {
        if (i == 0 || bPrevWindow) y += m[TasksIconVertOffset];
        const int nLeft = rectWork.left + m[TasksHorzOffset];
        // In a very narrow pane the right edge stops at the left one, and the text width below
        // stops at 0, so no negative width is measured.
        const int nRight = std::max(nLeft, (int)rectWork.right - m[TasksHorzOffset]);
        const BOOL bWrap = task.m_uiCommandID != 0 ? in.bWrapTasks : in.bWrapLabels;
        const int nTextLeft = nLeft + in.sizeIcon.cx + m[TasksIconHorzOffset];
        int nHeight = in.measure ? in.measure(task, std::max(0, nRight - nTextLeft), bWrap) : 0;
        // The row is at least as tall as the icon, also when no measuring function is given.
        nHeight = std::max(nHeight, (int)in.sizeIcon.cy);
        if (task.m_bIsSeparator) nHeight = std::max(nHeight, 10);
        rect = CRect(nLeft, y, nRight, y + nHeight);
        y += nHeight + m[TasksIconVertOffset];
        bPrevWindow = FALSE;
      }
      if (bAnimated) {
        // The group opens or closes behind a held edge; what reaches below it is cut off.
        if (!rect.IsRectEmpty() && rect.bottom > nHoldAt - 1) {
          const int nBottom = std::max(rect.top, nHoldAt - 1);
          res.nHiddenHeight += rect.bottom - nBottom;
          rect.bottom = nBottom;
        }
        y = std::min(y, nHoldAt);
      }
      if (!task.IsWindowless() && task.m_bVisible) {
        // A window never reaches above the task area.
        WindowPlace place;
        place.hwnd = task.m_hwndTask;
        // With the area's top at 50, a window laid out at 20 is moved to 51 and reports 31 hidden
        // pixels, so the caller can tell how much of it is scrolled away.
        place.nHiddenAbove = std::max(0, (int)area.top + 1 - (int)rect.top);
        rect.top = std::max(rect.top, area.top + 1);
        rect.bottom = std::max(rect.top, rect.bottom);
        place.rect = rect;
        if (bStore) res.windows.push_back(place);
      }
      if (bStore) task.m_rect = rect;
    }
    if (bStore) pGroup->m_rectGroup = CRect(rectWork.left, nAreaTop, rectWork.right, y);
    y += m[GroupVertOffset];
  }

  // A last group marked for the bottom is moved down as a whole when the page does not scroll and
  // there is room: with the work area ending at 400 and the group at 330, everything in it moves
  // by 70. y is left alone, so the content height does not include this gap.
  if (!bCalcOnly && !in.bScrollable) {
    CKitTaskGroup* pLast = groups.back();
    const BOOL bAnyVisible = std::any_of(pLast->m_Tasks.begin(), pLast->m_Tasks.end(),
                                         [](const std::unique_ptr<CKitTaskItem>& p) { return p->m_bVisible; });
    const int nGap = rectWork.bottom - pLast->m_rectGroup.bottom;
    if (pLast->m_bIsBottom && bAnyVisible && nGap >= 1) {
      pLast->m_rect.OffsetRect(0, nGap);
      pLast->m_rectGroup.OffsetRect(0, nGap);
      for (auto& pTask : pLast->m_Tasks) {
        if (!pTask->m_bVisible) continue;
        pTask->m_rect.OffsetRect(0, nGap);
        // The window places hold copies of the rectangles, so they have to follow the move too.
        for (WindowPlace& place : res.windows)
          if (place.hwnd == pTask->m_hwndTask && pTask->m_hwndTask != nullptr) place.rect = pTask->m_rect;
      }
    }
  }

  if (bStore) {
    // Every embedded window of the page: shown where a visible task of an open group put it,
    // hidden otherwise.
    std::vector<WindowPlace> all;
    for (CKitTaskGroup* pGroup : groups) {
      const BOOL bOpen = !pGroup->IsFolded(in.bCanCollapse) || pGroup == in.pAnimatedGroup;
      for (auto& pTask : pGroup->m_Tasks) {
        if (pTask->IsWindowless()) continue;
        WindowPlace place;
        place.hwnd = pTask->m_hwndTask;
        for (const WindowPlace& laid : res.windows)
          if (laid.hwnd == place.hwnd) place = laid;
        place.bShow = bOpen && pTask->m_bVisible && !place.rect.IsRectEmpty();
        all.push_back(place);
      }
    }
    res.windows = std::move(all);
  }

  // Adding the scrolled rows back makes the height independent of the scroll position. For an area
  // starting at 0 with margins of 10, a group 100 tall and a group offset of 15, y ends at 125 and
  // the result is 120: the group and both margins, without the offset after the last group.
  res.nContentHeight = nRowHeight * in.nScrollPos + m[VertMargin] + y - m[GroupVertOffset];
  return res;
}

CKitTasksLayout::Scroll CKitTasksLayout::ScrollRange(int nVisible, int nRowHeight, int nContentHeight, int nPos) {
  Scroll s;
  // Also keeps the divisions below from dividing by zero; here, as for content that fits, the
  // default range is returned.
  if (nRowHeight <= 0) return s;
  if (nContentHeight <= nVisible) return s;
  // With 200 visible, rows of 20 and a content of 500, the page is 9, the maximum 24 and the last
  // position 24 - 9 + 1 = 16.
  s.nPage = nVisible / nRowHeight - 1;
  s.nMax = nContentHeight / nRowHeight - 1;
  s.nPos = ClampPos(s, nPos);
  return s;
}

int CKitTasksLayout::ClampPos(const Scroll& s, int nPos) {
  // The outer bound wins: when the page is larger than the range, the position is 0 and not
  // negative.
  return std::max(0, std::min(nPos, s.nMax - s.nPage + 1));
}

// Cuts the buttons out of rectTasks, which shrinks in place, so each call needs the full area
// again. For an area from 0 to 200 and buttons 12 high, Up takes 1 to 13 and Down 188 to 200,
// leaving the tasks 13 to 187.
void CKitTasksLayout::ScrollButtons(const Scroll& s, int nButtonHeight, CRect& rectTasks, CRect& rectUp,
                                    CRect& rectDown) {
  rectUp.SetRectEmpty();
  rectDown.SetRectEmpty();
  if (CanScrollUp(s)) {
    rectUp = CRect(rectTasks.left, rectTasks.top + 1, rectTasks.right, rectTasks.top + 1 + nButtonHeight);
    rectTasks.top = rectUp.bottom;
  }
  if (CanScrollDown(s)) {
    rectDown = CRect(rectTasks.left, rectTasks.bottom - nButtonHeight, rectTasks.right, rectTasks.bottom);
    rectTasks.bottom = rectDown.top - 1;
  }
}

int CKitTasksLayout::AnimationStep(int nElapsedMs, int nOffset, int nHiddenHeight, int nRowHeight) {
  const int nTicks = (int)std::lround(nElapsedMs / 30.0);
  const int nRows = nRowHeight > 0 ? (int)std::lround((double)(nOffset + nHiddenHeight) / nRowHeight) : 0;
  // From 10 rows on, the step grows with the group's height so that tall groups do not take
  // proportionally longer. After 90 ms, which is 3 ticks, a group of 5 rows gets 3 and one of 18
  // rows gets 3 * 18 / 9 + 1 = 7. The added 1 keeps a tall group moving even when no full tick has
  // passed.
  return nRows < 10 ? nTicks : nTicks * nRows / 9 + 1;
}
