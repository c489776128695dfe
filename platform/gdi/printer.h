// Printing: printer device contexts, device modes and device names, the print spooler calls
// (printer enumeration, printer handles, document properties), the print dialog and page
// setup records, and the class library's print job record (CPrintInfo).
//
// Printers. Two kinds exist:
//   - the built-in printer "打印到 PDF" (print to PDF), always present; it has no unprintable
//     margins and is the default printer when the print system names none;
//   - the queues of the print system (CUPS), listed with `lpstat -e` (default: `lpstat -d`).
//     They get unprintable margins of 1/6 inch on every side, as common office printers have.
//     Lists are cached for a few seconds so that dialogs do not start a program per call.
//
// A printer DC is a vector DC: each page is drawn straight into a PDF document (one PDF page
// per StartPage/EndPage, paper size and orientation from the device mode) as text with
// embedded fonts, paths and pictures, in device units of the printer's resolution (see
// vectordc.h). The DC has no pixels: reading them back (GetPixel, blits from the DC) finds
// nothing. Where the finished PDF goes (EndDoc):
//   - DOCINFO's lpszOutput names a file: the PDF is written there (a port name such as
//     "FILE:" or "LPT1:" is no file name and is ignored);
//   - else, for a print-system queue when `lp` is available: the PDF is handed to
//     `lp -d <queue> -n <copies>` (plus the device mode's collation, duplex and monochrome
//     choices as `-o` options); EndDoc waits for `lp` (which only hands the file to the
//     spooler, and is given up on after a while) to learn the job's name or why it refused
//     the job, then removes the temporary file;
//   - else (the PDF printer, or no `lp`): the PDF is written into the user's documents
//     folder (XDG_DOCUMENTS_DIR, else ~/Documents, else the home folder), named after the
//     document with " (2)", " (3)" ... added when such a file exists.
// The PDF is written to a temporary file next to its destination and moved into place only
// when the document ends well, so an aborted job never leaves a partial file or replaces an
// existing one.
//
// Resolution: the device mode's dmPrintQuality (a positive value is dots per inch) and
// dmYResolution when their fields are set, 72 to 1200 dpi (DMRES_DRAFT and DMRES_LOW give 150,
// DMRES_MEDIUM 300, DMRES_HIGH 600); otherwise 300 dpi. Very large pages get a lower
// resolution so that a page stays within 72 million device pixels (A3 still at 600 dpi), as
// callers that keep a picture of a whole page expect.
//
// Wiring into the DC layer: CreateDCA / CreateICA hand every driver other than "DISPLAY" to
// gdi::PrinterCreateDC, GetDeviceCaps asks gdi::PrinterDeviceCaps first (see the end of this
// header). A printer information context (CreateICA) answers every query (capabilities,
// text metrics, mapping) like the printer DC but draws nothing, so it serves as the attribute
// DC of a screen DC in print preview.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

// ---- Device mode ------------------------------------------------------------------------------
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
#define DM_SPECVERSION 0x0401

#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
#define DM_POSITION 0x00000020L
#define DM_NUP 0x00000040L
#define DM_COPIES 0x00000100L
#define DM_DEFAULTSOURCE 0x00000200L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_DUPLEX 0x00001000L
#define DM_YRESOLUTION 0x00002000L
#define DM_TTOPTION 0x00004000L
#define DM_COLLATE 0x00008000L
#define DM_FORMNAME 0x00010000L
#define DM_LOGPIXELS 0x00020000L
#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFLAGS 0x00200000L
#define DM_DISPLAYFREQUENCY 0x00400000L
#define DM_ICMMETHOD 0x00800000L
#define DM_ICMINTENT 0x01000000L
#define DM_MEDIATYPE 0x02000000L
#define DM_DITHERTYPE 0x04000000L

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// Paper sizes (dmPaperSize); 0 = the size given by dmPaperWidth / dmPaperLength.
#define DMPAPER_LETTER 1         // 8.5 x 11 in
#define DMPAPER_LETTERSMALL 2
#define DMPAPER_TABLOID 3        // 11 x 17 in
#define DMPAPER_LEDGER 4         // 17 x 11 in
#define DMPAPER_LEGAL 5          // 8.5 x 14 in
#define DMPAPER_STATEMENT 6      // 5.5 x 8.5 in
#define DMPAPER_EXECUTIVE 7      // 7.25 x 10.5 in
#define DMPAPER_A3 8             // 297 x 420 mm
#define DMPAPER_A4 9             // 210 x 297 mm
#define DMPAPER_A4SMALL 10
#define DMPAPER_A5 11            // 148 x 210 mm
#define DMPAPER_B4 12            // 257 x 364 mm (JIS)
#define DMPAPER_B5 13            // 182 x 257 mm (JIS)
#define DMPAPER_FOLIO 14         // 8.5 x 13 in
#define DMPAPER_QUARTO 15        // 215 x 275 mm
#define DMPAPER_10X14 16
#define DMPAPER_11X17 17
#define DMPAPER_ENV_10 20        // 4.125 x 9.5 in
#define DMPAPER_ENV_DL 27        // 110 x 220 mm
#define DMPAPER_ENV_C5 28        // 162 x 229 mm
#define DMPAPER_ISO_B4 42        // 250 x 353 mm
#define DMPAPER_A4_TRANSVERSE 55
#define DMPAPER_A4_PLUS 60       // 210 x 330 mm
#define DMPAPER_A5_TRANSVERSE 61
#define DMPAPER_B5_TRANSVERSE 62
#define DMPAPER_A2 66            // 420 x 594 mm
#define DMPAPER_A3_TRANSVERSE 67
#define DMPAPER_A6 70            // 105 x 148 mm
#define DMPAPER_B6_JIS 88        // 128 x 182 mm
#define DMPAPER_P16K 93          // PRC 16K, 146 x 215 mm
#define DMPAPER_P32K 94          // PRC 32K, 97 x 151 mm
#define DMPAPER_P32KBIG 95       // PRC 32K big, 97 x 151 mm
#define DMPAPER_USER 256

#define DMBIN_UPPER 1
#define DMBIN_AUTO 7
#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2
#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1

// The device mode record with its original 156-byte layout (it travels in global memory
// blocks and is compared and copied as bytes).
struct DEVMODEA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  union {
    struct {
      short dmOrientation;
      short dmPaperSize;
      short dmPaperLength;  // 0.1 mm
      short dmPaperWidth;   // 0.1 mm
      short dmScale;        // percent
      short dmCopies;
      short dmDefaultSource;
      short dmPrintQuality;  // dpi when positive, DMRES_* when negative
    };
    struct {
      POINTL dmPosition;
      DWORD dmDisplayOrientation;
      DWORD dmDisplayFixedOutput;
    };
  };
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  union {
    DWORD dmDisplayFlags;
    DWORD dmNup;
  };
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
typedef DEVMODEA* LPDEVMODEA;
typedef DEVMODEA* PDEVMODEA;
typedef DEVMODEA DEVMODE;
typedef DEVMODEA* LPDEVMODE;

// Device names: offsets (in characters from the start of the record) of the driver, device
// and output names that follow the record in the same block.
#define DN_DEFAULTPRN 0x0001
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};
typedef DEVNAMES* LPDEVNAMES;

// ---- Documents ----------------------------------------------------------------------------------
struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;    // file name of the PDF, or null
  LPCSTR lpszDatatype;
  DWORD fwType;
};
typedef DOCINFOA DOCINFO;
typedef DOCINFOA* LPDOCINFOA;
typedef DOCINFOA* LPDOCINFO;

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

typedef BOOL(CALLBACK* ABORTPROC)(HDC, int);

// Escapes answered by printer DCs.
#define NEWFRAME 1
#define QUERYESCSUPPORT 8
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13
#define GETSCALINGFACTOR 14

// Starts a document: a job number (> 0) or SP_ERROR.
int StartDocA(HDC hdc, const DOCINFOA* di);
inline int StartDoc(HDC hdc, const DOCINFOA* di) { return StartDocA(hdc, di); }
int StartPage(HDC hdc);  // > 0, or SP_ERROR outside a document or inside a page
// Ends the page: > 0, SP_ERROR, or SP_APPABORT when the abort procedure stopped the job.
int EndPage(HDC hdc);
int EndDoc(HDC hdc);    // ends an open page first; > 0 or SP_ERROR (the job is then discarded)
int AbortDoc(HDC hdc);  // discards the job; > 0 or SP_ERROR
// The procedure is called at every EndPage; returning FALSE aborts the job.
int SetAbortProc(HDC hdc, ABORTPROC proc);
int Escape(HDC hdc, int escape, int cbIn, LPCSTR in, LPVOID out);
int ExtEscape(HDC hdc, int escape, int cbIn, LPCSTR in, int cbOut, LPSTR out);

// ---- Spooler -------------------------------------------------------------------------------------
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ENUM_NAME 0x00000008
#define PRINTER_ENUM_REMOTE 0x00000010
#define PRINTER_ENUM_SHARED 0x00000020
#define PRINTER_ENUM_NETWORK 0x00000040
#define PRINTER_ENUM_ICON8 0x00800000

#define PRINTER_ATTRIBUTE_QUEUED 0x00000001
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010

#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_IN_BUFFER DM_MODIFY
#define DM_IN_PROMPT DM_PROMPT
#define DM_OUT_BUFFER DM_COPY
#define DM_OUT_DEFAULT DM_UPDATE

#ifndef ERROR_INVALID_PRINTER_NAME
#define ERROR_INVALID_PRINTER_NAME 1801L
#endif
#ifndef ERROR_INVALID_LEVEL
#define ERROR_INVALID_LEVEL 124L
#endif
#ifndef ERROR_FILE_INVALID
#define ERROR_FILE_INVALID 1006L
#endif

struct PRINTER_INFO_1A {
  DWORD Flags;
  LPSTR pDescription;  // "name,driver,location"
  LPSTR pName;
  LPSTR pComment;
};
struct PRINTER_INFO_2A {
  LPSTR pServerName;
  LPSTR pPrinterName;
  LPSTR pShareName;
  LPSTR pPortName;
  LPSTR pDriverName;
  LPSTR pComment;
  LPSTR pLocation;
  LPDEVMODEA pDevMode;
  LPSTR pSepFile;
  LPSTR pPrintProcessor;
  LPSTR pDatatype;
  LPSTR pParameters;
  void* pSecurityDescriptor;
  DWORD Attributes;
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;
  DWORD AveragePPM;
};
struct PRINTER_INFO_4A {
  LPSTR pPrinterName;
  LPSTR pServerName;
  DWORD Attributes;
};
struct PRINTER_DEFAULTSA {
  LPSTR pDatatype;
  LPDEVMODEA pDevMode;
  DWORD DesiredAccess;
};

// Levels 1, 2 and 4. The records come first in the buffer, their strings (and level 2's
// device modes) after them. A buffer too small fails with ERROR_INSUFFICIENT_BUFFER and
// *pcbNeeded set.
BOOL EnumPrintersA(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded,
                   LPDWORD pcReturned);
// The default printer's name; with a too small buffer FALSE, ERROR_INSUFFICIENT_BUFFER and
// *pcch set to the size needed (terminating zero included).
BOOL GetDefaultPrinterA(LPSTR buffer, LPDWORD pcch);
BOOL OpenPrinterA(LPSTR name, HANDLE* phPrinter, PRINTER_DEFAULTSA* defaults);
BOOL ClosePrinter(HANDLE hPrinter);
// Levels 1, 2 and 4, laid out as EnumPrintersA lays them out.
BOOL GetPrinterA(HANDLE hPrinter, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded);
// fMode 0: the size of the printer's device mode. DM_OUT_BUFFER: the printer's default device
// mode, merged with `in` when DM_IN_BUFFER is set, written to `out`; IDOK. No dialog is shown
// for DM_IN_PROMPT. A negative value on failure.
LONG DocumentPropertiesA(HWND hwnd, HANDLE hPrinter, LPSTR deviceName, PDEVMODEA out, PDEVMODEA in, DWORD fMode);

#define EnumPrinters EnumPrintersA
#define GetDefaultPrinter GetDefaultPrinterA
#define OpenPrinter OpenPrinterA
#define GetPrinter GetPrinterA
#define DocumentProperties DocumentPropertiesA

// ---- Print dialog and page setup records ---------------------------------------------------------
#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLESETUPHOOK 0x00002000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_ENABLESETUPTEMPLATE 0x00008000
#define PD_ENABLEPRINTTEMPLATEHANDLE 0x00010000
#define PD_ENABLESETUPTEMPLATEHANDLE 0x00020000
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_NONETWORKBUTTON 0x00200000

typedef UINT_PTR(CALLBACK* LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;   // DEVMODEA block
  HGLOBAL hDevNames;  // DEVNAMES block
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook;
  LPSETUPHOOKPROC lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
typedef PRINTDLGA PRINTDLG;
typedef PRINTDLGA* LPPRINTDLGA;
typedef PRINTDLGA* LPPRINTDLG;

#define PSD_DEFAULTMINMARGINS 0x00000000
#define PSD_MINMARGINS 0x00000001
#define PSD_MARGINS 0x00000002
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008
#define PSD_DISABLEMARGINS 0x00000010
#define PSD_DISABLEPRINTER 0x00000020
#define PSD_DISABLEORIENTATION 0x00000100
#define PSD_RETURNDEFAULT 0x00000400
#define PSD_DISABLEPAPER 0x00000200

typedef UINT_PTR(CALLBACK* LPPAGESETUPHOOK)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPPAGEPAINTHOOK)(HWND, UINT, WPARAM, LPARAM);

struct PAGESETUPDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  DWORD Flags;
  POINT ptPaperSize;
  RECT rtMinMargin;
  RECT rtMargin;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPAGESETUPHOOK lpfnPageSetupHook;
  LPPAGEPAINTHOOK lpfnPagePaintHook;
  LPCSTR lpPageSetupTemplateName;
  HGLOBAL hPageSetupTemplate;
};
typedef PAGESETUPDLGA PAGESETUPDLG;
typedef PAGESETUPDLGA* LPPAGESETUPDLGA;

// ---- Class library helpers ------------------------------------------------------------------------
// New moveable blocks holding the device mode and device names of a printer (the default
// printer when `device` is null). FALSE when there is no such printer.
BOOL AfxGetPrinterSetup(LPCSTR device, HGLOBAL* phDevMode, HGLOBAL* phDevNames);
// A printer DC made from the names and device mode of two such blocks (either block may be
// null only for the device mode); nullptr on failure.
HDC AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode);

// The record behind the print dialog: PRINTDLGA with the accessors the class library's print
// dialog offers. The dialog window itself is the dialog layer's (it derives from this).
class CPrintDialogData {
 public:
  explicit CPrintDialogData(BOOL bPrintSetupOnly,
                            DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                            PD_NOSELECTION);
  virtual ~CPrintDialogData() = default;
  CPrintDialogData(const CPrintDialogData&) = delete;
  CPrintDialogData& operator=(const CPrintDialogData&) = delete;

  PRINTDLGA m_pd;

  // Fills hDevMode / hDevNames (new blocks, the caller owns them) for the default printer and,
  // with PD_RETURNDC / PD_RETURNIC, hDC. FALSE when the record already holds blocks.
  BOOL GetDefaults();
  LPDEVMODEA GetDevMode() const;  // the locked device mode, or nullptr
  CString GetDriverName() const;
  CString GetDeviceName() const;
  CString GetPortName() const;
  HDC GetPrinterDC() const { return m_pd.hDC; }
  // Makes m_pd.hDC from the record's blocks (a DC held before is deleted).
  HDC CreatePrinterDC();
  int GetCopies() const;
  BOOL PrintCollate() const;
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
  int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
  int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
};

// Makes the print dialog record of every new CPrintInfo (the dialog layer installs its dialog
// class here); null restores the plain record.
typedef CPrintDialogData* (*AFX_PRINTDIALOG_FACTORY)(BOOL bPrintSetupOnly, DWORD dwFlags);
void AfxSetPrintDialogFactory(AFX_PRINTDIALOG_FACTORY factory);

// The class library's record of one print (or print preview) job.
struct CPrintInfo {
  CPrintInfo();
  ~CPrintInfo();  // deletes the print dialog record and the DC it holds
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialogData* m_pPD;
  BOOL m_bDocObject = FALSE;
  BOOL m_bPreview = FALSE;
  BOOL m_bDirect = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 0;  // 0: the application's choice
  CString m_strPageDesc;        // "page %u\npages %u-%u\n" format of the preview's status
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;
  UINT m_nOffsetPage = 0;

  void SetMinPage(UINT nMinPage);
  void SetMaxPage(UINT nMaxPage);
  UINT GetMinPage() const;
  UINT GetMaxPage() const;
  UINT GetFromPage() const;
  UINT GetToPage() const;
  UINT GetOffsetPage() const { return m_nOffsetPage; }
};

// ---- Hooks of the DC layer and test support --------------------------------------------------------
namespace gdi {
struct DcRecord;

// The name of the built-in PDF printer (GBK).
LPCSTR PdfPrinterName();
// A printer DC (infoOnly: information context) for the named printer; the device name falls
// back to the device mode's dmDeviceName. nullptr with ERROR_INVALID_PRINTER_NAME for an
// unknown printer.
HDC PrinterCreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode, bool infoOnly);
// The capability of a printer DC; false for any other DC (the display answers then).
bool PrinterDeviceCaps(const DcRecord* dc, int index, int& value);
bool IsPrinterDC(HDC hdc);

// Queues of the print system: names (UTF-8) and the default queue (empty for none).
struct PrintQueues {
  std::vector<std::string> names;
  std::string defaultName;
};
// Parses `lpstat -e` output (one queue per line) and `lpstat -d` output
// ("system default destination: NAME").
PrintQueues ParseLpstat(std::string_view listOutput, std::string_view defaultOutput);
// Test support: replaces the print system's queues with a fixed list, and the `lp` program;
// null restores the real ones.
void SetPrintQueuesForTesting(const PrintQueues* queues);
void SetPrintCommandForTesting(const char* program);
// Where documents printed without a file name go (UTF-8 host path, no trailing slash).
std::string PrintDocumentsFolder();
// Whether the print system knows any printer (queue); without one only the PDF printer exists.
bool PrintSystemHasPrinters();

// Where the last document a printer DC ended (EndDoc) went, so that the program can tell the
// user: the file named by the caller, a file put into the documents folder, or a print-system
// queue with the job `lp` reported (or what `lp` said when it refused the job: EndDoc then
// fails).
struct PrintDelivery {
  enum class Kind { kNone, kFile, kDocumentsFolder, kQueue };
  Kind kind = Kind::kNone;
  std::string path;   // kFile, kDocumentsFolder: the PDF (UTF-8 host path)
  std::string queue;  // kQueue: the queue's name (UTF-8)
  std::string job;    // kQueue: the job's name as `lp` reported it ("office-12"), when it did
  std::string error;  // kQueue: what `lp` said when it refused the job; empty when it took it
};
PrintDelivery LastPrintDelivery();
}  // namespace gdi
