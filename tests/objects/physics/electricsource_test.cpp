// The two-terminal circuit symbols and letter meters: what the type-id table makes, their chunks
// through save and reload, the type pages' values both ways, the integer geometry of their
// drawing, their handles and every handle drag rule, and a drawing of every kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/electricsource.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace electricsource_test {

namespace {

using testsupport::PropertyTags;
using testsupport::Reloaded;
using testsupport::SavedBody;

using Source = CDrawObject_Physics_Electrics_Source;
using Meter = CDrawObject_Physics_Electrics_Meter_Ampere;

// Pages without a window: CObject plus the record's fields, so a test can pass the address
// straight to SetPropertyData and GetPropertyData and read the values back.
struct CSourcePage : CObject, CElectricsSourcePageRecord {};
struct CMeterPage : CObject, CElectricsMeterPageRecord {};
struct CLinePage : CObject, CLinePageRecord {};

// Ownership goes to the unique_ptr. The cast gives null for an object that is not a Source; the
// meters come through it too, since they derive from Source.
std::unique_ptr<Source> Make(int nType) {
  return std::unique_ptr<Source>(dynamic_cast<Source*>(CreateObjectByTypeId(nType)));
}

// Starts a new drag state for each call, with only the handle set; dx and dy are the offset from
// the handle's position. The outcome is read from m_pWorkPoints, while m_pPoints keeps the old
// shape until ApplyAbsolutePoints.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

double Dist(const POINT& a, const POINT& b) { return Distance(a.x, a.y, b.x, b.y); }

// A symbol on the axis from (0, 1000) up to (1000, 0), its body 283 long and 283 high about
// (500, 500).
void MakeSlanted(Source& s) {
  // P0 and P1 are the terminals, P2 and P3 the body's ends on the axis, P4 and P5 its edges across
  // the axis, and P6 the centre. Every point on this axis has x + y = 1000, which the slanted drag
  // checks rely on. These are stored points, so callers fill them before Place.
  const POINT p[7] = {{0, 1000}, {1000, 0}, {400, 600}, {600, 400}, {400, 400}, {600, 600}, {500, 500}};
  for (int i = 0; i < 7; ++i) s.m_pPoints[i] = p[i];
}

TEST(ElectricSourceTest, TheTypeTableMakesEveryMemberWithItsConstruction) {
  // w and ht are the full extent of the symbol, x2 and x3 where its body starts and ends along the
  // axis. pszLetters is null for a symbol that is not a meter.
  struct Case {
    int nType;
    const char* pszClass;
    int w, ht, nKind, x2, x3;
    const char* pszLetters;
  } cases[] = {
      {3501, "CDrawObject_Physics_Electrics_Source", 1800, 600, -2, 600, 1200, nullptr},
      {3502, "CDrawObject_Physics_Electrics_Light", 1800, 450, 10, 675, 1125, nullptr},
      {3503, "CDrawObject_Physics_Electrics_Resistance", 1800, 300, 1, 600, 1200, nullptr},
      {3504, "CDrawObject_Physics_Electrics_Glide_Resistance", 1800, 600, 2, 600, 1200, nullptr},
      {3505, "CDrawObject_Physics_Electrics_Spinner_Resistance", 1800, 600, 3, 600, 1200, nullptr},
      {3507, "CDrawObject_Physics_Electrics_Capacitance", 1200, 500, 4, 450, 750, nullptr},
      {3508, "CDrawObject_Physics_Electrics_Variable_Capacitor", 1200, 500, 5, 450, 750, nullptr},
      {3509, "CDrawObject_Physics_Electrics_Electrolytic_Capacitor", 1200, 500, 6, 450, 750, nullptr},
      {3510, "CDrawObject_Physics_Electrics_Diode", 1200, 500, 7, 450, 750, nullptr},
      {3513, "CDrawObject_Physics_Electrics_Switch_On", 1200, 500, 8, 400, 800, nullptr},
      {3514, "CDrawObject_Physics_Electrics_Switch_Off", 1200, 500, 9, 400, 800, nullptr},
      {3518, "CDrawObject_Physics_Electrics_Fuse", 1800, 450, 11, 600, 1200, nullptr},
      {3591, "CDrawObject_Physics_Electrics_Meter_Ampere", 1800, 450, 10, 675, 1125, "A"},
      {3592, "CDrawObject_Physics_Electrics_Meter_MillAmpere", 1800, 450, 10, 675, 1125, "mA"},
      {3593, "CDrawObject_Physics_Electrics_Meter_MicroAmpere", 1800, 450, 10, 675, 1125, "uA"},
      {3594, "CDrawObject_Physics_Electrics_Meter_Volt", 1800, 450, 10, 675, 1125, "V"},
      {3595, "CDrawObject_Physics_Electrics_Meter_Motor", 1800, 450, 10, 675, 1125, "M"},
  };
  // The loop variable has to stay a reference: &c - cases below yields the row's index, which a
  // copy would not. Inserting a row in the middle changes the first byte of the seeds of all rows
  // after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszClass);
    auto p = Make(c.nType);
    ASSERT_NE(p, nullptr);
    // A seed of fuzz_circuits, whose first byte picks the class in this table's order.
    std::vector<BYTE> seed{(BYTE)(&c - cases)};
    const std::vector<BYTE> body = SavedBody(*p);
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_circuits_seeds", std::string("symbol_") + std::to_string(c.nType), seed);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    EXPECT_EQ(p->m_nKind, c.nKind);
    ASSERT_EQ(p->GetPointCount(), 7);
    const POINT* q = p->m_pPoints;
    const int y = c.ht / 2, x = c.w / 2;
    // The leads run at half height and the body is centred. For 1800 x 600 with the body from 600
    // to 1200 this gives terminals (0, 300) and (1800, 300), edges (900, 0) and (900, 600), and
    // centre (900, 300).
    const POINT want[7] = {{0, y}, {c.w, y}, {c.x2, y}, {c.x3, y}, {x, 0}, {x, c.ht}, {x, y}};
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(q[i].x, want[i].x) << "P" << i;
      EXPECT_EQ(q[i].y, want[i].y) << "P" << i;
    }
    auto* m = dynamic_cast<Meter*>(p.get());
    EXPECT_EQ(m != nullptr, c.pszLetters != nullptr);
    if (m != nullptr) {
      // For a one-letter meter the second byte is the literal's own terminator, so "A" is compared
      // as 'A', 0. "mA" fills both bytes and leaves no terminator, hence memcmp and not a string
      // compare.
      char want2[2] = {c.pszLetters[0], c.pszLetters[1]};
      EXPECT_EQ(std::memcmp(m->m_szLetters, want2, 2), 0);
    }
    // The line page comes second, after the type page of the family.
    CRuntimeClass* pages[4] = {};
    UINT captions[4] = {};
    ASSERT_EQ(p->GetPropertyPages(pages, captions), 2);
    EXPECT_EQ(captions[0], 9846u);
    EXPECT_EQ(captions[1], 9801u);
  }
}

TEST(ElectricSourceTest, KindsAndLettersSurviveSaveAndReloadByteForByte) {
  // The kind is saved as one signed byte. Negative values fail if it is read back unsigned, and
  // 127, the largest a signed char holds, fails if the value is clamped to a smaller range.
  for (int nKind : {-10, -3, -1, 0, 1, 2, 5, 9, 10, 11, 12, 127}) {
    SCOPED_TRACE(nKind);
    auto p = Make(3503);
    p->m_nKind = (signed char)nKind;
    EXPECT_EQ(PropertyTags(*p), std::vector<WORD>{ELECTRICS_CHUNK_KIND});
    auto q = Reloaded(*p);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_nKind, nKind);
    EXPECT_EQ(q->GetObjectType(), 3503) << "a symbol turned into another keeps its type id";
  }
  for (const char* psz : {"A", "mA", "\xA6\xB8", ""}) {
    SCOPED_TRACE(psz);
    Meter m;
    // Clearing first gives the shorter strings their zero tail, since memcpy copies only strlen
    // bytes. No string in the list may be longer than two bytes.
    std::memset(m.m_szLetters, 0, 2);
    std::memcpy(m.m_szLetters, psz, std::strlen(psz));
    EXPECT_EQ(PropertyTags(m), std::vector<WORD>{ELECTRICS_CHUNK_LETTERS}) << "never the kind chunk";
    auto q = Reloaded(m);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::memcmp(q->m_szLetters, m.m_szLetters, 2), 0);
    // The kind is not in the meter's chunks, so after a reload it can only come from construction.
    EXPECT_EQ(q->m_nKind, ELECTRICS_LAMP);
  }
}

// A return of 0 means the chunk was refused and 1 that it was taken. The file holds two bytes,
// enough for either chunk's length, so a refusal cannot be due to a lack of data.
TEST(ElectricSourceTest, EachClassTakesOnlyItsOwnChunk) {
  CMemFile f;
  CChunkWriter::WriteU8(&f, 5);
  CChunkWriter::WriteU8(&f, 0);
  f.SeekToBegin();
  CDrawObject_Physics_Electrics_Resistance r;
  Meter m;
  EXPECT_EQ(m.LoadProperty(&f, ELECTRICS_CHUNK_KIND, 1), 0);
  EXPECT_EQ(r.LoadProperty(&f, ELECTRICS_CHUNK_LETTERS, 2), 0);
  EXPECT_EQ(r.LoadProperty(&f, 2040, 1), 0);
  EXPECT_EQ(f.GetPosition(), 0u) << "a chunk not taken is not read";
  // Picks up the 5 at the front of the file, which works only because the refused calls above left
  // the position at 0.
  EXPECT_EQ(r.LoadProperty(&f, ELECTRICS_CHUNK_KIND, 1), 1);
  EXPECT_EQ(r.m_nKind, 5);
}

TEST(ElectricSourceTest, AStoredSymbolWithFewerThanSevenPointsIsDamaged) {
  // The point count lies in the geometry body: cut the symbol to six points before saving.
  for (int nType : {3501, 3591}) {
    SCOPED_TRACE(nType);
    auto p = Make(nType);
    p->SetPointCount(6);
    // Both point arrays get plain values, so the count of six is the only unusual thing about the
    // saved body.
    for (int i = 0; i < 6; ++i) p->m_pPoints[i] = p->m_pWorkPoints[i] = POINT{i * 100, 0};
    const std::vector<BYTE> b = SavedBody(*p);
    auto q = Make(nType);
    CMemFile f;
    f.Write(b.data(), (UINT)b.size());
    f.SeekToBegin();
    // The load has to throw, not return a symbol short of points, because the drawing and drag
    // code indexes up to P6. MFC exceptions are thrown by pointer, so the handler reads the cause
    // first and then frees the object with Delete.
    try {
      q->Load(&f);
      ADD_FAILURE() << "loaded";
    } catch (CFileException* e) {
      EXPECT_EQ(e->m_cause, FILE_ERROR_DAMAGED);
      e->Delete();
    }
  }
}

TEST(ElectricSourceTest, TheTypePageChoicesMapToTheKindBothWays) {
  // Radios 0 to 10 give kind = radio + 1. Radio 11 is the battery and gives kind = -cells, so 10
  // cells become -10 and the 0 choice becomes kind 0. For the other radios the cell count carries
  // no information and reads back as 2.
  struct Case {
    int nPart, nCells, nKind;
  } cases[] = {
      {0, 2, 1}, {1, 2, 2}, {2, 2, 3},  {3, 2, 4},   {4, 2, 5},  {5, 2, 6},   {6, 2, 7},
      {7, 2, 8}, {8, 2, 9}, {9, 2, 10}, {10, 2, 11}, {11, 0, 0}, {11, 1, -1}, {11, 10, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radio " << c.nPart << " combo " << c.nCells);
    CDrawObject_Physics_Electrics_Resistance r;
    CSourcePage page;
    page.m_nPart = c.nPart;
    page.m_nCells = c.nCells;
    EXPECT_EQ(r.SetPropertyData(ELECTRICS_PAGE_TYPE, &page), 1);
    EXPECT_EQ(r.m_nKind, c.nKind);
    CSourcePage back;
    r.GetPropertyData(ELECTRICS_PAGE_TYPE, &back);
    EXPECT_EQ(back.m_nPart, c.nPart);
    EXPECT_EQ(back.m_nCells, c.nCells);
    EXPECT_EQ(r.GetObjectType(), 3503);
  }
  // The second page is the line page.
  CDrawObject_Physics_Electrics_Resistance r;
  CLinePage line;
  // Starting from the resistor's own style means that only the width and the colour differ from
  // what it already has.
  line.m_LineStyle = r.m_LineStyle;
  line.m_LineStyle.m_nWidth = 77;
  line.m_LineStyle.m_crColor = 0xFF123456;
  EXPECT_EQ(r.SetPropertyData(ELECTRICS_PAGE_LINE, &line), 1);
  EXPECT_EQ(r.m_LineStyle.m_nWidth, 77);
  CLinePage lineBack;
  r.GetPropertyData(ELECTRICS_PAGE_LINE, &lineBack);
  EXPECT_EQ(lineBack.m_LineStyle.m_crColor, 0xFF123456u);
}

TEST(ElectricSourceTest, TheMeterPageChoicesMapToTheLettersBothWays) {
  // Radios 0 to 4 stand for fixed letters and ignore the text; radio 5 takes the letters from the
  // text, at most two bytes. Reading back fills the text for radio 5 alone. Empty letters belong
  // to radio 5 as well, so a meter with no letters survives the round trip.
  struct Case {
    int nRadio;
    const char* pszText;
    const char letters[2];
  } cases[] = {
      {0, "", {'A', 0}},  {1, "", {'m', 'A'}}, {2, "", {'u', 'A'}},
      {3, "", {'V', 0}},  {4, "", {'M', 0}},   {5, "\xA6\xB8", {'\xA6', '\xB8'}},
      {5, "W", {'W', 0}}, {5, "", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radio " << c.nRadio << " text " << c.pszText);
    Meter m;
    CMeterPage page;
    page.m_nKind = c.nRadio;
    page.m_strSymbol = c.pszText;
    EXPECT_EQ(m.SetPropertyData(ELECTRICS_PAGE_TYPE, &page), 1);
    EXPECT_EQ(std::memcmp(m.m_szLetters, c.letters, 2), 0);
    CMeterPage back;
    m.GetPropertyData(ELECTRICS_PAGE_TYPE, &back);
    EXPECT_EQ(back.m_nKind, c.nRadio);
    EXPECT_STREQ((LPCSTR)back.m_strSymbol, c.nRadio == 5 ? c.pszText : "");
  }
}

TEST(ElectricSourceTest, MeterLettersAreSizedByTheirBytes) {
  // A body diagonal of 101.9 pixels: half of 101 is 50.
  struct Case {
    const char letters[2];
    int nHeight;
  } cases[] = {{{'A', 0}, 50}, {{'\xA6', '\xB8'}, 45}, {{'m', 'A'}, 35}};
  // The last two rows both have two bytes and yet give 45 and 35, so the height depends on which
  // bytes they are and not just on how many.
  for (const Case& c : cases) EXPECT_EQ(Meter::LetterHeight(c.letters, 101.9), c.nHeight);
}

TEST(ElectricSourceTest, BatteryCellsStepAlongTheBody) {
  // The cell count is minus the kind and a signed char reaches down to -128, so 128 entries hold
  // the largest battery a symbol can store. L receives the long plates and S the short ones.
  POINT L[128], S[128];
  const POINT D2{10, 20}, D3{310, 20};
  // A new source: two cells, step (D3 - D2) / 3.
  ASSERT_EQ(ElectricsBatteryCells(-2, D2, D3, L, S), 2);
  EXPECT_EQ(L[0].x, 10);
  EXPECT_EQ(S[0].x, 110);
  EXPECT_EQ(L[1].x, 210);
  EXPECT_EQ(S[1].x, 310);
  // The pack: three cells with step / 5 (the middle one is drawn as dots).
  ASSERT_EQ(ElectricsBatteryCells(0, D2, D3, L, S), 3);
  EXPECT_EQ(L[1].x, 130);
  EXPECT_EQ(S[1].x, 190);
  EXPECT_EQ(L[2].x, 250);
  EXPECT_EQ(S[2].x, 310);
  // One cell: its short plate is on D3.
  ASSERT_EQ(ElectricsBatteryCells(-1, D2, D3, L, S), 1);
  EXPECT_EQ(L[0].x, D2.x);
  EXPECT_EQ(S[0].x, D3.x);
  EXPECT_EQ(S[0].y, D3.y);
  // A slanted battery truncates each coordinate.
  ASSERT_EQ(ElectricsBatteryCells(-2, POINT{0, 0}, POINT{100, -50}, L, S), 2);
  EXPECT_EQ(S[0].x, 33);
  // -50 / 3 is -16.67, cut towards zero to -16 and not floored to -17.
  EXPECT_EQ(S[0].y, -16);
  EXPECT_EQ(L[1].x, 66);
  // The cut comes after the multiplication: 2 * -50 / 3 is -33, whereas two steps of an already
  // cut -16 would give -32.
  EXPECT_EQ(L[1].y, -33);
}

TEST(ElectricSourceTest, BodyPointsAreTruncatedAveragesOfTheCorners) {
  const POINT A{0, 0}, B{1, 101}, C{301, 100}, D{300, -1};
  // un/ud is the fraction of the way from A to D, and vn/vd the fraction from that edge towards B
  // and C. Either may lie outside 0 to 1, as 3/2 and -1/2 do here, to reach points beyond the
  // body. The weighted sum is divided once, towards zero: in the third row y is -3 / 2 = -1.
  struct Case {
    int un, ud, vn, vd;
    POINT want;
  } cases[] = {
      {1, 1, 3, 4, {(3 * 301 + 300) / 4, (3 * 100 - 1) / 4}},  // (3C + D) / 4
      {1, 3, 0, 1, {(0 + 300) / 3, (0 - 1) / 3}},              // (2A + D) / 3
      {3, 2, 0, 1, {(900 - 0) / 2, (-3 - 0) / 2}},             // (3D - A) / 2
      {-1, 2, 1, 1, {(3 * 1 - 301) / 2, (303 - 100) / 2}},     // (3B - C) / 2
  };
  for (const Case& c : cases) {
    const POINT p = ElectricsBodyPoint(A, B, C, D, c.un, c.ud, c.vn, c.vd);
    EXPECT_EQ(p.x, c.want.x) << c.un << "/" << c.ud << ", " << c.vn << "/" << c.vd;
    EXPECT_EQ(p.y, c.want.y) << c.un << "/" << c.ud << ", " << c.vn << "/" << c.vd;
  }
}

TEST(ElectricSourceTest, TheLampCrossEndsOnTheCircleOfASquareBody) {
  const POINT A{0, 0}, B{0, 200}, C{200, 200}, D{200, 0};
  double v[8];
  ElectricsLampCross(A, B, C, D, v);
  // The diagonal is 282.84, and 282.84 * 0.7071 * 0.5 = 100: half the side, which is the radius of
  // the circle that just fits in the body.
  const double r = 200 * std::sqrt(2.0) * 0.7071067811865476 * 0.5;
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(std::hypot(v[2 * i] - 100, v[2 * i + 1] - 100), r, 1e-6) << i;
  // v holds four x, y pairs, two for each segment. The first segment is told by its x growing from
  // A to C, the second by its y falling from B at 200 to D at 0.
  EXPECT_LT(v[0], v[2]) << "the first segment runs from A towards C";
  EXPECT_GT(v[5], v[7]) << "the second from B towards D";
}

TEST(ElectricSourceTest, ShortenedLeadsOfferOnlyTheTerminals) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_Electrics_Resistance r;
  engine.Place(&r, 1000, 1000);
  CArray<CPoint, CPoint> handles;
  EXPECT_EQ(r.GetHandlePoints(&handles), 7);
  // Leads of 1800 - 1600 = 200 in all: no longer more than 2 mm.
  r.m_pPoints[2].x = 100;
  r.m_pPoints[3].x = 1700;
  ASSERT_EQ(r.GetHandlePoints(&handles), 2);
  EXPECT_EQ(handles[0], CPoint(r.m_pPoints[0]));
  EXPECT_EQ(handles[1], CPoint(r.m_pPoints[1]));
  // One unit less makes the leads 100 + 101 = 201, just over the limit, so the body handles come
  // back. The limit itself, 200, still counts as too short.
  r.m_pPoints[3].x = 1699;
  EXPECT_EQ(r.GetHandlePoints(&handles), 7);
}

// Length, half-height and centre ratio of the working body.
struct BodyMeasure {
  // P6 must not lie on P1, or the ratio has no finite value. The distances carry no sign, so the
  // ratio does not tell on which side of a terminal the centre lies.
  explicit BodyMeasure(const POINT* w)
      : dLength(Dist(w[2], w[3])), dHeight(Dist(w[4], w[6])), dRatio(Dist(w[0], w[6]) / Dist(w[6], w[1])) {}
  double dLength, dHeight, dRatio;
};

TEST(ElectricSourceTest, ATerminalDraggedUpTurnsTheBodyKeepingItsSizeAndPlace) {
  geomtest::CGeomTestEngine engine;
  Source s;  // 1800 x 600, body 600 long, centred
  engine.Place(&s, 1000, 1000);
  // Move the centre off the middle first so the ratio is not 1.
  s.m_pPoints[2].x -= 300;
  s.m_pPoints[3].x -= 300;
  s.m_pPoints[4].x -= 300;
  s.m_pPoints[5].x -= 300;
  s.m_pPoints[6].x -= 300;
  // Place has already worked out the absolute points, so they must be rebuilt from the edited
  // stored ones before they are measured.
  s.MakeAbsolutePoints();
  const BodyMeasure before(s.m_pWorkPoints);
  // P1 goes straight above P0: the axis turns vertical, pointing up.
  Drag(s, 1, -1800, -1800);
  const POINT* w = s.m_pWorkPoints;
  EXPECT_EQ(w[1].x, w[0].x);
  const BodyMeasure after(w);
  EXPECT_NEAR(after.dLength, before.dLength, 2.0);
  EXPECT_NEAR(after.dHeight, before.dHeight, 1.0);
  EXPECT_NEAR(after.dRatio, before.dRatio, 0.01);
  EXPECT_NEAR(w[6].x, w[0].x, 1);
  EXPECT_NEAR(w[2].x, w[0].x, 1) << "the body lies on the vertical axis";
  EXPECT_NEAR(w[3].x, w[0].x, 1);
  EXPECT_GT(w[2].y, w[3].y) << "P2 stays on P0's side, below";
  EXPECT_LT(w[4].x, w[6].x) << "the P4 edge turned to the left";
}

TEST(ElectricSourceTest, ATerminalDragWithTheCentreOnTheOtherTerminalKeepsTheCentre) {
  geomtest::CGeomTestEngine engine;
  Source s;
  engine.Place(&s, 1000, 1000);
  // The body's centre on P1 along the axis: no ratio to keep.
  s.m_pPoints[1].x = 900;
  s.MakeAbsolutePoints();
  const POINT centre = s.m_pWorkPoints[6];
  Drag(s, 0, 0, -500);
  const POINT* w = s.m_pWorkPoints;
  EXPECT_EQ(w[6].x, centre.x);
  EXPECT_EQ(w[6].y, centre.y);
  EXPECT_NEAR(Dist(w[2], w[3]), 600, 2.0);
  // The centre is at x = 1900. Dividing by the zero distance would send points far outside this
  // window.
  for (int i = 0; i < 7; ++i) EXPECT_LT(std::abs(w[i].x - 1900), 2000) << "no point thrown off, P" << i;
}

TEST(ElectricSourceTest, AFarFlungBodyKeepsItsDraggedPointsInRange) {
  // The body's centre far beyond P1 on the axis: the centre's ratio is nearly -1, and the
  // centre recomputed from it lies further off than any point may.
  geomtest::CGeomTestEngine engine;
  Source s;
  s.m_pPoints[0] = POINT{0, 0};
  s.m_pPoints[1] = POINT{1000, 0};
  s.m_pPoints[2] = POINT{GEOMETRY_COORD_LIMIT - 2000, 0};
  s.m_pPoints[3] = POINT{GEOMETRY_COORD_LIMIT - 1000, 0};
  s.m_pPoints[6] = POINT{GEOMETRY_COORD_LIMIT - 1500, 0};
  s.m_pPoints[4] = POINT{GEOMETRY_COORD_LIMIT - 1500, -100};
  s.m_pPoints[5] = POINT{GEOMETRY_COORD_LIMIT - 1500, 100};
  engine.Place(&s, 0, 0);
  // Covers both terminals, a body end and the centre, since each has its own drag rule and each
  // result has to be kept in range.
  for (int h : {1, 0, 2, 6}) {
    Drag(s, h, 700, 300);
    for (int i = 0; i < 7; ++i) {
      // Widened before abs, because the absolute value of the lowest int does not fit in an int.
      EXPECT_LE(std::abs((long long)s.m_pWorkPoints[i].x), (long long)GEOMETRY_COORD_LIMIT) << h << " P" << i;
      EXPECT_LE(std::abs((long long)s.m_pWorkPoints[i].y), (long long)GEOMETRY_COORD_LIMIT) << h << " P" << i;
    }
  }
}

TEST(ElectricSourceTest, ABodyEndMovesSymmetricallyAndSwapsPastTheCentre) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_Electrics_Resistance r;  // P2.x 600, P6.x 900, P3.x 1200
  engine.Place(&r, 0, 0);
  // The dragged point (500, 190) falls on the axis at (500, 150), 400 from the centre at 900, so
  // P3 is mirrored to 900 + 400 = 1300.
  Drag(r, 2, -100, 40);
  EXPECT_EQ(r.m_pWorkPoints[2].x, 500);
  EXPECT_EQ(r.m_pWorkPoints[2].y, 150) << "only x moves on a horizontal axis";
  EXPECT_EQ(r.m_pWorkPoints[3].x, 1300);
  // Puts the work points back to the stored shape, with P2 at 600 again, so that the next drag by
  // 500 ends at 1100.
  r.MakeAbsolutePoints();
  Drag(r, 2, 500, 0);  // past P6 to 1100
  EXPECT_EQ(r.m_pWorkPoints[2].x, 1100);
  EXPECT_EQ(r.m_pWorkPoints[3].x, 700) << "the sides swapped";

  // A slanted symbol: the end stays on the axis at the dragged point's distance across it.
  Source s;
  MakeSlanted(s);
  engine.Place(&s, 0, 0);
  Drag(s, 2, -100, 0);  // (300, 600): 212 from P6 along the axis
  const POINT* w = s.m_pWorkPoints;
  EXPECT_NEAR(Dist(w[2], w[6]), 100 * std::sqrt(2.0) + 70.7, 2.0);
  EXPECT_NEAR(w[2].x + w[2].y, 1000, 1) << "on the axis";
  EXPECT_LT(w[2].x, 500) << "on P0's side";
  // P3 is the mirror image of the already rounded P2, so these two checks can be exact while those
  // on P2 need a tolerance.
  EXPECT_EQ(w[3].x, 2 * w[6].x - w[2].x);
  EXPECT_EQ(w[3].y, 2 * w[6].y - w[2].y);
}

TEST(ElectricSourceTest, ABodyEdgeMovesAcrossTheAxisSymmetrically) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_Electrics_Resistance r;  // P4 (900, 0), P6 (900, 150)
  engine.Place(&r, 0, 0);
  // The 77 along the axis is dropped. P4 ends 200 above the centre line at 150, so P5 goes 200
  // below it, to 350.
  Drag(r, 4, 77, -50);
  EXPECT_EQ(r.m_pWorkPoints[4].x, 900) << "kept on the perpendicular through P6";
  EXPECT_EQ(r.m_pWorkPoints[4].y, -50);
  EXPECT_EQ(r.m_pWorkPoints[5].x, 900);
  EXPECT_EQ(r.m_pWorkPoints[5].y, 350);
}

TEST(ElectricSourceTest, TheCentreSlidesAlongTheAxis) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_Electrics_Resistance r;
  engine.Place(&r, 0, 0);
  // The target (1020, 230) falls on the axis at (1020, 150), so the whole body shifts by (120, 0)
  // and the terminals stay where they are.
  Drag(r, 6, 120, 80);
  const POINT* w = r.m_pWorkPoints;
  EXPECT_EQ(w[6].x, 1020);
  EXPECT_EQ(w[6].y, 150);
  EXPECT_EQ(w[2].x, 720);
  EXPECT_EQ(w[4].x, 1020);
  EXPECT_EQ(w[4].y, 0);

  Source s;
  MakeSlanted(s);
  engine.Place(&s, 0, 0);
  // The shift along the axis is (50, -50), and the body points take the same one: P2 goes from
  // (400, 600) to (450, 550).
  Drag(s, 6, 100, 0);  // (600, 500) projects to (550, 450)
  EXPECT_EQ(s.m_pWorkPoints[6].x, 550);
  EXPECT_EQ(s.m_pWorkPoints[6].y, 450);
  EXPECT_EQ(s.m_pWorkPoints[2].x, 450);
  EXPECT_EQ(s.m_pWorkPoints[2].y, 550);
}

TEST(ElectricSourceTest, ALampBodyHandleMakesTheBodySquare) {
  geomtest::CGeomTestEngine engine;
  for (int nType : {3503, 3502, 3594}) {
    SCOPED_TRACE(nType);
    auto p = Make(nType);
    p->m_nKind = ELECTRICS_LAMP;  // a resistor turned into a lamp keeps its long body until dragged
    engine.Place(p.get(), 0, 0);
    const POINT c = p->m_pWorkPoints[6];
    Drag(*p, 5, 30, 100);
    const POINT* w = p->m_pWorkPoints;
    // The half size is measured from P2 and not predicted; the test asks that all four body points
    // lie equally far from the centre, whatever that distance is.
    const double d = Dist(w[2], c);
    EXPECT_NEAR(Dist(w[3], c), d, 1.0);
    EXPECT_NEAR(Dist(w[4], c), d, 1.0);
    EXPECT_NEAR(Dist(w[5], c), d, 1.0);
    EXPECT_EQ(w[2].y, c.y) << "aligned with the axis";
    EXPECT_EQ(w[4].x, c.x);
    EXPECT_LT(w[4].y, c.y);
  }
}

TEST(ElectricSourceTest, TheOutlineAndHitTestCoverTheBody) {
  geomtest::CGeomTestEngine engine(0.1);
  CDrawObject_Physics_Electrics_Resistance r;  // 300 high: the body reaches 150 above the leads
  engine.Place(&r, 1000, 1000);
  // Widen the body beyond the stored rectangle.
  r.m_pWorkPoints[4].y -= 200;
  r.m_pWorkPoints[5].y += 200;
  CRect rc;
  r.GetOutlineBounds(rc);
  EXPECT_EQ(rc.top, 1000 - 200);
  EXPECT_EQ(rc.bottom, 1000 + 300 + 200);
  // Makes the widened body the object's own shape before the hit tests, so that (190, 90) lies
  // inside it; the original body began at 100 pixels.
  r.ApplyAbsolutePoints();
  // The body spans 160 to 220 pixels across and 80 to 150 down, the leads run at 115: a point
  // inside the body well off the leads hits, one above the body or beside the leads does not.
  EXPECT_TRUE(r.HitTest(190, 90));
  EXPECT_TRUE(r.HitTest(130, 116)) << "on a lead";
  EXPECT_FALSE(r.HitTest(190, 75));
  EXPECT_FALSE(r.HitTest(130, 95));
}

// Antialiasing blends the edges of strokes, so the pixel checks below use brightness thresholds or
// count pure white pixels.
void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  o.Render(&g);
}

TEST(ElectricSourceTest, EveryKindDrawsItsSymbol) {
  geomtest::CGeomTestEngine engine(0.1);
  // Cells are 240 x 100 pixels, two to a row. The 16 kinds, 5 meters and 4 special cases make 25
  // cells, which need 13 rows or 1300 pixels; a further row needs a taller canvas.
  uitest::KitCanvas canvas(480, 1320, RGB(255, 255, 255));
  const int kinds[] = {-2, -1, -4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<std::unique_ptr<Source>> objects;
  int n = 0;
  for (int nKind : kinds) {
    objects.push_back(std::make_unique<Source>());
    Source& s = *objects.back();
    s.m_nKind = (signed char)nKind;
    s.m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(&s, 200 + (n % 2) * 2400, 200 + (n / 2) * 1000);
    ++n;
  }
  for (int nType : {3591, 3592, 3593, 3594, 3595}) {
    objects.push_back(Make(nType));
    objects.back()->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(objects.back().get(), 200 + (n % 2) * 2400, 200 + (n / 2) * 1000);
    ++n;
  }
  // The Ω meter.
  auto* pOhm = dynamic_cast<Meter*>(objects.back().get());
  pOhm->m_szLetters[0] = '\xA6';
  pOhm->m_szLetters[1] = '\xB8';
  for (auto& p : objects) Render(canvas, *p);
  // A slanted lamp (its terminal dragged), a selected capacitor, and a sliding resistor and a
  // fuse in drag feedback (the wiper's head stays filled, the fuse's triangle becomes a line).
  auto cell = [&](int i) { return CPoint(200 + (i % 2) * 2400, 200 + (i / 2) * 1000); };
  CDrawObject_Physics_Electrics_Light slanted;
  slanted.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&slanted, cell(n).x, cell(n).y);
  Drag(slanted, 1, 0, 800);
  slanted.ApplyAbsolutePoints();
  Render(canvas, slanted);
  ++n;
  CDrawObject_Physics_Electrics_Capacitance selected;
  selected.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&selected, cell(n).x, cell(n).y);
  engine.m_pSelected = &selected;
  Render(canvas, selected);
  // Cleared at once, so that the symbols drawn later are not shown as selected.
  engine.m_pSelected = nullptr;
  ++n;
  CDrawObject_Physics_Electrics_Glide_Resistance glide;
  CDrawObject_Physics_Electrics_Fuse fuse;
  for (Source* p : {(Source*)&glide, (Source*)&fuse}) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(p, cell(n).x, cell(n).y);
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    // The flag is global: it is set only around this one call and reset before any other symbol,
    // or another test, draws.
    g_bDragFeedback = 1;
    p->DrawRotated(&g, TRUE);
    g_bDragFeedback = 0;
    ++n;
  }
  canvas.Save("electric_symbols.png");
  // The two-cell battery (first cell): long plates at 20 + 60 / 3 * {0, 2} pixels of its
  // body, and nothing between the short plate and the next long plate.
  const int y = 20 + 30;
  int nDark = 0;
  for (int x : {80, 120}) nDark += GetRValue(canvas.At(x, y - 25)) < 128;
  EXPECT_EQ(nDark, 2) << "the long plates reach 30 pixels above the axis";
  EXPECT_GT(GetRValue(canvas.At(100, y - 25)), 200) << "the short plate is half as high";
  // The empty meter draws no letters: only the circle.
  Meter empty;
  empty.m_szLetters[0] = empty.m_szLetters[1] = 0;
  empty.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&empty, 0, 0);
  uitest::KitCanvas blank(200, 60, RGB(255, 255, 255));
  Render(blank, empty);
  // The meter's centre is at (90, 22.5) and its circle has a radius of 22.5 pixels, so this 10 x
  // 10 square lies well inside the stroke and all 100 pixels stay white.
  EXPECT_EQ(blank.Count(CRect(85, 20, 95, 30), RGB(255, 255, 255)), 100) << "the circle's centre stays clear";
  Meter a;
  a.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&a, 0, 0);
  uitest::KitCanvas lettered(200, 60, RGB(255, 255, 255));
  Render(lettered, a);
  // The corners of this rectangle are about 15 pixels from the centre, inside the circle's 22.5,
  // so pixels that are not white come from the letter and not from the outline.
  EXPECT_LT(lettered.Count(CRect(80, 12, 100, 34), RGB(255, 255, 255)), 20 * 22) << "the A is drawn";
}

}  // namespace

}  // namespace electricsource_test
