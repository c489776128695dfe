// The programs' one-time set-up at start.
#include "editor/startup.h"

#include "engine/commandobjectimage.h"
#include "engine/pelmora.h"
#include "uilib/base/kitcommandimages.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/controls/kitfontcombo.h"

namespace {

// The toolbar strips' images of the buttons that insert drawing objects: the objects.
class CObjectButtonImages : public CKitCommandImages {
 public:
  BOOL DrawCommandImage(UINT nCommand, int cx, int cy, DWORD* pBits) override {
    return DrawCommandObjectImage(nCommand, cx, cy, pBits);
  }
};

CObjectButtonImages g_objectButtonImages;

}  // namespace

void InitUiLibrarySettings() {
  // The VS2005 look, named by its class so that the look is chosen wherever it is linked.
  if (CRuntimeClass* pLook = CRuntimeClass::FromName("CKitVisualManagerVS2005"))
    CKitVisualManager::SetDefaultManager(pLook);

  // Themed buttons; font names drawn in their own faces.
  CKitButton::SetThemeFlag(TRUE);
  g_bFontComboOwnFaces = TRUE;

  // The names of the standard colours.
  for (int i = 0; i < STANDARD_COLOR_COUNT; ++i)
    CKitColorNames::SetColorName(g_StandardColors[i].crColor, g_StandardColors[i].pszName);

  // Buttons that insert drawing objects show the objects.
  KitSetCommandImages(&g_objectButtonImages);
}

void InitProgram() {
  InitEngineGlobals();
  InitUiLibrarySettings();
}
