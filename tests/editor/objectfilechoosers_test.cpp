// The object-group file chooser and the classified resource chooser: what their previews show
// (object groups and pictures fitted into the preview and centred, nothing for other files),
// when OK is enabled, that an unchanged selection loads nothing again, the up-folder button,
// the resource library's folder tree and file list, and the hooks that give the engine the
// chosen path.
//
// An object group is previewed as it is inserted: its objects at their own size, the group
// placed where a holder of the fitted size is centred.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/editordialogs.h"
#include "editor/insertdiskresourcedlg.h"
#include "editor/previewpelmora.h"
#include "editor/selectsvodialog.h"
#include "editor_dialog_test.h"
#include "engine/docfile.h"
#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "objects/geometry/objectgroupholder.h"
#include "objects/geometry/picture.h"
#include "objects/shapes/rect.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"
#include "uilib/controls/kitshellmanager.h"

namespace objectfilechoosers_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;
namespace fs = std::filesystem;

const std::string kPictures = std::string(TAVERIX_TEST_DATA) + "/pictures/";
const char kSmallPicture[] = "codec_roundtrip.png";   // 20 x 10 pixels
const char kLargePicture[] = "controls_dropped.png";  // 620 x 460 pixels

class ObjectFileChooserTest : public EditorDialogTest {
 protected:
  void SetUp() override {
    EditorDialogTest::SetUp();
    // The shell list needs the shell manager the editor makes at start.
    if (g_pShellManager == nullptr) shellManager = std::make_unique<CKitShellManager>();
    NewDocumentWithEngine();
    folder = fs::path(dir) / "choose";
    fs::create_directories(folder);
  }
  // An object-group file of two rectangles side by side, each nWidth / 2 x nHeight; the size
  // of the figure group written.
  CSize WriteGroup(const fs::path& path, int nWidth, int nHeight) {
    auto* pGroup = new CGeometryCombo;
    int x = 1000;
    for (int i = 0; i < 2; ++i) {
      auto* pRect = new CDrawObject_Basic_Rect(4, nWidth / 2, nHeight);
      pRect->SetLayoutMode(LAYOUT_IN_FRONT);
      pRect->m_pParent = e;
      e->AddFloatingObject(pRect);
      e->AnchorObjectAt(x, 3000, pRect);
      x += nWidth / 2;
      pGroup->LinkDependent(pRect);
    }
    pGroup->m_pParent = e;
    pGroup->UpdateBounds();
    e->AddFloatingObject(pGroup);
    // The writer takes a GBK path; the file is written under a plain name and then renamed.
    const fs::path plain = fs::path(dir) / "group.tmp";
    EXPECT_TRUE(WriteObjectGroupFile(*e, pGroup, plain.string().c_str()));
    fs::rename(plain, path);
    return CSize(pGroup->m_nWidth, pGroup->m_nHeight);
  }
  static void Copy(const std::string& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  }
  static void WriteText(const fs::path& path, const char* text) { std::ofstream(path) << text; }

  void TearDown() override {
    EditorDialogTest::TearDown();
    shellManager.reset();
  }

  fs::path folder;
  std::unique_ptr<CKitShellManager> shellManager;
};

// The preview area in document units: the preview engine's client rectangle less 10 pixels.
CRect PreviewArea(CPelmora& preview) {
  CRect rc = preview.GetView().GetClientRect();
  rc.DeflateRect(10, 10);
  preview.CanvasRectToDoc(rc);
  return rc;
}

CDrawObject* OnlyPreviewObject(CPelmora& preview) {
  if (preview.m_arrFrontObjects.GetSize() + preview.m_arrBehindObjects.GetSize() != 1) return nullptr;
  return static_cast<CDrawObject*>(preview.m_arrFrontObjects[0]);
}

// The object is shown at the size and centred in the area.
void ExpectCentred(CDrawObject* pObject, const CRect& rcArea, CSize size) {
  ASSERT_NE(pObject, nullptr);
  EXPECT_EQ(pObject->m_nWidth, size.cx);
  EXPECT_EQ(pObject->m_nHeight, size.cy);
  EXPECT_EQ(pObject->m_nAnchorLine, 0);
  EXPECT_EQ(pObject->m_x, rcArea.left + (rcArea.Width() - size.cx) / 2);
  EXPECT_EQ(pObject->m_y, rcArea.top + (rcArea.Height() - size.cy) / 2);
  EXPECT_TRUE(pObject->IsInFrontOfText());
}

// The group written by WriteGroup, previewed: its two rectangles and the group itself, at
// their own size, the group where a holder of the fitted size stands centred in the area.
void ExpectGroupPreviewed(CPelmora& preview, const CRect& rcArea, CSize group) {
  ASSERT_EQ(preview.m_arrFrontObjects.GetSize(), 3);
  ASSERT_EQ(preview.m_arrBehindObjects.GetSize(), 0);
  auto* pGroup = dynamic_cast<CGeometryCombo*>(static_cast<CDrawObject*>(preview.m_arrFrontObjects[2]));
  ASSERT_NE(pGroup, nullptr);
  const CSize fitted = FitIntoPreview(group.cx, group.cy, rcArea.Width(), rcArea.Height());
  EXPECT_EQ(pGroup->m_nWidth, group.cx);
  EXPECT_EQ(pGroup->m_nHeight, group.cy);
  EXPECT_EQ(pGroup->m_nAnchorLine, 0);
  EXPECT_EQ(pGroup->m_x, rcArea.left + (rcArea.Width() - fitted.cx) / 2);
  EXPECT_EQ(pGroup->m_y, rcArea.top + (rcArea.Height() - fitted.cy) / 2);
  auto* pLeft = static_cast<CDrawObject*>(preview.m_arrFrontObjects[0]);
  auto* pRight = static_cast<CDrawObject*>(preview.m_arrFrontObjects[1]);
  EXPECT_EQ(pRight->m_x - pLeft->m_x, pLeft->m_nWidth);  // side by side, as written
  EXPECT_EQ(pRight->m_y, pLeft->m_y);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(static_cast<CDrawObject*>(preview.m_arrFrontObjects[i])->IsInFrontOfText()) << i;
    EXPECT_EQ(static_cast<CDrawObject*>(preview.m_arrFrontObjects[i])->m_pParent, &preview) << i;
  }
}

int ListIndexOf(CSelectSvoDialog& dlg, const std::string& name) {
  for (int i = 0; i < dlg.m_wndList.GetItemCount(); ++i) {
    CString strPath;
    if (dlg.m_wndList.GetItemPathText(strPath, i) && fs::path(strPath.GetString()).filename() == name) return i;
  }
  return -1;
}

// Selects a list item as a click does, then lets the poll timer run.
void SelectInList(CSelectSvoDialog& dlg, int nItem) {
  for (int i = 0; i < dlg.m_wndList.GetItemCount(); ++i) dlg.m_wndList.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (nItem >= 0) dlg.m_wndList.SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  dlg.m_wndList.SetSelectionMark(nItem);
  HeadlessAdvanceAndRun(CSelectSvoDialog::POLL_PERIOD + 20);
}

TEST(FitIntoPreview, ShrinksByOneFactorAndNeverEnlarges) {
  const struct {
    int w, h, aw, ah;
    CSize fitted;
  } cases[] = {
      {8000, 6000, 4000, 4000, CSize(4000, 3000)},
      {500, 300, 4000, 4000, CSize(500, 300)},
      {3000, 9000, 4000, 4000, CSize(1333, 4000)},
      {4000, 4000, 4000, 4000, CSize(4000, 4000)},
  };
  for (const auto& c : cases) {
    const CSize s = FitIntoPreview(c.w, c.h, c.aw, c.ah);
    EXPECT_EQ(s.cx, c.fitted.cx) << c.w << "x" << c.h;
    EXPECT_EQ(s.cy, c.fitted.cy) << c.w << "x" << c.h;
  }
}

TEST_F(ObjectFileChooserTest, TheObjectGroupChooserPreviewsWhatItCanInsert) {
  const CSize group = WriteGroup(folder / u8"图形.svo", 16000, 12000);
  Copy(kPictures + kSmallPicture, folder / "small.PNG");
  Copy(kPictures + kLargePicture, folder / "large.png");
  WriteText(folder / "notes.txt", "not a drawing");
  WriteText(folder / "broken.png", "no picture either");
  fs::create_directories(folder / "sub");

  CSelectSvoDialog dlg(app.Main());
  struct Seen {
    bool ok = false;
    int loads = 0;
    int objects = 0;
  };
  std::vector<Seen> seen;
  CRect rcArea;
  auto look = [&]() {
    seen.push_back({Enabled(dlg.GetSafeHwnd(), IDOK), dlg.m_nLoads,
                    (int)(dlg.m_Preview.m_arrFrontObjects.GetSize() + dlg.m_Preview.m_arrBehindObjects.GetSize())});
  };
  std::string folderShown, parentShown;
  Script({[&](HWND d) {
    rcArea = PreviewArea(dlg.m_Preview);
    ASSERT_TRUE(SUCCEEDED(dlg.m_wndList.ShowFolderByPath(folder.string().c_str())));
    HeadlessAdvanceAndRun(CSelectSvoDialog::POLL_PERIOD + 20);
    look();  // nothing selected
    SelectInList(dlg, ListIndexOf(dlg, "图形.svo"));
    look();
    ExpectGroupPreviewed(dlg.m_Preview, rcArea, group);
    SavePicture(d, "select_svo_group");
    HeadlessAdvanceAndRun(5 * CSelectSvoDialog::POLL_PERIOD);
    look();  // the same selection: not loaded again
    SelectInList(dlg, ListIndexOf(dlg, "small.PNG"));
    look();
    CDrawObject* pSmall = OnlyPreviewObject(dlg.m_Preview);
    ASSERT_NE(pSmall, nullptr);
    CDrawObject_Geometry_Picture natural(4, 6000, 4000);
    natural.LoadFromFile((folder / "small.PNG").string().c_str());
    ExpectCentred(pSmall, rcArea, CSize(natural.m_nWidth, natural.m_nHeight));
    SelectInList(dlg, ListIndexOf(dlg, "large.png"));
    look();
    CDrawObject* pLarge = OnlyPreviewObject(dlg.m_Preview);
    ASSERT_NE(pLarge, nullptr);
    EXPECT_TRUE(pLarge->m_nWidth == rcArea.Width() || pLarge->m_nHeight == rcArea.Height());
    EXPECT_LE(pLarge->m_nWidth, rcArea.Width());
    EXPECT_LE(pLarge->m_nHeight, rcArea.Height());
    SavePicture(d, "select_svo_picture");
    SelectInList(dlg, ListIndexOf(dlg, "notes.txt"));
    look();
    SelectInList(dlg, ListIndexOf(dlg, "broken.png"));
    look();
    SelectInList(dlg, ListIndexOf(dlg, "sub"));
    look();
    SelectInList(dlg, ListIndexOf(dlg, "small.PNG"));
    look();
    // Up one folder: the list shows the folder above.
    CString strFolder;
    dlg.m_wndList.GetFolderPathText(strFolder);
    folderShown = strFolder.GetString();
    Click(d, CSelectSvoDialog::IDC_FOLDER_UP);
    dlg.m_wndList.GetFolderPathText(strFolder);
    parentShown = strFolder.GetString();
    Click(d, CSelectSvoDialog::IDC_NEW_FOLDER);
    Click(d, CSelectSvoDialog::IDC_DELETE);
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 9u);
  const std::vector<bool> oks = {false, true, true, true, true, false, false, false, true};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].ok, oks[i]) << i;
  const std::vector<int> loads = {0, 1, 1, 2, 3, 3, 4, 4, 5};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].loads, loads[i]) << i;
  const std::vector<int> objects = {0, 3, 3, 1, 1, 0, 0, 0, 1};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].objects, objects[i]) << i;
  EXPECT_EQ(fs::path(std::string(dlg.m_strSelectedPath)).filename(), "small.PNG");
  EXPECT_EQ(fs::path(folderShown), folder);
  EXPECT_EQ(fs::path(parentShown), folder.parent_path());
  // New folder and delete do nothing.
  EXPECT_TRUE(fs::exists(folder / "sub"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 6);
}

// Every object group the program ships in its resource library previews: its objects in the
// preview, the figure group last.
TEST_F(ObjectFileChooserTest, EveryShippedObjectGroupPreviews) {
  const fs::path library = fs::path(TAVERIX_TEST_DATA) / ".." / ".." / "resources" / "library";
  std::vector<fs::path> groups;
  for (const auto& item : fs::recursive_directory_iterator(library))
    if (item.is_regular_file() && item.path().extension() == ".svo") groups.push_back(item.path());
  ASSERT_FALSE(groups.empty());
  CSelectSvoDialog dlg(app.Main());
  std::vector<int> shown;
  Script({[&](HWND) {
    for (const fs::path& group : groups) {
      // The program's narrow names are GBK: the file is read from a plain copy.
      const fs::path plain = folder / "library.svo";
      Copy(group.string(), plain);
      ClearFilePreview(dlg.m_Preview);
      CDrawObject* pShown = ShowFileInPreview(dlg.m_Preview, plain.string().c_str());
      const int n = (int)dlg.m_Preview.m_arrFrontObjects.GetSize();
      shown.push_back(pShown != nullptr && n > 1 && dynamic_cast<CGeometryCombo*>(pShown) != nullptr &&
                              dlg.m_Preview.m_arrFrontObjects[n - 1] == pShown
                          ? n
                          : 0);
    }
    ClearFilePreview(dlg.m_Preview);
    Click(dlg.GetSafeHwnd(), IDCANCEL);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(shown.size(), groups.size());
  for (size_t i = 0; i < groups.size(); ++i) EXPECT_GT(shown[i], 1) << groups[i];
}

// A generated library: "resource/" with subject folders, object groups, pictures and files of
// other kinds.
class ResourceChooserTest : public ObjectFileChooserTest {
 protected:
  void SetUp() override {
    ObjectFileChooserTest::SetUp();
    savedProgramDir = GetProgramDirectory();
    programDir = fs::path(dir) / "program";
    fs::create_directories(programDir);
    SetProgramDirectory((programDir.string() + "/").c_str());
  }
  void TearDown() override {
    SetProgramDirectory(savedProgramDir.c_str());
    ObjectFileChooserTest::TearDown();
  }
  // Folder names are GBK in the program and UTF-8 on disk.
  fs::path Library(const char8_t* utf8) { return programDir / "resource" / fs::path(utf8); }
  void MakeLibrary() {
    fs::create_directories(Library(u8"生物/动物"));
    fs::create_directories(Library(u8"生物/植物"));
    fs::create_directories(Library(u8"地理/地球"));
    Copy(kPictures + kLargePicture, Library(u8"a地图.png"));
    WriteGroup(Library(u8"b图形.SVO"), 8000, 6000);
    WriteText(Library(u8"c说明.txt"), "text");
    Copy(kPictures + kSmallPicture, Library(u8"生物/动物/猫.png"));
    WriteText(Library(u8"生物/动物/狗.png"), "unreadable");
    WriteText(Library(u8"生物/动物/readme.doc"), "text");
    Copy(kPictures + kSmallPicture, Library(u8"地理/地球/地球.png"));
  }

  std::string savedProgramDir;
  fs::path programDir;
};

std::vector<std::string> TreeItems(CTreeCtrl& tree, HTREEITEM hParent, const std::string& prefix = "") {
  std::vector<std::string> items;
  for (HTREEITEM h = hParent == nullptr ? tree.GetRootItem() : tree.GetChildItem(hParent); h != nullptr;
       h = tree.GetNextSiblingItem(h)) {
    const std::string name = prefix + tree.GetItemText(h).GetString();
    items.push_back(name);
    for (const std::string& child : TreeItems(tree, h, name + "/")) items.push_back(child);
  }
  return items;
}

TEST_F(ResourceChooserTest, TheLibraryShowsFoldersAndOnlyDrawingsAndPreviewsTheFirstAtOnce) {
  MakeLibrary();
  CInsertDiskResourceDlg dlg(ID_INSERT_RESOURCE, app.Main());
  std::vector<std::string> tree, rootFiles, animalFiles;
  bool okAtOnce = false, okUnreadable = true;
  int loadsAtOnce = 0, loadsAfterSame = 0;
  CRect rcArea;
  Script({[&](HWND d) {
    rcArea = PreviewArea(dlg.m_Preview);
    tree = TreeItems(dlg.m_wndTree, nullptr);
    rootFiles = Items(d, CInsertDiskResourceDlg::IDC_FILE_LIST, true);
    okAtOnce = Enabled(d, IDOK);
    loadsAtOnce = dlg.m_nLoads;
    CDrawObject* pFirst = OnlyPreviewObject(dlg.m_Preview);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->m_nWidth == rcArea.Width() || pFirst->m_nHeight == rcArea.Height());
    SavePicture(d, "insert_resource");
    Choose(d, CInsertDiskResourceDlg::IDC_FILE_LIST, 0, true);  // the same item again
    loadsAfterSame = dlg.m_nLoads;
    // The animals' folder.
    HTREEITEM hBiology = nullptr;
    for (HTREEITEM h = dlg.m_wndTree.GetRootItem(); h != nullptr; h = dlg.m_wndTree.GetNextSiblingItem(h))
      if (dlg.m_wndTree.GetItemText(h) == "生物") hBiology = h;
    ASSERT_NE(hBiology, nullptr);
    dlg.m_wndTree.SelectItem(dlg.m_wndTree.GetChildItem(hBiology));
    HeadlessRunUntilIdle();
    animalFiles = Items(d, CInsertDiskResourceDlg::IDC_FILE_LIST, true);
    okUnreadable = Enabled(d, IDOK);  // 狗, previewed first, holds no picture
    Choose(d, CInsertDiskResourceDlg::IDC_FILE_LIST, 1, true);
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(tree, (std::vector<std::string>{"地理", "地理/地球", "生物", "生物/动物", "生物/植物"}));
  EXPECT_EQ(rootFiles, (std::vector<std::string>{"a地图", "b图形"}));
  EXPECT_TRUE(okAtOnce);
  EXPECT_EQ(loadsAtOnce, 1);
  EXPECT_EQ(loadsAfterSame, 1);
  EXPECT_EQ(animalFiles, (std::vector<std::string>{"狗", "猫"}));
  EXPECT_FALSE(okUnreadable);
  EXPECT_NE(std::string(dlg.m_strChosenFile).find("猫.png"), std::string::npos);
}

TEST_F(ResourceChooserTest, ASubjectCommandOpensItsFolderAndAMissingFolderLeavesAllEmpty) {
  MakeLibrary();
  const struct {
    int command;
    std::vector<std::string> files;
    bool ok;
  } cases[] = {{50101, {"狗", "猫"}, false}, {50102, {}, false}, {50111, {"地球"}, true}, {50117, {}, false}};
  for (const auto& c : cases) {
    CInsertDiskResourceDlg dlg(c.command, app.Main());
    std::vector<std::string> tree, files;
    bool ok = true;
    Script({[&](HWND d) {
      tree = TreeItems(dlg.m_wndTree, nullptr);
      files = Items(d, CInsertDiskResourceDlg::IDC_FILE_LIST, true);
      ok = Enabled(d, IDOK);
      Click(d, IDCANCEL);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(tree.empty()) << c.command;
    EXPECT_EQ(files, c.files) << c.command;
    EXPECT_EQ(ok, c.ok) << c.command;
  }
  // No library at all.
  fs::remove_all(programDir / "resource");
  CInsertDiskResourceDlg dlg(ID_INSERT_RESOURCE, app.Main());
  int treeCount = -1, fileCount = -1;
  bool ok = true;
  Script({[&](HWND d) {
    treeCount = (int)TreeItems(dlg.m_wndTree, nullptr).size();
    fileCount = (int)Items(d, CInsertDiskResourceDlg::IDC_FILE_LIST, true).size();
    ok = Enabled(d, IDOK);
    Click(d, IDCANCEL);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(treeCount, 0);
  EXPECT_EQ(fileCount, 0);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace objectfilechoosers_test
