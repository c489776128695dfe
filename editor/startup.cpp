// The programs' one-time set-up at start.
#include "editor/startup.h"

#include "engine/pelmora.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitcolorbar.h"
#include "uilib/controls/kitfontcombo.h"

void InitUiLibrarySettings() {
  // The VS2005 look, named by its class so that the look is chosen wherever it is linked.
  if (CRuntimeClass* pLook = CRuntimeClass::FromName("CKitVisualManagerVS2005"))
    CKitVisualManager::SetDefaultManager(pLook);

  // Themed buttons; font names drawn in their own faces.
  CKitButton::SetThemeFlag(TRUE);
  g_bFontComboOwnFaces = TRUE;

  // The names of the standard colours.
  for (int i = 0; i < STANDARD_COLOR_COUNT; ++i)
    CKitColorBar::SetColorName(g_StandardColors[i].crColor, g_StandardColors[i].pszName);
}

void InitProgram() {
  InitEngineGlobals();
  InitUiLibrarySettings();
}
