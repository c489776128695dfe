// The object model's process-wide state under the state guard: the file version and unknown
// content flag of the stream being read, the drawing and drag state, the default pen, the
// link hooks, and what the areas recorded without an engine.
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geometry.h"
#include "model/layout.h"
#include "model/paibanarea.h"
#include "model/paraarea.h"
#include "tests/support/stateguard.h"

namespace testsupport {
namespace {

StateRegistration registration(Layer::Model, [] {
  StateGuard::Track("g_nFileVersion", g_nFileVersion);
  StateGuard::Track("g_bUnknownContent", g_bUnknownContent);
  StateGuard::Track("g_bMathMode", g_bMathMode);
  StateGuard::Track("g_bShowParagraphMarks", g_bShowParagraphMarks);
  StateGuard::Track("g_bDrawingSelected", g_bDrawingSelected);
  StateGuard::Track("g_bDragFeedback", g_bDragFeedback);
  StateGuard::Track("g_pRenderClipRect", g_pRenderClipRect);
  StateGuard::Track("g_nMoveMode", g_nMoveMode);
  StateGuard::Track("g_bHotJoin", g_bHotJoin);
  StateGuard::Track("g_bKeyPointJoin", g_bKeyPointJoin);
  StateGuard::Track("g_ptRotateCentre", g_ptRotateCentre);
  StateGuard::Track("g_dRotateAngle", g_dRotateAngle);
  StateGuard::Track("g_DefaultObjectPen", g_DefaultObjectPen);
  StateGuard::Track("g_nLayoutMeasureCalls", g_nLayoutMeasureCalls);
  StateGuard::TrackAccessors(
      "object link hooks", [] { return GetObjectLinkHooks(); },
      [](const tagObjectLinkHooks& h) { SetObjectLinkHooks(&h); });
  StateGuard::TrackAccessors(
      "object last taken out of the multi-selection", [] { return CParaPaibanArea::GetLastRemovedFromGroup(); },
      [](CDrawObject* p) { CParaPaibanArea::NoteRemovedFromGroup(p); });
  StateGuard::AfterEachTest("undo requests recorded without an engine",
                            [] { CParaPaibanArea::ClearRecordedUndoRequests(); });
});

}  // namespace
}  // namespace testsupport
