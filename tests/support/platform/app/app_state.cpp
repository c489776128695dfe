// The application framework's process-wide state under the state guard: the temporary window
// wrappers and the file prompt a test installs.
#include "platform/app/doctempl.h"
#include "platform/app/wnd.h"
#include "tests/support/stateguard.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::PlatformApp, [] {
  StateGuard::TrackExchange("file prompt hook", &AfxSetFilePromptHook);
  // Wrappers made for handles during the test go, as they would at the next idle time.
  StateGuard::AfterEachTest("temporary window wrappers", [] { CWnd::DeleteTempMap(); });
});

}  // namespace
}  // namespace testsupport
