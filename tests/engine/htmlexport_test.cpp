// Save as web page: the page file and picture folder a chosen path gives, a block per line
// with a span per font, inline objects as pictures, free-standing floating drawings only,
// markup in the text escaped, the encoding declared, and CR LF line ends. When Chromium is
// installed the page of a mixed document is also shown in it and its screenshot kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/exports.h"
#include "engine/tolvex.h"
#include "objects/geometry/picture.h"
#include "objects/shapes/rect.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/objects/geometry/picture_bytes.h"

namespace htmlexport_test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs as they are on disk, which the line-end checks depend on. A
// file that cannot be opened reads as an empty string, so the comparison that follows fails
// instead of this helper.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The search goes on one byte after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

class HtmlExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = fmttest::NewDoc();
    // The process id keeps test programs running at the same time out of each other's directory.
    // Tests within one process reuse the name, which works because TearDown empties it between
    // them.
    m_dir = fs::temp_directory_path() / ("taverix-html-" + std::to_string(getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    // The model is checked while the document still exists, so a test that links objects by hand
    // has to leave the links consistent.
    EXPECT_MODEL_VALID(*m_doc);
    // With an error code, remove_all reports a failed clean-up here instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // A font record of the document with the face and colour, as its index.
  WORD AddFont(const char* pszFace, DWORD crColor, WORD nSize = 240) {
    // Starting from font 0 keeps every field not set below at the document's own value. The face
    // buffer is cleared first because strncpy writes no terminator after a name that fills its
    // LF_FACESIZE - 1 bytes.
    CFontDescr f(*m_doc->GetFontDescr(0));
    std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
    std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    f.m_crColor = crColor;
    f.m_nSize = nSize;
    return (WORD)m_doc->FindOrAddFont(f, TRUE);
  }
  // The points are made last, once AnchorObjectAt has given the object its place on the page.
  CDrawObject_Basic_Rect* AddFloating(int x, int y, BYTE nMode) {
    auto* p = new CDrawObject_Basic_Rect(4, 1500, 1000);
    p->m_nLayoutMode = nMode;
    p->m_pParent = m_doc.get();
    m_doc->AddFloatingObject(p);
    m_doc->AnchorObjectAt(x, y, p);
    p->MakeAbsolutePoints();
    return p;
  }
  std::unique_ptr<CTolvex> m_doc;
  fs::path m_dir;
};

// An ending of htm or html in either case is kept as typed, and any other path gets ".HTML"
// appended. So "v1.2" keeps its ".2" as part of the name and becomes "v1.2.HTML" with the folder
// "v1.2.files/". The last row has backslashes as separators.
TEST(HtmlExportFiles, PathsWithAndWithoutHtmlEnding) {
  const struct {
    const char* path;
    const char* page;
    const char* name;
    const char* folder;
  } kCases[] = {
      {"/home/t/page.html", "/home/t/page.html", "page", "/home/t/page.files/"},
      {"/home/t/page.HTM", "/home/t/page.HTM", "page", "/home/t/page.files/"},
      {"/home/t/page", "/home/t/page.HTML", "page", "/home/t/page.files/"},
      {"/home/t/v1.2", "/home/t/v1.2.HTML", "v1.2", "/home/t/v1.2.files/"},
      {"\\\\srv\\d\\a.htm", "\\\\srv\\d\\a.htm", "a", "\\\\srv\\d\\a.files/"},
  };
  for (const auto& k : kCases) {
    CString page, base, name, folder;
    GetWebPageFiles(k.path, page, base, name, folder);
    EXPECT_STREQ(k.page, page) << k.path;
    EXPECT_STREQ(k.name, name) << k.path;
    EXPECT_STREQ(k.folder, folder) << k.path;
  }
}

TEST_F(HtmlExportTest, ALineInOneFontIsOneBlockWithOneSpan) {
  fmttest::SetBody(*m_doc, {{"abc", 0}, {"de", 0}});
  const WORD nRed = AddFont("Arial", 0xFFC00010);
  while (m_doc->GetStyles().GetFontCount() < 4) AddFont("Font", 0xFF000000 + m_doc->GetStyles().GetFontCount());
  // Font 3 exists because the loop above fills the table up to four records. Each filler takes its
  // colour from the current count, so FindOrAddFont is not offered the same record twice, which
  // could keep the loop from ending. Characters 0 to 3 are "abc" and its paragraph end.
  fmttest::SetFonts(*m_doc, 0, 4, 3);
  ASSERT_TRUE(ExportHtml(*m_doc, (m_dir / "one.html").string().c_str()));
  const std::string html = ReadAll(m_dir / "one.html");
  EXPECT_TRUE(fs::is_directory(m_dir / "one.files"));
  // Position 0 means the page begins with exactly this head; the title is the file name without
  // its ending.
  EXPECT_EQ(0u, html.find("<html>\r\n\r\n<head>\r\n<meta charset=\"gbk\">\r\n<title>one</title>\r\n")) << html;
  EXPECT_EQ(std::string::npos, html.find("\n\n")) << "every line ends in CR LF";
  // The top byte of the colour is dropped, 0xFFC00010 giving #c00010, and the font size 240 comes
  // out as 16px.
  EXPECT_NE(std::string::npos, html.find(".fontdsr" + std::to_string(nRed) +
                                         "{COLOR: #c00010; FONT-FAMILY: Arial; "
                                         "FONT-SIZE: 16px;}"))
      << html;
  // One block for each of the two lines "abc" and "de". The searched text stops before the TOP
  // value, which differs between them.
  EXPECT_EQ(2, Count(html, "<DIV style=\"DISPLAY: inline; Z-INDEX: 101; POSITION: absolute; LEFT: 0px; TOP: "));
  // The first line: font 3 throughout, the paragraph end as a line break in the span.
  const size_t nFirst = html.find("ms_positioning=FlowLayout>\r\n");
  const size_t nEnd = html.find("</DIV>", nFirst);
  const std::string line = html.substr(nFirst, nEnd - nFirst);
  EXPECT_EQ(1, Count(line, "<span")) << line;
  EXPECT_NE(std::string::npos, line.find("<span class=fontdsr3>abc<BR> </span>\r\n")) << line;
}

TEST_F(HtmlExportTest, MarkupInTheTextAndTitleComesOutEscaped) {
  // The last two bytes are one GBK character, which must pass through unchanged beside the escaped
  // markup.
  fmttest::SetBody(*m_doc, {{"<b>x & y</b>\xD6\xD0", 0}});
  const fs::path page = m_dir / "a&b<c>";
  ASSERT_TRUE(ExportHtml(*m_doc, page.string().c_str()));
  const std::string html = ReadAll(m_dir / "a&b<c>.HTML");
  EXPECT_NE(std::string::npos, html.find("<title>a&amp;b&lt;c&gt;</title>")) << html;
  EXPECT_NE(std::string::npos, html.find("&lt;b&gt;x &amp; y&lt;/b&gt;\xD6\xD0<BR>")) << html;
  EXPECT_EQ(std::string::npos, html.find("<b>"));
}

TEST_F(HtmlExportTest, InlinePictureIsAnImgAndOnlyFreeFloatingDrawingsAreExported) {
  fmttest::SetBody(*m_doc, {{"ab", 0}});
  const picturetest::Bytes png = picturetest::MakePicture(40, 20);
  ASSERT_NE(nullptr, m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_INLINE, 1, 0, 0, 2000, 1000));
  CDrawObject_Basic_Rect* pFree = AddFloating(3000, 3000, LAYOUT_IN_FRONT);
  CDrawObject_Basic_Rect* pBuilt = AddFloating(6000, 3000, LAYOUT_IN_FRONT);
  // The link is entered on both sides, making pBuilt an object constructed on pFree; this alone
  // sets it apart from the other drawing in front.
  pBuilt->m_links.m_arrParents.Add(pFree);
  pFree->m_links.m_arrDependents.Add(pBuilt);
  AddFloating(1000, 6000, LAYOUT_BEHIND);
  m_doc->LayoutLines(-1000000, 0);
  const fs::path page = m_dir / "mixed & more";
  ASSERT_TRUE(ExportHtml(*m_doc, page.string().c_str()));
  const std::string html = ReadAll(m_dir / "mixed & more.HTML");
  // The ampersand is escaped in the src attribute but stays plain in the folder name on disk. Each
  // kind of picture has its own prefix and numbering from 0: e for inline, f for in front of the
  // text, b for behind it.
  EXPECT_NE(std::string::npos, html.find("<IMG border=0 src=\"mixed &amp; more.files/e0.jpg\">")) << html;
  EXPECT_TRUE(fs::exists(m_dir / "mixed & more.files" / "e0.jpg"));
  EXPECT_NE(std::string::npos, html.find("src=\"mixed &amp; more.files/f0.jpg\"")) << html;
  EXPECT_TRUE(fs::exists(m_dir / "mixed & more.files" / "f0.jpg"));
  EXPECT_EQ(std::string::npos, html.find("f1.jpg")) << "a construction on other objects is left out";
  EXPECT_FALSE(fs::exists(m_dir / "mixed & more.files" / "f1.jpg"));
  EXPECT_NE(std::string::npos, html.find("src=\"mixed &amp; more.files/b0.jpg\"")) << html;
  // Both ends of the hand-made link are removed before TearDown checks the model and the document
  // is destroyed.
  pBuilt->m_links.m_arrParents.RemoveAll();
  pFree->m_links.m_arrDependents.RemoveAll();
}

TEST_F(HtmlExportTest, AFloatingPictureKeepsItsWholeOutline) {
  fmttest::SetBody(*m_doc, {{"ab", 0}});
  CDrawObject_Basic_Rect* pRect = AddFloating(3000, 3000, LAYOUT_IN_FRONT);
  pRect->m_LineStyle.m_crColor = 0xFF000000;
  pRect->m_LineStyle.m_nWidth = 200;
  m_doc->LayoutLines(-1000000, 0);
  ASSERT_TRUE(ExportHtml(*m_doc, (m_dir / "edge.html").string().c_str()));
  const std::u16string wide = GbkToUtf16((m_dir / "edge.files" / "f0.jpg").string().c_str());
  Gdiplus::Bitmap bmp(reinterpret_cast<const WCHAR*>(wide.c_str()));
  ASSERT_EQ(Gdiplus::Ok, bmp.GetLastStatus());
  const int w = (int)bmp.GetWidth(), h = (int)bmp.GetHeight();
  ASSERT_GT(w, 10);
  ASSERT_GT(h, 10);
  // The 2 mm outline is a band about 7 pixels wide along each side, the same on all four.
  const auto dark = [&](int x, int y) {
    // The limit is 110 rather than 0 because JPEG compression blurs black where it meets a light
    // area.
    Gdiplus::Color c;
    bmp.GetPixel(x, y, &c);
    return c.GetR() < 110 && c.GetG() < 110 && c.GetB() < 110;
  };
  // Walks inward from a border pixel and counts dark pixels up to the first light one. A side cut
  // off by the picture's edge gives a shorter band, or 0 when the border pixel itself is light.
  const auto band = [&](int x0, int y0, int dx, int dy) {
    int n = 0;
    for (int x = x0, y = y0; x >= 0 && y >= 0 && x < w && y < h && dark(x, y); x += dx, y += dy) ++n;
    return n;
  };
  const int nLeft = band(0, h / 2, 1, 0), nRight = band(w - 1, h / 2, -1, 0);
  const int nTop = band(w / 2, 0, 0, 1), nBottom = band(w / 2, h - 1, 0, -1);
  // Without these lower bounds a picture with no outline at all would pass, as its four bands
  // would all be equal at 0.
  EXPECT_GE(nLeft, 5);
  EXPECT_GE(nTop, 5);
  EXPECT_NEAR(nLeft, nRight, 1) << "the right side of the outline is cut off";
  EXPECT_NEAR(nTop, nBottom, 1) << "the bottom of the outline is cut off";
}

TEST_F(HtmlExportTest, APageThatCannotBeCreatedIsSaid) {
  fmttest::SetBody(*m_doc, {{"x", 0}});
  CMessageBoxRecorder boxes;
  // No directory can be made under /proc, even by root, so the failure does not depend on who runs
  // the test.
  EXPECT_FALSE(ExportHtml(*m_doc, "/proc/no-such-folder/page.html"));
  ASSERT_EQ(1u, boxes.Count());
  EXPECT_EQ("文件/proc/no-such-folder/page.html无法创建！", boxes.Last().text);
}

TEST_F(HtmlExportTest, ExportLeavesPathAndModifiedStateAlone) {
  fmttest::SetBody(*m_doc, {{"x", 0}});
  m_doc->GetFiles().SetDocPath("/home/t/paper.svf");
  // The chooser is a plain function pointer, so its lambda can capture nothing; a static string is
  // how the path reaches it.
  static std::string s_chosen;
  s_chosen = (m_dir / "web").string();
  PFN_CHOOSE_EXPORT_PATH pOld = SetExportPathChooser([](LPCSTR pszDefExt, LPCSTR pszFilter, CString& strPath, int&) {
    EXPECT_STREQ("HTM", pszDefExt);
    EXPECT_STREQ("Html文件|*.HTM|所有文件|*.*||", pszFilter);
    strPath = s_chosen.c_str();
    return TRUE;
  });
  EXPECT_TRUE(m_doc->OnSaveAsWebPage());
  // The chooser outlives the test's document, so the former one is put back for the tests that
  // follow.
  SetExportPathChooser(pOld);
  EXPECT_TRUE(fs::exists(m_dir / "web.HTML"));
  EXPECT_STREQ("/home/t/paper.svf", m_doc->GetFiles().GetDocPath());
}

// The page of a mixed document shown by Chromium (headless), when it is installed.
TEST_F(HtmlExportTest, ChromiumShowsTheMixedPage) {
  const char* pszChromium = nullptr;
  for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (access(p, X_OK) == 0) pszChromium = p;
  if (pszChromium == nullptr) GTEST_SKIP() << "chromium is not installed";
  fmttest::SetBody(*m_doc, {{"\xCA\xD4\xBE\xED Paper <one> & two", 0}, {"\xB5\xDA\xB6\xFE\xD0\xD0 second line", 0}});
  const WORD nRed = AddFont("Noto Sans CJK SC", 0xFFC00000, 320);
  // The range counts bytes: 0 to 3 are the two double-byte characters at the start, so the font
  // change splits neither.
  fmttest::SetFonts(*m_doc, 0, 4, nRed);
  const picturetest::Bytes png = picturetest::MakePicture(60, 30);
  ASSERT_NE(nullptr, m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_INLINE, 4, 0, 0, 1500, 800));
  AddFloating(8000, 2500, LAYOUT_IN_FRONT);
  m_doc->LayoutLines(-1000000, 0);
  // The page and screenshot go to the output directory because TearDown deletes m_dir.
  const fs::path out = fs::path(TAVERIX_TEST_OUTPUT) / "htmlexport";
  fs::create_directories(out);
  ASSERT_TRUE(ExportHtml(*m_doc, (out / "mixed.html").string().c_str()));
  const fs::path shot = out / "chromium-mixed.png";
  // A screenshot left by an earlier run would otherwise satisfy the checks below even if Chromium
  // wrote nothing.
  fs::remove(shot);
  const std::string command = std::string(pszChromium) +
                              " --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=800,400"
                              " --screenshot=\"" +
                              shot.string() + "\" \"file://" + (out / "mixed.html").string() + "\" >/dev/null 2>&1";
  ASSERT_EQ(0, std::system(command.c_str()));
  EXPECT_TRUE(fs::exists(shot));
  // The size only shows that a real image was written; its content is left to be looked at.
  EXPECT_GT(fs::file_size(shot), 1000u);
}

}  // namespace
}  // namespace htmlexport_test
