// The UI library's process-wide state under the state guard: its hooks and switches, the
// chosen look and its manager, the menu glyphs, the stand-in visual-styles library and the
// global data's colours, which come from the system colours again after every test.
#include <cstdlib>
#include <cstring>

#include "platform/win/headless.h"
#include "tests/support/stateguard.h"
#include "tests/support/uilib/base/fake_styles.h"
#include "uilib/base/kitcommandimages.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/base/kitvm_xp.h"

namespace testsupport {
namespace {

// The headless backend's clock, 0 while it does not run. The desktop tests (TAVERIX_TEST_SDL=1)
// start the SDL2 backend themselves: asking the headless one first would start it in their
// place, so for them it counts as not running.
ULONGLONG HeadlessClock() {
  const char* pszWant = getenv("TAVERIX_TEST_SDL");
  if (pszWant != nullptr && std::strcmp(pszWant, "1") == 0) return 0;
  return HeadlessNow();
}

StateRegistration registration(Layer::Uilib, [] {
  // The global data is built on first use, which starts the window system: only once the
  // headless one runs are its colours refreshed.
  StateGuard::AfterEachTest("global data colours", [] {
    if (HeadlessClock() != 0) g_KitGlobalData.UpdateSysColors();
  });
  StateGuard::Track("g_bRecreateSmartDocking", g_bRecreateSmartDocking);
  StateGuard::Track("g_bUseMemDC", g_bUseMemDC);
  StateGuard::Track("g_bDisableDwmComposition", g_bDisableDwmComposition);
  StateGuard::Track("g_KitLibraryHooks", g_KitLibraryHooks);
  StateGuard::TrackExchange("command images", &KitSetCommandImages);
  StateGuard::Track("g_bKitAlphaDrawing", g_bKitAlphaDrawing);
  StateGuard::Track("g_pfnKitAlphaBlend", g_pfnKitAlphaBlend);
  StateGuard::Track("g_KitVisualManagerHooks", g_KitVisualManagerHooks);
  StateGuard::Track("g_bKitAutoHideButtonShowText", g_bKitAutoHideButtonShowText);
  StateGuard::Track("g_bKitDockingCaptionButtonsSwitch", g_bKitDockingCaptionButtonsSwitch);
  StateGuard::Track("g_bKitToolbarCustomizeMode", g_bKitToolbarCustomizeMode);
  StateGuard::Track("g_KitVisualManagerXPHooks", g_KitVisualManagerXPHooks);
  StateGuard::Track("g_bKitToolbarEditBoxFlat", g_bKitToolbarEditBoxFlat);
  StateGuard::Track("g_KitVisualManager2003Hooks", g_KitVisualManager2003Hooks);
  StateGuard::Track("CKitVisualManager2003::s_bUseSchemeColors", CKitVisualManager2003::s_bUseSchemeColors);
  StateGuard::Track("CKitVisualManager2003::s_bFollowSystemScheme", CKitVisualManager2003::s_bFollowSystemScheme);
  StateGuard::Track("CKitVisualManager2003::s_bThemedStatusBar", CKitVisualManager2003::s_bThemedStatusBar);
  StateGuard::Track("g_bKitAutoHideButtonOverlapping", g_bKitAutoHideButtonOverlapping);
  StateGuard::Track("g_nKitAutoHideButtonMargin", g_nKitAutoHideButtonMargin);
  StateGuard::Track("g_nKitTabbedBarTabStyle", g_nKitTabbedBarTabStyle);
  StateGuard::TrackAccessors("image strips' mirror switch", [] { return CKitToolBarImages::IsMirrorImages(); },
                             [](BOOL b) { CKitToolBarImages::SetMirrorImages(b); });
  StateGuard::Track("CKitToolBarImages::s_bAlphaEverything", CKitToolBarImages::s_bAlphaEverything);
  // The display depth and high-colour switch a test may lower (only once the global data can
  // be built: the window system must run first).
  StateGuard::Register("global data display depth", []() -> StateGuard::Restorer {
    if (HeadlessClock() == 0) return [] {};
    return [bpp = g_KitGlobalData.bitsPerPixel, high = g_KitGlobalData.highColorImages]() {
      g_KitGlobalData.bitsPerPixel = bpp;
      g_KitGlobalData.highColorImages = high;
    };
  });
  StateGuard::Register("menu glyphs", []() -> StateGuard::Restorer {
    return [wasLoaded = CKitMenuGlyphs::IsLoaded()]() {
      if (!wasLoaded && CKitMenuGlyphs::IsLoaded()) CKitMenuGlyphs::CleanUp();
    };
  });
  // The look chosen and the manager made from it.
  StateGuard::Register("visual manager", []() -> StateGuard::Restorer {
    return [cls = CKitVisualManager::GetDefaultManagerClass(), current = CKitVisualManager::GetCurrent()]() {
      if (CKitVisualManager::GetDefaultManagerClass() != cls) CKitVisualManager::SetDefaultManager(cls);
      if (current == nullptr && CKitVisualManager::GetCurrent() != nullptr) CKitVisualManager::DestroyInstance(FALSE);
    };
  });
  StateGuard::AfterEachTest("stand-in visual-styles library", [] { uitest::RemoveFakeStyles(); });
});

}  // namespace
}  // namespace testsupport
