// The drawing layer's process-wide state under the state guard: the glyph cache's switch and
// limit and the print system a test replaces.
#include "platform/gdi/glyphcache.h"
#include "platform/gdi/printer.h"
#include "tests/support/stateguard.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::PlatformGdi, [] {
  StateGuard::TrackAccessors("glyph cache switch", [] { return gdi::glyphcache::Enabled(); },
                             [](bool on) { gdi::glyphcache::SetEnabled(on); });
  StateGuard::TrackAccessors("glyph cache limit", [] { return gdi::glyphcache::Limit(); },
                             [](size_t n) { gdi::glyphcache::SetLimit(n); });
  StateGuard::AfterEachTest("print queues and print command", [] {
    gdi::SetPrintQueuesForTesting(nullptr);
    gdi::SetPrintCommandForTesting(nullptr);
  });
});

}  // namespace
}  // namespace testsupport
