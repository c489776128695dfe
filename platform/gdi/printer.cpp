// Printing: printers (the built-in PDF printer and the print system's queues), device modes,
// printer DCs that render pages into a PDF document and the spooler calls (the class
// library's print records: printinfo.cpp). See printer.h for the rules.
#include "platform/gdi/printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/core/thread.h"
#include "platform/core/winfile.h"
#include "platform/gdi/dc_internal.h"
#include "platform/gdi/vectordc.h"

// Finds printers, turns device modes into page sizes in printer pixels, and runs print jobs that
// become PDF files. DefaultDevMode gives a full record, MergeDevMode lays the caller's fields over
// it, and ComputeGeometry turns the result into the Geometry kept in a PrinterDC. A job then runs
// StartDocA, StartPage, EndPage, EndDoc: StartPage points the DC at the cairo PDF surface, and
// EndDoc hands the temporary file to a named file, a queue or the documents folder. The spooler
// calls use the same printer list, whose queues are cached under g_printerMutex.
extern char** environ;

// Device modes cross the API as raw memory and DM_HAS compares field offsets with the caller's
// dmSize, so a shifted field would make both the checks and the copies use the wrong bytes.
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA keeps its original size");
static_assert(offsetof(DEVMODEA, dmFields) == 40);
static_assert(offsetof(DEVMODEA, dmOrientation) == 44);
static_assert(offsetof(DEVMODEA, dmPrintQuality) == 58);
static_assert(offsetof(DEVMODEA, dmColor) == 60);
static_assert(offsetof(DEVMODEA, dmCollate) == 68);
static_assert(offsetof(DEVMODEA, dmFormName) == 70);
static_assert(offsetof(DEVMODEA, dmLogPixels) == 102);
static_assert(offsetof(DEVMODEA, dmBitsPerPel) == 104);
static_assert(offsetof(DEVMODEA, dmPanningHeight) == 152);
static_assert(sizeof(DEVNAMES) == 8);

namespace gdi {
namespace {

// ---- Paper ----------------------------------------------------------------------------------------
struct Paper {
  short code;
  short width, length;  // 0.1 mm, upright
  const char* form;
};

// Rounds to tenths of a millimetre: 8.5 inches is 2159 + 0.5, cut to 2159, and 4.125 inches is
// 1047.75 + 0.5, cut to 1048.
constexpr int Inch(double in) { return (int)(in * 254 + 0.5); }

const Paper kPapers[] = {
    {DMPAPER_LETTER, Inch(8.5), Inch(11), "Letter"},
    {DMPAPER_LETTERSMALL, Inch(8.5), Inch(11), "Letter Small"},
    {DMPAPER_TABLOID, Inch(11), Inch(17), "Tabloid"},
    {DMPAPER_LEDGER, Inch(17), Inch(11), "Ledger"},
    {DMPAPER_LEGAL, Inch(8.5), Inch(14), "Legal"},
    {DMPAPER_STATEMENT, Inch(5.5), Inch(8.5), "Statement"},
    {DMPAPER_EXECUTIVE, Inch(7.25), Inch(10.5), "Executive"},
    {DMPAPER_A3, 2970, 4200, "A3"},
    {DMPAPER_A4, 2100, 2970, "A4"},
    {DMPAPER_A4SMALL, 2100, 2970, "A4 Small"},
    {DMPAPER_A5, 1480, 2100, "A5"},
    {DMPAPER_B4, 2570, 3640, "B4 (JIS)"},
    {DMPAPER_B5, 1820, 2570, "B5 (JIS)"},
    {DMPAPER_FOLIO, Inch(8.5), Inch(13), "Folio"},
    {DMPAPER_QUARTO, 2150, 2750, "Quarto"},
    {DMPAPER_10X14, Inch(10), Inch(14), "10x14"},
    {DMPAPER_11X17, Inch(11), Inch(17), "11x17"},
    {DMPAPER_ENV_10, Inch(4.125), Inch(9.5), "Envelope #10"},
    {DMPAPER_ENV_DL, 1100, 2200, "Envelope DL"},
    {DMPAPER_ENV_C5, 1620, 2290, "Envelope C5"},
    {DMPAPER_ISO_B4, 2500, 3530, "B4 (ISO)"},
    {DMPAPER_A4_TRANSVERSE, 2970, 2100, "A4 Transverse"},
    {DMPAPER_A4_PLUS, 2100, 3300, "A4 Plus"},
    {DMPAPER_A5_TRANSVERSE, 2100, 1480, "A5 Transverse"},
    {DMPAPER_B5_TRANSVERSE, 2570, 1820, "B5 (JIS) Transverse"},
    {DMPAPER_A2, 4200, 5940, "A2"},
    {DMPAPER_A3_TRANSVERSE, 4200, 2970, "A3 Transverse"},
    {DMPAPER_A6, 1050, 1480, "A6"},
    {DMPAPER_B6_JIS, 1280, 1820, "B6 (JIS)"},
    {DMPAPER_P16K, 1460, 2150, "16K"},
    {DMPAPER_P32K, 970, 1510, "32K"},
    {DMPAPER_P32KBIG, 970, 1510, "32K Big"},
};

// Null means the table has no such code. MergeDevMode then keeps the previous measures, and
// ComputeGeometry uses the width and length in the device mode.
const Paper* FindPaper(int code) {
  for (const Paper& p : kPapers)
    if (p.code == code) return &p;
  return nullptr;
}

// Paper lengths are kept between 1 cm and 60 cm (0.1 mm units).
constexpr int kMinPaper = 100, kMaxPaper = 6000;
constexpr int kDefaultDpi = 300;
constexpr int kMinDpi = 72, kMaxDpi = 1200;
// Largest page buffer in pixels (4 bytes each): A3 fits at 600 dpi, A2 at 400 dpi.
constexpr double kMaxPagePixels = 72.0 * 1024 * 1024;

// ---- Printers ----------------------------------------------------------------------------------------
const char kPdfPrinter[] = "打印到 PDF";
const char kPdfPort[] = "PDF:";
const char kQueuePort[] = "CUPS:";
const char kDriver[] = "winspool";
const char kPdfDriverName[] = "TAVERIX PDF";
const char kQueueDriverName[] = "CUPS";

// The name is kept in two encodings because callers compare the GBK one while `lp -d` needs the
// queue's own UTF-8 name; nothing has to convert it back.
struct PrinterEntry {
  std::string name;   // GBK, as the system's code sees it
  std::string queue;  // print-system queue (UTF-8); empty for the PDF printer
  bool pdf = false;
  bool isDefault = false;
};

// Guards the test settings, the program name, the last delivery and the queue cache below. It is
// not recursive, so code that runs under it, such as QueryQueues, must not call Queues or
// LpProgram.
std::mutex g_printerMutex;
bool g_queuesOverridden = false;
PrintQueues g_testQueues;
std::string g_lpProgram;  // empty: "lp" from PATH
PrintDelivery g_lastDelivery;  // where the last document ended went
// How long EndDoc waits for `lp` to take a job.
constexpr int kLpTimeoutMs = 15000;
PrintQueues g_cache;
ULONGLONG g_cacheTime = 0;
bool g_cacheValid = false;
constexpr ULONGLONG kCacheMs = 5000;

std::string FindInPath(const char* program) {
  const char* path = getenv("PATH");
  std::string p = path && *path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The `<=` gives a trailing colon its own empty entry: "/bin:" is searched as /bin and then the
  // current folder, which is how POSIX reads an empty entry.
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string dir = p.substr(start, end - start);
    if (dir.empty()) dir = ".";
    std::string full = dir + "/" + program;
    struct stat st;
    if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(full.c_str(), X_OK) == 0) return full;
    start = end + 1;
  }
  return {};
}

// Spawn attributes of a helper program: no blocked signals, and SIGPIPE and SIGCHLD back to
// their defaults whatever this process did with them.
void InitChildAttr(posix_spawnattr_t* attr) {
  // A blocked or ignored signal would otherwise carry over into the new program. RunCapture counts
  // on the default SIGPIPE: when it stops reading early, the helper's next write to the closed
  // pipe ends it, and waitpid can return.
  posix_spawnattr_init(attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(attr, &none);
  posix_spawnattr_setsigdefault(attr, &defaults);
  posix_spawnattr_setflags(attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// Runs a program with "C" messages and returns what it wrote to its output; gives up (and
// stops the program) after `timeoutMs`. False when it could not be run or timed out.
// With withErrors its error output is captured too, and exitCode receives its exit status.
bool RunCapture(const std::string& program, const std::vector<std::string>& args, int timeoutMs, std::string& out,
                bool withErrors = false, int* exitCode = nullptr) {
  out.clear();
  if (exitCode) *exitCode = -1;
  int fds[2];
  // Close-on-exec keeps the pipe out of spawned programs except for the copies dup2 makes, which
  // lose the flag. A write end held by some other process would delay the end of file the read
  // loop waits for.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  if (withErrors)
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
  else
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  InitChildAttr(&attr);
  // LC_ALL outranks the other locale variables, so setting it to C gives the fixed English phrases
  // that ParseLpstat and SubmitToQueue search for. LANGUAGE goes too, since gettext consults it
  // for translations.
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e)
    if (strncmp(*e, "LC_ALL=", 7) != 0 && strncmp(*e, "LANG=", 5) != 0 && strncmp(*e, "LANGUAGE=", 9) != 0)
      env.push_back(*e);
  env.push_back("LC_ALL=C");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = args;
  argCopy.insert(argCopy.begin(), program);
  std::vector<char*> argv;
  for (auto& a : argCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int err = posix_spawn(&pid, program.c_str(), &fa, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  // The parent's own write end must be closed before reading, or the pipe would not reach end of
  // file when the child exits.
  close(fds[1]);
  if (err != 0) {
    close(fds[0]);
    return false;
  }
  bool ok = true;
  // One deadline covers the whole run: poll gets the time that is left, so a program that trickles
  // output cannot extend its limit.
  ULONGLONG deadline = GetTickCount64() + (ULONGLONG)timeoutMs;
  char buf[4096];
  for (;;) {
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      ok = false;
      break;
    }
    struct pollfd pfd = {fds[0], POLLIN, 0};
    int r = poll(&pfd, 1, (int)(deadline - now));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      ok = false;
      break;
    }
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buf, (size_t)n);
    // Stopping here still counts as success, and the text read so far is returned.
    if (out.size() > (1u << 20)) break;  // no print system lists a megabyte of queues
  }
  close(fds[0]);
  // The kill comes before the wait so that a hung program cannot block waitpid. The wait is needed
  // after success as well, or the child would remain as a zombie.
  if (!ok) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The exit code stays -1 after a timeout or when a signal ended the program, so a caller that
  // tests for 0 sees both as failures.
  if (exitCode && ok && WIFEXITED(status)) *exitCode = WEXITSTATUS(status);
  return ok;
}

// Called by Queues with g_printerMutex held. No lpstat or a failed list query gives an empty
// result. The outcome of the default query is not checked, because empty text simply leaves
// ParseLpstat without a default.
PrintQueues QueryQueues() {
  PrintQueues q;
  std::string lpstat = FindInPath("lpstat");
  if (lpstat.empty()) return q;
  std::string list, def;
  if (!RunCapture(lpstat, {"-e"}, 3000, list)) return q;
  RunCapture(lpstat, {"-d"}, 3000, def);
  return ParseLpstat(list, def);
}

// Queues of the print system, cached for a few seconds.
PrintQueues Queues() {
  std::lock_guard<std::mutex> lock(g_printerMutex);
  if (g_queuesOverridden) return g_testQueues;
  ULONGLONG now = GetTickCount64();
  // An empty answer is cached like a full one, so a system without lpstat is not searched on every
  // call. A new queue can take about five seconds to show up. Refreshing under the lock lets
  // threads that arrive together share one query.
  if (!g_cacheValid || now - g_cacheTime > kCacheMs) {
    g_cache = QueryQueues();
    g_cacheTime = now;
    g_cacheValid = true;
  }
  return g_cache;
}

// The PDF printer is put in first, so the list is never empty and DefaultPrinter can fall back on
// list[0]. Exactly one entry ends up as default: the queue lpstat named if it is listed, else the
// PDF printer.
std::vector<PrinterEntry> Printers() {
  PrintQueues q = Queues();
  std::vector<PrinterEntry> list;
  PrinterEntry pdf;
  pdf.name = kPdfPrinter;
  pdf.pdf = true;
  list.push_back(pdf);
  bool haveDefault = false;
  for (const std::string& n : q.names) {
    PrinterEntry e;
    e.name = Utf8ToGbk(n);
    e.queue = n;
    // FindPrinter rejects an empty name and returns the first match, so a queue with no GBK name
    // or with the PDF printer's name could not be reached.
    if (e.name.empty() || e.name == kPdfPrinter) continue;
    e.isDefault = !haveDefault && n == q.defaultName;
    haveDefault |= e.isDefault;
    list.push_back(e);
  }
  if (!haveDefault) list[0].isDefault = true;
  return list;
}

// Names are compared byte for byte, case included. With withDefault false the PDF printer is
// returned with isDefault unset whatever the real default is, so a caller that needs the flag must
// leave withDefault true.
bool FindPrinter(LPCSTR name, PrinterEntry& out, bool withDefault = true) {
  if (!name || !*name) return false;
  // The PDF printer needs no look at the print system unless its default flag matters.
  if (!withDefault && strcmp(name, kPdfPrinter) == 0) {
    out = PrinterEntry();
    out.name = kPdfPrinter;
    out.pdf = true;
    return true;
  }
  for (const PrinterEntry& e : Printers())
    if (e.name == name) {
      out = e;
      return true;
    }
  return false;
}

PrinterEntry DefaultPrinter() {
  std::vector<PrinterEntry> list = Printers();
  for (const PrinterEntry& e : list)
    if (e.isDefault) return e;
  return list[0];
}

// ---- Device modes ------------------------------------------------------------------------------
// Copies a GBK string into a fixed field, never splitting a double-byte character.
void CopyName(BYTE* dst, size_t cap, const std::string& s) {
  size_t n = 0;
  while (n < s.size()) {
    // With a 32-byte field the text may take 31 bytes. A two-byte character starting at offset 30
    // would need 32, so it is dropped whole and the field ends after 30 bytes, zero-filled.
    size_t step = IsDBCSLeadByte((BYTE)s[n]) && n + 1 < s.size() ? 2 : 1;
    if (n + step > cap - 1) break;
    n += step;
  }
  memset(dst, 0, cap);
  memcpy(dst, s.data(), n);
}

// Fills each field that the geometry and the `lp` options read with a usable value, because
// MergeDevMode leaves a field alone when the caller's value is refused. DM_PAPERWIDTH and
// DM_PAPERLENGTH stay out of dmFields: ComputeGeometry would take them as overrides of the paper
// code.
DEVMODEA DefaultDevMode(const PrinterEntry& p) {
  DEVMODEA dm;
  memset(&dm, 0, sizeof dm);
  CopyName(dm.dmDeviceName, CCHDEVICENAME, p.name);
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmDriverVersion = 0x0100;
  dm.dmSize = sizeof(DEVMODEA);
  dm.dmDriverExtra = 0;
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR |
                DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE | DM_FORMNAME;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmPaperWidth = 2100;
  dm.dmPaperLength = 2970;
  dm.dmScale = 100;
  dm.dmCopies = 1;
  dm.dmDefaultSource = DMBIN_AUTO;
  dm.dmPrintQuality = kDefaultDpi;
  dm.dmYResolution = kDefaultDpi;
  dm.dmColor = DMCOLOR_COLOR;
  dm.dmDuplex = DMDUP_SIMPLEX;
  dm.dmCollate = DMCOLLATE_TRUE;
  CopyName(dm.dmFormName, CCHFORMNAME, "A4");
  return dm;
}

// True when the caller's record holds the field at `offset` of `size` bytes.
bool Holds(const DEVMODEA* in, size_t offset, size_t size) { return offset + size <= in->dmSize; }

// The flag alone is not enough, since a shorter record can set it for a field past its end. With
// dmSize 60, dmPrintQuality (58 + 2) is held and dmColor (60 + 2) is not.
#define DM_HAS(in, flag, member) (((in)->dmFields & (flag)) && Holds((in), offsetof(DEVMODEA, member), sizeof((in)->member)))

// Merges the fields a caller's device mode names into `base`. Values out of range are ignored;
// a known paper size also sets the paper's width and length.
void MergeDevMode(DEVMODEA& base, const DEVMODEA* in) {
  // DM_HAS reads dmFields, which ends at byte 44, so a record shorter than that cannot be
  // examined.
  if (!in || in->dmSize < offsetof(DEVMODEA, dmOrientation)) return;
  if (DM_HAS(in, DM_ORIENTATION, dmOrientation) &&
      (in->dmOrientation == DMORIENT_PORTRAIT || in->dmOrientation == DMORIENT_LANDSCAPE))
    base.dmOrientation = in->dmOrientation;
  if (DM_HAS(in, DM_PAPERSIZE, dmPaperSize) && in->dmPaperSize >= 0) {
    base.dmPaperSize = in->dmPaperSize;
    base.dmFields |= DM_PAPERSIZE;
    // A known paper clears width and length overrides left in the base, for example by the
    // defaults given to OpenPrinterA. They return below only when this caller names them, so the
    // paper size must be merged before the length and width.
    if (const Paper* p = FindPaper(in->dmPaperSize)) {
      base.dmPaperWidth = p->width;
      base.dmPaperLength = p->length;
      base.dmFields &= ~(DWORD)(DM_PAPERWIDTH | DM_PAPERLENGTH);
      CopyName(base.dmFormName, CCHFORMNAME, p->form);
    }
  }
  if (DM_HAS(in, DM_PAPERLENGTH, dmPaperLength) && in->dmPaperLength > 0) {
    base.dmPaperLength = in->dmPaperLength;
    base.dmFields |= DM_PAPERLENGTH;
  }
  if (DM_HAS(in, DM_PAPERWIDTH, dmPaperWidth) && in->dmPaperWidth > 0) {
    base.dmPaperWidth = in->dmPaperWidth;
    base.dmFields |= DM_PAPERWIDTH;
  }
  if (DM_HAS(in, DM_SCALE, dmScale) && in->dmScale > 0) base.dmScale = in->dmScale;
  if (DM_HAS(in, DM_COPIES, dmCopies) && in->dmCopies > 0) base.dmCopies = in->dmCopies;
  if (DM_HAS(in, DM_DEFAULTSOURCE, dmDefaultSource)) base.dmDefaultSource = in->dmDefaultSource;
  if (DM_HAS(in, DM_PRINTQUALITY, dmPrintQuality) && in->dmPrintQuality != 0) {
    // Named qualities such as DMRES_HIGH are negative. They set the vertical value to 0 here,
    // which ComputeGeometry reads as "same as horizontal"; 600 without a vertical value gives 600
    // x 600.
    base.dmPrintQuality = in->dmPrintQuality;
    // A resolution without its own vertical value is square.
    if (!DM_HAS(in, DM_YRESOLUTION, dmYResolution)) base.dmYResolution = in->dmPrintQuality > 0 ? in->dmPrintQuality : 0;
  }
  if (DM_HAS(in, DM_YRESOLUTION, dmYResolution) && in->dmYResolution > 0) base.dmYResolution = in->dmYResolution;
  if (DM_HAS(in, DM_COLOR, dmColor) && (in->dmColor == DMCOLOR_MONOCHROME || in->dmColor == DMCOLOR_COLOR))
    base.dmColor = in->dmColor;
  if (DM_HAS(in, DM_DUPLEX, dmDuplex) && in->dmDuplex >= DMDUP_SIMPLEX && in->dmDuplex <= DMDUP_HORIZONTAL)
    base.dmDuplex = in->dmDuplex;
  if (DM_HAS(in, DM_COLLATE, dmCollate) && (in->dmCollate == DMCOLLATE_FALSE || in->dmCollate == DMCOLLATE_TRUE))
    base.dmCollate = in->dmCollate;
  // Comes after the paper size so that the caller's own form name replaces the one taken from the
  // paper table.
  if (DM_HAS(in, DM_FORMNAME, dmFormName)) {
    std::string form((const char*)in->dmFormName, strnlen((const char*)in->dmFormName, CCHFORMNAME));
    if (!form.empty()) CopyName(base.dmFormName, CCHFORMNAME, form);
  }
}

// Named qualities map to fixed resolutions and positive numbers are taken as dots per inch within
// limits: 50 becomes 72, 2400 becomes 1200, and 0 or an unknown negative value becomes 300.
int DpiOf(int quality) {
  switch (quality) {
    case DMRES_DRAFT: case DMRES_LOW: return 150;
    case DMRES_MEDIUM: return 300;
    case DMRES_HIGH: return 600;
    default: break;
  }
  if (quality <= 0) return kDefaultDpi;
  return std::clamp(quality, kMinDpi, kMaxDpi);
}

// The page of a printer with a device mode, in pixels of the printer.
struct Geometry {
  int dpiX = kDefaultDpi, dpiY = kDefaultDpi;
  int paperW = 2100, paperH = 2970;  // 0.1 mm, as oriented
  int physW = 0, physH = 0;          // whole sheet
  int offX = 0, offY = 0;            // unprintable margin
  int horzRes = 0, vertRes = 0;      // printable area
  int copies = 1;
  // Converts tenths of a millimetre to PDF points at 254 to the inch: the 2100 of A4 gives 595.28.
  double widthPt() const { return paperW * 72.0 / 254.0; }
  double heightPt() const { return paperH * 72.0 / 254.0; }
};

// The table entry of the paper code comes first, then the record's measures for an unknown code,
// and flagged width or length last. A4 at 300 dpi gives 2100 * 300 / 254 = 2480 by 2970 * 300 /
// 254 = 3508 pixels.
Geometry ComputeGeometry(const PrinterEntry& p, const DEVMODEA& dm) {
  Geometry g;
  int w = 2100, h = 2970;
  if (const Paper* paper = FindPaper(dm.dmPaperSize)) {
    w = paper->width;
    h = paper->length;
  } else if (dm.dmPaperWidth > 0 && dm.dmPaperLength > 0) {
    w = dm.dmPaperWidth;
    h = dm.dmPaperLength;
  }
  // Width and length given explicitly override the paper size's.
  if ((dm.dmFields & DM_PAPERWIDTH) && dm.dmPaperWidth > 0) w = dm.dmPaperWidth;
  if ((dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperLength > 0) h = dm.dmPaperLength;
  // Both sides have the same limits, so the landscape swap that follows cannot push one out of
  // range.
  w = std::clamp(w, kMinPaper, kMaxPaper);
  h = std::clamp(h, kMinPaper, kMaxPaper);
  if (dm.dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, h);
  g.paperW = w;
  g.paperH = h;
  g.dpiX = DpiOf(dm.dmPrintQuality);
  g.dpiY = dm.dmYResolution > 0 ? std::clamp((int)dm.dmYResolution, kMinDpi, kMaxDpi) : g.dpiX;
  // Keep the page buffer within bounds: lower the resolution of very large pages.
  for (;;) {
    // A2 at 600 dpi is about 139 million pixels, over the limit of 75.5 million. At 450 it is
    // still about 78 million, and at 337 (450 * 3 / 4 cut to an integer) it fits. Callers must
    // therefore read the resolution from Geometry and not from the device mode.
    double px = (w * (double)g.dpiX / 254.0) * (h * (double)g.dpiY / 254.0);
    if (px <= kMaxPagePixels || (g.dpiX <= kMinDpi && g.dpiY <= kMinDpi)) break;
    g.dpiX = std::max(kMinDpi, g.dpiX * 3 / 4);
    g.dpiY = std::max(kMinDpi, g.dpiY * 3 / 4);
  }
  g.physW = (int)std::lround(w * (double)g.dpiX / 254.0);
  g.physH = (int)std::lround(h * (double)g.dpiY / 254.0);
  // A queue's printer gets a margin of a sixth of an inch on each side: 50 pixels at 300 dpi,
  // which leaves 2380 x 3408 of an A4 sheet. The PDF printer has no margin.
  if (!p.pdf) {
    g.offX = (int)std::lround(g.dpiX / 6.0);
    g.offY = (int)std::lround(g.dpiY / 6.0);
  }
  g.horzRes = std::max(1, g.physW - 2 * g.offX);
  g.vertRes = std::max(1, g.physH - 2 * g.offY);
  g.copies = std::max<int>(1, dm.dmCopies);
  return g;
}

// ---- Printer DCs ---------------------------------------------------------------------------------
std::atomic<int> g_jobCounter{0};

// Where a finished document goes.
enum class Destination { File, Queue, Documents };

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length);

// Cairo holds this object's address as the closure of WriteToFile. Moving the unique_ptr keeps the
// address, but the surface must be finished before the job is freed, because finishing still calls
// the writer.
struct PrintJob {
  cairo_surface_t* pdf = nullptr;
  FILE* file = nullptr;
  std::string tempPath;   // UTF-8 host path being written
  std::string finalPath;  // Destination::File
  std::string docName;    // GBK
  Destination dest = Destination::Documents;
  int id = 0;
  int pages = 0;
  int writeErrno = 0;
  bool discard = false;
};

// The printer's record of a DC; as its recorder it draws what the DC is given onto the PDF page.
struct PrinterDC : VectorRecorder {
  PrinterEntry printer;
  DEVMODEA dm{};
  Geometry geo;
  bool info = false;
  cairo_surface_t* placeholder = nullptr;  // the DC's pixel surface: nothing of it is visible
  ABORTPROC abortProc = nullptr;
  std::unique_ptr<PrintJob> job;
  bool inPage = false;

  ~PrinterDC() override {
    DiscardJob();
    if (placeholder) cairo_surface_destroy(placeholder);
  }

  // Ends a job without delivering it, and also does the last clean-up for EndDoc, which first
  // clears what it has already dealt with: pdf, file and, after delivery, tempPath. Calling it
  // with no job is harmless.
  void DiscardJob() {
    // The DC and the held-back text must let go of the PDF surface before it is destroyed below.
    if (dc) dc->vector = nullptr;
    pending = VectorPendingText();
    if (!job) return;
    // Set before the surface is finished, so that the closing bytes cairo produces then are
    // dropped by WriteToFile.
    job->discard = true;
    if (job->pdf) {
      cairo_surface_finish(job->pdf);
      cairo_surface_destroy(job->pdf);
    }
    if (job->file) fclose(job->file);
    // A path still set here means the file did not reach its destination. Leaving it set after a
    // successful rename would be wrong, which is why EndDoc clears it.
    if (!job->tempPath.empty()) unlink(job->tempPath.c_str());
    job.reset();
    inPage = false;
  }
};

// A DC's recorder may be of another kind, such as the EmfRecorder of a metafile DC. The cast tells
// them apart and gives null for a DC that is not a printer's.
PrinterDC* PrinterOf(const DcRecord* dc) { return dc ? dynamic_cast<PrinterDC*>(dc->recorder.get()) : nullptr; }

PrinterDC* PrinterOf(HDC h) { return PrinterOf(LookupDC(h)); }

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* job = static_cast<PrintJob*>(closure);
  if (job->discard) return CAIRO_STATUS_SUCCESS;
  if (job->writeErrno) return CAIRO_STATUS_WRITE_ERROR;
  if (length && fwrite(data, 1, length, job->file) != length) {
    // The first failure is kept for JobError and later writes are refused, so a second error
    // cannot hide the cause. EIO stands in when stdio left errno at 0.
    job->writeErrno = errno ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// Used at creation, between pages and on abort. The empty visible rectangle and the null vector
// surface mean that drawing outside StartPage and EndPage has no page to land on.
void PointDCAtPlaceholder(DcRecord* dc, PrinterDC* p) {
  dc->surface = p->placeholder;
  dc->origin = {0, 0};
  dc->visible = {0, 0, 0, 0};
  dc->vector = nullptr;
  dc->vectorArea = {0, 0, 0, 0};
}

// "/x/a.pdf" gives "/x", "/a.pdf" gives "/" and "a.pdf" gives ".".
std::string HostDir(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsDir(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file name made from a document name: no folder separators or characters that file
// managers refuse, ".pdf" at the end.
std::string PdfFileName(const std::string& docNameGbk) {
  std::string name = GbkToUtf8(docNameGbk);
  std::string out;
  for (char c : name) {
    unsigned char u = (unsigned char)c;
    if (u < 0x20 || strchr("/\\:*?\"<>|", c)) out += '_';
    else out += c;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  // Leading dots go because they would make the file hidden on Unix systems. "a/b." has become
  // "a_b" by now, and ".pdf" ends up as "pdf.pdf".
  size_t lead = out.find_first_not_of(" .");
  out = lead == std::string::npos ? std::string() : out.substr(lead);
  if (out.empty()) out = (const char*)u8"文档";
  if (out.size() > 200) out.resize(200);
  // An existing extension counts in either case, so "Plan.PDF" stays as it is. MoveToFreeName
  // relies on the last four characters being the extension.
  if (out.size() < 4 || strcasecmp(out.c_str() + out.size() - 4, ".pdf") != 0) out += ".pdf";
  return out;
}

// The process's file creation mask, read without changing it.
mode_t ProcessUmask() {
  // The umask call can only report the mask by setting a new one, which would briefly affect files
  // other threads create. Where /proc gives no Umask line, the common 022 is assumed.
  mode_t mask = 022;
  if (FILE* f = fopen("/proc/self/status", "r")) {
    char line[256];
    while (fgets(line, sizeof line, f))
      if (strncmp(line, "Umask:", 6) == 0) {
        mask = (mode_t)strtol(line + 6, nullptr, 8);
        break;
      }
    fclose(f);
  }
  return mask;
}

// A port name ("FILE:", "LPT1:") rather than a file name.
bool IsPortName(LPCSTR s) {
  size_t n = strlen(s);
  // "LPT1:" and "FILE:" pass, "C:\out.pdf" does not. StartDocA ignores a port name and picks the
  // destination from the printer.
  return n >= 2 && s[n - 1] == ':' && !strpbrk(s, "\\/.");
}

std::string LpProgram() {
  std::lock_guard<std::mutex> lock(g_printerMutex);
  if (!g_lpProgram.empty()) return g_lpProgram;
  return FindInPath("lp");
}

// The `lp` options for a device mode's copies, collation, sides and colour.
std::vector<std::string> LpOptions(const DEVMODEA& dm, int copies) {
  // Two copies, collated and duplex on the long edge, give "-n 2 -o collate=true -o
  // sides=two-sided-long-edge". Colour is mentioned for monochrome only; otherwise the queue's own
  // setting applies.
  std::vector<std::string> o = {"-n", std::to_string(copies)};
  if (copies > 1) {
    o.push_back("-o");
    o.push_back(dm.dmCollate == DMCOLLATE_TRUE ? "collate=true" : "collate=false");
  }
  if (dm.dmFields & DM_DUPLEX) {
    o.push_back("-o");
    o.push_back(dm.dmDuplex == DMDUP_VERTICAL     ? "sides=two-sided-long-edge"
                : dm.dmDuplex == DMDUP_HORIZONTAL ? "sides=two-sided-short-edge"
                                                  : "sides=one-sided");
  }
  if ((dm.dmFields & DM_COLOR) && dm.dmColor == DMCOLOR_MONOCHROME) {
    o.push_back("-o");
    o.push_back("print-color-mode=monochrome");
  }
  return o;
}

// Hands a finished PDF to the print system and removes the temporary file once `lp` has it.
// True when `lp` took the job (its name goes to *job when `lp` reported it), else false with
// what `lp` said (or why it could not be run) in *error.
bool SubmitToQueue(const std::string& lp, const std::string& queue, const std::vector<std::string>& options,
                   const std::string& title, const std::string& file, std::string* job, std::string* error) {
  std::vector<std::string> args = {"-d", queue};
  args.insert(args.end(), options.begin(), options.end());
  // The "--" ends the options, so the path is read as a file whatever it starts with.
  for (const char* a : {"-t", title.c_str(), "--", file.c_str()}) args.push_back(a);
  std::string out;
  int code = -1;
  const bool ran = !lp.empty() && RunCapture(lp, args, kLpTimeoutMs, out, true, &code);
  // Removed whether or not `lp` took the job, so the caller must not use or delete the path
  // afterwards.
  unlink(file.c_str());
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
  if (!ran || code != 0) {
    *error = !out.empty() ? out : lp.empty() ? std::string("lp: not found") : std::string("lp: no answer");
    return false;
  }
  // "request id is office-12 (1 file(s))"
  const std::string key = "request id is ";
  // From the sample line above, the job name is "office-12". When the phrase is absent *job keeps
  // its value and the call still succeeds, because the exit code has already decided that.
  const size_t at = out.find(key);
  if (at != std::string::npos) {
    const size_t from = at + key.size();
    const size_t to = out.find_first_of(" \n", from);
    *job = out.substr(from, to == std::string::npos ? std::string::npos : to - from);
  }
  return true;
}

// Moves the finished file to a free name in `folder` (never replacing a file there).
bool MoveToFreeName(const std::string& temp, const std::string& folder, const std::string& fileName,
                    std::string* taken) {
  // The names tried for "Report.pdf" are "Report.pdf", "Report (2).pdf", "Report (3).pdf" and so
  // on up to 9999.
  std::string stem = fileName.substr(0, fileName.size() - 4);
  for (int i = 1; i < 10000; ++i) {
    std::string candidate = folder + "/" + (i == 1 ? fileName : stem + " (" + std::to_string(i) + ").pdf");
    // link fails when the name exists, so testing and taking the name are one step even if another
    // program saves there at the same moment. The file then has two names, and the temporary one
    // is removed.
    if (link(temp.c_str(), candidate.c_str()) == 0) {
      unlink(temp.c_str());
      *taken = candidate;
      return true;
    }
    if (errno == EEXIST) continue;
    // No hard links on this file system: take the name when it is free.
    struct stat st;
    // rename would replace an existing file, so the name is looked up first. lstat also counts a
    // symbolic link with no target as taken.
    if (lstat(candidate.c_str(), &st) == 0) continue;
    if (rename(temp.c_str(), candidate.c_str()) != 0) return false;
    *taken = candidate;
    return true;
  }
  // EndDoc turns errno into the Windows error, so running out of names must set it here.
  errno = EEXIST;
  return false;
}

// Finishes the page drawn into the PDF document.
bool EmitPage(PrinterDC* p) {
  PrintJob* job = p->job.get();
  // Held-back text belongs to this page, so it is drawn and its cairo context released before
  // show_page starts the next one. A write failure shows up either as the surface's status or as
  // writeErrno, and both are tested.
  VectorFlush(p->dc);
  p->pending.context.Release();
  cairo_surface_show_page(job->pdf);
  ++job->pages;
  return cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS && !job->writeErrno;
}

DWORD JobError(const PrintJob* job) {
  // Without an errno the failure came from cairo itself, and a general write fault is reported.
  return job->writeErrno ? ErrnoToWin32Error(job->writeErrno) : (DWORD)ERROR_WRITE_FAULT;
}

}  // namespace

LPCSTR PdfPrinterName() { return kPdfPrinter; }

// Takes the output of `lpstat -e` (one name per line) and `lpstat -d`. Names keep their order and
// duplicates are dropped. "system default destination: office" gives the default "office"; text
// without that phrase leaves the default empty.
PrintQueues ParseLpstat(std::string_view list, std::string_view def) {
  PrintQueues q;
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
  };
  size_t pos = 0;
  while (pos < list.size()) {
    size_t end = list.find('\n', pos);
    if (end == std::string_view::npos) end = list.size();
    std::string_view line = trim(list.substr(pos, end - pos));
    // Queue names hold no blanks; anything else on a line is not a name.
    if (!line.empty() && line.find_first_of(" \t") == std::string_view::npos &&
        std::find(q.names.begin(), q.names.end(), line) == q.names.end())
      q.names.emplace_back(line);
    pos = end + 1;
  }
  std::string_view key = "system default destination:";
  size_t at = def.find(key);
  if (at != std::string_view::npos) {
    std::string_view rest = def.substr(at + key.size());
    size_t nl = rest.find('\n');
    if (nl != std::string_view::npos) rest = rest.substr(0, nl);
    rest = trim(rest);
    if (!rest.empty()) q.defaultName = std::string(rest);
  }
  return q;
}

void SetPrintQueuesForTesting(const PrintQueues* queues) {
  std::lock_guard<std::mutex> lock(g_printerMutex);
  // Null goes back to the real print system. Dropping the cache makes the next call ask it again
  // instead of returning an older list.
  g_queuesOverridden = queues != nullptr;
  g_testQueues = queues ? *queues : PrintQueues();
  g_cacheValid = false;
}

void SetPrintCommandForTesting(const char* program) {
  std::lock_guard<std::mutex> lock(g_printerMutex);
  g_lpProgram = program ? program : "";
}

// Tries the environment variable, the user-dirs.dirs file, ~/Documents, the home folder and at
// last /tmp. Except for /tmp, a folder must exist to be chosen.
std::string PrintDocumentsFolder() {
  const char* env = getenv("XDG_DOCUMENTS_DIR");
  if (env && IsDir(env)) return env;
  const char* homeEnv = getenv("HOME");
  std::string home = homeEnv && *homeEnv ? homeEnv : "";
  const char* cfg = getenv("XDG_CONFIG_HOME");
  std::string dirsFile = cfg && *cfg ? std::string(cfg) : (home.empty() ? std::string() : home + "/.config");
  if (!dirsFile.empty()) {
    dirsFile += "/user-dirs.dirs";
    if (FILE* f = fopen(dirsFile.c_str(), "r")) {
      char line[1024];
      std::string found;
      while (fgets(line, sizeof line, f)) {
        std::string_view s(line);
        if (s.rfind("XDG_DOCUMENTS_DIR=", 0) != 0) continue;
        // 18 is the length of "XDG_DOCUMENTS_DIR=". What remains is unquoted and a leading $HOME
        // expanded: with a home of /home/u, "$HOME/Docs" becomes /home/u/Docs.
        s.remove_prefix(18);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
        std::string v(s);
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // The loop goes on after a match, so the last assignment wins, as it would if a shell read
        // the file.
        found = v;
      }
      fclose(f);
      if (!found.empty() && found[0] == '/' && IsDir(found)) return found;
    }
  }
  if (!home.empty()) {
    if (IsDir(home + "/Documents")) return home + "/Documents";
    if (IsDir(home)) return home;
  }
  return "/tmp";
}

bool IsPrinterDC(HDC hdc) { return PrinterOf(hdc) != nullptr; }

HDC PrinterCreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const void* devMode, bool infoOnly) {
  if (driver && strcasecmp(driver, "DISPLAY") == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const DEVMODEA* in = static_cast<const DEVMODEA*>(devMode);
  std::string name = device ? device : "";
  // Without a device name the one in the device mode is used, provided that the record is long
  // enough to hold that field.
  if (name.empty() && in && in->dmSize >= CCHDEVICENAME)
    name.assign((const char*)in->dmDeviceName, strnlen((const char*)in->dmDeviceName, CCHDEVICENAME));
  PrinterEntry printer;
  if (!FindPrinter(name.c_str(), printer, false)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  auto rec = std::make_unique<PrinterDC>();
  rec->printer = printer;
  rec->dm = DefaultDevMode(printer);
  // Merging into a complete default record lets the caller pass null or a short, partly filled
  // device mode.
  MergeDevMode(rec->dm, in);
  rec->geo = ComputeGeometry(printer, rec->dm);
  rec->info = infoOnly;
  rec->placeholder = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  if (cairo_surface_status(rec->placeholder) != CAIRO_STATUS_SUCCESS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;  // the record's destructor frees the surface
  }
  HDC h = GdiCreateDCForSurface(rec->placeholder, {0, 0}, RECT{0, 0, 0, 0});
  DcRecord* dc = LookupDC(h);
  if (!dc) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Both kinds answer queries about the page, but StartDocA refuses an information DC.
  dc->kind = infoOnly ? DcKind::Info : DcKind::Surface;
  dc->horzRes = rec->geo.horzRes;
  dc->vertRes = rec->geo.vertRes;
  PointDCAtPlaceholder(dc, rec.get());
  // The record needs the DC to detach it in DiscardJob, and the DC owns the record from the next
  // line on. Both uses of `rec` must come before the move.
  rec->dc = dc;
  dc->recorder = std::move(rec);
  return h;
}

bool PrinterDeviceCaps(const DcRecord* dc, int index, int& value) {
  PrinterDC* p = PrinterOf(dc);
  if (!p) return false;
  const Geometry& g = p->geo;
  switch (index) {
    case TECHNOLOGY: value = DT_RASPRINTER; return true;
    // Derived from whole pixels: A4 on the PDF printer at 300 dpi has 2480 * 25.4 / 300 = 209.97,
    // reported as 210 mm.
    case HORZSIZE: value = (int)std::lround(g.horzRes * 25.4 / g.dpiX); return true;
    case VERTSIZE: value = (int)std::lround(g.vertRes * 25.4 / g.dpiY); return true;
    case HORZRES: case DESKTOPHORZRES: value = g.horzRes; return true;
    case VERTRES: case DESKTOPVERTRES: value = g.vertRes; return true;
    case LOGPIXELSX: value = g.dpiX; return true;
    case LOGPIXELSY: value = g.dpiY; return true;
    case PHYSICALWIDTH: value = g.physW; return true;
    case PHYSICALHEIGHT: value = g.physH; return true;
    case PHYSICALOFFSETX: value = g.offX; return true;
    case PHYSICALOFFSETY: value = g.offY; return true;
    case SCALINGFACTORX: case SCALINGFACTORY: value = 0; return true;
    // These are relative pixel sizes, which shrink as resolution grows, so the axes are exchanged:
    // 600 x 300 dpi gives 300 for X and 600 for Y, a pixel half as wide as it is high.
    case ASPECTX: value = g.dpiY; return true;
    case ASPECTY: value = g.dpiX; return true;
    case ASPECTXY: value = (int)std::lround(std::hypot(g.dpiX, g.dpiY)); return true;
    case VREFRESH: value = 0; return true;
    case RASTERCAPS:
      value = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
              RC_STRETCHDIB;
      return true;
    default: return false;
  }
}

}  // namespace gdi

using namespace gdi;

// ---- Documents ---------------------------------------------------------------------------------------
int StartDocA(HDC hdc, const DOCINFOA* di) {
  DcRecord* dc = LookupDC(hdc);
  PrinterDC* p = PrinterOf(dc);
  if (!p || p->info) {
    SetLastError(ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  if (p->job || !di) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  auto job = std::make_unique<PrintJob>();
  job->docName = di->lpszDocName ? di->lpszDocName : "";
  std::string folder;
  // A real output file name wins over the printer. Next comes a queue, if `lp` can be found; the
  // PDF printer, or a queue without `lp`, saves to the documents folder.
  if (di->lpszOutput && *di->lpszOutput && !IsPortName(di->lpszOutput)) {
    job->dest = Destination::File;
    job->finalPath = WinPathToHost(di->lpszOutput);
    if (job->finalPath.empty() || job->finalPath.back() == '/') {
      SetLastError(ERROR_INVALID_NAME);
      return SP_ERROR;
    }
    // Writing the temporary file beside its target keeps the final rename on one file system, and
    // an unfinished document does not appear under the chosen name.
    folder = HostDir(job->finalPath);
  } else if (!p->printer.pdf && !LpProgram().empty()) {
    job->dest = Destination::Queue;
    char tmp[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, tmp);
    if (n == 0 || n >= MAX_PATH) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return SP_ERROR;
    }
    folder = WinPathToHost(tmp);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  } else {
    job->dest = Destination::Documents;
    folder = PrintDocumentsFolder();
  }
  // mkstemp replaces the X's in this string with a unique ending and creates the file readable and
  // writable by its owner only.
  std::string tmpl = folder + "/.taverix-print-XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) {
    // The file is new: a missing entry is a missing folder.
    SetLastError(errno == ENOENT || errno == ENOTDIR ? (DWORD)ERROR_PATH_NOT_FOUND : ErrnoToWin32Error(errno));
    return SP_ERROR;
  }
  job->tempPath = tmpl;
  // A file that stays gets the usual permissions; one for the print system stays private.
  if (job->dest != Destination::Queue) fchmod(fd, 0666 & ~ProcessUmask());
  job->file = fdopen(fd, "wb");
  if (!job->file) {
    // Saved first, because close and unlink may change errno.
    int e = errno;
    close(fd);
    unlink(tmpl.c_str());
    SetLastError(ErrnoToWin32Error(e));
    return SP_ERROR;
  }
  job->pdf = cairo_pdf_surface_create_for_stream(WriteToFile, job.get(), p->geo.widthPt(), p->geo.heightPt());
  if (cairo_surface_status(job->pdf) != CAIRO_STATUS_SUCCESS) {
    // Handing the half-built job to the DC lets DiscardJob close the file, remove it and release
    // the surface.
    p->job = std::move(job);
    p->DiscardJob();
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return SP_ERROR;
  }
  // One unit of the surface's user space is one printer pixel.
  cairo_surface_set_device_scale(job->pdf, 72.0 / p->geo.dpiX, 72.0 / p->geo.dpiY);
  std::string title = GbkToUtf8(job->docName);
  if (!title.empty()) cairo_pdf_surface_set_metadata(job->pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(job->pdf, CAIRO_PDF_METADATA_CREATOR, "TAVERIX");
  // The counter is raised before use, so the first id is 1 and a success is told apart from
  // SP_ERROR.
  job->id = ++g_jobCounter;
  int id = job->id;
  p->job = std::move(job);
  return id;
}

// Needs an open job and no open page. The size is set before anything is drawn, as cairo requires
// for it to apply to the coming page, and drawing then reaches the PDF because the DC's vector
// surface is set.
int StartPage(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  PrinterDC* p = PrinterOf(dc);
  if (!p || !p->job || p->inPage) {
    SetLastError(p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  // The page is drawn straight into the PDF document (paper is white), at the sheet's size;
  // device (0, 0) is the corner of the printable area.
  cairo_pdf_surface_set_size(p->job->pdf, p->geo.widthPt(), p->geo.heightPt());
  p->inPage = true;
  dc->vector = p->job->pdf;
  dc->vectorArea = {0, 0, p->geo.horzRes, p->geo.vertRes};
  dc->origin = {p->geo.offX, p->geo.offY};
  return 1;
}

int EndPage(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  PrinterDC* p = PrinterOf(dc);
  if (!p || !p->job || !p->inPage) {
    SetLastError(p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  bool ok = EmitPage(p);
  // The DC leaves the PDF page before the result is looked at, so it no longer points at the
  // surface if the job is discarded below.
  PointDCAtPlaceholder(dc, p);
  p->inPage = false;
  if (!ok) {
    // The reason must be read now, since DiscardJob frees the job.
    bool full = p->job->writeErrno == ENOSPC;
    SetLastError(JobError(p->job.get()));
    p->DiscardJob();
    return full ? SP_OUTOFDISK : SP_ERROR;
  }
  // The abort procedure is asked after each page that was written. A zero answer cancels the whole
  // document, including earlier pages.
  if (p->abortProc && !p->abortProc(hdc, 0)) {
    p->DiscardJob();
    return SP_APPABORT;
  }
  return 1;
}

int EndDoc(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  PrinterDC* p = PrinterOf(dc);
  if (!p || !p->job) {
    SetLastError(p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  // A page left open is finished as if EndPage had been called. If that fails, EndPage has already
  // discarded the job and set the error.
  if (p->inPage && EndPage(hdc) <= 0) return SP_ERROR;
  // The abort procedure runs inside EndPage and may itself have called AbortDoc, so the job is
  // looked up again before use.
  if (!p->job) return SP_ERROR;
  PrintJob* job = p->job.get();
  // Finishing makes cairo write the end of the PDF through WriteToFile, so it must come before the
  // flush. The status is read before the surface is destroyed.
  cairo_surface_finish(job->pdf);
  bool ok = cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS && !job->writeErrno;
  cairo_surface_destroy(job->pdf);
  job->pdf = nullptr;
  // Buffered data can still fail to reach the disk in these three steps, and the first error is
  // the one kept. EINVAL from fsync is ignored, because it means the file cannot be synchronised
  // and not that data was lost.
  if (fflush(job->file) != 0 && !job->writeErrno) job->writeErrno = errno;
  if (fsync(fileno(job->file)) != 0 && errno != EINVAL && !job->writeErrno) job->writeErrno = errno;
  if (fclose(job->file) != 0 && !job->writeErrno) job->writeErrno = errno;
  // Cleared even when fclose failed, because DiscardJob would otherwise close the stream a second
  // time.
  job->file = nullptr;
  ok = ok && !job->writeErrno;
  if (!ok) {
    SetLastError(JobError(job));
    p->DiscardJob();
    return SP_ERROR;
  }
  if (job->pages == 0) {  // nothing was printed: nothing to deliver
    p->DiscardJob();
    return 1;
  }
  bool delivered = false;
  int err = 0;
  PrintDelivery delivery;
  switch (job->dest) {
    case Destination::File:
      // An existing file with the chosen name is replaced, unlike in the documents folder, where a
      // free name is sought.
      delivered = rename(job->tempPath.c_str(), job->finalPath.c_str()) == 0;
      delivery.kind = PrintDelivery::Kind::kFile;
      delivery.path = job->finalPath;
      break;
    case Destination::Queue:
      delivered = SubmitToQueue(LpProgram(), p->printer.queue, LpOptions(p->dm, p->geo.copies),
                                GbkToUtf8(job->docName), job->tempPath, &delivery.job, &delivery.error);
      // errno says nothing about why `lp` refused, so a general error is reported and the
      // program's own words go into delivery.error.
      if (!delivered) err = EIO;
      delivery.kind = PrintDelivery::Kind::kQueue;
      delivery.queue = p->printer.queue;
      // `lp` removed the file or has it; either way it is no longer this job's.
      job->tempPath.clear();
      break;
    case Destination::Documents:
      delivered = MoveToFreeName(job->tempPath, HostDir(job->tempPath), PdfFileName(job->docName), &delivery.path);
      delivery.kind = PrintDelivery::Kind::kDocumentsFolder;
      break;
  }
  if (!delivered && !err) err = errno;
  // With the path cleared, DiscardJob leaves the delivered file alone. After a failure it stays
  // set and the file is deleted.
  if (delivered) job->tempPath.clear();  // the file now belongs to its destination
  // A failed queue delivery is kept because it carries the error text of `lp`. For the other
  // destinations a failure resets the record, so no path is reported that was not written.
  if (!delivered && delivery.kind != PrintDelivery::Kind::kQueue) delivery = PrintDelivery();
  {
    std::lock_guard<std::mutex> lock(g_printerMutex);
    g_lastDelivery = delivery;
  }
  p->DiscardJob();
  if (!delivered) {
    SetLastError(ErrnoToWin32Error(err));
    return SP_ERROR;
  }
  return 1;
}

PrintDelivery gdi::LastPrintDelivery() {
  std::lock_guard<std::mutex> lock(g_printerMutex);
  return g_lastDelivery;
}

bool gdi::PrintSystemHasPrinters() { return !Queues().names.empty(); }

// Works with or without an open page. The DC stays usable, and a new StartDocA can follow.
int AbortDoc(HDC hdc) {
  PrinterDC* p = PrinterOf(hdc);
  if (!p || !p->job) {
    SetLastError(p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  if (DcRecord* dc = LookupDC(hdc)) PointDCAtPlaceholder(dc, p);
  p->DiscardJob();
  return 1;
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
  PrinterDC* p = PrinterOf(hdc);
  if (!p || p->info) {
    SetLastError(ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  p->abortProc = proc;
  return 1;
}

namespace {

// Returns 0 for an unsupported escape or a DC that is not a printer's, -1 for a missing or too
// small output buffer, and 1 on success.
int DoEscape(HDC hdc, int escape, int cbIn, LPCSTR in, int cbOut, LPVOID out) {
  PrinterDC* p = PrinterOf(hdc);
  if (!p) return 0;
  switch (escape) {
    case QUERYESCSUPPORT: {
      if (!in || cbIn < (int)sizeof(int)) return 0;
      int which;
      memcpy(&which, in, sizeof which);
      return which == QUERYESCSUPPORT || which == GETPHYSPAGESIZE || which == GETPRINTINGOFFSET ||
                     which == GETSCALINGFACTOR
                 ? 1
                 : 0;
    }
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET:
    case GETSCALINGFACTOR: {
      if (!out || cbOut < (int)sizeof(POINT)) return -1;
      // The zeros are the answer for GETSCALINGFACTOR: no scaling, in agreement with
      // SCALINGFACTORX and SCALINGFACTORY.
      POINT pt{0, 0};
      if (escape == GETPHYSPAGESIZE) pt = {p->geo.physW, p->geo.physH};
      else if (escape == GETPRINTINGOFFSET) pt = {p->geo.offX, p->geo.offY};
      memcpy(out, &pt, sizeof pt);
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

int Escape(HDC hdc, int escape, int cbIn, LPCSTR in, LPVOID out) {
  // This older call has no output size, so the caller's buffer is taken to hold a POINT, the one
  // type the supported escapes write.
  return DoEscape(hdc, escape, cbIn, in, out ? (int)sizeof(POINT) : 0, out);
}

int ExtEscape(HDC hdc, int escape, int cbIn, LPCSTR in, int cbOut, LPSTR out) {
  return DoEscape(hdc, escape, cbIn, in, cbOut, out);
}

// ---- Spooler ------------------------------------------------------------------------------------------
namespace {

// Lays printer records out in a caller's buffer: records first, device modes, then strings.
class InfoPacker {
 public:
  // Works in two passes: Reserve every string, test Fits, then write the same strings with String.
  // The write methods check no bounds, so writing a string that was not reserved would run past
  // the buffer. Strings come last because they need no alignment.
  InfoPacker(LPBYTE buf, DWORD cb, size_t recordsSize, size_t devModes)
      : buf_(buf), cb_(cb), dmNext_(recordsSize), strNext_(recordsSize + devModes * sizeof(DEVMODEA)) {
    need_ = strNext_;
  }
  bool Fits() const { return buf_ && need_ <= cb_; }
  size_t Needed() const { return need_; }
  void Reserve(const std::string& s) { need_ += s.size() + 1; }
  LPSTR String(const std::string& s) {
    LPSTR at = (LPSTR)(buf_ + strNext_);
    memcpy(at, s.c_str(), s.size() + 1);
    strNext_ += s.size() + 1;
    return at;
  }
  LPDEVMODEA DevMode(const DEVMODEA& dm) {
    auto* at = (LPDEVMODEA)(buf_ + dmNext_);
    memcpy(at, &dm, sizeof dm);
    dmNext_ += sizeof dm;
    return at;
  }

 private:
  LPBYTE buf_;
  size_t cb_;
  size_t dmNext_, strNext_;
  size_t need_;
};

struct InfoStrings {
  std::string name, description, port, driver, comment, processor, datatype, empty;
};

// For a queue "office" the description is "office,CUPS,": name, driver and an empty last part.
InfoStrings StringsOf(const PrinterEntry& e) {
  InfoStrings s;
  s.name = e.name;
  s.driver = e.pdf ? kPdfDriverName : kQueueDriverName;
  s.description = s.name + "," + s.driver + ",";
  s.port = e.pdf ? kPdfPort : kQueuePort;
  s.processor = "winprint";
  s.datatype = "RAW";
  return s;
}

DWORD AttributesOf(const PrinterEntry& e) {
  return PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_QUEUED | (e.isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
}

size_t RecordSize(DWORD level) {
  switch (level) {
    case 1: return sizeof(PRINTER_INFO_1A);
    case 2: return sizeof(PRINTER_INFO_2A);
    case 4: return sizeof(PRINTER_INFO_4A);
    default: return 0;
  }
}

// Fills (or sizes, when the buffer is too small) the records of `printers`.
BOOL PackPrinters(const std::vector<PrinterEntry>& printers, DWORD level, LPBYTE buf, DWORD cbBuf, LPDWORD pcbNeeded,
                  LPDWORD pcReturned) {
  size_t rec = RecordSize(level);
  if (!rec) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (!pcbNeeded) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<InfoStrings> strs;
  for (const PrinterEntry& e : printers) strs.push_back(StringsOf(e));
  // Device modes belong to level 2 alone. At level 1 a queue "office" adds 7 bytes of name, 13 of
  // description and 1 for the empty comment after its record.
  InfoPacker pk(buf, cbBuf, rec * printers.size(), level == 2 ? printers.size() : 0);
  for (const InfoStrings& s : strs) {
    pk.Reserve(s.name);
    if (level == 1) {
      pk.Reserve(s.description);
      pk.Reserve(s.empty);
    } else if (level == 2) {
      // This list must match the strings written for level 2 below. The empty string is counted
      // once per field, since each field gets its own copy.
      for (const std::string* x : {&s.empty, &s.port, &s.driver, &s.empty, &s.empty, &s.empty, &s.processor,
                                   &s.datatype, &s.empty})
        pk.Reserve(*x);
    }
  }
  *pcbNeeded = (DWORD)pk.Needed();
  if (pcReturned) *pcReturned = 0;
  // The needed size has been stored by now, so a caller can pass no buffer first, allocate that
  // many bytes and call again.
  if (!pk.Fits()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  for (size_t i = 0; i < printers.size(); ++i) {
    const PrinterEntry& e = printers[i];
    const InfoStrings& s = strs[i];
    if (level == 1) {
      auto* r = (PRINTER_INFO_1A*)(buf + i * rec);
      r->Flags = PRINTER_ENUM_ICON8;
      r->pName = pk.String(s.name);
      r->pDescription = pk.String(s.description);
      r->pComment = pk.String(s.empty);
    } else if (level == 2) {
      auto* r = (PRINTER_INFO_2A*)(buf + i * rec);
      memset(r, 0, sizeof *r);
      r->pPrinterName = pk.String(s.name);
      r->pShareName = pk.String(s.empty);
      r->pPortName = pk.String(s.port);
      r->pDriverName = pk.String(s.driver);
      r->pComment = pk.String(s.empty);
      r->pLocation = pk.String(s.empty);
      r->pSepFile = pk.String(s.empty);
      r->pPrintProcessor = pk.String(s.processor);
      r->pDatatype = pk.String(s.datatype);
      r->pParameters = pk.String(s.empty);
      r->pDevMode = pk.DevMode(DefaultDevMode(e));
      r->Attributes = AttributesOf(e);
      r->Priority = 1;
      r->DefaultPriority = 1;
    } else {
      auto* r = (PRINTER_INFO_4A*)(buf + i * rec);
      r->pPrinterName = pk.String(s.name);
      r->pServerName = nullptr;
      r->Attributes = AttributesOf(e);
    }
  }
  if (pcReturned) *pcReturned = (DWORD)printers.size();
  return TRUE;
}

struct PrinterHandle {
  PrinterEntry printer;
  DEVMODEA dm;
};
std::mutex g_handleMutex;
// Holds the handles that are open. A handle is looked up by address without being followed, so a
// closed or made-up value is reported as invalid instead of being read.
std::set<PrinterHandle*> g_handles;

PrinterHandle* LookupPrinterHandle(HANDLE h) {
  std::lock_guard<std::mutex> lock(g_handleMutex);
  auto it = g_handles.find((PrinterHandle*)h);
  return it == g_handles.end() ? nullptr : *it;
}

}  // namespace

BOOL EnumPrintersA(DWORD flags, LPSTR, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded,
                   LPDWORD pcReturned) {
  if (!pcReturned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<PrinterEntry> list;
  // The listing flags outrank PRINTER_ENUM_DEFAULT when both are given. With none of them the list
  // stays empty.
  if (flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NAME)) list = Printers();
  else if (flags & PRINTER_ENUM_DEFAULT) list.push_back(DefaultPrinter());
  return PackPrinters(list, level, buffer, cbBuf, pcbNeeded, pcReturned);
}

BOOL GetDefaultPrinterA(LPSTR buffer, LPDWORD pcch) {
  if (!pcch) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string name = DefaultPrinter().name;
  // The count includes the ending NUL and is stored on success as well as when the buffer is
  // missing or too small.
  DWORD need = (DWORD)name.size() + 1;
  if (!buffer || *pcch < need) {
    *pcch = need;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  memcpy(buffer, name.c_str(), need);
  *pcch = need;
  return TRUE;
}

BOOL OpenPrinterA(LPSTR name, HANDLE* phPrinter, PRINTER_DEFAULTSA* defaults) {
  if (!phPrinter) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *phPrinter = nullptr;
  PrinterEntry e;
  if (!FindPrinter(name, e)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  // The handle keeps its own copy of the printer and its device mode, so later changes to the
  // queues do not alter it. The caller's defaults become the starting point for
  // DocumentPropertiesA.
  auto* h = new PrinterHandle{e, DefaultDevMode(e)};
  if (defaults) MergeDevMode(h->dm, defaults->pDevMode);
  std::lock_guard<std::mutex> lock(g_handleMutex);
  g_handles.insert(h);
  *phPrinter = (HANDLE)h;
  return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter) {
  std::lock_guard<std::mutex> lock(g_handleMutex);
  auto it = g_handles.find((PrinterHandle*)hPrinter);
  if (it == g_handles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete *it;
  g_handles.erase(it);
  return TRUE;
}

BOOL GetPrinterA(HANDLE hPrinter, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded) {
  PrinterHandle* h = LookupPrinterHandle(hPrinter);
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  PrinterEntry e = h->printer;
  // The default may have changed since the handle was opened, so the flag is worked out again from
  // the current list.
  e.isDefault = DefaultPrinter().name == e.name;
  DWORD returned = 0;
  return PackPrinters({e}, level, buffer, cbBuf, pcbNeeded, &returned);
}

LONG DocumentPropertiesA(HWND, HANDLE hPrinter, LPSTR deviceName, PDEVMODEA out, PDEVMODEA in, DWORD fMode) {
  DEVMODEA dm;
  if (PrinterHandle* h = LookupPrinterHandle(hPrinter)) {
    dm = h->dm;
  } else {
    PrinterEntry e;
    // A handle that is not open is an error even if the device name would match; the name is used
    // only when no handle is given.
    if (hPrinter || !FindPrinter(deviceName, e)) {
      SetLastError(hPrinter ? ERROR_INVALID_HANDLE : ERROR_INVALID_PRINTER_NAME);
      return -1;
    }
    dm = DefaultDevMode(e);
  }
  // Mode 0 asks for the buffer size: 156 bytes and no driver extra.
  if (fMode == 0) return (LONG)(sizeof(DEVMODEA) + dm.dmDriverExtra);
  // Input is merged before output is written, so with both flags the caller gets back a complete
  // record with its accepted changes.
  if (fMode & DM_IN_BUFFER) MergeDevMode(dm, in);
  if (fMode & DM_OUT_BUFFER) {
    if (!out) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return -1;
    }
    memcpy(out, &dm, sizeof dm);
  }
  return IDOK;
}

// ---- Class library -------------------------------------------------------------------------------------
BOOL AfxGetPrinterSetup(LPCSTR device, HGLOBAL* phDevMode, HGLOBAL* phDevNames) {
  // Cleared first so that a failure leaves the caller with null handles and nothing to free.
  if (phDevMode) *phDevMode = nullptr;
  if (phDevNames) *phDevNames = nullptr;
  PrinterEntry e;
  if (device) {
    if (!FindPrinter(device, e)) {
      SetLastError(ERROR_INVALID_PRINTER_NAME);
      return FALSE;
    }
  } else {
    e = DefaultPrinter();
  }
  HGLOBAL hdm = nullptr, hdn = nullptr;
  if (phDevMode) {
    hdm = GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVMODEA));
    if (!hdm) return FALSE;
    DEVMODEA dm = DefaultDevMode(e);
    memcpy(GlobalLock(hdm), &dm, sizeof dm);
    GlobalUnlock(hdm);
  }
  if (phDevNames) {
    const std::string port = e.pdf ? kPdfPort : kQueuePort;
    // The three strings follow the header, each with its NUL. For a queue "office": driver at 8,
    // device at 17, port at 24, and 30 bytes in total.
    size_t size = sizeof(DEVNAMES) + sizeof kDriver + e.name.size() + 1 + port.size() + 1;
    hdn = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!hdn) {
      // The first block has not been given to the caller yet, so it must be freed here.
      if (hdm) GlobalFree(hdm);
      return FALSE;
    }
    auto* base = (char*)GlobalLock(hdn);
    auto* dn = (DEVNAMES*)base;
    size_t at = sizeof(DEVNAMES);
    dn->wDriverOffset = (WORD)at;
    memcpy(base + at, kDriver, sizeof kDriver);
    at += sizeof kDriver;
    dn->wDeviceOffset = (WORD)at;
    memcpy(base + at, e.name.c_str(), e.name.size() + 1);
    at += e.name.size() + 1;
    dn->wOutputOffset = (WORD)at;
    memcpy(base + at, port.c_str(), port.size() + 1);
    dn->wDefault = e.isDefault ? DN_DEFAULTPRN : 0;
    GlobalUnlock(hdn);
  }
  if (phDevMode) *phDevMode = hdm;
  if (phDevNames) *phDevNames = hdn;
  return TRUE;
}
