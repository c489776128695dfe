// The frame classes' process-wide state under the state guard: the dock-state restoring flag.
#include "tests/support/stateguard.h"
#include "uilib/frames/kitglobalutils.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::Uilib,
                               [] { StateGuard::Track("g_bKitRestoringDockState", g_bKitRestoringDockState); });

}  // namespace
}  // namespace testsupport
