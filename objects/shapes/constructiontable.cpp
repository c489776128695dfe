/*
 * Decides whether the current selection can carry a geometric construction of a given type, and
 * looks up that construction's mode and parent code. A type id leads to its record in the constant
 * table, the record's rule is tried on the selection, and the answer comes back as no fit, a fit,
 * or a fit with two members reversed. The two public checks share that path and differ in one
 * thing: the arranging one also swaps reversed members. Class tests compare names along the
 * runtime class chain, so derived classes fit too.
 */
#include "objects/shapes/constructiontable.h"

#include <cstring>

#include "model/geomcombo.h"

namespace {

// The kinds the rules name.
constexpr LPCSTR kTriangle = "CDrawObject_Basic_Triangle";
// These strings must equal the runtime class names letter for letter. The compiler cannot check
// them: a misspelt one still builds, and the rules using it then fit nothing.
constexpr LPCSTR kPoint = "CDrawObject_Basic_Point";
constexpr LPCSTR kCircle = "CDrawObject_Basic_Circle";
constexpr LPCSTR kLine = "CDrawObject_Basic_Line";
constexpr LPCSTR kAngle = "CDrawObject_Basic_Angle";
constexpr LPCSTR kRegularPolygon = "CDrawObject_Basic_Polygon_Equilateral";
constexpr LPCSTR kPolygon = "CDrawObject_Basic_Polygon";
constexpr LPCSTR kArc = "CDrawObject_Basic_Arc";
constexpr LPCSTR kLineShape = "CDrawObject_Basic_PureLine";
// Naming a base class widens a rule: CDrawObject_Basic_Circle derives from this one, so a circle
// meets a rule that asks for kRound, while a plain kRound object does not meet one that asks for
// kCircle.
constexpr LPCSTR kRound = "CDrawObject_Basic_PureCircle";
constexpr LPCSTR kCoordinate = "CDrawObject_Geometry_Analytic_Coordinate";
constexpr LPCSTR kPrism = "CDrawObject_Geometry_Solid_Regular_Prism";
constexpr LPCSTR kPyramid = "CDrawObject_Geometry_Solid_Regular_Pyramid";
constexpr LPCSTR kFrustumPyramid = "CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid";
constexpr LPCSTR kCylinder = "CDrawObject_Geometry_Solid_Cylinder";
constexpr LPCSTR kCone = "CDrawObject_Geometry_Solid_Cone";
constexpr LPCSTR kFrustumCone = "CDrawObject_Geometry_Solid_Frustum_Cone";
constexpr LPCSTR kFloor = "CDrawObject_Physics_Mechanics_Floor";
constexpr LPCSTR kFloatFrame = "CDrawObject_Geometry_AbstractFloatPaibanFrame";

// Largest member count of the point-fill construction.
constexpr int kMaxFillPoints = 8191;

// The net command.
constexpr UINT kSolidNetCommand = 40660;

// A figure selected for a construction: the figure group itself.
CGeometryCombo* FigureOf(CDrawObject* pSelection) { return dynamic_cast<CGeometryCombo*>(pSelection); }

// Whether every member of the figure (given count in range) passes the test.
template <class Test>
BOOL AllMembers(const CGeometryCombo* pFigure, Test test) {
  // Stops at the first member that fails. A figure without members would pass, and a null figure
  // would crash, so callers test the member count first.
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (!test(pFigure->GetDependent(i))) return FALSE;
  return TRUE;
}

// A figure of two members of the two kinds: 1 in the table's order, 2 the other way, 0 not.
int MatchPair(const CGeometryCombo* pFigure, LPCSTR pszFirst, LPCSTR pszSecond) {
  // Null is accepted here, so rules can hand over the result of FigureOf unchecked when a single
  // object is selected.
  if (pFigure == nullptr || pFigure->GetDependentCount() != 2) return 0;
  const CGeometryObject* a = pFigure->GetDependent(0);
  const CGeometryObject* b = pFigure->GetDependent(1);
  // The table's order is tried first. With two equal kinds, as in record 303 (point, point), the
  // second test can never be the one that succeeds, so such a pair is never reported as reversed.
  if (IsOfClassNamed(a, pszFirst) && IsOfClassNamed(b, pszSecond)) return 1;
  if (IsOfClassNamed(a, pszSecond) && IsOfClassNamed(b, pszFirst)) return 2;
  return 0;
}

// The rule of the record on the selection: 0 no fit, 1 a fit, 2 a fit with the figure's two
// members reversed.
int MatchRule(const tagConstructionCommand& r, CDrawObject* pSelection) {
  CGeometryCombo* pFigure = FigureOf(pSelection);
  // A selection that is no figure counts as 0 members. The count tests below therefore fail before
  // AllMembers can touch the null pointer; keep them on the left of the &&.
  const int nMembers = pFigure != nullptr ? pFigure->GetDependentCount() : 0;
  switch (r.m_nRule) {
    // Tests the selected object itself, never the members of a figure.
    case CONSTRUCTION_RULE_KIND: return IsOfClassNamed(pSelection, r.m_pszKind1) ? 1 : 0;
    case CONSTRUCTION_RULE_PAIR: return MatchPair(pFigure, r.m_pszKind1, r.m_pszKind2);
    case CONSTRUCTION_RULE_THREE_POINTS:
      return nMembers == 3 && AllMembers(pFigure, [](const CObject* p) { return IsOfClassNamed(p, kPoint); });
    case CONSTRUCTION_RULE_POINTS:
      // The upper bound is tested before the members are walked, so an oversized figure is turned
      // down without a scan.
      return nMembers >= 3 && nMembers <= kMaxFillPoints &&
             AllMembers(pFigure, [](const CObject* p) { return IsOfClassNamed(p, kPoint); });
    case CONSTRUCTION_RULE_ANY: return 1;
    case CONSTRUCTION_RULE_OUTLINE_POINTS: {
      const CGeometryObject* p = dynamic_cast<const CGeometryObject*>(pSelection);
      return p != nullptr && p->GetOutlinePointCount() > 0;
    }
    case CONSTRUCTION_RULE_EDGES: {
      CGeometryObject* p = dynamic_cast<CGeometryObject*>(pSelection);
      // Only whether the result is non-zero matters here; which edge was found is not used.
      return p != nullptr && p->FindNearestEdge(0, 0, nullptr);
    }
    case CONSTRUCTION_RULE_POLYGON_TYPE: {
      // Uses the selection without a null test, relying on Check having returned already for an
      // empty one. The types 108 and 109 fall in the gap between the two ranges and do not fit.
      const LONG t = pSelection->GetObjectType();
      return (t >= 100 && t <= 107) || (t >= 110 && t <= 114);
    }
    case CONSTRUCTION_RULE_FILL_INTERSECT:
      // The type limit keeps out solids: a prism, type 812, fails, while a circle, type 121,
      // passes.
      return nMembers >= 2 && AllMembers(pFigure, [](const CGeometryObject* p) {
               return !IsOfClassNamed(p, kPoint) && p->GetObjectType() < 800;
             });
    case CONSTRUCTION_RULE_PATH_INTERSECT:
      return nMembers >= 2 &&
             AllMembers(pFigure, [](const CObject* p) { return IsOfClassNamed(p, kLine) || IsOfClassNamed(p, kArc); });
    case CONSTRUCTION_RULE_LINE_OR_POINTS:
      // The || reduces the answer to 0 or 1. Nothing is lost, since two points have no reversed
      // order.
      return IsOfClassNamed(pSelection, kLine) || MatchPair(pFigure, kPoint, kPoint);
    case CONSTRUCTION_RULE_ANNOTATABLE:
      return dynamic_cast<const CGeometryObject*>(pSelection) != nullptr && !IsOfClassNamed(pSelection, kFloatFrame);
    case CONSTRUCTION_RULE_LINE_AND_ROUND: {
      // The number is passed on rather than reduced to 0 or 1, so that a figure of circle then
      // line gives 2 and can be put in order. The arc is tried only when the pair with a round
      // shape fails.
      const int n = MatchPair(pFigure, kLineShape, kRound);
      return n != 0 ? n : MatchPair(pFigure, kLineShape, kArc);
    }
    default: return 0;
  }
}

// Searches in table order, so the first of two records with one type would win. The pointer leads
// into the constant table and is never to be freed.
const tagConstructionCommand* FindRecord(LONG nTypeId) {
  for (const tagConstructionCommand& r : g_ConstructionCommandTable)
    if (r.m_nTypeId == nTypeId) return &r;
  return nullptr;
}

// Selection check shared by the two entry points: -1 for a type that is no construction.
int Check(LONG nTypeId, CDrawObject* pSelection, signed char* pMode) {
  const tagConstructionCommand* r = FindRecord(nTypeId);
  if (r == nullptr) return -1;
  // Written before the selection is looked at, so the caller learns the mode even when nothing is
  // selected or the selection does not fit.
  if (pMode != nullptr) *pMode = r->m_nMode;
  // Comes before any rule, so even CONSTRUCTION_RULE_ANY needs something selected.
  if (pSelection == nullptr) return 0;
  return MatchRule(*r, pSelection);
}

}  // namespace

#define RECORD(type, mode, code, rule, k1, k2) \
  { type, mode, code, rule, k1, k2 }
#define KIND(type, mode, code, k) RECORD(type, mode, code, CONSTRUCTION_RULE_KIND, k, nullptr)
#define PAIR(type, mode, code, k1, k2) RECORD(type, mode, code, CONSTRUCTION_RULE_PAIR, k1, k2)
#define RULE(type, mode, code, rule) RECORD(type, mode, code, rule, nullptr, nullptr)

// Two rows read out: KIND(301, 1, 120, kPoint) is type 301, anchored at the click, its parent the
// selected point; PAIR(311, 0, 0, kLine, kPoint) takes the selection's place, its parents the line
// and then the point. Adding or removing a row means changing CONSTRUCTION_RECORD_COUNT: too many
// rows do not compile, too few leave zeroed records at the end.
const tagConstructionCommand g_ConstructionCommandTable[CONSTRUCTION_RECORD_COUNT] = {
    KIND(301, 1, 120, kPoint),
    KIND(302, 1, 120, kPoint),
    KIND(308, 1, 130, kLine),
    KIND(309, 0, 130, kLine),
    KIND(310, 1, 130, kLine),
    PAIR(303, 0, 0, kPoint, kPoint),
    PAIR(304, 0, 0, kPoint, kPoint),
    PAIR(305, 0, 0, kPoint, kPoint),
    RULE(412, 0, 0, CONSTRUCTION_RULE_THREE_POINTS),
    RULE(316, 0, 0, CONSTRUCTION_RULE_THREE_POINTS),
    RULE(307, 0, 0, CONSTRUCTION_RULE_POINTS),
    PAIR(311, 0, 0, kLine, kPoint),
    PAIR(312, 0, 0, kLine, kPoint),
    KIND(340, 1, 130, kLine),
    KIND(341, 1, 130, kLine),
    KIND(342, 0, 130, kLine),
    PAIR(314, 0, 0, kLine, kLine),
    PAIR(315, 1, 0, kLine, kLine),
    PAIR(317, 1, 0, kLine, kLine),
    PAIR(343, 1, 0, kLine, kLine),
    KIND(313, 0, 131, kAngle),
    RULE(988, 1, -1, CONSTRUCTION_RULE_ANY),
    RULE(992, 1, -1, CONSTRUCTION_RULE_OUTLINE_POINTS),
    RULE(991, 1, -1, CONSTRUCTION_RULE_EDGES),
    KIND(401, 1, 110, kTriangle),
    KIND(402, 1, 110, kTriangle),
    KIND(403, 1, 110, kTriangle),
    KIND(404, 1, 110, kTriangle),
    KIND(405, 1, 110, kTriangle),
    KIND(411, 1, 110, kTriangle),
    KIND(407, 0, 110, kTriangle),
    KIND(408, 0, 110, kTriangle),
    KIND(607, 0, 110, kTriangle),
    KIND(608, 0, 110, kTriangle),
    KIND(501, 1, 121, kCircle),
    KIND(502, 1, 121, kCircle),
    KIND(503, 1, 121, kCircle),
    KIND(504, 0, 121, kCircle),
    KIND(505, 0, 121, kCircle),
    KIND(506, 0, 121, kCircle),
    PAIR(508, 0, 0, kCircle, kLine),
    PAIR(509, 0, 0, kCircle, kCircle),
    KIND(512, 1, 121, kCircle),
    PAIR(507, 0, 0, kCircle, kPoint),
    PAIR(513, 0, 0, kCircle, kPoint),
    PAIR(510, 0, 0, kCircle, kCircle),
    PAIR(511, 0, 0, kCircle, kCircle),
    KIND(601, 0, 140, kRegularPolygon),
    KIND(602, 0, 140, kRegularPolygon),
    RULE(605, 0, 0, CONSTRUCTION_RULE_POLYGON_TYPE),
    RULE(606, 0, 0, CONSTRUCTION_RULE_POLYGON_TYPE),
    RULE(900, 1, 0, CONSTRUCTION_RULE_FILL_INTERSECT),
    RULE(902, 0, 0, CONSTRUCTION_RULE_PATH_INTERSECT),
    RULE(901, 1, 0, CONSTRUCTION_RULE_FILL_INTERSECT),
    PAIR(610, 0, 0, kPoint, kLine),
    PAIR(611, 0, 0, kLine, kLine),
    PAIR(612, 0, 0, kPolygon, kLine),
    KIND(701, 0, 700, kCoordinate),
    KIND(702, 0, 700, kCoordinate),
    KIND(711, 0, 700, kCoordinate),
    KIND(712, 0, 700, kCoordinate),
    KIND(713, 0, 700, kCoordinate),
    KIND(720, 0, 700, kCoordinate),
    KIND(721, 0, 700, kCoordinate),
    KIND(722, 0, 700, kCoordinate),
    KIND(723, 0, 700, kCoordinate),
    KIND(761, 0, 700, kCoordinate),
    KIND(762, 0, 700, kCoordinate),
    KIND(763, 0, 700, kCoordinate),
    KIND(771, 1, 700, kCoordinate),
    KIND(772, 2, 700, kCoordinate),
    KIND(773, 2, 700, kCoordinate),
    KIND(774, 2, 700, kCoordinate),
    KIND(775, 2, 700, kCoordinate),
    KIND(776, 2, 700, kCoordinate),
    KIND(777, 2, 700, kCoordinate),
    KIND(860, 0, 830, kCylinder),
    KIND(861, 0, 831, kCone),
    KIND(862, 0, 832, kFrustumCone),
    KIND(863, 0, 812, kPrism),
    KIND(864, 0, 821, kPyramid),
    KIND(865, 0, 824, kFrustumPyramid),
    RULE(998, 1, 1, CONSTRUCTION_RULE_ANNOTATABLE),
    RULE(321, 1, 0, CONSTRUCTION_RULE_LINE_OR_POINTS),
    RULE(320, 1, 0, CONSTRUCTION_RULE_LINE_OR_POINTS),
    RULE(322, 1, 0, CONSTRUCTION_RULE_LINE_OR_POINTS),
    PAIR(323, 1, 0, kLine, kLine),
    KIND(324, 1, 121, kCircle),
    KIND(325, 1, 121, kCircle),
    PAIR(330, 1, 0, kLineShape, kLineShape),
    RULE(331, 1, 0, CONSTRUCTION_RULE_LINE_AND_ROUND),
    PAIR(332, 0, 0, kLineShape, kLineShape),
    PAIR(333, 1, 0, kLineShape, kLineShape),
    PAIR(334, 1, -1, kLineShape, kLineShape),
    PAIR(3114, 1, -1, kFloor, kFloor),
    PAIR(336, -1, -2, kLineShape, kLineShape),
};

#undef RULE
#undef PAIR
#undef KIND
#undef RECORD

BOOL IsOfClassNamed(const CObject* pObject, LPCSTR pszClassName) {
  // A record without a second kind holds null there, which matches nothing.
  if (pObject == nullptr || pszClassName == nullptr) return FALSE;
  // Starts at the object's own class and climbs to the root, comparing text rather than class
  // pointers, so a class can be named without including its header.
  for (const CRuntimeClass* c = pObject->GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass)
    if (c->m_lpszClassName != nullptr && std::strcmp(c->m_lpszClassName, pszClassName) == 0) return TRUE;
  return FALSE;
}

BOOL LookupConstructionCommand(LONG nTypeId, int* pCode, int* pMode) {
  const tagConstructionCommand* r = FindRecord(nTypeId);
  if (r == nullptr) return FALSE;
  if (pCode != nullptr) *pCode = (int)r->m_nParentCode;
  if (pMode != nullptr) *pMode = r->m_nMode;
  return TRUE;
}

int CheckConstructionSelection(LONG nTypeId, CDrawObject* pSelection, signed char* pMode, BOOL* pReversed) {
  const int n = Check(nTypeId, pSelection, pMode);
  if (pReversed != nullptr) *pReversed = n == 2;
  // The -1 for a type outside the table also becomes 1 here, so a result of 1 alone does not prove
  // that the type is a construction; LookupConstructionCommand tells that.
  return n != 0 ? 1 : 0;
}

int ArrangeConstructionSelection(LONG nTypeId, CDrawObject* pSelection) {
  const int n = Check(nTypeId, pSelection, nullptr);
  if (n == 2) {
    // The two members into the table's order.
    CGeometryCombo* pFigure = FigureOf(pSelection);
    // A result of 2 comes only from MatchPair, so the figure exists and has exactly two members.
    // Moving the first to the end swaps them: for type 311, (point, line) becomes (line, point).
    // The pointer is fetched before the removal, because index 0 is the other member afterwards. A
    // second call finds the order right and changes nothing.
    CGeometryObject* pFirst = pFigure->GetDependent(0);
    pFigure->RemoveDependent(pFirst);
    pFigure->AppendDependent(pFirst);
  }
  return n != 0 ? 1 : 0;
}

LONG GetSolidNetConstructionType(UINT nCommand, LONG nTypeId) {
  if (nCommand != kSolidNetCommand) return 0;
  // Each pair repeats a table record the other way round: 812 gives 863, and record 863 has parent
  // code 812. A new solid needs both entries, or the type returned here would not match its
  // record.
  static const LONG kNets[][2] = {{812, 863}, {821, 864}, {824, 865}, {830, 860}, {831, 861}, {832, 862}};
  for (const auto& net : kNets)
    if (net[0] == nTypeId) return net[1];
  return 0;
}
