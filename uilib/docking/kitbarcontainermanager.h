// CKitBarContainerManager: the container tree of the docking panes of one floating frame (or
// dock site). It holds the panes and the sliders between them, inserts a pane beside another
// at a side, takes over the whole tree of another manager beside a pane, lays the panes out in
// a rectangle, shows and hides them, finds the pane under a point and writes its tree into the
// docking layout. The panes and sliders are windows of the manager's parent window.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/coll_list.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CArchive;
class CKitBarContainer;
class CKitBaseControlBar;
class CKitBaseTabbedBar;
class CKitDockManager;
class CKitDockingControlBar;
class CKitSlider;
class CWnd;

class CKitBarContainerManager : public CObject {
  DECLARE_DYNAMIC(CKitBarContainerManager)
 public:
  CKitBarContainerManager() = default;
  ~CKitBarContainerManager() override;

  // The window that holds the panes and sliders, and the dock manager that finds bars by id
  // when a tree is read.
  // A default slider's manager is made by the slider, which it names.
  void Create(CWnd* pParentWnd, CKitDockManager* pDockManager = nullptr, CKitSlider* pDefaultSlider = nullptr);
  CKitSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
  CWnd* GetParentWnd() const { return m_pParentWnd; }
  void SetDockManager(CKitDockManager* pDockManager) { m_pDockManager = pDockManager; }
  // Forgets every pane and removes the tree with its sliders (the panes' windows stay).
  void RemoveAll();

  // ---- Bars ----
  // Adds the pane: the first of an empty manager, else beside the last pane on its right.
  BOOL AddControlBar(CKitDockingControlBar* pBar);
  // Puts the pane beside the target at the side (CBRS_ALIGN_LEFT and so on): the new pane takes
  // half the target's extent at most, a slider of the default width follows, and the target
  // keeps the rest. A slider that cannot be made leaves both panes where they were.
  BOOL InsertControlBar(CKitDockingControlBar* pBar, CKitDockingControlBar* pTarget, DWORD dwAlignment);
  // Takes the pane out; the rest of its node takes the room and its slider hides.
  BOOL RemoveControlBar(CKitDockingControlBar* pBar);
  BOOL ReplaceControlBar(CKitDockingControlBar* pOld, CKitDockingControlBar* pNew);
  // The node holding the pane records itself as the pane's recent container.
  void StoreRecentDockInfo(CKitDockingControlBar* pBar);
  // Puts the pane back into the recent node, when that node is still in this tree (a node that
  // lost its slider gets it back): the pane now placed there (or the tabbed bar that took it),
  // null when the node is gone.
  CKitDockingControlBar* AddControlBarToRecentContainer(CKitDockingControlBar* pBar, CKitBarContainer* pContainer);
  BOOL IsNodeOfTree(const CKitBarContainer* pContainer) const;
  // Takes over the panes and sliders of the other manager, its tree beside the target at the
  // side (an empty manager takes the tree whole). The other manager is left empty; with bCopy
  // only the shown part of its tree comes over (CopyTree) and the hidden part stays with it.
  BOOL AddContainerManager(CKitBarContainerManager& other, CKitDockingControlBar* pTarget, DWORD dwAlignment,
                           BOOL bCopy = FALSE);
  // An empty manager of a dock site with a dock manager takes the shown part of the other
  // manager's tree under its root (the hidden part stays with the other manager). Each pane
  // that comes over takes this manager's default slider and its side, joins the dock manager's
  // bars (at their end, or with bCopy before the first bar that can be attached) and shows its
  // caption. FALSE, changing nothing, for a manager that is not empty or has no dock manager.
  BOOL TakeOverManager(CKitBarContainerManager& other, BOOL bCopy);
  // Makes the pane a tab of the target: a tabbed target takes it; another pane is replaced by a
  // new tabbed bar holding both. The tabbed bar, or null.
  CKitBaseTabbedBar* AttachAsTab(CKitDockingControlBar* pBar, CKitDockingControlBar* pTarget);
  BOOL HasBar(const CKitBaseControlBar* pBar) const;

  // A pane the manager keeps: a window with a control id other than -1, or a tabbed pane with a
  // tab. Any other (or null) leaves the pane list and is answered FALSE.
  BOOL IsValidBar(CKitDockingControlBar* pBar);
  // Every pane IsValidBar refuses leaves the tree and the list.
  void DropInvalidBars();
  // Every pane recomputes its caption height, with its caption shown or dropped.
  void ShowCaptions(BOOL bShow);

  BOOL IsEmpty() const { return m_lstControlBars.IsEmpty(); }
  int GetBarCount() const { return (int)m_lstControlBars.GetCount(); }
  int GetVisibleBarCount() const;
  CKitDockingControlBar* GetFirstBar() const;
  CKitDockingControlBar* GetFirstVisibleBar() const;
  const CObList& GetBars() const { return m_lstControlBars; }
  BOOL CanFloat() const;  // some pane may float
  BOOL CanBeTabbed() const;
  CKitBarContainer* GetRootContainer() const { return m_pRootContainer; }
  CKitBarContainer* FindContainer(const CKitDockingControlBar* pBar, BOOL& bFirst) const;

  // ---- Layout ----
  // Lays the tree out in the rectangle (client coordinates of the panes' window).
  // With bRepaint the panes are drawn again where they are put.
  void ResizeBarContainers(const CRect& rectClient, BOOL bRepaint = FALSE);
  void Layout(const CRect& rectClient) { ResizeBarContainers(rectClient); }
  // How far the slider may be dragged from where it is (screen offsets) and the root's resize
  // step; a slider of no node of this tree leaves 0, 0 and -1.
  void GetMinMaxOffsets(CKitSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep) const;
  CSize GetMinSize() const;
  // The slider was dragged by the offset (client pixels): an inner slider moves the border
  // between its container's parts, the default slider the group's inner edge.
  void OnSliderMove(CKitSlider* pSlider, int nOffset);
  // The screen rectangle the shown panes cover (empty when none shows).
  CRect GetWindowRect() const;
  // The part of that rectangle no pane or slider window covers (a pane not sized yet counts
  // there with its smallest size); empty when nothing is left or the rest is no rectangle.
  CRect GetUncoveredRect() const;
  // Grows or shrinks the whole tree on its right (bottom) side by the offset (negated when not
  // bForward): along x for the kinds 1 and 2, else along y; the sliders follow. The offset
  // applied.
  int StretchBarContainers(int nKind, BOOL bForward, int nOffset);
  BOOL IsRootContainerVisible() const;
  // The references panes' recent places hold on containers of the tree.
  int SumRefCounts() const;
  // Shows or hides the pane (its part closes up while it is hidden).
  void ShowControlBar(CKitDockingControlBar* pBar, BOOL bShow);
  void HideAll();
  // Every pane holds (or lets go) its auto-hide slide: an auto-hidden pane stays out while its
  // slider is dragged.
  void SetBarsFlag(BOOL bSuspendAutoHide);

  // The bar whose tab area holds the screen point.
  virtual CKitBaseControlBar* FindTabbedBar(CPoint point);
  // The pane under the screen point, and whether the point is on its tab area or caption. A pane
  // is taken at once where the point lies deeper inside it than the sensitivity (anywhere inside
  // with sensitivity 0); else, unless bExactBar, the first pane within the sensitivity of it.
  virtual CKitBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar, BOOL& bIsTabArea,
                                                  BOOL& bCaption);
  // The tabbed pane of the tree read back with a tab of that control id, or null.
  CKitBaseTabbedBar* FindBarByTabID(UINT nTabID) const;
  // In a floating frame of several panes with at most one shown, the pane the frame's caption
  // stands for when the screen point is on that caption.
  BOOL BarFromCaptionPoint(CPoint point, CKitDockingControlBar*& pBar) const;
  // The rectangle a dragged pane would take beside the target rectangle at a side: the half
  // of the target on that side.
  virtual BOOL CalcExpectedDockedRect(CRect rectTarget, CRect rectDragged, DWORD dwAlignment, CRect& rectExpected);
  // A container without references is removed from the tree.
  virtual void OnContainerReleased(CKitBarContainer* pContainer);
  int m_nReleasedContainers = 0;

  // The root container's record (nodes of one member below the root's children collapsed
  // first), then the number of pane entries and each pane's id (a tabbed bar without id: -1 and
  // its first tab's id; a tabbed bar without tabs has no entry). Reading needs an empty manager
  // made for its window.
  void Serialize(CArchive& ar) override;
  // The tab ids read with a tabbed bar of the tree, for putting its tabs back.
  std::vector<UINT> GetLoadedTabIDs(CKitBaseTabbedBar* pBar) const;

  // ---- For the containers ----
  // A slider of the panes' window in the rectangle with the style (CKitSlider::SS_HORZ or
  // SS_VERT). Id -1 takes the next id of the process-wide counter; an id at or above the counter
  // moves the counter past it; an id that a slider of this tree has already is replaced by the
  // next one.
  CKitSlider* CreateSlider(const CRect& rect, DWORD dwStyle, int nID = -1);
  static int GetNextSliderID() { return s_nNextSliderID; }
  static void SetNextSliderID(int nID) { s_nNextSliderID = nID; }
  CKitDockingControlBar* FindBarByID(UINT nID) const;
  void NoteLoadedTabbedBar(CKitBaseTabbedBar* pBar, std::vector<UINT> ids);

 private:
  static int s_nNextSliderID;
  void RebuildBarList();
  // The part of the tree holding the bar closes up after the bar left it.
  void CloseUp(CKitBarContainer* pContainer);

  void GetDefaultSliderOffsets(int& nMinOffset, int& nMaxOffset) const;

  CWnd* m_pParentWnd = nullptr;
  CKitDockManager* m_pDockManager = nullptr;
  CKitSlider* m_pDefaultSlider = nullptr;
  CKitBarContainer* m_pRootContainer = nullptr;  // owned
  // A tree just read: its first layout puts the panes beside the sliders read with it.
  BOOL m_bPlaceAtSliders = FALSE;
  CObList m_lstControlBars;
  // The tabbed bars read with the tree and the ids of the tabs they had.
  std::vector<std::pair<CKitBaseTabbedBar*, std::vector<UINT>>> m_loadedTabs;
};
