// The programs' one-time set-up at start.
#include "editor/startup.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/commandobjectimage.h"
#include "engine/setup.h"
#include "uilib/base/kitcommandimages.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/controls/kitfontcombo.h"

namespace {

// The toolbar strips' images of the buttons that insert drawing objects: the objects. An
// object is drawn once at each size and kept: a command sits on several strips (its toolbar,
// its palette, the menus' images), and strips load again (a reset, each new main frame), while
// the object its command makes with its default settings stays the same.
class CObjectButtonImages : public CKitCommandImages {
 public:
  BOOL DrawCommandImage(UINT nCommand, int cx, int cy, DWORD* pBits) override {
    if (pBits == nullptr || cx <= 0 || cy <= 0) return FALSE;
    auto [it, bNew] = m_images.try_emplace(std::make_tuple(nCommand, cx, cy));
    std::vector<DWORD>& image = it->second;  // empty: the command has no object image
    if (bNew) {
      image.assign(size_t(cx) * cy, 0);
      if (!DrawCommandObjectImage(nCommand, cx, cy, image.data())) image.clear();
    }
    if (image.empty()) return FALSE;
    std::copy(image.begin(), image.end(), pBits);
    return TRUE;
  }

 private:
  std::map<std::tuple<UINT, int, int>, std::vector<DWORD>> m_images;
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
