// The slide player driven through its InitInstance on the headless window system: the command
// line, the page fitted to the screen and drawn as it is printed, page changes by key, wheel,
// click and timer, text links, and the reader's refusals.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/exports.h"
#include "engine/paint.h"
#include "model/hyperlink.h"
#include "objects/shapes/rect.h"
#include "player/slideapp.h"
#include "player/slidedialog.h"
#include "player/slidepelmora.h"
#include "player/slideview.h"
#include "platform/controls/commdlg.h"
#include "platform/core/file.h"
#include "platform/gdi/printer.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/platform/app/harness.h"

namespace slideplayer_test {
namespace {

using Bytes = std::vector<unsigned char>;
using Step = std::function<void(CSlideDialog&)>;

// Links the player was asked to open.
std::vector<std::string> g_opened;
// Takes the place of the real opener while a test runs, so a followed link starts no program. The
// returned TRUE reports success to the player, and the test reads the target from g_opened
// afterwards.
BOOL RecordOpen(LPCSTR pszTarget) {
  g_opened.push_back(pszTarget);
  return TRUE;
}

// Windows maximised since the test began.
int g_nMaximised = 0;
// Kept global because a hook procedure gets no pointer to the fixture, yet CountMaximise needs the
// handle to pass the call on.
HHOOK g_hHook = nullptr;
// For HCBT_MINMAX lParam holds the show command, so only a change to the maximised state is
// counted. Returning the next hook's answer matters: a nonzero value from a WH_CBT hook would
// forbid the operation that is being counted.
LRESULT CALLBACK CountMaximise(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HCBT_MINMAX && (lParam == SW_SHOWMAXIMIZED || lParam == SW_MAXIMIZE)) ++g_nMaximised;
  return CallNextHookEx(g_hHook, nCode, wParam, lParam);
}

// Mode 0 takes the document's default mode and delay, so a delay stored beside it has no effect:
// {"二", 0, 9} in a document with 2 seconds advances after 2, not 9. Mode 2 advances neither by
// click nor by time. The initial values here give a page that advances on a click and has no
// delay.
struct CSlide {
  std::string text;  // GBK
  BYTE nMode = SLIDE_ADVANCE_ON_CLICK;
  BYTE nDelay = 0;
};

// A rectangle of w x h floating in front of the text at (x, y), document units.
void AddRectangle(CPelmora& doc, int x, int y, int w, int h) {
  // The document receives the raw pointer and nothing here deletes it. MakeAbsolutePoints comes
  // last, when the rectangle has its size, its parent and its anchor.
  auto* pRect = new CDrawObject_Basic_Rect(4, w, h);
  pRect->m_nLayoutMode = LAYOUT_IN_FRONT;
  pRect->m_pParent = &doc;
  doc.AddFloatingObject(pRect);
  doc.AnchorObjectAt(x, y, pRect);
  pRect->MakeAbsolutePoints();
}

// A test writes its files into a folder of its own, queues what is to happen while the show waits
// for input, and then calls Run, which returns only when the program has ended. Results are
// therefore collected by the steps in variables of the test and mostly compared after Run.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/player_test_XXXXXX";
    // mkdtemp replaces the six X's in place, which is why tmpl is a writable array and not a
    // pointer to a literal. The name is copied to dir only once the folder exists.
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    dir = tmpl;
    apptest::InitFramework();
    HeadlessSetScreenSize(1280, 800);
    g_opened.clear();
    g_nMaximised = 0;
    m_pfnOldOpener = SetLinkTargetOpener(RecordOpen);
    // The hook is limited to the current thread, so the procedure can live in this program and
    // needs no module handle. It is set before the application object exists, so no window of a
    // run escapes the count.
    g_hHook = SetWindowsHookExA(WH_CBT, CountMaximise, nullptr, GetCurrentThreadId());
    app = new CSlideApp;
  }
  // The application is stopped before it is deleted, and the hook and the link opener are put back
  // because both outlive the fixture. An idle callback still pending here would run into the next
  // test, so one left over fails this test.
  void TearDown() override {
    apptest::StopApp(app);
    delete app;
    app = nullptr;
    CWnd::DeleteTempMap();
    EXPECT_TRUE(UnhookWindowsHookEx(g_hHook));
    g_hHook = nullptr;
    SetLinkTargetOpener(m_pfnOldOpener);
    EXPECT_EQ(0, HeadlessPendingIdleCallbacks());
    std::filesystem::remove_all(dir);
  }

  std::string Path(const std::string& name) const { return dir + "/" + name; }

  // A document of one page per slide, each holding its text, with the slides' settings and
  // the document's default mode and delay; tweak may add to it before it is saved.
  std::string WriteSlides(const std::string& name, const std::vector<CSlide>& slides, BYTE nDefaultMode = 1,
                          BYTE nDefaultDelay = 0, const std::function<void(CPelmora&)>& tweak = nullptr) {
    auto doc = fmttest::NewDoc();
    std::vector<fmttest::CPara> paras;
    // The form feed in front of every text but the first starts a new page: three slides become
    // "A", "\x0cB" and "\x0cC", and so three pages. The page count is checked next, since the
    // settings below are stored by page index.
    for (size_t i = 0; i < slides.size(); ++i) paras.push_back({(i > 0 ? "\x0c" : "") + slides[i].text, 0});
    fmttest::SetBody(*doc, paras);
    EXPECT_EQ((int)slides.size(), doc->GetPageCount());
    doc->GetPageSetup().SetSlideMode(nDefaultMode);
    doc->GetPageSetup().SetSlideSeconds(nDefaultDelay);
    // The page count bounds the loop as well, because the check above only records a failure and
    // goes on. With three slides laid out on two pages, no setting is stored for a third page.
    for (size_t i = 0; i < slides.size() && (int)i < doc->GetPageCount(); ++i) {
      tagSlidePageInfo info;
      info.nMode = slides[i].nMode;
      info.nDelay = slides[i].nDelay;
      doc->SetSlideSetting((int)i, info);
    }
    // Runs after the text and the slide settings are in place and before the file is written, so
    // it can rely on the finished pages and what it adds is saved too.
    if (tweak) tweak(*doc);
    const std::string path = Path(name);
    EXPECT_TRUE(SaveDocumentFile(*doc, path.c_str()));
    return path;
  }

  static Bytes ReadAll(const std::string& path) {
    CFile f(path.c_str(), CFile::modeRead);
    Bytes b((size_t)f.GetLength());
    if (!b.empty()) f.Read(b.data(), (UINT)b.size());
    return b;
  }
  // A file of the same name is emptied first, so no bytes of a longer earlier version can stay
  // behind the new ones.
  std::string WriteBytes(const std::string& name, const Bytes& b) {
    const std::string path = Path(name);
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    if (!b.empty()) f.Write(b.data(), (UINT)b.size());
    return path;
  }

  // Starts the player with the arguments after the program name (GBK). Each step runs when
  // the slide window waits for input, with the window; after the last one Esc ends the show.
  // Without steps nothing answers the window: the show must end before it waits for input.
  BOOL Run(const std::vector<std::string>& args, const std::vector<Step>& steps = {}) {
    // The steps are queued before the program starts because StartApp does not return until the
    // show is over. Each step is copied into its callback, which runs later. An ASSERT that fails
    // in a callback leaves that callback only, so the show still goes on to the Esc queued behind
    // it.
    for (const Step& step : steps) {
      apptest::OnNextModal([this, step](CWnd* pActive) {
        auto* pDlg = dynamic_cast<CSlideDialog*>(pActive);
        ASSERT_NE(nullptr, pDlg) << "the slide window is not the active window";
        // Counted before the step runs, so m_nStepsRun tells how often the slide window was
        // reached, even if a check inside the step fails.
        ++m_nStepsRun;
        step(*pDlg);
      });
    }
    if (!steps.empty()) apptest::OnNextModal([](CWnd*) { HeadlessKeyPress(VK_ESCAPE); });
    std::vector<std::string> all = {"stagorix"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must be complete before the first pointer is
    // taken: a later insertion could move the strings. There is no null pointer at the end; the
    // count passed to StartApp marks it.
    for (std::string& s : all) argv.push_back(s.data());
    m_nStepsRun = 0;
    return apptest::StartApp(app, (int)argv.size(), argv.data());
  }

  // A window point of a document point on the page shown.
  static CPoint WindowPoint(CSlidePelmora& doc, int x, int y) {
    // Canvas coordinates ignore scrolling, while clicks and pixel reads count from the window's
    // corner. A canvas point (500, 300) in a view scrolled down by 100 is the window point (500,
    // 200).
    CPoint pt = doc.DocToCanvas(CPoint(x, y));
    return CPoint(pt.x - doc.GetView().GetHScroll(), pt.y - doc.GetView().GetVScroll());
  }

  CSlideApp* app = nullptr;
  std::string dir;
  int m_nStepsRun = 0;
  PFN_OPEN_LINK_TARGET m_pfnOldOpener = nullptr;
};

TEST_F(PlayerTest, TheCommandLineNamesTheDocument) {
  const std::string shown = WriteSlides("我的 幻灯.svf", {{"一"}, {"二"}});
  const std::string other = WriteSlides("slides.dat", {{"一"}});
  // A path longer than the 260 bytes of the system's fixed path buffers.
  const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e');
  std::filesystem::create_directories(Path(deep));
  const std::string longPath = Path(deep + "/" + std::string(40, 'f') + ".svf");
  std::filesystem::copy_file(other, longPath);
  // Makes sure that the case tests what it says. Below the test folder the path has 120 + 1 + 120
  // + 1 + 40 + 4 = 286 characters, and the length comes from several parts because file systems
  // commonly limit a single name to 255 bytes.
  ASSERT_GT(longPath.size(), 260u);
  // The folder keeps its final slash. The unquoted case splits the file name at its blank, so
  // joining the two arguments with a blank must give back exactly the path of the quoted case.
  const std::string shownFolder = shown.substr(0, shown.rfind('/') + 1);
  struct Case {
    const char* what;
    std::vector<std::string> args;  // as the framework joins them: quoted when they hold blanks
    bool bShown;
  } cases[] = {
      {"one quoted path with blanks and Chinese", {shown}, true},
      {"the same path unquoted", {shownFolder + "我的", "幻灯.svf"}, true},
      {"two quoted paths are one path that cannot be opened", {shown, shown}, false},
      {"a document named otherwise", {other}, true},
      // Kept in a string of its own length, not the system's 260 bytes.
      {"a path longer than 260 bytes", {longPath}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_nMaximised = 0;
    int nPages = -1;
    std::vector<Step> steps;
    // A step is queued only where a slide window is expected. For a document that is refused it
    // would wait for a window that does not come, and no Esc is queued either.
    if (c.bShown) steps.push_back([&](CSlideDialog& dlg) { nPages = dlg.m_pDocument->GetPageCount(); });
    EXPECT_FALSE(Run(c.args, steps));
    EXPECT_EQ(c.bShown ? 1 : 0, g_nMaximised);
    EXPECT_EQ(c.bShown ? 1 : 0, m_nStepsRun);
    EXPECT_EQ(0u, apptest::MessageBoxes().Count());
    if (c.bShown) {
      EXPECT_GT(nPages, 0);
    }
    // The same application object serves every case, so it is stopped before the next Run starts
    // it again.
    apptest::StopApp(app);
  }
}

TEST_F(PlayerTest, AnEmptyCommandLineAsksForTheFileAndCancelEndsWithoutAWindow) {
  std::string title;
  // Queued directly and not as a step of Run, because Run's steps demand a slide window and the
  // window that waits here is the file dialog. Cancel is sent as the button's own command, and the
  // title is copied out while the dialog still exists.
  apptest::OnNextModal([&](CWnd* pActive) {
    ASSERT_NE(nullptr, dynamic_cast<CFileDialog*>(pActive));
    CString strTitle;
    pActive->GetWindowText(strTitle);
    title = strTitle.GetString();
    pActive->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_FALSE(Run({}));
  EXPECT_FALSE(title.empty());
  EXPECT_EQ(0, g_nMaximised);
}

TEST_F(PlayerTest, TheReadersRefusalsAreShownAndEndTheProgramBeforeItsWindow) {
  const std::string good = WriteSlides("good.svf", {{"正文"}}, 1, 0, [](CPelmora& doc) {
    AddRectangle(doc, 3000, 3000, 1500, 1000);
  });
  const Bytes b = ReadAll(good);
  ASSERT_GT(b.size(), 64u);

  // The field takes bytes 36 to 39, low byte first: 5032500 is 0x4CCA34 and is stored as 34 CA 4C
  // 00. Only these four bytes change, so the refusal can come from the version alone.
  Bytes tooOld = b;  // the version of the writing program is the header's last field
  const unsigned long nOld = 5032500;
  for (int i = 0; i < 4; ++i) tooOld[36 + (size_t)i] = (unsigned char)((nOld >> (8 * i)) & 0xFF);
  Bytes newerObject = b;  // the rectangle's type id (100) in its object chunk 1036
  int nPatched = 0;
  // A chunk starts with a two-byte tag and a four-byte length, both low byte first, so tag 1036
  // (0x040C) appears as 0C 04 and the type id follows six bytes after it. The loop stops where
  // fewer than ten bytes are left, so i + 9 stays inside the file.
  for (size_t i = 0; i + 10 <= newerObject.size(); ++i) {
    if (newerObject[i] != 0x0C || newerObject[i + 1] != 0x04) continue;
    if (newerObject[i + 6] != 100 || newerObject[i + 7] != 0 || newerObject[i + 8] != 0 || newerObject[i + 9] != 0)
      continue;
    // The id becomes 0x7FFFFFF0. It has the same four bytes as the old one, so the chunk's length
    // and all that follows stay valid and only the object's type is strange.
    newerObject[i + 6] = 0xF0;
    newerObject[i + 7] = 0xFF;
    newerObject[i + 8] = 0xFF;
    newerObject[i + 9] = 0x7F;
    ++nPatched;
  }
  // The search goes by byte values and could also hit other data that happens to look alike.
  // Exactly one match shows that the single rectangle was found and nothing else was changed.
  ASSERT_EQ(1, nPatched);
  // The same object in a file a newer program wrote; in a file of this version it is damage.
  const Bytes unknownObject = newerObject;
  const unsigned long nNewer = 5460000;  // 1.4.6000
  for (int i = 0; i < 4; ++i) newerObject[36 + (size_t)i] = (unsigned char)((nNewer >> (8 * i)) & 0xFF);
  // The file has more than 64 bytes, so at least 48 remain and the header, whose last field ends
  // at byte 39, is whole. The reader therefore gets past the header and fails in the body, which
  // has a message of its own.
  const Bytes truncated(b.begin(), b.begin() + (long)(b.size() * 3 / 4));
  const Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'd', 'o', 'c'};

  // The messages name the file by its full path, and the test folder's name is known only at run
  // time, so the expected text is built here.
  auto Format = [&](const char* pszFormat, const std::string& name) {
    CString s;
    s.Format(pszFormat, Path(name).c_str());
    return std::string(s.GetString());
  };
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  } cases[] = {
      {"header.svf", garbage, Format("文件 %s 格式已损坏，无法读入！", "header.svf")},
      {"old.svf", tooOld, "文件版本过低[V1.0.3250]，系统不能读入（最小可识别版本号为[V1.0.3251]）"},
      {"body.svf", truncated, Format("文件 %s 格式不正确，无法读入！", "body.svf")},
      {"object.svf", unknownObject, Format("文件 %s 格式不正确，无法读入！", "object.svf")},
      {"newer.svf", newerObject, "软件版本[V1.4.5092]太低，不能读取高版本文件[V1.4.6000]，请升级软件！"},
  };
  // Run gets no step because the message box takes the place of the slide window. The zero
  // maximise count shows that the refusal came before a window was put on the screen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_nMaximised = 0;
    EXPECT_FALSE(Run({WriteBytes(c.name, c.bytes)}));
    ASSERT_EQ(1u, apptest::MessageBoxes().Count());
    EXPECT_EQ(c.message, apptest::MessageBoxes().Last().text);
    EXPECT_EQ("错误", apptest::MessageBoxes().Last().caption);
    EXPECT_EQ(0, g_nMaximised);
    apptest::StopApp(app);
  }

  // A file that cannot be opened at all ends the program without a word.
  EXPECT_FALSE(Run({Path("missing.svf")}));
  EXPECT_EQ(0u, apptest::MessageBoxes().Count());
  EXPECT_EQ(0, g_nMaximised);
  apptest::StopApp(app);

  // Content the reader does not know is passed over without a word.
  Bytes extra(b.begin(), b.end() - 2);
  // The old end tag, two zero bytes, has just been cut off, so the new chunk stands in front of
  // the end and not behind it. 2B 02 is 555 low byte first, 4 0 0 0 is the length, the four nines
  // are the content, and the last two zeros end the file again.
  extra.insert(extra.end(), {0x2B, 0x02, 4, 0, 0, 0, 9, 9, 9, 9, 0, 0});  // chunk 555 and the end tag
  int nPages = 0;
  EXPECT_FALSE(Run({WriteBytes("unknown.svf", extra)}, {[&](CSlideDialog& dlg) {
                      nPages = dlg.m_pDocument->GetPageCount();
                    }}));
  EXPECT_EQ(1, nPages);
  EXPECT_EQ(0u, apptest::MessageBoxes().Count());
}

TEST_F(PlayerTest, ThePageFillsTheScreenFramedOnBlack) {
  struct Case {
    const char* what;
    int nScreenWidth, nScreenHeight;
    int nPageWidth, nPageHeight;  // 0.01 mm
    bool bHeightBound;
  } cases[] = {
      {"portrait A4 on a landscape screen", 1280, 800, 21000, 29700, true},
      {"a page wider than the screen", 1280, 1024, 29700, 21000, false},
      {"equal ratios are height-bound", 1024, 768, 24000, 18000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessSetScreenSize(c.nScreenWidth, c.nScreenHeight);
    const std::string path = WriteSlides("fit.svf", {{""}}, 1, 0, [&](CPelmora& doc) {
      tagPageSetup setup;
      doc.GetPageSetup(setup);
      setup.nPageWidth = c.nPageWidth;
      setup.nPageHeight = c.nPageHeight;
      doc.SetPageSetup(&setup);
      doc.LayoutLines(-1000000, 0);
    });
    EXPECT_FALSE(Run({path}, {[&](CSlideDialog& dlg) {
                        CSlidePelmora& doc = *dlg.m_pDocument;
                        CRect rcView;
                        dlg.m_wndView.GetClientRect(&rcView);
                        EXPECT_EQ(CRect(0, 0, c.nScreenWidth, c.nScreenHeight), rcView);
                        EXPECT_EQ(0, doc.GetVertRulerWidth());
                        EXPECT_EQ(0, doc.GetHorzRulerHeight());
                        EXPECT_EQ(nullptr, doc.GetStatusBar());
                        const int nWidth = doc.HimetricToPixels(doc.GetPageSetup().GetPageWidth());
                        const int nHeight = doc.HimetricToPixels(doc.GetPageSetup().GetPageHeight());
                        // The side that meets its screen edge first sets the scale. A4 upright on
                        // 1280 x 800 is 800 high and about 566 wide, with some 357 pixels free on
                        // each side. The 29700 x 21000 page on 1280 x 1024 is 1280 wide and about
                        // 905 high. One pixel of difference is allowed for rounding.
                        if (c.bHeightBound) {
                          EXPECT_NEAR(c.nScreenHeight, nHeight, 1);
                        } else {
                          EXPECT_NEAR(c.nScreenWidth, nWidth, 1);
                        }
                        EXPECT_EQ(std::max((c.nScreenWidth - nWidth) / 2, 0), doc.GetView().GetPageSideGap());
                        HWND h = dlg.m_wndView.GetSafeHwnd();
                        const int x0 = doc.GetView().GetPageSideGap();
                        const int yMid = std::min(nHeight, c.nScreenHeight) / 2;
                        EXPECT_EQ(RGB(255, 255, 255), HeadlessWindowPixel(h, x0 + nWidth / 2, yMid));
                        EXPECT_EQ(RGB(255, 255, 255), HeadlessWindowPixel(h, x0, 0));
                        // With a gap under two pixels there is no band to look at, and x0 - 1
                        // could lie outside the window. The page with the screen's own proportions
                        // is such a case: it fills 1024 x 768.
                        if (x0 >= 2) {
                          EXPECT_EQ(RGB(0, 0, 0), HeadlessWindowPixel(h, x0 - 1, yMid)) << "the frame";
                          EXPECT_EQ(RGB(0, 0, 0), HeadlessWindowPixel(h, x0 - 2, yMid)) << "the band";
                          EXPECT_EQ(RGB(0, 0, 0), HeadlessWindowPixel(h, x0 + nWidth, yMid)) << "the frame";
                          EXPECT_EQ(RGB(0, 0, 0), HeadlessWindowPixel(h, c.nScreenWidth - 1, yMid)) << "the band";
                        }
                        // Applies to the page bound by its width: about 905 rows of 1024 are used,
                        // so row nHeight is the first one below the page. A page bound by its
                        // height leaves no rows to test.
                        if (nHeight + 2 < c.nScreenHeight) {
                          EXPECT_EQ(RGB(0, 0, 0), HeadlessWindowPixel(h, x0 + nWidth / 2, nHeight)) << "the frame";
                          EXPECT_EQ(RGB(0, 0, 0), HeadlessWindowPixel(h, x0 + nWidth / 2, c.nScreenHeight - 1));
                        }
                        // No paragraph mark where the empty paragraph starts.
                        const CPoint ptText = WindowPoint(doc, 0, doc.GetPageSetup().GetTopMargin() + 200);
                        // An empty paragraph has no ink of its own, so any dark pixel in this 12 x
                        // 12 square would be a mark drawn by the editor. The square starts at the
                        // left edge of the text, 2 mm below the top margin.
                        for (int dx = 0; dx < 12; ++dx)
                          for (int dy = -6; dy < 6; ++dy)
                            EXPECT_EQ(RGB(255, 255, 255), HeadlessWindowPixel(h, ptText.x + dx, ptText.y + dy));
                      }}));
    EXPECT_EQ(1, m_nStepsRun);
    apptest::StopApp(app);
  }
}

// The show draws a page as it is printed: the page on the screen and the page printed to PDF
// and rendered back at the screen's size have their ink in the same places. A page on the
// screen of the editor differs: its links are shaded, its fields too, and its text is set at
// the zoom's font sizes, where rows of underscores break into dashes; none of that shows.
TEST_F(PlayerTest, ThePageIsDrawnAsItIsPrinted) {
  if (system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  HeadlessSetScreenSize(1000, 1400);
  const std::string path =
      WriteSlides("printed.svf", {{"链接文字后面是正文。\r4．下列计算正确的是：\r答：______________________________"}},
                  1, 0, [&](CPelmora& doc) {
                    auto* pLink = new tagHyperLink;
                    // Positions count bytes of GBK text, two for a Chinese character, so 0 to 4
                    // spans the first two characters. The link is there because an editor would
                    // shade it, which the comparison below would notice.
                    pLink->m_nType = HYPERLINK_PATH;
                    pLink->m_nStart = 0;
                    pLink->m_nEnd = 4;
                    pLink->m_strPath = "notes.txt";
                    doc.AddHyperLink(pLink);
                  });
  // The document printed to PDF.
  const std::string pdf = Path("printed.pdf");
  {
    auto doc = std::make_unique<CSlidePelmora>();
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(*doc, path.c_str(), strError, DOC_OPEN_ANY_NAME));
    HDC hdc = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, nullptr, false);
    ASSERT_NE(nullptr, hdc);
    CDC dc;
    dc.Attach(hdc);
    // Set by hand because no print framework runs here to do it. It has to stand before
    // SetPrintPageRange and DrawDocument, which both receive this device context.
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    SetPrintPageRange(doc.get(), &dc, &info);
    DOCINFOA di{sizeof(DOCINFOA), "player test", pdf.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(hdc, &di), 0);
    info.m_nCurPage = 1;
    EXPECT_GT(StartPage(hdc), 0);
    doc->DrawDocument(&dc, &info);
    EXPECT_GT(EndPage(hdc), 0);
    EXPECT_GT(EndDoc(hdc), 0);
    // The CDC gives up the handle before DeleteDC. Otherwise its destructor would delete the same
    // handle a second time at the end of the block.
    dc.Detach();
    DeleteDC(hdc);
  }
  const std::string shot = std::string(TAVERIX_TEST_OUTPUT) + "/player_page.png";
  ASSERT_EQ(0, system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()));
  int x0 = 0, nWidth = 0, nHeight = 0;
  EXPECT_FALSE(Run({path}, {[&](CSlideDialog& dlg) {
                     CSlidePelmora& doc = *dlg.m_pDocument;
                     x0 = doc.GetView().GetPageSideGap();
                     nWidth = doc.HimetricToPixels(doc.GetPageSetup().GetPageWidth());
                     nHeight = doc.HimetricToPixels(doc.GetPageSetup().GetPageHeight());
                     EXPECT_TRUE(HeadlessSaveWindowPng(dlg.m_wndView.GetSafeHwnd(), shot.c_str()));
                   }}));
  ASSERT_GT(nWidth, 0);
  const std::string base = Path("printed");
  // The PDF page is rendered at exactly the pixel size the page had on the screen, so a point (x,
  // y) of the paper matches (x0 + x, y) of the screenshot. With -singlefile the output name gets
  // no page number, so base plus .pgm can be opened below.
  ASSERT_EQ(0, system(("pdftoppm -gray -f 1 -l 1 -scale-to-x " + std::to_string(nWidth) + " -scale-to-y " +
                       std::to_string(nHeight) + " -singlefile '" + pdf + "' '" + base + "'")
                          .c_str()));
  FILE* f = fopen((base + ".pgm").c_str(), "rb");
  ASSERT_NE(nullptr, f);
  int w = 0, h = 0, maxv = 0;
  ASSERT_EQ(3, fscanf(f, "P5 %d %d %d", &w, &h, &maxv));
  // Takes the one whitespace byte that ends the PGM header. Left in the stream, it would become
  // the first pixel and shift the whole picture by one.
  fgetc(f);
  std::vector<unsigned char> paper((size_t)w * h);
  ASSERT_EQ(paper.size(), fread(paper.data(), 1, paper.size(), f));
  fclose(f);
  using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
  Surface screen(cairo_image_surface_create_from_png(shot.c_str()), cairo_surface_destroy);
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(screen.get()));
  cairo_surface_flush(screen.get());
  const unsigned char* pixels = cairo_image_surface_get_data(screen.get());
  const int nStride = cairo_image_surface_get_stride(screen.get());
  const int nScreenHeight = cairo_image_surface_get_height(screen.get());
  // Ink: darker than light grey, the shading of a link (192) included.
  auto screenDark = [&](int x, int y) {
    // Four bytes a pixel, moved right by the side gap so that x counts from the page's edge. The
    // sum of three channels does not depend on their order. A shaded link gives 3 x 192 = 576,
    // which is under 600, and would count as ink.
    const unsigned char* p = pixels + (size_t)y * nStride + (size_t)(x0 + x) * 4;
    return p[0] + p[1] + p[2] < 3 * 200;
  };
  auto paperDark = [&](int x, int y) { return paper[(size_t)y * w + x] < 200; };
  // Accepts ink up to one pixel away in any direction, because the two renderers may round and
  // smooth an edge differently. A mark with nothing dark among its nine neighbouring places counts
  // as unmatched.
  auto near = [&](auto dark, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h && dark(x + dx, y + dy)) return true;
    return false;
  };
  int nScreen = 0, nScreenMatched = 0, nPaper = 0, nPaperMatched = 0;
  // Ink is compared in both directions, since one alone would miss half the errors: something
  // extra on the screen shows only in the first count, something lost from the screen only in the
  // second.
  for (int y = 0; y < std::min(h, nScreenHeight); ++y)
    for (int x = 0; x < w; ++x) {
      if (screenDark(x, y)) {
        ++nScreen;
        nScreenMatched += near(paperDark, x, y);
      }
      if (paperDark(x, y)) {
        ++nPaper;
        nPaperMatched += near(screenDark, x, y);
      }
    }
  // Keeps a nearly blank page from passing for a good match. In the two ratios below, 10000 dark
  // pixels need at least 9801 with a partner.
  EXPECT_GT(nPaper, 500);
  EXPECT_GT(nScreenMatched, nScreen * 98 / 100) << "ink on the screen that the paper does not have";
  EXPECT_GT(nPaperMatched, nPaper * 98 / 100) << "ink on the paper that the screen does not have";
}

TEST_F(PlayerTest, KeysAndTheWheelTurnOnePageWithoutWrappingAround) {
  const std::string path = WriteSlides("keys.svf", {{"一"}, {"二"}, {"三"}});
  struct Case {
    const char* what;
    std::function<void()> input;
    int nTarget[3];  // the page shown afterwards, from pages 0, 1 and 2
  } cases[] = {
      {"Space", [] { HeadlessKeyPress(VK_SPACE); }, {1, 2, 2}},
      {"Page Down", [] { HeadlessKeyPress(VK_NEXT); }, {1, 2, 2}},
      {"Enter", [] { HeadlessKeyPress(VK_RETURN); }, {1, 2, 2}},
      {"Page Up", [] { HeadlessKeyPress(VK_PRIOR); }, {0, 0, 1}},
      {"Home", [] { HeadlessKeyPress(VK_HOME); }, {0, 0, 0}},
      {"End", [] { HeadlessKeyPress(VK_END); }, {2, 2, 2}},
      {"the wheel towards the user", [] { HeadlessWheel(600, 400, -120); }, {1, 2, 2}},
      {"the wheel away", [] { HeadlessWheel(600, 400, 120); }, {0, 0, 1}},
      {"a long turn of the wheel", [] { HeadlessWheel(600, 400, -720); }, {1, 2, 2}},
      {"another key", [] { HeadlessKeyPress('A'); }, {0, 1, 2}},
  };
  struct Seen {
    std::string what;
    int nFrom, nPage, nCounter;
  };
  std::vector<Seen> seen;
  std::vector<Step> steps;
  std::string pending;
  int nFrom = 0;
  for (const Case& c : cases) {
    for (int nStart = 0; nStart < 3; ++nStart) {
      // The input is handled only after the step has returned, so a step cannot see its own
      // effect. Each one first records the outcome of the step before it, then sets up its start
      // page and sends its input. The start page, name and input are copied, as the loop variables
      // are gone when the step runs.
      steps.push_back([&, nStart, what = std::string(c.what), input = c.input](CSlideDialog& dlg) {
        if (!pending.empty())
          seen.push_back({pending, nFrom, dlg.m_pDocument->m_nCurPage, dlg.m_wndView.m_nElapsedSeconds});
        dlg.m_wndView.ShowPage(nStart);
        // Set after ShowPage, because a page change puts the count back to 0. The 5 is a marker:
        // still there afterwards, it shows that the input changed no page.
        dlg.m_wndView.m_nElapsedSeconds = 5;
        pending = what;
        nFrom = nStart;
        input();
      });
    }
  }
  // Sends nothing and only collects the result of the last input. Ten inputs from three pages make
  // 30 results in 31 steps.
  steps.push_back([&](CSlideDialog& dlg) {
    seen.push_back({pending, nFrom, dlg.m_pDocument->m_nCurPage, dlg.m_wndView.m_nElapsedSeconds});
  });
  EXPECT_FALSE(Run({path}, steps));
  ASSERT_EQ(std::size(cases) * 3, seen.size());
  size_t i = 0;
  for (const Case& c : cases) {
    for (int nStart = 0; nStart < 3; ++nStart, ++i) {
      SCOPED_TRACE(std::string(c.what) + " from page " + std::to_string(nStart));
      EXPECT_EQ(c.nTarget[nStart], seen[i].nPage);
      // Every change starts the auto-advance count again; no change leaves it.
      EXPECT_EQ(c.nTarget[nStart] != nStart ? 0 : 5, seen[i].nCounter);
    }
  }
}

TEST_F(PlayerTest, TimedPagesAdvanceByTheVirtualClock) {
  // Page 0 after 3 s of its own; page 1 after the document's 2 s; page 2 never; page 3 last.
  const std::string path =
      WriteSlides("timed.svf", {{"一", 1, 3}, {"二", 0, 9}, {"三", 2, 0}, {"四", 1, 1}}, 1, 2);
  std::vector<int> pages;
  // Notes the page before the second passes, so an advance shows in the next entry. On page 0 with
  // its 3 seconds the third Tick still records 0, and the step after it records 1.
  auto Tick = [&](CSlideDialog& dlg) {
    pages.push_back(dlg.m_pDocument->m_nCurPage);
    HeadlessAdvanceClock(1000);
  };
  auto Key = [&](UINT vk) {
    return [&pages, vk](CSlideDialog& dlg) {
      pages.push_back(dlg.m_pDocument->m_nCurPage);
      HeadlessKeyPress(vk);
    };
  };
  // After Home two seconds of page 0's three have passed when Page Down and Page Up leave it and
  // come back. Three full seconds are needed again; a count that had survived would have turned
  // the page after one.
  std::vector<Step> steps = {
      Tick, Tick, Tick,                    // 0 0 0, then 1 after the third second
      Tick, Tick,                          // 1 1, then 2
      Tick, Tick, Tick, Tick,              // 2 stays
      Key(VK_HOME),                        // 2, then 0
      Tick, Tick,                          // 0 0
      Key(VK_NEXT), Key(VK_PRIOR),         // 0, 1, then 0 again: the count starts anew
      Tick, Tick, Tick,                    // 0 0 0, then 1
      Key(VK_END),                         // 1, then the last page
      Tick, Tick, Tick,                    // 3 3 3
      [&](CSlideDialog& dlg) { pages.push_back(dlg.m_pDocument->m_nCurPage); },
  };
  EXPECT_FALSE(Run({path}, steps));
  EXPECT_EQ((std::vector<int>{0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 0, 0, 0, 1, 0, 0, 0, 1, 3, 3, 3, 3}), pages);
  apptest::StopApp(app);

  // Without any delay nothing advances.
  const std::string still = WriteSlides("still.svf", {{"一"}, {"二"}}, 1, 0);
  pages.clear();
  EXPECT_FALSE(Run({still}, {Tick, Tick, Tick, Tick, Tick,
                             [&](CSlideDialog& dlg) { pages.push_back(dlg.m_pDocument->m_nCurPage); }}));
  // Five seconds pass and the sixth entry is only a look, so it covers the fifth second too. A
  // delay of 0 means no timing, not an immediate advance.
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0}), pages);
}

TEST_F(PlayerTest, ClicksFollowLinksPickObjectsAndAdvanceOnlyWhereThePageSaysSo) {
  const std::string target = Path("notes.txt");
  WriteBytes("notes.txt", {'h', 'i'});
  // Page 0 advances on a click and holds a link and a rectangle; page 1 does not advance;
  // page 2 takes the document's default, which does not advance either.
  const std::string path = WriteSlides(
      "clicks.svf", {{"链接文字后面是正文"}, {"二", 2, 0}, {"三", 0, 0}, {"四"}}, 2, 0, [&](CPelmora& doc) {
        auto* pLink = new tagHyperLink;
        pLink->m_nType = HYPERLINK_PATH;
        pLink->m_nStart = 0;
        pLink->m_nEnd = 4;
        pLink->m_strPath = target.c_str();
        doc.AddHyperLink(pLink);
        AddRectangle(doc, 6000, 12000, 3000, 2000);
      });
  struct Seen {
    int nPage;
    bool bSelected;
  };
  std::vector<Seen> seen;
  auto Look = [&](CSlideDialog& dlg) {
    seen.push_back({dlg.m_pDocument->m_nCurPage, dlg.m_pDocument->GetSelection().GetSelected() != nullptr});
  };
  // Looks first and clicks afterwards, so an entry in seen shows what the previous click did. The
  // point is worked out inside the step because the page's scale and scroll position exist only
  // while the show runs.
  auto ClickAt = [&](std::function<CPoint(CSlidePelmora&)> where) {
    return [&, where](CSlideDialog& dlg) {
      Look(dlg);
      const CPoint pt = where(*dlg.m_pDocument);
      HeadlessClick(pt.x, pt.y);
    };
  };
  // 200 units are 2 mm into the first line, within the two characters of the link, and halfway
  // down the line so that rounding cannot push the click off it.
  auto OnLink = [](CSlidePelmora& doc) {
    CRect rc;
    doc.GetLineRect(0, rc);
    return WindowPoint(doc, rc.left + 200, (rc.top + rc.bottom) / 2);
  };
  auto OnRect = [](CSlidePelmora& doc) {
    auto* p = dynamic_cast<CGeometryObject*>(static_cast<CObject*>(doc.m_arrFrontObjects[0]));
    CRect rc;
    p->GetRect(rc);
    return WindowPoint(doc, rc.CenterPoint().x, rc.CenterPoint().y);
  };
  // This point has to miss both targets: it is left of the rectangle, which starts at 6000, and
  // near the foot of the page, far below the link's line.
  auto OnBlank = [](CSlidePelmora& doc) { return WindowPoint(doc, 1000, doc.GetPageHeight() - 4000); };
  // Queued before Run because the player asks before it opens a link, and the question comes up in
  // the middle of the show.
  apptest::AnswerNextMessageBox(IDYES);
  EXPECT_FALSE(Run({path}, {
                               ClickAt(OnLink),      // page 0: the link is offered and opened
                               ClickAt(OnRect)    ,  // page 0: the rectangle is picked
                               ClickAt(OnBlank),     // page 0: the object is dropped and the page advances
                               ClickAt(OnBlank),     // page 1 does not
                               [&](CSlideDialog& dlg) {
                                 Look(dlg);
                                 HeadlessKeyPress(VK_NEXT);
                               },
                               ClickAt(OnBlank),  // page 2 takes the default: no advance
                               Look,
                           }));
  ASSERT_EQ(7u, seen.size());
  // In order: the start, after the link (same page, nothing picked), after the rectangle (picked),
  // after the blank spot (page 1, nothing picked), after a click that page 1 ignores, after Page
  // Down (page 2), and after a click that page 2 ignores.
  const std::vector<std::pair<int, bool>> expected = {{0, false}, {0, false}, {0, true}, {1, false},
                                                      {1, false}, {2, false}, {2, false}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].first, seen[i].nPage);
    EXPECT_EQ(expected[i].second, seen[i].bSelected);
  }
  // One entry for the whole show means that only the click on the link opened something, and the
  // clicks on the rectangle and the blank spots did not.
  ASSERT_EQ(1u, g_opened.size());
  EXPECT_EQ(target, g_opened[0]);
  ASSERT_GE(apptest::MessageBoxes().Count(), 1u);
  EXPECT_EQ("超级链接", apptest::MessageBoxes().Last().caption);
}

// Clicks on the text of a page that does not advance (the last, and one that keeps its page)
// show no caret: nothing is typed in a slide show.
TEST_F(PlayerTest, AClickOnTheTextShowsNoCaret) {
  const std::string path = WriteSlides("caret.svf", {{"第一页的正文", 2, 0}, {"第二页的正文"}});
  std::vector<RECT> carets;
  std::vector<int> pages;
  auto ClickText = [&](CSlideDialog& dlg) {
    CSlidePelmora& doc = *dlg.m_pDocument;
    CRect rc;
    doc.GetLineRect(doc.LineFromPosition(doc.GetTextLength() - 2), rc);
    const CPoint pt = WindowPoint(doc, rc.left + 300, (rc.top + rc.bottom) / 2);
    HeadlessClick(pt.x, pt.y);
  };
  // A step of its own, because the click sent by the step before is handled only once that step
  // has returned. Read any earlier, the caret would be the one from before the click.
  auto Look = [&](CSlideDialog& dlg) {
    carets.push_back(HeadlessCaretRect());
    pages.push_back(dlg.m_pDocument->m_nCurPage);
  };
  auto ClickFirst = [&](CSlideDialog& dlg) {
    CSlidePelmora& doc = *dlg.m_pDocument;
    CRect rc;
    doc.GetLineRect(0, rc);
    const CPoint pt = WindowPoint(doc, rc.left + 300, (rc.top + rc.bottom) / 2);
    HeadlessClick(pt.x, pt.y);
  };
  EXPECT_FALSE(Run({path}, {ClickFirst, Look, [](CSlideDialog&) { HeadlessKeyPress(VK_END); }, ClickText, Look}));
  // Shows that each caret was read on the page that was clicked. A click that had turned the page
  // would make the check of the empty caret say nothing about clicks on text.
  EXPECT_EQ((std::vector<int>{0, 1}), pages);
  for (const RECT& rc : carets) EXPECT_TRUE(::IsRectEmpty(&rc)) << rc.left << "," << rc.top;
}

TEST_F(PlayerTest, TypingChangesNothing) {
  const std::string path = WriteSlides("typing.svf", {{"正文"}, {"二"}});
  std::string before;
  std::string after;
  EXPECT_FALSE(Run({path}, {[&](CSlideDialog& dlg) {
                              before = dlg.m_pDocument->m_strText.GetString();
                              // Plain letters followed by a character of two bytes, so both kinds
                              // of typed input are tried. The text is read again in the next step,
                              // when the typing has been handled.
                              HeadlessType("abc\xD6\xD0");
                            },
                            [&](CSlideDialog& dlg) { after = dlg.m_pDocument->m_strText.GetString(); }}));
  EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace slideplayer_test
