// CKitWorkspace: the UI library's anchor in the application, which derives from it. It creates
// and owns the library's process-wide managers (mouse, context menu, keyboard, shell, user
// tools), knows the registry section of the whole UI layout and saves and restores that
// layout in a fixed order; it also routes a view's double click to a command and shows
// context menus and context help.
//
// The layout key is "SOFTWARE\<registry key>\<profile name>\<section>\" under
// HKEY_CURRENT_USER. Below it the workspace itself writes the version stamp
// ("MarvolinVersion": "Major" 9, "Minor" 55) and the main window's placement
// ("WindowPlacement": "MainWindowRect" as 16 bytes relative to the work area, "Flags",
// "ShowCmd" 1 or 3); the framework dock state of the frame is kept in the application
// profile section "<section>\ControlBars"; every other value is written by its own class.
//
// The one workspace publishes itself while it lives (TheWorkspace).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CFrameWnd;
class CKitContextMenuManager;
class CKitFrameImpl;
class CKitMouseManager;
class CKitPopupMenu;
struct CRuntimeClass;
class CWnd;

class CKitWorkspace {
 public:
  // The version stamp written with every save and reported after every load.
  static constexpr int kMajorVersion = 9;
  static constexpr int kMinorVersion = 55;

  explicit CKitWorkspace(BOOL bResourceSmartUpdate = FALSE);
  virtual ~CKitWorkspace();
  CKitWorkspace(const CKitWorkspace&) = delete;
  CKitWorkspace& operator=(const CKitWorkspace&) = delete;

  virtual void OnWorkspaceEvent(int nEvent);
  // A non-null section replaces the registry section before anything else (and stays).
  virtual BOOL LoadState(LPCSTR lpszSectionName = nullptr, CKitFrameImpl* pFrameImpl = nullptr);
  // Deletes the layout key with everything below it.
  virtual BOOL CleanState(LPCSTR lpszSectionName = nullptr);
  // FALSE only when saving is disabled; single failed writes are not reported.
  virtual BOOL SaveState(LPCSTR lpszSectionName = nullptr, CKitFrameImpl* pFrameImpl = nullptr);
  // The command bound to the view's double click: a beep and FALSE when there is none; a
  // user tool runs; any other command goes to the current top-level frame as WM_COMMAND.
  virtual BOOL OnViewDoubleClick(CWnd* pWnd, int iViewId);
  virtual BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWndOwner);
  virtual void OnWinHelp(CWnd* pWnd, DWORD_PTR dwData);
  // Asked before the context-menu manager tracks a popup in its own loop: a true answer takes
  // the popup over and no loop runs. FALSE here.
  virtual BOOL OnShowPopupMenu(CKitPopupMenu* pMenuPopup);
  virtual BOOL SaveStateDefault(CKitFrameImpl* pFrameImpl);
  virtual void OnBeforeLoadState() {}
  virtual void OnAfterLoadState() {}
  virtual void OnBeforeSaveState() {}
  virtual void OnAfterSaveState() {}
  // The stored main-window placement: TRUE only when all three values were read.
  virtual BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
  virtual BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);
  // Applies the stored rectangle and show command to the frame (its placement flags stay);
  // FALSE for an embedded or automated start or without a stored placement.
  virtual BOOL ReloadWindowPlacement(CFrameWnd* pFrame);
  // The rectangle (of a width and height above 0) cut to the size of the work area and moved
  // into it, whatever its coordinates.
  static CRect ClampToWorkArea(const CRect& rect, const CRect& rectWork);

  // What a library frame stores when it closes: its normal rectangle moved by the work
  // area's top-left corner, its placement flags, and show command 3 when maximised, else 1.
  BOOL StoreFramePlacement(CFrameWnd* pFrame);

  LPCSTR SetRegistryBase(LPCSTR lpszSectionName = nullptr);
  LPCSTR GetRegistryBase() const { return m_strRegSection; }
  // The layout key, or the layout key + sub-key + "\" for a non-empty sub-key.
  CString GetRegSectionPath(LPCSTR szSectionAdd = "") const;
  // -1 before any load; Major * 0x10000 + the two digits of Minor in the next nibbles.
  int GetDataVersion() const;
  int GetDataVersionMajor() const { return m_nSavedVersionMajor; }
  int GetDataVersionMinor() const { return m_nSavedVersionMinor; }

  // Each makes its manager when the process has none (TRUE), else FALSE.
  BOOL InitMouseManager();
  BOOL InitContextMenuManager();
  BOOL InitKeyboardManager();
  BOOL InitShellManager();
  BOOL EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC = nullptr,
                       UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);
  // The manager, made first when there is none.
  CKitMouseManager* GetMouseManager();
  CKitContextMenuManager* GetContextMenuManager();

  void EnableLoadUserToolbars(BOOL bEnable = TRUE) { m_bLoadUserToolbars = bEnable; }
  BOOL IsLoadUserToolbars() const { return m_bLoadUserToolbars; }
  void EnableSaveState(BOOL bEnable = TRUE) { m_bSaveState = bEnable; }
  BOOL IsSaveStateEnabled() const { return m_bSaveState; }
  void SetForceDockStateLoad(BOOL bForce = TRUE) { m_bForceDockStateLoad = bForce; }
  void SetLoadSaveFrameBarsOnly(BOOL bFrameBarsOnly = TRUE) { m_bLoadSaveFrameBarsOnly = bFrameBarsOnly; }
  void SetForceImageReset(BOOL bReset = TRUE) { m_bForceImageReset = bReset; }
  void SetReloadWindowPlacement(BOOL bReload = TRUE) { m_bReloadWindowPlacement = bReload; }
  BOOL IsResourceSmartUpdate() const { return m_bResourceSmartUpdate; }

 protected:
  BOOL m_bLoadUserToolbars = TRUE;
  CString m_strRegSection = "ZADWorkspace";
  BOOL m_bKeyboardManagerAutocreated = FALSE;
  BOOL m_bContextMenuManagerAutocreated = FALSE;
  BOOL m_bMouseManagerAutocreated = FALSE;
  BOOL m_bUserToolsManagerAutoCreated = FALSE;
  BOOL m_bShellManagerAutocreated = FALSE;
  int m_nSavedVersionMajor = -1;
  int m_nSavedVersionMinor = -1;
  BOOL m_bForceDockStateLoad = FALSE;
  BOOL m_bLoadSaveFrameBarsOnly = FALSE;
  BOOL m_bSaveState = TRUE;
  BOOL m_bResourceSmartUpdate;
  BOOL m_bForceImageReset = FALSE;
  BOOL m_bReloadWindowPlacement = TRUE;
};

// The process's workspace, or null before it exists.
CKitWorkspace* TheWorkspace();
