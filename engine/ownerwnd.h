// The engine's owner window (the view it paints into) as the engine's commands repaint it.
// Every function does nothing while the engine has no owner or the owner has no window yet
// (engines that are not shown, and engines whose view is being made or destroyed).
#pragma once

#include "platform/core/types.h"

class CWnd;
class CPelmora;
class CPelmoraView;

// The owner window when it exists as a window, else null (also for a null engine).
CWnd* LiveOwner(const CPelmora* pEngine);
CWnd* LiveOwner(const CPelmoraView& view);
// Marks the whole client area for repainting, with or without erasing the background.
void InvalidateOwner(const CPelmora* pEngine, BOOL bErase);
void InvalidateOwner(const CPelmoraView& view, BOOL bErase);
// Paints what is marked now.
void UpdateOwner(const CPelmora* pEngine);
void UpdateOwner(const CPelmoraView& view);
// Marks the whole client area and paints it now.
void RedrawOwner(const CPelmora* pEngine, BOOL bErase = TRUE);
void RedrawOwner(const CPelmoraView& view, BOOL bErase = TRUE);
