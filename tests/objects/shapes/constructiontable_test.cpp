// The constructions' table and the selection check, table-driven over the rules: one object of
// a kind, figures of two kinds in either order (reported, not reordered, until the
// construction is built), point figures up to the outline limit, the rules of intersections,
// dimensions, extensions, labels and solids' nets. The kinds are matched by class name along
// the class chain; the objects here carry the names of the kinds they play (the point, line,
// circle, triangle and solid classes are built elsewhere) on top of the real line and circle
// bases where the rules reach those.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/shapes/constructiontable.h"
#include "objects/shapes/purecircle.h"
#include "objects/shapes/pureline.h"
#include "objects/shapes/rect.h"

namespace constructiontable_test {

namespace {

// An object of the named kind: its class record carries the name, its base is the real base.
template <class Base>
class CKind : public Base {
 public:
  // Passes the extra arguments on to the real base and fills a class record for this one object,
  // so that rules matching by class name see the borrowed name first.
  template <class... Args>
  CKind(LPCSTR pszName, int nType, Args... args) : Base(args...), m_nType(nType) {
    // Only the pointer is stored, so the name must outlive the object; the callers pass string
    // literals.
    m_class.m_lpszClassName = pszName;
    m_class.m_nObjectSize = (int)sizeof(*this);
    m_class.m_wSchema = 0xFFFF;
    m_class.m_pfnCreateObject = nullptr;
    // Linking to the base's own record lets a walk along the class chain go on from the borrowed
    // name to the real classes. Without it, rules that name a base would not match.
    m_class.m_pBaseClass = Base::GetThisClass();
    m_class.m_pNextClass = nullptr;
  }
  // The record is part of the object, so the returned pointer is good only as long as the object
  // lives.
  CRuntimeClass* GetRuntimeClass() const override { return &m_class; }
  int GetObjectType() const override { return m_nType; }

 private:
  int m_nType;
  // Mutable because GetRuntimeClass is const but hands out a pointer to a record that can be
  // changed.
  mutable CRuntimeClass m_class{};
};

// A few kinds on the bases they have in the program.
class CPlain : public CGeometryObject {
 public:
  // One point and a size of 100 by 100 are enough here: kinds built on this class are told apart
  // by name, not by shape.
  CPlain() : CGeometryObject(1, 100, 100) {}
  int GetObjectType() const override { return 0; }
};

using Owned = std::vector<std::unique_ptr<CGeometryObject>>;

// Builds one object for a kind word. The object belongs to owned and the returned pointer is only
// borrowed. A word that is not listed leaves p null and fails the check below.
CGeometryObject* Make(Owned& owned, const std::string& kind) {
  CGeometryObject* p = nullptr;
  if (kind == "point") p = new CKind<CPlain>("CDrawObject_Basic_Point", 120);
  // Line and lineshape share a base and differ only in name and type id. That is what lets the
  // table show a rule such as 320 taking the one and refusing the other, while 330 accepts a
  // lineshape.
  if (kind == "line") p = new CKind<CDrawObject_Basic_PureLine>("CDrawObject_Basic_Line", 130, 2, 1000, 0);
  if (kind == "lineshape") p = new CKind<CDrawObject_Basic_PureLine>("CDrawObject_Basic_Arrow", 132, 2, 1000, 0);
  if (kind == "circle") p = new CKind<CDrawObject_Basic_PureCircle>("CDrawObject_Basic_Circle", 121, 1, 1000);
  if (kind == "arc") p = new CKind<CPlain>("CDrawObject_Basic_Arc", 151);
  if (kind == "triangle") p = new CKind<CPlain>("CDrawObject_Basic_Triangle", 110);
  if (kind == "angle") p = new CKind<CPlain>("CDrawObject_Basic_Angle", 131);
  if (kind == "regular") p = new CKind<CPlain>("CDrawObject_Basic_Polygon_Equilateral", 140);
  if (kind == "cone") p = new CKind<CPlain>("CDrawObject_Geometry_Solid_Cone", 831);
  if (kind == "cylinder") p = new CKind<CPlain>("CDrawObject_Geometry_Solid_Cylinder", 830);
  if (kind == "floor") p = new CKind<CPlain>("CDrawObject_Physics_Mechanics_Floor", 3100);
  if (kind == "frame") p = new CKind<CPlain>("CDrawObject_Geometry_AbstractFloatPaibanFrame", 950);
  if (kind == "solid") p = new CKind<CPlain>("CDrawObject_Geometry_Solid_Cube", 800);
  // Rect, square and biasrect are the real classes with their own records, so they need no
  // borrowed name.
  if (kind == "rect") p = new CDrawObject_Basic_Rect;
  if (kind == "square") p = new CDrawObject_Basic_Square;
  if (kind == "biasrect") p = new CDrawObject_Basic_BiasRect;
  if (kind == "plain") p = new CPlain;
  EXPECT_NE(p, nullptr) << kind;
  owned.emplace_back(p);
  return p;
}

// "a,b": a figure of those members in that order; "a": that object alone; "": nothing.
CDrawObject* Selection(Owned& owned, const std::string& spec) {
  if (spec.empty()) return nullptr;
  // A leading '*' must skip this shortcut, because "*point" asks for a figure with a single member
  // and "point" for the object itself.
  if (spec.find(',') == std::string::npos && spec[0] != '*') return Make(owned, spec);
  auto* pFigure = new CGeometryCombo;
  owned.emplace_back(pFigure);
  std::string rest = spec[0] == '*' ? spec.substr(1) : spec;
  size_t at = 0;
  // For "point,line" the first pass finds the comma at 5 and links the point, then at becomes 6;
  // the second pass finds no comma, links the line and leaves the loop. The order of the words
  // becomes the order of the members.
  while (at <= rest.size()) {
    const size_t comma = rest.find(',', at);
    const std::string kind = rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // Empty words add no member, so a trailing comma does no harm.
    if (!kind.empty()) pFigure->LinkDependent(Make(owned, kind));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return pFigure;
}

// nAllowed is the expected return value. bReversed is TRUE where the selection fits only with its
// two members swapped, as with a point and a line for 311, and FALSE for a refused selection.
struct Case {
  LONG nType;
  const char* selection;  // see Selection; "*point" is a figure of one point
  int nAllowed;
  BOOL bReversed;
};

TEST(ConstructionTableTest, EachRuleAllowsWhatItNamesAndNothingElse) {
  // Many types appear with both a fitting and a refused selection, so a rule that grew too wide
  // fails as well as one that grew too narrow. For 301 the same point is accepted alone and
  // refused as a figure of one, so the wrapping counts too.
  const Case kCases[] = {
      {311, "point,line", 1, TRUE},
      {311, "line,point", 1, FALSE},
      {311, "line,line", 0, FALSE},
      {311, "line", 0, FALSE},
      {320, "line", 1, FALSE},
      {320, "point,point", 1, FALSE},
      {320, "point,line", 0, FALSE},
      {320, "lineshape", 0, FALSE},
      {301, "point", 1, FALSE},
      {301, "*point", 0, FALSE},
      {303, "point,point", 1, FALSE},
      {303, "point,point,point", 0, FALSE},
      {412, "point,point,point", 1, FALSE},
      {412, "point,point", 0, FALSE},
      {316, "point,line,point", 0, FALSE},
      {307, "point,point,point", 1, FALSE},
      {307, "point,point", 0, FALSE},
      {307, "point,point,line", 0, FALSE},
      {313, "angle", 1, FALSE},
      {401, "triangle", 1, FALSE},
      {401, "rect", 0, FALSE},
      {508, "line,circle", 1, TRUE},
      {509, "circle,circle", 1, FALSE},
      {507, "point,circle", 1, TRUE},
      {512, "circle", 1, FALSE},
      {601, "regular", 1, FALSE},
      {605, "rect", 1, FALSE},
      {606, "square", 1, FALSE},
      {605, "triangle", 1, FALSE},
      {605, "biasrect", 0, FALSE},
      {900, "rect,line", 1, FALSE},
      {900, "rect,point", 0, FALSE},
      {900, "*rect", 0, FALSE},
      {900, "rect,cone", 0, FALSE},
      {901, "circle,rect", 1, FALSE},
      {902, "line,arc", 1, FALSE},
      {902, "line,rect", 0, FALSE},
      {610, "line,point", 1, TRUE},
      {612, "line,rect", 0, FALSE},
      {988, "rect", 1, FALSE},
      {988, "point,line", 1, FALSE},
      {992, "rect", 1, FALSE},
      {992, "line", 1, FALSE},
      {991, "rect", 1, FALSE},
      {991, "plain", 0, FALSE},
      {998, "rect", 1, FALSE},
      {998, "frame", 0, FALSE},
      {323, "line,line", 1, FALSE},
      {324, "circle", 1, FALSE},
      {330, "lineshape,line", 1, FALSE},
      {330, "lineshape,circle", 0, FALSE},
      {331, "lineshape,circle", 1, FALSE},
      {331, "circle,line", 1, TRUE},
      {331, "arc,lineshape", 1, TRUE},
      {331, "line,point", 0, FALSE},
      {336, "line,lineshape", 1, FALSE},
      {3114, "floor,floor", 1, FALSE},
      {861, "cone", 1, FALSE},
      {861, "cylinder", 0, FALSE},
      {860, "cylinder", 1, FALSE},
      {701, "rect", 0, FALSE},
      {100, "rect", 1, FALSE},
      {100, "", 1, FALSE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.nType) + " on " + c.selection);
    // A fresh owner per case keeps the selection alive during the check and frees it before the
    // next one.
    Owned owned;
    CDrawObject* pSelection = Selection(owned, c.selection);
    // 77 is a marker: if it is still there after the call, the function did not write the mode.
    signed char nMode = 77;
    // -1 is neither TRUE nor FALSE, so the comparison below also proves that the flag is written
    // when the selection is refused.
    BOOL bReversed = -1;
    EXPECT_EQ(CheckConstructionSelection(c.nType, pSelection, &nMode, &bReversed), c.nAllowed);
    EXPECT_EQ(bReversed, c.bReversed);
    int nCode = 0, nTableMode = 77;
    if (LookupConstructionCommand(c.nType, &nCode, &nTableMode)) {
      // The expected mode comes from the table itself and is compared for refused selections too:
      // a refusal still reports the mode.
      EXPECT_EQ(nMode, nTableMode);
    } else {
      EXPECT_EQ(nMode, 77) << "a type that is no construction leaves the mode alone";
    }
  }
}

// The program's own points and lines make the rules live.
TEST(ConstructionTableTest, RealPointsAndLinesMeetTheRulesThatNameThem) {
  Owned owned;
  // Makes the program's own object for a type id and hands it to owned, so that real class
  // records, not borrowed names, meet the rules.
  auto real = [&](int nType) {
    auto* p = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType));
    EXPECT_NE(p, nullptr) << nType;
    owned.emplace_back(p);
    return p;
  };
  // Links the members in the order given, which is the order the two-kind rules look at.
  auto figure = [&](std::initializer_list<CGeometryObject*> members) {
    auto* f = new CGeometryCombo;
    owned.emplace_back(f);
    for (CGeometryObject* m : members) f->LinkDependent(m);
    return f;
  };
  CGeometryObject* pLine = real(130);
  signed char nMode = 2;
  BOOL bReversed = FALSE;
  // The reversed flag can be left out when the caller does not need the order.
  EXPECT_EQ(CheckConstructionSelection(320, pLine, &nMode), 1);
  EXPECT_EQ(CheckConstructionSelection(311, pLine, &nMode), 0);
  // New objects are made for this figure, so pLine stays a selection of its own and belongs to no
  // figure.
  CGeometryCombo* pPointLine = figure({real(120), real(130)});
  EXPECT_EQ(CheckConstructionSelection(311, pPointLine, &nMode, &bReversed), 1);
  EXPECT_TRUE(bReversed);
  EXPECT_EQ(CheckConstructionSelection(320, pPointLine, &nMode), 0);
  EXPECT_EQ(CheckConstructionSelection(320, figure({real(120), real(120)}), &nMode), 1);
  EXPECT_EQ(CheckConstructionSelection(412, figure({real(120), real(120), real(120)}), &nMode), 1);
}

TEST(ConstructionTableTest, APointFillTakesFiguresUpToTheOutlineLimit) {
  // The two counts sit on both sides of the limit: 8191 points are still accepted and 8192 are the
  // first to be refused.
  for (int nPoints : {8191, 8192}) {
    SCOPED_TRACE(nPoints);
    Owned owned;
    auto* pFigure = new CGeometryCombo;
    owned.emplace_back(pFigure);
    for (int i = 0; i < nPoints; ++i) pFigure->LinkDependent(Make(owned, "point"));
    signed char nMode = 2;
    EXPECT_EQ(CheckConstructionSelection(307, pFigure, &nMode), nPoints <= 8191 ? 1 : 0);
  }
}

TEST(ConstructionTableTest, WithNothingSelectedEveryConstructionIsRefused) {
  // Collecting the ids in a set reveals duplicates: two records with the same type would make the
  // set smaller than the record count checked below.
  std::set<LONG> types;
  for (const tagConstructionCommand& r : g_ConstructionCommandTable) {
    types.insert(r.m_nTypeId);
    signed char nMode = 77;
    EXPECT_EQ(CheckConstructionSelection(r.m_nTypeId, nullptr, &nMode), 0) << r.m_nTypeId;
    // Although the construction is refused, the mode must have been replaced by the one in the
    // record.
    EXPECT_EQ(nMode, r.m_nMode) << r.m_nTypeId;
  }
  EXPECT_EQ(types.size(), (size_t)CONSTRUCTION_RECORD_COUNT) << "every type has one record";
  signed char nMode = 2;
  // Types 100 and 49999 are not in the table, so an empty selection does not stop them, and the
  // mode keeps its starting 2 through both calls.
  EXPECT_EQ(CheckConstructionSelection(100, nullptr, &nMode), 1);
  EXPECT_EQ(CheckConstructionSelection(49999, nullptr, &nMode), 1);
  EXPECT_EQ(nMode, 2);
}

TEST(ConstructionTableTest, LookupGivesTheRecordsCodeAndMode) {
  // The rows include zero and negative codes and a mode of -1, so such values must come back
  // unchanged and not be taken for a failed lookup.
  struct Row {
    LONG nType;
    int nCode, nMode;
  } kRows[] = {{301, 120, 1}, {309, 130, 0}, {311, 0, 0},   {988, -1, 1},  {998, 1, 1},
               {772, 700, 2}, {863, 812, 0}, {3114, -1, 1}, {336, -2, -1}, {401, 110, 1}};
  for (const Row& r : kRows) {
    // 99 occurs in no row, so a value that was not written cannot pass by chance.
    int nCode = 99, nMode = 99;
    ASSERT_TRUE(LookupConstructionCommand(r.nType, &nCode, &nMode)) << r.nType;
    EXPECT_EQ(nCode, r.nCode) << r.nType;
    EXPECT_EQ(nMode, r.nMode) << r.nType;
  }
  int nCode = 99, nMode = 99;
  EXPECT_FALSE(LookupConstructionCommand(100, &nCode, &nMode));
  // A failed lookup leaves both outputs as they were, so callers may set their own defaults
  // beforehand.
  EXPECT_EQ(nCode, 99);
  EXPECT_EQ(nMode, 99);
}

TEST(ConstructionTableTest, TheCheckLeavesTheFigureAndBuildingReordersIt) {
  Owned owned;
  CDrawObject* pSelection = Selection(owned, "point,line");
  // The cast is valid because a selection with a comma is built as a figure.
  auto* pFigure = static_cast<CGeometryCombo*>(pSelection);
  // The members are remembered by address, so the checks below see a swap of the objects
  // themselves.
  CGeometryObject* pPoint = pFigure->GetDependent(0);
  CGeometryObject* pLine = pFigure->GetDependent(1);
  signed char nMode = 2;
  BOOL bReversed = FALSE;
  EXPECT_EQ(CheckConstructionSelection(311, pSelection, &nMode, &bReversed), 1);
  EXPECT_TRUE(bReversed);
  EXPECT_EQ(pFigure->GetDependent(0), pPoint);
  EXPECT_EQ(pFigure->GetDependent(1), pLine);
  // A construction that fits in this order (the symmetric point) leaves it too.
  EXPECT_EQ(ArrangeConstructionSelection(610, pSelection), 1);
  // Type 610 wants the point first, the opposite of 311, so the same figure already fits and
  // nothing is swapped.
  EXPECT_EQ(pFigure->GetDependent(0), pPoint);
  // Building the perpendicular puts the line first.
  EXPECT_EQ(ArrangeConstructionSelection(311, pSelection), 1);
  EXPECT_EQ(pFigure->GetDependent(0), pLine);
  EXPECT_EQ(pFigure->GetDependent(1), pPoint);
  // Once arranged, the figure passes the same check without the reversed flag, so arranging it
  // does not have to be repeated.
  EXPECT_EQ(CheckConstructionSelection(311, pSelection, &nMode, &bReversed), 1);
  EXPECT_FALSE(bReversed);
  // A selection that does not fit is left alone.
  EXPECT_EQ(ArrangeConstructionSelection(509, pSelection), 0);
  // 509 asks for two circles. The refusal must come before any swap, or the figure would be left
  // in a different order for nothing.
  EXPECT_EQ(pFigure->GetDependent(0), pLine);
}

TEST(ConstructionTableTest, TheNetCommandFollowsTheSelectedSolid) {
  // Pairs of the selected object's type and the construction expected for it. A cube (800) and no
  // type at all (0) have none, which is reported as 0.
  const LONG kNets[][2] = {{812, 863}, {821, 864}, {824, 865}, {830, 860}, {831, 861}, {832, 862}, {800, 0}, {0, 0}};
  for (const auto& n : kNets) EXPECT_EQ(GetSolidNetConstructionType(40660, n[0]), n[1]) << n[0];
  // The command counts as well as the solid: type 831 gives 861 under 40660, but 0 under this one.
  EXPECT_EQ(GetSolidNetConstructionType(40661, 831), 0);
}

}  // namespace

}  // namespace constructiontable_test
