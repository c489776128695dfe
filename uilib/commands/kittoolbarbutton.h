// CKitToolbarButton: the window-less item every toolbar, menu bar and popup menu of the library
// holds in its button list: a command id with an image index, a label and a style word. It
// measures and draws itself through the current look, takes its image from an image strip and
// records which image belongs to its command in the command manager. Bars keep buttons in
// archives (class record, then the fields below) and hand them to each other by drag and drop
// in that same form under the clipboard format "ZADToolbarButton<module address>". Every other
// button kind derives from it and appends its own fields.
//
// Archive layout (little-endian, in this order): u32 command id, u32 style, i32 image index
// (user or standard by the user-image flag), the label as the class library's string, u32
// user-image flag, u32 collection-origin flag, u32 show-text flag, u32 show-image flag and
// u32 visible flag. The visible flag is there while the menu hash reads or writes, and
// otherwise for states of version 6.41 (0x60410) and later, and for every state this library
// saves.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/win/oledrag.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_xp.h"

// Style bits of library buttons, as the looks read them (the checked, pressed, disabled and
// indeterminate bits come with the looks' interface) and as archives store them.
#define KIT_TBBS_BUTTON 0x0
#define KIT_TBBS_SEPARATOR 0x1

class CDC;
class CMenu;
class CWnd;
class CBrush;
class CKitToolBarImages;
struct tagTOOLINFOA;

// The switch that records new button images in the command manager (on; the workspace turns it
// off while it loads a saved state).
extern BOOL g_bKitRecordButtonImages;

class CKitToolbarButton : public CObject, public CKitLookButton, public CKitLookButtonXP {
  DECLARE_SERIAL(CKitToolbarButton)
 public:
  CKitToolbarButton();
  CKitToolbarButton(UINT uiID, int iImage, LPCSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                    BOOL bLocked = FALSE);
  ~CKitToolbarButton() override;
  CKitToolbarButton(const CKitToolbarButton&) = delete;
  CKitToolbarButton& operator=(const CKitToolbarButton&) = delete;

  void Serialize(CArchive& ar) override;

  // ---- Operations a derived kind may change, in the class library's order ----
  virtual BOOL PrepareDrag(COleDataSource& srcItem);
  virtual BOOL CanBeDropped(CWnd* /*pWndBar*/) { return TRUE; }
  virtual void CopyFrom(const CKitToolbarButton& src);
  virtual void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE,
                      BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                      BOOL bGrayDisabledButtons = TRUE);
  virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
  virtual BOOL OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/ = TRUE) { return FALSE; }
  virtual BOOL OnClickUp() { return FALSE; }
  virtual void OnChangeParentWnd(CWnd* pWndParent);
  virtual BOOL ExportToMenuButton(CKitToolbarButton& menuButton) const;
  virtual void OnMove() {}
  virtual void OnSize(int /*iSize*/) {}
  virtual HWND GetHwnd() { return nullptr; }
  virtual BOOL CanBeStretched() const { return FALSE; }
  virtual BOOL NotifyCommand(int /*iNotifyCode*/) { return FALSE; }
  virtual void OnAddToCustomizePage() {}
  virtual HBRUSH OnCtlColor(CDC* /*pDC*/, UINT /*nCtlColor*/) { return nullptr; }
  virtual void OnDblClk(CWnd* /*pWnd*/) {}
  virtual BOOL CanBeStored() const { return TRUE; }
  virtual BOOL HaveHotBorder() const { return TRUE; }
  virtual void OnCancelMode() {}
  virtual void OnGlobalFontsChanged() {}
  BOOL IsEditable() override;
  virtual BOOL OnContextHelp(CWnd* /*pWnd*/) { return FALSE; }
  virtual BOOL OnCustomizeMenu(CMenu* /*pMenu*/) { return FALSE; }
  virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected);
  BOOL IsDroppedDown() override { return FALSE; }
  virtual BOOL OnBeforeDrag() const { return TRUE; }
  virtual BOOL OnBeforeDrop(CWnd* /*pTarget*/) { return TRUE; }
  virtual BOOL OnToolHitTest(const CWnd* pWnd, tagTOOLINFOA* pTI);
  virtual void OnAfterAltDrop() {}
  virtual void OnShow(BOOL /*bShow*/) {}
  virtual const CRect GetInvalidateRect() const { return m_rect; }
  virtual void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
  virtual void ResetImageToDefault();
  virtual BOOL CompareWith(const CKitToolbarButton& other) const { return m_nID == other.m_nID; }
  virtual void EnableWindow(BOOL bEnable = TRUE);
  virtual BOOL IsWindowVisible();
  virtual BOOL IsOwnerOf(HWND hwnd);
  virtual BOOL HasFocus() const;
  virtual BOOL OnGetCustomToolTipText(CString& /*strToolTip*/) { return FALSE; }
  virtual BOOL OnUpdateToolTip(CWnd* /*pWndParent*/, int /*iButtonIndex*/, CWnd* /*pToolTip*/,
                               CString& /*str*/) {
    return FALSE;
  }
  virtual BOOL IsFirstInGroup() const;
  virtual BOOL IsLastInGroup() const;
  virtual void SetImage(int iImage);
  virtual void SetRadio() {}
  virtual BOOL IsExtraSize() const { return m_bExtraSize; }

  // ---- What the looks ask ----
  UINT GetButtonStyle() override { return m_nStyle; }
  BOOL IsHighlighted() override { return m_bHighlightedForLook; }
  BOOL IsPressed() override { return (m_nStyle & KIT_TBBS_PRESSED) != 0; }

  // ---- Fields and their answers ----
  void FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight);
  int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
  BOOL IsLocked() const { return m_bLocked; }
  BOOL IsHidden() const { return m_bIsHidden; }
  void SetVisible(BOOL bShow = TRUE) { m_bVisible = bShow; }
  BOOL IsVisible() const { return m_bVisible; }
  BOOL IsHorizontal() const { return m_bHorz; }
  BOOL IsDrawText() const { return m_bText && !m_strText.IsEmpty(); }
  BOOL IsDrawImage() const { return m_bImage && GetImage() >= 0; }
  CWnd* GetParentWnd() const { return m_pWndParent; }
  void SetRect(const CRect& rect) {
    m_rect = rect;
    OnMove();
  }
  const CRect& Rect() const { return m_rect; }
  // The hidden flag belongs to the bar's layout; a change is announced through OnShow.
  void SetHidden(BOOL bHidden) {
    if (m_bIsHidden != bHidden) {
      m_bIsHidden = bHidden;
      OnShow(!bHidden);
    }
  }

  // The label with "&&" as one ampersand and every single "&" taken out.
  static CString StripMnemonics(const CString& strText);
  // Commands the user may not edit: the recent-file list, OLE verbs, system commands, the window
  // list and above, and the user tools command.
  static BOOL IsStandardCommand(UINT uiCmd);

  // ---- Drag and drop ----
  static CLIPFORMAT GetClipboardFormat();
  // A new button read from the data object's stream, or null: only classes derived from
  // CKitToolbarButton are accepted.
  static CKitToolbarButton* CreateFromOleData(COleDataObject* pDataObject);

  BOOL m_bUserButton = FALSE;
  UINT m_nID = 0;
  UINT m_nStyle = KIT_TBBS_BUTTON;
  CString m_strText;
  BOOL m_bText = FALSE;
  BOOL m_bImage = TRUE;
  BOOL m_bWrap = FALSE;
  BOOL m_bTextBelow = FALSE;
  CString m_strTextCustom;
  BOOL m_bDragFromCollection = FALSE;
  DWORD_PTR m_dwdItemData = 0;

 protected:
  void Initialize();

  CRect m_rect;
  int m_iImage = -1;
  int m_iUserImage = -1;
  BOOL m_bLocked = FALSE;
  BOOL m_bIsHidden = FALSE;
  int m_nTextBelowWidth = 0;  // label block width + 6 in the text-below layout
  int m_nTextBelowHeight = 0;
  BOOL m_bDisableFill = FALSE;
  BOOL m_bExtraSize = FALSE;
  BOOL m_bHorz = TRUE;
  BOOL m_bVisible = TRUE;
  CWnd* m_pWndParent = nullptr;
  BOOL m_bHighlightedForLook = FALSE;  // the highlight of the OnDraw under way
};
