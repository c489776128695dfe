// CFindObjectDialog: the find dialog "查找对象". The search pattern (g_FindPattern) is edited in
// it like a small document: typed text, palette objects and constructions go into the
// pattern, and the clipboard and undo keys act on the pattern. The direction group chooses
// how the engine's find commands search.
#pragma once

#include "engine/pelmorawnd.h"
#include "platform/app/dialog.h"
#include "platform/controls/ctlwrap.h"

class CCmdUI;

class CFindObjectDialog : public CDialog {
 public:
  explicit CFindObjectDialog(CWnd* pParent = nullptr);
  ~CFindObjectDialog() override;

  // Places the pattern window over the frame control and binds the pattern to it (on every
  // opening: the window is new each time); the first opening gives the pattern a new
  // document.
  BOOL OnInitDialog() override;
  // Keys for the pattern window: Ctrl+C, V, X, Y, Z act on the pattern; Ctrl+1, 6, 9, D, K,
  // R, U, -, [ (Shift+[) insert their palette objects; Page Up and Down are dropped; every
  // other key goes to the pattern once, and the dialog sees Tab, and Enter and Esc unless the
  // pattern has a selected object.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CStatic m_wndFrame;
  int m_nDirection = 0;  // 0 forward, 1 backward, 2 whole document
  CPelmoraWnd m_wndPattern;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnDestroy();
  afx_msg void OnDeleteObject();
  afx_msg void OnPaletteObject(UINT nID);
  afx_msg void OnConstruction(UINT nID);
  afx_msg void OnUpdateConstruction(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};
