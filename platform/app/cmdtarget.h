// Command targets: objects with a message map that take part in command routing, and the
// CCmdUI objects through which menus, toolbars and dialog controls ask those targets whether
// a command is enabled, checked or has another text.
#pragma once

#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/app/afxmsg.h"

#ifndef afx_msg
#define afx_msg
#endif

class CCmdTarget;

// Filled by OnCmdMsg (instead of calling the handler) when the caller only asks whether a
// handler exists and who it is.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  void (CCmdTarget::*pmf)();
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget();
  ~CCmdTarget() override;

  // Routes a command or notification through this object's message map (and its base
  // classes' maps).
  //   nCode CN_COMMAND: a command; pExtra unused; with pHandlerInfo non-null the handler is
  //     only looked up (pHandlerInfo filled, TRUE when found).
  //   nCode CN_UPDATE_COMMAND_UI: pExtra is the CCmdUI*; TRUE when a handler ran and did not
  //     call ContinueRouting.
  //   MAKELONG(code, WM_NOTIFY): pExtra is AFX_NOTIFY*.
  //   a control notification code (WM_COMMAND from a control).
  // Classes that route further (frames, views, documents) override this and call on.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor shown while long work runs; nested calls count.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // Automation is not supported: these keep a reference count only.
  void EnableAutomation() {}
  DWORD ExternalAddRef() { return (DWORD)++m_dwRef; }
  DWORD ExternalRelease();
  virtual void OnFinalRelease() { delete this; }
  LPVOID GetIDispatch(BOOL) { return nullptr; }
  LONG m_dwRef = 1;

  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // Calls the handler of an entry found for a command; public for the framework's use.
  static BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                             UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo);
};

// The state of one command's user interface: a menu item (m_pMenu + m_nIndex), a control
// or toolbar button (m_pOther), or a derived class's own kind of item (overriding the four
// setters). DoUpdate asks a target chain for the state.
class CCmdUI {
 public:
  CCmdUI();
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;            // index of the item in its menu / bar
  CMenu* m_pMenu = nullptr;     // menu holding the item (nullptr for other kinds)
  CMenu* m_pSubMenu = nullptr;  // the popup the item opens, when it opens one
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;     // control or bar (nullptr for menus)
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;         // number of items in the menu / bar

  virtual void Enable(BOOL bOn = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate (buttons only).
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCSTR lpszText);

  // Called by an update handler that wants the targets after it to be asked too.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks pTarget (which routes on as its OnCmdMsg does) for the state. When no update
  // handler changed the enabled state and bDisableIfNoHndler is set, the item is enabled
  // exactly when some target has a command handler for the id. Ids 0 and 0xFFFF are left
  // alone. TRUE when an update handler ran (and did not ask to continue routing).
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Shows the wait cursor for its lifetime.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};

// The wait-cursor counter behind BeginWaitCursor/EndWaitCursor: nCode 1 begins, -1 ends,
// 0 restores the cursor for the current count. Shows IDC_WAIT while the count is positive.
void AfxDoWaitCursor(int nCode);
int AfxGetWaitCursorCount();

// Hooks the menu code installs so that command UI can work on CMenu objects without this
// layer knowing their class: the HMENU of a CMenu.
void AfxSetCmdUIMenuHandleHook(HMENU (*pfn)(const CMenu* pMenu));
HMENU AfxCmdUIMenuHandle(const CMenu* pMenu);
