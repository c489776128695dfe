// The pages of the dimension marks, header and footer boxes, magnetic fields, meters and
// analytic definitions in a sheet on the desktop through the SDL2 backend, one picture per page
// for a person to look at. Needs TAVERIX_TEST_SDL=1 and a display; it runs in a process of its
// own.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/tolvex.h"
#include "tests/support/platform/win/desktop_tests.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertyheaderfooter.h"
#include "objects/geometry/headerfooterbox.h"
#include "platform/controls/commctrl.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"
#include "objects/constructions/dimensionmark.h"
#include "analytic_curves.h"
#include "meter_page_objects.h"
#include "objects/physics/magneticcirclefield.h"
#include "objects/physics/magneticfield.h"

namespace objectpages_sdl_test {

namespace {

using namespace proptest;

// The object's sheet on the screen on its page nPage, the steps run on that page, and its picture.
void Shot(CDrawObject& object, const char* pszName, const std::function<void(CWnd*)>& onPage = nullptr, int nPage = 0) {
  // The sheet is built on the caller's object, which must therefore outlive this call; the callers
  // keep theirs in locals or in a document that lives until the test ends.
  CDlgProperty sheet(&object);
  // Clears the Help flag and adds the one that hides Apply, leaving the other header flags as the
  // constructor set them. The flags must be changed before Create, which builds the buttons from
  // them.
  sheet.m_psh.dwFlags = (sheet.m_psh.dwFlags & ~PSH_HASHELP) | PSH_NOAPPLYNOW;
  // Create makes the sheet modeless, so control comes back here while it is open. A failed ASSERT
  // returns from Shot alone, and the test goes on to its next picture.
  ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE));
  sheet.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // A property page normally gets its window only when first activated, so a later page has to be
  // active before onPage looks for controls on it.
  if (nPage != 0) sheet.SetActivePage(nPage);
  // With no modal loop running, messages are handled only while pumped here; this lets the sheet
  // finish opening before the steps act on it.
  testsupport::PumpMessagesFor(200);
  if (onPage) onPage(sheet.GetPage(nPage));
  // Repaints the sheet with all its children, so the picture shows what the steps changed.
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  testsupport::PumpMessagesFor(300);
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/" + pszName;
  cairo_surface_t* screen = win::ComposeScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(cairo_surface_write_to_png(screen, png.c_str()), CAIRO_STATUS_SUCCESS);
  printf("screenshot: %s\n", png.c_str());
  // The sheet is closed and its closing messages drained before the next Shot puts another at the
  // same place.
  sheet.DestroyWindow();
  testsupport::PumpMessagesFor(100);
}

// SendMessage returns only after the button has handled the click, so the work its handler does
// directly is finished when this returns.
void Click(CWnd* pPage, int nId) { SendMessageA(GetDlgItem(pPage->GetSafeHwnd(), nId), BM_CLICK, 0, 0); }

// A defined curve of the kind on a default coordinate system.
template <class TCurve, class TRecord>
void ShotCurve(const TRecord& record, const char* pszName) {
  // TCurve has to be named by the caller, while TRecord is deduced from the argument. The record
  // is applied before Shot, so the sheet opens on a curve that is already defined.
  CCurveOnSystem on(new TCurve);
  on.Define(record);
  Shot(on.curve(), pszName);
}

template <class TCurve, class TRecord>
void ShotFormula(const TRecord& record, const char* pszName, const std::function<void(CWnd*)>& onPage = nullptr) {
  // Differs from ShotCurve only in passing on steps to run on the open page.
  CCurveOnSystem on(new TCurve);
  on.Define(record);
  Shot(on.curve(), pszName, onPage);
}

TEST(PropertySheetSdl, TheMeasuringAndAnalyticPages) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  // A missing or empty bus address is replaced by a socket path that is not expected to exist, so
  // a D-Bus connection fails instead of looking for a session bus; an address already set is kept.
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  // Set before the window system starts, replacing any value inherited from the environment.
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  // The name is compared as well as the pointer, because a backend other than SDL2 may be running;
  // GTEST_FAIL then leaves the test before any sheet is made.
  if (!win::CurrentBackend() || std::string(win::CurrentBackend()->Name()) != "sdl")
    GTEST_FAIL() << "no SDL2 window system: no display, or another backend started earlier in this process";
  InitCommonControls();

  CDrawObject_Geometry_Dimension_Horz mark;
  mark.m_nPlacement = 1;
  mark.m_nTextPosition = 2;
  mark.m_arrDistances[DIMENSION_GAP] = 50;
  Shot(mark, "sdl_page_dimension.png");

  CTolvex doc(nullptr, 0, 0, 800, 600);
  // Every level first gets 255, then the first two get 0 and 1, so just these two differ from the
  // rest. The style list must hold at least two levels.
  for (CItemDescr& level : doc.GetStyles().LevelItems()) level.m_nKind = 255;
  doc.GetStyles().LevelItems()[0].m_nKind = 0;
  doc.GetStyles().LevelItems()[1].m_nKind = 1;
  auto* pBox = new CDrawObject_Geometry_HeaderFooterBox;
  pBox->m_pParent = &doc;
  doc.m_arrFrontObjects.Add(pBox);
  pBox->m_bRelatedToHeading = 1;
  Shot(*pBox, "sdl_page_header_footer.png");

  CDrawObject_Physics_MagneticField_In field;
  field.m_nSpacing = 500;
  Shot(field, "sdl_page_magnetic_field.png");
  CDrawObject_Physics_MagneticCircleField_In circle;
  circle.m_nKind = 1;
  circle.m_nMarkSize = 25;
  circle.m_nSpacing = 500;
  Shot(circle, "sdl_page_magnetic_circle_field.png");
  CDrawObject_Physics_Electrics_ArcMeter arc;
  SetUpArcMeter(arc);
  Shot(arc, "sdl_page_meter_arc.png");
  CDrawObject_Physics_Electrics_Meter_Dial dial;
  SetUpDial(dial);
  // The null steps argument is there only to reach the page number, as this sheet is pictured on a
  // page other than its first.
  Shot(dial, "sdl_page_meter_dial.png", nullptr, kDialPage);

  CAnalyticPointPageRecord point;
  point.m_dX = 1;
  point.m_dY = 2;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_Point>(point, "sdl_page_analytic_point.png");
  CAnalyticLinePageRecord line;
  line.m_nForm = 3;
  line.m_dP1 = line.m_dP2 = 1;
  line.m_dXFrom = line.m_dYFrom = -5;
  line.m_dXTo = line.m_dYTo = 5;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_Line>(line, "sdl_page_analytic_line.png");
  CAnalyticParabolaPageRecord parabola;
  parabola.m_nForm = 2;
  parabola.m_dP3 = 1;
  parabola.m_dFrom = -5;
  parabola.m_dTo = 5;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_Parabola>(parabola, "sdl_page_analytic_parabola.png");
  CAnalyticEllipsePageRecord ellipse;
  ellipse.m_dA = 4;
  ellipse.m_dB = 2;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_Ellipse>(ellipse, "sdl_page_analytic_ellipse.png");
  CAnalyticHyperbolaPageRecord hyperbola;
  hyperbola.m_nForm = 1;
  hyperbola.m_dA = hyperbola.m_dB = 1;
  hyperbola.m_dFrom = -5;
  hyperbola.m_dTo = 5;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_Hyperbola>(hyperbola, "sdl_page_analytic_hyperbola.png");
  CAnalyticExpLogPageRecord expLog;
  expLog.m_nForm = 0;
  expLog.m_dCoefficient = expLog.m_dK = 1;
  // The base is e, to fifteen decimals.
  expLog.m_dBase = 2.718281828459045;
  expLog.m_dFrom = -2;
  expLog.m_dTo = 2;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_ExpLog>(expLog, "sdl_page_analytic_explog.png");
  CAnalyticSinCosPageRecord sine;
  sine.m_nForm = 1;
  sine.m_bPiUnits = 1;
  sine.m_dA = sine.m_dF = 1;
  // In units of pi the end is 2 * pi, one full period of a plain sine.
  sine.m_dTo = 2;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_SinCos>(sine, "sdl_page_analytic_sincos.png");
  CAnalyticArcsinArccosPageRecord arcsine;
  arcsine.m_nForm = 0;
  arcsine.m_bPiUnits = 1;
  // From -1 to 1 is the whole domain of arcsine.
  arcsine.m_dFrom = -1;
  arcsine.m_dTo = 1;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_AsinAcos>(arcsine, "sdl_page_analytic_arcsin.png");
  CAnalyticTgCtgPageRecord tangent;
  tangent.m_nForm = 1;
  tangent.m_bPiUnits = 1;
  tangent.m_dFrom = -5;
  tangent.m_dTo = 5;
  // In units of pi this is -pi/2 to pi/2, the single branch of the tangent between two
  // neighbouring asymptotes.
  tangent.m_dPeriodFrom = -0.5;
  tangent.m_dPeriodTo = 0.5;
  ShotCurve<CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg>(tangent, "sdl_page_analytic_tangent.png");

  CAnalyticFormulaPageRecord function;
  function.m_nForm = 0;
  function.m_dFrom = -3;
  function.m_dTo = 3;
  // Over the range the values run from 3.5 at x = -3 down to -1 at x = 0 and back to 3.5 at x = 3.
  function.m_strFormula = "x * x / 2 - 1";
  ShotFormula<CDrawObject_Geometry_Analytic_Define_Digital_Curve>(
      function, "sdl_page_analytic_function.png",
      [](CWnd* p) { Click(p, CPropertyGeometryAnalyticCurve::IDC_PREVIEW); });
  CAnalyticFormulaPageRecord polar;
  polar.m_nForm = 0;
  polar.m_bPiUnits = 1;
  polar.m_dFrom = 0;
  polar.m_dTo = 2;
  // The formula itself multiplies w by pi, so w counts in units of pi: w = 0 gives 2, and w = 1/3
  // gives 2 * cos(pi) = -2.
  polar.m_strFormula = "2 * cos(3 * w * 3.14159265)";
  ShotFormula<CDrawObject_Geometry_Analytic_Define_Polar_Curve>(
      polar, "sdl_page_analytic_polar.png", [](CWnd* p) { Click(p, CPropertyGeometryAnalyticCurve::IDC_PREVIEW); });
  CAnalyticParametricPageRecord parametric;
  parametric.m_dFrom = 0;
  // Slightly more than 2 * pi (about 6.283), so the curve closes: it starts at (2, 0), passes (0,
  // 0) near t = 1.57 and returns to its start.
  parametric.m_dTo = 6.3;
  parametric.m_strX = "2 * cos(t)";
  parametric.m_strY = "sin(2 * t)";
  ShotFormula<CDrawObject_Geometry_Analytic_Define_Equation_Curve>(
      parametric, "sdl_page_analytic_parametric.png",
      [](CWnd* p) { Click(p, CPropertyGeometryAnalyticCurve::IDC_PREVIEW); });
}

}  // namespace

}  // namespace objectpages_sdl_test
