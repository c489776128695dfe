// The font dialog: faces from the font layer, styles, sizes (points and the Chinese size
// names), effects and colour, and a sample.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/controls/commdlg.h"
#include "platform/controls/commdlg_internal.h"
#include "platform/controls/controls.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

// Builds a font chooser in memory, runs it modally and turns the state of its controls into a
// LOGFONT, a size in tenths of a point and a colour. DoModal lays out the template according to
// the flags, OnInitDialog fills the lists and selects the starting font, and later edits pass
// through OnCommand to UpdateSample. ReadControls does the checking and conversion for the sample,
// for OnOK and for GetCurrentFont, so they agree on what counts as usable input. The result
// reaches m_lf and m_cf only once OnOK accepts it, so cancelling leaves the starting font in
// place.
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

namespace {

// The index is a code: bit 0 means italic and bit 1 means bold, so entry 3 is both. OnInitDialog,
// ReadControls and OnOK all compute or decode it, so the order must not change.
const char* const kStyles[4] = {"常规", "倾斜", "粗体", "粗偏斜体"};

// Tenths of a point keep fractional sizes whole: 五号 is 105, which is 10.5 points.
struct NamedSize {
  const char* name;
  int tenths;
};
// The traditional Chinese type sizes, then points.
const NamedSize kChineseSizes[] = {{"初号", 420}, {"小初", 360}, {"一号", 260}, {"小一", 240}, {"二号", 220},
                                   {"小二", 180}, {"三号", 160}, {"小三", 150}, {"四号", 140}, {"小四", 120},
                                   {"五号", 105}, {"小五", 90},  {"六号", 75},  {"小六", 65},  {"七号", 55},
                                   {"八号", 50}};
const int kPointSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

const struct {
  const char* name;
  COLORREF color;
} kColors[] = {{"黑色", RGB(0, 0, 0)},         {"栗色", RGB(128, 0, 0)},     {"绿色", RGB(0, 128, 0)},
               {"橄榄色", RGB(128, 128, 0)},   {"藏青色", RGB(0, 0, 128)},   {"紫色", RGB(128, 0, 128)},
               {"蓝绿色", RGB(0, 128, 128)},   {"灰色", RGB(128, 128, 128)}, {"银色", RGB(192, 192, 192)},
               {"红色", RGB(255, 0, 0)},       {"鲜绿色", RGB(0, 255, 0)},   {"黄色", RGB(255, 255, 0)},
               {"蓝色", RGB(0, 0, 255)},       {"紫红色", RGB(255, 0, 255)}, {"水绿色", RGB(0, 255, 255)},
               {"白色", RGB(255, 255, 255)}};

// Tenths of a point from a size text: a number ("10.5") or a Chinese size name; -1 when
// neither.
int ParseSize(const std::string& text) {
  for (const NamedSize& s : kChineseSizes)
    if (text == s.name) return s.tenths;
  if (text.empty()) return -1;
  char* end = nullptr;
  double v = strtod(text.c_str(), &end);
  while (end && *end == ' ') ++end;
  // The whole text has to be a number apart from trailing spaces: "12pt" stops at the p and is
  // refused. Writing the test as !(v > 0) refuses NaN along with zero and negative values.
  if (!end || *end || !(v > 0) || v > 1638) return -1;
  return (int)std::lround(v * 10);
}

std::string SizeText(int tenths) {
  char buf[16];
  // A zero decimal is dropped so that the text can match a list entry: 120 gives "12", while 105
  // gives "10.5".
  if (tenths % 10)
    snprintf(buf, sizeof(buf), "%d.%d", tenths / 10, tenths % 10);
  else
    snprintf(buf, sizeof(buf), "%d", tenths / 10);
  return buf;
}

// Carries the filter flags into CollectFace and the accepted faces back out. The map keeps one
// entry per name, with the character set that was seen first.
struct FaceCollector {
  std::map<std::string, BYTE> faces;  // face → character set
  DWORD flags;
};

// Returning 1 keeps the enumeration going, so a filtered face is skipped without ending the
// search.
int CALLBACK CollectFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD fontType, LPARAM lParam) {
  auto* c = (FaceCollector*)lParam;
  if (!lf->lfFaceName[0]) return 1;
  // A leading @ marks the vertical-writing variant of a face.
  if ((c->flags & CF_NOVERTFONTS) && lf->lfFaceName[0] == '@') return 1;
  if ((c->flags & CF_FIXEDPITCHONLY) && (lf->lfPitchAndFamily & 3) != FIXED_PITCH) return 1;
  if ((c->flags & (CF_TTONLY | CF_SCALABLEONLY)) && !(fontType & TRUETYPE_FONTTYPE)) return 1;
  c->faces.emplace(lf->lfFaceName, lf->lfCharSet);
  return 1;
}

// Returns the text without surrounding spaces. The buffer is four times LF_FACESIZE, so an
// overlong face name still arrives with too many characters and is refused by its length instead
// of being cut to one that fits.
std::string ComboText(HWND dlg, int id) {
  char buf[LF_FACESIZE * 4] = "";
  ::GetDlgItemTextA(dlg, id, buf, sizeof(buf));
  std::string s = buf;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

int DevicePixelsPerInch(HDC hdc) {
  int dpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

}  // namespace

// The caller's font is copied into m_lf, and CF_INITTOLOGFONTSTRUCT records that there was one.
// Without it m_lf is all zero and OnInitDialog selects only the regular style.
CFontDialog::CFontDialog(LPLOGFONTA lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
  memset(&m_cf, 0, sizeof(m_cf));
  memset(&m_lf, 0, sizeof(m_lf));
  m_cf.lStructSize = sizeof(m_cf);
  m_cf.lpLogFont = &m_lf;
  m_cf.Flags = dwFlags | CF_ENABLEHOOK;
  m_cf.lpszStyle = m_szStyleName;
  if (lplfInitial) {
    m_lf = *lplfInitial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  }
  if (pdcPrinter) {
    // This DC supplies both the face list and the resolution for converting between points and
    // lfHeight.
    m_cf.hDC = pdcPrinter->m_hAttribDC;
    m_cf.Flags |= CF_PRINTERFONTS;
  }
}

INT_PTR CFontDialog::DoModal() {
  const bool effects = (m_cf.Flags & CF_EFFECTS) != 0;
  CDialogTemplateWriter w;
  commdlg::SetDialogHeader(w, "字体", 264, 176);
  // Each label comes directly before its box, because a label's mnemonic moves the focus to the
  // next control in the template.
  w.AddItem(0x0082, stc1, "字体(&F):", WS_CHILD | WS_VISIBLE, 7, 7, 98, 9);
  w.AddItem(0x0085, cmb1, "",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | CBS_HASSTRINGS,
            7, 17, 98, 76);
  w.AddItem(0x0082, stc2, "字形(&Y):", WS_CHILD | WS_VISIBLE, 112, 7, 62, 9);
  // Unlike the face list, this one has no CBS_SORT: its positions must stay equal to the kStyles
  // indices.
  w.AddItem(0x0085, cmb2, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_SIMPLE | CBS_HASSTRINGS, 112, 17,
            62, 76);
  w.AddItem(0x0082, stc3, "大小(&S):", WS_CHILD | WS_VISIBLE, 181, 7, 40, 9);
  w.AddItem(0x0085, cmb3, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_SIMPLE | CBS_HASSTRINGS, 181, 17,
            40, 76);
  w.AddItem(0x0080, IDOK, "确定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 228, 17, 30, 14);
  w.AddItem(0x0080, IDCANCEL, "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 228, 34, 30, 14);
  if (effects) {
    w.AddItem(0x0080, chx1, "删除线(&K)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 13, 110, 80, 10);
    w.AddItem(0x0080, chx2, "下划线(&U)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 13, 123, 80, 10);
    w.AddItem(0x0082, stc4, "颜色(&C):", WS_CHILD | WS_VISIBLE, 13, 137, 80, 9);
    w.AddItem(0x0085, cmb4, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
              13, 148, 86, 100);
  }
  w.AddItem(0x0082, stc5, "中文字体 AaBbYyZz", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, 118, 108, 134, 38);
  // Group boxes go last: the frames lie under the controls they hold.
  if (effects) w.AddItem(0x0080, grp1, "效果", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 7, 98, 98, 72);
  w.AddItem(0x0080, grp2, "示例", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 112, 98, 146, 52);
  m_template = w.Build();
  INT_PTR r = RunFromTemplate();
  // The sample font is deleted only after the modal run has ended, when the label no longer needs
  // it.
  if (m_hSample) {
    DeleteObject(m_hSample);
    m_hSample = nullptr;
  }
  return r;
}

BOOL CFontDialog::OnInitDialog() {
  CCommonDialog::OnInitDialog();
  FaceCollector faces{{}, m_cf.Flags};
  HDC screen = ::GetDC(nullptr);
  // With a null family name the enumeration covers the available families. Without a printer DC
  // the screen's faces are listed.
  EnumFontFamiliesA(m_cf.hDC ? m_cf.hDC : screen, nullptr, CollectFace, (LPARAM)&faces);
  ::ReleaseDC(nullptr, screen);
  HWND faceBox = ::GetDlgItem(m_hWnd, cmb1);
  for (const auto& f : faces.faces) {
    // The list is sorted, so the position returned here is the only sure way to attach the
    // character set to the right face.
    int i = (int)::SendMessageA(faceBox, CB_ADDSTRING, 0, (LPARAM)f.first.c_str());
    if (i >= 0) ::SendMessageA(faceBox, CB_SETITEMDATA, i, f.second);
  }
  for (const char* s : kStyles) ::SendDlgItemMessageA(m_hWnd, cmb2, CB_ADDSTRING, 0, (LPARAM)s);
  for (const NamedSize& s : kChineseSizes) ::SendDlgItemMessageA(m_hWnd, cmb3, CB_ADDSTRING, 0, (LPARAM)s.name);
  for (int p : kPointSizes) {
    if ((m_cf.Flags & CF_LIMITSIZE) && (p < m_cf.nSizeMin || p > m_cf.nSizeMax)) continue;
    ::SendDlgItemMessageA(m_hWnd, cmb3, CB_ADDSTRING, 0, (LPARAM)SizeText(p * 10).c_str());
  }
  if (m_cf.Flags & CF_EFFECTS) {
    HWND colors = ::GetDlgItem(m_hWnd, cmb4);
    int chosen = -1;
    for (const auto& c : kColors) {
      int i = (int)::SendMessageA(colors, CB_ADDSTRING, 0, (LPARAM)c.name);
      ::SendMessageA(colors, CB_SETITEMDATA, i, (LPARAM)c.color);
      // Only the low 24 bits are compared, so a high byte set in rgbColors does not prevent a
      // match.
      if (c.color == (m_cf.rgbColors & 0xFFFFFF)) chosen = i;
    }
    if (chosen < 0) {  // a colour of its own
      chosen = (int)::SendMessageA(colors, CB_ADDSTRING, 0, (LPARAM) "自定义");
      ::SendMessageA(colors, CB_SETITEMDATA, chosen, (LPARAM)(m_cf.rgbColors & 0xFFFFFF));
    }
    ::SendMessageA(colors, CB_SETCURSEL, chosen, 0);
  }
  // The starting font.
  if (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) {
    if (m_lf.lfFaceName[0]) {
      // A face missing from the list is still shown as typed text; ReadControls accepts it unless
      // CF_FORCEFONTEXIST is set.
      int i = (int)::SendMessageA(faceBox, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)m_lf.lfFaceName);
      if (i >= 0)
        ::SendMessageA(faceBox, CB_SETCURSEL, i, 0);
      else
        ::SetDlgItemTextA(m_hWnd, cmb1, m_lf.lfFaceName);
    }
    // Weights from 600 up count as bold. Weight 700 with italic gives 2 + 1 = 3, the last entry of
    // kStyles.
    int style = (m_lf.lfWeight >= 600 ? 2 : 0) + (m_lf.lfItalic ? 1 : 0);
    ::SendDlgItemMessageA(m_hWnd, cmb2, CB_SETCURSEL, style, 0);
    if (m_lf.lfHeight != 0) {
      int dpi = DevicePixelsPerInch(m_cf.hDC);
      // A point is 1/72 inch, hence 720 tenths per inch. A height of -16 at 96 dpi gives 16 * 720
      // / 96 = 120, shown as "12"; a height of -14 gives 105, which is not in the list and goes in
      // as the text "10.5".
      int tenths = (int)std::lround(std::abs((double)m_lf.lfHeight) * 720.0 / dpi);
      std::string text = SizeText(tenths);
      int i = (int)::SendDlgItemMessageA(m_hWnd, cmb3, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.c_str());
      if (i >= 0)
        ::SendDlgItemMessageA(m_hWnd, cmb3, CB_SETCURSEL, i, 0);
      else
        ::SetDlgItemTextA(m_hWnd, cmb3, text.c_str());
    }
    ::CheckDlgButton(m_hWnd, chx1, m_lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, chx2, m_lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  } else {
    ::SendDlgItemMessageA(m_hWnd, cmb2, CB_SETCURSEL, 0, 0);
  }
  UpdateSample();
  return TRUE;
}

// Reads the controls into a LOGFONT; false when the face or the size is not usable.
bool CFontDialog::ReadControls(LOGFONTA* lf, int* tenths, COLORREF* color) const {
  std::string face = ComboText(m_hWnd, cmb1);
  HWND faceBox = ::GetDlgItem(m_hWnd, cmb1);
  int faceIndex = face.empty() ? -1 : (int)::SendMessageA(faceBox, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)face.c_str());
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  if ((m_cf.Flags & CF_FORCEFONTEXIST) && faceIndex < 0) return false;
  std::string sizeText = ComboText(m_hWnd, cmb3);
  int t;
  if (sizeText.empty()) {  // no size chosen: the starting font's, else 小四
    t = (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) && m_lf.lfHeight != 0
            ? (int)std::lround(std::abs((double)m_lf.lfHeight) * 720.0 / DevicePixelsPerInch(m_cf.hDC))
            : 120;
  } else if ((t = ParseSize(sizeText)) < 0) {
    return false;
  }
  // The list filter covers point sizes only, so the limit is tested again here for names and typed
  // numbers. This is the last refusal: *lf is untouched until it has passed.
  if ((m_cf.Flags & CF_LIMITSIZE) && (t < m_cf.nSizeMin * 10 || t > m_cf.nSizeMax * 10)) return false;
  std::string style = ComboText(m_hWnd, cmb2);
  // Text that matches no style name counts as regular.
  int s = 0;
  for (int i = 0; i < 4; ++i)
    if (style == kStyles[i]) s = i;
  *lf = m_lf;
  // A negative lfHeight asks for character height rather than cell height: 105 tenths at 96 dpi
  // give 105 * 96 / 720 = 14, stored as -14. Fields the dialog does not edit keep their values
  // from m_lf.
  lf->lfHeight = -(LONG)std::lround(t * DevicePixelsPerInch(m_cf.hDC) / 720.0);
  // Zero lets the font mapper pick the width; the starting font's width would distort a new size.
  lf->lfWidth = 0;
  lf->lfWeight = s >= 2 ? FW_BOLD : FW_NORMAL;
  lf->lfItalic = (s & 1) ? 1 : 0;
  if (m_cf.Flags & CF_EFFECTS) {
    lf->lfStrikeOut = ::IsDlgButtonChecked(m_hWnd, chx1) == BST_CHECKED;
    lf->lfUnderline = ::IsDlgButtonChecked(m_hWnd, chx2) == BST_CHECKED;
  }
  lf->lfCharSet = faceIndex >= 0 ? (BYTE)::SendMessageA(faceBox, CB_GETITEMDATA, faceIndex, 0) : (BYTE)DEFAULT_CHARSET;
  // The length was checked to be below LF_FACESIZE, so clearing first guarantees a terminator
  // after the copy.
  memset(lf->lfFaceName, 0, sizeof(lf->lfFaceName));
  memcpy(lf->lfFaceName, face.c_str(), face.size());
  *tenths = t;
  *color = m_cf.rgbColors;
  if (m_cf.Flags & CF_EFFECTS) {
    int sel = (int)::SendDlgItemMessageA(m_hWnd, cmb4, CB_GETCURSEL, 0, 0);
    if (sel >= 0) *color = (COLORREF)::SendDlgItemMessageA(m_hWnd, cmb4, CB_GETITEMDATA, sel, 0);
  }
  return true;
}

// Unusable input, such as a half-typed size, leaves the previous sample showing.
void CFontDialog::UpdateSample() {
  LOGFONTA lf;
  int tenths;
  COLORREF color;
  if (!ReadControls(&lf, &tenths, &color)) return;
  // The sample at screen size.
  lf.lfHeight = -(LONG)std::lround(tenths * 96 / 720.0);
  HFONT f = CreateFontIndirectA(&lf);
  ::SendDlgItemMessageA(m_hWnd, stc5, WM_SETFONT, (WPARAM)f, TRUE);
  // The label already has the new font here. Deleting the old one earlier would leave the label
  // with a dead handle.
  if (m_hSample) DeleteObject(m_hSample);
  m_hSample = f;
}

BOOL CFontDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (((id == cmb1 || id == cmb2 || id == cmb3) && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) ||
      (id == cmb4 && code == CBN_SELCHANGE) || ((id == chx1 || id == chx2) && code == BN_CLICKED)) {
    // A selection change reaches the edit part after the notification: read it then.
    if (code == CBN_SELCHANGE && id != cmb4) {
      // ReadControls works from the edit text, so the chosen entry is copied there first;
      // otherwise the sample would lag one selection behind. The colour list is left out because
      // it is read by its selected index.
      int sel = (int)::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0);
      char buf[256] = "";
      if (sel >= 0 && ::SendDlgItemMessageA(m_hWnd, id, CB_GETLBTEXTLEN, sel, 0) < (LRESULT)sizeof(buf)) {
        ::SendDlgItemMessageA(m_hWnd, id, CB_GETLBTEXT, sel, (LPARAM)buf);
        ::SetDlgItemTextA(m_hWnd, id, buf);
      }
    }
    UpdateSample();
    return TRUE;
  }
  if (id == IDCANCEL || id == IDOK) {
    if (m_hSample) ::SendDlgItemMessageA(m_hWnd, stc5, WM_SETFONT, 0, FALSE);
  }
  return CCommonDialog::OnCommand(wParam, lParam);
}

// Unusable input keeps the dialog open, with the focus on the box to correct.
void CFontDialog::OnOK() {
  LOGFONTA lf;
  int tenths;
  COLORREF color;
  if (!ReadControls(&lf, &tenths, &color)) {
    std::string face = ComboText(m_hWnd, cmb1);
    const char* text = "大小必须是数字。";
    int focus = cmb3;
    char limit[96];
    // These are the same face tests as in ReadControls; if none applies, the size was the reason
    // for the refusal.
    if (face.empty() || face.size() >= LF_FACESIZE ||
        ((m_cf.Flags & CF_FORCEFONTEXIST) &&
         ::SendDlgItemMessageA(m_hWnd, cmb1, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)face.c_str()) < 0)) {
      text = "没有该名称的字体。\n请从字体列表中选择字体。";
      focus = cmb1;
    } else if ((m_cf.Flags & CF_LIMITSIZE) && ParseSize(ComboText(m_hWnd, cmb3)) > 0) {
      snprintf(limit, sizeof(limit), "大小必须介于 %d 和 %d 磅之间。", m_cf.nSizeMin, m_cf.nSizeMax);
      text = limit;
    }
    ::MessageBoxA(m_hWnd, text, "字体", MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focus));
    return;
  }
  m_lf = lf;
  // lpLogFont starts out pointing at m_lf; a caller who redirected it gets a copy as well.
  if (m_cf.lpLogFont && m_cf.lpLogFont != &m_lf) *m_cf.lpLogFont = lf;
  m_cf.iPointSize = tenths;
  m_cf.rgbColors = color;
  int s = (lf.lfWeight >= 600 ? 2 : 0) + (lf.lfItalic ? 1 : 0);
  lstrcpynA(m_szStyleName, kStyles[s], sizeof(m_szStyleName));
  if ((m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle && m_cf.lpszStyle != m_szStyleName)
    lstrcpynA(m_cf.lpszStyle, kStyles[s], LF_FACESIZE);
  // Bold italic (s = 3) gives 0x2300 and regular (s = 0) gives 0x2400.
  m_cf.nFontType = (WORD)((s >= 2 ? 0x0100 : 0) | ((s & 1) ? 0x0200 : 0) | (s == 0 ? 0x0400 : 0) | 0x2000);
  ::SendDlgItemMessageA(m_hWnd, stc5, WM_SETFONT, 0, FALSE);
  CCommonDialog::OnOK();
}

// While the dialog is open this reports the current choices if they are usable, otherwise the font
// held in m_lf.
void CFontDialog::GetCurrentFont(LPLOGFONTA lplf) {
  if (!lplf) return;
  int tenths;
  COLORREF color;
  if (m_hWnd && ReadControls(lplf, &tenths, &color)) return;
  *lplf = m_lf;
}
