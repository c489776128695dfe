// Inserting an object-group or picture file, chosen with the file chooser or from the resource
// library: a picture becomes the pending object in front of the text and the next click places
// it; an object group waits as a holder and the click puts its objects into the document, the
// last one at the click; a file that does not load, or is of another kind, leaves nothing
// pending and nothing in the document; an object still waiting is dropped before the chooser
// opens.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inputmodes.h"
#include "model/geomcombo.h"
#include "objects/geometry/loadgroup.h"
#include "objects/geometry/picture.h"
#include "objects/shapes/rect.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"
#include "tests/support/engine/group_testfile.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/seedcorpus.h"

namespace insertgroupfile_test {

namespace {

namespace fs = std::filesystem;
using mousetest::MouseTest;
using testsupport::ModelIsValid;

const std::string kPicture = std::string(TAVERIX_TEST_DATA) + "/pictures/codec_roundtrip.png";

class InsertGroupFileTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    folder = fs::temp_directory_path() / ("insertgroupfile_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT) {
      boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    fs::remove_all(folder);
    MouseTest::TearDown();
  }
  std::string File(const std::string& name) { return (folder / name).string(); }
  // A group file of three rectangles, their top-left corners at (100, 100), (500, 100) and
  // (300, 400), grouped; its bytes.
  std::vector<char> WriteGroup(const std::string& name) {
    auto doc = painttest::MakeDocument(nullptr, 800, 600, {{"x\r", painttest::FONT_SONG}});
    CGeometryCombo* pGroup =
        enginetest::AddRectangleGroup(*doc, {POINT{100, 100}, POINT{500, 100}, POINT{300, 400}}, 300, 200);
    const CDrawObject* pFirst = static_cast<CDrawObject*>(doc->m_arrFrontObjects[0]);
    groupOffset = CSize(pGroup->m_x - pFirst->m_x, pGroup->m_y - pFirst->m_y);
    EXPECT_TRUE(WriteObjectGroupFile(*doc, pGroup, File(name).c_str()));
    std::ifstream in(folder / name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testsupport::KeepFuzzSeed("fuzz_object_group_seeds", "three-rectangles.svo", bytes);
    return bytes;
  }
  void WriteBytes(const std::string& name, const std::vector<char>& bytes) {
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), (std::streamsize)bytes.size());
  }
  void Choose(const std::string& path) {
    enginetest::ScriptedDialogs dialogs;
    dialogs.objectGroupFile = [&](CString& strPath) {
      strPath = path.c_str();
      return TRUE;
    };
    E().OnInsertObjectGroupFile();
  }
  void Write(const std::string& name, const char* text) { std::ofstream(folder / name) << text; }

  fs::path folder;
  std::vector<std::string> boxes;
  CSize groupOffset;  // the group's x and y less its first rectangle's, as written
};

TEST_F(InsertGroupFileTest, APictureWaitsInFrontOfTheTextForTheNextClick) {
  fs::copy_file(kPicture, folder / "a.png");
  fs::copy_file(kPicture, folder / "B.PNG");
  for (const char* name : {"a.png", "B.PNG"}) {
    enginetest::ScriptedDialogs dialogs;
    dialogs.objectGroupFile = [&](CString& strPath) {
      strPath = File(name).c_str();
      return TRUE;
    };
    E().OnInsertObjectGroupFile();
    auto* pPicture = dynamic_cast<CDrawObject_Geometry_Picture*>(E().GetSelection().GetPending());
    ASSERT_NE(pPicture, nullptr) << name;
    EXPECT_EQ(pPicture->GetLayoutMode(), LAYOUT_IN_FRONT);
    EXPECT_NE(pPicture->GetImage(), nullptr);
    EXPECT_FALSE(InFrontList(pPicture)) << "not in the document before the click";
    Click(ClientOf(CPoint(3000, 4000)));
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    EXPECT_TRUE(InFrontList(pPicture)) << name;
    EXPECT_PRED_FORMAT1(ModelIsValid, E());
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(InsertGroupFileTest, AFileThatDoesNotLoadLeavesNothingPending) {
  Write("broken.png", "no picture");
  Write("notes.txt", "text");
  Write("group.svo", "no group either");
  const struct {
    std::string path;
    std::vector<std::string> boxes;
  } cases[] = {
      {File("broken.png"), {}},
      {File("missing.png"), {"图片文件无法打开！"}},
      {File("notes.txt"), {}},
      {File("group.svo"), {File("group.svo") + "不是有效的Sorvanta图形文件！"}},
      {File("missing.svo"), {"文件" + File("missing.svo") + "无法打开！"}},
  };
  for (const auto& c : cases) {
    boxes.clear();
    enginetest::ScriptedDialogs dialogs;
    dialogs.objectGroupFile = [&](CString& strPath) {
      strPath = c.path.c_str();
      return TRUE;
    };
    E().OnInsertObjectGroupFile();
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr) << c.path;
    EXPECT_EQ(boxes, c.boxes) << c.path;
    EXPECT_EQ(E().m_arrFrontObjects.GetSize(), 0) << c.path;
  }
}

TEST_F(InsertGroupFileTest, AGroupWaitsAsAHolderAndTheClickPutsItsObjectsInPlace) {
  WriteGroup("three.svo");
  Choose(File("three.svo"));
  CDrawObject* pPending = E().GetSelection().GetPending();
  auto* pHolder = dynamic_cast<CDrawObject_Geometry_LoadGroup*>(pPending);
  ASSERT_NE(pHolder, nullptr);
  EXPECT_EQ(pHolder->GetLayoutMode(), LAYOUT_IN_FRONT);
  ASSERT_EQ(pHolder->GetMemberCount(), 4);
  EXPECT_EQ(E().m_arrFrontObjects.GetSize(), 0) << "nothing in the document before the click";

  const CPoint at(3000, 4000);
  Click(ClientOf(at));
  EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
  ASSERT_EQ(E().m_arrFrontObjects.GetSize(), 4);
  CDrawObject* pObjects[4];
  for (int i = 0; i < 4; ++i) {
    pObjects[i] = static_cast<CDrawObject*>(E().m_arrFrontObjects[i]);
    EXPECT_EQ(pObjects[i]->m_pParent, &E()) << i;
    EXPECT_EQ(pObjects[i]->m_nAnchorLine, 0) << i;
    EXPECT_TRUE(pObjects[i]->IsInFrontOfText()) << i;
  }
  auto* pGroup = dynamic_cast<CGeometryCombo*>(pObjects[3]);
  ASSERT_NE(pGroup, nullptr);
  EXPECT_EQ(E().GetSelection().GetSelected(), pGroup);
  // The rectangles keep their places relative to one another and to the group, whose frame
  // stands where the click was.
  EXPECT_EQ(pObjects[1]->m_x - pObjects[0]->m_x, 400);
  EXPECT_EQ(pObjects[1]->m_y - pObjects[0]->m_y, 0);
  EXPECT_EQ(pObjects[2]->m_x - pObjects[0]->m_x, 200);
  EXPECT_EQ(pObjects[2]->m_y - pObjects[0]->m_y, 300);
  CRect rcGroup;
  pGroup->GetRect(rcGroup);
  EXPECT_EQ(pGroup->m_x - pObjects[0]->m_x, groupOffset.cx);
  EXPECT_EQ(pGroup->m_y - pObjects[0]->m_y, groupOffset.cy);
  EXPECT_EQ(pGroup->GetDependentCount(), 3);
  EXPECT_NEAR(rcGroup.left, at.x, 30);
  EXPECT_NEAR(rcGroup.top, at.y, 30);
  EXPECT_PRED_FORMAT1(ModelIsValid, E());
  EXPECT_TRUE(boxes.empty());

  // One undo takes the whole group out again.
  E().UndoLastGroup();
  EXPECT_EQ(E().m_arrFrontObjects.GetSize(), 0);
  EXPECT_PRED_FORMAT1(ModelIsValid, E());
}

TEST_F(InsertGroupFileTest, ADamagedOrEmptyGroupIsShownWithItsMessageAndInsertsNothing) {
  const std::vector<char> good = WriteGroup("good.svo");
  const size_t nHeader = 6 + 21 + 6 + 8;
  std::vector<char> headerOnly(good.begin(), good.begin() + (std::ptrdiff_t)nHeader);
  headerOnly.push_back(0);
  headerOnly.push_back(0);
  WriteBytes("empty.svo", headerOnly);
  WriteBytes("damaged.svo", std::vector<char>(good.begin(), good.end() - 12));
  std::vector<char> version0 = good;
  std::fill(version0.begin() + 33, version0.begin() + 41, 0);
  WriteBytes("version0.svo", version0);
  const int nFonts = E().GetStyles().Fonts().GetSize();
  const struct {
    std::string name;
    std::string box;
  } cases[] = {
      {"empty.svo", File("empty.svo") + "不是有效的Sorvanta图形文件！"},
      {"version0.svo", File("version0.svo") + "不是有效的Sorvanta图形文件！"},
      {"damaged.svo", "文件 " + File("damaged.svo") + " 格式不正确，无法读入！"},
  };
  for (const auto& c : cases) {
    boxes.clear();
    Choose(File(c.name));
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr) << c.name;
    EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.name;
    EXPECT_EQ(E().m_arrFrontObjects.GetSize(), 0) << c.name;
    EXPECT_EQ(E().GetStyles().Fonts().GetSize(), nFonts) << c.name;
    EXPECT_PRED_FORMAT1(ModelIsValid, E());
  }
}

// Also with a mouse mode on (the rubber band or the screenshot, which a placement leaves on):
// Esc ends the mode before it drops the waiting object, and the file's object replaced the
// waiting one without freeing it (the sanitizer reports it).
TEST_F(InsertGroupFileTest, AWaitingObjectIsDroppedBeforeTheChooserOpens) {
  fs::copy_file(kPicture, folder / "a.png");
  for (int nMode : {MOUSE_MODE_NORMAL, MOUSE_MODE_RUBBER_BAND, MOUSE_MODE_SCREENSHOT})
    for (int nCommand : {-1, ID_INSERT_RESOURCE, 50103}) {
      SCOPED_TRACE(nMode);
      MakePending();
      g_nMouseMode = nMode;
      enginetest::ScriptedDialogs dialogs;
      CDrawObject* pWaitingWhenAsked = (CDrawObject*)1;
      int nAskedFor = 0;
      auto answer = [&](CString& strPath) {
        pWaitingWhenAsked = E().GetSelection().GetPending();
        strPath = File("a.png").c_str();
        return nCommand != 50103;  // the subject command is cancelled
      };
      dialogs.objectGroupFile = answer;
      dialogs.resource = [&](int n, CString& strPath) {
        nAskedFor = n;
        return answer(strPath);
      };
      if (nCommand < 0)
        E().OnInsertObjectGroupFile();
      else
        E().OnInsertResource(nCommand);
      EXPECT_EQ(pWaitingWhenAsked, nullptr) << nCommand;
      EXPECT_EQ(g_nMouseMode, MOUSE_MODE_NORMAL) << nCommand;
      EXPECT_EQ(nAskedFor, nCommand < 0 ? 0 : nCommand);
      if (nCommand == 50103) {
        EXPECT_EQ(E().GetSelection().GetPending(), nullptr) << "cancelled";
      } else {
        EXPECT_NE(dynamic_cast<CDrawObject_Geometry_Picture*>(E().GetSelection().GetPending()), nullptr) << nCommand;
        ResetPending();
      }
    }
}

}  // namespace
}  // namespace insertgroupfile_test
