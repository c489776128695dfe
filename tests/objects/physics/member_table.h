// The physics families' member tables (mechanics, physics diagrams, electromagnetism): a row
// says what a type id makes, and one check runs it the same way for every family. Also the load
// of a stored body that holds too few points for its class.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/geometry.h"
#include "model/typetable.h"
#include "platform/core/file.h"
#include "tests/support/model/object_bytes.h"

namespace physicstest {

struct MemberRow {
  int nType;
  const char* pszClass;
  int w, h;
  std::vector<POINT> points;   // empty: the four corners of w x h
  std::vector<UINT> captions;  // the pages' captions, in order
  std::vector<WORD> tags;      // the property chunks a new one writes
};

inline std::unique_ptr<CGeometryObject> MakeMember(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

// A new member of the row's type has the row's class, size, points, pages and chunks; saved at
// once, a new object of the type reads the body back with as many points and saves the same
// bytes again; a chunk of another class (nForeignTag; 0: not asked) is not taken. The body it
// saved goes to *pBody, for the fuzz seeds.
inline void ExpectMemberDefaults(const MemberRow& m, WORD nForeignTag, std::vector<BYTE>* pBody) {
  SCOPED_TRACE(m.pszClass);
  pBody->clear();
  auto p = MakeMember(m.nType);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, m.pszClass);
  EXPECT_EQ(p->GetObjectType(), m.nType);
  EXPECT_EQ(p->m_nWidth, m.w);
  EXPECT_EQ(p->m_nHeight, m.h);
  const std::vector<POINT> want =
      m.points.empty() ? std::vector<POINT>{{0, 0}, {m.w, 0}, {m.w, m.h}, {0, m.h}} : m.points;
  ASSERT_EQ(p->GetPointCount(), (int)want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(p->m_pPoints[i].x, want[i].x) << "point " << i;
    EXPECT_EQ(p->m_pPoints[i].y, want[i].y) << "point " << i;
  }
  UINT captions[8] = {};
  CRuntimeClass* pages[8] = {};
  const int n = p->GetPropertyPages(pages, captions);
  EXPECT_EQ(std::vector<UINT>(captions, captions + n), m.captions);
  EXPECT_EQ(testsupport::PropertyTags(*p), m.tags);
  auto again = testsupport::Reloaded(*p);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetPointCount(), p->GetPointCount());
  if (nForeignTag != 0) {
    CMemFile none;
    EXPECT_EQ(p->LoadProperty(&none, nForeignTag, 0), 0) << "chunk " << nForeignTag;
  }
  *pBody = testsupport::SavedBody(*p);
}

// The cause a new object of the type fails with when it loads a body saved with only nPoints
// points (0 when it loads); the body goes to *pBody, for the fuzz seeds.
inline int DamagedLoadCause(int nType, int nPoints, std::vector<BYTE>* pBody) {
  auto p = MakeMember(nType);
  p->SetPointCount(nPoints);
  for (int i = 0; i < nPoints; ++i) p->m_pPoints[i] = p->m_pWorkPoints[i] = POINT{i * 100, i * 50};
  *pBody = testsupport::SavedBody(*p);
  CMemFile f;
  f.Write(pBody->data(), (UINT)pBody->size());
  f.SeekToBegin();
  auto again = MakeMember(nType);
  int nCause = 0;
  try {
    again->Load(&f);
  } catch (CFileException* e) {
    nCause = e->m_cause;
    e->Delete();
  }
  return nCause;
}

}  // namespace physicstest
