// The engine's process-wide data (program version, ruler switches, clipboard format, dates,
// folders, the standard colours) and its one-time set-up at application start.
#pragma once

#include "model/chunk.h"
#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CPalette;

// ---- Process-wide data and one-time set-up ----

// The program's version number, written into document and object-group headers.
extern const LONG g_nProgramVersion;

// Drawing options (command 51174): the angle to which Shift snaps a dragged line
// (g_nShiftAngleStep) and whether measurements are shown while an object is resized and for
// the selected object (g_bShowResizeHints, g_bShowFocusHints), all in model/geometry.h.

// Ruler switches (view commands); both on at start.
extern BOOL g_bShowVertRuler;
extern BOOL g_bShowHorzRuler;
// Clipboard format number of "Sorvanta Exchange Format" (0 until registered or when that
// failed).
extern UINT g_cfExchangeFormat;
// Today's date as year * 10000 + month * 100 + day.
extern LONG g_nTodayDate;
// Folder of the program file with its trailing separator.
extern CString g_strProgramDir;
// The program's version as text ("1.4.5092").
extern CString g_szVersionText;

struct tagStandardColor {
  COLORREF crColor;
  const char* pszName;
};
enum : int { STANDARD_COLOR_COUNT = 40 };
extern const tagStandardColor g_StandardColors[STANDARD_COLOR_COUNT];
// The 40 standard colours as a GDI palette (made by InitStandardColors).
extern CPalette& g_StandardPalette;

// Runs once at application start: clipboard format, today's date, standard colours, program
// folder, version text.
void InitEngineGlobals();
// Makes the palette of the standard colours when there is none yet.
void InitStandardColors();
// The folder part of a program path, with its separator (the set-up's rule for the program
// folder: after the last "\", else after the last "/"; a path without one stays whole).
CString GetFolderOfProgramPath(LPCSTR pszPath);
LPCSTR GetRegistryKeyPath();
LPCSTR GetRegistrySuffix();

// Looks up the colour (ARGB; alpha dropped, red and blue exchanged) in the array and appends
// it when missing; returns its index.
int FindOrAddColor(DWORD crArgb, CDWordArray& colors);
