// The toolbar managers' process-wide state under the state guard: the services the programs
// install, the managers in use, the command images, the usage-count thresholds, the accelerator caches, the menu
// hash and the menu sound.
#include "tests/support/stateguard.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/menuhash.h"
#include "uilib/commands/menusound.h"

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
