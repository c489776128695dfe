// Dialog templates and the dialog manager.
//
// Templates come in the two standard binary layouts (DIALOG: DLGTEMPLATE + DLGITEMTEMPLATE;
// DIALOGEX: the extended layout starting with dlgVer 1 / signature 0xFFFF), with UTF-16
// strings and 16/32-bit fields little-endian, records aligned on 2 (strings) and 4 (items)
// bytes from the template's start. The parser turns one into a DialogTemplateInfo with GBK
// text; the builder writes one (tests and the property sheet build their templates in
// memory with it).
//
// The dialog manager creates dialogs from templates (class "#32770", window procedure
// DefDlgProcA), runs modal loops and gives the default dialog behaviour: default push
// button, Enter / Esc / WM_CLOSE, focus keeping, WM_NEXTDLGCTL, colours.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/win/winuser.h"

// ---- Dialog styles ------------------------------------------------------------------------------
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// The dialog window class and its private messages.
#define WC_DIALOG "#32770"
#ifndef DM_GETDEFID
#define DM_GETDEFID (0x0400 + 0)
#define DM_SETDEFID (0x0400 + 1)
#define DM_REPOSITION (0x0400 + 2)
#define DC_HASDEFID 0x534B
#endif

// Messages of the dialog-init data (RT_DLGINIT) the framework understands.
#define DLGINIT_CB_ADDSTRING 0x0403
#define DLGINIT_LB_ADDSTRING 0x0180
#define DLGINIT_OLE_CONTROL 0x1234  // OLE control data (skipped: no OLE controls here)

// ---- Binary template records (byte-exact, 2-byte packed) ------------------------------------
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
typedef DLGTEMPLATE* LPDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef LPDLGTEMPLATEA LPDLGTEMPLATE;
typedef LPCDLGTEMPLATEA LPCDLGTEMPLATE;

// ---- Parsed form -------------------------------------------------------------------------------
// A string-or-ordinal field of a template: either text (GBK) or a 16-bit ordinal.
struct DlgSzOrOrd {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;
  bool empty() const { return !isOrdinal && text.empty(); }
};

struct DialogItemInfo {
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  DlgSzOrOrd windowClass;  // ordinals 0x0080..0x0085 are the predefined controls
  DlgSzOrOrd title;        // ordinal: a resource id (icons / bitmaps of statics)
  std::vector<BYTE> creationData;
  // The class name to create (predefined ordinals mapped to "Button", "Edit", ...).
  std::string ClassName() const;
};

struct DialogTemplateInfo {
  bool extended = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DlgSzOrOrd menu;
  DlgSzOrOrd windowClass;
  std::string caption;  // GBK
  // Font (DS_SETFONT / DS_SHELLFONT).
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;     // extended layout only (0 = normal)
  BYTE italic = 0;     // extended layout only
  BYTE charset = 1;    // extended layout only (DEFAULT_CHARSET otherwise)
  std::string faceName;  // GBK
  std::vector<DialogItemInfo> items;
};

// Parses a template. cbSize limits the reading (templates from resources know their size;
// pass 0 for "unknown" to trust the template). FALSE on a truncated or malformed template.
BOOL AfxParseDialogTemplate(const void* pTemplate, size_t cbSize, DialogTemplateInfo* pInfo);
// The class name of a predefined control ordinal (0x0080 .. 0x0085), or nullptr.
LPCSTR AfxDialogClassFromAtom(WORD atom);

// Writes templates in the binary layouts (extended when `extended`). Text is GBK.
class CDialogTemplateWriter {
 public:
  explicit CDialogTemplateWriter(bool extended = false) : m_extended(extended) {}
  // The dialog header. A face name sets DS_SETFONT.
  void SetDialog(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, LPCSTR caption,
                 LPCSTR faceName = nullptr, WORD pointSize = 8, WORD weight = 0, BYTE italic = 0,
                 BYTE charset = 1);
  void SetMenu(LPCSTR name) { m_info.menu = Sz(name); }
  void SetMenu(WORD id) { m_info.menu = Ord(id); }
  void SetClass(LPCSTR name) { m_info.windowClass = Sz(name); }
  // One control; className is a class name or, for the predefined classes, may be given by
  // atom with the other overload.
  void AddItem(LPCSTR className, DWORD id, LPCSTR text, DWORD style, short x, short y, short cx,
               short cy, DWORD exStyle = 0, const void* creationData = nullptr, WORD cbData = 0);
  void AddItem(WORD classAtom, DWORD id, LPCSTR text, DWORD style, short x, short y, short cx,
               short cy, DWORD exStyle = 0);
  // The template bytes (valid until the writer changes).
  const std::vector<BYTE>& Build();
  LPCDLGTEMPLATE Template() { return (LPCDLGTEMPLATE)Build().data(); }
  DialogTemplateInfo& Info() { return m_info; }

 private:
  static DlgSzOrOrd Sz(LPCSTR s);
  static DlgSzOrOrd Ord(WORD w);
  bool m_extended;
  DialogTemplateInfo m_info;
  std::vector<BYTE> m_bytes;
};

// ---- Dialog manager ---------------------------------------------------------------------------
HWND CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam);
inline HWND CreateDialogIndirectA(HINSTANCE h, LPCDLGTEMPLATE t, HWND p, DLGPROC f) {
  return CreateDialogIndirectParamA(h, t, p, f, 0);
}
inline INT_PTR DialogBoxIndirectA(HINSTANCE h, LPCDLGTEMPLATE t, HWND p, DLGPROC f) {
  return DialogBoxIndirectParamA(h, t, p, f, 0);
}
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define CreateDialogParam CreateDialogParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define DialogBoxParam DialogBoxParamA
#define CreateDialogIndirect CreateDialogIndirectA
#define DialogBoxIndirect DialogBoxIndirectA

LRESULT CALLBACK DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
#define DefDlgProc DefDlgProcA
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// Base units of the system font: LOWORD horizontal, HIWORD vertical.
LONG GetDialogBaseUnits();
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

// Fills combo / list boxes of hDlg from RT_DLGINIT data (records: WORD control id, WORD
// message, DWORD length, then `length` bytes of GBK text with its NUL; a 0 id ends the list).
// FALSE when a control is missing or refuses a string.
BOOL AfxExecuteDlgInitData(HWND hDlg, const void* pData, size_t cbData = 0);

// ---- Framework support -------------------------------------------------------------------------
// Dialog units of a font: the average character width (of the 52 Latin letters, rounded) and
// the character height.
SIZE AfxGetFontDialogBaseUnits(HFONT hFont);
// The dialog's base units (from its template font); {0,0} for a window that is no dialog.
SIZE AfxGetDialogBaseUnits(HWND hDlg);
// Runs a modal loop for hDlg until EndDialog (or the window goes away, or a WM_QUIT). The
// owner and the windows that own it are disabled for the loop, enabled afterwards, and the
// owner reactivated. Each message is offered to `preTranslate` first (IsDialogMessage when
// null); WM_KICKIDLE-style idle work is run through `onIdle` before waiting. Returns the
// EndDialog result, or -1 when the loop ended otherwise.
typedef BOOL (*AfxDlgPreTranslateFn)(HWND hDlg, MSG* pMsg, void* pContext);
typedef void (*AfxDlgIdleFn)(HWND hDlg, void* pContext);
INT_PTR AfxRunDialogModalLoop(HWND hDlg, HWND hWndOwner, AfxDlgPreTranslateFn preTranslate,
                              AfxDlgIdleFn onIdle, void* pContext);
// Keeps the default push button in step with the focus: when the focus sits on a push
// button that button shows as default, otherwise the dialog's default id does. Called by
// the modal loop and the framework after keyboard navigation.
void AfxDlgTrackDefaultButton(HWND hDlg);
// The common core of CreateDialog* / DialogBox*: parses the template (cbTemplate 0 when its
// size is unknown), creates the window, its font and controls, sends WM_INITDIALOG and sets
// the focus. With `forceHidden` the window is not shown even when the template says
// WS_VISIBLE (a modal loop shows it).
HWND AfxCreateDialogIndirect(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, size_t cbTemplate,
                             HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam,
                             bool forceHidden);
// Adjusts the styles of the next dialog created on this thread (template styles minus
// dwRemove plus dwAdd): property pages become child windows this way.
void AfxSetNextDialogStyle(DWORD dwRemove, DWORD dwAdd);
// The base units a dialog made from this template would have (its font's).
SIZE AfxGetTemplateBaseUnits(const DialogTemplateInfo& info);
// Finds and locks a dialog template resource (RT_DIALOG); *pcb gets its size.
LPCDLGTEMPLATE AfxLoadDialogTemplate(HINSTANCE hInstance, LPCSTR lpTemplateName, size_t* pcb);
