// The preset outline shapes through the engine as the user makes them: every palette command
// of the block arrows, the T, L, U, cross and rounded shapes, the flow-chart symbols and the
// braces leaves its shape waiting, a drag places it, and the document saves and reopens the
// same; the practice-grid command opens the grid's sheet and places the grid only after OK.
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/tolvex.h"
#include "model/geometry.h"
#include "objects/shapes/shapedialogs.h"
#include "objects/shapes/tianziframe.h"
#include "platform/core/file.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/model/model_invariants.h"

namespace presetshapesmouse_test {

namespace {

using namespace mousetest;
using PresetShapesMouseTest = MouseTest;
using Bytes = std::vector<BYTE>;

Bytes WrittenDocument(CPelmora& doc) {
  CMemFile f;
  WriteDocument(doc, &f);
  return Bytes(f.GetData(), f.GetData() + f.GetLength());
}

struct CommandCase {
  UINT nCommand;
  int nType;
};

std::vector<CommandCase> PaletteCommands() {
  std::vector<CommandCase> v;
  for (int i = 0; i < 6; ++i) v.push_back({42001u + i, 2801 + i});
  for (int i = 0; i <= 25; ++i) v.push_back({42100u + i, 2700 + i});
  for (int i = 31; i <= 36; ++i) v.push_back({42100u + i, 2700 + i});
  for (int i = 1; i <= 28; ++i) v.push_back({42200u + i, 2600 + i});
  const int kBraces[6] = {2682, 2681, 2680, 2685, 2684, 2683};
  for (int i = 0; i < 6; ++i) v.push_back({42280u + i, kBraces[i]});
  return v;
}

TEST_F(PresetShapesMouseTest, EveryPaletteCommandPlacesItsShape) {
  const std::vector<CommandCase> commands = PaletteCommands();
  int nPlaced = 0;
  for (const CommandCase& c : commands) {
    SCOPED_TRACE(c.nCommand);
    OnConstructionCommand(&E(), c.nCommand);
    CDrawObject* p = E().GetSelection().GetPending();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    // Placed in a grid of 20 columns down the page.
    const CPoint at = ClientOf(CPoint(1000 + (nPlaced % 10) * 1800, 1000 + (nPlaced / 10) * 1800));
    Drag(at, CPoint(at.x + 40, at.y + 30), 2);
    EXPECT_TRUE(InFrontList(p));
    ++nPlaced;
  }
  EXPECT_MODEL_VALID(E());
  // Saved and reopened: every shape comes back as its own kind, and the document writes the
  // same bytes again.
  const std::string path = "/tmp/presetshapes_" + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(E(), path.c_str()));
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError)) << strError.str();
  unlink(path.c_str());
  ASSERT_EQ(again.m_arrFrontObjects.GetSize(), (int)commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    auto* p = static_cast<CDrawObject*>(static_cast<CObject*>(again.m_arrFrontObjects[(int)i]));
    EXPECT_EQ(p->GetObjectType(), commands[i].nType) << i;
  }
  EXPECT_EQ(WrittenDocument(again), WrittenDocument(E()));
  EXPECT_MODEL_VALID(again);
}

class CScriptedSheet : public CShapeDialogs {
 public:
  explicit CScriptedSheet(int nAnswer) : m_nAnswer(nAnswer), m_pPrevious(SetShapeDialogs(this)) {}
  ~CScriptedSheet() override { SetShapeDialogs(m_pPrevious); }
  int RunPropertySheet(CDrawObject* pObject) override {
    // The user types two characters on the first page.
    if (auto* p = dynamic_cast<CDrawObject_Art_TianZiFrame*>(pObject)) p->m_strText = "田米";
    return m_nAnswer;
  }
  int m_nAnswer;
  CShapeDialogs* m_pPrevious;
};

TEST_F(PresetShapesMouseTest, PracticeGridIsPlacedOnlyAfterItsSheet) {
  {
    CScriptedSheet cancel(IDCANCEL);
    OnConstructionCommand(&E(), 45500);
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
  }
  CScriptedSheet ok(IDOK);
  for (UINT nCommand : {45500u, 45501u}) {
    OnConstructionCommand(&E(), nCommand);
    auto* p = dynamic_cast<CDrawObject_Art_TianZiFrame*>(E().GetSelection().GetPending());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObjectType(), (int)(SHAPE_TYPE_TIANZIFRAME + nCommand - 45500));
    const CPoint at = ClientOf(CPoint(2000, 2000 + (int)(nCommand - 45500) * 2000));
    Drag(at, CPoint(at.x + 120, at.y + 20), 2);
    EXPECT_TRUE(InFrontList(p));
    EXPECT_EQ(p->m_strText, CString("田米"));
  }
  EXPECT_MODEL_VALID(E());
  const std::string path = "/tmp/presetgrids_" + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(E(), path.c_str()));
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError)) << strError.str();
  unlink(path.c_str());
  EXPECT_EQ(WrittenDocument(again), WrittenDocument(E()));
}

}  // namespace

}  // namespace presetshapesmouse_test
