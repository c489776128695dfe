// CKitKeyboardManager: the user's keyboard customisation. It saves every accelerator table of
// the application (each multi-document template's and the main frame's) in the UI layout key,
// one key "<path>ZADKeyboard-<resource id or 0 for the frame>" with the value "Accelerators"
// (the entries in table order, 6 bytes each: flags, a filler byte, 16-bit key, 16-bit command),
// loads them back at start-up, installs tables the keyboard page builds, resets them all to the
// program's resources, and answers the menu and toolbar layer's questions about keys.
//
// The one manager publishes itself in g_pKeyboardManager while it lives.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/win/winuser.h"

class CDocTemplate;
class CFrameWnd;
class CMultiDocTemplate;

class CKitKeyboardManager : public CObject {
  DECLARE_DYNAMIC(CKitKeyboardManager)
 public:
  CKitKeyboardManager();
  ~CKitKeyboardManager() override;
  CKitKeyboardManager(const CKitKeyboardManager&) = delete;
  CKitKeyboardManager& operator=(const CKitKeyboardManager&) = delete;

  // Reads (writes) every template's table and the frame's (pFrame, else the main window when
  // it is a frame). Always TRUE.
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);

  // Builds a table from the entries and installs it for the template (or, without one, for
  // the frame); the built table is destroyed again when installing fails.
  BOOL ReplaceAccelTable(CMultiDocTemplate* pTemplate, LPACCEL lpAccel, int nSize, CFrameWnd* pDefaultFrame = nullptr);
  // Every table back to the program's resources.
  void ResetAllAccelTables();

  // The target takes hAccelNew and the table it had is destroyed. FALSE, with nothing
  // installed or destroyed, when the target has no table (or there is no target).
  BOOL InstallAccelTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pDefaultFrame = nullptr);

  BOOL SaveAccelTable(LPCSTR lpszPath, int nNumber, HACCEL hAccelTable);
  BOOL LoadAccelTable(LPCSTR lpszPath, int nNumber, HACCEL& hAccelTable);

  // Whether the frame's current table holds an entry with exactly this key and flags byte.
  static BOOL IsAcceleratorKey(UINT uiKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
  // The shortcut text of the command's first entry in the frame's current table.
  static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
  // Whether the key gives at least one character with the current keyboard state.
  static BOOL IsKeyPrintable(UINT nChar);
  // The character a key stands for in mnemonics.
  static UINT TranslateCharToUpper(UINT nChar);

  // Frees both lookup caches (the library's clean-up calls it at exit).
  static void FreeAcceleratorCaches();
};

extern CKitKeyboardManager* g_pKeyboardManager;
