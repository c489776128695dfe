// The toolbar managers' process-wide state under the state guard: the services the programs
// install, the managers in use, the command images, the usage-count thresholds, the accelerator caches, the menu
// hash and the menu sound.
#include "tests/support/stateguard.h"
#include "uilib/toolbars/cmdusagecount.h"
#include "uilib/toolbars/kitcommandmanager.h"
#include "uilib/toolbars/kitkeyboardmanager.h"
#include "uilib/toolbars/kitmousemanager.h"
#include "uilib/toolbars/kittoolbarbutton.h"
#include "uilib/toolbars/menuhash.h"
#include "uilib/toolbars/menusound.h"
#include "uilib/toolbars/kittoolbarservices.h"
#include "uilib/toolbars/kitusertoolsmanager.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::Uilib, [] {
  StateGuard::Track("g_KitToolbarServices", g_KitToolbarServices);
  StateGuard::Track("g_nCmdUsagePercentMin", g_nCmdUsagePercentMin);
  StateGuard::Track("g_nCmdUsageStartCount", g_nCmdUsageStartCount);
  StateGuard::Track("g_pKeyboardManager", g_pKeyboardManager);
  StateGuard::Track("g_bKitRecordButtonImages", g_bKitRecordButtonImages);
  StateGuard::Track("g_pMouseManager", g_pMouseManager);
  StateGuard::Track("g_pUserToolsManager", g_pUserToolsManager);
  StateGuard::AfterEachTest("accelerator caches", [] { CKitKeyboardManager::FreeAcceleratorCaches(); });
  // The process's command manager starts empty.
  StateGuard::AfterEachTest("command images", [] { GetCommandManager()->ClearAllCmdImages(); });
  StateGuard::AfterEachTest("menu hash", [] { g_menuHash.CloseAll(); });
  StateGuard::AfterEachTest("menu sound", [] {
    ResetMenuSoundForTesting();
    SetMenuSoundPlayerForTesting(nullptr);
  });
});

}  // namespace
}  // namespace testsupport
