// The engine object: defaults of a new engine, unit and coordinate conversions, zoom values,
// page helpers and page setup, the protected range, the style-table services and the
// dialog engine.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/dialogpelmora.h"
#include "engine/imageencoder.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoraview.h"
#include "engine/setup.h"
#include "engine/tolvex.h"
#include "engine/uihooks.h"
#include "engine/units.h"
#include "tests/support/engine/recording_uihooks.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/layout_testdoc.h"
#include "model/descriptors.h"
#include "model/paraarea.h"
#include "platform/app/doc.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/gdi/printer.h"

// Builds engine objects directly, with or without a client rectangle, and checks their state
// through the components they expose: view, page setup, caret, typing, undo, selection and style
// tables. Document positions are in hundredths of a millimetre, and canvas positions are pixels
// that depend on zoom, resolution, margins and page gaps, so many expected values are worked out
// from page width 21000, height 29700 and 96 dpi. The ruler flags, the render rectangle, the
// paragraph mark flag and the user interface hooks are globals shared by the tests; a test that
// changes one puts it back before it ends. Tests of text positions start from a helper that writes
// one line of text straight into the engine.
class CPelmora;

namespace engine_test {

namespace {

// An engine laid out with one line and one paragraph holding nBytes bytes of text.
std::unique_ptr<CPelmora> MakeEngineWithText(int nBytes) {
  // Goes around the editing commands: InitAfterInsert supplies the first line and run, then the
  // text, the attributes and both end positions are overwritten by hand. These four must agree on
  // nBytes.
  auto p = std::make_unique<CPelmora>();
  p->InitAfterInsert(nullptr);
  // The paragraph's closing '\r' counts as one of the nBytes, so 40 gives 39 letters and the mark.
  CString str;
  for (int i = 0; i < nBytes - 1; ++i) str += 'a';
  str += '\r';
  p->m_strText = str;
  // One attribute word per text byte; the entries made by InitAfterInsert go first, or the array
  // would be longer than the text.
  p->m_arrAttr.RemoveAll();
  for (int i = 0; i < nBytes; ++i) p->m_arrAttr.Add(0);
  p->SetLineEnd(0, nBytes);
  p->m_arrRunEnd[0] = nBytes;
  return p;
}

TEST(EngineDefaults, NewEngineHasTheDocumentedState) {
  // The scroll offsets expected below hold only with both rulers shown, so the test stops here if
  // another test left a flag changed.
  ASSERT_TRUE(g_bShowVertRuler);
  ASSERT_TRUE(g_bShowHorzRuler);
  CPelmora engine(nullptr, 0, 0, 800, 600);
  // -1 stands for "none" in the typing state: no selection anchor and no protected range. Position
  // 0 cannot serve for that, being a valid text position.
  EXPECT_EQ(engine.GetTyping().GetEditAnchor(), -1);
  EXPECT_EQ(engine.GetTyping().GetProtectStart(), -1);
  EXPECT_EQ(engine.GetTyping().GetProtectEnd(), -1);
  EXPECT_EQ(engine.GetUndo().GetCount(), 0);
  // With an empty undo list the position is -1, one before the first index.
  EXPECT_EQ(engine.GetUndo().GetPosition(), -1);
  // The engine is itself a text area, so a new engine's current and previous areas are the engine
  // and not null.
  EXPECT_EQ(engine.GetCurrentArea(), &engine);
  EXPECT_EQ(engine.GetCaret().GetPrevArea(), &engine);
  EXPECT_DOUBLE_EQ(engine.GetZoom(), 1.0);
  EXPECT_EQ(engine.GetView().GetZoomMode(), ZOOM_MODE_FIXED);
  // In hundredths of a millimetre: 21000 by 29700 is 210 mm by 297 mm, the A4 sheet.
  EXPECT_EQ(engine.GetPageSetup().GetPageWidth(), 21000);
  EXPECT_EQ(engine.GetPageSetup().GetPageHeight(), 29700);
  EXPECT_EQ(engine.GetPageSetup().GetLeftMargin(), 3170);
  EXPECT_EQ(engine.GetPageSetup().GetRightMargin(), 3170);
  EXPECT_EQ(engine.GetPageSetup().GetTopMargin(), 2540);
  EXPECT_EQ(engine.GetPageSetup().GetBottomMargin(), 2540);
  EXPECT_EQ(engine.GetPageSetup().GetLandscape(), 0);
  EXPECT_EQ(engine.GetPageSetup().GetMirrorMargins(), 0);
  EXPECT_EQ(engine.GetPageSetup().GetPaperCode(), PAPER_A4);
  EXPECT_FALSE(engine.IsSlidePaper());
  // The negative offset makes room for the 28 pixel rulers: the canvas origin starts 28 pixels
  // inside the client area.
  EXPECT_EQ(engine.GetView().GetHScroll(), -28);
  EXPECT_EQ(engine.GetView().GetVScroll(), -28);
  EXPECT_EQ(engine.GetView().GetPageSideGap(), 15);
  EXPECT_EQ(engine.GetView().GetPageGap(), 10);
  EXPECT_EQ(engine.GetView().GetDpiX(), 96);
  EXPECT_EQ(engine.GetView().GetDpiY(), 96);
  EXPECT_EQ(engine.GetFiles().GetDocVersion(), 5450902);
  EXPECT_EQ(engine.GetPageSetup().GetSlideMode(), 1);
  EXPECT_EQ(engine.GetPageSetup().GetSlideSeconds(), 0);
  EXPECT_EQ(engine.GetCaret().GetAtLineEnd(), 1);
  EXPECT_EQ(engine.GetCaret().GetFontPos(), -1);
  EXPECT_EQ(engine.GetView().GetClientRect(), CRect(0, 0, 800, 600));
  // The off-screen device context and its bitmap exist as soon as the constructor has run, before
  // anything is drawn.
  EXPECT_NE(engine.GetView().GetMemDC(), nullptr);
  EXPECT_NE(engine.GetView().GetBackBitmap(), nullptr);
  // Both tables have a fixed size of ENGINE_LEVEL_COUNT records; a free entry is told by its kind,
  // not by a shorter table.
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    EXPECT_EQ(engine.GetStyles().LevelItems()[i].m_nKind, ITEM_KIND_UNUSED);
    EXPECT_EQ(engine.GetStyles().ContentItems()[i].m_nKind, ITEM_KIND_UNUSED);
  }
  // The engine is the root of its document.
  EXPECT_TRUE(engine.IsDocumentEngine());
  // Each of these lookups ends at the engine itself, and only the parent is null, which is what
  // ends a climb through parent areas.
  EXPECT_EQ(engine.GetDocument(), &engine);
  EXPECT_EQ(engine.GetParentArea(), nullptr);
  EXPECT_EQ(engine.FindHostEngine(), &engine);
}

TEST(EngineDefaults, BothRulersShownPutCanvasOriginInsideTheRulers) {
  CPelmora engine(nullptr, 0, 0, 800, 600);
  // Canvas (0, 0) appears 28 pixels right of and below the client corner.
  EXPECT_EQ(engine.GetView().GetWindowOrigin(), CPoint(28, 28));
  EXPECT_EQ(engine.GetVertRulerWidth(), 28);
  EXPECT_EQ(engine.GetHorzRulerHeight(), 28);
}

TEST(EngineDefaults, HiddenRulersGiveZeroOffsets) {
  // The flags are cleared before the engine is built because the starting scroll offsets are
  // already settled by construction.
  g_bShowVertRuler = FALSE;
  g_bShowHorzRuler = FALSE;
  CPelmora engine;
  EXPECT_EQ(engine.GetView().GetHScroll(), 0);
  EXPECT_EQ(engine.GetView().GetVScroll(), 0);
  EXPECT_EQ(engine.GetVertRulerWidth(), 0);
  EXPECT_EQ(engine.GetHorzRulerHeight(), 0);
  // Restored because the flags are global and other tests in this program expect both rulers to be
  // shown.
  g_bShowVertRuler = TRUE;
  g_bShowHorzRuler = TRUE;
}

TEST(EngineDefaults, InitAfterInsertPutsTheFirstLineBelowTheTopMargin) {
  CPelmora engine;
  ASSERT_TRUE(engine.InitAfterInsert(nullptr));
  ASSERT_GE(engine.GetLineCount(), 1);
  // The first line starts 150 units below the 2540 top margin, at 2690.
  EXPECT_EQ(engine.GetLineTop(0), 2540 + 150);
  CRect rc;
  engine.GetRect(rc);
  // The body is as wide as the page without its side margins, 21000 - 3170 - 3170 = 14660. The
  // largest int as the bottom leaves its height open.
  EXPECT_EQ(rc, CRect(0, 0, 21000 - 3170 - 3170, 0x7FFFFFFF));
}

TEST(EngineDefaults, RuntimeClassesCreateEnginesWithoutOwner) {
  for (LPCSTR pszName : {"CPelmora", "CDialogPelmora"}) {
    CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
    ASSERT_NE(pClass, nullptr) << pszName;
    // 0xFFFF is the schema MFC gives a class that can be created at run time but was not declared
    // with the serialization macros.
    EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
    // CreateObject hands over a heap object; the smart pointer frees it even when an ASSERT below
    // leaves the test early.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pEngine = dynamic_cast<CPelmora*>(pObject.get());
    ASSERT_NE(pEngine, nullptr) << pszName;
    ASSERT_NE(GetDrawEngineServices(pEngine), nullptr) << pszName;
    EXPECT_EQ(GetDrawEngineServices(pEngine)->GetOwnerWindow(), nullptr);
    // Creation by name passes no arguments, so the engine has neither an owner window nor a client
    // area until someone sets them.
    EXPECT_EQ(pEngine->GetView().GetClientRect(), CRect(0, 0, 0, 0));
  }
}

// ---- The model's way to the engine ----

// The model asks an engine for its services through lookups; an engine's components answer
// them, each the one that owns the state asked about.
TEST(EngineServices, TheModelsLookupsReachTheEnginesComponents) {
  for (LPCSTR pszName : {"CPelmora", "CDialogPelmora"}) {
    std::unique_ptr<CObject> pObject(CRuntimeClass::FromName(pszName)->CreateObject());
    auto* pEngine = dynamic_cast<CPelmora*>(pObject.get());
    ASSERT_NE(pEngine, nullptr) << pszName;
    // The comparisons are by address: a lookup has to return the engine's own component, since a
    // copy would hold separate state. The dialog engine must give the same answers, so both
    // classes go through the loop.
    EXPECT_EQ(GetDrawEngineServices(pEngine), &pEngine->GetView()) << pszName;
    EXPECT_EQ(GetGeometryEngineServices(pEngine), &pEngine->GetSelection()) << pszName;
    EXPECT_EQ(GetLayoutEngineServices(pEngine), &pEngine->GetLayoutHost()) << pszName;
    // This lookup returns a small record of pointers by value, where the three above return one
    // pointer.
    const tagAreaEditServices edit = GetAreaEditServices(pEngine);
    EXPECT_EQ(edit.pTyping, &pEngine->GetTyping()) << pszName;
    EXPECT_EQ(edit.pCaret, &pEngine->GetCaret()) << pszName;
    EXPECT_EQ(edit.pSelection, &pEngine->GetSelection()) << pszName;
    EXPECT_EQ(edit.pTables, &pEngine->GetTables()) << pszName;
    EXPECT_EQ(edit.pUndo, &pEngine->GetUndo()) << pszName;
    // The pView member is filled with the layout host, not with the object GetView returns.
    EXPECT_EQ(edit.pView, &pEngine->GetLayoutHost()) << pszName;
  }
  // A document of another kind that answers the services itself is asked itself; an area
  // without them has none.
  layout_testing::CTestDoc layoutDoc;
  // The cast matters because a base class subobject can lie at another address than the whole
  // object; both sides are compared as the same interface type.
  EXPECT_EQ(GetLayoutEngineServices(&layoutDoc), static_cast<CLayoutEngineServices*>(&layoutDoc));
  geomtest::CGeomTestEngine geometryDoc;
  EXPECT_EQ(GetDrawEngineServices(&geometryDoc), static_cast<CDrawEngineServices*>(&geometryDoc));
  EXPECT_EQ(GetGeometryEngineServices(&geometryDoc), static_cast<CGeometryEngineServices*>(&geometryDoc));
  // An area with no parent and no services of its own: the lookups give null, and the edit record
  // tests as false.
  CParaPaibanArea area(nullptr);
  EXPECT_EQ(GetDrawEngineServices(&area), nullptr);
  EXPECT_EQ(GetGeometryEngineServices(&area), nullptr);
  EXPECT_EQ(GetLayoutEngineServices(&area), nullptr);
  EXPECT_FALSE(GetAreaEditServices(&area));
  // A null argument is allowed and yields null, so callers may pass on the result of a failed
  // search without a test of their own.
  EXPECT_EQ(GetDrawEngineServices(nullptr), nullptr);
  EXPECT_EQ(GetGeometryEngineServices(nullptr), nullptr);
  EXPECT_EQ(GetLayoutEngineServices(nullptr), nullptr);
}

// What the engine's components answer through the lookups, as the model's callers see it.
TEST(EngineServices, TheComponentsAnswerFromTheEnginesState) {
  CPelmora engine;
  ASSERT_TRUE(engine.InitAfterInsert(nullptr));
  layout_testing::CBox box(100, 100);
  CGeometryEngineServices* pGeometry = GetGeometryEngineServices(&engine);
  ASSERT_NE(pGeometry, nullptr);
  // Set through one interface and read through two others: the selected object is kept in one
  // place, and the layout services clear it there too.
  pGeometry->SetSelectedObject(&box);
  EXPECT_EQ(engine.GetSelection().GetSelected(), &box);
  EXPECT_EQ(GetDrawEngineServices(&engine)->GetSelectedObject(), &box);
  // Asked as the root area, as the areas and objects inside the document ask it.
  EXPECT_EQ(static_cast<const CParaPaibanArea&>(engine).GetSelectedObject(), &box);
  GetLayoutEngineServices(&engine)->SetSelectedObject(nullptr);
  EXPECT_EQ(GetDrawEngineServices(&engine)->GetSelectedObject(), nullptr);
  // The page set-up's answer: a point on the page of the reference y.
  EXPECT_TRUE(pGeometry->IsPointOnPageOfY(0, 29800, 29750));
  EXPECT_FALSE(pGeometry->IsPointOnPageOfY(0, 29800, 100));
  // The style tables' contents records: an unused level has no label; a used one gives its
  // page number one past the recorded page index.
  tagContentsPageLabel label;
  // Level 5 still has its unused kind, so there is no label. The next call fails for another
  // reason: a heading word is not a contents word.
  EXPECT_FALSE(GetLayoutEngineServices(&engine)->GetContentsPageLabel(PARA_FORMAT_CONTENTS_BASE + 5, label));
  EXPECT_FALSE(GetLayoutEngineServices(&engine)->GetContentsPageLabel(PARA_FORMAT_HEADING_BASE, label));
  CContentDescr& item = engine.GetStyles().ContentItems()[5];
  // Any change of kind away from ITEM_KIND_UNUSED puts the record in use; 0 is enough for that
  // here.
  item.m_nKind = 0;
  item.m_bShowPageNumber = 1;
  // Page indexes count from 0 and printed numbers from 1, so index 6 is shown as page 7.
  item.m_nLastPageIndex = 6;
  item.m_strPagePrefix = "p.";
  ASSERT_TRUE(GetLayoutEngineServices(&engine)->GetContentsPageLabel(PARA_FORMAT_CONTENTS_BASE + 5, label));
  EXPECT_TRUE(label.bShowPageNumber);
  EXPECT_EQ(label.nPageNumber, 7);
  EXPECT_EQ(label.strPrefix, CString("p."));
  // A window point is a document point after the scroll offsets: the view's origin.
  engine.GetView().SetHScroll(0);
  engine.GetView().SetVScroll(0);
  // The x goes out as 120 + 96 + 15 = 231 and the y as 10 + 192 = 202, and both come back without
  // loss.
  EXPECT_EQ(
      GetLayoutEngineServices(&engine)->WindowToDocument(CPoint(engine.DocToCanvasX(2540), engine.DocToCanvasY(5080))),
      CPoint(2540, 5080));
}

// ---- Units ----

TEST(EngineUnits, RoundingAddsHalfAndTruncatesTowardZero) {
  // Negative values show the truncation: -3.78 + 0.5 = -3.28 gives -3, and -0.7 + 0.5 = -0.2 gives
  // 0. A value beyond the int range, such as 1e12, is held at the largest int.
  const struct {
    double d;
    int n;
  } cases[] = {{3.5, 4}, {3.49, 3}, {-3.78, -3}, {-0.7, 0}, {-1.5, -1}, {0.0, 0}, {1e12, 0x7FFFFFFF}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfUp(c.d), c.n) << c.d;
}

TEST(EngineUnits, ConversionsAtZoomAndResolution) {
  struct Case {
    double dZoom;
    int nDpi;
    int nHimetric;    // HimetricToPixels argument
    int nPixels;      // its result
    int nTwips;       // TwipsToPixels argument
    int nTwipPixels;  // its result
  };
  // Pixels are zoom * length * dpi / 2540, or / 1440 for twips, then rounded. For the last row 1.5
  // * 1000 * 120 / 2540 = 70.87 gives 71, and 1.5 * 333 * 120 / 1440 = 41.6 gives 42.
  const Case cases[] = {
      {1.0, 96, 2540, 96, 1440, 96},   {1.0, 96, -100, -3, -15, 0},  {1.0, 96, 21000, 794, 240, 16},
      {2.0, 96, 2540, 192, 1440, 192}, {0.5, 96, 100, 2, 100, 3},    {1.0, 300, 2540, 300, 1440, 300},
      {1.5, 120, 1000, 71, 333, 42},
  };
  for (const Case& c : cases) {
    CPelmora engine;
    engine.SetZoom(c.dZoom);
    engine.GetView().SetDeviceResolution(c.nDpi, c.nDpi);
    EXPECT_EQ(engine.HimetricToPixels(c.nHimetric), c.nPixels) << c.dZoom << " " << c.nDpi << " " << c.nHimetric;
    EXPECT_EQ(engine.TwipsToPixels(c.nTwips), c.nTwipPixels) << c.dZoom << " " << c.nDpi << " " << c.nTwips;
    // The F variants return the same quotient before rounding, for callers that add up lengths and
    // must not collect rounding errors.
    EXPECT_DOUBLE_EQ(engine.HimetricToPixelsF(c.nHimetric), c.dZoom * c.nHimetric * c.nDpi / 2540.0);
    EXPECT_DOUBLE_EQ(engine.TwipsToPixelsF(c.nTwips), c.dZoom * c.nTwips * c.nDpi / 1440.0);
  }
}

TEST(EngineUnits, InverseConversions) {
  CPelmora engine;
  EXPECT_EQ(engine.PixelsToHimetric(96), 2540);
  EXPECT_EQ(engine.PixelsToHimetric(-1), -25);  // -26.46 + 0.5 = -25.96, truncated
  EXPECT_EQ(engine.PixelsToTwips(96), 1440);
  // From here on the pixel conversions divide by the zoom: 192 pixels at zoom 2 are again one
  // inch, 2540.
  engine.SetZoom(2.0);
  EXPECT_EQ(engine.PixelsToHimetric(192), 2540);
  EXPECT_EQ(engine.PixelsToTwips(1), 8);  // 7.5 rounds up
  // These free functions convert between two length units and take no engine, so the zoom of 2 set
  // above does not affect them.
  EXPECT_EQ(TwipsToHimetric(1440), 2540);
  EXPECT_EQ(TwipsToHimetric(240), 423);
  EXPECT_DOUBLE_EQ(TwipsToHimetricF(1.0), 2540.0 / 1440.0);
  EXPECT_EQ(HimetricToTwips(2540), 1440);
  EXPECT_EQ(HimetricToTwips(-100), -56);  // -56.69 + 0.5 = -56.19
  // The size goes through the zoom like single lengths do: 2540 is 96 pixels at zoom 1 and 192
  // here.
  EXPECT_EQ(engine.HimetricSizeToPixels(2540, 1270), CSize(192, 96));
}

TEST(EngineUnits, ResolutionAndZoomRefuseZero) {
  CPelmora engine;
  // Resolution and zoom are divisors in the pixel-to-length conversions, so zero and negative
  // resolutions and a zero zoom are ignored and the old values stay.
  engine.GetView().SetDeviceResolution(0, -5);
  engine.SetZoom(0.0);
  EXPECT_EQ(engine.GetView().GetDpiX(), 96);
  EXPECT_EQ(engine.GetView().GetDpiY(), 96);
  EXPECT_DOUBLE_EQ(engine.GetZoom(), 1.0);
  EXPECT_EQ(engine.PixelsToHimetric(96), 2540);
}

TEST(EngineZoom, PercentagesAreClampedToTheZoomRange) {
  const struct {
    // The range is 10 to 1200 percent: 3 is raised to 0.1 and 5000 lowered to 12.0, while 11 and
    // 1199 just inside it pass unchanged.
    int nValue;
    double dZoom;
  } cases[] = {{5000, 12.0}, {1200, 12.0}, {1199, 11.99}, {3, 0.1}, {10, 0.1}, {11, 0.11}, {75, 0.75}, {150, 1.5}};
  for (const auto& c : cases) {
    CPelmora engine;
    // An int argument is a percentage and a double is a factor, so the type of the literal chooses
    // the overload: SetZoom(2) would ask for 2 percent, SetZoom(2.0) for double size.
    engine.SetZoom(c.nValue);
    EXPECT_DOUBLE_EQ(engine.GetZoom(), c.dZoom) << c.nValue;
    EXPECT_EQ(engine.GetView().GetZoomMode(), ZOOM_MODE_FIXED);
  }
}

TEST(EngineZoom, UnchangedZoomLeavesTheOffsetsAlone) {
  CPelmora engine;
  engine.GetView().SetHScroll(100);
  // 100 percent is the zoom the engine already has, so the call changes nothing; the step to 200
  // does change it and puts the horizontal offset back to its start of -28.
  engine.SetZoom(100);
  EXPECT_EQ(engine.GetView().GetHScroll(), 100);
  engine.SetZoom(200);
  EXPECT_EQ(engine.GetView().GetHScroll(), -28);
}

// ---- Coordinates ----

TEST(EngineCoordinates, DocumentToCanvas) {
  CPelmora engine;
  // First byte of page 2: gap + 2 * (gap + P(29700)) = 10 + 2 * (10 + 1123).
  EXPECT_EQ(engine.DocToCanvasY(2 * 29700), 2276);
  EXPECT_EQ(engine.DocToCanvasY(0), 10);
  EXPECT_EQ(engine.DocToCanvasY(2540), 10 + 96);
  // x: P(left margin) + P(x) + side gap.
  EXPECT_EQ(engine.DocToCanvasX(0), 120 + 15);
  EXPECT_EQ(engine.DocToCanvasX(2540), 120 + 96 + 15);
  // The inverse takes the side gap and the margin off again before it converts.
  EXPECT_EQ(engine.CanvasToDocX(120 + 96 + 15), 2540);
  EXPECT_EQ(engine.CanvasToDocY(10 + 96), 2540);
  EXPECT_EQ(engine.CanvasToDocY(2276), 2 * 29700);
  CRect rc(0, 0, 2540, 2540);
  engine.DocRectToCanvas(rc);
  // Each corner is converted as a point: x 0 gives 120 + 15 = 135, and x 2540 gives 135 + 96 =
  // 231.
  EXPECT_EQ(rc, CRect(135, 10, 231, 106));
  engine.CanvasRectToDoc(rc);
  EXPECT_EQ(rc, CRect(0, 0, 2540, 2540));
  // A point on page 1 tests the page step both ways: its y becomes 10 + 1133 + 48 = 1191 and
  // returns to 30970.
  EXPECT_EQ(engine.CanvasToDoc(engine.DocToCanvas(CPoint(5080, 29700 + 1270))), CPoint(5080, 29700 + 1270));
}

TEST(EngineCoordinates, PageLocalWhilePrintingOrRendering) {
  CPelmora engine;
  CPrintInfo info;
  // The engine only keeps the pointer, and a non-null one means that printing is going on; the
  // test clears it before info goes out of scope.
  engine.GetView().SetPrintInfo(&info);
  EXPECT_TRUE(GetDrawEngineServices(&engine)->IsPrinting());
  EXPECT_TRUE(engine.IsPageLocalDrawing());
  // When drawing is page-local, y counts from the top of its own page with no gap, so the top of
  // page 2 is 0 and not 2276.
  EXPECT_EQ(engine.DocToCanvasY(2 * 29700), 0);
  EXPECT_EQ(engine.DocToCanvasY(2 * 29700 + 2540), 96);
  engine.GetView().SetPrintInfo(nullptr);
  EXPECT_FALSE(engine.IsPageLocalDrawing());
  const RECT rcRender = {0, 0, 100, 100};
  // A render rectangle also makes drawing page-local but does not count as printing, so the two
  // states have to be asked separately.
  g_pRenderClipRect = &rcRender;
  EXPECT_TRUE(engine.IsPageLocalDrawing());
  EXPECT_FALSE(GetDrawEngineServices(&engine)->IsPrinting());
  // Left set, the global would point at a dead local and turn every later conversion page-local.
  g_pRenderClipRect = nullptr;
}

TEST(EngineCoordinates, WindowOriginFollowsClientAndOffsets) {
  CPelmora engine(nullptr, 5, 7, 805, 607);
  engine.GetView().SetHScroll(100);
  engine.GetView().SetVScroll(-28);
  // The client corner takes part as well: 5 - 100 = -95 across and 7 + 28 = 35 down.
  EXPECT_EQ(engine.GetView().GetWindowOrigin(), CPoint(5 - 100, 7 + 28));
}

// ---- Pages ----

TEST(EnginePages, PageOfYIsLimitedToThePages) {
  CPelmora engine;
  engine.InitAfterInsert(nullptr);
  // Initialisation has already made the first page, so two more give three.
  engine.AddPage(1);
  engine.AddPage(1);
  ASSERT_EQ(engine.GetPageCount(), 3);
  const struct {
    int y;
    int nPage;
  } cases[] = {{-5, 0}, {0, 0}, {29699, 0}, {29700, 1}, {2 * 29700 + 5, 2}, {100 * 29700, 2}};
  for (const auto& c : cases) EXPECT_EQ(engine.GetPageOfY(c.y), c.nPage) << c.y;
}

TEST(EnginePages, PointOnPageIsStrict) {
  CPelmora engine;
  // x counts from the left margin, so the paper runs from -3170 to 21000 - 3170 = 17830. Points on
  // an edge are outside: -3170 fails and -3169 passes, and y 29700 is not on page 0 while 29701 is
  // on page 1.
  const struct {
    int x, y, nPage;
    BOOL bOn;
  } cases[] = {
      {0, 100, 0, TRUE},          {-3170, 100, 0, FALSE},          {-3169, 100, 0, TRUE},
      {21000 - 3170, 100, 0, FALSE}, {21000 - 3171, 100, 0, TRUE}, {0, 0, 0, FALSE},
      {0, 29700, 0, FALSE},       {0, 29701, 1, TRUE},             {0, 100, 1, FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(engine.IsPointOnPage(c.x, c.y, c.nPage), c.bOn) << c.x << "," << c.y;
  EXPECT_TRUE(engine.IsPointOnPageOfY(0, 29800, 29750));
  EXPECT_FALSE(engine.IsPointOnPageOfY(0, 29800, 100));
}

TEST(EnginePages, PageSetupCopiesAGivenRecordOnly) {
  CPelmora engine;
  // A null record is ignored; the setup still equals a default-constructed record.
  engine.SetPageSetup(nullptr);
  tagPageSetup fresh;
  tagPageSetup now;
  engine.GetPageSetup(now);
  EXPECT_EQ(now.nPageWidth, fresh.nPageWidth);
  EXPECT_EQ(now.nPaperCode, fresh.nPaperCode);

  tagPageSetup empty;
  empty.nPageWidth = 0;
  empty.nLeftMargin = 1;
  // A zero width refuses the record as a whole: the left margin of 1 that came with it is not
  // taken over either.
  engine.SetPageSetup(&empty);
  EXPECT_EQ(engine.GetPageSetup().GetLeftMargin(), 3170);

  // A page without height would leave nothing to stack: refused as well.
  tagPageSetup flat;
  flat.nPageHeight = 0;
  flat.nLeftMargin = 1;
  engine.SetPageSetup(&flat);
  EXPECT_EQ(engine.GetPageSetup().GetLeftMargin(), 3170);

  // The initialiser follows the member order: width, height, left, right, top, bottom, the two
  // flags and the paper code. All four margins differ, so a mix-up shows below.
  tagPageSetup slide = {24000, 18000, 1000, 1100, 1200, 1300, 1, 1, PAPER_SLIDE};
  engine.SetPageSetup(&slide);
  engine.GetPageSetup(now);
  EXPECT_EQ(now.nPageWidth, 24000);
  EXPECT_EQ(now.nPageHeight, 18000);
  EXPECT_EQ(now.nLeftMargin, 1000);
  EXPECT_EQ(now.nRightMargin, 1100);
  EXPECT_EQ(now.nTopMargin, 1200);
  EXPECT_EQ(now.nBottomMargin, 1300);
  EXPECT_EQ(now.bMirrorMargins, 1);
  EXPECT_EQ(now.bLandscape, 1);
  EXPECT_TRUE(engine.IsSlidePaper());
  EXPECT_EQ(engine.GetPageTextHeight(), 18000 - 1200 - 1300);
  int w = 0, h = 0;
  CRect rcMargins;
  engine.GetPageGeometry(w, h, rcMargins);
  EXPECT_EQ(w, 24000);
  EXPECT_EQ(h, 18000);
  // The rectangle is only a carrier for four margins, in the order left, top, right, bottom; its
  // right and bottom are distances from the paper's edges, not coordinates.
  EXPECT_EQ(rcMargins, CRect(1000, 1200, 1100, 1300));
}

// ---- Protected range ----

TEST(EngineProtectedRange, ChangesBeforeTheRangeMoveIt) {
  struct Case {
    int nDelta;
    int nPos;   // -1: at the caret (caret 4)
    LONG nStart, nEnd;
  };
  // For -8 at 5 the range starts 5 bytes further on, so it moves back by 5 and not 8, to 5 and 15.
  // A change at or behind the start leaves both ends alone.
  const Case cases[] = {
      {+5, 3, 15, 25},   // inserted before: moves along
      {-5, 2, 5, 15},    // removed before: moves back
      {-8, 5, 5, 15},    // removal reaching into the range: at most the distance to its start
      {+3, 12, 10, 20},  // inside: stays
      {+3, 20, 10, 20},  // after: stays
      {+3, -1, 13, 23},  // at the caret
  };
  for (const Case& c : cases) {
    auto p = MakeEngineWithText(40);
    // Only the last case reads the caret: position -1 stands for 4, which is before 10, so the
    // range moves to 13 and 23.
    p->m_nCaret = 4;
    p->GetTyping().SetProtectedRange(10, 20);
    p->ShiftPositions(c.nDelta, c.nPos);
    EXPECT_EQ(p->GetTyping().GetProtectStart(), c.nStart) << c.nDelta << " at " << c.nPos;
    EXPECT_EQ(p->GetTyping().GetProtectEnd(), c.nEnd) << c.nDelta << " at " << c.nPos;
  }
  auto p = MakeEngineWithText(40);
  // An unset range must stay unset: shifted like a real one, -1 would become 4 and protect text
  // nobody chose.
  p->ShiftPositions(+5, 0);
  EXPECT_EQ(p->GetTyping().GetProtectStart(), -1);
  EXPECT_EQ(p->GetTyping().GetProtectEnd(), -1);
}

TEST(EngineProtectedRange, NoParagraphMarkOnProtectedLines) {
  const BOOL bSaved = g_bShowParagraphMarks;
  g_bShowParagraphMarks = TRUE;
  auto p = MakeEngineWithText(40);
  // Checks the starting point first: without a range the line does show its mark, so the FALSE
  // below comes from the range.
  ASSERT_TRUE(p->ShowsParagraphMark(0));
  p->GetTyping().SetProtectedRange(10, 20);
  EXPECT_FALSE(p->ShowsParagraphMark(0));
  p->GetTyping().SetProtectedRange(40, 50);
  EXPECT_TRUE(p->ShowsParagraphMark(0));
  g_bShowParagraphMarks = bSaved;
}

// ---- Style tables and links ----

TEST(EngineTables, FontsAreFoundOrAdded) {
  CPelmora engine;
  CFontDescr font;
  font.m_nSize = 240;
  // With FALSE the call only searches; a font that is not in the table gives -1 and the table
  // stays empty.
  EXPECT_EQ(engine.FindOrAddFont(font, FALSE), -1);
  EXPECT_EQ(engine.FindOrAddFont(font, TRUE), 0);
  CFontDescr bigger(font);
  bigger.m_nSize = 480;
  EXPECT_EQ(engine.FindOrAddFont(bigger, TRUE), 1);
  // An equal font is found by its values and gives the old index, so text attributes that hold
  // font indexes can share one entry.
  EXPECT_EQ(engine.FindOrAddFont(font, TRUE), 0);
  EXPECT_EQ(engine.GetStyles().GetFontCount(), 2);
  EXPECT_EQ(engine.GetFontDescr(1)->m_nSize, 480);
  // An index outside the table gives null at both ends, so callers have to test the result.
  EXPECT_EQ(engine.GetFontDescr(2), nullptr);
  EXPECT_EQ(engine.GetFontDescr(-1), nullptr);
  // The areas count the same table.
  EXPECT_EQ(static_cast<CPaibanArea&>(engine).GetFontCount(), 2);

  CParaDescr para;
  // Paragraph descriptions have no search-only form: an unknown one is added, as the changed
  // indent shows with index 1.
  EXPECT_EQ(engine.FindOrAddParaDescr(para), 0);
  para.m_nLeftIndent = 500;
  EXPECT_EQ(engine.FindOrAddParaDescr(para), 1);
  EXPECT_EQ(engine.GetParaDescrCount(), 2);
  EXPECT_EQ(engine.GetParaDescr(1)->m_nLeftIndent, 500);
  EXPECT_EQ(engine.GetParaDescr(2), nullptr);
}

TEST(EngineTables, FormatWordsNameTheirNumberingRecords) {
  CPelmora engine;
  // The table takes the pointer itself, not a copy: GetItemRecord returns this very address below,
  // and the test does not delete it.
  auto* pItem = new CItemDescr;
  pItem->m_nKind = ITEM_KIND_NUMBER;
  pItem->m_strText = "%0%.";
  pItem->m_nStart = 3;
  pItem->m_nAlign = 4;
  pItem->m_nLabelLength = 700;
  pItem->m_nTextIndent = 200;
  pItem->m_nFont = 2;
  pItem->m_nPara = 1;
  pItem->m_nHangIndent = 0;
  engine.GetStyles().Items().Add(pItem);
  engine.GetStyles().LevelItems()[31].m_nKind = ITEM_KIND_SYMBOL;
  engine.GetStyles().ContentItems()[0].m_nPara = 5;

  tagNumberingRecord record;
  // A format word is a base plus an index: 30000 for the list items, 60000 for the levels and
  // 61000 for the contents entries, so 30000 names item 0.
  ASSERT_TRUE(engine.GetNumberingRecord(30000, &record));
  EXPECT_EQ(record.nKind, ITEM_KIND_NUMBER);
  EXPECT_EQ(record.strText, CString("%0%."));
  EXPECT_EQ(record.nStart, 3);
  // Some members change their name on the way into the record: m_nAlign becomes nSeparator,
  // m_nLabelLength nSeparatorWidth, m_nTextIndent nLabelOffset and m_nHangIndent nContinuation.
  EXPECT_EQ(record.nSeparator, 4);
  EXPECT_EQ(record.nSeparatorWidth, 700);
  EXPECT_EQ(record.nLabelOffset, 200);
  EXPECT_EQ(record.nFont, 2);
  EXPECT_EQ(record.nParaDescr, 1);
  EXPECT_EQ(record.nContinuation, 0);
  EXPECT_EQ(engine.GetItemRecord(30000), pItem);

  // The words on both sides of each range are tried. Item words end with the table, so 30001 has
  // no record while it holds one item; the other two ranges end at index 31.
  const struct {
    WORD nWord;
    CItemDescr* pRecord;
  } cases[] = {
      {29999, nullptr},
      {30001, nullptr},
      {60000, &engine.GetStyles().LevelItems()[0]},
      {60031, &engine.GetStyles().LevelItems()[31]},
      {60032, nullptr},
      {61000, &engine.GetStyles().ContentItems()[0]},
      {61031, &engine.GetStyles().ContentItems()[31]},
      {61032, nullptr},
      {65535, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine.GetItemRecord(c.nWord), c.pRecord) << c.nWord;
    // A record exists even when its kind is unused, as for 60000: the call reports that the word
    // is in range, not that the level is in use.
    EXPECT_EQ(engine.GetNumberingRecord(c.nWord, &record), c.pRecord != nullptr) << c.nWord;
  }
  ASSERT_TRUE(engine.GetNumberingRecord(61000, &record));
  EXPECT_EQ(record.nParaDescr, 5);
  // Only the list items count here, not the fixed level and contents records.
  EXPECT_EQ(engine.GetItemDescrCount(), 1);
}

TEST(EngineTables, LinkTargetFilesGrowToTheIndex) {
  CPelmora engine;
  tagHyperLink a, b;
  // Index 2 in an empty table makes it three long, leaving 0 and 1 to be filled later. A negative
  // index is ignored, so the count stays 3.
  engine.AttachLinkTargetFile(2, &a);
  engine.AttachLinkTargetFile(0, &b);
  engine.AttachLinkTargetFile(-1, &b);
  EXPECT_EQ(engine.GetLinkTargetFileCount(), 3);
  // Links are recognised by address: c has the same default contents as the others but was never
  // attached, so it is not found.
  EXPECT_EQ(engine.FindLinkTargetFile(&a), 2);
  EXPECT_EQ(engine.FindLinkTargetFile(&b), 0);
  tagHyperLink c;
  EXPECT_EQ(engine.FindLinkTargetFile(&c), -1);
}

TEST(EngineTables, ColoursAreEnteredOnceAsColorref) {
  CDWordArray colors;
  EXPECT_EQ(FindOrAddColor(0xFF112233, colors), 0);
  // The argument has red in the high colour byte and a COLORREF has it in the low one, so 11 22 33
  // is stored as 33 22 11 and the alpha byte is dropped.
  EXPECT_EQ(colors[0], 0x00332211u);
  EXPECT_EQ(FindOrAddColor(0x00112233, colors), 0);  // alpha does not count
  EXPECT_EQ(FindOrAddColor(0xFF000000, colors), 1);
  EXPECT_EQ(colors.GetSize(), 2);
}

TEST(EngineTables, ImageEncodersByExactMimeType) {
  for (LPCSTR pszMime : {"image/bmp", "image/jpeg", "image/gif", "image/tiff", "image/png"}) {
    CLSID clsid = {};
    // The result is the encoder's index, so 0 is a success and only a negative value means
    // failure.
    EXPECT_GE(FindImageEncoder(pszMime, &clsid), 0) << pszMime;
  }
  CLSID a = {}, b = {};
  EXPECT_NE(FindImageEncoder("image/png", &a), FindImageEncoder("image/bmp", &b));
  EXPECT_NE(std::memcmp(&a, &b, sizeof(CLSID)), 0);
  CLSID untouched = {};
  // The match is on case and full length: a prefix, a longer name and null all give -1, and a
  // failed call leaves the caller's CLSID as it was.
  EXPECT_EQ(FindImageEncoder("image/PNG", &untouched), -1);
  EXPECT_EQ(FindImageEncoder("image/pn", &untouched), -1);
  EXPECT_EQ(FindImageEncoder("image/pngx", &untouched), -1);
  EXPECT_EQ(FindImageEncoder(nullptr, &untouched), -1);
  const CLSID zero = {};
  EXPECT_EQ(std::memcmp(&untouched, &zero, sizeof(CLSID)), 0);
}

// ---- Owner view, slide defaults ----

class CTestView : public CView {
 public:
  // Needed only because CView declares OnDraw pure virtual; nothing is drawn here.
  void OnDraw(CDC*) override {}
};

TEST(EngineOwner, ModifiedFlagReachesTheViewsDocument) {
  CDocument doc;
  doc.m_bAutoDelete = FALSE;  // the document lives on the stack here
  CTestView view;
  doc.AddView(&view);
  {
    // The inner scope ends the engine before the view it was given is detached and destroyed.
    CTolvex engine(&view, 0, 0, 100, 100);
    engine.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.IsModified());
    engine.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(engine.GetStatusBar(), nullptr);
  }
  // Detached while both objects still exist. MFC lets a document delete itself when its last view
  // goes, which the cleared flag above prevents for this stack object.
  doc.RemoveView(&view);
  CPelmora lone;
  lone.SetModifiedFlag(TRUE);  // nothing to tell, nothing happens
}

TEST(EngineOwner, ObjectsReachTheEngineThroughTheModelsInterface) {
  CPelmora engine;
  CParaPaibanArea child;
  // Setting the parent pointer is enough: GetDocument climbs the parents until one answers as an
  // engine, and the orphan below, with no parent, gets null.
  child.m_pParent = &engine;
  CDocumentEngine* pDocument = child.GetDocument();
  ASSERT_EQ(pDocument, static_cast<CDocumentEngine*>(&engine));
  EXPECT_EQ(pDocument->GetRootArea(), &engine);
  EXPECT_EQ(static_cast<CDrawObject&>(engine).AsEngine(), pDocument);
  CParaPaibanArea orphan;
  EXPECT_EQ(orphan.GetDocument(), nullptr);
}

TEST(EngineOwner, TheStatusBarIsTheInstalledHooksOneWhileThereIsAMainWindow) {
  CRecordingStatusBar bar;
  CRecordingUiHooks hooks;
  hooks.pStatusBar = &bar;
  // Returns the hooks installed before, which are put back at the end because both the bar and the
  // hooks are locals.
  CEngineUiHooks* pOld = SetEngineUiHooks(&hooks);
  CPelmora engine;
  CDialogPelmora dialog;
  EXPECT_EQ(engine.GetStatusBar(), nullptr);  // no main window
  {
    // A CWinApp registers itself as the running application, which is how the engine finds the
    // main window without being told of it.
    CWinApp app("status");
    CWnd main;
    app.m_pMainWnd = &main;
    EXPECT_EQ(engine.GetStatusBar(), &bar);
    // The dialog engine reports no status bar even with the same hooks and main window in place.
    EXPECT_EQ(dialog.GetStatusBar(), nullptr);
    SetEngineUiHooks(nullptr);
    EXPECT_EQ(engine.GetStatusBar(), nullptr);
    // The window is destroyed before app, being declared later, so the pointer is cleared first
    // and does not dangle.
    app.m_pMainWnd = nullptr;
  }
  SetEngineUiHooks(pOld);
}

TEST(EngineOwner, SlideDefaultsComeFromTheEngine) {
  CPelmora engine;
  engine.GetPageSetup().SetSlideMode(2);
  engine.GetPageSetup().SetSlideSeconds(7);
  tagSlidePageInfo info;
  // The info record is filled from the page setup, whose values differ from the starting mode 1
  // and 0 seconds so that a default cannot pass.
  engine.GetDefaultSlideSetting(info);
  EXPECT_EQ(info.nMode, 2);
  EXPECT_EQ(info.nDelay, 7);
}

// ---- The dialog engine ----

TEST(DialogEngine, OnePageAsWideAsTheWindowWithoutGaps) {
  CDialogPelmora engine(nullptr, 0, 0, 960, 500);
  // The page takes its width from the client area: 960 pixels * 2540 / 96 = 25400.
  EXPECT_EQ(engine.GetPageSetup().GetPageWidth(), 25400);
  // A height this large keeps the text on a single page, so no page break falls into a dialog.
  EXPECT_EQ(engine.GetPageSetup().GetPageHeight(), 0x40000000);
  EXPECT_EQ(engine.GetView().GetPageSideGap(), 0);
  EXPECT_EQ(engine.GetView().GetPageGap(), 0);
  EXPECT_EQ(engine.GetPageSetup().GetLeftMargin(), 0);
  EXPECT_EQ(engine.GetPageSetup().GetRightMargin(), 0);
  EXPECT_EQ(engine.GetPageSetup().GetTopMargin(), 0);
  EXPECT_EQ(engine.GetPageSetup().GetBottomMargin(), 0);
  EXPECT_EQ(engine.GetView().GetHScroll(), 0);
  EXPECT_EQ(engine.GetView().GetVScroll(), 0);
  EXPECT_EQ(engine.GetVertRulerWidth(), 0);
  EXPECT_EQ(engine.GetHorzRulerHeight(), 0);
  // The dialog engine does not scroll after the caret and reports so with FALSE.
  EXPECT_FALSE(engine.ScrollToCaret());
  EXPECT_EQ(engine.GetStatusBar(), nullptr);
  // Without margins and gaps the conversion is the bare scale, 96 pixels for 2540 on both axes.
  EXPECT_EQ(engine.DocToCanvasX(2540), 96);
  EXPECT_EQ(engine.DocToCanvasY(2540), 96);
  engine.GetView().SetClientRect(CRect(0, 0, 480, 500));
  // The layout pass brings the page width into line with the new client width: 480 pixels give
  // 12700.
  engine.RecalcLayout();
  EXPECT_EQ(engine.GetPageSetup().GetPageWidth(), 12700);
}

}  // namespace

}  // namespace engine_test
