// The document engine's process-wide state under the state guard: the mouse, selection and
// drawing modes, the view switches, the find pattern and its switches, the program's folder
// and version text, and the providers and hooks the editor installs (the formula templates'
// and the new shapes' dialogs among them).
#include "engine/contextmenu.h"
#include "engine/dialoghooks.h"
#include "engine/docfile.h"
#include "engine/exports.h"
#include "engine/findpattern.h"
#include "engine/inputmodes.h"
#include "engine/setup.h"
#include "engine/uihooks.h"
#include "objects/formula/formuladialogs.h"
#include "objects/shapes/shapedialogs.h"
#include "tests/support/stateguard.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::Engine, [] {
  StateGuard::Track("g_nMouseMode", g_nMouseMode);
  StateGuard::Track("g_nMultiSelectMode", g_nMultiSelectMode);
  StateGuard::Track("g_bContinuousDraw", g_bContinuousDraw);
  StateGuard::Track("g_bCtrlObjectPick", g_bCtrlObjectPick);
  StateGuard::Track("g_bShowHorzRuler", g_bShowHorzRuler);
  StateGuard::Track("g_bShowVertRuler", g_bShowVertRuler);
  StateGuard::Track("g_bShowFocusHints", g_bShowFocusHints);
  StateGuard::Track("g_bShowResizeHints", g_bShowResizeHints);
  StateGuard::Track("g_nShiftAngleStep", g_nShiftAngleStep);
  StateGuard::Track("g_nTodayDate", g_nTodayDate);
  StateGuard::Track("g_strProgramDir", g_strProgramDir);
  StateGuard::Track("g_szVersionText", g_szVersionText);
  StateGuard::TrackExchange("context menu provider", &SetContextMenuProvider);
  StateGuard::TrackExchange("engine UI hooks", &SetEngineUiHooks);
  StateGuard::Track("g_bFontSizesFilled", g_bFontSizesFilled);
  StateGuard::TrackExchange("engine dialogs", &SetEngineDialogs);
  StateGuard::TrackExchange("formula dialogs", &SetFormulaDialogs);
  StateGuard::TrackExchange("shape dialogs", &SetShapeDialogs);
  StateGuard::AfterEachTest("object group save path chooser", [] { SetObjectGroupSavePathChooser(nullptr); });
  StateGuard::TrackExchange("file replace step", &SetBeforeFileReplaceHook);
  StateGuard::TrackExchange("export path chooser", &SetExportPathChooser);
  StateGuard::TrackExchange("link target opener", &SetLinkTargetOpener);
  StateGuard::Track("g_bHasFindPattern", g_bHasFindPattern);
  StateGuard::Track("g_nFindScope", g_nFindScope);
  StateGuard::Track("g_ReplaceValues", g_ReplaceValues);
  // The pattern as at start: empty and never shown.
  StateGuard::AfterEachTest("find pattern", [] {
    g_FindPattern.GetView().SetOwner(nullptr);
    g_FindPattern.GetView().SetClientRect(CRect());
    g_FindPattern.GetUndo().Clear();
    g_FindPattern.GetSelection().SetSelected(nullptr);
    g_FindPattern.GetTyping().SetEditAnchor(-1);
    g_FindPattern.InitNewDocument();
    g_FindPattern.GetCaret().SetCurArea(&g_FindPattern);
    g_FindPattern.GetCaret().StartIn(&g_FindPattern);
  });
});

}  // namespace
}  // namespace testsupport
