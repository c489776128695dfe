// The frame classes' process-wide state under the state guard: the dock-state restoring flag,
// whether the bars live in a dialog application, the default docking mode, the row appending gap, the dock manager's layout flags and the parent
// of mini frames read back from a layout.
#include "tests/support/stateguard.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::Uilib, [] {
  StateGuard::Track("g_bKitRestoringDockState", g_bKitRestoringDockState);
  StateGuard::Track("g_KitGlobalUtils.m_bDialogApp", g_KitGlobalUtils.m_bDialogApp);
  StateGuard::Track("g_nKitDefaultDockMode", g_nKitDefaultDockMode);
  StateGuard::Track("g_nKitRowAppendGap", g_nKitRowAppendGap);
  StateGuard::Track("CKitDockManager::m_bRestoringLayout", CKitDockManager::m_bRestoringLayout);
  StateGuard::Track("CKitDockManager::m_bSavingState", CKitDockManager::m_bSavingState);
  StateGuard::Track("CKitMiniFrameWnd::m_pWndRecentParent", CKitMiniFrameWnd::m_pWndRecentParent);
});

}  // namespace
}  // namespace testsupport
