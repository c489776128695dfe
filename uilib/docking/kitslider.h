// CKitSlider: the splitter window between docked panes. A default slider stands on the inner
// edge of a group of panes docked to a frame side (towards the frame's client area), owns the
// group's container manager and resizes the whole group; an inner slider lies between the two
// parts of a container of the group and moves the border between them (the container holds it,
// the manager it belongs to is only pointed at). Vertical sliders (between a left and a right
// part) have the vertical style bit, horizontal ones the horizontal bit.
//
// Dragging draws an outline on the screen and changes the layout once, on release; Escape or a
// cancelled mode erases the outline and moves nothing. Sliders are always heap objects: the
// object deletes itself after its window is gone (one without a window is deleted by its
// creator).
#pragma once

#include "uilib/docking/kitbasecontrolbar.h"

class CArchive;
class CKitBarContainer;
class CKitBarContainerManager;
class CKitBaseTabbedBar;
class CKitDockingControlBar;

class CKitSlider : public CKitBaseControlBar {
  DECLARE_DYNCREATE(CKitSlider)
 public:
  static constexpr DWORD SS_HORZ = 0x1;
  static constexpr DWORD SS_VERT = 0x2;
  static constexpr int kDefaultThickness = 4;

  CKitSlider() { Init(); }
  explicit CKitSlider(BOOL bDefault, CWnd* pOwner = nullptr) { Init(bDefault, pOwner); }
  ~CKitSlider() override;

  // Forgets everything (id -1, step -1, no manager, not dragging) and keeps whether this is a
  // default slider and the window a slider read from a record is made in.
  void Init(BOOL bDefault = FALSE, CWnd* pOwner = nullptr);

  // A child of the parent with the style (SS_HORZ or SS_VERT, window style bits beside them)
  // in the rectangle; its thickness is the rectangle's extent across. A default slider makes its
  // container manager first.
  virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) {
    return CreateEx(0, dwStyle, rect, pParentWnd, nID, pContext);
  }
  using CKitBaseControlBar::Create;
  using CKitBaseControlBar::CreateEx;
  // Destroys a slider made by its creator: through its window when it has one (the object goes
  // with it), else by deleting the object. The pointer is cleared.
  static void Destroy(CKitSlider*& pSlider);

  BOOL IsHorizontal() override { return (m_dwSliderStyle & SS_HORZ) != 0; }
  BOOL IsVertical() const { return (m_dwSliderStyle & SS_VERT) != 0; }
  DWORD GetSliderStyle() const { return m_dwSliderStyle; }
  int GetThickness() const { return m_nWidth; }
  int GetStep() const { return m_nStep; }
  BOOL IsDefault() const { return m_bDefaultSlider; }
  BOOL IsInAutoHideMode() override { return m_bAutoHideMode; }
  void SetAutoHideMode(BOOL bMode) { m_bAutoHideMode = bMode; }
  BOOL IsTracking() const { return m_bTracking; }
  CRect GetDragRect() const { return m_rectDrag; }
  CRect GetLimitRect() const { return m_rectLimit; }
  BOOL CanBeAttached() override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  // The container whose two parts an inner slider divides (the container sets it) and the
  // manager the slider works with: its own for a default slider, its container's otherwise.
  void SetContainer(CKitBarContainer* pContainer) { m_pContainer = pContainer; }
  CKitBarContainer* GetContainer() const { return m_pContainer; }
  CKitBarContainerManager* GetContainerManager() const;

  // ---- The panes of a default slider's group; each answers 0 without a manager and checks
  // the slider's visibility afterwards ----
  virtual BOOL AddControlBar(CKitDockingControlBar* pBar);
  virtual BOOL InsertControlBar(CKitDockingControlBar* pBar, CKitDockingControlBar* pTarget, DWORD dwAlignment);
  virtual BOOL ReplaceControlBar(CKitDockingControlBar* pOld, CKitDockingControlBar* pNew);
  // Takes over the whole tree of the other manager beside the target pane at the side.
  virtual BOOL AddContainer(CKitBarContainerManager& manager, CKitDockingControlBar* pTarget, DWORD dwAlignment);
  // The group of an empty default slider takes the shown part of the other manager's tree; its
  // panes take this slider and its side (CKitBarContainerManager::TakeOverManager).
  virtual BOOL TakeOverContainer(CKitBarContainerManager& manager, BOOL bCopy = FALSE);
  // Puts the pane back into the node of the group it was last docked in (its recent docked
  // container, else the one of its tabbed bar): the bar now placed there, null when the pane
  // has no such node or the node is gone.
  virtual CKitDockingControlBar* AddRecentControlBar(CKitDockingControlBar* pBar);
  // The pane records its node in the group as its recent place.
  void StoreRecentDockInfo(CKitDockingControlBar* pBar);
  // Takes the pane out of the group; a default slider whose group is left without panes (and
  // without containers a pane still refers to) is destroyed, unless the pane keeps it as its
  // recent default slider: then it only hides.
  virtual void RemoveControlBar(CKitDockingControlBar* pBar);
  // A pane of the group was shown or hidden: the slider shows while some pane of the group does.
  virtual void OnShowControlBar(CKitDockingControlBar* pBar, BOOL bShow);
  // A default slider shows exactly when its group shows something; the answer is whether it
  // shows (0 for an inner slider, one without manager or one of an auto-hide pane).
  virtual BOOL CheckVisibility();
  // The group left without panes and references: the slider leaves the dock manager and goes.
  virtual void CheckEmptyContainer();
  virtual BOOL CanFloatContainer();
  virtual CKitDockingControlBar* GetFirstBar() const;
  // The tabbed pane of the group read back with a tab of that control id, or null.
  CKitBaseTabbedBar* FindTabbedBar(UINT nTabID) const;
  CRect GetContainerRect() const;

  // ---- Layout ----
  // The frame's docking layout gives a default slider the area of its group (screen
  // coordinates): the slider takes its width on the inner side, the group the rest.
  virtual HDWP RepositionBars(CRect rectArea, HDWP hdwp);
  // Moves the slider by the offset (screen pixels) and the panes with it, all in one deferred
  // positioning; a right-to-left parent mirrors the horizontal offset.
  virtual void MoveSlider(CSize sizeOffset);
  // Ends a drag: the outline goes and, when applying, the slider moves where it was dropped.
  virtual void StopTracking(BOOL bApply);

  // The record: the base bar's, then the id, the resize step, the rectangle in the parent's
  // client coordinates, the visible flag, the style, the thickness, the default flag, the two
  // drag limits, and a default slider's container manager. Reading makes the window in the
  // owner given to Init, and takes only the kind of slider Init said (default or inner).
  void Serialize(CArchive& ar) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  // The cursor point of the message being handled.
  void TrackTo(CPoint ptScreen);

  UINT m_nID = (UINT)-1;
  DWORD m_dwSliderStyle = 0;
  int m_nWidth = kDefaultThickness;
  BOOL m_bTracking = FALSE;
  BOOL m_bDefaultSlider = FALSE;
  BOOL m_bAutoHideMode = FALSE;
  int m_nMinOffset = 0;
  int m_nMaxOffset = 0;
  int m_nStep = -1;
  CRect m_rectDrag;
  CRect m_rectLimit;
  CKitBarContainerManager* m_pContainerManager = nullptr;  // owned by a default slider
  CKitBarContainer* m_pContainer = nullptr;
  CWnd* m_pOwner = nullptr;
};
