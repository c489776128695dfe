// Object insertion commands: the two command tables, palette formulas inline at the caret
// (into formula slots only when they are formulas themselves), constructions waiting for the
// mouse, the net of a selected solid, the update handlers that disable commands which would
// create nothing, undo and redo of an insertion, the electron-transfer arrow, picture names.
//
// Every command runs on its real class: the inline path of drawings is probed with a plane
// inserted inline, and a set-up that refuses with a pyramid whose side count is cancelled.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <string>
#include <vector>

#include "engine/inputmodes.h"
#include "engine/inserttables.h"
#include "engine/undo.h"
#include "model/chararea.h"
#include "model/geometry.h"
#include "model/symbols.h"
#include "model/typetable.h"
#include "objects/chemistry/equation.h"
#include "objects/chemistry/transferarrow.h"
#include "objects/formula/fraction.h"
#include "objects/constructions/dimensionmark.h"
#include "objects/geometry/floattext.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/shapedialogs.h"
#include "objects/solids/cuboid.h"
#include "objects/solids/cylinder.h"
#include "platform/app/cmdtarget.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/engine/undo_testengine.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"

namespace insert_test {

namespace {

// ---- Scripted answers ----

// Answers the side count of a solid with a regular base, or cancels it, for its life.
class CSideCountAnswer : public CShapeDialogs {
 public:
  explicit CSideCountAnswer(int nSides) : m_nSides(nSides), m_pOld(SetShapeDialogs(this)) {}
  ~CSideCountAnswer() override { SetShapeDialogs(m_pOld); }
  BOOL AskSideCount(CWnd*, int& nSides) override {
    if (m_nSides < 0) return FALSE;
    nSides = m_nSides;
    return TRUE;
  }

 private:
  int m_nSides;
  CShapeDialogs* m_pOld;
};

// Whether the memory of a deleted object went back: the address sanitizer keeps freed memory
// poisoned for a while. A build without it cannot tell, and its checks of what was freed hold
// for nothing (the sanitized build makes them).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSeesFrees = true;
bool IsFreed(const void* p) { return __asan_address_is_poisoned(p) != 0; }
#else
constexpr bool kSeesFrees = false;
bool IsFreed(const void*) { return false; }
#endif

// ---- The engine ----

// The undo tests' engine, which also puts objects back at the caret when an insertion is
// redone (what the document engine does through InsertObjectAtCaret).
class CInsertTestEngine : public undo_testing::CUndoTestEngine {
 public:
  CInsertTestEngine() { SetCurrentArea(this); }
  ~CInsertTestEngine() override { GetSelection().SetSelected(nullptr); }
  BOOL InsertObjectAtCaret(CDrawObject* pObject) override { return ::InsertObjectAtCaret(this, pObject); }
  int UndoCount() const { return GetUndo().GetCount(); }
};

// An update request that only remembers the state it was given.
class CTestCmdUI : public CCmdUI {
 public:
  explicit CTestCmdUI(UINT nId) { m_nID = nId; }
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  int m_nEnabled = -1;
};

template <typename Handler>
int UpdateState(CInsertTestEngine& engine, UINT nId, Handler pfnHandler) {
  CTestCmdUI ui(nId);
  pfnHandler(&engine, &ui);
  return ui.m_nEnabled;
}

class InsertTest : public ::testing::Test {};

}  // namespace

// ---- The tables ----

TEST(InsertTables, RowCountsOrderAndSampleRows) {
  for (const auto& table : {std::make_pair(g_PaletteObjectTable, (int)PALETTE_OBJECT_COUNT),
                            std::make_pair(g_ConstructionTable, (int)CONSTRUCTION_COUNT)}) {
    for (int i = 1; i < table.second; ++i) EXPECT_LT(table.first[i - 1].nCommand, table.first[i].nCommand) << i;
  }
  EXPECT_EQ(159, PALETTE_OBJECT_COUNT);
  EXPECT_EQ(503, CONSTRUCTION_COUNT);
  EXPECT_EQ(36001u, g_PaletteObjectTable[0].nCommand);
  EXPECT_EQ(36902u, g_PaletteObjectTable[PALETTE_OBJECT_COUNT - 1].nCommand);
  EXPECT_EQ(40001u, g_ConstructionTable[0].nCommand);
  EXPECT_EQ(50000u, g_ConstructionTable[CONSTRUCTION_COUNT - 1].nCommand);

  // {command, type id}; 0 for a command the table does not hold.
  const std::pair<UINT, LONG> palette[] = {
      {36001, 1001}, {36005, 1005}, {36039, 1909}, {36065, 1910}, {36130, 1099}, {36209, 1309}, {36210, 1311},
      {36215, 1316}, {36500, 1410}, {36504, 1411}, {36602, 1081}, {36624, 1091}, {36722, 1707}, {36733, 1709},
      {36803, 1252}, {36902, 4601}, {36000, 0},    {36099, 0},    {36200, 0},    {36216, 0},    {36903, 0}};
  for (const auto& row : palette) EXPECT_EQ(row.second, FindPaletteObjectType(row.first)) << row.first;

  const std::pair<UINT, LONG> construction[] = {
      {40001, 120},  {40012, 100},  {40027, 109},  {40106, 412},  {40136, 336},  {40206, 411},
      {40406, 900},  {40520, 776},  {40610, 810},  {40660, 0},    {40903, 989},  {41120, 3122},
      {41859, 3752}, {42285, 2683}, {43806, 4810}, {43865, 4716}, {45501, 5601}, {50000, 4602}};
  for (const auto& row : construction) {
    const tagInsertCommandEntry* pEntry = FindConstructionEntry(row.first);
    ASSERT_NE(nullptr, pEntry) << row.first;
    EXPECT_EQ(row.second, (LONG)pEntry->nTypeId) << row.first;
  }
  for (UINT nMissing : {40000u, 40029u, 40135u, 40405u, 49999u})
    EXPECT_EQ(nullptr, FindConstructionEntry(nMissing)) << nMissing;
}

TEST(InsertTables, PictureFileNames) {
  const std::pair<const char*, bool> cases[] = {
      {"photo.JpEg", true}, {"scan.tif", true},   {"a.TIFF", true},   {".ico", true},     {"C:\\x\\b.Bmp", true},
      {"a.png.txt", false}, {"a.bmpx", false},    {"PNG", false},     {"ico", false},     {"", false},
      {"a.jpg ", false},    {"notes.svo", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, IsPictureFileName(c.first)) << c.first;
  EXPECT_FALSE(IsPictureFileName(nullptr));
}

// ---- Palette formulas inline at the caret ----

TEST_F(InsertTest, InlineInsertionPutsTheObjectAtTheCaretAndUndoRedoKeepOneOwner) {
  CInsertTestEngine engine;
  engine.Type("ab");
  engine.m_nCaret = 1;
  const int nRecords = engine.UndoCount();

  BeginInsertObject(&engine, 851, LAYOUT_INLINE);

  ASSERT_EQ(1, engine.m_arrObjects.GetSize());
  CDrawObject* pObject = static_cast<CDrawObject*>(engine.m_arrObjects[0]);
  EXPECT_EQ(851, pObject->GetObjectType());
  EXPECT_EQ(&engine, pObject->m_pParent);
  EXPECT_EQ(LAYOUT_INLINE, pObject->GetLayoutMode());
  EXPECT_EQ("a b\r", engine.Text());
  EXPECT_EQ(ATTR_OBJECT + 0, engine.m_arrAttr[1]);
  EXPECT_EQ(2, engine.m_nCaret) << "after the placeholder";
  EXPECT_EQ(nRecords + 1, engine.UndoCount());
  EXPECT_EQ(0, pObject->m_nAnchorLine);

  engine.UndoLastGroup();
  EXPECT_EQ("ab\r", engine.Text());
  EXPECT_EQ(0, engine.m_arrObjects.GetSize());

  engine.RedoNextGroup();
  EXPECT_EQ("a b\r", engine.Text());
  ASSERT_EQ(1, engine.m_arrObjects.GetSize());
  EXPECT_EQ(pObject, engine.m_arrObjects[0]) << "the same object comes back";
  EXPECT_EQ(ATTR_OBJECT + 0, engine.m_arrAttr[1]);
  EXPECT_EQ(nRecords + 1, engine.UndoCount()) << "a replay records nothing";

  // Undone once more, the record owns the object and frees it with the engine.
  engine.UndoLastGroup();
  EXPECT_EQ("ab\r", engine.Text());
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, InsertionAtTheStartOfTheTextIsUndone) {
  CInsertTestEngine engine;
  BeginInsertObject(&engine, 851, LAYOUT_INLINE);
  ASSERT_EQ(" \r", engine.Text());
  engine.UndoLastGroup();
  EXPECT_EQ("\r", engine.Text());
  EXPECT_EQ(0, engine.m_arrObjects.GetSize());
  engine.RedoNextGroup();
  EXPECT_EQ(" \r", engine.Text());
  EXPECT_EQ(1, engine.m_arrObjects.GetSize());
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, CommandsOutsideThePaletteTableDoNothing) {
  CInsertTestEngine engine;
  engine.Type("ab");
  const std::string before = engine.Snapshot();
  const int nRecords = engine.UndoCount();
  for (UINT nCommand : {36099u, 36000u, 36903u}) OnInsertPaletteObject(&engine, nCommand);
  EXPECT_EQ(before, engine.Snapshot());
  EXPECT_EQ(nRecords, engine.UndoCount());
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, PaletteUpdateHandlerOffersOnlyCommandsThatCreateSomething) {
  CInsertTestEngine engine;
  const std::pair<UINT, int> cases[] = {{36001, 1}, {36900, 1}, {36901, 1}, {36902, 1},
                                        {36020, 1}, {36099, 0}, {36903, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.second, UpdateState(engine, c.first, OnUpdateInsertPaletteObject)) << c.first;
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, InsertionReplacesTheSelectionAsTwoUndoSteps) {
  CInsertTestEngine engine;
  engine.Type("abcd");
  engine.Select(1, 3);
  BeginInsertObject(&engine, 851, LAYOUT_INLINE);
  EXPECT_EQ("a d\r", engine.Text());
  EXPECT_EQ(-1, engine.GetTyping().GetEditAnchor());
  EXPECT_EQ(ATTR_OBJECT + 0, engine.m_arrAttr[1]);

  engine.UndoLastGroup();
  EXPECT_EQ("ad\r", engine.Text()) << "the object goes first";
  engine.UndoLastGroup();
  EXPECT_EQ("abcd\r", engine.Text()) << "then the deleted text comes back";
  EXPECT_MODEL_VALID(engine);
}

// Replacing a selection that holds an earlier inserted object deletes that object, and
// undoing the replacement brings back a copy: the earlier insertion's record, still in the
// history, must not be left naming the freed object (undoing it took freed memory out of the
// text, and dissolving a multi-selection read it while looking the history through). The
// replacement is undone and redone; the history before it goes with the object.
TEST_F(InsertTest, ReplacingAnInsertedObjectLeavesNoRecordNamingIt) {
  struct Case {
    const char* pszName;
    void (*pfnReplace)(CInsertTestEngine&);
    const char* pszReplaced;
  };
  const Case cases[] = {
      {"insertion", [](CInsertTestEngine& e) { BeginInsertObject(&e, 851, LAYOUT_INLINE); }, " b\r"},
      {"typing", [](CInsertTestEngine& e) { e.Type("x"); }, "xb\r"},
  };
  for (const Case& c : cases) {
    CInsertTestEngine engine;
    engine.Type("ab");
    engine.m_nCaret = 1;
    BeginInsertObject(&engine, 851, LAYOUT_INLINE);
    ASSERT_EQ("a b\r", engine.Text()) << c.pszName;
    const std::string inserted = engine.Snapshot();
    engine.Select(0, 2);
    c.pfnReplace(engine);
    ASSERT_EQ(c.pszReplaced, engine.Text()) << c.pszName;
    const std::string replaced = engine.Snapshot();

    for (int i = engine.UndoCount(); i > 0; --i) engine.UndoLastGroup();
    EXPECT_EQ(inserted, engine.Snapshot()) << c.pszName << ": the replaced text and object come back";
    ASSERT_EQ(1, engine.m_arrObjects.GetSize()) << c.pszName;
    for (int i = engine.UndoCount(); i > 0; --i) engine.RedoNextGroup();
    EXPECT_EQ(replaced, engine.Snapshot()) << c.pszName;
    EXPECT_MODEL_VALID(engine);
    enginetest::ExpectReopensIdentical(engine, "replace_inserted");
  }
}

// A formula has no construction links: its insertion's record finds it again on its
// placeholder, so replacing a selection that holds it keeps the history before it whole.
TEST_F(InsertTest, ReplacingAnInsertedFormulaKeepsTheHistoryBeforeIt) {
  CInsertTestEngine engine;
  engine.Type("ab");
  engine.m_nCaret = 1;
  OnInsertPaletteObject(&engine, 36001);
  auto* pFraction = dynamic_cast<CDrawObject_Formula_Fenshi*>(static_cast<CDrawObject*>(engine.m_arrObjects[0]));
  ASSERT_NE(nullptr, pFraction);
  engine.Type("1");
  ASSERT_EQ("1\r", pFraction->GetSlot(0)->m_strText.str());
  const std::string withFraction = engine.Snapshot();
  engine.Select(0, 2);
  engine.Type("x");
  ASSERT_EQ("xb\r", engine.Text());
  const std::string replaced = engine.Snapshot();
  const int nGroups = engine.UndoCount();

  engine.UndoLastGroup();
  EXPECT_EQ(withFraction, engine.Snapshot()) << "typing over the selection is one step";
  ASSERT_EQ(1, engine.m_arrObjects.GetSize());
  auto* pCopy = dynamic_cast<CDrawObject_Formula_Fenshi*>(static_cast<CDrawObject*>(engine.m_arrObjects[0]));
  ASSERT_NE(nullptr, pCopy);
  EXPECT_EQ("1\r", pCopy->GetSlot(0)->m_strText.str()) << "the copy holds what was typed in it";
  while (engine.GetUndo().GetPosition() != 0) engine.UndoLastGroup();
  EXPECT_EQ("\r", engine.Text()) << "everything before the replacement is undone too";
  EXPECT_EQ(0, engine.m_arrObjects.GetSize());
  for (int i = 0; i < nGroups; ++i) engine.RedoNextGroup();
  EXPECT_EQ(replaced, engine.Snapshot());
  EXPECT_MODEL_VALID(engine);
  enginetest::ExpectReopensIdentical(engine, "replace_inserted_formula");
}

TEST_F(InsertTest, FormulaSlotsTakeFormulaTemplatesOnly) {
  CInsertTestEngine engine;
  OnInsertPaletteObject(&engine, 36001);
  ASSERT_EQ(1, engine.m_arrObjects.GetSize());
  auto* pFraction = static_cast<CDrawObject_Formula_Fenshi*>(engine.m_arrObjects[0]);
  ASSERT_EQ(pFraction->GetSlot(0), engine.GetCaret().GetCurArea()) << "typing goes on in the numerator";
  const int nRecords = engine.UndoCount();

  // A drawing is no formula template: refused, nothing recorded.
  BeginInsertObject(&engine, 851, LAYOUT_INLINE);
  EXPECT_EQ(0, pFraction->GetSlot(0)->m_arrObjects.GetSize());
  EXPECT_EQ(nRecords, engine.UndoCount());
  EXPECT_EQ("\r", pFraction->GetSlot(0)->m_strText.str());

  // Another fraction goes into the slot.
  OnInsertPaletteObject(&engine, 36001);
  ASSERT_EQ(1, pFraction->GetSlot(0)->m_arrObjects.GetSize());
  EXPECT_EQ(pFraction->GetSlot(0), static_cast<CDrawObject*>(pFraction->GetSlot(0)->m_arrObjects[0])->m_pParent);
  EXPECT_EQ(nRecords + 1, engine.UndoCount());

  // Outside a formula the drawing goes in.
  engine.SetCurrentArea(&engine);
  engine.m_nCaret = 1;
  BeginInsertObject(&engine, 851, LAYOUT_INLINE);
  EXPECT_EQ(2, engine.m_arrObjects.GetSize());
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, UndoAndRedoOfATemplateReenterItsSlot) {
  CInsertTestEngine engine;
  engine.Type("x");
  OnInsertPaletteObject(&engine, 36001);
  auto* pFraction = static_cast<CDrawObject_Formula_Fenshi*>(engine.m_arrObjects[0]);
  ASSERT_EQ(pFraction->GetSlot(0), engine.GetCaret().GetCurArea());

  engine.UndoLastGroup();
  EXPECT_EQ("x\r", engine.Text());
  EXPECT_EQ(&engine, engine.GetCaret().GetCurArea()) << "the caret left the removed template";
  EXPECT_EQ(1, engine.m_nCaret);

  engine.RedoNextGroup();
  EXPECT_EQ("x \r", engine.Text());
  EXPECT_EQ(pFraction->GetSlot(0), engine.GetCaret().GetCurArea());
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, RefusedSetUpInsertsNothing) {
  CInsertTestEngine engine;
  CSideCountAnswer cancel(-1);
  const int nRecords = engine.UndoCount();
  BeginInsertObject(&engine, 821, LAYOUT_INLINE);
  EXPECT_EQ("\r", engine.Text());
  EXPECT_EQ(0, engine.m_arrObjects.GetSize());
  EXPECT_EQ(nRecords, engine.UndoCount());
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, TextWrappedObjectGetsAnchorAndRecordButNoPlaceholder) {
  CInsertTestEngine engine;
  engine.Type("ab");
  auto* pObject = new CDrawObject_Geometry_Solid_Cube;
  pObject->SetLayoutMode(LAYOUT_WRAP_BOTH);
  const int nRecords = engine.UndoCount();
  ASSERT_TRUE(InsertObjectAtCaret(&engine, pObject));
  EXPECT_EQ("ab\r", engine.Text());
  EXPECT_EQ(2, engine.m_nCaret) << "no caret move";
  EXPECT_EQ(0, pObject->m_nAnchorLine);
  EXPECT_EQ(&engine, pObject->m_pParent);
  ASSERT_EQ(1, engine.m_arrWrapObjects.GetSize()) << "the area owns it";
  EXPECT_EQ(pObject, engine.m_arrWrapObjects[0]);
  EXPECT_EQ(nRecords + 1, engine.UndoCount());

  // A one-line area has no wrap list: the caller keeps the object.
  CCharPaibanArea line(nullptr);
  engine.SetCurrentArea(&line);
  CDrawObject_Geometry_Solid_Cube other;
  other.SetLayoutMode(LAYOUT_WRAP_LEFT);
  EXPECT_FALSE(InsertObjectAtCaret(&engine, &other));
  EXPECT_EQ(nRecords + 1, engine.UndoCount());
  engine.SetCurrentArea(&engine);
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, SymbolCommandsTypeIntoTheCurrentArea) {
  CInsertTestEngine engine;
  const UINT nCommand = g_SymbolTable[0].nCommand;
  engine.GetCaret().SetCurArea(nullptr);
  OnInsertSymbol(&engine, nCommand);
  EXPECT_EQ("\r", engine.Text()) << "no current area, no symbol";

  engine.SetCurrentArea(&engine);
  OnInsertSymbol(&engine, nCommand);
  const int nBytes = g_SymbolTable[0].nCode < 257 ? 1 : 2;
  EXPECT_EQ(nBytes + 1, engine.GetTextLength());
  EXPECT_EQ(nBytes, engine.m_nCaret);
  EXPECT_EQ(0, engine.m_arrObjects.GetSize());
  EXPECT_MODEL_VALID(engine);
}

// ---- Constructions ----

TEST_F(InsertTest, NetOfTheSelectedSolid) {
  CInsertTestEngine engine;
  auto* pCylinder = new CDrawObject_Geometry_Solid_Cylinder;
  pCylinder->m_pParent = &engine;
  pCylinder->SetLayoutMode(LAYOUT_IN_FRONT);
  engine.AddFloatingObject(pCylinder);
  engine.AnchorObjectAt(3000, 4000, pCylinder);
  pCylinder->MakeAbsolutePoints();
  CDrawObject_Geometry_Solid_Cube cube;

  // The net is built on the selected solid alone: it is placed at once, unrolled from the
  // solid's top-right corner.
  engine.GetSelection().SetSelected(pCylinder);
  EXPECT_EQ(860, GetConstructionType(&engine, SOLID_NET_COMMAND));
  EXPECT_EQ(1, UpdateState(engine, SOLID_NET_COMMAND, OnUpdateConstructionCommand));
  OnConstructionCommand(&engine, SOLID_NET_COMMAND);
  EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
  CGeometryObject* pNet = dynamic_cast<CGeometryObject*>(engine.GetSelection().GetSelected());
  ASSERT_NE(nullptr, pNet);
  EXPECT_EQ(860, pNet->GetObjectType());
  EXPECT_EQ(LAYOUT_IN_FRONT, pNet->GetLayoutMode());
  EXPECT_EQ(pCylinder->m_nAnchorLine, pNet->m_nAnchorLine);
  EXPECT_EQ(pCylinder->m_x + pCylinder->m_pPoints[1].x, pNet->m_x);
  EXPECT_EQ(pCylinder->m_y + pCylinder->m_pPoints[1].y, pNet->m_y);
  EXPECT_EQ(6283, pNet->m_nWidth) << "the circumference of 20 mm";
  EXPECT_EQ(3000, pNet->m_nHeight);
  EXPECT_TRUE(pCylinder->HasDependent(pNet));
  EXPECT_EQ(0, engine.m_arrObjects.GetSize()) << "nothing in the text";

  // A cube has no net, and nothing selected gives nothing: disabled, and nothing is made.
  engine.GetSelection().SetSelected(&cube);
  EXPECT_EQ(0, GetConstructionType(&engine, SOLID_NET_COMMAND));
  EXPECT_EQ(0, UpdateState(engine, SOLID_NET_COMMAND, OnUpdateConstructionCommand));
  OnConstructionCommand(&engine, SOLID_NET_COMMAND);
  EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
  engine.GetSelection().SetSelected(nullptr);
  EXPECT_EQ(0, GetConstructionType(&engine, SOLID_NET_COMMAND));
  EXPECT_EQ(0, UpdateState(engine, SOLID_NET_COMMAND, OnUpdateConstructionCommand));
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, ConstructionUpdateHandlerDisablesCommandsThatWouldCreateNothing) {
  CInsertTestEngine engine;
  // {command, enabled}: 40600 the cube, 40630 a cylinder; 40610, 40611, 40620 and
  // 40623 name types the type-id table does not hold; 40101 a class not yet in the program;
  // 40029 and 49999 are in no row.
  const std::pair<UINT, int> cases[] = {{40600, 1}, {40630, 1}, {40610, 0}, {40611, 0}, {40620, 0},
                                        {40623, 0}, {40101, 0}, {40029, 0}, {49999, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, UpdateState(engine, c.first, OnUpdateConstructionCommand)) << c.first;
    OnConstructionCommand(&engine, c.first);
    if (c.second == 0) {
      EXPECT_EQ(nullptr, engine.GetSelection().GetPending()) << c.first;
    }
    engine.OnKeyDown(VK_ESCAPE, 1, 0);
  }
  EXPECT_EQ(0, UpdateState(engine, BEGIN_INSERT_OBJECT_COMMAND, OnUpdateBeginInsertObject));
  EXPECT_MODEL_VALID(engine);
}

// The ten quadrilaterals' drawing commands are live: each waits to place its shape.
TEST_F(InsertTest, QuadrilateralCommandsPlaceTheirShapes) {
  CInsertTestEngine engine;
  const std::pair<UINT, int> cases[] = {{40012, 100}, {40011, 101}, {40013, 102}, {40014, 103}, {40015, 104},
                                        {40016, 105}, {40017, 106}, {40018, 107}, {40037, 115}, {40038, 116}};
  for (const auto& c : cases) {
    EXPECT_EQ(1, UpdateState(engine, c.first, OnUpdateConstructionCommand)) << c.first;
    OnConstructionCommand(&engine, c.first);
    ASSERT_NE(nullptr, engine.GetSelection().GetPending()) << c.first;
    EXPECT_EQ(c.second, engine.GetSelection().GetPending()->GetObjectType());
    EXPECT_EQ(LAYOUT_IN_FRONT, engine.GetSelection().GetPending()->GetLayoutMode());
    engine.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
  }
  EXPECT_MODEL_VALID(engine);
}

// The points, lines, circles, ellipses and arcs: each command waits to place its shape.
TEST_F(InsertTest, PointLineAndRoundShapeCommandsPlaceTheirShapes) {
  CInsertTestEngine engine;
  const std::pair<UINT, int> cases[] = {{40001, 120}, {40024, 132}, {40002, 130}, {40025, 133}, {40021, 160},
                                        {40004, 121}, {40035, 180}, {40005, 122}, {40036, 181}, {40030, 151}};
  for (const auto& c : cases) {
    EXPECT_EQ(1, UpdateState(engine, c.first, OnUpdateConstructionCommand)) << c.first;
    OnConstructionCommand(&engine, c.first);
    ASSERT_NE(nullptr, engine.GetSelection().GetPending()) << c.first;
    EXPECT_EQ(c.second, engine.GetSelection().GetPending()->GetObjectType());
    engine.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
  }
  EXPECT_MODEL_VALID(engine);
}

// The triangles', the angle's and the polygons' drawing commands are live; a polygon asks
// for its number of sides first, and Cancel leaves nothing waiting.
TEST_F(InsertTest, TriangleAngleAndPolygonCommandsPlaceTheirShapes) {
  class CScriptedSides : public CShapeDialogs {
   public:
    BOOL AskSideCount(CWnd*, int& nSides) override {
      if (m_nSides < 0) return FALSE;
      nSides = m_nSides;
      return TRUE;
    }
    int m_nSides = 5;
  } sides;
  SetShapeDialogs(&sides);
  CInsertTestEngine engine;
  const std::pair<UINT, int> cases[] = {{40006, 110}, {40007, 111}, {40008, 112}, {40009, 113},
                                        {40010, 114}, {40003, 131}, {40019, 140}, {40020, 141}};
  for (const auto& c : cases) {
    EXPECT_EQ(1, UpdateState(engine, c.first, OnUpdateConstructionCommand)) << c.first;
    OnConstructionCommand(&engine, c.first);
    ASSERT_NE(nullptr, engine.GetSelection().GetPending()) << c.first;
    EXPECT_EQ(c.second, engine.GetSelection().GetPending()->GetObjectType());
    EXPECT_EQ(LAYOUT_IN_FRONT, engine.GetSelection().GetPending()->GetLayoutMode());
    const int nPoints = static_cast<CGeometryObject*>(engine.GetSelection().GetPending())->GetPointCount();
    EXPECT_EQ(c.second == 140 ? 6 : c.second == 141 ? 5 : 3, nPoints) << c.first;
    engine.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
  }
  sides.m_nSides = -1;
  for (UINT nCommand : {40019u, 40020u}) {
    OnConstructionCommand(&engine, nCommand);
    EXPECT_EQ(nullptr, engine.GetSelection().GetPending()) << nCommand;
    EXPECT_EQ(0, engine.UndoCount()) << nCommand;
  }
  EXPECT_MODEL_VALID(engine);
}

// The solids' commands are live: each waits to place its solid; the pyramid, prism and
// frustum pyramid ask for their number of sides first, and Cancel leaves nothing waiting.
TEST_F(InsertTest, SolidCommandsPlaceTheirSolids) {
  class CScriptedSolidSides : public CShapeDialogs {
   public:
    BOOL AskSideCount(CWnd*, int& nSides) override {
      ++m_nAsked;
      if (m_nSides < 0) return FALSE;
      nSides = m_nSides;
      return TRUE;
    }
    int m_nSides = 7;
    int m_nAsked = 0;
  } sides;
  CShapeDialogs* pOld = SetShapeDialogs(&sides);
  CInsertTestEngine engine;
  const std::pair<UINT, int> cases[] = {{40600, 800}, {40601, 801}, {40612, 812},
                                        {40621, 821}, {40622, 822}, {40624, 824}};
  for (const auto& c : cases) {
    EXPECT_EQ(1, UpdateState(engine, c.first, OnUpdateConstructionCommand)) << c.first;
    OnConstructionCommand(&engine, c.first);
    CDrawObject* pPending = engine.GetSelection().GetPending();
    ASSERT_NE(nullptr, pPending) << c.first;
    EXPECT_EQ(c.second, pPending->GetObjectType());
    EXPECT_EQ(LAYOUT_IN_FRONT, pPending->GetLayoutMode());
    engine.OnKeyDown(VK_ESCAPE, 1, 0);
  }
  EXPECT_EQ(3, sides.m_nAsked);
  sides.m_nSides = -1;
  for (UINT nCommand : {40612u, 40621u, 40624u}) {
    OnConstructionCommand(&engine, nCommand);
    EXPECT_EQ(nullptr, engine.GetSelection().GetPending()) << nCommand;
    EXPECT_EQ(0, engine.UndoCount()) << nCommand;
  }
  SetShapeDialogs(pOld);
  EXPECT_MODEL_VALID(engine);
}

// The section commands are on no menu or toolbar; sent without a solid they make nothing.
TEST_F(InsertTest, SectionCommandsWithoutASolidInsertNothing) {
  CInsertTestEngine engine;
  for (UINT nCommand : {40633u, 40634u}) {
    OnConstructionCommand(&engine, nCommand);
    EXPECT_EQ(nullptr, engine.GetSelection().GetPending()) << nCommand;
    EXPECT_EQ(0, engine.UndoCount()) << nCommand;
  }
  EXPECT_MODEL_VALID(engine);
}

TEST_F(InsertTest, ANewInsertionDropsThePendingObject) {
  CInsertTestEngine engine;
  OnConstructionCommand(&engine, 40630);
  CDrawObject* pFirst = engine.GetSelection().GetPending();
  ASSERT_NE(nullptr, pFirst);
  EXPECT_EQ(830, pFirst->GetObjectType());

  OnConstructionCommand(&engine, 40600);
  ASSERT_NE(nullptr, engine.GetSelection().GetPending());
  EXPECT_EQ(800, engine.GetSelection().GetPending()->GetObjectType());
  if (kSeesFrees) {
    EXPECT_TRUE(IsFreed(pFirst)) << "the first one was freed";
  }

  // Even an insertion that creates nothing drops it.
  OnConstructionCommand(&engine, 40630);
  CDrawObject* pSecond = engine.GetSelection().GetPending();
  ASSERT_NE(nullptr, pSecond);
  if (kSeesFrees) {
    EXPECT_FALSE(IsFreed(pSecond));
  }
  EXPECT_FALSE(BeginInsertObject(&engine, BEGIN_INSERT_OBJECT_TYPE, LAYOUT_INLINE));
  EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
  if (kSeesFrees) {
    EXPECT_TRUE(IsFreed(pSecond));
  }
  EXPECT_MODEL_VALID(engine);
}

// With the rubber band on, a shape waited to be placed and another insertion came: its Esc
// ended the band's mode and left the waiting shape, which the new object then replaced without
// freeing it. The new insertion drops the waiting object whatever mouse mode is on, and ends the
// mode as before.
TEST_F(InsertTest, ANewInsertionDropsThePendingObjectInEveryMouseMode) {
  const struct Case {
    const char* what;
    void (CPelmora::*enter)();
  } cases[] = {{"rubber band", &CPelmora::ToggleRubberBandSelect}, {"screenshot", &CPelmora::OnScreenshot}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CInsertTestEngine engine;
    (engine.*c.enter)();
    OnConstructionCommand(&engine, 40012);
    CDrawObject* pFirst = engine.GetSelection().GetPending();
    ASSERT_NE(nullptr, pFirst);
    OnConstructionCommand(&engine, 40011);
    ASSERT_NE(nullptr, engine.GetSelection().GetPending());
    EXPECT_EQ(101, engine.GetSelection().GetPending()->GetObjectType());
    EXPECT_EQ(MOUSE_MODE_NORMAL, g_nMouseMode);
    if (kSeesFrees) {
      EXPECT_TRUE(IsFreed(pFirst)) << "the first one was freed";
    }
    engine.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
    EXPECT_EQ(0, engine.UndoCount());
    EXPECT_MODEL_VALID(engine);
  }
}

TEST_F(InsertTest, RefusedPlacementLeavesNothingPending) {
  CInsertTestEngine engine;
  CSideCountAnswer cancel(-1);
  EXPECT_FALSE(BeginInsertObject(&engine, 821, LAYOUT_IN_FRONT));
  EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
  EXPECT_MODEL_VALID(engine);
}

// ---- The electron-transfer arrow ----

TEST_F(InsertTest, ArrowOverTheSelectedEquation) {
  CInsertTestEngine engine;
  enginetest::ScriptedDialogs dialogs;
  dialogs.propertySheet = [](CDrawObject*, CWnd*, CWnd** ppSheet) {
    *ppSheet = nullptr;
    return (int)IDOK;
  };
  OnInsertPaletteObject(&engine, 36902);
  auto* pEquation = static_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(engine.m_arrObjects[0]);
  ASSERT_EQ(2, pEquation->GetArrowCount()) << "a new equation has an arrow above and one below";
  EXPECT_EQ(0, UpdateState(engine, INSERT_TRANSFER_ARROW_COMMAND, OnUpdateElectronTransferArrow)) << "nothing selected";
  OnInsertElectronTransferArrow(&engine);
  EXPECT_EQ(2, pEquation->GetArrowCount());

  engine.GetSelection().SetSelected(pEquation);
  EXPECT_EQ(1, UpdateState(engine, INSERT_TRANSFER_ARROW_COMMAND, OnUpdateElectronTransferArrow));
  const int nRecords = engine.UndoCount();
  OnInsertElectronTransferArrow(&engine);
  ASSERT_EQ(3, pEquation->GetArrowCount());
  CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow = pEquation->GetArrow(2);
  ASSERT_NE(nullptr, pArrow->m_pUpperLabel);
  EXPECT_EQ(nullptr, pArrow->m_pLowerLabel);
  EXPECT_EQ(pEquation, pArrow->m_pParent);
  EXPECT_EQ(pEquation, pArrow->m_pUpperLabel->m_pParent);
  // Over the middle half of the text, standing on it, the label centred over the bridge.
  const CDrawObject* pText = pEquation->GetTextArea();
  EXPECT_EQ(pText->m_nWidth / 2, pArrow->m_pPoints[1].x);
  EXPECT_EQ(pText->m_nWidth / 2, pArrow->m_nWidth);
  EXPECT_EQ(pText->m_x + pText->m_nWidth / 4, pArrow->m_x);
  EXPECT_EQ(pText->m_y, pArrow->m_y + pArrow->m_nHeight);
  EXPECT_EQ(pArrow->m_y, pArrow->m_pUpperLabel->m_y);
  EXPECT_EQ(423, pArrow->m_pUpperLabel->m_nWidth);
  EXPECT_EQ(pArrow->m_x + (pArrow->m_nWidth - 423) / 2, pArrow->m_pUpperLabel->m_x);
  EXPECT_EQ(nRecords + 1, engine.UndoCount());

  // The arrow leaves with one undo step and comes back, the same arrow, with the redo.
  engine.GetSelection().SetSelected(nullptr);
  engine.UndoLastGroup();
  EXPECT_EQ(2, pEquation->GetArrowCount());
  engine.RedoNextGroup();
  ASSERT_EQ(3, pEquation->GetArrowCount());
  EXPECT_EQ(pArrow, pEquation->GetArrow(2));

  // Another kind of selected object: disabled, nothing happens.
  CDrawObject_Geometry_Solid_Cube cube;
  engine.GetSelection().SetSelected(&cube);
  EXPECT_EQ(0, UpdateState(engine, INSERT_TRANSFER_ARROW_COMMAND, OnUpdateElectronTransferArrow));
  OnInsertElectronTransferArrow(&engine);
  EXPECT_EQ(3, pEquation->GetArrowCount());
  engine.GetSelection().SetSelected(nullptr);
  EXPECT_MODEL_VALID(engine);
}

// The arrow is kept only when its sheet ends with OK: Cancel, also after pages were written
// back, and no sheet at all insert nothing and leave the document as it was.
TEST_F(InsertTest, ArrowIsDroppedUnlessItsSheetEndsWithOk) {
  CInsertTestEngine engine;
  OnInsertPaletteObject(&engine, 36902);
  auto* pEquation = static_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(engine.m_arrObjects[0]);
  engine.GetSelection().SetSelected(pEquation);
  const int nRecords = engine.UndoCount();
  const std::string before = engine.Snapshot();
  const std::vector<BYTE> body = testsupport::SavedBody(*pEquation);
  OnInsertElectronTransferArrow(&engine);  // no hooks installed: no sheet
  enginetest::ScriptedDialogs dialogs;
  for (int nAnswer : {(int)IDCANCEL, (int)PROPERTY_SHEET_CANCELLED_CHANGED}) {
    dialogs.propertySheet = [nAnswer](CDrawObject*, CWnd*, CWnd** ppSheet) {
      *ppSheet = nullptr;
      return nAnswer;
    };
    OnInsertElectronTransferArrow(&engine);
  }
  EXPECT_EQ(2, dialogs.nRuns);
  EXPECT_EQ(2, pEquation->GetArrowCount());
  EXPECT_EQ(nRecords, engine.UndoCount());
  EXPECT_EQ(before, engine.Snapshot());
  EXPECT_EQ(body, testsupport::SavedBody(*pEquation)) << "the equation byte for byte";
  engine.GetSelection().SetSelected(nullptr);
  EXPECT_MODEL_VALID(engine);
}

// The arrows of an electron-transfer equation are its own parts, not constructions built on
// it: taking the equation out of the text (its insertion undone, the equation deleted as the
// selected object or with a range of text) keeps them, so that it comes back whole and frees
// them with itself. Before, the removal dropped them as if they were constructions: the equation
// came back bare and the arrows, with their labels, were never freed.
TEST_F(InsertTest, AnEquationTakenOutOfTheTextKeepsItsArrows) {
  struct Case {
    const char* pszName;
    void (*pfnRemove)(CInsertTestEngine&, CDrawObject*);
    bool bBackByRedo;  // else by undo
  };
  const Case cases[] = {
      {"insertion undone", [](CInsertTestEngine& e, CDrawObject*) { e.UndoLastGroup(); }, true},
      {"deleted as the selected object",
       [](CInsertTestEngine& e, CDrawObject* p) {
         e.GetSelection().SetSelected(p);
         e.OnKeyDown(VK_DELETE, 1, 0);
       },
       false},
      {"deleted with the text",
       [](CInsertTestEngine& e, CDrawObject*) {
         e.Select(0, 3);
         e.Type("x");
       },
       false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CInsertTestEngine engine;
    engine.Type("ab");
    engine.m_nCaret = 1;
    OnInsertPaletteObject(&engine, 36902);
    ASSERT_EQ(1, engine.m_arrObjects.GetSize());
    auto* pInserted = static_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(engine.m_arrObjects[0]);
    ASSERT_EQ(2, pInserted->GetArrowCount());
    const std::string inserted = engine.Snapshot();
    const std::vector<BYTE> body = testsupport::SavedBody(*pInserted);

    c.pfnRemove(engine, pInserted);
    EXPECT_NE(inserted, engine.Snapshot()) << "the equation left the text";
    // Back by undo (or redo, for the undone insertion), byte for byte.
    if (c.bBackByRedo)
      engine.RedoNextGroup();
    else
      engine.UndoLastGroup();
    ASSERT_EQ(inserted, engine.Snapshot());
    auto* pBack = static_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(engine.m_arrObjects[0]);
    EXPECT_EQ(2, pBack->GetArrowCount());
    EXPECT_EQ(body, testsupport::SavedBody(*pBack)) << "the equation byte for byte";
    for (int i = 0; i < pBack->GetArrowCount(); ++i) EXPECT_EQ(pBack, pBack->GetArrow(i)->m_pParent);
    engine.GetSelection().SetSelected(nullptr);
    EXPECT_MODEL_VALID(engine);
    // The engine goes with the equation in its text and the records holding copies or the
    // removed one: the leak check sees any arrow left behind.
  }
}

TEST_F(InsertTest, ArrowFindsTheFirstEquationInASelectedFloatingText) {
  CInsertTestEngine engine;
  enginetest::ScriptedDialogs dialogs;
  dialogs.propertySheet = [](CDrawObject*, CWnd*, CWnd** ppSheet) {
    *ppSheet = nullptr;
    return (int)IDOK;
  };
  CDrawObject_Geometry_FloatText frame;
  engine.GetSelection().SetSelected(&frame);
  EXPECT_EQ(nullptr, FindTargetTransferEquation(&engine)) << "an empty text";

  auto* pOther = new CDrawObject_Geometry_Solid_Cube;
  auto* pFirst = new CDrawObject_Chemistry_Electron_Transfer_Equation;
  auto* pSecond = new CDrawObject_Chemistry_Electron_Transfer_Equation;
  for (CDrawObject* p : {(CDrawObject*)pOther, (CDrawObject*)pFirst, (CDrawObject*)pSecond}) {
    p->m_pParent = frame.GetArea();
    frame.GetArea()->m_arrObjects.Add(p);
  }
  EXPECT_EQ(pFirst, FindTargetTransferEquation(&engine));
  EXPECT_EQ(1, UpdateState(engine, INSERT_TRANSFER_ARROW_COMMAND, OnUpdateElectronTransferArrow));
  OnInsertElectronTransferArrow(&engine);
  EXPECT_EQ(1, pFirst->GetArrowCount());
  EXPECT_EQ(0, pSecond->GetArrowCount());
  engine.GetSelection().SetSelected(nullptr);
  EXPECT_MODEL_VALID(engine);
}

// The dimension marks' commands: the free marks are drawn on anything, the constructed ones are
// offered for the selections they measure and placed on them by a click.
TEST_F(InsertTest, DimensionCommandsFollowTheSelectionAndPlaceTheMarkOnIt) {
  CInsertTestEngine engine;
  auto add = [&](CGeometryObject* p) {
    p->m_pParent = &engine;
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    engine.AddFloatingObject(p);
    engine.AnchorObjectAt(3000, 4000, p);
    p->MakeAbsolutePoints();
    return p;
  };
  CGeometryObject* pLine = add(new CDrawObject_Basic_Line);      // 40 mm to the right
  CGeometryObject* pCircle = add(new CDrawObject_Basic_Circle);  // 30 mm across
  const UINT kCommands[9] = {40120, 40121, 40122, 40123, 40124, 40125, 40126, 40127, 40128};
  const int kTypes[9] = {170, 171, 172, 320, 321, 322, 323, 324, 325};
  // {selection, the nine commands' states}
  const struct {
    CGeometryObject* pSelected;
    int enabled[9];
  } cases[] = {{nullptr, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
               {pLine, {1, 1, 1, 1, 1, 1, 0, 0, 0}},
               {pCircle, {1, 1, 1, 0, 0, 0, 0, 1, 1}}};
  for (const auto& c : cases) {
    for (int i = 0; i < 9; ++i) {
      SCOPED_TRACE(kCommands[i]);
      engine.GetSelection().SetSelected(c.pSelected);
      EXPECT_EQ(c.enabled[i], UpdateState(engine, kCommands[i], OnUpdateConstructionCommand));
      OnConstructionCommand(&engine, kCommands[i]);
      CDrawObject* pPending = engine.GetSelection().GetPending();
      if (c.enabled[i]) {
        ASSERT_NE(nullptr, pPending);
        EXPECT_EQ(kTypes[i], pPending->GetObjectType());
      }
      engine.OnKeyDown(VK_ESCAPE, 1, 0);
    }
  }

  // A horizontal mark on the selected line, placed by a click below it.
  engine.GetSelection().SetSelected(pLine);
  OnConstructionCommand(&engine, 40123);
  ASSERT_NE(nullptr, engine.GetSelection().GetPending());
  engine.OnLButtonDown(0, CPoint(60, 250));
  engine.OnLButtonUp(0, CPoint(60, 250));
  EXPECT_EQ(nullptr, engine.GetSelection().GetPending());
  auto* pMark = dynamic_cast<CDrawObject_Geometry_Dimension_Horz*>(engine.GetSelection().GetSelected());
  ASSERT_NE(nullptr, pMark);
  ASSERT_GE(pMark->GetParentCount(), 1);
  EXPECT_EQ(pLine, pMark->GetParent(0));
  const CPaibanArea* pArea = pMark->GetArea();
  EXPECT_EQ("40.0\r", std::string(pArea->m_strText.GetString()));
  EXPECT_EQ(0u, pMark->m_LineStyle.m_nDash) << "computed";
  EXPECT_MODEL_VALID(engine);
}

}  // namespace insert_test
