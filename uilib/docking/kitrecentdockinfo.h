// Where a bar was last docked and where it last floated, so that a double click, the docking
// command, showing a bar again or restoring a saved layout can put it back.
//
// CKitRecentContainerInfo: one position in the container layout of the docking panes: the
// container (reference-counted), the bar's rectangle, its share of the container, whether it
// was the container's first bar, its neighbours and the container of its tabbed bar.
//
// CKitRecentDockInfo: embedded in every CKitControlBar: the recent floating rectangle, frame
// alignment, row index, dock bar, row, slider and mini frame, and one container record for the
// docked and one for the floating position. The docked record's rectangle is the bar's recent
// docked rectangle.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CKitBarContainer;
class CKitControlBar;
class CKitDockBar;
class CKitDockBarRow;
class CKitDockingControlBar;
class CKitSlider;

class CKitRecentContainerInfo : public CObject {
 public:
  CKitRecentContainerInfo();
  ~CKitRecentContainerInfo() override;
  // Copies every member without touching reference counts.
  CKitRecentContainerInfo& operator=(const CKitRecentContainerInfo& src);
  CKitRecentContainerInfo(const CKitRecentContainerInfo&) = delete;

  // Records the container (and the tabbed bar's container) that holds the bar now.
  virtual void StoreDockInfo(CKitBarContainer* pRecentContainer, CKitDockingControlBar* pBar,
                             CKitDockingControlBar* pTabbedBar = nullptr);
  // Takes the other record's containers (with references), rectangle, percent and list.
  virtual void CopyFrom(CKitRecentContainerInfo& src);

  CKitBarContainer* m_pRecentBarContainer = nullptr;
  CRect m_rectDockedRect{0, 0, 30, 30};
  int m_nRecentPercent = 50;
  BOOL m_bIsRecentLeftBar = TRUE;
  CObList m_lstRecentListOfBars{10};
  CKitBarContainer* m_pRecentContainerOfTabWnd = nullptr;
};

class CKitRecentDockInfo : public CObject {
 public:
  explicit CKitRecentDockInfo(CKitControlBar* pBar);
  ~CKitRecentDockInfo() override;
  // Copies every member from the floating rectangle to the mini frame and both records.
  CKitRecentDockInfo& operator=(const CKitRecentDockInfo& src);
  CKitRecentDockInfo(const CKitRecentDockInfo&) = delete;

  // Records a docking pane's position in its container layout (floating or docked).
  virtual void StoreDockInfo(CKitBarContainer* pRecentContainer, CKitDockingControlBar* pTabbedBar = nullptr);
  // Takes the docked (or the floating) part of another record.
  virtual void CopyFrom(BOOL bForDock, CKitRecentDockInfo& src);

  CKitRecentContainerInfo& Record(BOOL bForDock) { return bForDock ? m_recentSliderInfo : m_recentMiniFrameInfo; }
  CKitBarContainer* GetRecentContainer(BOOL bForDock) { return Record(bForDock).m_pRecentBarContainer; }
  CKitBarContainer* GetRecentTabContainer(BOOL bForDock) { return Record(bForDock).m_pRecentContainerOfTabWnd; }
  CRect& GetRecentDockedRect(BOOL bForDock) { return Record(bForDock).m_rectDockedRect; }
  int GetRecentDockedPercent(BOOL bForDock) { return Record(bForDock).m_nRecentPercent; }
  BOOL IsRecentLeftBar(BOOL bForDock) { return Record(bForDock).m_bIsRecentLeftBar; }
  CObList& GetRecentListOfBars(BOOL bForDock) { return Record(bForDock).m_lstRecentListOfBars; }
  void SetRecentListOfBars(CObList& lst, BOOL bForDock);
  CKitSlider* GetRecentDefaultSlider();

  // A row, dock bar, container or bar that goes is forgotten by every record of the process
  // that names it: a new one may be made at its address, and a record must not take it for the
  // one it kept.
  static void ForgetDockBarRow(const CKitDockBarRow* pRow);
  static void ForgetDockBar(const CKitDockBar* pDockBar);
  static void ForgetContainer(const CKitBarContainer* pContainer);
  static void ForgetBar(const CObject* pBar);

  CRect m_rectRecentFloatingRect{10, 10, 110, 110};
  DWORD m_dwRecentAlignmentToFrame = 0x1000;
  int m_nRecentRowIndex = 0;
  CKitDockBar* m_pRecentDockBar = nullptr;
  CKitDockBarRow* m_pRecentDockBarRow = nullptr;
  int m_nRecentTabNumber = -1;
  HWND m_hRecentDefaultSlider = nullptr;
  HWND m_hRecentMiniFrame = nullptr;
  CKitRecentContainerInfo m_recentSliderInfo;
  CKitRecentContainerInfo m_recentMiniFrameInfo;
  CKitControlBar* m_pBar = nullptr;
};
