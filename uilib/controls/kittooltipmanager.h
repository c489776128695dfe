// CKitToolTipManager: the optional process-wide record of how the library's windows show
// tooltips. Every window that shows tips (toolbars, menus, tab windows, caption bars, buttons)
// creates, deletes and feeds its tooltip control through the static helpers below. Per kind of
// tip (the powers of two 1 to 1024; 2 is the kind of toolbar buttons and menu items) the
// manager names the control class to create and its display parameters, and it keeps the
// windows that own tips so that a new look can tell all of them to rebuild their tips
// ("KITM_UPDATETOOLTIPS", first parameter 0xFFFF for all kinds). Without a manager every tip is
// a plain system tooltip and its text has no title. While a manager lives it is the look's
// UpdateAllToolTips hook.
#pragma once

#include <utility>
#include <vector>

#include "platform/controls/cmnwrap.h"
#include "platform/core/cstring.h"
#include "uilib/base/kitvisualmanager.h"

struct tagTOOLINFOA;

class CKitToolTipManager {
 public:
  static constexpr int kKinds = 11;
  static constexpr UINT kToolbarKind = 2;
  static constexpr UINT kAllKinds = 0xFFFF;

  // Becomes the process's manager (a previous one stops being it).
  CKitToolTipManager();
  ~CKitToolTipManager();
  CKitToolTipManager(const CKitToolTipManager&) = delete;
  CKitToolTipManager& operator=(const CKitToolTipManager&) = delete;

  static CKitToolTipManager* GetInstance() { return s_pInstance; }
  // The registered message the owners of tips receive when they should rebuild them.
  static UINT GetUpdateMessage();

  // For one kind (a power of two up to 1024): the control class to create (null: the plain
  // system tooltip; another class must derive from CToolTipCtrl) and its parameters (null:
  // the defaults).
  void SetTooltipParams(UINT nKind, CRuntimeClass* pRTC = nullptr, const CKitToolTipParams* pParams = nullptr);

  // A new tooltip control for the owner, activated; the old one in rpToolTip is destroyed
  // first. FALSE (and rpToolTip untouched) for a kind that is not a power of two up to 1024.
  static BOOL CreateToolTip(CToolTipCtrl*& rpToolTip, CWnd* pWndOwner, UINT nKind);
  static void DeleteToolTip(CToolTipCtrl*& rpToolTip);
  // Answers a text request: the tool information takes a new copy of the text (the caller's
  // framework frees it) and a library tip takes the description.
  static void SetToolTipText(tagTOOLINFOA* pTI, CToolTipCtrl* pToolTip, UINT nKind, const CString& strText,
                             LPCSTR lpszDescr = nullptr);
  // Hands the tip of a window with caption buttons the mouse buttons (on the caption too), the
  // mouse moves and the keys the window is about to get.
  static void RelayCaptionEvent(CToolTipCtrl* pToolTip, MSG* pMsg);

  // Sends the update message to every listed window that still exists.
  void UpdateAllToolTips();
  // The control of the kind with index nIndex (0 to 10); FALSE when none can be made.
  BOOL CreateToolTipObject(CToolTipCtrl*& pToolTip, UINT nIndex);

  const CKitToolTipParams& GetParams(UINT nIndex) const { return m_Params[nIndex]; }
  // The windows that own tips, in the order they registered.
  const std::vector<HWND>& GetOwners() const { return m_Owners; }

  // Index of a kind (0 to 10), -1 when it is not a power of two up to 1024.
  static int KindIndex(UINT nKind);

 private:
  CKitToolTipParams m_Params[kKinds];
  CRuntimeClass* m_pClasses[kKinds] = {};
  std::vector<HWND> m_Owners;
  // The owner each tip was made for (tip window, owner window): a tip is a popup, so the
  // window system gives it the owner's top-level window as parent, not the owner itself.
  std::vector<std::pair<HWND, HWND>> m_TipOwners;

  static CKitToolTipManager* s_pInstance;
};
