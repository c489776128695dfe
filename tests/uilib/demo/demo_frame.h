// The library frame several scenes of the UI library's test program show: it lays its bars
// out with a dock manager of its own and records every command it receives (optionally
// printing it), and it is an object of the scene, not deleted with its window.
#pragma once

#include <cstdio>
#include <vector>

#include "uilib/frames/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"

class CDemoCommandFrame : public CKitMDIFrameWnd {
 public:
  CKitDockManager m_dockManager;
  std::vector<UINT> commands;
  bool printCommands = false;

  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override { return m_dockManager.AddControlBar(pBar); }
  void RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                  CKitBaseControlBar* pReplacement) override {
    m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pReplacement);
  }
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) override {
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
  }
  void AdjustDockingLayout(HDWP hdwp) override { m_dockManager.AdjustDockingLayout(hdwp); }
  CKitDockManager* GetDockManager() override { return &m_dockManager; }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back((UINT)LOWORD(wParam));
    if (printCommands) printf("frame: command %u\n", (UINT)LOWORD(wParam));
    return TRUE;
  }
  void PostNcDestroy() override {}
};
