// The UI library controls' process-wide settings under the state guard: the buttons' theme
// switch, the colour-name map, the font combo boxes' own-face flag, item height and flat-mode
// question, the colour button's popup maker and what dialogs ask of the popup menus.
#include "tests/support/stateguard.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/controls/kitcolorbutton.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/controls/kitfontcombo.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::Uilib, [] {
  StateGuard::TrackAccessors("button theme switch", [] { return CKitButton::GetThemeFlag(); },
                             [](BOOL b) { CKitButton::SetThemeFlag(b); });
  StateGuard::TrackAccessors("colour names", [] { return CKitColorNames::GetColorNames(); },
                             [](const std::map<COLORREF, CString>& names) { CKitColorNames::SetColorNames(names); });
  StateGuard::Track("g_bFontComboOwnFaces", g_bFontComboOwnFaces);
  StateGuard::Track("CKitFontComboBox::m_nFontItemHeight", CKitFontComboBox::m_nFontItemHeight);
  StateGuard::Track("CKitFontComboBox::m_pfnCombosFlat", CKitFontComboBox::m_pfnCombosFlat);
  StateGuard::Track("CKitColorButton::m_pfnCreatePopup", CKitColorButton::m_pfnCreatePopup);
  StateGuard::Track("g_KitDialogMenuServices", g_KitDialogMenuServices);
});

}  // namespace
}  // namespace testsupport
