// Message maps: the tables that tie window messages, commands and notifications to member
// functions of command targets.
//
// How dispatch works: each entry keeps the member function as a pointer-to-member of the
// target's base class (CCmdTarget or CWnd) together with a signature id (AfxSig_*). The
// entry macros convert the handler with static_cast to the exact pointer type of its
// signature first, so a handler of the wrong type does not compile; the stored pointer is
// converted back to that same type when the message is dispatched, and the message's
// parameters are unpacked for that signature (signed mouse coordinates, wheel delta, window
// wrappers from handles ...).
//
// A class declares its map with DECLARE_MESSAGE_MAP() and defines it with
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//     ON_WM_SIZE()
//     ON_COMMAND(ID_FILE_NEW, &CMyWnd::OnFileNew)   // "&Class::" optional
//   END_MESSAGE_MAP()
// Lookups walk the class's map and then its base classes' maps.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/app/afxids.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CMenu;
class CScrollBar;
class CListBox;
class CWinApp;

// ---- Records used by the handlers' signatures ------------------------------------------------
// Header of every WM_NOTIFY notification.
struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
typedef tagNMHDR NMHDR;
typedef NMHDR* LPNMHDR;

// Owner-drawn controls and menus (WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM).
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000
#define ODS_HOTLIGHT 0x0040
#define ODS_INACTIVE 0x0080
#define ODS_NOACCEL 0x0100
#define ODS_NOFOCUSRECT 0x0200

struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;  // for menus: the HMENU
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
typedef tagDRAWITEMSTRUCT DRAWITEMSTRUCT;
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
typedef DRAWITEMSTRUCT* PDRAWITEMSTRUCT;

struct tagMEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
typedef tagMEASUREITEMSTRUCT MEASUREITEMSTRUCT;
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;
typedef MEASUREITEMSTRUCT* PMEASUREITEMSTRUCT;

struct tagCOMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};
typedef tagCOMPAREITEMSTRUCT COMPAREITEMSTRUCT;
typedef COMPAREITEMSTRUCT* LPCOMPAREITEMSTRUCT;
typedef COMPAREITEMSTRUCT* PCOMPAREITEMSTRUCT;

struct tagDELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
};
typedef tagDELETEITEMSTRUCT DELETEITEMSTRUCT;
typedef DELETEITEMSTRUCT* LPDELETEITEMSTRUCT;
typedef DELETEITEMSTRUCT* PDELETEITEMSTRUCT;

// The nCtlColor argument of OnCtlColor: which WM_CTLCOLORxxx message arrived.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#define CTLCOLOR_MAX 7

// What OnCmdMsg passes in pExtra for notifications (nCode = MAKELONG(code, WM_NOTIFY)).
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};
// What a reflected WM_CTLCOLORxxx carries to the control (lParam of the reflected message).
struct AFX_CTLCOLOR {
  HWND hWnd;
  HDC hDC;
  UINT nCtlType;
};

// ---- Command codes for OnCmdMsg ---------------------------------------------------------------------
#define CN_COMMAND 0                    // a command (menu, accelerator, button)
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))  // pExtra = CCmdUI*
#define CN_EVENT ((UINT)(-2))
#define CN_OLECOMMAND ((UINT)(-3))
#define CN_OLE_UNREGISTER ((UINT)(-4))

// ---- Entries -------------------------------------------------------------------------------------------
typedef void (CCmdTarget::*AFX_PMSG)();
typedef void (CWnd::*AFX_PMSGW)();
typedef void (CWinApp::*AFX_PMSGT)();  // thread messages go to the application

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message, WM_COMMAND/WM_NOTIFY (+ WM_REFLECT_BASE), or 0xC000 registered
  UINT nCode;     // control or notification code, CN_COMMAND, CN_UPDATE_COMMAND_UI
  UINT nID;       // first control/command id (0 for window messages)
  UINT nLastID;   // last id of a range (== nID otherwise)
  UINT_PTR nSig;  // AfxSig_* (registered messages: address of the UINT holding the message)
  AFX_PMSG pfn;   // the handler
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Marks an entry of a registered message: nSig then points at the message number.
#define AFX_REGISTERED_MESSAGE_MARK 0xC000

// Handler signatures. Names: return _ arguments. W CWnd*, D CDC*, M CMenu*, p CPoint,
// s short (wheel delta) or LPCSTR where noted.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  // Commands and notifications (CCmdTarget members).
  AfxSigCmd_v,         // void ()
  AfxSigCmd_b,         // BOOL ()                       ON_CONTROL_REFLECT_EX
  AfxSigCmd_RANGE,     // void (UINT id)
  AfxSigCmd_EX,        // BOOL (UINT id)
  AfxSigNotify_v,      // void (NMHDR*, LRESULT*)
  AfxSigNotify_b,      // BOOL (NMHDR*, LRESULT*)
  AfxSigNotify_RANGE,  // void (UINT id, NMHDR*, LRESULT*)
  AfxSigNotify_EX,     // BOOL (UINT id, NMHDR*, LRESULT*)
  AfxSigCmdUI,         // void (CCmdUI*)
  // Window messages (CWnd members).
  AfxSig_l_w_l,        // LRESULT (WPARAM, LPARAM)      ON_MESSAGE, registered messages
  AfxSig_v_v_v,        // void ()
  AfxSig_b_v_v,        // BOOL ()
  AfxSig_u_v_v,        // UINT ()
  AfxSig_l_v_v,        // LRESULT ()
  AfxSig_h_v_v,        // HCURSOR ()
  AfxSig_i_CREATE,     // int (LPCREATESTRUCT)
  AfxSig_b_CREATE,     // BOOL (LPCREATESTRUCT)
  AfxSig_b_D_v,        // BOOL (CDC*)
  AfxSig_v_D_v,        // void (CDC*)
  AfxSig_b_b_v,        // BOOL (BOOL)
  AfxSig_v_b_v,        // void (BOOL)
  AfxSig_v_b_u,        // void (BOOL, UINT)
  AfxSig_v_b_h,        // void (BOOL, DWORD)
  AfxSig_v_u_v,        // void (UINT)
  AfxSig_v_up,         // void (UINT_PTR)
  AfxSig_v_ii,         // void (int x, int y)
  AfxSig_v_u_ii,       // void (UINT, int, int)
  AfxSig_v_u_W_b,      // void (UINT, CWnd*, BOOL)
  AfxSig_v_W_v,        // void (CWnd*)
  AfxSig_v_W_p,        // void (CWnd*, CPoint)
  AfxSig_b_W_uu,       // BOOL (CWnd*, UINT, UINT)
  AfxSig_i_W_uu,       // int (CWnd*, UINT, UINT)
  AfxSig_h_D_W_u,      // HBRUSH (CDC*, CWnd*, UINT)
  AfxSig_h_D_u,        // HBRUSH (CDC*, UINT)           reflected WM_CTLCOLOR
  AfxSig_v_u_s,        // void (UINT, LPCSTR)           WM_SETTINGCHANGE
  AfxSig_v_s_v,        // void (LPCSTR)
  AfxSig_v_MINMAX,     // void (MINMAXINFO*)
  AfxSig_v_i_DRAW,     // void (int, LPDRAWITEMSTRUCT)
  AfxSig_v_i_MEASURE,  // void (int, LPMEASUREITEMSTRUCT)
  AfxSig_i_i_COMPARE,  // int (int, LPCOMPAREITEMSTRUCT)
  AfxSig_v_i_DELETE,   // void (int, LPDELETEITEMSTRUCT)
  AfxSig_v_DRAW,       // void (LPDRAWITEMSTRUCT)       reflected
  AfxSig_v_MEASURE,    // void (LPMEASUREITEMSTRUCT)    reflected
  AfxSig_i_COMPARE,    // int (LPCOMPAREITEMSTRUCT)     reflected
  AfxSig_v_DELETE,     // void (LPDELETEITEMSTRUCT)     reflected
  AfxSig_i_u_L_u,      // int (UINT, CListBox*, UINT)   WM_CHARTOITEM / WM_VKEYTOITEM
  AfxSig_v_POS,        // void (WINDOWPOS*)
  AfxSig_v_i_STYLE,    // void (int, LPSTYLESTRUCT)
  AfxSig_v_b_NCCALC,   // void (BOOL, NCCALCSIZE_PARAMS*)
  AfxSig_l_p,          // LRESULT (CPoint)              WM_NCHITTEST (screen point)
  AfxSig_v_u_p,        // void (UINT, CPoint)           mouse (client point), non-client (screen)
  AfxSig_v_u_u_p,      // void (UINT, UINT, CPoint)     X buttons
  AfxSig_b_u_s_p,      // BOOL (UINT, short, CPoint)    WM_MOUSEWHEEL
  AfxSig_v_u_s_p,      // void (UINT, short, CPoint)    WM_MOUSEHWHEEL
  AfxSig_v_u_u_u,      // void (UINT, UINT, UINT)       keys: char, repeat count, flags
  AfxSig_v_u_l,        // void (UINT, LPARAM)           WM_SYSCOMMAND, WM_PARENTNOTIFY
  AfxSig_v_u_u_W,      // void (UINT, UINT, CScrollBar*) WM_HSCROLL / WM_VSCROLL
  AfxSig_v_u_u,        // void (UINT, UINT)             reflected scrolls
  AfxSig_v_M_v,        // void (CMenu*)
  AfxSig_v_M_u_b,      // void (CMenu*, UINT, BOOL)     WM_INITMENUPOPUP
  AfxSig_v_u_u_hm,     // void (UINT, UINT, HMENU)      WM_MENUSELECT
  AfxSig_l_u_u_M,      // LRESULT (UINT, UINT, CMenu*)  WM_MENUCHAR
  AfxSig_v_u_W,        // void (UINT, CWnd*)            WM_ENTERIDLE
  AfxSig_v_u_pr,       // void (UINT, LPRECT)           WM_SIZING / WM_MOVING
  AfxSig_v_b_W_W,      // void (BOOL, CWnd*, CWnd*)     WM_MDIACTIVATE
  AfxSig_v_HDROP,      // void (HDROP)
  AfxSig_v_h_h,        // void (HWND, HWND)             WM_CHANGECBCHAIN
  // Thread messages (members of the application class).
  AfxSig_v_w_l,        // void (WPARAM, LPARAM)
};

// ---- Declaring and defining maps -------------------------------------------------------------------------
#define DECLARE_MESSAGE_MAP()                         \
 protected:                                           \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                             \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }       \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                                \
    typedef theClass ThisClass;                                                            \
    typedef baseClass TheBaseClass;                                                        \
    (void)sizeof(ThisClass*);                                                              \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                         \
  template <typename type_name>                                                            \
  const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const {                           \
    return GetThisMessageMap();                                                            \
  }                                                                                        \
  template <typename type_name>                                                            \
  const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap() {                     \
    typedef theClass<type_name> ThisClass;                                                 \
    typedef baseClass TheBaseClass;                                                        \
    (void)sizeof(ThisClass*);                                                              \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                  \
  { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0 }                                  \
  };                                                                       \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                        &_messageEntries[0]};              \
  return &messageMap;                                                      \
  }

// ---- Conversions used by the entry macros (type-checked by static_cast) ------------------------------
// The handler is first converted to the exact pointer type of its signature (a member of
// CCmdTarget, CWnd or CWinApp; static_cast does the class adjustment and checks the type),
// then its bits are stored as AFX_PMSG. CWnd and CWinApp have CCmdTarget as their first
// base, so the stored pointer is read back as that same signature type on dispatch.
template <class TPmf>
inline AFX_PMSG AfxStorePmsg(TPmf pmf) {
  static_assert(sizeof(TPmf) == sizeof(AFX_PMSG), "member function pointers differ in size");
  AFX_PMSG stored;
  __builtin_memcpy(&stored, &pmf, sizeof stored);
  return stored;
}
template <class TPmf>
inline TPmf AfxLoadPmsg(AFX_PMSG stored) {
  static_assert(sizeof(TPmf) == sizeof(AFX_PMSG), "member function pointers differ in size");
  TPmf pmf;
  __builtin_memcpy(&pmf, &stored, sizeof pmf);
  return pmf;
}
#define AFX_CMD_PMF(type, fn) AfxStorePmsg<type>(static_cast<type>(fn))
#define AFX_WND_PMF(type, fn) AfxStorePmsg<type>(static_cast<type>(fn))
#define AFX_THREAD_PMF(type, fn) AfxStorePmsg<type>(static_cast<type>(fn))
#define AFX_WM_ENTRY(msg, sig, type, name) {msg, 0, 0, 0, sig, AFX_WND_PMF(type, &ThisClass::name)},

// ---- Commands --------------------------------------------------------------------------------------------
// Handlers are named "&CMyClass::OnFoo".
#define ON_COMMAND(id, memberFxn)                                      \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v,        \
   AFX_CMD_PMF(void (CCmdTarget::*)(), memberFxn)},
#define ON_COMMAND_EX(id, memberFxn)                              \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX, \
   AFX_CMD_PMF(BOOL (CCmdTarget::*)(UINT), memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                           \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
   AFX_CMD_PMF(void (CCmdTarget::*)(UINT), memberFxn)},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                     \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_EX, \
   AFX_CMD_PMF(BOOL (CCmdTarget::*)(UINT), memberFxn)},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                  \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSigCmdUI, \
   AFX_CMD_PMF(void (CCmdTarget::*)(CCmdUI*), memberFxn)},
// A control's own update handler (UpdateDialogControls asks the control first).
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn)                                     \
  {WM_COMMAND + WM_REFLECT_BASE, 0xFFFF, 0, 0, AfxSigCmdUI,                     \
   AFX_CMD_PMF(void (CCmdTarget::*)(CCmdUI*), memberFxn)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                        \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSigCmdUI, \
   AFX_CMD_PMF(void (CCmdTarget::*)(CCmdUI*), memberFxn)},


// ---- Control notifications (WM_COMMAND from a child control) ---------------------------------------------
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                   \
  {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigCmd_v,        \
   AFX_CMD_PMF(void (CCmdTarget::*)(), memberFxn)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                         \
  {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE,   \
   AFX_CMD_PMF(void (CCmdTarget::*)(UINT), memberFxn)},

// Buttons.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// Edits.
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// List boxes.
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Combo boxes.
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// Statics.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// ---- WM_NOTIFY notifications ---------------------------------------------------------------------------------
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                        \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_v,   \
   AFX_CMD_PMF(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_RANGE, \
   AFX_CMD_PMF(void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                     \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_EX,  \
   AFX_CMD_PMF(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                          \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_EX, \
   AFX_CMD_PMF(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},

// ---- Reflected notifications (handled by the control itself) ------------------------------------------------
// The parent offers every WM_COMMAND / WM_NOTIFY / owner-draw / colour / scroll message of a
// control to that control first; a plain reflect entry consumes it, an _EX entry consumes it
// only when it returns TRUE.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                          \
  {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_v, \
   AFX_CMD_PMF(void (CCmdTarget::*)(), memberFxn)},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                       \
  {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_b, \
   AFX_CMD_PMF(BOOL (CCmdTarget::*)(), memberFxn)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                 \
  {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_v, \
   AFX_CMD_PMF(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                              \
  {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_b, \
   AFX_CMD_PMF(BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_WM_CTLCOLOR_REFLECT() \
  AFX_WM_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, AfxSig_h_D_u, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_DRAWITEM_REFLECT() \
  AFX_WM_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE, AfxSig_v_DRAW, void (CWnd::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT()                                          \
  AFX_WM_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE, AfxSig_v_MEASURE,           \
               void (CWnd::*)(LPMEASUREITEMSTRUCT), MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT()                                          \
  AFX_WM_ENTRY(WM_COMPAREITEM + WM_REFLECT_BASE, AfxSig_i_COMPARE,           \
               int (CWnd::*)(LPCOMPAREITEMSTRUCT), CompareItem)
#define ON_WM_DELETEITEM_REFLECT()                                           \
  AFX_WM_ENTRY(WM_DELETEITEM + WM_REFLECT_BASE, AfxSig_v_DELETE,             \
               void (CWnd::*)(LPDELETEITEMSTRUCT), DeleteItem)
#define ON_WM_HSCROLL_REFLECT() \
  AFX_WM_ENTRY(WM_HSCROLL + WM_REFLECT_BASE, AfxSig_v_u_u, void (CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() \
  AFX_WM_ENTRY(WM_VSCROLL + WM_REFLECT_BASE, AfxSig_v_u_u, void (CWnd::*)(UINT, UINT), VScroll)
#define ON_WM_PARENTNOTIFY_REFLECT()                                                  \
  AFX_WM_ENTRY(WM_PARENTNOTIFY + WM_REFLECT_BASE, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), \
               ParentNotify)
#define ON_WM_CHARTOITEM_REFLECT()                                                 \
  AFX_WM_ENTRY(WM_CHARTOITEM + WM_REFLECT_BASE, AfxSig_i_u_L_u,                    \
               int (CWnd::*)(UINT, CListBox*, UINT), CharToItem)
#define ON_WM_VKEYTOITEM_REFLECT()                                                 \
  AFX_WM_ENTRY(WM_VKEYTOITEM + WM_REFLECT_BASE, AfxSig_i_u_L_u,                    \
               int (CWnd::*)(UINT, CListBox*, UINT), VKeyToItem)

// ---- User and registered messages ------------------------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn) \
  {(UINT)(message), 0, 0, 0, AfxSig_l_w_l, AFX_WND_PMF(LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)},
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                     \
  {AFX_REGISTERED_MESSAGE_MARK, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
   AFX_WND_PMF(LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)},
#define ON_THREAD_MESSAGE(message, memberFxn) \
  {(UINT)(message), 0, 0, 0, AfxSig_v_w_l, AFX_THREAD_PMF(void (CWinApp::*)(WPARAM, LPARAM), memberFxn)},
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)              \
  {AFX_REGISTERED_MESSAGE_MARK, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
   AFX_THREAD_PMF(void (CWinApp::*)(WPARAM, LPARAM), memberFxn)},

// ---- Window messages ------------------------------------------------------------------------------------------------
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AfxSig_i_CREATE, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE() \
  AFX_WM_ENTRY(WM_NCCREATE, AfxSig_b_CREATE, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_v_v_v, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, AfxSig_v_v_v, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, AfxSig_v_ii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AfxSig_v_u_ii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_SIZING() AFX_WM_ENTRY(WM_SIZING, AfxSig_v_u_pr, void (CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_MOVING() AFX_WM_ENTRY(WM_MOVING, AfxSig_v_u_pr, void (CWnd::*)(UINT, LPRECT), OnMoving)
#define ON_WM_ACTIVATE() \
  AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_v_u_W_b, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() \
  AFX_WM_ENTRY(WM_ACTIVATEAPP, AfxSig_v_b_h, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_v_W_v, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_v_W_v, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, AfxSig_v_b_v, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_v_v_v, void (CWnd::*)(), OnPaint)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AfxSig_v_v_v, void (CWnd::*)(), OnClose)
#define ON_WM_QUERYENDSESSION() \
  AFX_WM_ENTRY(WM_QUERYENDSESSION, AfxSig_b_v_v, BOOL (CWnd::*)(), OnQueryEndSession)
#define ON_WM_ENDSESSION() AFX_WM_ENTRY(WM_ENDSESSION, AfxSig_v_b_v, void (CWnd::*)(BOOL), OnEndSession)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_b_D_v, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_ICONERASEBKGND() \
  AFX_WM_ENTRY(WM_ICONERASEBKGND, AfxSig_v_D_v, void (CWnd::*)(CDC*), OnIconEraseBkgnd)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, AfxSig_v_v_v, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_SHOWWINDOW() \
  AFX_WM_ENTRY(WM_SHOWWINDOW, AfxSig_v_b_u, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_CTLCOLOR() \
  AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_h_D_W_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_SETTINGCHANGE() \
  AFX_WM_ENTRY(WM_SETTINGCHANGE, AfxSig_v_u_s, void (CWnd::*)(UINT, LPCSTR), OnSettingChange)
#define ON_WM_WININICHANGE() \
  AFX_WM_ENTRY(WM_WININICHANGE, AfxSig_v_s_v, void (CWnd::*)(LPCSTR), OnWinIniChange)
#define ON_WM_DEVMODECHANGE() \
  AFX_WM_ENTRY(WM_DEVMODECHANGE, AfxSig_v_s_v, void (CWnd::*)(LPCSTR), OnDevModeChange)
#define ON_WM_FONTCHANGE() AFX_WM_ENTRY(WM_FONTCHANGE, AfxSig_v_v_v, void (CWnd::*)(), OnFontChange)
#define ON_WM_TIMECHANGE() AFX_WM_ENTRY(WM_TIMECHANGE, AfxSig_v_v_v, void (CWnd::*)(), OnTimeChange)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, AfxSig_v_v_v, void (CWnd::*)(), OnCancelMode)
#define ON_WM_SETCURSOR() \
  AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_b_W_uu, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEACTIVATE() \
  AFX_WM_ENTRY(WM_MOUSEACTIVATE, AfxSig_i_W_uu, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_CHILDACTIVATE() AFX_WM_ENTRY(WM_CHILDACTIVATE, AfxSig_v_v_v, void (CWnd::*)(), OnChildActivate)
#define ON_WM_GETMINMAXINFO() \
  AFX_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_v_MINMAX, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_DRAWITEM() \
  AFX_WM_ENTRY(WM_DRAWITEM, AfxSig_v_i_DRAW, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() \
  AFX_WM_ENTRY(WM_MEASUREITEM, AfxSig_v_i_MEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_COMPAREITEM() \
  AFX_WM_ENTRY(WM_COMPAREITEM, AfxSig_i_i_COMPARE, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_DELETEITEM() \
  AFX_WM_ENTRY(WM_DELETEITEM, AfxSig_v_i_DELETE, void (CWnd::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem)
#define ON_WM_CHARTOITEM() \
  AFX_WM_ENTRY(WM_CHARTOITEM, AfxSig_i_u_L_u, int (CWnd::*)(UINT, CListBox*, UINT), OnCharToItem)
#define ON_WM_VKEYTOITEM() \
  AFX_WM_ENTRY(WM_VKEYTOITEM, AfxSig_i_u_L_u, int (CWnd::*)(UINT, CListBox*, UINT), OnVKeyToItem)
#define ON_WM_QUERYDRAGICON() AFX_WM_ENTRY(WM_QUERYDRAGICON, AfxSig_h_v_v, HCURSOR (CWnd::*)(), OnQueryDragIcon)
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_v_POS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_v_POS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_CONTEXTMENU() \
  AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_v_W_p, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_STYLECHANGED() \
  AFX_WM_ENTRY(WM_STYLECHANGED, AfxSig_v_i_STYLE, void (CWnd::*)(int, LPSTYLESTRUCT), OnStyleChanged)
#define ON_WM_STYLECHANGING() \
  AFX_WM_ENTRY(WM_STYLECHANGING, AfxSig_v_i_STYLE, void (CWnd::*)(int, LPSTYLESTRUCT), OnStyleChanging)
#define ON_WM_NCCALCSIZE() \
  AFX_WM_ENTRY(WM_NCCALCSIZE, AfxSig_v_b_NCCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, AfxSig_l_p, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, AfxSig_v_v_v, void (CWnd::*)(), OnNcPaint)
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, AfxSig_b_b_v, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, AfxSig_u_v_v, UINT (CWnd::*)(), OnGetDlgCode)
#define AFX_NC_MOUSE_ENTRY(msg, name) AFX_WM_ENTRY(msg, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), name)
#define ON_WM_NCMOUSEMOVE() AFX_NC_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_NC_MOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NC_MOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NC_MOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_NC_MOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_NC_MOUSE_ENTRY(WM_NCRBUTTONUP, OnNcRButtonUp)
#define ON_WM_NCRBUTTONDBLCLK() AFX_NC_MOUSE_ENTRY(WM_NCRBUTTONDBLCLK, OnNcRButtonDblClk)
#define ON_WM_NCMBUTTONDOWN() AFX_NC_MOUSE_ENTRY(WM_NCMBUTTONDOWN, OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() AFX_NC_MOUSE_ENTRY(WM_NCMBUTTONUP, OnNcMButtonUp)
#define ON_WM_NCMBUTTONDBLCLK() AFX_NC_MOUSE_ENTRY(WM_NCMBUTTONDBLCLK, OnNcMButtonDblClk)
#define ON_WM_NCMOUSEHOVER() AFX_NC_MOUSE_ENTRY(WM_NCMOUSEHOVER, OnNcMouseHover)
#define ON_WM_NCMOUSELEAVE() AFX_WM_ENTRY(WM_NCMOUSELEAVE, AfxSig_v_v_v, void (CWnd::*)(), OnNcMouseLeave)
#define AFX_KEY_ENTRY(msg, name) AFX_WM_ENTRY(msg, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), name)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_DEADCHAR() AFX_KEY_ENTRY(WM_DEADCHAR, OnDeadChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
#define ON_WM_SYSDEADCHAR() AFX_KEY_ENTRY(WM_SYSDEADCHAR, OnSysDeadChar)
#define ON_WM_UNICHAR() AFX_KEY_ENTRY(WM_UNICHAR, OnUniChar)
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AfxSig_v_up, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_HSCROLL() \
  AFX_WM_ENTRY(WM_HSCROLL, AfxSig_v_u_u_W, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() \
  AFX_WM_ENTRY(WM_VSCROLL, AfxSig_v_u_u_W, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_INITMENU() AFX_WM_ENTRY(WM_INITMENU, AfxSig_v_M_v, void (CWnd::*)(CMenu*), OnInitMenu)
#define ON_WM_INITMENUPOPUP() \
  AFX_WM_ENTRY(WM_INITMENUPOPUP, AfxSig_v_M_u_b, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_UNINITMENUPOPUP() \
  AFX_WM_ENTRY(WM_UNINITMENUPOPUP, AfxSig_v_M_u_b, void (CWnd::*)(CMenu*, UINT, BOOL), OnUnInitMenuPopup)
#define ON_WM_MENUSELECT() \
  AFX_WM_ENTRY(WM_MENUSELECT, AfxSig_v_u_u_hm, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_MENUCHAR() \
  AFX_WM_ENTRY(WM_MENUCHAR, AfxSig_l_u_u_M, LRESULT (CWnd::*)(UINT, UINT, CMenu*), OnMenuChar)
#define ON_WM_ENTERIDLE() AFX_WM_ENTRY(WM_ENTERIDLE, AfxSig_v_u_W, void (CWnd::*)(UINT, CWnd*), OnEnterIdle)
#define ON_WM_ENTERMENULOOP() \
  AFX_WM_ENTRY(WM_ENTERMENULOOP, AfxSig_v_b_v, void (CWnd::*)(BOOL), OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() AFX_WM_ENTRY(WM_EXITMENULOOP, AfxSig_v_b_v, void (CWnd::*)(BOOL), OnExitMenuLoop)
#define AFX_MOUSE_ENTRY(msg, name) AFX_WM_ENTRY(msg, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), name)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, AfxSig_v_v_v, void (CWnd::*)(), OnMouseLeave)
#define AFX_XBUTTON_ENTRY(msg, name) \
  AFX_WM_ENTRY(msg, AfxSig_v_u_u_p, void (CWnd::*)(UINT, UINT, CPoint), name)
#define ON_WM_XBUTTONDOWN() AFX_XBUTTON_ENTRY(WM_XBUTTONDOWN, OnXButtonDown)
#define ON_WM_XBUTTONUP() AFX_XBUTTON_ENTRY(WM_XBUTTONUP, OnXButtonUp)
#define ON_WM_XBUTTONDBLCLK() AFX_XBUTTON_ENTRY(WM_XBUTTONDBLCLK, OnXButtonDblClk)
#define ON_WM_MOUSEWHEEL() \
  AFX_WM_ENTRY(WM_MOUSEWHEEL, AfxSig_b_u_s_p, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_MOUSEHWHEEL() \
  AFX_WM_ENTRY(WM_MOUSEHWHEEL, AfxSig_v_u_s_p, void (CWnd::*)(UINT, short, CPoint), OnMouseHWheel)
#define ON_WM_PARENTNOTIFY() \
  AFX_WM_ENTRY(WM_PARENTNOTIFY, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_CAPTURECHANGED() \
  AFX_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_v_W_v, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_MDIACTIVATE() \
  AFX_WM_ENTRY(WM_MDIACTIVATE, AfxSig_v_b_W_W, void (CWnd::*)(BOOL, CWnd*, CWnd*), OnMDIActivate)
#define ON_WM_ENTERSIZEMOVE() AFX_WM_ENTRY(WM_ENTERSIZEMOVE, AfxSig_v_v_v, void (CWnd::*)(), OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() AFX_WM_ENTRY(WM_EXITSIZEMOVE, AfxSig_v_v_v, void (CWnd::*)(), OnExitSizeMove)
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, AfxSig_v_HDROP, void (CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_PALETTECHANGED() \
  AFX_WM_ENTRY(WM_PALETTECHANGED, AfxSig_v_W_v, void (CWnd::*)(CWnd*), OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() \
  AFX_WM_ENTRY(WM_QUERYNEWPALETTE, AfxSig_b_v_v, BOOL (CWnd::*)(), OnQueryNewPalette)
#define ON_WM_THEMECHANGED() AFX_WM_ENTRY(WM_THEMECHANGED, AfxSig_l_v_v, LRESULT (CWnd::*)(), OnThemeChanged)
#define ON_WM_DWMCOMPOSITIONCHANGED() \
  AFX_WM_ENTRY(WM_DWMCOMPOSITIONCHANGED, AfxSig_v_v_v, void (CWnd::*)(), OnCompositionChanged)
#define ON_WM_RENDERFORMAT() AFX_WM_ENTRY(WM_RENDERFORMAT, AfxSig_v_u_v, void (CWnd::*)(UINT), OnRenderFormat)
#define ON_WM_RENDERALLFORMATS() \
  AFX_WM_ENTRY(WM_RENDERALLFORMATS, AfxSig_v_v_v, void (CWnd::*)(), OnRenderAllFormats)
#define ON_WM_DESTROYCLIPBOARD() \
  AFX_WM_ENTRY(WM_DESTROYCLIPBOARD, AfxSig_v_v_v, void (CWnd::*)(), OnDestroyClipboard)
#define ON_WM_DRAWCLIPBOARD() AFX_WM_ENTRY(WM_DRAWCLIPBOARD, AfxSig_v_v_v, void (CWnd::*)(), OnDrawClipboard)
#define ON_WM_CHANGECBCHAIN() \
  AFX_WM_ENTRY(WM_CHANGECBCHAIN, AfxSig_v_h_h, void (CWnd::*)(HWND, HWND), OnChangeCbChain)
#define ON_WM_CLIPBOARDUPDATE() \
  AFX_WM_ENTRY(WM_CLIPBOARDUPDATE, AfxSig_v_v_v, void (CWnd::*)(), OnClipboardUpdate)

// Looks up the entry for a message (nCode/nID ignored for window messages) in one map's
// entries; nullptr when there is none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);
