// The exports and hyperlinks in the running editor, each from its command as the menus send it
// with the real dialogs driven as a user drives them: a link put on typed text through the
// hyperlink dialog and followed by a Ctrl+click after the question; the document saved as
// RTF and as a web page; a screenshot band saved as a PNG file through the screenshot dialog.
// The document keeps its name and modified state through every export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "dialog_test_util.h"
#include "editor/dialogs/copyrectpicturedialog.h"
#include "editor/dialogs/hyperlinkdialog.h"
#include "editor/pelmoraprogdoc.h"
#include "editor/pelmoraprogview.h"
#include "engine/exports.h"
#include "engine/rtf/rtfimport.h"
#include "engine/tolvex.h"
#include "model/paraarea.h"
#include "platform/core/gbk.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/platform/app/harness.h"

namespace exports_endtoend_test {

namespace {

namespace fs = std::filesystem;
using dlgtest::Script;
using editortest::AppTest;

std::vector<std::string>& Opened() {
  static std::vector<std::string> s_opened;
  return s_opened;
}

std::string& ChosenPath() {
  static std::string s_path;
  return s_path;
}

class ExportsEndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    m_pOldOpener = SetLinkTargetOpener([](LPCSTR pszTarget) {
      Opened().push_back(pszTarget);
      return TRUE;
    });
    m_pOldChooser = SetExportPathChooser([](LPCSTR, LPCSTR, CString& strPath, int& nFilter) {
      strPath = ChosenPath().c_str();
      nFilter = 5;
      return TRUE;
    });
    Opened().clear();
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    SetLinkTargetOpener(m_pOldOpener);
    SetExportPathChooser(m_pOldChooser);
    AppTest::TearDown();
  }
  // The window point of the middle of the body's character at nPos.
  CPoint PointOfChar(int nPos) {
    CPelmora* e = Engine();
    e->SetCurrentArea(e);
    e->m_nCaret = nPos;
    e->GetTyping().SetEditAnchor(-1);
    e->UpdateCaret();
    CRect rcLine;
    e->GetLineRect(0, rcLine);
    const CPoint ptCanvas = e->DocToCanvas(CPoint(e->GetCaret().GetDocPoint().x + 100, (rcLine.top + rcLine.bottom) / 2));
    return ptCanvas + e->GetView().GetWindowOrigin();
  }
  PFN_OPEN_LINK_TARGET m_pOldOpener = nullptr;
  PFN_CHOOSE_EXPORT_PATH m_pOldChooser = nullptr;
};

TEST_F(ExportsEndToEndTest, LinkPutOnTextAndFollowedAfterTheQuestion) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("\xBF\xB4\xD5\xE2\xC0\xEF link");  // "看这里 link"
  Engine()->GetTyping().SetEditAnchor(0);
  Engine()->m_nCaret = 6;
  Script({[&](HWND d) {
    dlgui::Click(d, CHyperLinkDialog::IDC_LINK_ENABLED);
    dlgui::Type(d, CHyperLinkDialog::IDC_LINK_PATH, "https://example.org/lesson");
    dlgui::Click(d, IDOK);
  }});
  Command(ID_HYPERLINK);
  ASSERT_EQ(1, Engine()->GetHyperLinkCount());
  EXPECT_EQ(0, Engine()->GetHyperLink(0)->m_nStart);
  EXPECT_EQ(6, Engine()->GetHyperLink(0)->m_nEnd);
  EXPECT_STREQ("https://example.org/lesson", Engine()->GetHyperLink(0)->m_strPath);

  // A Ctrl+click on the link asks first; "no" opens nothing, "yes" hands the address on.
  for (int answer : {IDNO, IDYES}) {
    apptest::MessageBoxes().Clear();
    apptest::MessageBoxes().QueueAnswer(answer);
    const CPoint pt = PointOfChar(2);
    HeadlessKeyDown(VK_CONTROL);
    apptest::RunIdle();
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(pt.x, pt.y));
    View()->SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(pt.x, pt.y));
    HeadlessKeyUp(VK_CONTROL);
    apptest::RunIdle();
    ASSERT_EQ(1u, apptest::MessageBoxes().Count()) << answer;
    EXPECT_NE(std::string::npos, apptest::MessageBoxes().Last().text.find("https://example.org/lesson"));
    EXPECT_EQ(answer == IDYES ? 1u : 0u, Opened().size()) << answer;
  }
  ASSERT_EQ(1u, Opened().size());
  EXPECT_EQ("https://example.org/lesson", Opened()[0]);
  EXPECT_MODEL_VALID(*Engine());
  ExpectRoundTrip(Engine(), "hyperlink");
}

TEST_F(ExportsEndToEndTest, RtfWebPageAndScreenshotFromTheirCommands) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("\xCA\xD4\xBE\xED <exam> & text");  // "试卷 <exam> & text"
  CPelmoraProgDoc* pDoc = Documents().at(0);
  const CString strTitle = pDoc->GetTitle();
  ASSERT_TRUE(pDoc->IsModified());

  ChosenPath() = Path("exam");
  Command(ID_SAVE_AS_RTF);
  std::ifstream rtfFile(Path("exam.RTF"), std::ios::binary);
  const std::string rtf((std::istreambuf_iterator<char>(rtfFile)), {});
  ASSERT_EQ(0u, rtf.find("{\\rtf1\\ansi\\ansicpg936")) << rtf.substr(0, 60);
  CTolvex again(nullptr, 0, 0, 800, 600);
  again.InitNewDocument();
  ASSERT_TRUE(ImportRtf(again, rtf.c_str()));
  EXPECT_EQ(std::string(Engine()->m_strText.str()), std::string(again.m_strText.str()));

  ChosenPath() = Path("exam.html");
  Command(ID_SAVE_AS_WEB_PAGE);
  std::ifstream htmlFile(Path("exam.html"), std::ios::binary);
  const std::string html((std::istreambuf_iterator<char>(htmlFile)), {});
  EXPECT_NE(std::string::npos, html.find("\xCA\xD4\xBE\xED &lt;exam&gt; &amp; text")) << html;
  EXPECT_TRUE(fs::is_directory(Path("exam.files")));

  // The screenshot mode: a band dragged over the page, saved as a file at 96 dpi.
  Script({[&](HWND d) {
    dlgui::Click(d, IDC_COPYRECT_TO_CLIPBOARD);
    dlgui::Click(d, IDC_COPYRECT_TO_FILE);
    dlgui::Choose(d, IDC_COPYRECT_RESOLUTION, 1);
    dlgui::Click(d, IDOK);
  }});
  ChosenPath() = Path("shot");
  Command(ID_SCREENSHOT);
  View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 160));
  View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(180, 160));
  apptest::RunIdle();
  ASSERT_TRUE(fs::exists(Path("shot.png")));
  const std::u16string wide = GbkToUtf16(Path("shot.png").c_str());
  Gdiplus::Bitmap shot(reinterpret_cast<const WCHAR*>(wide.c_str()));
  // 80 x 60 pixels of the window at the view's zoom, at 96 dpi.
  const double dZoom = Engine()->GetZoom();
  EXPECT_NEAR(80 / dZoom, (int)shot.GetWidth(), 2);
  EXPECT_NEAR(60 / dZoom, (int)shot.GetHeight(), 2);

  // The exports left the document as it was.
  EXPECT_EQ(strTitle, pDoc->GetTitle());
  EXPECT_TRUE(pDoc->IsModified());
  EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
}

}  // namespace

}  // namespace exports_endtoend_test
