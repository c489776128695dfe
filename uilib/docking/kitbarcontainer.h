// CKitBarContainer: a node of the container tree that lays the docking panes out beside their
// sliders. So far the editor creates no docking pane and a container is only counted: bars'
// recent positions hold references on the containers they were recorded in, and a container
// whose last reference goes is handed back to its manager.
#pragma once

#include "platform/core/object.h"
#include "platform/core/types.h"

class CKitBarContainerManager;
class CKitDockingControlBar;

class CKitBarContainer : public CObject {
  DECLARE_DYNAMIC(CKitBarContainer)
 public:
  explicit CKitBarContainer(CKitBarContainerManager* pManager = nullptr) : m_pContainerManager(pManager) {}

  void AddRef() { ++m_dwRefCount; }
  // The count after the release; below 1 the container's manager cleans it up.
  int Release();
  int GetRefCount() const { return m_dwRefCount; }
  // Set while the manager disposes of the container (released references are not counted).
  BOOL IsDisposed() const { return m_bDisposed; }
  void SetDisposed(BOOL b) { m_bDisposed = b; }
  // Whether the bar is the first (left or top) bar of the container.
  virtual BOOL IsLeftBar(const CKitDockingControlBar* pBar) const { return pBar && pBar == m_pBarLeftTop; }

  CKitBarContainerManager* m_pContainerManager = nullptr;
  CKitDockingControlBar* m_pBarLeftTop = nullptr;
  CKitDockingControlBar* m_pBarRightBottom = nullptr;

 private:
  int m_dwRefCount = 0;
  BOOL m_bDisposed = FALSE;
};
