// Shared state of the window objects (framework-internal). Windows live on the one UI
// thread, so there is one state; it is never destroyed, so that window objects destroyed
// late at program exit (members of static objects) still find their maps.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/app/wnd.h"

struct AfxWndThreadState {
  std::unordered_map<HWND, CWnd*> permanent;  // objects tied to their windows
  std::unordered_map<HWND, CWnd*> temporary;  // FromHandle wrappers, freed at idle
  std::vector<CWnd*> orphans;                 // wrappers of destroyed windows, freed at idle
  CWnd* pWndInit = nullptr;                   // object waiting for its window (CreateEx)
  CWnd* pWndCreating = nullptr;               // object in CreateEx whose window has not died yet
  HHOOK hHookCbt = nullptr;
  MSG lastSentMsg{};                          // the message being dispatched
  HWND hLockoutNotifyWindow = nullptr;        // window whose control notifications are ignored
};
AfxWndThreadState& AfxWndState();

// Retrieves one message and dispatches it through the application's pre-translation:
// 1 dispatched, 0 WM_QUIT retrieved (pMsg holds it), -1 the queue failed.
int AfxPumpOneMessage(MSG* pMsg);
// Whether pMsg should restart idle processing; *pptLast / *pnMsgLast track mouse moves.
BOOL AfxIsIdleMessageDefault(const MSG* pMsg, POINT* pptLast, UINT* pnMsgLast);
HWND AfxGetParentOwner(HWND hWnd);
BOOL AfxWndMenuDrawItem(LPDRAWITEMSTRUCT lpDIS);
BOOL AfxWndMenuMeasureItem(LPMEASUREITEMSTRUCT lpMIS);
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
// A frame's title: the first line of the string resource of its id (empty when there is none).
CString FrameTitle(UINT nIDResource);
