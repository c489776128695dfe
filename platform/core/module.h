// Run-time binding of optional system entry points.
//
// The system's code loads a few libraries by name and looks up entry points in them,
// falling back to simpler drawing when a library or entry point is missing. Here the
// "libraries" are names that our own layers fill with functions at start:
//   "msimg32.dll"  AlphaBlend, TransparentBlt          (registered by the graphics layer)
//   "user32.dll"   SetLayeredWindowAttributes          (registered by the window layer)
// Names compare without case, with or without ".dll", with or without a folder.
// Until an entry point is registered GetProcAddress gives nullptr with ERROR_PROC_NOT_FOUND.
//
// "uxtheme.dll" and "dwmapi.dll" (visual styles, desktop composition) do not load:
// LoadLibraryA gives nullptr with ERROR_MOD_NOT_FOUND, so their callers take the classic
// drawing paths. The same holds for any other name nobody registered an entry point in,
// except the always-present "kernel32.dll", "user32.dll" and "gdi32.dll".
//
// Loaded modules are counted: FreeLibrary undoes one LoadLibraryA; GetModuleHandleA finds a
// module only while it is loaded (the always-present ones always).
#pragma once

#include "platform/core/types.h"

HMODULE LoadLibraryA(LPCSTR lpLibFileName);
// nullptr: the program's own module (AfxGetInstanceHandle).
HMODULE GetModuleHandleA(LPCSTR lpModuleName);
// Entry points are looked up by exact name; lookup by ordinal finds nothing.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
BOOL FreeLibrary(HMODULE hLibModule);
#define LoadLibrary LoadLibraryA
#define GetModuleHandle GetModuleHandleA

// Makes pfn the entry point lpszName of module lpszModule (replacing an earlier one;
// nullptr removes it). Layers call this at start, before the first lookup.
void AfxRegisterProcAddress(LPCSTR lpszModule, LPCSTR lpszName, FARPROC pfn);

// The program's module and the module its resources come from (the same fixed handle).
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
