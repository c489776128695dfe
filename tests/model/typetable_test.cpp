// Object type-id table: its rows, the lookup, and which rows the program resolves so far.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "model/drawobject.h"
#include "model/typetable.h"
#include "platform/core/object.h"

namespace typetable_test {

namespace {

// ---------------------------------------------------------------------------------------
// Test classes under real row names. A row resolves through the registered class of its
// name; where the program does not have that class yet, the test registers a small class
// of its own under the name. Where the real class exists, the test uses that one.

int g_nTestObjectsAlive = 0;

template <LONG ID>
class CTestTypedObject : public CDrawObject {
 public:
  CTestTypedObject() : CDrawObject(1000, 1000) { ++g_nTestObjectsAlive; }
  ~CTestTypedObject() override { --g_nTestObjectsAlive; }
  int GetObjectType() const override { return ID; }
  static CObject* Create() { return new CTestTypedObject; }
};

class CTestPlainObject : public CObject {
 public:
  static CObject* Create() { return new CTestPlainObject; }
};

std::set<CObject* (*)()>& TestCreateFunctions() {
  static std::set<CObject* (*)()> functions;
  return functions;
}

bool IsTestRecord(const CRuntimeClass* p) { return TestCreateFunctions().count(p->m_pfnCreateObject) != 0; }

// Registers (once) a record named lpszName with the given create function and base class,
// unless the program already has a class of that name. Returns the record of that name.
CRuntimeClass* EnsureClass(LPCSTR lpszName, CObject* (*pfnCreate)(), CRuntimeClass* pBase) {
  if (CRuntimeClass* p = CRuntimeClass::FromName(lpszName)) return p;
  if (pfnCreate) TestCreateFunctions().insert(pfnCreate);
  // The record lives for the process, as class records do.
  auto* p = new CRuntimeClass{lpszName, 0, 0xFFFF, pfnCreate, pBase, nullptr};
  AFX_CLASSINIT init(p);
  return p;
}

// The family part of a class name: up to its second "_" (CDrawObject_Basic_), or the
// typesetting areas as one family.
std::string Family(LPCSTR lpszName) {
  std::string name = lpszName;
  if (name.size() >= 10 && name.compare(name.size() - 10, 10, "PaibanArea") == 0) return "PaibanArea";
  size_t first = name.find('_');
  size_t second = first == std::string::npos ? first : name.find('_', first + 1);
  return second == std::string::npos ? name : name.substr(0, second + 1);
}

LPCSTR RowName(LONG nTypeId) {
  for (const ObjectTypeEntry& e : g_ObjectTypeTable)
    if (e.m_nTypeId == nTypeId) return e.m_lpszClassName;
  return nullptr;
}

// ---------------------------------------------------------------------------------------

TEST(ObjectTypeTableTest, RowsAreUniqueAndInTheirFamilyRanges) {
  struct Family {
    const char* prefix;  // class-name prefix (longest match wins) or whole name
    LONG lo, hi, lo2, hi2;
  };
  const Family families[] = {
      {"CDrawObject_Basic_", 100, 181, 2801, 2806},
      {"CDrawObject_Geometry_Analytic_", 700, 777, 0, -1},
      {"CDrawObject_Geometry_Solid_", 800, 865, 0, -1},
      {"CDrawObject_Geometry_Physics_", 3700, 3789, 0, -1},
      {"CDrawObject_Geometry_", 301, 998, 0, -1},
      {"CGeometryCombo", 999, 999, 0, -1},
      {"CDrawObject_Formula_", 1001, 1910, 0, -1},
      {"CDrawObject_FlowChart_", 2601, 2628, 0, -1},
      {"CDrawObject_FloatBlanket_", 2680, 2685, 0, -1},
      {"CDrawObject_ArrowEx_", 2700, 2736, 0, -1},
      {"CDrawObject_Chemistry_", 4001, 5038, 2900, 2901},
      {"CDrawObject_Physics_", 3001, 3632, 0, -1},
      {"CDrawObject_Art_", 5600, 5601, 0, -1},
      {"CExpressionObject", 9000, 9000, 0, -1},
      {"CPagenoInterfacialExpressionObject", 9001, 9001, 0, -1},
      {"CPagenumsInterfacialExpressionObject", 9002, 9002, 0, -1},
      {"CTable", 9700, 9700, 0, -1},
      {"C", 9801, 9830, 0, -1},  // the typesetting areas, all named ...PaibanArea
  };
  std::set<LONG> ids;
  std::set<std::string> names;
  for (const ObjectTypeEntry& e : g_ObjectTypeTable) {
    SCOPED_TRACE(e.m_lpszClassName);
    EXPECT_TRUE(ids.insert(e.m_nTypeId).second) << "duplicate id " << e.m_nTypeId;
    EXPECT_TRUE(names.insert(e.m_lpszClassName).second) << "duplicate class name";
    const Family* best = nullptr;
    for (const Family& f : families)
      if (strncmp(e.m_lpszClassName, f.prefix, strlen(f.prefix)) == 0 && (!best || strlen(f.prefix) > strlen(best->prefix)))
        best = &f;
    ASSERT_NE(best, nullptr);
    bool inRange = (e.m_nTypeId >= best->lo && e.m_nTypeId <= best->hi) ||
                   (e.m_nTypeId >= best->lo2 && e.m_nTypeId <= best->hi2);
    EXPECT_TRUE(inRange) << e.m_nTypeId << " outside the range of " << best->prefix;
    if (e.m_nTypeId >= 9801) {
      EXPECT_NE(strstr(e.m_lpszClassName, "PaibanArea"), nullptr);
    }
  }
  EXPECT_EQ(ids.size(), (size_t)OBJECT_TYPE_COUNT);
}

TEST(ObjectTypeTableTest, RowSpotChecks) {
  const struct {
    LONG id;
    const char* name;
  } rows[] = {
      {9801, "CCharPaibanArea"},
      {9803, "CParaPaibanArea"},
      {9805, "CColumnPaibanArea"},
      {9830, "CChemistryMoleculaFloatPaibanArea"},
      {9002, "CPagenumsInterfacialExpressionObject"},
      {9700, "CTable"},
      {999, "CGeometryCombo"},
      {100, "CDrawObject_Basic_Rect"},
      {2806, "CDrawObject_Basic_AntiRoundRect"},
      {723, "CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg"},
      {865, "CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid"},
      {3752, "CDrawObject_Geometry_Physics_Practicality_Magnetic_Needle"},
      {3789, "CDrawObject_Geometry_Physics_Potrait_Sit"},
      {998, "CDrawObject_Geometry_Label"},
      {3632, "CDrawObject_Physics_MagneticCircleField_Out"},
      {2900, "CDrawObject_Chemistry_Electron_Formula"},
      {5038, "CDrawObject_Chemistry_WholeSet_Gascollect_Channel_Vessel"},
      {1910, "CDrawObject_Formula_MapFrame_VertRect"},
      {2628, "CDrawObject_FlowChart_Show"},
      {2685, "CDrawObject_FloatBlanket_Yuan_LeftRight"},
      {2731, "CDrawObject_ArrowEx_45Single"},
      {5601, "CDrawObject_Art_MiZiFrame"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    ASSERT_NE(RowName(r.id), nullptr);
    EXPECT_STREQ(RowName(r.id), r.name);
  }
}

TEST(ObjectTypeTableTest, LookupOfIdsWithoutRows) {
  const LONG ids[] = {0, -1, -9803, 2000, 9806, 1000, 5039, 0x7FFFFFFF, (LONG)0x80000000u};
  for (LONG id : ids)
    EXPECT_EQ(LookupObjectClass(id), nullptr) << id;
}

TEST(ObjectTypeTableTest, LookupOfTheTypesettingAreas) {
  // The areas resolve exactly when their classes are part of the program.
  for (LONG id = 9801; id <= 9805; ++id) {
    SCOPED_TRACE(id);
    CRuntimeClass* pReal = CRuntimeClass::FromName(RowName(id));
    CRuntimeClass* pFound = LookupObjectClass(id);
    if (pReal && !IsTestRecord(pReal)) {
      ASSERT_EQ(pFound, pReal);
      EXPECT_STREQ(pFound->m_lpszClassName, RowName(id));
      CObject* pObject = pFound->CreateObject();
      ASSERT_NE(pObject, nullptr);
      EXPECT_EQ(pObject->GetRuntimeClass(), pReal);
      delete pObject;
    } else {
      EXPECT_EQ(pFound, nullptr);
    }
  }
}

TEST(ObjectTypeTableTest, LinkedClassesResolveTheirRows) {
  // Two rows of families far from this library, made to resolve by a class of their name;
  // the created object reports the id it was created by.
  struct {
    LONG id;
    CObject* (*pfnCreate)();
  } rows[] = {{5600, &CTestTypedObject<5600>::Create}, {2685, &CTestTypedObject<2685>::Create}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    CRuntimeClass* pClass = EnsureClass(RowName(row.id), row.pfnCreate, RUNTIME_CLASS(CDrawObject));
    ASSERT_EQ(LookupObjectClass(row.id), pClass);
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(pObject, nullptr);
    ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CDrawObject)));
    EXPECT_EQ(static_cast<CDrawObject*>(pObject)->GetObjectType(), row.id);
    delete pObject;
  }
  EXPECT_EQ(g_nTestObjectsAlive, 0);
}

TEST(ObjectTypeTableTest, UnusableClassesCountAsMissing) {
  // A record that cannot create instances, and a creatable class that is no drawing object.
  struct {
    LONG id;
    CObject* (*pfnCreate)();
    CRuntimeClass* pBase;
  } rows[] = {{3612, nullptr, RUNTIME_CLASS(CDrawObject)}, {3611, &CTestPlainObject::Create, RUNTIME_CLASS(CObject)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    CRuntimeClass* pClass = EnsureClass(RowName(row.id), row.pfnCreate, row.pBase);
    if (IsTestRecord(pClass) || pClass->m_pfnCreateObject == nullptr)
      EXPECT_EQ(LookupObjectClass(row.id), nullptr);
    else
      EXPECT_EQ(LookupObjectClass(row.id), pClass);  // the real class has arrived
  }
}

// An object of the id added last (the rows added stay for the process: each run of the test
// adds a new id).
LONG g_nAddedId = 9123;
class CAddedRowObject : public CDrawObject {
 public:
  CAddedRowObject() : CDrawObject(1000, 1000) {}
  int GetObjectType() const override { return g_nAddedId; }
  static CObject* Create() { return new CAddedRowObject; }
};

TEST(ObjectTypeTableTest, AnAddedRowResolvesOnlyUnderAnIdTheTableDoesNotList) {
  // An id of the table's own cannot be taken over; a new id resolves through its class, and
  // only once.
  const LONG nId = ++g_nAddedId;
  EXPECT_FALSE(AddObjectTypeRow(5600, "CAddedRowObject"));
  EXPECT_EQ(LookupObjectClass(nId), nullptr);
  CRuntimeClass* pClass = EnsureClass("CAddedRowObject", &CAddedRowObject::Create, RUNTIME_CLASS(CDrawObject));
  ASSERT_TRUE(AddObjectTypeRow(nId, "CAddedRowObject"));
  EXPECT_FALSE(AddObjectTypeRow(nId, "CAddedRowObject"));
  ASSERT_EQ(LookupObjectClass(nId), pClass);
  CDrawObject* pObject = CreateObjectByTypeId(nId);
  ASSERT_NE(pObject, nullptr);
  EXPECT_EQ(pObject->GetObjectType(), nId);
  delete pObject;
  EXPECT_NE(LookupObjectClass(5600), pClass);
}

// Lists the rows that resolve in this build, so the table can be watched filling up, and
// checks that every resolved row is a creatable class of exactly the row's name.
TEST(ObjectTypeTableTest, ResolvedRows) {
  std::string listing;
  int nResolved = 0;
  for (const ObjectTypeEntry& e : g_ObjectTypeTable) {
    CRuntimeClass* pClass = LookupObjectClass(e.m_nTypeId);
    if (!pClass || IsTestRecord(pClass)) continue;
    SCOPED_TRACE(e.m_lpszClassName);
    EXPECT_STREQ(pClass->m_lpszClassName, e.m_lpszClassName);
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
    // The id the object reports reads back as a class of the same family.
    LONG nReported = static_cast<CDrawObject*>(pObject)->GetObjectType();
    delete pObject;
    LPCSTR pszReported = RowName(nReported);
    ASSERT_NE(pszReported, nullptr) << "reports id " << nReported << ", which has no row";
    EXPECT_EQ(Family(pszReported), Family(e.m_lpszClassName)) << "reports id " << nReported;
    ++nResolved;
    listing += "  " + std::to_string(e.m_nTypeId) + " " + e.m_lpszClassName + "\n";
  }
  std::printf("type-id table: %d of %d rows resolve\n%s", nResolved, (int)OBJECT_TYPE_COUNT, listing.c_str());
  RecordProperty("resolved_rows", nResolved);
}

}  // namespace

}  // namespace typetable_test
