// Printing: printer DCs rendering into PDF documents, device modes and page geometry, the
// spooler calls, the print job records.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/core/thread.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/text.h"

namespace printer_test {

namespace {

// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// file asserts Exists first or compares the contents. Binary mode keeps PDF and PGM bytes
// unchanged.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// True for whatever stat can reach, folders included. A relative path is resolved against the
// test's working directory.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Names come in readdir's order, so callers compare counts or emptiness, not positions. A folder
// that cannot be opened gives an empty list, just like an empty folder.
std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// "/Type /Page" objects, not the "/Type /Pages" tree.
int CountPdfPages(const std::string& pdf) {
  int n = 0;
  // The search pattern is 11 characters long, and the 12-character compare looks at one more: an
  // "s" there means the page tree, which is not counted. This works on the raw bytes, so page
  // objects have to stand in the file as plain text with exactly this spacing.
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
  return n;
}

// The shell's "command -v" exits with 0 when it finds the name. Its output is discarded to keep
// the test log readable.
bool HaveProgram(const char* name) { return system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

// A page of a PDF rendered to grey levels (pdftoppm) at `dpi`.
struct Grey {
  // One byte per pixel, 0 for black up to 255 for white, stored row by row from the top. at() does
  // no range check, so x must be below w and y below h.
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  int at(int x, int y) const { return px[(size_t)y * w + x]; }
};

// Returns false when the page cannot be rendered or its image cannot be parsed, and the contents
// of `out` must not be used then. With `pngCopy` a second rendering at 40 dpi is written for
// people to look at; its exit status has no effect on the result.
bool RenderPage(const std::string& pdf, int page, int dpi, Grey& out, const std::string& pngCopy = "") {
  std::string base = pdf + ".render";
  // -singlefile leaves the page number out of the output name, so the result is exactly base +
  // ".pgm". The single quotes let paths contain spaces, as "two pages.pdf" does.
  std::string cmd = "pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                    std::to_string(page) + " -singlefile '" + pdf + "' '" + base + "'";
  if (system(cmd.c_str()) != 0) return false;
  if (!pngCopy.empty())
    system(("pdftoppm -png -r 40 -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" +
            pdf + "' '" + pngCopy + "'")
               .c_str());
  std::string data = ReadFile(base + ".pgm");
  // Removed before parsing, so the early returns below leave no image behind in the test folder.
  unlink((base + ".pgm").c_str());
  int maxv = 0, consumed = 0;
  // %n stores how many characters the header took and does not count as a conversion, hence 3 and
  // not 4.
  if (sscanf(data.c_str(), "P5 %d %d %d%n", &out.w, &out.h, &maxv, &consumed) != 3) return false;
  // Exactly one whitespace byte separates the maximum value from the pixels. Skipping more could
  // swallow pixels whose value happens to be that of a blank or a line end.
  size_t start = (size_t)consumed + 1;
  // Checked before the copy, because a truncated image would otherwise make assign read past the
  // end of the data.
  if (data.size() < start + (size_t)out.w * out.h) return false;
  out.px.assign(data.begin() + start, data.begin() + start + (size_t)out.w * out.h);
  return true;
}

// The DC layer routes printer names to the printer code once it is wired; until then the
// tests reach the printer code through its hooks.
bool Wired() {
  // -1 means not probed yet. The answer is kept for the whole process, so the helpers below take
  // the same route in each test. The probe uses the PDF printer because that one exists without
  // any queue being set up.
  static int wired = -1;
  if (wired < 0) {
    HDC h = CreateICA("WINSPOOL", gdi::PdfPrinterName(), nullptr, nullptr);
    wired = h != nullptr;
    if (h) DeleteDC(h);
  }
  return wired == 1;
}

// Creates a printer DC, or an information context with `info`, by whichever route Wired() reports.
// The caller deletes the handle with DeleteDC. An unknown printer gives nullptr; a null device
// name is allowed if `dm` names the printer.
HDC MakePrinterDC(LPCSTR device, const DEVMODEA* dm, bool info = false) {
  if (Wired()) return info ? CreateICA("WINSPOOL", device, nullptr, dm) : CreateDCA("WINSPOOL", device, nullptr, dm);
  return gdi::PrinterCreateDC("WINSPOOL", device, nullptr, dm, info);
}

// Before the wiring exists, the printer hook is asked first and GetDeviceCaps answers what the
// hook declines. Tests read capabilities through this helper so that the same expectations hold on
// both routes.
int Caps(HDC h, int index) {
  int v = 0;
  if (!Wired() && gdi::PrinterDeviceCaps(gdi::LookupDC(h), index, v)) return v;
  return GetDeviceCaps(h, index);
}

// Returns the printer's default device mode, which tests then alter before creating a DC. The
// checks are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value; if a call fails, the zeroed record is what comes back.
DEVMODEA DevMode(LPCSTR device) {
  DEVMODEA dm;
  memset(&dm, 0, sizeof dm);
  HANDLE hp = nullptr;
  EXPECT_TRUE(OpenPrinterA(const_cast<LPSTR>(device), &hp, nullptr));
  EXPECT_EQ(DocumentPropertiesA(nullptr, hp, const_cast<LPSTR>(device), &dm, nullptr, DM_OUT_BUFFER), IDOK);
  ClosePrinter(hp);
  return dm;
}

// Sets an environment variable for the scope.
class EnvGuard {
 public:
  EnvGuard(const char* name, const std::string& value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    // Copied, since the text getenv points to may change once setenv runs.
    if (old) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvGuard() {
    // A variable that did not exist before is removed again instead of being left as an empty
    // string, because programs can tell the two apart.
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Borrowed, not copied: the name has to outlive the guard. The tests pass string literals.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// Gives each test its own folder holding "docs" and "config", points the document and
// configuration paths into it and replaces the print queues with an empty list. Tests that count
// the entries of dir_ therefore start from two. A test that needs queues calls UseQueues before it
// creates a DC.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be a writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/taverix-printer-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    docs_ = dir_ + "/docs";
    mkdir(docs_.c_str(), 0700);
    mkdir((dir_ + "/config").c_str(), 0700);
    // These variables are set anew before each test, so a test may change or unset them without
    // affecting the next one.
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", docs_.c_str(), 1);
    // Hides the queues of the machine running the tests; with an empty list the PDF printer is the
    // one printer left.
    gdi::PrintQueues none;
    gdi::SetPrintQueuesForTesting(&none);
  }
  void TearDown() override {
    system(("rm -rf '" + dir_ + "'").c_str());
  }
  // Queue names are given in UTF-8. An empty `def` means the print system names no default, and
  // the PDF printer then takes that role.
  void UseQueues(std::vector<std::string> names, std::string def) {
    gdi::PrintQueues q;
    q.names = std::move(names);
    q.defaultName = std::move(def);
    gdi::SetPrintQueuesForTesting(&q);
  }
  std::string dir_, docs_;
};

HFONT PointFont(HDC dc, int points, LPCSTR face = "SimSun") {
  LOGFONTA lf{};
  // Negative, so the value is the height of the characters themselves without internal leading. 36
  // points at 300 dpi give 36 * 300 / 72 = 150 pixels, and 12 points give 50.
  lf.lfHeight = -MulDiv(points, Caps(dc, LOGPIXELSY), 72);
  lf.lfCharSet = GB2312_CHARSET;
  strcpy(lf.lfFaceName, face);
  return CreateFontIndirectA(&lf);
}

}  // namespace

// ---- Documents -----------------------------------------------------------------------------------

TEST_F(PrinterTest, TwoPageDocumentBecomesATwoPagePdf) {
  HDC dc = MakePrinterDC(gdi::PdfPrinterName(), nullptr);
  ASSERT_NE(dc, nullptr);
  // An assertion rather than an expectation, because the coordinates below are written for 300
  // dpi, where 300 pixels are one inch.
  ASSERT_EQ(Caps(dc, LOGPIXELSX), 300);
  std::string out = dir_ + "/two pages.pdf";
  DOCINFOA di{sizeof(DOCINFOA), "测试文档", out.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);

  HFONT font = PointFont(dc, 36);
  // Selected once before the first page and used on both, so the selection has to survive the
  // change of page.
  HGDIOBJ oldFont = SelectObject(dc, font);
  // Page 1: a black block at one inch from the top left, a band along the left edge.
  ASSERT_GT(StartPage(dc), 0);
  // 20 pixels at 300 dpi become 2 pixels in the 30 dpi rendering. That is why x 0 is tested as
  // black and x 3 as paper further down.
  RECT band{0, 0, 20, Caps(dc, VERTRES)};
  FillRect(dc, &band, (HBRUSH)GetStockObject(BLACK_BRUSH));
  RECT block{300, 300, 900, 600};
  FillRect(dc, &block, (HBRUSH)GetStockObject(BLACK_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  // The length is in bytes, not characters: a Chinese character takes more than one byte in the
  // ANSI calls.
  TextOutA(dc, 300, 800, "第一页 Page one", (int)strlen("第一页 Page one"));
  ASSERT_GT(EndPage(dc), 0);
  // Page 2: a block at the bottom right instead.
  ASSERT_GT(StartPage(dc), 0);
  // In the rendering this block spans 150..210 x 280..310, an area that page 1 leaves empty.
  // Finding it on page 2 alone shows that the pages do not share their contents.
  RECT block2{1500, 2800, 2100, 3100};
  FillRect(dc, &block2, (HBRUSH)GetStockObject(BLACK_BRUSH));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, red);
  Ellipse(dc, 300, 300, 1200, 1200);
  // The old brush goes back in first, because GDI does not delete an object that is still selected
  // into a DC. The font is handled the same way below.
  SelectObject(dc, oldBrush);
  DeleteObject(red);
  TextOutA(dc, 300, 1400, "第二页 Page two", (int)strlen("第二页 Page two"));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  DeleteDC(dc);

  ASSERT_TRUE(Exists(out));
  std::string pdf = ReadFile(out);
  EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
  EXPECT_EQ(CountPdfPages(pdf), 2);
  // No temporary file stays behind.
  EXPECT_EQ(ListDir(dir_).size(), 3u) << "docs, config and the PDF only";

  // The checks on the file's structure have run by now; without the renderer only the pixel checks
  // are left out.
  if (!HaveProgram("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed: pages not rendered";
  std::string png = std::string(TAVERIX_TEST_OUTPUT) + "/printer_page";
  system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str());
  Grey p1, p2;
  ASSERT_TRUE(RenderPage(out, 1, 30, p1, png + "1"));
  ASSERT_TRUE(RenderPage(out, 2, 30, p2, png + "2"));
  // A4 at 30 dpi.
  EXPECT_NEAR(p1.w, 248, 1);
  // 297 mm / 25.4 * 30 dpi is 350.8 and 210 mm gives 248.03. The tolerance of 1 allows the
  // renderer to round either way.
  EXPECT_NEAR(p1.h, 351, 1);
  // 10 printer pixels per rendered pixel: the block of page 1 spans 30..90 x 30..60.
  EXPECT_LT(p1.at(60, 45), 60);
  EXPECT_GT(p1.at(150, 45), 200);   // right of it: paper
  EXPECT_GT(p1.at(200, 300), 200);  // where page 2 has its block
  EXPECT_LT(p2.at(180, 295), 60);
  // The ellipse covers 30..120 both ways in the rendering, so its centre is (75, 75) and its
  // radius 45. The sample lies about 34 pixels from the centre, inside the red, and pure red turns
  // into a grey of roughly 76, just above the limit used for black.
  EXPECT_GT(p2.at(60, 45), 60);     // page 2 has no black block there (red ellipse)
  EXPECT_LT(p1.at(0, 100), 60);     // the band: device x 0 is the sheet's edge
  EXPECT_GT(p1.at(3, 100), 200);
}

// Follows a queue job from the DC to the print command: margins in the device geometry, a
// temporary PDF, the arguments handed to lp, the removal of the temporary file and finally the
// position of the drawing on the sheet.
TEST_F(PrinterTest, QueuePrinterKeepsItsMarginsAndHandsThePdfToLp) {
  UseQueues({"office"}, "office");
  // A stand-in for `lp`: records its arguments and keeps a copy of the file.
  std::string lp = dir_ + "/lp";
  {
    // The inner block closes the stream, so the script is complete on disk before anything runs
    // it.
    std::ofstream s(lp);
    // The loop leaves the last argument in f, which is the file to print. The arguments are
    // written first and the copy is renamed into place last, so once lp.pdf exists both lp.args
    // and the copy are complete and the polling below cannot see half a file.
    s << "#!/bin/sh\necho \"$@\" > '" << dir_ << "/lp.args'\nfor a; do f=\"$a\"; done\ncp \"$f\" '" << dir_
      << "/lp.pdf.part' && mv '" << dir_ << "/lp.pdf.part' '" << dir_ << "/lp.pdf'\n";
  }
  chmod(lp.c_str(), 0755);
  gdi::SetPrintCommandForTesting(lp.c_str());
  EnvGuard runtime("XDG_RUNTIME_DIR", dir_);  // the temporary folder becomes dir_/taverix

  DEVMODEA dm = DevMode("office");
  dm.dmCopies = 2;
  dm.dmDuplex = DMDUP_VERTICAL;
  // Assigned, not or-ed, so copies and duplex are the two requests made here. They come out as "-n
  // 2" and as two-sided printing along the long edge.
  dm.dmFields = DM_COPIES | DM_DUPLEX;
  HDC dc = MakePrinterDC("office", &dm);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(Caps(dc, PHYSICALOFFSETX), 50);  // 1/6 inch at 300 dpi
  EXPECT_EQ(Caps(dc, PHYSICALOFFSETY), 50);
  // Margins of 50 pixels on both sides take 100 off the sheet's width.
  EXPECT_EQ(Caps(dc, HORZRES), Caps(dc, PHYSICALWIDTH) - 100);
  // Neither an output file nor a port is named, so the job goes to the queue.
  DOCINFOA di{sizeof(DOCINFOA), "queued", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  RECT block{0, 0, 300, 300};  // device (0, 0) is the corner of the printable area
  FillRect(dc, &block, (HBRUSH)GetStockObject(BLACK_BRUSH));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  // lp runs in the background.
  std::string copy = dir_ + "/lp.pdf";
  // Waits at most 100 * 50 ms = 5 seconds and stops as soon as the copy appears.
  for (int i = 0; i < 100 && !Exists(copy); ++i) Sleep(50);
  ASSERT_TRUE(Exists(copy));
  std::string args = ReadFile(dir_ + "/lp.args");
  EXPECT_NE(args.find("-d office"), std::string::npos) << args;
  EXPECT_NE(args.find("-n 2"), std::string::npos) << args;
  EXPECT_NE(args.find("-t queued"), std::string::npos) << args;
  // Collation is not named in dmFields above, yet the command is expected to ask for it.
  EXPECT_NE(args.find("-o collate=true"), std::string::npos) << args;
  EXPECT_NE(args.find("-o sides=two-sided-long-edge"), std::string::npos) << args;
  EXPECT_EQ(CountPdfPages(ReadFile(copy)), 1);
  // A job for a real queue must not leave a PDF among the user's documents as well.
  EXPECT_TRUE(ListDir(docs_).empty());
  // The temporary PDF is removed once lp has it.
  for (int i = 0; i < 100 && !ListDir(dir_ + "/taverix").empty(); ++i) Sleep(50);
  EXPECT_TRUE(ListDir(dir_ + "/taverix").empty());

  if (!HaveProgram("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  Grey g;
  ASSERT_TRUE(RenderPage(copy, 1, 30, g));
  // The block starts 1/6 inch (5 rendered pixels) into the sheet.
  EXPECT_GT(g.at(2, 2), 200);
  EXPECT_LT(g.at(10, 10), 60);
  // The block covers device pixels 0..300, which the offset of 50 moves to 50..350 on the sheet,
  // or 5..35 in the rendering. Without the offset it would end at 30 and this sample would be
  // paper.
  EXPECT_LT(g.at(33, 33), 60);
  EXPECT_GT(g.at(38, 38), 200);
}

TEST_F(PrinterTest, DocumentWithoutFileNameGoesToTheDocumentsFolder) {
  for (int i = 0; i < 2; ++i) {
    HDC dc = MakePrinterDC(gdi::PdfPrinterName(), nullptr);
    ASSERT_NE(dc, nullptr);
    // The slash would separate folders in a path, so it is expected as an underscore in the file
    // name.
    DOCINFOA di{sizeof(DOCINFOA), "教案/第1课", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &di), 0);
    // A page with nothing drawn on it still counts as a page, so the document is delivered. A
    // document with no page at all is not.
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
  }
  // Named after the document (GBK name, UTF-8 on disk), the second one numbered.
  EXPECT_TRUE(Exists(docs_ + "/" + (const char*)u8"教案_第1课.pdf"));
  // The second job must not overwrite the first one's file, although both documents have the same
  // name.
  EXPECT_TRUE(Exists(docs_ + "/" + (const char*)u8"教案_第1课 (2).pdf"));
  EXPECT_EQ(ListDir(docs_).size(), 2u);
  // Permissions as for any new file of the user, not those of a private temporary file.
  struct stat st;
  ASSERT_EQ(stat((docs_ + "/" + (const char*)u8"教案_第1课.pdf").c_str(), &st), 0);
  // The mask can only be read by setting it, so it is set to 0 for a moment and put back at once.
  mode_t mask = umask(0);
  umask(mask);
  // With a mask of 022, for example, this is 0644.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// Candidates are added from the least to the most preferred: the home folder, then Documents in
// it, then the folder named in user-dirs.dirs. The result changes with each new folder, so the
// lookup has to look at the disk again on each call.
TEST_F(PrinterTest, DocumentsFolderFollowsTheUsersFolders) {
  // SetUp points this variable at docs_, which would hide the lookup tested here.
  unsetenv("XDG_DOCUMENTS_DIR");
  EnvGuard home("HOME", dir_);
  std::string chinese = dir_ + "/" + (const char*)u8"文档";
  {
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // first lookup.
    std::ofstream(dir_ + "/config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/"
        << (const char*)u8"文档" << "\"\n";
  }
  EXPECT_EQ(gdi::PrintDocumentsFolder(), dir_) << "the named folder does not exist: home";
  mkdir((dir_ + "/Documents").c_str(), 0700);
  EXPECT_EQ(gdi::PrintDocumentsFolder(), dir_ + "/Documents");
  mkdir(chinese.c_str(), 0700);
  EXPECT_EQ(gdi::PrintDocumentsFolder(), chinese);
}

TEST_F(PrinterTest, PortNamesAreNoFileNames) {
  HDC dc = MakePrinterDC(gdi::PdfPrinterName(), nullptr);
  // "FILE:" is a port name in Windows printing. It has to be treated like a missing file name,
  // which sends the document to the documents folder under its title.
  DOCINFOA di{sizeof(DOCINFOA), "port", "FILE:", nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);  // ends the open page too
  DeleteDC(dc);
  EXPECT_TRUE(Exists(docs_ + "/port.pdf"));
  // A relative name, so this looks in the working directory, where a file of that name would have
  // been created.
  EXPECT_FALSE(Exists("FILE:"));
}

// Runs four jobs that deliver nothing against the same existing file: aborted, stopped by the
// abort procedure, cut off by DeleteDC, and without pages. The old contents have to survive each
// of them, so the target may not be opened for writing or emptied when a job starts.
TEST_F(PrinterTest, FailedOrAbortedJobsLeaveNoFileAndKeepExistingOnes) {
  std::string out = dir_ + "/keep.pdf";
  { std::ofstream(out) << "old contents"; }
  DOCINFOA di{sizeof(DOCINFOA), "job", out.c_str(), nullptr, 0};

  // AbortDoc.
  HDC dc = MakePrinterDC(gdi::PdfPrinterName(), nullptr);
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document any more
  // The abort procedure stops the job at the end of a page.
  SetAbortProc(dc, [](HDC, int) -> BOOL { return FALSE; });
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(EndPage(dc), SP_APPABORT);
  // The cancelled page has already ended the job, so there is no document left to end.
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  // Taken out again so that the next case ends through DeleteDC and not through this callback.
  SetAbortProc(dc, nullptr);
  // A DC deleted in the middle of a job.
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  DeleteDC(dc);
  // A document without pages delivers nothing.
  dc = MakePrinterDC(gdi::PdfPrinterName(), nullptr);
  ASSERT_GT(StartDocA(dc, &di), 0);
  // Ending a document without pages is a success for the caller, although no file results.
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  EXPECT_EQ(ReadFile(out), "old contents");
  EXPECT_EQ(ListDir(dir_).size(), 3u);  // docs, config, keep.pdf: no temporary files
}

// Each wrong call has to fail without disturbing the DC: after all the refusals the same DC still
// prints a correct one-page document at the end.
TEST_F(PrinterTest, CallsOutOfOrderFail) {
  HDC dc = MakePrinterDC(gdi::PdfPrinterName(), nullptr);
  HDC ic = MakePrinterDC(gdi::PdfPrinterName(), nullptr, true);
  std::string out = dir_ + "/x.pdf";
  // The path is a usable one, so the failures below come from the state or kind of the DC and not
  // from the output file.
  DOCINFOA di{sizeof(DOCINFOA), "x", out.c_str(), nullptr, 0};
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(AbortDoc(dc), SP_ERROR);
  EXPECT_EQ(StartDocA(ic, &di), SP_ERROR);  // an information context prints nothing
  EXPECT_EQ(StartDocA(dc, nullptr), SP_ERROR);
  // Not a printer at all.
  HDC mem = CreateCompatibleDC(nullptr);
  EXPECT_EQ(StartDocA(mem, &di), SP_ERROR);
  EXPECT_EQ(StartPage(mem), SP_ERROR);
  EXPECT_EQ(SetAbortProc(mem, nullptr), SP_ERROR);
  DeleteDC(mem);
  // A folder that does not exist.
  std::string bad = dir_ + "/missing/x.pdf";
  DOCINFOA badDi{sizeof(DOCINFOA), "x", bad.c_str(), nullptr, 0};
  EXPECT_EQ(StartDocA(dc, &badDi), SP_ERROR);
  // Read straight after the failing call, since further calls may change the last error.
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  // Nested documents and pages.
  ASSERT_GT(StartDocA(dc, &di), 0);
  // The refused second StartDoc must leave the open document usable; the page count below confirms
  // it.
  EXPECT_EQ(StartDocA(dc, &di), SP_ERROR);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(CountPdfPages(ReadFile(out)), 1);
  DeleteDC(ic);
  DeleteDC(dc);
}

TEST_F(PrinterTest, NothingIsDrawnOutsidePages) {
  HDC dc = MakePrinterDC(gdi::PdfPrinterName(), nullptr);
  std::string out = dir_ + "/between.pdf";
  DOCINFOA di{sizeof(DOCINFOA), "x", out.c_str(), nullptr, 0};
  // Larger than an A4 sheet at 300 dpi (2480 x 3508), so a fill that leaked through would blacken
  // both sample points of a page.
  RECT all{0, 0, 5000, 8000};
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));  // before the document
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));  // between pages
  ASSERT_GT(StartPage(dc), 0);
  RECT block{0, 0, 300, 300};  // what a page is given shows
  FillRect(dc, &block, (HBRUSH)GetStockObject(BLACK_BRUSH));
  // Also ends page 2, which is still open.
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  // The pages are paper with nothing but what was drawn on them.
  if (!HaveProgram("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  Grey p1, p2;
  ASSERT_TRUE(RenderPage(out, 1, 30, p1));
  ASSERT_TRUE(RenderPage(out, 2, 30, p2));
  EXPECT_GT(p1.at(10, 10), 200);
  EXPECT_GT(p1.at(200, 300), 200);
  EXPECT_LT(p2.at(10, 10), 60);
  // Outside the small block. It would be black if the fill made between the pages had carried over
  // into page 2.
  EXPECT_GT(p2.at(200, 300), 200);
}

// ---- Device modes and geometry ----------------------------------------------------------------------

TEST_F(PrinterTest, DeviceModeDecidesThePage) {
  UseQueues({"office"}, "");
  struct Case {
    const char* what;
    const char* printer;  // nullptr: the PDF printer
    DWORD fields;
    // Widths and lengths are in tenths of a millimetre. A positive quality is a resolution in dpi,
    // a negative one a DMRES constant. Zero leaves the default in place, except for `paper`, which
    // is copied whenever DM_PAPERSIZE is set.
    short orientation, paper, width, length, quality;
    // HORZRES and HORZSIZE describe the printable area, the physical sizes the sheet.
    int horzRes, vertRes, physW, physH, offset, dpi, horzSize, vertSize;
  };
  // Pixels are millimetres / 25.4 * dpi, rounded: A4 is 210 / 25.4 * 300 = 2480. Landscape swaps
  // width and height, for user sizes too. The queue's printable width is 2480 - 2 * 50 = 2380
  // pixels, and 2380 / 300 * 25.4 = 201.5 mm is reported as 202.
  const Case cases[] = {
      {"default A4", nullptr, 0, 0, 0, 0, 0, 0, 2480, 3508, 2480, 3508, 0, 300, 210, 297},
      {"A4 landscape", nullptr, DM_ORIENTATION, DMORIENT_LANDSCAPE, 0, 0, 0, 0, 3508, 2480, 3508, 2480, 0, 300, 297, 210},
      {"A3", nullptr, DM_PAPERSIZE, 0, DMPAPER_A3, 0, 0, 0, 3508, 4961, 3508, 4961, 0, 300, 297, 420},
      {"A3 landscape", nullptr, DM_PAPERSIZE | DM_ORIENTATION, DMORIENT_LANDSCAPE, DMPAPER_A3, 0, 0, 0, 4961, 3508,
       4961, 3508, 0, 300, 420, 297},
      {"B5", nullptr, DM_PAPERSIZE, 0, DMPAPER_B5, 0, 0, 0, 2150, 3035, 2150, 3035, 0, 300, 182, 257},
      {"A5", nullptr, DM_PAPERSIZE, 0, DMPAPER_A5, 0, 0, 0, 1748, 2480, 1748, 2480, 0, 300, 148, 210},
      {"Letter", nullptr, DM_PAPERSIZE, 0, DMPAPER_LETTER, 0, 0, 0, 2550, 3300, 2550, 3300, 0, 300, 216, 279},
      {"16K", nullptr, DM_PAPERSIZE, 0, DMPAPER_P16K, 0, 0, 0, 1724, 2539, 1724, 2539, 0, 300, 146, 215},
      {"user size", nullptr, DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH, 0, 0, 1000, 2000, 0, 1181, 2362, 1181, 2362,
       0, 300, 100, 200},
      {"user size landscape", nullptr, DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH,
       DMORIENT_LANDSCAPE, 0, 1000, 2000, 0, 2362, 1181, 2362, 1181, 0, 300, 200, 100},
      {"600 dpi", nullptr, DM_PRINTQUALITY, 0, 0, 0, 0, 600, 4961, 7016, 4961, 7016, 0, 600, 210, 297},
      {"draft", nullptr, DM_PRINTQUALITY, 0, 0, 0, 0, DMRES_DRAFT, 1240, 1754, 1240, 1754, 0, 150, 210, 297},
      {"queue margins", "office", 0, 0, 0, 0, 0, 0, 2380, 3408, 2480, 3508, 50, 300, 202, 289},
      {"queue landscape", "office", DM_ORIENTATION, DMORIENT_LANDSCAPE, 0, 0, 0, 0, 3408, 2380, 3508, 2480, 50, 300,
       289, 202},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const char* name = c.printer ? c.printer : gdi::PdfPrinterName();
    DEVMODEA dm = DevMode(name);
    // Replaces the default's field bits, so the members that a row does not name must not
    // influence the page.
    dm.dmFields = c.fields;
    if (c.orientation) dm.dmOrientation = c.orientation;
    // Depends on the field bit and not on the value, because the user-size rows need a paper size
    // of 0 to be stored.
    if (c.fields & DM_PAPERSIZE) dm.dmPaperSize = c.paper;
    if (c.width) dm.dmPaperWidth = c.width;
    if (c.length) dm.dmPaperLength = c.length;
    if (c.quality) dm.dmPrintQuality = c.quality;
    for (bool info : {false, true}) {
      // Rows without fields pass no device mode at all, which covers the printer's own defaults.
      HDC dc = MakePrinterDC(name, c.fields ? &dm : nullptr, info);
      ASSERT_NE(dc, nullptr);
      EXPECT_EQ(Caps(dc, HORZRES), c.horzRes);
      EXPECT_EQ(Caps(dc, VERTRES), c.vertRes);
      EXPECT_EQ(Caps(dc, PHYSICALWIDTH), c.physW);
      EXPECT_EQ(Caps(dc, PHYSICALHEIGHT), c.physH);
      EXPECT_EQ(Caps(dc, PHYSICALOFFSETX), c.offset);
      EXPECT_EQ(Caps(dc, PHYSICALOFFSETY), c.offset);
      EXPECT_EQ(Caps(dc, LOGPIXELSX), c.dpi);
      EXPECT_EQ(Caps(dc, LOGPIXELSY), c.dpi);
      EXPECT_EQ(Caps(dc, HORZSIZE), c.horzSize);
      EXPECT_EQ(Caps(dc, VERTSIZE), c.vertSize);
      EXPECT_EQ(Caps(dc, TECHNOLOGY), DT_RASPRINTER);
      DeleteDC(dc);
    }
  }
}

TEST_F(PrinterTest, FieldsBeyondTheRecordsSizeAreIgnored) {
  DEVMODEA dm = DevMode(gdi::PdfPrinterName());
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  dm.dmOrientation = DMORIENT_LANDSCAPE;
  dm.dmPaperSize = DMPAPER_A3;
  // The members before it add up to 32 bytes of device name, four 2-byte values and 4 bytes of
  // dmFields, which is 44. dmOrientation takes the next two, so 46 ends exactly in front of
  // dmPaperSize.
  dm.dmSize = 46;  // holds dmOrientation but not dmPaperSize
  HDC dc = MakePrinterDC(gdi::PdfPrinterName(), &dm);
  ASSERT_NE(dc, nullptr);
  // If A3 had been read in spite of the size, this would be 4961.
  EXPECT_EQ(Caps(dc, HORZRES), 3508);  // A4 landscape
  EXPECT_EQ(Caps(dc, VERTRES), 2480);
  DeleteDC(dc);
  // Out-of-range values keep the defaults; nonsense paper sizes fall back to A4.
  dm = DevMode(gdi::PdfPrinterName());
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY;
  dm.dmOrientation = 7;
  dm.dmPaperSize = 999;
  dm.dmPrintQuality = 0;
  dc = MakePrinterDC(gdi::PdfPrinterName(), &dm);
  EXPECT_EQ(Caps(dc, PHYSICALWIDTH), 2480);
  EXPECT_EQ(Caps(dc, PHYSICALHEIGHT), 3508);
  EXPECT_EQ(Caps(dc, LOGPIXELSX), 300);
  DeleteDC(dc);
  // Resolutions are held within 72 to 1200 dpi.
  for (short quality : {30000, 10}) {
    dm = DevMode(gdi::PdfPrinterName());
    dm.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
    // A small sheet is needed here: A6 at 1200 dpi is about 4961 x 6992, or 35 million pixels,
    // below the limit tested further down. A4 would have about 139 million and have its resolution
    // lowered for that reason instead.
    dm.dmPaperSize = DMPAPER_A6;
    dm.dmPrintQuality = quality;
    dc = MakePrinterDC(gdi::PdfPrinterName(), &dm);
    EXPECT_EQ(Caps(dc, LOGPIXELSX), quality > 100 ? 1200 : 72);
    EXPECT_EQ(Caps(dc, LOGPIXELSY), quality > 100 ? 1200 : 72);
    DeleteDC(dc);
  }
  // A page too large for a pixel buffer gets a lower resolution.
  dm = DevMode(gdi::PdfPrinterName());
  dm.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
  dm.dmPaperSize = DMPAPER_A2;
  // A2 at this resolution would need about 19843 x 28063 pixels, some 557 million, far above the
  // limit of 72 * 1024 * 1024 (about 75 million).
  dm.dmPrintQuality = 1200;
  dc = MakePrinterDC(gdi::PdfPrinterName(), &dm);
  EXPECT_LT(Caps(dc, LOGPIXELSX), 1200);
  EXPECT_LE((double)Caps(dc, HORZRES) * Caps(dc, VERTRES), 72.0 * 1024 * 1024);
  DeleteDC(dc);
  // Unknown printers.
  EXPECT_EQ(MakePrinterDC("no such printer", nullptr), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PRINTER_NAME);
  // With neither a device name nor a device mode there is nothing to tell which printer is meant.
  EXPECT_EQ(MakePrinterDC(nullptr, nullptr), nullptr);
}

TEST_F(PrinterTest, DeviceNameComesFromTheDeviceModeWhenNotGiven) {
  UseQueues({"office"}, "");
  DEVMODEA dm = DevMode("office");
  HDC dc = MakePrinterDC(nullptr, &dm);
  ASSERT_NE(dc, nullptr);
  // The margin tells the printers apart: the queue has 50 pixels, the PDF printer 0.
  EXPECT_EQ(Caps(dc, PHYSICALOFFSETX), 50);
  DeleteDC(dc);
}

TEST_F(PrinterTest, DocumentProperties) {
  HANDLE hp = nullptr;
  LPSTR pdf = const_cast<LPSTR>(gdi::PdfPrinterName());
  ASSERT_TRUE(OpenPrinterA(pdf, &hp, nullptr));
  // With no mode flags the call writes nothing and returns the number of bytes a buffer needs.
  EXPECT_EQ(DocumentPropertiesA(nullptr, hp, pdf, nullptr, nullptr, 0), (LONG)sizeof(DEVMODEA));
  // The record's layout is fixed by the Windows ABI, and callers may keep or exchange it as raw
  // bytes.
  EXPECT_EQ(sizeof(DEVMODEA), 156u);

  DEVMODEA out;
  // A nonzero fill makes a member that the call fails to write show up as a wrong value instead of
  // a plausible zero.
  memset(&out, 0xCC, sizeof out);
  ASSERT_EQ(DocumentPropertiesA(nullptr, hp, pdf, &out, nullptr, DM_OUT_BUFFER), IDOK);
  EXPECT_STREQ((const char*)out.dmDeviceName, gdi::PdfPrinterName());
  EXPECT_EQ(out.dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(out.dmDriverExtra, 0);
  EXPECT_EQ(out.dmSpecVersion, DM_SPECVERSION);
  EXPECT_EQ(out.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(out.dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(out.dmCopies, 1);
  EXPECT_TRUE(out.dmFields & DM_ORIENTATION);
  EXPECT_TRUE(out.dmFields & DM_PAPERSIZE);

  // Merged with the caller's fields; a known paper size brings its dimensions along.
  DEVMODEA in = out;
  in.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
  in.dmOrientation = DMORIENT_LANDSCAPE;
  in.dmPaperSize = DMPAPER_A3;
  in.dmCopies = 3;
  in.dmColor = DMCOLOR_MONOCHROME;  // not named in dmFields: ignored
  DEVMODEA merged;
  ASSERT_EQ(DocumentPropertiesA(nullptr, hp, pdf, &merged, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
  EXPECT_EQ(merged.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(merged.dmPaperSize, DMPAPER_A3);
  // In tenths of a millimetre, so A3's 297 x 420 mm. The input did not name width or length in
  // dmFields; they follow from the paper size.
  EXPECT_EQ(merged.dmPaperWidth, 2970);
  EXPECT_EQ(merged.dmPaperLength, 4200);
  EXPECT_EQ(merged.dmCopies, 3);
  EXPECT_EQ(merged.dmColor, DMCOLOR_COLOR);
  EXPECT_STREQ((const char*)merged.dmFormName, "A3");

  EXPECT_LT(DocumentPropertiesA(nullptr, hp, pdf, nullptr, nullptr, DM_OUT_BUFFER), 0);
  ASSERT_TRUE(ClosePrinter(hp));
  EXPECT_FALSE(ClosePrinter(hp));
  // The device name is valid here, so a closed handle must be refused and not replaced by a lookup
  // of the name.
  EXPECT_LT(DocumentPropertiesA(nullptr, hp, pdf, &out, nullptr, DM_OUT_BUFFER), 0);  // stale handle
  // Without a handle the device name is used.
  EXPECT_EQ(DocumentPropertiesA(nullptr, nullptr, pdf, nullptr, nullptr, 0), (LONG)sizeof(DEVMODEA));
  EXPECT_LT(DocumentPropertiesA(nullptr, nullptr, const_cast<LPSTR>("nobody"), nullptr, nullptr, 0), 0);

  // Starts out nonzero to show that a failing OpenPrinter clears the handle itself.
  HANDLE none = (HANDLE)1;
  EXPECT_FALSE(OpenPrinterA(const_cast<LPSTR>("nobody"), &none, nullptr));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PRINTER_NAME);
}

// ---- Enumeration --------------------------------------------------------------------------------------

namespace {
// Lists printers by the usual two steps, asking for the size first and then for the data, and
// returns their names. `buf` belongs to the caller and holds the records together with the strings
// they point to; the returned names are copies. Despite its name, `attrsOfDefault` receives the
// index of the default printer's record, and only at level 2.
std::vector<std::string> Enum(DWORD flags, DWORD level, std::vector<BYTE>& buf, DWORD* attrsOfDefault = nullptr) {
  DWORD needed = 0, returned = 0;
  EXPECT_FALSE(EnumPrintersA(flags, nullptr, level, nullptr, 0, &needed, &returned));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_GT(needed, 0u);
  buf.assign(needed, 0);
  // One byte too few has to fail, which shows that the size reported is exact and not merely large
  // enough.
  EXPECT_FALSE(EnumPrintersA(flags, nullptr, level, buf.data(), needed - 1, &needed, &returned));
  EXPECT_TRUE(EnumPrintersA(flags, nullptr, level, buf.data(), needed, &needed, &returned));
  std::vector<std::string> names;
  for (DWORD i = 0; i < returned; ++i) {
    if (level == 1) names.push_back(((PRINTER_INFO_1A*)buf.data())[i].pName);
    if (level == 2) {
      auto& r = ((PRINTER_INFO_2A*)buf.data())[i];
      names.push_back(r.pPrinterName);
      // Each level 2 record carries a device mode of its own, which must belong to the same
      // printer as the record.
      EXPECT_STREQ((const char*)r.pDevMode->dmDeviceName, r.pPrinterName);
      EXPECT_EQ(r.pDevMode->dmSize, sizeof(DEVMODEA));
      if (attrsOfDefault && (r.Attributes & PRINTER_ATTRIBUTE_DEFAULT)) *attrsOfDefault = i;
    }
    if (level == 4) names.push_back(((PRINTER_INFO_4A*)buf.data())[i].pPrinterName);
  }
  return names;
}
}  // namespace

TEST_F(PrinterTest, EnumPrintersAlwaysListsThePdfPrinter) {
  std::vector<BYTE> buf;
  for (DWORD level : {1u, 2u, 4u}) {
    SCOPED_TRACE(level);
    std::vector<std::string> names = Enum(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, level, buf);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], gdi::PdfPrinterName());
  }
  char name[64];
  DWORD cch = sizeof name;
  ASSERT_TRUE(GetDefaultPrinterA(name, &cch));
  EXPECT_STREQ(name, gdi::PdfPrinterName());
  // On success the count includes the terminating zero, as it does below when the buffer is too
  // small.
  EXPECT_EQ(cch, strlen(name) + 1);
  DWORD small = 3;
  EXPECT_FALSE(GetDefaultPrinterA(name, &small));
  EXPECT_EQ(small, strlen(gdi::PdfPrinterName()) + 1);

  DWORD needed, returned;
  // Level 3 is not supported and must be reported as such, not as a buffer that is too small.
  EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 3, nullptr, 0, &needed, &returned));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_LEVEL);
}

TEST_F(PrinterTest, EnumPrintersListsTheQueuesAndTheirDefault) {
  UseQueues({"office", (const char*)u8"教室打印机", "lab"}, "lab");
  std::vector<BYTE> buf;
  // A value that no index here can have, so it would still be 99 if no record were marked as the
  // default.
  DWORD def = 99;
  std::vector<std::string> names = Enum(PRINTER_ENUM_LOCAL, 2, buf, &def);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], gdi::PdfPrinterName());
  EXPECT_EQ(names[1], "office");
  EXPECT_EQ(names[2], "教室打印机");  // GBK for the system's code
  // The PDF printer comes first and the queues follow in their given order, which puts "lab" at
  // index 3.
  EXPECT_EQ(def, 3u);
  char name[64];
  DWORD cch = sizeof name;
  ASSERT_TRUE(GetDefaultPrinterA(name, &cch));
  EXPECT_STREQ(name, "lab");
  names = Enum(PRINTER_ENUM_DEFAULT, 4, buf);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "lab");
  // A queue with a non-ASCII name works as a device.
  HDC dc = MakePrinterDC("教室打印机", nullptr);
  EXPECT_NE(dc, nullptr);
  DeleteDC(dc);

  HANDLE hp;
  ASSERT_TRUE(OpenPrinterA(const_cast<LPSTR>("office"), &hp, nullptr));
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterA(hp, 2, nullptr, 0, &needed));
  // Sized by the failed call above; info points into this buffer, so it must stay alive while info
  // is read.
  std::vector<BYTE> one(needed);
  ASSERT_TRUE(GetPrinterA(hp, 2, one.data(), needed, &needed));
  auto* info = (PRINTER_INFO_2A*)one.data();
  EXPECT_STREQ(info->pPrinterName, "office");
  EXPECT_FALSE(info->Attributes & PRINTER_ATTRIBUTE_DEFAULT);
  ClosePrinter(hp);

  // No default named by the print system: the PDF printer is the default.
  UseQueues({"office"}, "");
  cch = sizeof name;
  ASSERT_TRUE(GetDefaultPrinterA(name, &cch));
  EXPECT_STREQ(name, gdi::PdfPrinterName());
}

// A plain TEST, since parsing text needs neither the folder nor the queue list of the fixture.
TEST(PrinterLpstat, Parsing) {
  struct Case {
    const char* list;
    const char* def;
    std::vector<std::string> names;
    const char* defaultName;
  };
  // The rows cover blanks and carriage returns around names, empty lines, a queue listed twice and
  // kept once, a message from lpstat that is not a queue, and text without a final line end. An
  // empty default name stands for no default.
  const Case cases[] = {
      {"office\nlab\n", "system default destination: lab\n", {"office", "lab"}, "lab"},
      {"office  \r\n\n  lab\r\noffice\n", "no system default destination\n", {"office", "lab"}, ""},
      {"", "", {}, ""},
      {"lpstat: No destinations added.\nok\n", "", {"ok"}, ""},
      {"a", "system default destination: a", {"a"}, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    gdi::PrintQueues q = gdi::ParseLpstat(c.list, c.def);
    EXPECT_EQ(q.names, c.names);
    EXPECT_EQ(q.defaultName, c.defaultName);
  }
}

// ---- Escapes ------------------------------------------------------------------------------------------------

TEST_F(PrinterTest, EscapesReportThePage) {
  UseQueues({"office"}, "");
  HDC dc = MakePrinterDC("office", nullptr);
  POINT pt{};
  EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &pt), 0);
  EXPECT_EQ(pt.x, 2480);
  EXPECT_EQ(pt.y, 3508);
  EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &pt), 0);
  EXPECT_EQ(pt.x, 50);
  EXPECT_EQ(pt.y, 50);
  int which = GETPHYSPAGESIZE;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof which, (LPCSTR)&which, nullptr), 1);
  // A number that is no supported escape, so the query has to answer 0.
  which = 4711;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof which, (LPCSTR)&which, nullptr), 0);
  // Four bytes, while a POINT needs eight. The call must refuse with a negative result and not
  // write past the end.
  char tiny[4];
  EXPECT_LT(ExtEscape(dc, GETPHYSPAGESIZE, 0, nullptr, sizeof tiny, tiny), 0);
  HDC mem = CreateCompatibleDC(nullptr);
  // On a DC that is no printer the escape is reported as not supported, which is 0 and not an
  // error.
  EXPECT_EQ(Escape(mem, GETPHYSPAGESIZE, 0, nullptr, &pt), 0);
  DeleteDC(mem);
  DeleteDC(dc);
}

// ---- Print preview: the printer's information context as attribute DC ------------------------------------

TEST_F(PrinterTest, InformationContextServesAsAttributeDC) {
  HDC ic = MakePrinterDC(gdi::PdfPrinterName(), nullptr, true);
  ASSERT_NE(ic, nullptr);
  HFONT font = PointFont(ic, 12);  // 50 printer pixels
  HGDIOBJ old = SelectObject(ic, font);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(ic, &tm));
  // The font asks for 50 pixels of character height and tmHeight adds the internal leading, so a
  // range is tested, not one number.
  EXPECT_GE(tm.tmHeight, 48);
  EXPECT_LE(tm.tmHeight, 64);
  SIZE sz{};
  // Four bytes make two characters. Each is about as wide as the font is high, so 2 * 50 = 100
  // pixels.
  ASSERT_TRUE(GetTextExtentPoint32A(ic, "汉字", 4, &sz));
  EXPECT_NEAR(sz.cx, 100, 6);
  // Drawing on an information context touches nothing.
  Rectangle(ic, 0, 0, 100, 100);
  TextOutA(ic, 0, 0, "汉字", 4);

  // A screen-side DC whose attributes come from the printer.
  HDC screen = CreateCompatibleDC(nullptr);
  CDC cdc;
  cdc.m_hDC = screen;
  cdc.m_hAttribDC = ic;
  TEXTMETRICA viaCdc{};
  ASSERT_TRUE(cdc.GetTextMetrics(&viaCdc));
  // The metrics have to come from m_hAttribDC: the font was selected into the information context,
  // not into the screen-side DC.
  EXPECT_EQ(viaCdc.tmHeight, tm.tmHeight);
  if (Wired()) {
    // CDC::GetDeviceCaps does not go through the fallback in Caps, so it is tested only once the
    // DC layer knows printers.
    EXPECT_EQ(cdc.GetDeviceCaps(LOGPIXELSY), 300);
  }
  // Both members are cleared so that the CDC's destructor does not delete handles which the test
  // deletes itself.
  cdc.m_hDC = nullptr;
  cdc.m_hAttribDC = nullptr;
  DeleteDC(screen);
  SelectObject(ic, old);
  DeleteObject(font);
  DeleteDC(ic);
}

TEST_F(PrinterTest, DeviceContextLayerRoutesPrinterNames) {
  if (!Wired()) GTEST_SKIP() << "CreateDCA / GetDeviceCaps do not hand printer names to the printer code yet";
  DEVMODEA dm = DevMode(gdi::PdfPrinterName());
  dm.dmFields = DM_ORIENTATION;
  dm.dmOrientation = DMORIENT_LANDSCAPE;
  CDC cdc;
  ASSERT_TRUE(cdc.CreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, &dm));
  EXPECT_EQ(cdc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(cdc.GetDeviceCaps(LOGPIXELSX), 300);
  EXPECT_EQ(cdc.GetDeviceCaps(HORZRES), 3508);
  // The display name has to keep reaching the screen DC next to the printer route.
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(display, TECHNOLOGY), DT_RASDISPLAY);
  DeleteDC(display);
}

TEST_F(PrinterTest, MetricMappingModesUseThePrinterResolution) {
  HDC h = MakePrinterDC(gdi::PdfPrinterName(), nullptr);
  ASSERT_TRUE(h);
  int dpi = Caps(h, LOGPIXELSX);
  SetMapMode(h, MM_LOMETRIC);  // 0.1 mm, y up
  POINT p{1000, -500};         // 100 mm right, 50 mm down
  LPtoDP(h, &p, 1);
  EXPECT_NEAR(p.x, dpi * 100 / 25.4, 2);
  // At 300 dpi, 50 mm are 590.6 pixels. The logical y is negative and the device y positive
  // because this mode counts upwards while device rows count downwards.
  EXPECT_NEAR(p.y, dpi * 50 / 25.4, 2);
  DeleteDC(h);
}

// ---- Print job records ------------------------------------------------------------------------------------

TEST_F(PrinterTest, PrintInfoDefaults) {
  CPrintInfo info;
  ASSERT_NE(info.m_pPD, nullptr);
  EXPECT_EQ(info.GetMinPage(), 1u);
  // The largest 16-bit value stands for a document whose last page is not known yet.
  EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
  EXPECT_EQ(info.GetFromPage(), 1u);
  EXPECT_EQ(info.GetToPage(), 0xFFFFu);
  EXPECT_EQ(info.m_nCurPage, 1u);
  EXPECT_TRUE(info.m_bContinuePrinting);
  EXPECT_FALSE(info.m_bPreview);
  EXPECT_FALSE(info.m_strPageDesc.IsEmpty());
  EXPECT_EQ(info.m_pPD->m_pd.lStructSize, sizeof(PRINTDLGA));
  EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_RETURNDC);
  EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_NOSELECTION);
  // Cut down to 16 bits without a limit, 70000 would turn into 70000 - 65536 = 4464.
  info.SetMaxPage(70000);  // kept within the record's 16 bits
  EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
  info.SetMaxPage(12);
  EXPECT_EQ(info.GetMaxPage(), 12u);
}

TEST_F(PrinterTest, PrintDialogRecordMakesThePrinterDC) {
  UseQueues({"office"}, "office");
  // Declared outside the inner block so that the handle can still be examined after the record is
  // destroyed.
  HDC made = nullptr;
  {
    CPrintInfo info;
    CPrintDialogData& pd = *info.m_pPD;
    ASSERT_TRUE(pd.GetDefaults());
    EXPECT_FALSE(pd.GetDefaults());  // the record already holds blocks
    EXPECT_EQ(pd.GetDeviceName(), CString("office"));
    EXPECT_EQ(pd.GetDriverName(), CString("winspool"));
    EXPECT_FALSE(pd.GetPortName().IsEmpty());
    LPDEVMODEA dm = pd.GetDevMode();
    ASSERT_NE(dm, nullptr);
    // What the engine does before printing: its paper into the device mode, then the DC.
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    dm->dmOrientation = DMORIENT_LANDSCAPE;
    dm->dmPaperSize = DMPAPER_A3;
    dm->dmCopies = 4;
    // Balances the lock that GetDevMode takes on the block; the pointer dm must not be used after
    // this.
    GlobalUnlock(pd.m_pd.hDevMode);
    EXPECT_EQ(pd.GetCopies(), 4);
    ASSERT_NE(pd.m_pd.hDC, nullptr);  // PD_RETURNDC made one with the defaults
    made = pd.CreatePrinterDC();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pd.GetPrinterDC(), made);
    // A3 landscape, so the new DC follows the edited device mode; the one made with the defaults
    // would be A4.
    EXPECT_EQ(Caps(made, PHYSICALWIDTH), 4961);
    EXPECT_EQ(Caps(made, PHYSICALHEIGHT), 3508);
    EXPECT_EQ(Caps(made, PHYSICALOFFSETX), 50);
    GlobalFree(pd.m_pd.hDevMode);
    GlobalFree(pd.m_pd.hDevNames);
    // The test has freed the blocks itself, so the record must not keep handles to them when it is
    // destroyed.
    pd.m_pd.hDevMode = pd.m_pd.hDevNames = nullptr;
  }
  EXPECT_FALSE(gdi::IsPrinterDC(made));  // deleted with the record

  // Blocks for a named printer, and their failure for an unknown one.
  HGLOBAL hdm = nullptr, hdn = nullptr;
  ASSERT_TRUE(AfxGetPrinterSetup(gdi::PdfPrinterName(), &hdm, &hdn));
  auto* dn = (DEVNAMES*)GlobalLock(hdn);
  // DEVNAMES stores offsets from its own start and not pointers, so they stay valid wherever the
  // block is locked.
  EXPECT_STREQ((const char*)dn + dn->wDeviceOffset, gdi::PdfPrinterName());
  // Zero because the printer asked for is not the default one, which is "office" here.
  EXPECT_EQ(dn->wDefault, 0);
  GlobalUnlock(hdn);
  // Mind the order: the names come first here, while AfxGetPrinterSetup returns the device mode
  // first. Both are HGLOBAL, so the compiler does not notice a swap.
  HDC dc = AfxCreateDC(hdn, hdm);
  EXPECT_TRUE(gdi::IsPrinterDC(dc));
  DeleteDC(dc);
  EXPECT_EQ(AfxCreateDC(nullptr, hdm), nullptr);
  GlobalFree(hdm);
  GlobalFree(hdn);
  EXPECT_FALSE(AfxGetPrinterSetup("nobody", &hdm, &hdn));
  // The variable still held a freed handle from above, so null shows that the failing call cleared
  // it.
  EXPECT_EQ(hdm, nullptr);
}

}  // namespace printer_test
