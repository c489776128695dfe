// The clipboard: one process-wide store of data in numbered formats, opened by one window at
// a time.
//
// Ownership: SetClipboardData hands the data to the clipboard, which frees it when it is
// replaced or the clipboard is emptied (global memory with GlobalFree, CF_BITMAP/CF_PALETTE
// and the CF_GDIOBJ range with DeleteObject, CF_ENHMETAFILE with DeleteEnhMetaFile,
// CF_METAFILEPICT with its metafile and block). Formats of the CF_PRIVATE range are never
// freed: their owner frees them when it receives WM_DESTROYCLIPBOARD. Handles returned by
// GetClipboardData stay owned by the clipboard.
//
// Delayed rendering: SetClipboardData(format, NULL) only announces the format. When somebody
// asks for it, the owner (the window that emptied the clipboard) receives WM_RENDERFORMAT
// (wParam = format) and answers with SetClipboardData without opening the clipboard. When the
// owner is destroyed while formats are still unrendered it receives WM_RENDERALLFORMATS first.
//
// Synthesised formats: text set in one of CF_TEXT (GBK), CF_OEMTEXT (also GBK on this
// system) and CF_UNICODETEXT (UTF-16) is offered in the other two and with CF_LOCALE;
// CF_BITMAP, CF_DIB and CF_DIBV5 are offered in each other's form. The conversion runs when
// the synthesised format is first asked for.
//
// The desktop's clipboard: with the SDL backend, text put on the clipboard is handed to the
// desktop as UTF-8 when the clipboard is closed, and text another program put on the desktop
// clipboard replaces this clipboard's content (converted to GBK / UTF-16) the next time the
// clipboard is opened or queried. Headless, the clipboard exists only within the process.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

// ---- Standard formats ------------------------------------------------------------------------
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17
#define CF_MAX 18
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_DSPMETAFILEPICT 0x0083
#define CF_DSPENHMETAFILE 0x008E
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

// Registered formats take numbers from this range.
#define CF_REGISTERED_FIRST 0xC000u
#define CF_REGISTERED_LAST 0xFFFFu

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#endif
#ifndef ERROR_INVALID_WINDOW_HANDLE
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#endif

// Opens the clipboard for hWndNewOwner (NULL: for the calling code without a window). FALSE
// when another window holds it open; the window that holds it may open it again.
BOOL OpenClipboard(HWND hWndNewOwner);
// Ends the open; with the SDL backend changed text goes to the desktop's clipboard.
BOOL CloseClipboard();
// Frees every format (WM_DESTROYCLIPBOARD to the previous owner first); the window that
// opened the clipboard becomes its owner. Fails unless the clipboard is open.
BOOL EmptyClipboard();
// Stores hMem under uFormat, replacing (and freeing) what was there. hMem NULL announces a
// delayed format. Returns hMem, or NULL on failure (the caller then still owns hMem): the
// clipboard is not open (except while the owner answers WM_RENDERFORMAT), the format is 0,
// or hMem is no valid global block for a global-memory format.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The data of uFormat (rendering delayed or synthesised formats first); NULL when the
// clipboard is not open or holds no such data.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
// The formats in the order they were set, then the synthesised ones; 0 after the last one
// (GetLastError NO_ERROR) or when the clipboard is not open (ERROR_CLIPBOARD_NOT_OPEN).
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
// The first format of the list that the clipboard holds; 0 when it is empty, -1 when it holds
// none of them.
int GetPriorityClipboardFormat(UINT* paFormatPriorityList, int cFormats);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// Counts every change of the clipboard's content.
DWORD GetClipboardSequenceNumber();

// A number from 0xC000 up for a format name; the same name (compared without regard to the
// case of ASCII letters) always gives the same number. 0 for an empty or too long name.
UINT RegisterClipboardFormatA(LPCSTR lpszFormat);
#define RegisterClipboardFormat RegisterClipboardFormatA
// The name of a registered format, cut to cchMaxCount - 1 bytes (never inside a double-byte
// character) and NUL-terminated; returns its length, 0 for standard or unknown formats.
int GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount);
#define GetClipboardFormatName GetClipboardFormatNameA

// ---- The desktop's clipboard --------------------------------------------------------------------
// What a look at the desktop clipboard's text found: no text, the text, or text another
// program offers that could not be had (it did not answer in time, the transfer broke off).
enum class SystemTextRead { kNone, kText, kUnavailable };
// How the clipboard reaches the desktop's text clipboard. The SDL backend's functions are
// used when the SDL backend runs; another provider (or nullptr for none) can be installed.
struct SystemClipboardText {
  // Puts UTF-8 text on the desktop clipboard.
  bool (*setText)(const std::string& utf8);
  // The desktop clipboard's text, read completely.
  SystemTextRead (*getText)(std::string* utf8);
};
void SetSystemClipboardText(const SystemClipboardText* provider);
// True when the last look at the desktop clipboard found text that could not be had. The
// clipboard is then empty (what it held before is not what the user copied last), so a paste
// finds nothing and can say why.
bool ClipboardDesktopTextUnavailable();

// ---- Rendering without an owner window ------------------------------------------------------------
// The OLE clipboard answers delayed formats from a data object instead of a window. The
// renderer is installed by the code that opened and emptied the clipboard; it renders each
// delayed format once and hears when the clipboard is emptied (or replaced by the desktop's
// text), after which it is no longer used.
class ClipboardRenderer {
 public:
  // The data for a delayed format (owned by the clipboard afterwards), or nullptr.
  virtual HANDLE RenderFormat(UINT format) = 0;
  virtual void OnClipboardEmptied() = 0;

 protected:
  ~ClipboardRenderer() = default;
};
// FALSE unless the clipboard is open on this thread.
BOOL SetClipboardRenderer(ClipboardRenderer* renderer);
ClipboardRenderer* GetClipboardRenderer();
// Detaches the renderer without emptying: formats it never rendered are dropped.
BOOL ClipboardReleaseRenderer(ClipboardRenderer* renderer);
// Whether this thread holds the clipboard open (the OLE data objects then read it directly).
bool ClipboardOpenedOnThisThread();
// Every format the clipboard offers now (stored and synthesised), without opening it.
std::vector<UINT> ClipboardFormatList();
