// The controls library's process-wide state under the state guard: the shell's open hook.
#include "platform/controls/shell.h"
#include "tests/support/stateguard.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::PlatformControls, [] { StateGuard::TrackExchange("shell open hook", &AfxSetShellOpenHook); });

}  // namespace
}  // namespace testsupport
