// Inserting an object-group or picture file, chosen with the file chooser or from the resource
// library: a picture becomes the pending object in front of the text and the next click places
// it; a file that does not load, or is of another kind, leaves nothing pending; an object group
// is refused with a message while the program has no reader for it; an object still waiting
// is dropped before the chooser opens.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "objects/geometry/picture.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/model_invariants.h"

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
  void Write(const std::string& name, const char* text) { std::ofstream(folder / name) << text; }

  fs::path folder;
  std::vector<std::string> boxes;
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
      // No object-group reader is part of this program.
      {File("group.svo"), {"本程序不能读入图形组合文件！"}},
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

TEST_F(InsertGroupFileTest, AWaitingObjectIsDroppedBeforeTheChooserOpens) {
  fs::copy_file(kPicture, folder / "a.png");
  for (int nCommand : {-1, ID_INSERT_RESOURCE, 50103}) {
    MakePending();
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
