// The editor's process-wide state under the state guard: the hooks its tests install (open
// file chooser, save as chooser, program starter of the slide show), the result of the last
// find in files and the engine a new document would adopt.
#include "editor/enginefacade.h"
#include "editor/openfilechooser.h"
#include "editor/pelmoraprogdoc.h"
#include "editor/slideshow.h"
#include "engine/pelmora.h"
#include "objects/geometry/picturedialogs.h"
#include "tests/support/stateguard.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::Test, [] {
  StateGuard::TrackExchange("open file chooser", &SetOpenPathsChooser);
  StateGuard::TrackExchange("slide show starter", &SetSlideShowStarter);
  StateGuard::TrackExchange("save as path chooser", &SetSaveAsPathChooser);
  StateGuard::TrackExchange("picture dialogs", &SetPictureDialogs);
  StateGuard::AfterEachTest("find in files result", [] { PelmoraExit(); });
  StateGuard::AfterEachTest("preloaded engine", [] {
    delete g_pPreloadedEngine;
    g_pPreloadedEngine = nullptr;
  });
});

}  // namespace
}  // namespace testsupport
