// The common dialogs: open / save file, colour, font, print and page setup. They are our own
// dialogs, built in memory from templates and run by the framework's modal loop, so they work
// on every backend and tests drive them with input like any other dialog.
//
// Control ids follow the usual numbering of these dialogs (lst1, cmb1, edt1 …) so that code
// and tests can find the controls with GetDlgItem.
#pragma once

#include <string>
#include <vector>

#include "platform/app/dialog.h"
#include "platform/core/cstring.h"

struct tagPOSITION;
typedef tagPOSITION* POSITION;
#include "platform/gdi/printer.h"

class CDocTemplate;
class CDC;

// ---- Control ids ----------------------------------------------------------------------------
#define stc1 0x0440
#define stc2 0x0441
#define stc3 0x0442
#define stc4 0x0443
#define stc5 0x0444
#define stc6 0x0445
#define lst1 0x0460
#define lst2 0x0461
#define cmb1 0x0470
#define cmb2 0x0471
#define cmb3 0x0472
#define cmb4 0x0473
#define edt1 0x0480
#define edt2 0x0481
#define edt3 0x0482
#define edt4 0x0483
#define edt5 0x0484
#define edt6 0x0485
#define chx1 0x0410
#define chx2 0x0411
#define rad1 0x0420
#define rad2 0x0421
#define rad3 0x0422
#define grp1 0x0430
#define grp2 0x0431
#define psh1 0x0400
#define psh2 0x0401
#define psh15 0x040e
#define IDC_FILEDLG_UP 0x04a0  // "上一级" of the file dialog
#define IDC_COLOR_BASIC 0x02d0  // first of the 48 basic colour buttons (ids 0x2d0..0x2ff)
#define IDC_COLOR_CUSTOM 0x0300  // first of the 16 custom colour buttons (ids 0x300..0x30f)

// ---- File dialog --------------------------------------------------------------------------
#ifndef OFN_READONLY
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000
#endif
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_NOVALIDATE 0x00000100
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

// Error of the last dialog (CommDlgExtendedError).
#define CDERR_GENERALCODES 0x0000
#define FNERR_BUFFERTOOSMALL 0x3003
#define FNERR_INVALIDFILENAME 0x3002
DWORD CommDlgExtendedError();

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;      // pairs "description\0pattern;pattern\0", ended by "\0"
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;      // 1-based
  LPSTR lpstrFile;         // in: initial name; out: path, or folder\0name\0name\0\0 (multiple)
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;    // out: the name part
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA OPENFILENAME;
typedef OPENFILENAMEA* LPOPENFILENAMEA;
typedef OPENFILENAMEA* LPOPENFILENAME;

class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
 public:
  explicit CCommonDialog(CWnd* pParentWnd);

 protected:
  // Runs the dialog from the template built in m_template.
  INT_PTR RunFromTemplate();
  std::vector<BYTE> m_template;
};

// Linux paths in GBK: "/home/用户/文档/报告.svf". The list shows the folders (first) and the
// files of the current folder that match the chosen filter; hidden (dot) files only with
// OFN_FORCESHOWHIDDEN. Typing a folder name (or a path) and OK opens that folder; typing a
// pattern ("*.txt") filters by it. Multiple selection (OFN_ALLOWMULTISELECT) takes several
// list items or quoted names ("a.txt" "b.txt").
class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // lpszFilter: "描述|*.ext;*.ext2|…||" (the class library's form).
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  ~CFileDialog() override;

  OPENFILENAMEA m_ofn;
  BOOL m_bOpenFileDialog;

  // IDOK with the choice in m_ofn; IDCANCEL when cancelled, or when the choice does not fit
  // m_ofn.lpstrFile (CommDlgExtendedError FNERR_BUFFERTOOSMALL; the first WORD of the
  // buffer then holds the size needed).
  INT_PTR DoModal() override;

  CString GetPathName() const;   // the (first) chosen path
  CString GetFileName() const;   // its name with extension
  CString GetFileExt() const;    // its extension without the dot
  CString GetFileTitle() const;  // its name without the extension
  CString GetFolderPath() const; // the folder the dialog ended in
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
  // The chosen paths, in the order they were given.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Last check of the chosen names: TRUE keeps the dialog open.
  virtual BOOL OnFileNameOK() { return FALSE; }

 private:
  struct Entry {
    std::string gbk;
    bool folder;
  };
  void BuildTemplate();
  void ShowFolder(const std::string& gbkFolder);
  void FillList();
  void SyncNameFromSelection();
  bool OpenSelectedFolder();
  bool AcceptNames(const std::vector<std::string>& names);
  std::vector<std::string> CurrentPatterns() const;
  std::string m_folder;                 // GBK, no trailing '/' (except the root)
  std::string m_typedPattern;           // a pattern typed into the name box
  std::vector<std::pair<std::string, std::string>> m_filters;  // description, patterns
  std::vector<Entry> m_entries;
  std::vector<std::string> m_results;   // GBK paths
  std::string m_filterStore;            // m_ofn.lpstrFilter's bytes
  std::string m_title;
  std::string m_defExt;
  std::vector<char> m_fileBuf;
  char m_szFileTitle[MAX_PATH] = {};
};

// The framework's file prompt (CDocManager::DoPromptFileName) through CFileDialog: the
// filter of the templates ("描述|*.ext") and "所有文件 (*.*)|*.*", the title from the string
// table. Installed at start-up; call again after another hook replaced it.
void AfxInstallFileDialogPrompt();

// ---- Colour dialog ----------------------------------------------------------------------------
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

typedef UINT_PTR(CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSECOLORA {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // 16 colours
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
typedef CHOOSECOLORA CHOOSECOLOR;

// 48 basic colours and 16 custom colours as buttons, a sample, and red / green / blue edits
// (0..255). "添加到自定义颜色(&A)" stores the current colour in the next custom slot.
class CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)
 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  CHOOSECOLORA m_cc;
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF clr);
  // The custom colours shared by colour dialogs that bring none of their own.
  static COLORREF* PASCAL GetSavedCustomColors();
  static const COLORREF* BasicColors();  // the 48 basic colours

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowColor(COLORREF c, bool updateEdits);
  COLORREF m_current = 0;
  int m_nextCustom = 0;
  bool m_updating = false;
};

// ---- Font dialog ----------------------------------------------------------------------------
#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004L
#define CF_ENABLEHOOK 0x00000008L
#define CF_INITTOLOGFONTSTRUCT 0x00000040L
#define CF_USESTYLE 0x00000080L
#define CF_EFFECTS 0x00000100L
#define CF_APPLY 0x00000200L
#define CF_ANSIONLY 0x00000400L
#define CF_SCRIPTSONLY CF_ANSIONLY
#define CF_NOVECTORFONTS 0x00000800L
#define CF_NOSIMULATIONS 0x00001000L
#define CF_LIMITSIZE 0x00002000L
#define CF_FIXEDPITCHONLY 0x00004000L
#define CF_FORCEFONTEXIST 0x00010000L
#define CF_SCALABLEONLY 0x00020000L
#define CF_TTONLY 0x00040000L
#define CF_NOFACESEL 0x00080000L
#define CF_NOSTYLESEL 0x00100000L
#define CF_NOSIZESEL 0x00200000L
#define CF_NOVERTFONTS 0x01000000L

typedef UINT_PTR(CALLBACK* LPCFHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSEFONTA {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LPLOGFONTA lpLogFont;
  INT iPointSize;  // tenths of a point
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  LPCFHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle;
  WORD nFontType;
  WORD ___MISSING_ALIGNMENT__;
  INT nSizeMin;
  INT nSizeMax;
};
typedef CHOOSEFONTA CHOOSEFONT;

// Face list (the font layer's families), style list ("常规", "倾斜", "粗体", "粗偏斜体"), size
// list in points, with CF_EFFECTS strikeout / underline and a colour list, and a sample.
// The LOGFONT's height is for the screen's 96 pixels per inch: -MulDiv(points, 96, 72).
class CFontDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFontDialog)
 public:
  explicit CFontDialog(LPLOGFONTA lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
  CHOOSEFONTA m_cf;
  LOGFONTA m_lf;  // the result (m_cf.lpLogFont points here)
  INT_PTR DoModal() override;

  void GetCurrentFont(LPLOGFONTA lplf);
  CString GetFaceName() const { return CString(m_lf.lfFaceName); }
  CString GetStyleName() const { return CString(m_szStyleName); }
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return (int)m_lf.lfWeight; }
  BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
  BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
  BOOL IsBold() const { return m_lf.lfWeight >= 600; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool ReadControls(LOGFONTA* lf, int* tenths, COLORREF* color) const;
  void UpdateSample();
  char m_szStyleName[64] = {};
  HFONT m_hSample = nullptr;
};

// ---- Print and page setup ----------------------------------------------------------------
// Printer list (EnumPrinters, the default printer first chosen), paper size and orientation
// (the device mode), with the print dialog the range (all / selection / pages from–to),
// copies and collation. OK writes new hDevMode / hDevNames blocks (the caller owns them) and,
// with PD_RETURNDC, the printer DC.
class CPrintDialog : public CCommonDialog, public CPrintDialogData {
  DECLARE_DYNAMIC(CPrintDialog)
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  ~CPrintDialog() override;
  INT_PTR DoModal() override;
  BOOL m_bPrintSetupOnly;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadPrinter(const std::string& name);
  std::vector<std::string> m_printers;
  std::vector<short> m_paperCodes;
};

// Installs CPrintDialog as the print dialog of the framework (the record of every CPrintInfo
// and the dialog DoPreparePrinting runs). Done at start-up.
void AfxInstallPrintDialog();

#define PSD_INWININIINTLMEASURE 0x00000000
#define PSD_MARGINS_SET PSD_MARGINS

// Printer, paper, orientation and the four margins (in thousandths of an inch, or in
// hundredths of a millimetre with PSD_INHUNDREDTHSOFMILLIMETERS; the default is millimetres).
class CPageSetupDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPageSetupDialog)
 public:
  explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = nullptr);
  ~CPageSetupDialog() override;
  PAGESETUPDLGA m_psd;
  INT_PTR DoModal() override;

  CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
  void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
  LPDEVMODEA GetDevMode() const;
  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;
  HDC CreatePrinterDC();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<std::string> m_printers;
  std::vector<short> m_paperCodes;
  void LoadPrinter(const std::string& name);
};
