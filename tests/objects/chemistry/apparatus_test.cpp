// Every laboratory apparatus: what the type-id table makes (class, size, width limit, level
// point), its pages, its property chunks through save and reload with values other than the
// defaults, a body without its own chunk, and a sheet taken back untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/apparatuspagerecords.h"
#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/chemistry/beaker.h"
#include "objects/chemistry/burners.h"
#include "objects/chemistry/condenser.h"
#include "objects/chemistry/dishes.h"
#include "objects/chemistry/elementelectron.h"
#include "objects/chemistry/ironstand.h"
#include "objects/chemistry/kipp.h"
#include "objects/chemistry/pipes.h"
#include "objects/chemistry/rods.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/seedcorpus.h"

namespace apparatus_test {

namespace {

using testsupport::PropertyTags;
using testsupport::SavedBody;

struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};
struct CPlugPage : CObject, CPlugPageRecord {};
struct CRatioPage : CObject, CRatioPageRecord {};
struct CSideJawsPage : CObject, CSideJawsPageRecord {};
struct CRubberPage : CObject, CRubberPageRecord {};
struct CRubber2Page : CObject, CRubber2PageRecord {};
struct CPipeSizePage : CObject, CPipeSizePageRecord {};
struct CDryTubePage : CObject, CDryTubePageRecord {};
struct CElicitationPage : CObject, CElicitationPageRecord {};
struct CGauzePage : CObject, CAsbestineNetPageRecord {};
struct CFontPage : CObject, CFontPageRecord {};
struct CElementPage : CObject, CElementDefinePageRecord {};

// A page record of the page class, filled with values unlike any default (varied by the
// page's index so that two pages of one kind differ).
std::unique_ptr<CObject> ChangedPage(const char* pszClass, int i) {
  // The argument becomes a std::string so that the tests below compare characters; == between two
  // char pointers would compare addresses.
  const std::string s = pszClass;
  if (s == "CPropertyLine") {
    auto p = std::make_unique<CLinePage>();
    // The index keeps two line pages of one object apart: page 0 gets 0xFF102030 and width 40,
    // page 1 gets 0xFF102031 and width 41. If an object stored one page's values in the other's
    // place, equal values would hide it.
    p->m_LineStyle.m_crColor = 0xFF102030 + i;
    p->m_LineStyle.m_nWidth = (WORD)(40 + i);
    p->m_LineStyle.m_nDash = 2;
    return p;
  }
  if (s == "CPropertyFill") {
    auto p = std::make_unique<CFillPage>();
    p->m_FillStyle.m_crColor = 0xFF4080C0 + i;
    p->m_FillStyle.m_crBackColor = 0xFF00FF00;
    p->m_FillStyle.m_nHatch = (BYTE)(5 + i);
    p->m_FillStyle.m_nKind = FILL_KIND_HATCH;
    return p;
  }
  if (s == "CPropertyRotate") {
    auto p = std::make_unique<CAnglePage>();
    p->m_dDegrees = 30;
    return p;
  }
  if (s == "CPropertyPlug") {
    // A switch has only two values, so no fixed one is unlike the default of every class that
    // shows this page. The record leaves here as constructed, and ChangeEveryPage reads the
    // object's value into it and inverts that.
    auto p = std::make_unique<CPlugPage>();
    return p;  // filled by flipping the object's own value
  }
  if (s == "CPropertyRatio") {
    auto p = std::make_unique<CRatioPage>();
    p->m_dRatio = 0.45;
    return p;
  }
  if (s == "CPropertyTestTubeSideJaws") {
    auto p = std::make_unique<CSideJawsPage>();
    p->m_bStopper = 1;
    p->m_dLengthRatio = 0.123;
    p->m_dRadiusRatio = 0.3;
    return p;
  }
  if (s == "CPropertyRubberDefine") {
    auto p = std::make_unique<CRubberPage>();
    p->m_bStart = 1;
    p->m_bEnd = 1;
    return p;
  }
  if (s == "CPropertyRubber2Define") {
    auto p = std::make_unique<CRubber2Page>();
    p->m_bStart = 1;
    p->m_bMiddle = 1;
    return p;
  }
  if (s == "CPropertyStraightPipeDefine") {
    auto p = std::make_unique<CPipeSizePage>();
    p->m_dPipeRadius = 2;
    p->m_dRubberRadius = 3.5;
    p->m_dRubberLength = 7.25;
    return p;
  }
  if (s == "CPropertyDryTubeDefine") {
    auto p = std::make_unique<CDryTubePage>();
    return p;  // filled by flipping the object's own values
  }
  if (s == "CPropertyElicitationCom") {
    auto p = std::make_unique<CElicitationPage>();
    return p;  // filled by flipping the object's own values
  }
  if (s == "CPropertyAsbestineNet") {
    auto p = std::make_unique<CGauzePage>();
    p->m_dSize = 2.75;
    return p;
  }
  if (s == "CPropertyFont") {
    auto p = std::make_unique<CFontPage>();
    p->m_Font.m_nSize = (WORD)(300 + i);
    p->m_Font.m_crColor = 0xFF0000FF;
    p->m_Font.m_lf.lfWeight = 700;
    return p;
  }
  if (s == "CPropertyElementDefine") {
    auto p = std::make_unique<CElementPage>();
    p->m_strSymbol = "Na";
    p->m_strLowerLeft = "11";
    p->m_strUpperLeft = "23";
    p->m_strUpperRight = "+";
    p->m_nShells = 3;
    // Three shells are in use, and 2 + 8 + 1 = 11 agrees with the lower left number. All seven
    // entries are copied, so the four beyond the third shell are 0 whatever the record started
    // with.
    const int counts[7] = {2, 8, 1, 0, 0, 0, 0};
    std::copy(counts, counts + 7, p->m_arrOccupation);
    return p;
  }
  // A null result marks a class name with no branch above. ChangeEveryPage asserts against it, so
  // a new page class needs its branch here before an apparatus that shows it can be tested.
  return nullptr;
}

// A page of the class as the object fills it.
std::unique_ptr<CObject> BlankPage(const char* pszClass) {
  // The values set by ChangedPage serve only as a starting state that GetPropertyData writes over.
  // Two blank pages of one class start equal, so a field the object does not fill cannot make them
  // differ.
  std::unique_ptr<CObject> p = ChangedPage(pszClass, 0);
  return p;
}

// One row of expectations for a freshly made object. The captions stand in page order and the
// chunk tags in saved order, as both are compared as whole vectors. The last tag is the class's
// own chunk and those before it come from its base; the tests that cut or extend the property list
// depend on this. An empty chunk list means that the class saves no property chunks.
struct Apparatus {
  int nType;
  const char* pszClass;
  int nPoints, nWidth, nHeight;
  double dLimit;
  std::vector<UINT> captions;
  std::vector<WORD> chunks;
};

// This must stay above kApparatus: objects of one source file are initialised in the order of
// their definitions, and both Vessel and the rows copy from this vector.
const std::vector<UINT> kVessel = {9810, 9811, 9808, 9809, 9803};
// Appends the further captions after the five common ones, so Vessel({9812, 9813}) gives 9810,
// 9811, 9808, 9809, 9803, 9812, 9813. The order counts, since it is compared with the order of the
// object's pages.
std::vector<UINT> Vessel(std::initializer_list<UINT> more) {
  std::vector<UINT> v = kVessel;
  v.insert(v.end(), more);
  return v;
}

// A row's position is part of the seeds, so new rows belong at the end; one put in the middle
// would make the first byte of later seeds pick another class. The position is stored in one byte,
// which limits the table to 256 rows.
const Apparatus kApparatus[] = {
    {4001, "CDrawObject_Chemistry_Beaker", 5, 2500, 3000, 2.0, kVessel, {2710}},
    {4002, "CDrawObject_Chemistry_Conical_Flask", 5, 2500, 3000, 1.0, Vessel({9812, 9813, 9815}), {2710, 2730}},
    {4003, "CDrawObject_Chemistry_Rochered_Flask", 5, 1500, 3000, 0.8, Vessel({9812, 9813, 9815}), {2710, 2730}},
    {4004, "CDrawObject_Chemistry_Bunsen_Flask", 5, 1500, 3000, 0.8, Vessel({9812, 9813, 9815}), {2710, 2730}},
    {4005, "CDrawObject_Chemistry_Distillation_Flask", 5, 1500, 3000, 0.65, Vessel({9812, 9813, 9815}), {2710, 2730}},
    {4006,
     "CDrawObject_Chemistry_Gas_Collecting_Vessel",
     5,
     1500,
     3000,
     0.95,
     Vessel({9812, 9813, 9815}),
     {2710, 2730}},
    {4007, "CDrawObject_Chemistry_Measuring_Flask", 5, 1500, 3000, 0.65, Vessel({9812, 9813}), {2710, 2740}},
    {4008, "CDrawObject_Chemistry_Measuring_Tube", 5, 1000, 3000, 2.0, kVessel, {2710}},
    {4009, "CDrawObject_Chemistry_Reagent_Bottle", 5, 1800, 3000, 1.0, kVessel, {2710}},
    {4010, "CDrawObject_Chemistry_Water_Channel", 5, 5000, 3000, 5.0, kVessel, {2710}},
    {4101, "CDrawObject_Chemistry_Test_Tube", 5, 600, 3000, 0.4, Vessel({9812, 9813}), {2710, 2720}},
    {4102, "CDrawObject_Chemistry_Pipette", 5, 400, 1500, 0.5, Vessel({9814}), {2710, 2750}},
    {4103, "CDrawObject_Chemistry_Reagent_Burette", 5, 400, 1500, 0.5, Vessel({9814}), {2710, 2750}},
    {4104, "CDrawObject_Chemistry_Acid_Buret", 5, 300, 6000, 0.15, Vessel({9816}), {2710, 2760}},
    {4105, "CDrawObject_Chemistry_Base_Buret", 5, 300, 6000, 0.15, Vessel({9816}), {2710, 2760}},
    {4106, "CDrawObject_Chemistry_Drying_Tube", 4, 1000, 3000, 0.6, {9810, 9811, 9808, 9803, 9813, 9817, 9812}, {2770}},
    {4108, "CDrawObject_Chemistry_Acuti_Tube2", 4, 2000, 1000, 0.0, {9810, 9811, 9808, 9803, 9812, 9813}, {2780}},
    {4109, "CDrawObject_Chemistry_Connecting_Pipe", 4, 2500, 300, 0.0, {9810, 9808, 9813, 9803}, {2790}},
    {4110, "CDrawObject_Chemistry_Straight_Pipe", 2, 2000, 100, 0.0, {9810, 9808, 9818, 9819, 9820}, {2800}},
    {4111, "CDrawObject_Chemistry_Curved_Pipe1", 3, 2000, 3000, 0.0, {9810, 9808, 9818, 9819, 9820}, {2800}},
    {4112, "CDrawObject_Chemistry_Curved_Pipe2", 5, 2000, 3000, 0.0, {9810, 9808, 9818, 9819, 9820}, {2800}},
    {4113, "CDrawObject_Chemistry_Test_Tube_SideJaws", 5, 600, 3000, 0.4, Vessel({9812, 9813}), {2710, 2720, 2890}},
    {4201, "CDrawObject_Chemistry_Tundish", 5, 1500, 3000, 1.0, kVessel, {2710}},
    {4202, "CDrawObject_Chemistry_Tundish_Matrass", 5, 1200, 3000, 0.8, kVessel, {2710}},
    {4203, "CDrawObject_Chemistry_Tundish_Division", 5, 1000, 3000, 0.4, Vessel({9812, 9813, 9843}), {2710, 2810}},
    {4204, "CDrawObject_Chemistry_Tundish_Cone", 5, 600, 3000, 0.3, Vessel({9812, 9813, 9843}), {2710, 2810}},
    {4301, "CDrawObject_Chemistry_Hob_Desk", 8, 3000, 4000, 0.0, {9810, 9821, 9822}, {2820}},
    {4302, "CDrawObject_Chemistry_Alcohol_Burner", 5, 1500, 1500, 2.0, Vessel({9823, 9842}), {2710, 2830}},
    {4303, "CDrawObject_Chemistry_Alcohol_Blowtorch", 5, 1800, 3000, 2.0, kVessel, {2710}},
    {4304, "CDrawObject_Chemistry_Elicitation", 6, 1980, 3330, 22.0 / 37.0, Vessel({9813, 9827, 9819}), {2710, 2840}},
    {4305, "CDrawObject_Chemistry_Prolong", 4, 2500, 1000, 0.0, {9810, 9808, 9824, 9813, 9812, 9803}, {2850}},
    {4306, "CDrawObject_Chemistry_Thermometer", 4, 0, 2000, 0.0, {9810, 9808, 9809, 9841}, {2700, 2860}},
    {4307, "CDrawObject_Chemistry_Iron_Clamp", 6, 1000, 300, 0.0, {9810, 9808, 9803, 9825}, {2870}},
    {4308,
     "CDrawObject_Chemistry_Iron_Ring_Asbestine_Net",
     6,
     2000,
     300,
     0.0,
     {9810, 9808, 9803, 9825, 9826, 9812},
     {2870, 2880}},
    {4309, "CDrawObject_Chemistry_Test_Tube_Clamp", 4, 1500, 1000, 0.0, {9810, 9811, 9808, 9803}, {2700}},
    {4310, "CDrawObject_Chemistry_Rubber_Tube_Clamp", 4, 500, 1000, 0.0, {9810, 9811, 9808, 9803}, {2700}},
    {4311, "CDrawObject_Chemistry_Stirring_Rod", 4, 500, 3000, 0.0, {9810, 9811, 9808}, {2700}},
    {4312, "CDrawObject_Chemistry_Blaze1", 4, 600, 900, 0.0, {9810, 9831, 9832, 9833, 9803}, {2900}},
    {4313, "CDrawObject_Chemistry_Blaze2", 4, 600, 900, 0.0, {9810, 9829, 9830, 9831, 9832, 9833, 9803}, {2910}},
    {4314, "CDrawObject_Chemistry_Blowtorch_Blaze", 4, 600, 900, 0.0, {9810, 9808, 9803}, {}},
    {4315, "CDrawObject_Chemistry_Water_Drop", 4, 600, 600, 0.0, {9810, 9811, 9808, 9803}, {2700}},
    {4401, "CDrawObject_Chemistry_Burning_Spoon", 4, 600, 3000, 0.0, {9810, 9808, 9803}, {}},
    {4402, "CDrawObject_Chemistry_Drug_Spoon", 4, 2500, 3000, 0.0, {9810, 9808, 9803}, {}},
    {4403, "CDrawObject_Chemistry_Flume", 4, 3000, 2000, 0.0, {9810, 9811, 9808, 9803}, {2700}},
    {4404, "CDrawObject_Chemistry_Evaporation_Dish", 4, 2500, 1000, 0.0, {9810, 9808, 9803}, {}},
    {4405, "CDrawObject_Chemistry_Surface_Dish", 4, 3000, 1000, 0.0, {9810, 9808, 9803}, {}},
    {4501, "CDrawObject_Chemistry_Element_Electron", 4, 2000, 4000, 0.0, {9835, 9836, 9837, 9838, 9839, 9840}, {2930}},
    // The first jet tube, on the stirring rod (after the others: seeds start with the index).
    {4107, "CDrawObject_Chemistry_Acuti_Tube1", 4, 1500, 1000, 0.0, {9810, 9811, 9808}, {2700}},
};

// The cast gives null when the type table returns nothing or an object that is not a
// CGeometryObject. The type table test asserts this for every row, and the other tests use the
// result directly.
std::unique_ptr<CGeometryObject> Make(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

// Two parallel lists: entry i of each describes page i, the same index that GetPropertyData and
// SetPropertyData take.
struct Pages {
  std::vector<std::string> classes;
  std::vector<UINT> captions;
};

// The page class of a caption (the editor's pages are not linked here): the apparatus lists
// each page under its own caption, and the custom and parts pages differ by apparatus.
std::string PageClassOf(int nType, UINT nCaption) {
  // The caption alone settles most pages, while 9812 and 9819 need the type as well: 9812 is the
  // dry tube page on 4106, the gauze page on 4308 and the plug page on 4002.
  switch (nCaption) {
    case 9810:
    case 9811:
    case 9823:
    case 9826:
    case 9835:
    case 9836:
    case 9841: return "CPropertyLine";
    case 9837:
    case 9838:
    case 9839: return "CPropertyFont";
    case 9840: return "CPropertyElementDefine";
    case 9803: return "CPropertyRotate";
    case 9815: return "CPropertyRatio";
    case 9812:
      return nType == 4113   ? "CPropertyTestTubeSideJaws"
             : nType == 4106 ? "CPropertyDryTubeDefine"
             : nType == 4308 ? "CPropertyAsbestineNet"
                             : "CPropertyPlug";
    case 9819:
      return nType == 4304   ? "CPropertyElicitationCom"
             : nType == 4112 ? "CPropertyRubber2Define"
                             : "CPropertyRubberDefine";
    case 9820: return "CPropertyStraightPipeDefine";
    // Every caption not named above counts as a fill page, 9808 and 9813 among them. A new caption
    // of another kind therefore needs its own case, or the object would be handed a fill record
    // for it.
    default: return "CPropertyFill";
  }
}

Pages PagesOf(CGeometryObject& o) {
  // The object writes into these arrays without being told their size, so 16 is the most pages a
  // class may have here. The longest rows of the table list eight.
  CRuntimeClass* classes[16] = {};
  UINT captions[16] = {};
  // The returned count says how many entries were filled. The runtime classes are received because
  // the call needs a place for them, but the names come from PageClassOf.
  const int n = o.GetPropertyPages(classes, captions);
  Pages p;
  for (int i = 0; i < n; ++i) {
    p.classes.push_back(PageClassOf(o.GetObjectType(), captions[i]));
    p.captions.push_back(captions[i]);
  }
  return p;
}

// Each page taken from the object, changed to values unlike its defaults (switch pages
// flipped) and handed back.
void ChangeEveryPage(CGeometryObject& o) {
  // The pages are listed once before anything changes, so the indices used in the loop do not
  // depend on the values being set.
  const Pages pages = PagesOf(o);
  for (size_t i = 0; i < pages.classes.size(); ++i) {
    SCOPED_TRACE(pages.classes[i]);
    std::unique_ptr<CObject> page = ChangedPage(pages.classes[i].c_str(), (int)i);
    // A failed ASSERT leaves only this helper; the calling test records the failure and goes on
    // with the pages after this one unchanged.
    ASSERT_NE(page, nullptr) << "a page class the test knows";
    const std::string& s = pages.classes[i];
    // These pages start from the object's own values, since the opposite of the current state is
    // the only change a switch allows. It follows that a second ChangeEveryPage on the same object
    // would turn the switches back.
    if (s == "CPropertyPlug" || s == "CPropertyDryTubeDefine" || s == "CPropertyElicitationCom") {
      o.GetPropertyData((int)i, page.get());
      // The page has one record base, so at most one of these three casts succeeds and the others
      // give null and are passed over.
      if (auto* p = dynamic_cast<CPlugPageRecord*>(page.get())) p->m_bStopper = !p->m_bStopper;
      if (auto* p = dynamic_cast<CDryTubePageRecord*>(page.get())) {
        p->m_bStopper = !p->m_bStopper;
        p->m_bDesiccant = !p->m_bDesiccant;
      }
      if (auto* p = dynamic_cast<CElicitationPageRecord*>(page.get())) {
        p->m_bGrains = !p->m_bGrains;
        p->m_bDeliveryTube = !p->m_bDeliveryTube;
        p->m_bBottomStopper = !p->m_bBottomStopper;
      }
    }
    EXPECT_TRUE(o.SetPropertyData((int)i, page.get()));
  }
}

// Runs over untouched objects, so a failure here points to a constructor or to the page and chunk
// lists, before the later tests build on them.
TEST(ApparatusTest, TheTypeTableMakesEveryApparatusWithItsSizeLimitAndPages) {
  for (const Apparatus& a : kApparatus) {
    SCOPED_TRACE(a.pszClass);
    auto p = Make(a.nType);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, a.pszClass);
    EXPECT_EQ(p->GetObjectType(), a.nType);
    ASSERT_EQ(p->GetPointCount(), a.nPoints);
    EXPECT_EQ(p->m_nWidth, a.nWidth);
    EXPECT_EQ(p->m_nHeight, a.nHeight);
    EXPECT_DOUBLE_EQ(p->GetMaxAspectRatio(), a.dLimit);
    const Pages pages = PagesOf(*p);
    // Comparing whole vectors checks the number and the order of the pages as well as their
    // captions.
    EXPECT_EQ(pages.captions, a.captions);
    EXPECT_EQ(PropertyTags(*p), a.chunks);
    // A seed of fuzz_lab_apparatus: the first byte picks the class in this table's order.
    std::vector<BYTE> seed{(BYTE)(&a - kApparatus)};
    const std::vector<BYTE> body = SavedBody(*p);
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_lab_apparatus_seeds", std::string("apparatus_") + std::to_string(a.nType), seed);
  }
}

TEST(ApparatusTest, TheSecondFamilyWithItsHandlesMovedGivesFuzzSeeds) {
  for (const Apparatus& a : kApparatus) {
    // Keeps the types from 4301 up and, from the lower numbers, 4107 alone, which is built on the
    // stirring rod of the second family. Each row kept has at least four points, so the loop below
    // runs at least twice.
    if (a.nType < 4301 && a.nType != 4107) continue;
    SCOPED_TRACE(a.pszClass);
    auto p = Make(a.nType);
    geomtest::CGeomTestEngine engine(0.05);
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(p.get(), 1000, 1000);
    // Each adjust handle moved, then a corner.
    p->MakeAbsolutePoints();
    // Runs from the last handle down to 2 and leaves out 0 and 1. The arguments depend on the
    // handle, so each one gets a different move: handle 7 gets (110, -300), handle 3 gets (-50,
    // -180) and handle 2 gets (-90, -150).
    for (int h = p->GetPointCount() - 1; h >= 2; --h) {
      // The drag state has to name the handle before MoveHandle is called, as the call itself
      // passes only the state and the two coordinates.
      engine.m_drag.m_nHandle = h;
      p->MoveHandle(engine.m_drag, -170 + 40 * h, -90 - 30 * h);
    }
    // Closes the bracket opened by MakeAbsolutePoints: the moves work on the absolute points, and
    // these must be carried back before the body is saved.
    p->ApplyAbsolutePoints();
    std::vector<BYTE> seed{(BYTE)(&a - kApparatus)};
    const std::vector<BYTE> body = SavedBody(*p);
    EXPECT_NE(body, SavedBody(*Make(a.nType))) << "the handles moved";
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_lab_apparatus_seeds", std::string("moved_") + std::to_string(a.nType), seed);
  }
}

TEST(ApparatusTest, VesselsStartWithTheirLevelAFifthOfTheirHeightUpFunnelsAFifthDown) {
  for (const Apparatus& a : kApparatus) {
    // The empty test has to come first, because front() of an empty vector is undefined. The rest
    // of the condition keeps only classes whose property list begins with the vessel chunk, and
    // these have the level as point 4.
    if (a.chunks.empty() || a.chunks.front() != VESSEL_CHUNK) continue;
    SCOPED_TRACE(a.pszClass);
    auto p = Make(a.nType);
    const bool bFunnel = a.nType >= 4201 && a.nType <= 4204;
    EXPECT_EQ(p->m_pPoints[4].x, a.nWidth / 2);
    // The gas generator's reservoir level stands lower, at 7/8 of its height.
    EXPECT_EQ(p->m_pPoints[4].y, a.nType == 4304 ? 7 * a.nHeight / 8 : bFunnel ? a.nHeight / 5 : 4 * a.nHeight / 5);
  }
}

TEST(ApparatusTest, EveryApparatusKeepsChangedPagesThroughSaveAndReloadAsItsOwnType) {
  for (const Apparatus& a : kApparatus) {
    SCOPED_TRACE(a.pszClass);
    auto p = Make(a.nType);
    const std::vector<BYTE> before = SavedBody(*p);
    ChangeEveryPage(*p);
    // Without this check the test could pass on an object that ignored its pages, since two
    // default bodies are equal as well.
    EXPECT_NE(SavedBody(*p), before) << "the pages changed the object";
    const std::vector<BYTE> bytes = SavedBody(*p);
    auto q = Make(a.nType);
    CMemFile f;
    f.Write(bytes.data(), (UINT)bytes.size());
    // Writing leaves the position at the end of the file, so loading has to start from a rewound
    // one.
    f.SeekToBegin();
    q->Load(&f);
    EXPECT_EQ(q->GetObjectType(), a.nType);
    // Saving the reloaded object must give the same bytes, which covers every stored value at once
    // without naming the fields of each class.
    EXPECT_EQ(SavedBody(*q), bytes);
    // Every page shows the same values on the reloaded object.
    const Pages pages = PagesOf(*p);
    for (size_t i = 0; i < pages.classes.size(); ++i) {
      std::unique_ptr<CObject> x = BlankPage(pages.classes[i].c_str()), y = BlankPage(pages.classes[i].c_str());
      p->GetPropertyData((int)i, x.get());
      q->GetPropertyData((int)i, y.get());
      // The records have no common comparison, so each is applied to a fresh object of the type
      // and the two saved bodies are compared. Equal bodies mean that both objects showed the same
      // values on this page.
      std::unique_ptr<CGeometryObject> px = Make(a.nType), py = Make(a.nType);
      px->SetPropertyData((int)i, x.get());
      py->SetPropertyData((int)i, y.get());
      EXPECT_EQ(SavedBody(*px), SavedBody(*py)) << "page " << i;
    }
    // A copy holds the same.
    auto c = Make(a.nType);
    c->CopyFrom(p.get());
    EXPECT_EQ(SavedBody(*c), bytes) << "CopyFrom";
  }
}

TEST(ApparatusTest, UntouchedPagesLeaveEveryApparatusByteForByte) {
  for (const Apparatus& a : kApparatus) {
    SCOPED_TRACE(a.pszClass);
    auto p = Make(a.nType);
    // The pages are changed first so that the stored values differ from the defaults. On a default
    // object, a page that fell back to a default when handed back would go unnoticed.
    ChangeEveryPage(*p);
    const std::vector<BYTE> before = SavedBody(*p);
    const Pages pages = PagesOf(*p);
    for (size_t i = 0; i < pages.classes.size(); ++i) {
      std::unique_ptr<CObject> page = BlankPage(pages.classes[i].c_str());
      p->GetPropertyData((int)i, page.get());
      EXPECT_TRUE(p->SetPropertyData((int)i, page.get()));
    }
    // Compared once after all pages have been handed back, so a page that disturbs another page's
    // values is caught too.
    EXPECT_EQ(SavedBody(*p), before);
  }
}

// The property list's bytes and the offset of its last chunk (the class's own).
struct PropertyList {
  std::vector<BYTE> bytes;
  // Stays 0 for an object without chunks, whose list is empty.
  size_t nLastChunk = 0;
};
PropertyList PropertiesOf(const CDrawObject& o) {
  CMemFile f;
  o.SaveProperties(&f);
  PropertyList list;
  list.bytes.resize((size_t)f.GetLength());
  f.SeekToBegin();
  // An empty list is not read, as there is no buffer to read into.
  if (!list.bytes.empty()) f.Read(list.bytes.data(), (UINT)list.bytes.size());
  // Each chunk is a 2-byte tag, a 4-byte length and that many bytes, so the step is 6 plus the
  // length: a chunk with three bytes of data moves on by 9. The loop ends when no whole header is
  // left, and nLastChunk then holds the start of the last chunk met.
  for (size_t at = 0; at + 6 <= list.bytes.size();) {
    list.nLastChunk = at;
    DWORD nLen = 0;
    // The length lies 2 bytes into the chunk, where a DWORD need not be aligned, so it is copied
    // out rather than read through a cast pointer.
    std::memcpy(&nLen, &list.bytes[at + 2], 4);
    at += 6 + nLen;
  }
  return list;
}

// The object's body with its property list replaced; the property chunk's length (the 4 bytes
// before the list) follows.
std::vector<BYTE> WithProperties(const CDrawObject& o, const std::vector<BYTE>& props) {
  // The object must save at least one chunk. An empty list would be found at offset 0, with no
  // length field before it, which is why the callers skip rows without chunks.
  std::vector<BYTE> body = SavedBody(o);
  const std::vector<BYTE> all = PropertiesOf(o).bytes;
  auto at = std::search(body.begin(), body.end(), all.begin(), all.end());
  EXPECT_NE(at, body.end());
  // Kept as an offset because erase and insert invalidate the iterator, while the place is needed
  // again for the insertion and the length.
  const size_t nOffset = (size_t)(at - body.begin());
  body.erase(at, at + (std::ptrdiff_t)all.size());
  body.insert(body.begin() + (std::ptrdiff_t)nOffset, props.begin(), props.end());
  DWORD nLen = 0;
  std::memcpy(&nLen, &body[nOffset - 4], 4);
  // The length is corrected by the difference in size rather than recomputed: a list that grows by
  // a chunk of 9 bytes raises it by 9. If it kept its old value, the loader would look for the end
  // of the list in the wrong place.
  nLen = nLen - (DWORD)all.size() + (DWORD)props.size();
  std::memcpy(&body[nOffset - 4], &nLen, 4);
  return body;
}

// The object is made fresh, so whatever the body does not set shows the constructor's value; the
// test of missing chunks rests on this.
std::unique_ptr<CGeometryObject> LoadBody(int nType, const std::vector<BYTE>& body) {
  auto q = Make(nType);
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  q->Load(&f);
  return q;
}

TEST(ApparatusTest, ABodyWithoutTheClassChunkLoadsTheDefaults) {
  for (const Apparatus& a : kApparatus) {
    // Classes without property chunks have nothing to cut off, and WithProperties cannot place a
    // list for them.
    if (a.chunks.empty()) continue;
    SCOPED_TRACE(a.pszClass);
    auto fresh = Make(a.nType);
    auto p = Make(a.nType);
    ChangeEveryPage(*p);
    // The changed object's body with only the chunks of its base (all but its last one) gives
    // the class's own defaults back.
    const PropertyList list = PropertiesOf(*p);
    // Everything before the last chunk. For a conical flask with chunks 2710 and 2730 this is
    // chunk 2710; for a beaker, which has 2710 alone, it is empty and the object is loaded from an
    // empty list.
    const std::vector<BYTE> base(list.bytes.begin(), list.bytes.begin() + (std::ptrdiff_t)list.nLastChunk);
    auto q = LoadBody(a.nType, WithProperties(*p, base));
    // The iron stand's chunk repeats the outline, which the geometry's body keeps as well.
    fresh->m_LineStyle = p->m_LineStyle;
    // The class's own chunk is the default's; the base's (when there is one) the changed one.
    const std::vector<BYTE> own = PropertiesOf(*q).bytes, want = PropertiesOf(*fresh).bytes;
    // Both lists are split at the same offset, which holds because the base chunks are as long in
    // a changed object as in a default one. A base chunk whose length varied with its values would
    // need its own split point.
    EXPECT_EQ(std::vector<BYTE>(own.begin() + (std::ptrdiff_t)base.size(), own.end()),
              std::vector<BYTE>(want.begin() + (std::ptrdiff_t)base.size(), want.end()));
    EXPECT_EQ(std::vector<BYTE>(own.begin(), own.begin() + (std::ptrdiff_t)base.size()), base);
  }
}

TEST(ApparatusTest, AnUnknownChunkBeforeTheClassChunkIsSkippedFlaggedAndTheRestRead) {
  for (const Apparatus& a : kApparatus) {
    if (a.chunks.empty()) continue;
    SCOPED_TRACE(a.pszClass);
    auto p = Make(a.nType);
    ChangeEveryPage(*p);
    PropertyList list = PropertiesOf(*p);
    // Tag 2999 with three bytes, between the base's chunks and the class's own.
    const BYTE unknown[] = {0xB7, 0x0B, 3, 0, 0, 0, 1, 2, 3};
    // Inserted at the start of the last chunk, which moves that chunk 9 bytes on. A loader that
    // stopped at the unknown tag, or skipped it by a wrong length, would lose the class's own
    // values.
    list.bytes.insert(list.bytes.begin() + (std::ptrdiff_t)list.nLastChunk, std::begin(unknown), std::end(unknown));
    // The flag is global and may still be set from an earlier load, so it is cleared before the
    // load under test and again after the check, to leave later tests a clean start.
    g_bUnknownContent = 0;
    auto q = LoadBody(a.nType, WithProperties(*p, list.bytes));
    EXPECT_EQ(g_bUnknownContent, 1);
    g_bUnknownContent = 0;
    // Equal bodies also show that the unknown chunk is not written back when the object is saved.
    EXPECT_EQ(SavedBody(*q), SavedBody(*p)) << "the chunks before and after it are read";
  }
}

// The background colour has to be 0xFFFFFFFF in every fill compared, and the hatch is 0 unless the
// caller names one, so a solid fill with a leftover hatch number does not match.
bool SameFill(const tagFillStyle& f, BYTE nKind, DWORD crColor, BYTE nHatch = 0) {
  return f.m_nKind == nKind && f.m_crColor == crColor && f.m_nHatch == nHatch && f.m_crBackColor == 0xFFFFFFFF;
}

TEST(ApparatusTest, TheSecondFamilyStartsWithItsRecordDefaults) {
  constexpr BYTE S = FILL_KIND_SOLID, X = FILL_KIND_HATCH;
  const CDrawObject_Chemistry_Hob_Desk hob;
  EXPECT_TRUE(SameFill(hob.m_RodFill, S, 0xFFFFFFFF) && SameFill(hob.m_BaseFill, S, 0xFFFFFFFF));
  // The expected points are fractions of the default size of 3000 x 4000: 1500 is half the width
  // and 3600 nine tenths of the height, so they change with the size in the table.
  EXPECT_EQ(hob.m_pPoints[4].x, 1500);
  EXPECT_EQ(hob.m_pPoints[4].y, 3600);
  EXPECT_EQ(hob.m_pPoints[6].x, 660);
  EXPECT_EQ(hob.m_pPoints[6].y, 1200);
  EXPECT_EQ(hob.m_pPoints[7].y, 1800);
  const CDrawObject_Chemistry_Alcohol_Burner burner;
  EXPECT_TRUE(SameFill(burner.m_WickFill, X, 0xFF000000, 3));
  EXPECT_TRUE(burner.m_WickLine.IsEqual(tagLineStyle()));
  const CDrawObject_Chemistry_Elicitation kipp;
  EXPECT_TRUE(SameFill(kipp.m_StopperFill, S, 0xFF808080));
  EXPECT_TRUE(SameFill(kipp.m_GranuleFill, X, 0xFF000000, 47));
  // The sum is 3 only when all three switches start at 1; ChangeEveryPage therefore turns them
  // off.
  EXPECT_EQ(kipp.m_bGranules + kipp.m_bDeliveryTube + kipp.m_bBottomStopper, 3);
  EXPECT_EQ(kipp.m_pPoints[5].y, 3330 / 4);
  const CDrawObject_Chemistry_Prolong condenser;
  EXPECT_TRUE(SameFill(condenser.m_FillStyle, X, 0xFF000000, 3));
  EXPECT_TRUE(SameFill(condenser.m_SteamPipeFill, S, 0xFFFFFFFF));
  EXPECT_TRUE(SameFill(condenser.m_StopperFill, S, 0xFF808080));
  EXPECT_EQ(condenser.m_bStoppers, 1);
  const CDrawObject_Chemistry_Thermometer thermometer;
  EXPECT_TRUE(SameFill(thermometer.m_LiquidFill, S, 0xFF808080));
  const CDrawObject_Chemistry_Iron_Ring_Asbestine_Net ring;
  EXPECT_TRUE(SameFill(ring.m_ClampFill, S, 0xFF808080));
  EXPECT_EQ(ring.m_dMeshWidth, 1.6);
  EXPECT_EQ(ring.m_pPoints[4].y, 100);
  // The plain clamp has its point 4 at 0, where the ring with the gauze, which shares the clamp's
  // chunk, has it at 100.
  EXPECT_EQ(CDrawObject_Chemistry_Iron_Clamp().m_pPoints[4].y, 0);
  const CDrawObject_Chemistry_Blaze2 blaze;
  for (const tagFillStyle& f : blaze.m_ZoneFills) EXPECT_TRUE(SameFill(f, S, 0xFFFFFFFF));
  EXPECT_EQ(blaze.m_LineStyle.m_crColor, 0xFFFF0000u);
  EXPECT_EQ(CDrawObject_Chemistry_Blaze1().m_LineStyle.m_crColor, 0xFFFF0000u);
  const CDrawObject_Chemistry_Blowtorch_Blaze torch;
  EXPECT_TRUE(SameFill(torch.m_FillStyle, S, 0xFFFFFFFF));
  EXPECT_EQ(torch.m_LineStyle.m_crColor, 0xFFFF0000u);
  const CDrawObject_Chemistry_Water_Drop drop;
  EXPECT_EQ(drop.m_LineStyle.m_crColor, 0xFF0000FFu);
  EXPECT_EQ(drop.m_ShadingStyle.m_crColor, 0xFF0000FFu);
  // The rod's width handles a thirtieth of its length off the middle of its axis.
  const CDrawObject_Chemistry_Stirring_Rod rod;
  // Coordinates that add up to the width and the height put the two handles symmetrically about
  // the middle, (250, 1500).
  EXPECT_EQ(rod.m_pPoints[2].x + rod.m_pPoints[3].x, 500);
  EXPECT_EQ(rod.m_pPoints[2].y + rod.m_pPoints[3].y, 3000);
  // The rod's length is the diagonal, hypot(500, 3000) = 3041.4, and a thirtieth of it is 101.4.
  // The tolerance of 1.5 allows for handles stored in whole units.
  EXPECT_NEAR(std::hypot(rod.m_pPoints[2].x - 250.0, rod.m_pPoints[2].y - 1500.0), std::hypot(500, 3000) / 30, 1.5);
  const CDrawObject_Chemistry_Element_Electron element;
  EXPECT_STREQ((LPCSTR)element.m_strSymbol, "Fe");
  EXPECT_EQ(element.m_nShells, 4);
  // Index 2 is the third shell: iron's electrons are spread 2, 8, 14, 2.
  EXPECT_EQ(element.m_arrElectrons[2], 14);
  EXPECT_STREQ(element.m_SymbolFont.m_lf.lfFaceName, "Times New Roman");
  EXPECT_EQ(element.m_SymbolFont.m_lf.lfCharSet, 0);
  EXPECT_EQ(element.m_SymbolFont.m_nSize, 240);
  EXPECT_EQ(element.m_LabelFont.m_nSize, 200);
  EXPECT_EQ(element.m_NumberFont.m_nSize, 160);
}

TEST(ApparatusTest, NoMemberAnswersASiblingsTypeAndTheRodPassesForAVessel) {
  std::map<int, std::string> seen;
  for (const Apparatus& a : kApparatus) {
    auto p = Make(a.nType);
    // emplace leaves an existing entry alone and reports false, so a class that inherits
    // GetObjectType from a sibling without overriding it fails here under its own name.
    EXPECT_TRUE(seen.emplace(p->GetObjectType(), a.pszClass).second) << a.pszClass << " answers a taken id";
  }
  // The rod's record names the vessel base; its C++ type is no vessel.
  for (int nType : {4311, 4306}) {
    auto p = Make(nType);
    // IsKindOf follows the runtime class records while dynamic_cast follows the C++ inheritance,
    // and for the rod and the thermometer the two disagree. Code that finds a vessel by IsKindOf
    // must not go on to a static_cast to the beaker class, as the object has no such part.
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CDrawObject_Chemistry_Beaker)));
    EXPECT_EQ(dynamic_cast<CDrawObject_Chemistry_Beaker*>(p.get()), nullptr);
  }
}

}  // namespace

}  // namespace apparatus_test
