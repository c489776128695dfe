// CObjectPerpertySheet (so spelled): the base of every object property page. It holds the
// object the page belongs to and the conventions the pages share:
//
// - Changes. A page the user never changed is not handed back to its object (the sheet skips
//   it), so an untouched page changes nothing. The page counts as changed once the user edits
//   one of its controls (a text typed, a list choice, a button, a scroll or spin step, a
//   colour pick) or once the page itself sets a value (SetPageChanged). Setting the controls
//   up in OnInitDialog and showing the page again do not count.
// - Colours. Records hold ARGB; the colour controls 0x00BBGGRR. A record's colour is shown
//   without its alpha; a picked colour becomes opaque; a colour button's automatic entry
//   stands for opaque black.
// - Colour buttons are set up alike (SetupColorButton).
#pragma once

#include "uilib/controls/kitpropertypage.h"

class CDrawObject;
class CKitColorButton;

class CObjectPerpertySheet : public CKitPropertyPage {
  DECLARE_DYNAMIC(CObjectPerpertySheet)
 public:
  CObjectPerpertySheet(UINT nIDTemplate, UINT nIDCaption);

  // The object whose properties the page shows; not owned.
  CDrawObject* m_pObject = nullptr;

  // Whether the user changed the page (or the page set a value itself).
  BOOL IsPageChanged() const { return m_bPageChanged; }
  void SetPageChanged(BOOL bChanged = TRUE) { m_bPageChanged = bChanged; }

  // 0x00BBGGRR of an ARGB record colour (the alpha dropped).
  static COLORREF ColorRefFromArgb(DWORD crArgb);
  // The opaque ARGB colour of a colour control's value; (COLORREF)-1, the automatic entry,
  // is opaque black.
  static DWORD OpaqueArgbFromColorRef(COLORREF cr);
  // Sets a colour button up: the automatic entry (string 9600, black) when bAutomatic, the
  // other-colours entry (string 9601), 8 columns, the record's colour, the 40-colour palette.
  static void SetupColorButton(CKitColorButton& button, BOOL bAutomatic, DWORD crArgb);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

 protected:
  // Counts the user's edits of the page's controls.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // While set, control notifications come from the page's own set-up, not from the user.
  BOOL m_bSettingUp = FALSE;

 private:
  BOOL m_bPageChanged = FALSE;
};

// Whether a control notification tells of a change the user made.
BOOL IsEditNotification(UINT nCode);
// Whether the notification is a list box losing the focus (whose code a combo box uses for an
// edit); no change of the user's.
BOOL IsListBoxFocusLoss(HWND hControl, UINT nCode);
