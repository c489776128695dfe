// The print dialog and the page setup dialog over the printing layer's printers.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/commdlg.h"
#include "platform/controls/commdlg_internal.h"
#include "platform/controls/controls.h"
#include "platform/core/globalmem.h"

// Two modal dialogs whose templates are assembled in memory on each run and whose answers end up
// in a caller-visible record, m_pd for printing and m_psd for page setup. DoModal either answers
// with defaults and no window, or builds the template and runs it; OnInitDialog then loads the
// controls from the record's DEVMODE and DEVNAMES blocks. OnOK checks the input first and writes
// the record last, so a refused entry keeps the dialog open with the record unchanged. Both
// dialogs share the helpers below, and both rely on m_printers and m_paperCodes running parallel
// to the rows of their combo boxes.
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

#define rad4 0x0423
#define rad5 0x0424
#define edt7 0x0486

namespace {

// Sizes use the unit of dmPaperWidth and dmPaperLength, so ApplyPrinter can copy them without
// scaling.
struct Paper {
  short code;
  const char* name;
  int w, h;  // 0.1 mm, upright
};
// Table order is also the row order of the paper box. A4 must stay first: FillPapers selects row 0
// when the current code is not listed here.
const Paper kPapers[] = {{DMPAPER_A4, "A4", 2100, 2970},        {DMPAPER_A3, "A3", 2970, 4200},
                         {DMPAPER_A5, "A5", 1480, 2100},        {DMPAPER_A6, "A6", 1050, 1480},
                         {DMPAPER_B4, "B4 (JIS)", 2570, 3640},  {DMPAPER_B5, "B5 (JIS)", 1820, 2570},
                         {DMPAPER_P16K, "16 开", 1460, 2150},   {DMPAPER_LETTER, "Letter", 2159, 2794},
                         {DMPAPER_LEGAL, "Legal", 2159, 3556},  {DMPAPER_EXECUTIVE, "Executive", 1842, 2667}};

// The result points into the static table, so nobody frees it. A code that is not listed gives
// null, which the callers that need a size replace with 2100 x 2970 (A4).
const Paper* FindPaper(short code) {
  for (const Paper& p : kPapers)
    if (p.code == code) return &p;
  return nullptr;
}

// Returns an empty list both when there are no printers and when the enumeration fails.
std::vector<std::string> PrinterNames() {
  std::vector<std::string> out;
  DWORD needed = 0, count = 0;
  // Called without a buffer just to learn the size in bytes; this call is expected to fail, so its
  // result is ignored.
  EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
  if (needed == 0) return out;
  std::vector<BYTE> buf(needed);
  if (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buf.data(), needed, &needed, &count)) return out;
  // The name pointers lead into buf itself, so the names are copied into strings before buf goes
  // away.
  auto* info = (PRINTER_INFO_2A*)buf.data();
  for (DWORD i = 0; i < count; ++i)
    if (info[i].pPrinterName) out.push_back(info[i].pPrinterName);
  return out;
}

// Gives an empty string for a null or unlockable handle, which FillPrinters takes as "no printer
// chosen yet".
std::string DeviceNameOf(HGLOBAL hDevNames) {
  if (!hDevNames) return "";
  auto* dn = (DEVNAMES*)GlobalLock(hDevNames);
  if (!dn) return "";
  // DEVNAMES holds offsets from the start of its own block, not pointers. The string is copied
  // before the unlock, after which the address may no longer hold.
  std::string name = (const char*)dn + dn->wDeviceOffset;
  GlobalUnlock(hDevNames);
  return name;
}

// An empty result stands for no default printer or a name that does not fit in the buffer; it
// matches no row, so FillPrinters falls back to the first one.
std::string DefaultPrinterName() {
  char buf[256] = "";
  DWORD n = sizeof(buf);
  return GetDefaultPrinterA(buf, &n) ? std::string(buf) : std::string();
}

// Fills the printer box and selects `current` (else the default printer, else the first).
void FillPrinters(HWND dlg, int id, std::vector<std::string>* names, const std::string& current) {
  *names = PrinterNames();
  // The box is not cleared here, so this is meant to run once per dialog, from OnInitDialog.
  HWND box = ::GetDlgItem(dlg, id);
  int chosen = 0;
  std::string want = current.empty() ? DefaultPrinterName() : current;
  for (size_t i = 0; i < names->size(); ++i) {
    ::SendMessageA(box, CB_ADDSTRING, 0, (LPARAM)(*names)[i].c_str());
    if ((*names)[i] == want) chosen = (int)i;
  }
  if (!names->empty()) ::SendMessageA(box, CB_SETCURSEL, chosen, 0);
}

// Rebuilds the box and `codes` together so that row i means codes[i]. Both are emptied first
// because the print dialog calls this again whenever another printer is picked.
void FillPapers(HWND dlg, int id, std::vector<short>* codes, short current) {
  HWND box = ::GetDlgItem(dlg, id);
  ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
  codes->clear();
  int chosen = 0;
  for (const Paper& p : kPapers) {
    char text[64];
    // %g drops trailing zeros: A4 (2100, 2970) shows as 210 x 297, Letter (2159, 2794) as 215.9 x
    // 279.4.
    snprintf(text, sizeof(text), "%s (%g x %g 毫米)", p.name, p.w / 10.0, p.h / 10.0);
    ::SendMessageA(box, CB_ADDSTRING, 0, (LPARAM)text);
    // The size is taken before the push, so it is the index of the row just added: for A5, two
    // codes are already stored and chosen becomes 2.
    if (p.code == current) chosen = (int)codes->size();
    codes->push_back(p.code);
  }
  ::SendMessageA(box, CB_SETCURSEL, chosen, 0);
}

// CB_GETCURSEL answers -1 when nothing is selected; the range test turns that into an empty name,
// which ApplyPrinter refuses.
std::string SelectedPrinter(HWND dlg, int id, const std::vector<std::string>& names) {
  int sel = (int)::SendDlgItemMessageA(dlg, id, CB_GETCURSEL, 0, 0);
  return sel >= 0 && sel < (int)names.size() ? names[sel] : std::string();
}

short SelectedPaper(HWND dlg, int id, const std::vector<short>& codes) {
  int sel = (int)::SendDlgItemMessageA(dlg, id, CB_GETCURSEL, 0, 0);
  return sel >= 0 && sel < (int)codes.size() ? codes[sel] : (short)DMPAPER_A4;
}

// Makes the record's blocks describe `printer` with the paper and orientation (and copies):
// the device mode is changed in place when the printer stays; another printer gets new
// blocks (the old ones stay with their owner, as the framework frees them when it takes the
// new ones). FALSE when the printer is unknown.
BOOL ApplyPrinter(HGLOBAL* hDevMode, HGLOBAL* hDevNames, const std::string& printer, short paper, short orient,
                  int copies, bool collate, bool setCopies) {
  if (printer.empty()) return FALSE;
  // The two blocks are a pair for one printer, so a missing or mismatched half replaces both.
  if (!*hDevNames || DeviceNameOf(*hDevNames) != printer || !*hDevMode) {
    // The new handles go into locals first; if the lookup fails, the caller's handles are still
    // the old ones.
    HGLOBAL dm = nullptr, dn = nullptr;
    if (!AfxGetPrinterSetup(printer.c_str(), &dm, &dn)) return FALSE;
    *hDevMode = dm;
    *hDevNames = dn;
  }
  auto* mode = (DEVMODEA*)GlobalLock(*hDevMode);
  if (!mode) return FALSE;
  mode->dmPaperSize = paper;
  mode->dmOrientation = orient;
  // dmFields tells the driver which members count, so the bits are added to those already set
  // rather than replacing them.
  mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
  // The size is stored upright even for landscape, since dmOrientation carries the turn. A code
  // outside the table leaves the old width and length.
  if (const Paper* p = FindPaper(paper)) {
    mode->dmPaperWidth = (short)p->w;
    mode->dmPaperLength = (short)p->h;
  }
  // Without setCopies the block keeps whatever copy count and collation it had; page setup relies
  // on this and passes dummy values.
  if (setCopies) {
    mode->dmCopies = (short)copies;
    mode->dmCollate = collate ? DMCOLLATE_TRUE : 0;
    mode->dmFields |= DM_COPIES | DM_COLLATE;
  }
  GlobalUnlock(*hDevMode);
  return TRUE;
}

// The outputs get defaults before anything can fail, so callers may use them after any return.
// Members are judged by value, not by dmFields: a zero paper size or a copy count below 1 keeps
// the default.
void ReadMode(HGLOBAL hDevMode, short* paper, short* orient, int* copies, bool* collate) {
  *paper = DMPAPER_A4, *orient = DMORIENT_PORTRAIT, *copies = 1, *collate = false;
  if (!hDevMode) return;
  auto* mode = (DEVMODEA*)GlobalLock(hDevMode);
  if (!mode) return;
  if (mode->dmPaperSize) *paper = mode->dmPaperSize;
  if (mode->dmOrientation == DMORIENT_LANDSCAPE) *orient = DMORIENT_LANDSCAPE;
  if (mode->dmCopies > 0) *copies = mode->dmCopies;
  *collate = mode->dmCollate == DMCOLLATE_TRUE;
  GlobalUnlock(hDevMode);
}

}  // namespace

// ---- Print dialog ---------------------------------------------------------------------------
CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), CPrintDialogData(bPrintSetupOnly, dwFlags), m_bPrintSetupOnly(bPrintSetupOnly) {
  // Keeps the record's flags in step with m_bPrintSetupOnly.
  if (bPrintSetupOnly) m_pd.Flags |= PD_PRINTSETUP;
}

CPrintDialog::~CPrintDialog() = default;

INT_PTR CPrintDialog::DoModal() {
  // PD_RETURNDEFAULT shows no window; whether GetDefaults succeeds decides the answer.
  if (m_pd.Flags & PD_RETURNDEFAULT) {
    commdlg::g_lastError = 0;
    return GetDefaults() ? IDOK : IDCANCEL;
  }
  // Either the constructor argument or a flag set later in the record selects the short setup
  // form, which has no range, copies or print-to-file controls.
  const bool setup = m_bPrintSetupOnly || (m_pd.Flags & PD_PRINTSETUP);
  CDialogTemplateWriter w;
  commdlg::SetDialogHeader(w, setup ? "打印设置" : "打印", 276, setup ? 118 : 196);
  const DWORD child = WS_CHILD | WS_VISIBLE;
  w.AddItem(0x0082, stc1, "名称(&N):", child, 12, 17, 40, 9);
  // No CBS_SORT here or on the paper box: sorting would break the match between row numbers and
  // m_printers or m_paperCodes. The height of 100 includes the dropped-down list.
  w.AddItem(0x0085, cmb4, "", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 54, 15, 210, 100);
  w.AddItem(0x0082, stc2, "大小(&Z):", child, 12, 51, 40, 9);
  w.AddItem(0x0085, cmb2, "", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 54, 49, 130, 100);
  w.AddItem(0x0080, rad4, "纵向(&P)", child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 54, 68, 50, 10);
  w.AddItem(0x0080, rad5, "横向(&L)", child | BS_AUTORADIOBUTTON, 110, 68, 50, 10);
  // Top of the button row. The setup form puts it under the paper frame, which ends at 38 + 48 =
  // 86; the full form moves it to 176, under the print-to-file box that ends at 160 + 10 = 170.
  short y = 92;
  if (!setup) {
    // Ruled-out choices are disabled rather than omitted, so the code that fills and reads these
    // controls needs no special case.
    const bool sel = !(m_pd.Flags & PD_NOSELECTION), pages = !(m_pd.Flags & PD_NOPAGENUMS);
    w.AddItem(0x0080, rad1, "全部(&A)", child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 12, 104, 60, 10);
    w.AddItem(0x0080, rad2, "选定范围(&S)", child | BS_AUTORADIOBUTTON | (sel ? 0 : WS_DISABLED), 12, 118, 70, 10);
    w.AddItem(0x0080, rad3, "页码范围(&G)", child | BS_AUTORADIOBUTTON | (pages ? 0 : WS_DISABLED), 12, 132, 60, 10);
    w.AddItem(0x0082, stc3, "从(&F):", child, 74, 133, 18, 9);
    // WS_GROUP on this edit box ends the radio group begun at rad1, so the arrow keys stay among
    // the three range buttons.
    w.AddItem(0x0081, edt1, "", child | WS_TABSTOP | WS_BORDER | ES_NUMBER | WS_GROUP | (pages ? 0 : WS_DISABLED), 92,
              131, 22, 12);
    w.AddItem(0x0082, stc4, "到(&T):", child, 116, 133, 16, 9);
    w.AddItem(0x0081, edt2, "", child | WS_TABSTOP | WS_BORDER | ES_NUMBER | (pages ? 0 : WS_DISABLED), 132, 131,
              22, 12);
    w.AddItem(0x0082, stc5, "份数(&C):", child, 168, 106, 40, 9);
    w.AddItem(0x0081, edt3, "", child | WS_TABSTOP | WS_BORDER | ES_NUMBER, 210, 104, 30, 12);
    w.AddItem(0x0080, chx2, "逐份打印(&O)", child | WS_TABSTOP | BS_AUTOCHECKBOX, 168, 124, 90, 10);
    if (!(m_pd.Flags & PD_HIDEPRINTTOFILE))
      w.AddItem(0x0080, chx1, "打印到文件(&I)",
                child | WS_TABSTOP | BS_AUTOCHECKBOX | ((m_pd.Flags & PD_DISABLEPRINTTOFILE) ? WS_DISABLED : 0), 6,
                160, 90, 10);
    y = 176;
  }
  // Group boxes go last: the frames lie under the controls they hold.
  w.AddItem(0x0080, grp1, "打印机", child | BS_GROUPBOX, 6, 4, 264, 30);
  w.AddItem(0x0080, grp2, "纸张", child | BS_GROUPBOX, 6, 38, 264, 48);
  if (!setup) {
    w.AddItem(0x0080, 0x0432, "打印范围", child | BS_GROUPBOX, 6, 92, 150, 62);
    w.AddItem(0x0080, 0x0433, "副本", child | BS_GROUPBOX, 162, 92, 108, 62);
  }
  w.AddItem(0x0080, IDOK, "确定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, 150, y, 58, 14);
  w.AddItem(0x0080, IDCANCEL, "取消", child | WS_TABSTOP | BS_PUSHBUTTON, 212, y, 58, 14);
  // RunFromTemplate takes no argument, so the finished template has to be in m_template before the
  // call.
  m_template = w.Build();
  return RunFromTemplate();
}

BOOL CPrintDialog::OnInitDialog() {
  CCommonDialog::OnInitDialog();
  FillPrinters(m_hWnd, cmb4, &m_printers, DeviceNameOf(m_pd.hDevNames));
  short paper, orient;
  int copies;
  bool collate;
  ReadMode(m_pd.hDevMode, &paper, &orient, &copies, &collate);
  FillPapers(m_hWnd, cmb2, &m_paperCodes, paper);
  ::CheckRadioButton(m_hWnd, rad4, rad5, orient == DMORIENT_LANDSCAPE ? rad5 : rad4);
  // The existence of rad1 tells the full form from the setup form; OnOK uses the same test.
  if (::GetDlgItem(m_hWnd, rad1)) {
    // If the record has both flags, the page range wins over the selection.
    int range = (m_pd.Flags & PD_PAGENUMS) ? rad3 : (m_pd.Flags & PD_SELECTION) ? rad2 : rad1;
    ::CheckRadioButton(m_hWnd, rad1, rad3, range);
    ::SetDlgItemInt(m_hWnd, edt1, m_pd.nFromPage ? m_pd.nFromPage : m_pd.nMinPage, FALSE);
    ::SetDlgItemInt(m_hWnd, edt2, m_pd.nToPage ? m_pd.nToPage : m_pd.nMaxPage, FALSE);
    // PD_USEDEVMODECOPIES says that the count lives in the device mode; otherwise nCopies holds
    // it, with 0 read as 1.
    int n = (m_pd.Flags & PD_USEDEVMODECOPIES) ? copies : (m_pd.nCopies ? m_pd.nCopies : 1);
    ::SetDlgItemInt(m_hWnd, edt3, n, FALSE);
    ::CheckDlgButton(m_hWnd, chx2, ((m_pd.Flags & PD_COLLATE) || collate) ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, chx1, (m_pd.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

// Filling the page boxes in OnInitDialog also raises EN_CHANGE. The focus test below tells that
// from real typing; without it, setting up the dialog would always switch the range to pages.
BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  // Typing a page number chooses the page range.
  if ((id == edt1 || id == edt2) && code == EN_CHANGE && ::GetFocus() == (HWND)lParam) {
    ::CheckRadioButton(m_hWnd, rad1, rad3, rad3);
    return TRUE;
  }
  if (id == cmb4 && code == CBN_SELCHANGE) {
    // Another printer starts from its own paper and orientation.
    std::string name = SelectedPrinter(m_hWnd, cmb4, m_printers);
    // These blocks serve only to read the new printer's defaults and are freed below. The record
    // stays as it is until OnOK, where ApplyPrinter notices the changed name and fetches its own
    // pair. If the lookup fails, the paper and orientation shown remain.
    HGLOBAL dm = nullptr, dn = nullptr;
    if (AfxGetPrinterSetup(name.c_str(), &dm, &dn)) {
      short paper, orient;
      int copies;
      bool collate;
      ReadMode(dm, &paper, &orient, &copies, &collate);
      FillPapers(m_hWnd, cmb2, &m_paperCodes, paper);
      ::CheckRadioButton(m_hWnd, rad4, rad5, orient == DMORIENT_LANDSCAPE ? rad5 : rad4);
      GlobalFree(dm);
      GlobalFree(dn);
    }
    return TRUE;
  }
  return CCommonDialog::OnCommand(wParam, lParam);
}

// Works on local copies of the flags, pages and handles and stores them only after all checks have
// passed, so each early return leaves m_pd as it was.
void CPrintDialog::OnOK() {
  const bool range = ::GetDlgItem(m_hWnd, rad1) != nullptr;
  int copies = 1;
  bool collate = false;
  DWORD flags = m_pd.Flags;
  WORD from = m_pd.nFromPage, to = m_pd.nToPage;
  if (range) {
    BOOL ok = FALSE;
    copies = (int)::GetDlgItemInt(m_hWnd, edt3, &ok, FALSE);
    // `ok` is FALSE for an empty box or a number too large to convert. One that fits UINT but not
    // int turns negative in the cast, as 3000000000 does, and fails the lower bound.
    if (!ok || copies < 1 || copies > 9999) {
      ::MessageBoxA(m_hWnd, "份数必须介于 1 和 9999 之间。", "打印", MB_OK | MB_ICONWARNING);
      GotoDlgCtrl(GetDlgItem(edt3));
      return;
    }
    collate = ::IsDlgButtonChecked(m_hWnd, chx2) == BST_CHECKED;
    // Clears the bits that this form decides, so a choice from an earlier run cannot linger. With
    // neither range bit set again below, the whole document is meant.
    flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE | PD_PRINTTOFILE);
    if (::IsDlgButtonChecked(m_hWnd, rad3) == BST_CHECKED) {
      BOOL ok1 = FALSE, ok2 = FALSE;
      UINT f = ::GetDlgItemInt(m_hWnd, edt1, &ok1, FALSE), t = ::GetDlgItemInt(m_hWnd, edt2, &ok2, FALSE);
      // A maximum of 0 means no upper limit, so the largest WORD stands in for it.
      UINT lo = m_pd.nMinPage, hi = m_pd.nMaxPage ? m_pd.nMaxPage : 0xFFFF;
      // Passing means lo <= f <= t <= hi. With limits 1 and 10, 3 to 12 fails on t > hi and 5 to 3
      // on f > t. This also keeps both numbers within WORD for the casts below.
      if (!ok1 || !ok2 || f < lo || t > hi || f > t) {
        char text[96];
        snprintf(text, sizeof(text), "页码超出范围。\n请输入 %u 到 %u 之间的页码。", lo, hi);
        ::MessageBoxA(m_hWnd, text, "打印", MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(edt1));
        return;
      }
      flags |= PD_PAGENUMS;
      from = (WORD)f, to = (WORD)t;
    } else if (::IsDlgButtonChecked(m_hWnd, rad2) == BST_CHECKED) {
      flags |= PD_SELECTION;
    }
    if (collate) flags |= PD_COLLATE;
    if (::IsDlgButtonChecked(m_hWnd, chx1) == BST_CHECKED) flags |= PD_PRINTTOFILE;
  }
  std::string printer = SelectedPrinter(m_hWnd, cmb4, m_printers);
  short orient = ::IsDlgButtonChecked(m_hWnd, rad5) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  HGLOBAL dm = m_pd.hDevMode, dn = m_pd.hDevNames;
  // Decides which place carries the copy count, so that it is not applied twice. For 3 copies with
  // the flag, dmCopies is 3 and nCopies 1; without it, nCopies is 3 and the device mode's count is
  // left alone.
  const bool devCopies = (m_pd.Flags & PD_USEDEVMODECOPIES) != 0;
  if (!ApplyPrinter(&dm, &dn, printer, SelectedPaper(m_hWnd, cmb2, m_paperCodes), orient, copies, collate,
                    range && devCopies)) {
    ::MessageBoxA(m_hWnd, "没有安装打印机。", "打印", MB_OK | MB_ICONWARNING);
    return;
  }
  m_pd.hDevMode = dm;
  m_pd.hDevNames = dn;
  m_pd.Flags = flags;
  m_pd.nFromPage = from;
  m_pd.nToPage = to;
  m_pd.nCopies = (WORD)(range && !devCopies ? copies : 1);
  // Comes after the handles are stored, because CreatePrinterDC is given none and has to find them
  // in the record.
  if (m_pd.Flags & (PD_RETURNDC | PD_RETURNIC)) CreatePrinterDC();
  CCommonDialog::OnOK();
}

// ---- Page setup -------------------------------------------------------------------------------
CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  // Zeroing makes the device handles null and the margins 0; DoModal replaces those margins unless
  // the caller sets PSD_MARGINS.
  memset(&m_psd, 0, sizeof(m_psd));
  m_psd.lStructSize = sizeof(m_psd);
  m_psd.Flags = dwFlags;
}

CPageSetupDialog::~CPageSetupDialog() = default;

namespace {
// Units of the record per 0.1 mm.
double UnitsPerTenthMm(DWORD flags) { return (flags & PSD_INTHOUSANDTHSOFINCHES) ? 1000.0 / 254.0 : 10.0; }
const char* UnitName(DWORD flags) { return (flags & PSD_INTHOUSANDTHSOFINCHES) ? "英寸" : "毫米"; }
// Record units in one unit shown to the user, an inch or a millimetre: a margin of 2540 hundredths
// of a millimetre shows as 25.4.
double UnitsPerShown(DWORD flags) { return (flags & PSD_INTHOUSANDTHSOFINCHES) ? 1000.0 : 100.0; }

// Shows at most two decimals and no trailing zeros, so 1000 thousandths of an inch appear as 1.
void SetNumber(HWND dlg, int id, double v) {
  char buf[32];
  snprintf(buf, sizeof(buf), "%g", std::round(v * 100) / 100);
  ::SetDlgItemTextA(dlg, id, buf);
}
// Accepts a number that is not negative, with optional spaces after it: "12 " passes, while "",
// "12mm" and "-1" do not. An end pointer still at buf means nothing was parsed.
bool GetNumber(HWND dlg, int id, double* v) {
  char buf[32] = "";
  ::GetDlgItemTextA(dlg, id, buf, sizeof(buf));
  char* end = nullptr;
  *v = strtod(buf, &end);
  while (end && *end == ' ') ++end;
  return end && end != buf && !*end && *v >= 0;
}
}  // namespace

INT_PTR CPageSetupDialog::DoModal() {
  if (!(m_psd.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)))
    m_psd.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;  // the Chinese locale measures in millimetres
  // Margins the caller has not marked as set become one inch: 254 * 10 = 2540 in hundredths of a
  // millimetre, or 1000 in thousandths of an inch. The default-only path below returns them too.
  if (!(m_psd.Flags & PSD_MARGINS)) {
    LONG m = (LONG)std::lround(254 * UnitsPerTenthMm(m_psd.Flags));  // one inch
    m_psd.rtMargin = {m, m, m, m};
  }
  if (m_psd.Flags & PSD_RETURNDEFAULT) {
    commdlg::g_lastError = 0;
    // The default-only path fills both handles itself, so it refuses a record that already has one
    // instead of overwriting it.
    if (m_psd.hDevMode || m_psd.hDevNames) return IDCANCEL;
    if (!AfxGetPrinterSetup(nullptr, &m_psd.hDevMode, &m_psd.hDevNames)) return IDCANCEL;
    short paper, orient;
    int copies;
    bool collate;
    ReadMode(m_psd.hDevMode, &paper, &orient, &copies, &collate);
    const Paper* p = FindPaper(paper);
    double k = UnitsPerTenthMm(m_psd.Flags);
    // Scales tenths of a millimetre to the record's unit: A4 becomes 21000 x 29700, or 8268 x
    // 11693 in thousandths of an inch. An unlisted paper counts as A4.
    LONG w = (LONG)std::lround((p ? p->w : 2100) * k), h = (LONG)std::lround((p ? p->h : 2970) * k);
    m_psd.ptPaperSize = orient == DMORIENT_LANDSCAPE ? POINT{h, w} : POINT{w, h};
    return IDOK;
  }
  char label[64];
  CDialogTemplateWriter w;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  commdlg::SetDialogHeader(w, "页面设置", 250, 168);
  w.AddItem(0x0082, stc2, "大小(&Z):", child, 12, 17, 40, 9);
  // A disabled box still exists, so OnInitDialog fills it and OnOK reads it like the others.
  w.AddItem(0x0085, cmb2, "",
            child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | ((m_psd.Flags & PSD_DISABLEPAPER) ? WS_DISABLED : 0),
            54, 15, 184, 100);
  w.AddItem(0x0082, stc1, "打印机(&P):", child, 12, 35, 40, 9);
  w.AddItem(0x0085, cmb4, "",
            child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | ((m_psd.Flags & PSD_DISABLEPRINTER) ? WS_DISABLED : 0),
            54, 33, 184, 100);
  const DWORD noOrient = (m_psd.Flags & PSD_DISABLEORIENTATION) ? WS_DISABLED : 0;
  w.AddItem(0x0080, rad4, "纵向(&O)", child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON | noOrient, 12, 70, 60, 10);
  w.AddItem(0x0080, rad5, "横向(&A)", child | BS_AUTORADIOBUTTON | noOrient, 12, 86, 60, 10);
  snprintf(label, sizeof(label), "页边距(%s)", UnitName(m_psd.Flags));
  const DWORD noMargins = (m_psd.Flags & PSD_DISABLEMARGINS) ? WS_DISABLED : 0;
  // The margin boxes are created as left, right, top, bottom, which is the Tab order, while their
  // ids edt4 to edt7 run left, top, right, bottom as in a RECT.
  w.AddItem(0x0082, stc3, "左(&L):", child, 98, 70, 22, 9);
  w.AddItem(0x0081, edt4, "", child | WS_TABSTOP | WS_BORDER | WS_GROUP | noMargins, 122, 68, 40, 12);
  w.AddItem(0x0082, stc4, "右(&R):", child, 170, 70, 22, 9);
  w.AddItem(0x0081, edt6, "", child | WS_TABSTOP | WS_BORDER | noMargins, 194, 68, 40, 12);
  w.AddItem(0x0082, stc5, "上(&T):", child, 98, 86, 22, 9);
  w.AddItem(0x0081, edt5, "", child | WS_TABSTOP | WS_BORDER | noMargins, 122, 84, 40, 12);
  w.AddItem(0x0082, stc6, "下(&B):", child, 170, 86, 22, 9);
  w.AddItem(0x0081, edt7, "", child | WS_TABSTOP | WS_BORDER | noMargins, 194, 84, 40, 12);
  // Group boxes go last: the frames lie under the controls they hold.
  w.AddItem(0x0080, grp1, "纸张", child | BS_GROUPBOX, 6, 4, 238, 48);
  w.AddItem(0x0080, grp2, "方向", child | BS_GROUPBOX, 6, 56, 80, 48);
  w.AddItem(0x0080, 0x0432, label, child | BS_GROUPBOX, 92, 56, 152, 48);
  w.AddItem(0x0080, IDOK, "确定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, 124, 148, 58, 14);
  w.AddItem(0x0080, IDCANCEL, "取消", child | WS_TABSTOP | BS_PUSHBUTTON, 186, 148, 58, 14);
  m_template = w.Build();
  return RunFromTemplate();
}

BOOL CPageSetupDialog::OnInitDialog() {
  CCommonDialog::OnInitDialog();
  FillPrinters(m_hWnd, cmb4, &m_printers, DeviceNameOf(m_psd.hDevNames));
  short paper, orient;
  int copies;
  bool collate;
  ReadMode(m_psd.hDevMode, &paper, &orient, &copies, &collate);
  FillPapers(m_hWnd, cmb2, &m_paperCodes, paper);
  ::CheckRadioButton(m_hWnd, rad4, rad5, orient == DMORIENT_LANDSCAPE ? rad5 : rad4);
  const double u = UnitsPerShown(m_psd.Flags);
  SetNumber(m_hWnd, edt4, m_psd.rtMargin.left / u);
  SetNumber(m_hWnd, edt5, m_psd.rtMargin.top / u);
  SetNumber(m_hWnd, edt6, m_psd.rtMargin.right / u);
  SetNumber(m_hWnd, edt7, m_psd.rtMargin.bottom / u);
  return TRUE;
}

// Unlike the print dialog, picking another printer here leaves the chosen paper and orientation
// alone.
BOOL CPageSetupDialog::OnCommand(WPARAM wParam, LPARAM lParam) { return CCommonDialog::OnCommand(wParam, lParam); }

void CPageSetupDialog::OnOK() {
  const double u = UnitsPerShown(m_psd.Flags);
  double v[4];
  // Listed in RECT order, so v[0] to v[3] can fill the rectangle below directly.
  const int ids[4] = {edt4, edt5, edt6, edt7};
  for (int i = 0; i < 4; ++i) {
    if (!GetNumber(m_hWnd, ids[i], &v[i])) {
      ::MessageBoxA(m_hWnd, "页边距必须是不小于 0 的数字。", "页面设置", MB_OK | MB_ICONWARNING);
      GotoDlgCtrl(GetDlgItem(ids[i]));
      return;
    }
  }
  short paper = SelectedPaper(m_hWnd, cmb2, m_paperCodes);
  short orient = ::IsDlgButtonChecked(m_hWnd, rad5) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  const Paper* p = FindPaper(paper);
  const double k = UnitsPerTenthMm(m_psd.Flags);
  LONG pw = (LONG)std::lround((p ? p->w : 2100) * k), ph = (LONG)std::lround((p ? p->h : 2970) * k);
  // The swap must come before the margin check, so that left and right are measured against the
  // width of the turned sheet.
  if (orient == DMORIENT_LANDSCAPE) std::swap(pw, ph);
  RECT m = {(LONG)std::lround(v[0] * u), (LONG)std::lround(v[1] * u), (LONG)std::lround(v[2] * u),
            (LONG)std::lround(v[3] * u)};
  // Equality is refused too, as it leaves no printable area: on upright A4, 100 mm and 110 mm give
  // 10000 + 11000 = 21000, the full width.
  if (m.left + m.right >= pw || m.top + m.bottom >= ph) {
    ::MessageBoxA(m_hWnd, "页边距太大，纸张上没有可打印的区域。", "页面设置", MB_OK | MB_ICONWARNING);
    return;
  }
  HGLOBAL dm = m_psd.hDevMode, dn = m_psd.hDevNames;
  std::string printer = SelectedPrinter(m_hWnd, cmb4, m_printers);
  // Having no printer is no obstacle here: the handles stay as they were, and the paper size and
  // margins are still recorded.
  if (!printer.empty() && ApplyPrinter(&dm, &dn, printer, paper, orient, 1, false, false)) {
    m_psd.hDevMode = dm;
    m_psd.hDevNames = dn;
  }
  m_psd.ptPaperSize = {pw, ph};
  m_psd.rtMargin = m;
  // Marks the margins as set, so another DoModal on this object keeps them instead of going back
  // to one inch.
  m_psd.Flags |= PSD_MARGINS;
  CCommonDialog::OnOK();
}

// Either pointer may be null when the caller does not want that rectangle.
void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const {
  if (lpRectMargins) *lpRectMargins = m_psd.rtMargin;
  if (lpRectMinMargins) *lpRectMinMargins = m_psd.rtMinMargin;
}

// The block is left locked so that the returned pointer stays valid; the caller ends its use with
// GlobalUnlock on the handle.
LPDEVMODEA CPageSetupDialog::GetDevMode() const {
  return m_psd.hDevMode ? (LPDEVMODEA)GlobalLock(m_psd.hDevMode) : nullptr;
}
CString CPageSetupDialog::GetDeviceName() const { return CString(DeviceNameOf(m_psd.hDevNames).c_str()); }
CString CPageSetupDialog::GetDriverName() const {
  if (!m_psd.hDevNames) return CString();
  auto* dn = (DEVNAMES*)GlobalLock(m_psd.hDevNames);
  // Built before the unlock, so the CString has its own copy of the text.
  CString s((const char*)dn + dn->wDriverOffset);
  GlobalUnlock(m_psd.hDevNames);
  return s;
}
CString CPageSetupDialog::GetPortName() const {
  if (!m_psd.hDevNames) return CString();
  auto* dn = (DEVNAMES*)GlobalLock(m_psd.hDevNames);
  CString s((const char*)dn + dn->wOutputOffset);
  GlobalUnlock(m_psd.hDevNames);
  return s;
}
// Uses the blocks the record holds at the time of the call, so the dialog's choice takes effect
// here only after OnOK has stored it.
HDC CPageSetupDialog::CreatePrinterDC() { return AfxCreateDC(m_psd.hDevNames, m_psd.hDevMode); }
