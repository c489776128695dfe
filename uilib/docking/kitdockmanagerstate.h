// CKitDockManagerState: the saved layout of one dock manager's frame. Saving writes every bar's
// own state and the archive "DockingCBAndSliders" of what no single bar knows (tabbed bars,
// docking panes and sliders, floating mini frames, auto-hide panes, panes shown as tabbed
// documents); loading reads them back into the loaded layout it keeps until it is applied, once
// every bar of the frame exists. The manager owns one and hands its saved-layout calls to it.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/types.h"
#include "uilib/docking/kitdockmanagerrecords.h"

class CArchive;
class CKitBaseTabbedBar;
class CKitDockManager;
class CKitSlider;

class CKitDockManagerState {
 public:
  explicit CKitDockManagerState(CKitDockManager& manager) : m_manager(manager) {}
  CKitDockManagerState(const CKitDockManagerState&) = delete;
  CKitDockManagerState& operator=(const CKitDockManagerState&) = delete;

  // Every bar's own state and the archive under the profile; the registry write's result.
  BOOL Save(LPCSTR lpszProfileName, UINT uiID);
  // Every bar's own state and the archive into the loaded layout: TRUE when the archive was
  // found and read whole.
  BOOL Load(LPCSTR lpszProfileName, UINT uiID);
  // The archive's bytes (as stored): TRUE when read whole, else the partly read layout is undone
  // and marked invalid.
  BOOL ReadArchive(const BYTE* pData, UINT nBytes);
  void Serialize(CArchive& ar);
  // Applies the loaded layout to the frame's bars and lets it go.
  void Apply();

  BOOL IsLayoutInvalid() const { return m_bLayoutInvalid; }
  const CObList& GetLoadedBars() const { return m_lstLoadedBars; }
  const CObList& GetLoadedMiniFrames() const { return m_lstLoadedMiniFrames; }
  const std::vector<AutoHideBarSaveInfo>& GetLoadedAutoHideRecords() const { return m_records.m_autoHide; }

  // The registry key under which the archive lies.
  static CString Section(LPCSTR lpszProfileName, UINT uiID);

 private:
  void StoreArchive(CArchive& ar);
  void LoadArchive(CArchive& ar);
  // Mini frames made from the archive go, sliders read with it are destroyed and the named bars
  // forget that they were restored; the layout is marked invalid.
  void UndoLoadedLayout();
  // A tabbed bar read with its group takes back the panes its record names as its tabs.
  void GatherRestoredTabs(CKitBaseTabbedBar* pTabbed, CKitSlider* pSlider);
  void RestoreAutoHideRecords();
  // The panes the archive names as tabbed documents leave their places, hidden.
  void HideTabbedDocuments();

  CKitDockManager& m_manager;
  CObList m_lstLoadedBars;
  CObList m_lstLoadedTabbedBars;
  CObList m_lstLoadedMiniFrames;
  CKitDockManagerRecords m_records;
  BOOL m_bLayoutInvalid = FALSE;
};
