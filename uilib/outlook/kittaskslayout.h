// CKitTasksLayout: where the groups and tasks of a tasks pane page go, without a window: the
// caption and area of every group, the rectangle of every task, where embedded windows are
// shown, the scroll range in rows, the scroll buttons and the steps of the collapse animation.
// The pane gives it the task area, the metrics, the sizes of its fonts and icons, and a way to
// measure task text.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitTaskGroup;
class CKitTaskItem;
class CKitVisualManager;

class CKitTasksLayout {
 public:
  // The nine layout metrics, in the order the pane stores and saves them; -1 in a pane's own
  // set means the look's value.
  enum Metric {
    VertMargin = 0,
    HorzMargin,
    GroupVertOffset,
    GroupCaptionHeight,
    GroupCaptionHorzOffset,
    GroupCaptionVertOffset,
    TasksHorzOffset,
    TasksIconHorzOffset,
    TasksIconVertOffset,
    MetricCount
  };
  struct Metrics {
    int n[MetricCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    int operator[](Metric m) const { return n[m]; }
  };

  // The largest value a metric takes, in pixels.
  static constexpr int kMaxMetric = 1000;

  // The look's own nine values.
  static Metrics LookMetrics(const CKitVisualManager& look);
  // The values used: the pane's own where set, else the look's, within 0..kMaxMetric. A toolbox
  // keeps its captions at least 5 pixels below their top and makes a default caption 18 high.
  static Metrics Resolve(const Metrics& own, const Metrics& look, BOOL bToolBox);

  // The text height of a window-less task between the given edges: word-wrapped or one line.
  using MeasureText = std::function<int(const CKitTaskItem& task, int nWidth, BOOL bWrap)>;

  struct Input {
    CRect rectTasks;            // the task area
    Metrics metrics;            // resolved
    CSize sizeIcon{0, 0};       // task icons
    int nFontHeight = 0;        // the pane's bold font: with the icons it makes a row
    int nCaptionTextHeight = 0; // the bold UI font of the captions
    int nScrollPos = 0;         // rows scrolled
    BOOL bCanCollapse = TRUE;
    BOOL bToolBox = FALSE;
    BOOL bUseMetricSpacing = TRUE;
    BOOL bWrapTasks = FALSE;
    BOOL bWrapLabels = FALSE;
    CSize sizeGroupBorder{1, 1};
    CKitTaskGroup* pAnimatedGroup = nullptr;
    int nAnimationOffset = 0;
    BOOL bScrollable = FALSE;  // the last group does not move to the bottom while scrolling
    MeasureText measure;
  };

  // An embedded window: shown at the rectangle, or hidden. nHiddenAbove is how much of it lies
  // above the task area.
  struct WindowPlace {
    HWND hwnd = nullptr;
    CRect rect;
    BOOL bShow = FALSE;
    int nHiddenAbove = 0;
  };

  struct Result {
    int nContentHeight = 0;  // 0 when nothing was laid out
    int nRowHeight = 0;
    int nHiddenHeight = 0;  // of the animated group's tasks, cut off below its held edge
    std::vector<WindowPlace> windows;
  };

  // Lays out the groups (those of one page, in order). With bCalcOnly nothing is stored: only
  // the content height is measured, the animated group and the bottom group as if at rest.
  static Result ReposTasks(const std::vector<CKitTaskGroup*>& groups, const Input& in, BOOL bCalcOnly);

  // The row height for the icons and the bold font.
  static int RowHeight(CSize sizeIcon, int nFontHeight) { return sizeIcon.cy > nFontHeight ? sizeIcon.cy : nFontHeight; }

  struct Scroll {
    int nPos = 0;
    int nMax = 0;
    int nPage = 0;
  };
  // The scroll range in rows for content of the given height in a visible height; the position
  // kept within it. Content that fits gives 0, 0, 0.
  static Scroll ScrollRange(int nVisible, int nRowHeight, int nContentHeight, int nPos);
  // The position after a step, within 0..max - page + 1.
  static int ClampPos(const Scroll& s, int nPos);
  // The buttons of the scroll-button mode, cut off the task area: up while scrolled down, down
  // while there is more below. An absent button is empty.
  static void ScrollButtons(const Scroll& s, int nButtonHeight, CRect& rectTasks, CRect& rectUp, CRect& rectDown);
  static BOOL CanScrollUp(const Scroll& s) { return s.nPos > 0; }
  static BOOL CanScrollDown(const Scroll& s) { return s.nMax - s.nPage >= s.nPos && s.nMax > 0; }

  // One tick of the collapse animation after nElapsed milliseconds: the rows the group's
  // offset moves. Larger groups (10 rows and more) move in larger steps.
  static int AnimationStep(int nElapsedMs, int nOffset, int nHiddenHeight, int nRowHeight);
};
