// CKitWindowsManagerDlg: the MDI frame's modal "Windows" dialog. It lists the frame's document
// windows sorted by title, each with its class's small icon, and acts on the selected ones at
// once: activate one, save or close several, minimise them, or cascade or tile them (the others
// are minimised first). Windows without a system menu cannot be arranged, so a list holding one
// hides the arranging buttons.
#pragma once

#include <vector>

#include "platform/app/dialog.h"
#include "platform/app/frame.h"
#include "platform/controls/ctlwrap.h"

class CKitMDIFrameWnd;

class CKitWindowsManagerDlg : public CDialog {
 public:
  CKitWindowsManagerDlg(CKitMDIFrameWnd* pMDIFrame, BOOL bHelpButton = FALSE);

  // The registered message the Help button and the help key send to the main window.
  static UINT GetWindowHelpMessage();

  // What the buttons do (also reached by their clicks).
  void OnActivate();
  void OnSave();
  void OnClose();
  void OnMinimize();
  void OnCascade() { Arrange(WM_MDICASCADE, 0); }
  void OnTileHorizontally() { Arrange(WM_MDITILE, MDITILE_HORIZONTAL); }
  void OnTileVertically() { Arrange(WM_MDITILE, MDITILE_VERTICAL); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Lists the frame's document windows and notes which refuse closing and saving and whether
  // every one of them can be arranged.
  void FillWindowList();
  // Selects the MDI client's active window alone.
  void SelectActive();
  // Enables the buttons for the selection.
  void UpdateButtons();
  // Restores the selected windows, minimises the others, then sends the arranging message.
  void Arrange(UINT message, WPARAM wParam);
  void DrawEntry(LPDRAWITEMSTRUCT lpDIS);
  void SendHelp();

  HWND WindowOf(int nIndex) const { return (HWND)m_wndList.GetItemData(nIndex); }
  static BOOL Contains(const std::vector<HWND>& list, HWND hWnd);

  CListBox m_wndList;
  CKitMDIFrameWnd* m_pMDIFrame = nullptr;
  BOOL m_bHelpButton = FALSE;
  BOOL m_bArrangeAllowed = TRUE;
  std::vector<HWND> m_CloseRefusing;
  std::vector<HWND> m_SaveRefusing;
};
