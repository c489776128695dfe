// Hot-join records and the figure group's joins: the partner lookups with their checks, the
// figure's frame, its stored join table, the copy of its joins and the object-list hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/geomcombo.h"
#include "model/paibanarea.h"
#include "model/typetable.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"

namespace hotjoin_test {

namespace {

// A rectangle as text, for readable comparisons.
std::string Str(const CRect& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom);
}

using geomtest::CGeomTestEngine;
using geomtest::CTestLine;
using geomtest::CTestShape;

using Bytes = std::vector<BYTE>;

Bytes Contents(CMemFile& f) {
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

class HotJoinTest : public ::testing::Test {
 protected:
  HotJoinTest() : m_engine(0.1) {}
  // The program's libraries install no link hooks of their own.
  void SetUp() override { InstallGeometryLinkHooks(); }
  template <class T>
  T* Own(std::unique_ptr<T> p, int x, int y) {
    T* pObject = m_engine.Place(p.get(), x, y);
    m_owned.push_back(std::move(p));
    return pObject;
  }
  CTestLine* Line(int x, int y, int w, int h) { return Own(std::make_unique<CTestLine>(w, h), x, y); }

  CGeomTestEngine m_engine;
  std::vector<std::unique_ptr<CGeometryObject>> m_owned;
};

TEST_F(HotJoinTest, EmptyJoin) {
  const CHotJoin join;
  EXPECT_EQ(nullptr, join.m_pFirst);
  EXPECT_EQ(nullptr, join.m_pSecond);
  EXPECT_EQ(-1, join.m_nFirstIndex);
  EXPECT_EQ(-1, join.m_nSecondIndex);
  EXPECT_EQ(-1, join.PartnerFromFirst(nullptr, nullptr, nullptr));
}

TEST_F(HotJoinTest, PartnerLookupsCheckTheOtherSide) {
  CTestLine* a = Line(0, 0, 1000, 0);
  CTestLine* b = Line(0, 0, 0, 1000);
  CTestLine* stranger = Line(0, 0, 10, 10);
  // The shape's points are of kind -1; index 5 names no point of a line.
  auto* shape = Own(std::make_unique<CTestShape>(CTestShape::Rect(100, 100)), 0, 0);
  struct Case {
    CHotJoin join;
    CGeometryObject* pAsked;
    bool bFromFirst;
    int nResult;
    CGeometryObject* pPartner;
    int nPartnerIndex;
  } cases[] = {
      // Asked from the direct side: no check.
      {CHotJoin(a, b, 1, 0), a, true, 1, b, 0},
      {CHotJoin(a, b, 1, 0), b, false, 0, a, 1},
      {CHotJoin(a, b, 5, 0), a, true, 5, b, 0},
      // Asked from the checked side: both points must exist with a kind of 0 or more.
      {CHotJoin(a, b, 1, 0), b, true, 0, a, 1},
      {CHotJoin(a, b, 1, 0), a, false, 1, b, 0},
      {CHotJoin(a, b, 5, 0), b, true, -1, nullptr, -7},
      {CHotJoin(a, b, 1, 5), a, false, -1, nullptr, -7},
      {CHotJoin(shape, b, 0, 0), b, true, -1, nullptr, -7},
      {CHotJoin(a, shape, 0, 0), a, false, -1, nullptr, -7},
      // A join read with a negative point on one side: refused from the checked side, told as
      // it stands from the direct side.
      {CHotJoin(a, b, -1, 0), b, true, -1, nullptr, -7},
      {CHotJoin(a, b, 1, -2), a, false, -1, nullptr, -7},
      {CHotJoin(a, b, -1, 0), b, false, 0, a, -1},
      // Not in the join.
      {CHotJoin(a, b, 1, 0), stranger, true, -1, nullptr, -7},
      {CHotJoin(a, b, 1, 0), stranger, false, -1, nullptr, -7},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    const Case& c = cases[i];
    CGeometryObject* pPartner = nullptr;
    int nPartnerIndex = -7;
    const int n = c.bFromFirst ? c.join.PartnerFromFirst(c.pAsked, &pPartner, &nPartnerIndex)
                               : c.join.PartnerFromSecond(c.pAsked, &pPartner, &nPartnerIndex);
    EXPECT_EQ(c.nResult, n) << "case " << i;
    // A failed lookup leaves the outputs alone.
    EXPECT_EQ(c.pPartner, pPartner) << "case " << i;
    EXPECT_EQ(c.nPartnerIndex, nPartnerIndex) << "case " << i;
  }
}

TEST_F(HotJoinTest, FigureFrameFollowsTheMembersDrawingBounds) {
  auto* s1 = Own(std::make_unique<CTestShape>(CTestShape::Rect(1000, 500)), 1000, 2000);
  auto* s2 = Own(std::make_unique<CTestShape>(CTestShape::Rect(1000, 1000)), 4000, 2000);
  s1->m_LineStyle.m_nWidth = 0;
  s2->m_LineStyle.m_nWidth = 0;
  CGeometryCombo* f = Own(std::make_unique<CGeometryCombo>(), 0, 0);
  EXPECT_EQ(FIGURE_TYPE_ID, f->GetObjectType());
  EXPECT_FALSE(f->HasProperties());
  EXPECT_TRUE(f->IsCompositeFigure());
  EXPECT_EQ(0, f->GetPoints(nullptr, -1, nullptr, nullptr));
  EXPECT_EQ(0, f->GetAnchorPoint(nullptr, -1, nullptr, nullptr));
  CRect rc;
  EXPECT_EQ(Str(CRect(0, 0, 4000, 2000)), Str(f->GetRect(rc)));
  // Without members the frame stays.
  f->UpdateBounds();
  EXPECT_EQ(Str(CRect(0, 0, 4000, 2000)), Str(f->GetRect(rc)));

  f->LinkDependent(s1);
  f->LinkDependent(s2);
  f->m_pParent = nullptr;
  f->UpdateBounds();
  EXPECT_EQ(&m_engine, f->m_pParent);
  EXPECT_EQ(Str(CRect(750, 1750, 5250, 3250)), Str(f->GetRect(rc)));
  EXPECT_EQ(s1->GetLayoutMode(), f->GetLayoutMode());
  EXPECT_EQ(CPoint(4500, 1500), CPoint(f->m_pPoints[2]));
  EXPECT_EQ(CPoint(0, 1500), CPoint(f->m_pPoints[3]));
}

TEST_F(HotJoinTest, JoinTableIsStoredByMemberPositions) {
  CTestLine* a = Line(0, 0, 1000, 0);
  CTestLine* b = Line(0, 0, 0, 1000);
  CTestLine* outsider = Line(0, 0, 5, 5);
  CGeometryCombo* f = Own(std::make_unique<CGeometryCombo>(), 0, 0);
  {
    CMemFile mem;
    f->SaveProperties(&mem);
    EXPECT_TRUE(Contents(mem).empty()) << "no joins, no chunk";
  }
  f->LinkDependent(a);
  f->LinkDependent(b);
  f->AppendHotJoin(CHotJoin(b, a, 1, 2));
  f->AppendHotJoin(CHotJoin(a, outsider, 0, 0));  // names no member: not stored
  CMemFile mem;
  f->SaveProperties(&mem);
  const Bytes expected = {0x10, 0x04, 10, 0, 0, 0,  // tag 1040, 10 bytes
                          1, 0, 0, 0, 1, 0, 2, 0, 0xFF, 0xFF};
  EXPECT_EQ(expected, Contents(mem));

  // Read back: positions first, members once the object-list reader supplies them. A join
  // that names no point on one side (negative index) is kept as it came.
  const Bytes stored = {1, 0, 0, 0, 1, 0, 0xFE, 0xFF,  // point -2
                        1, 0, 0, 0, 1, 0, 2,    0,    0xFF, 0xFF};
  CMemFile in;
  in.Write(stored.data(), (UINT)stored.size());
  in.SeekToBegin();
  CGeometryCombo g;
  EXPECT_EQ(1, g.LoadProperty(&in, FIGURE_CHUNK_JOINS, (DWORD)stored.size()));
  ASSERT_EQ(2, g.GetHotJoinCount());
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  ASSERT_NE(nullptr, hooks.pfnGetJoinIndexes);
  EXPECT_TRUE(hooks.pfnIsFigure(&g));
  EXPECT_FALSE(hooks.pfnIsFigure(a));
  EXPECT_EQ(2, hooks.pfnGetJoinCount(&g));
  int nFirst = -5, nSecond = -5;
  hooks.pfnGetJoinIndexes(&g, 1, &nFirst, &nSecond);
  EXPECT_EQ(1, nFirst);
  EXPECT_EQ(0, nSecond);
  EXPECT_EQ(-2, g.GetHotJoin(0).m_nSecondIndex);
  EXPECT_EQ(1, g.GetHotJoin(1).m_nFirstIndex);
  EXPECT_EQ(2, g.GetHotJoin(1).m_nSecondIndex);
  for (int j = 0; j < 2; ++j) hooks.pfnSetJoinMembers(&g, j, b, a);
  EXPECT_EQ(b, g.GetHotJoin(1).m_pFirst);
  EXPECT_EQ(a, g.GetHotJoin(1).m_pSecond);
  // Written again as it was read, the join without a point included.
  g.LinkDependent(a);
  g.LinkDependent(b);
  {
    CMemFile again;
    g.SaveProperties(&again);
    Bytes chunk = {0x10, 0x04, (BYTE)stored.size(), 0, 0, 0};
    chunk.insert(chunk.end(), stored.begin(), stored.end());
    EXPECT_EQ(chunk, Contents(again));
  }
  hooks.pfnRemoveJoin(&g, 1);
  hooks.pfnRemoveJoin(&g, 0);
  EXPECT_EQ(0, g.GetHotJoinCount());
  // Other property tags are not the figure's.
  EXPECT_EQ(0, g.LoadProperty(&in, 1041, 0));
}

TEST_F(HotJoinTest, LinkHooksReachBothLists) {
  CTestLine* a = Line(0, 0, 1000, 0);
  CTestLine* b = Line(0, 0, 0, 1000);
  CGeometryCombo* f = Own(std::make_unique<CGeometryCombo>(), 0, 0);
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  ASSERT_NE(nullptr, hooks.pfnAppendDependent);
  hooks.pfnAppendDependent(f, b);
  hooks.pfnInsertParent(b, 0, f);
  hooks.pfnAppendDependent(a, b);
  // A figure stays the last parent: the reader inserts before it.
  hooks.pfnInsertParent(b, 0, a);
  EXPECT_EQ(2, hooks.pfnGetParentCount(b));
  EXPECT_EQ(a, hooks.pfnGetParent(b, 0));
  EXPECT_EQ(f, hooks.pfnGetParent(b, 1));
  EXPECT_EQ(1, hooks.pfnGetDependentCount(a));
  EXPECT_EQ(b, hooks.pfnGetDependent(a, 0));
  EXPECT_EQ(nullptr, hooks.pfnGetDependent(a, 1));
  EXPECT_FALSE(hooks.pfnIsTransientFigure(f));
  m_engine.m_pMulti = f;
  EXPECT_TRUE(hooks.pfnIsTransientFigure(f));
}

TEST_F(HotJoinTest, CopyRecreatesJoinsOnTheCopysMembers) {
  CTestLine* a = Line(0, 0, 1000, 0);
  CTestLine* b = Line(0, 0, 0, 1000);
  CTestLine* c = Line(0, 0, 10, 10);
  CGeometryCombo* src = Own(std::make_unique<CGeometryCombo>(), 0, 0);
  src->LinkDependent(a);
  src->LinkDependent(b);
  src->AppendHotJoin(CHotJoin(a, b, 1, 0));
  src->AppendHotJoin(CHotJoin(a, a, 0, 1));  // the second object must be found elsewhere
  src->AppendHotJoin(CHotJoin(a, c, 0, 0));  // c is no member
  CGeometryCombo copy;
  copy.CopyFrom(src);
  // The copy has the same members, so the joins name the same objects.
  ASSERT_EQ(1, copy.GetHotJoinCount());
  EXPECT_EQ(a, copy.GetHotJoin(0).m_pFirst);
  EXPECT_EQ(b, copy.GetHotJoin(0).m_pSecond);
  EXPECT_EQ(1, copy.GetHotJoin(0).m_nFirstIndex);
  int nFirst = 0, nSecond = 0;
  copy.GetJoinPositions(0, &nFirst, &nSecond);
  EXPECT_EQ(-1, nFirst);
  copy.ClearContent();
  EXPECT_EQ(0, copy.GetHotJoinCount());
}

TEST_F(HotJoinTest, FigureRowOfTheTypeTableResolves) {
  CRuntimeClass* pClass = LookupObjectClass(FIGURE_TYPE_ID);
  ASSERT_NE(nullptr, pClass);
  std::unique_ptr<CObject> p(pClass->CreateObject());
  EXPECT_NE(nullptr, dynamic_cast<CGeometryCombo*>(p.get()));
}

}  // namespace

}  // namespace hotjoin_test
