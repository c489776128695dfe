// What a library frame asks of its ribbon bar. The ribbon library lies above the frames and
// installs these entries (it is their one installer); each entry acts only while the frame has
// a visible ribbon bar and answers FALSE otherwise, as do missing entries.
#pragma once

#include "platform/core/types.h"

class CFrameWnd;
class CWnd;

// The control id of the frame's ribbon bar that print preview looks for (the menu bar's id: a
// frame has one or the other).
constexpr UINT kKitRibbonBarPreviewId = 0xE806;

struct KitFrameRibbonHooks {
  // Alt and F10 pressed and released; TRUE when the ribbon used the key.
  BOOL (*pfnOnSysKeyDown)(CFrameWnd* pFrame, WPARAM wParam, LPARAM lParam) = nullptr;
  BOOL (*pfnOnSysKeyUp)(CFrameWnd* pFrame, WPARAM wParam, LPARAM lParam) = nullptr;
  // Ctrl+F1: shows or hides the ribbon's panels.
  BOOL (*pfnToggleMinimizeState)(CFrameWnd* pFrame) = nullptr;
  // The frame lost its activation: key tips end, the focus stays where it is.
  BOOL (*pfnOnNcDeactivate)(CFrameWnd* pFrame) = nullptr;
  // The application was deactivated: key tips, presses and highlights end.
  BOOL (*pfnOnDeactivateApp)(CFrameWnd* pFrame) = nullptr;
  // An MDI child became active (null: none) or was maximised or restored.
  BOOL (*pfnSetActiveMDIChild)(CFrameWnd* pFrame, CWnd* pChild) = nullptr;
  BOOL (*pfnSetMaximizeMode)(CFrameWnd* pFrame, BOOL bMaximized, CWnd* pChild) = nullptr;
  // Print preview, given the window with the ribbon's control id: TRUE when it is a ribbon bar,
  // which then shows its preview category (or, leaving, the categories it showed before).
  BOOL (*pfnSetPrintPreviewMode)(CWnd* pBar, BOOL bPreview) = nullptr;
  // The label of the preview category's one/two-page button; TRUE when the bar has the button.
  BOOL (*pfnSetPreviewPagesText)(CWnd* pBar, LPCSTR lpszText) = nullptr;
};
extern KitFrameRibbonHooks g_KitFrameRibbonHooks;
