// The colour dialog: basic and custom colours as owner-drawn buttons, red / green / blue
// edits and a sample of the current colour.
#include <cstdio>
#include <cstring>

#include "platform/controls/commdlg.h"
#include "platform/controls/commdlg_internal.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"

// Shows a modal colour picker built from an in-memory template and holds the working colour in
// m_current. Swatch clicks and typed numbers both end in ShowColor, which stores the colour and
// repaints the sample; OnOK alone copies it to m_cc.rgbResult, so a cancelled dialog leaves the
// result as it was. Custom colours are different: they are written straight through
// m_cc.lpCustColors and survive a cancel. Button ids are a base plus a table index, and DoModal,
// OnCommand and WindowProc must agree on those ranges.
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace {
const int kSampleId = 0x02c5;

// Indexed by button id minus IDC_COLOR_BASIC and laid out eight to a row. The count 48 is repeated
// in DoModal, OnCommand and WindowProc.
const COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 64, 64),    RGB(255, 255, 255)};

// Used by each dialog whose lpCustColors is not replaced, so colours added in one appear in the
// next for as long as the process runs.
COLORREF g_savedCustom[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
}  // namespace

const COLORREF* CColorDialog::BasicColors() { return kBasic; }
// Returns the table itself, not a copy: a write through the pointer changes what later dialogs
// show.
COLORREF* PASCAL CColorDialog::GetSavedCustomColors() { return g_savedCustom; }

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  memset(&m_cc, 0, sizeof(m_cc));
  m_cc.lStructSize = sizeof(m_cc);
  m_cc.lpCustColors = g_savedCustom;
  m_cc.Flags = dwFlags | CC_ENABLEHOOK;
  // A zero clrInit is black and does not add CC_RGBINIT; OnInitDialog then falls back to black, so
  // the outcome is the same.
  if ((m_cc.rgbResult = clrInit) != 0) m_cc.Flags |= CC_RGBINIT;
}

void CColorDialog::SetCurrentColor(COLORREF clr) {
  // While the window exists the colour only becomes the working one; rgbResult waits for OnOK.
  if (m_hWnd)
    ShowColor(clr, true);
  else
    m_cc.rgbResult = clr;
}

INT_PTR CColorDialog::DoModal() {
  CDialogTemplateWriter w;
  commdlg::SetDialogHeader(w, "颜色", 232, 160);
  w.AddItem(0x0082, stc1, "基本颜色(&B):", WS_CHILD | WS_VISIBLE, 6, 4, 120, 9);
  // Row and column come from the index: i = 10 gives column 2, row 1, so x = 6 + 34 = 40 and y =
  // 14 + 13 = 27. The sixth row ends at 90, just above the label at 94.
  for (int i = 0; i < 48; ++i)
    w.AddItem(0x0080, IDC_COLOR_BASIC + i, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
              (short)(6 + (i % 8) * 17), (short)(14 + (i / 8) * 13), 14, 11);
  w.AddItem(0x0082, stc2, "自定义颜色(&C):", WS_CHILD | WS_VISIBLE, 6, 94, 120, 9);
  for (int i = 0; i < 16; ++i)
    w.AddItem(0x0080, IDC_COLOR_CUSTOM + i, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
              (short)(6 + (i % 8) * 17), (short)(104 + (i / 8) * 13), 14, 11);
  w.AddItem(0x0082, stc3, "颜色|纯色", WS_CHILD | WS_VISIBLE, 148, 4, 78, 9);
  // Disabled so that it takes neither clicks nor focus; WindowProc still paints it.
  w.AddItem(0x0080, kSampleId, "", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, 148, 14, 78, 40);
  w.AddItem(0x0082, stc4, "红(&R):", WS_CHILD | WS_VISIBLE, 148, 62, 30, 9);
  w.AddItem(0x0081, edt4, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, 182, 60, 30, 12);
  w.AddItem(0x0082, stc5, "绿(&G):", WS_CHILD | WS_VISIBLE, 148, 78, 30, 9);
  w.AddItem(0x0081, edt5, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, 182, 76, 30, 12);
  w.AddItem(0x0082, stc6, "蓝(&U):", WS_CHILD | WS_VISIBLE, 148, 94, 30, 9);
  w.AddItem(0x0081, edt6, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, 182, 92, 30, 12);
  w.AddItem(0x0080, psh15, "添加到自定义颜色(&A)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 148, 112, 78,
            14);
  w.AddItem(0x0080, IDOK, "确定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 6, 140, 60, 14);
  w.AddItem(0x0080, IDCANCEL, "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 72, 140, 60, 14);
  m_template = w.Build();
  m_nextCustom = 0;
  // A caller may have cleared the pointer after construction. An array of its own must hold 16
  // entries, because the handlers index it without any other check.
  if (!m_cc.lpCustColors) m_cc.lpCustColors = g_savedCustom;
  return RunFromTemplate();
}

BOOL CColorDialog::OnInitDialog() {
  CCommonDialog::OnInitDialog();
  // Three digits still allow 999, so OnCommand clamps the value as well.
  for (int id : {edt4, edt5, edt6}) ::SendDlgItemMessageA(m_hWnd, id, EM_LIMITTEXT, 3, 0);
  ShowColor((m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0), true);
  return TRUE;
}

void CColorDialog::ShowColor(COLORREF c, bool updateEdits) {
  // Drops the top byte, which is not part of the red, green and blue values.
  m_current = c & 0xFFFFFF;
  if (updateEdits) {
    // Setting each edit sends EN_CHANGE at once. Without the flag OnCommand would build a colour
    // from a mix of new and old edits.
    m_updating = true;
    ::SetDlgItemInt(m_hWnd, edt4, GetRValue(c), FALSE);
    ::SetDlgItemInt(m_hWnd, edt5, GetGValue(c), FALSE);
    ::SetDlgItemInt(m_hWnd, edt6, GetBValue(c), FALSE);
    m_updating = false;
  }
  ::InvalidateRect(::GetDlgItem(m_hWnd, kSampleId), nullptr, TRUE);
}

BOOL CColorDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id >= IDC_COLOR_BASIC && id < IDC_COLOR_BASIC + 48) {
    ShowColor(kBasic[id - IDC_COLOR_BASIC], true);
    return TRUE;
  }
  if (code == BN_CLICKED && id >= IDC_COLOR_CUSTOM && id < IDC_COLOR_CUSTOM + 16) {
    ShowColor(m_cc.lpCustColors[id - IDC_COLOR_CUSTOM], true);
    // A clicked custom cell also becomes the one the add button overwrites next.
    m_nextCustom = id - IDC_COLOR_CUSTOM;
    return TRUE;
  }
  if (code == BN_CLICKED && id == psh15) {
    m_cc.lpCustColors[m_nextCustom] = m_current;
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_COLOR_CUSTOM + m_nextCustom), nullptr, TRUE);
    // Wraps from cell 15 back to 0, so further additions replace the oldest positions in turn.
    m_nextCustom = (m_nextCustom + 1) % 16;
    return TRUE;
  }
  if (code == EN_CHANGE && (id == edt4 || id == edt5 || id == edt6)) {
    if (!m_updating) {
      int v[3];
      const int ids[3] = {edt4, edt5, edt6};
      for (int i = 0; i < 3; ++i) {
        BOOL ok = FALSE;
        UINT n = ::GetDlgItemInt(m_hWnd, ids[i], &ok, FALSE);
        // An empty edit counts as 0 and 300 becomes 255.
        v[i] = ok ? (n > 255 ? 255 : (int)n) : 0;
      }
      // The edits are left alone here, since rewriting them would disturb the text and caret under
      // the user's typing.
      ShowColor(RGB(v[0], v[1], v[2]), false);
    }
    return TRUE;
  }
  return CCommonDialog::OnCommand(wParam, lParam);
}

LRESULT CColorDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    auto* d = (DRAWITEMSTRUCT*)lParam;
    int id = (int)d->CtlID;
    COLORREF c;
    if (id >= IDC_COLOR_BASIC && id < IDC_COLOR_BASIC + 48) {
      c = kBasic[id - IDC_COLOR_BASIC];
    } else if (id >= IDC_COLOR_CUSTOM && id < IDC_COLOR_CUSTOM + 16) {
      c = m_cc.lpCustColors[id - IDC_COLOR_CUSTOM];
    } else if (id == kSampleId) {
      c = m_current;
    } else {
      return CCommonDialog::WindowProc(message, wParam, lParam);
    }
    RECT r = d->rcItem;
    HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
    HBRUSH fill = CreateSolidBrush(c);
    // Focus adds a black outer ring and moves the rest in by one pixel, so the colour starts 3
    // pixels from the edge instead of 2. Without focus the face-colour fill covers the full
    // rectangle and so erases an old ring.
    if (d->itemState & ODS_FOCUS) {
      FrameRect(d->hDC, &r, frame);
      InflateRect(&r, -1, -1);
    }
    FillRect(d->hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    InflateRect(&r, -1, -1);
    FrameRect(d->hDC, &r, frame);
    InflateRect(&r, -1, -1);
    FillRect(d->hDC, &r, fill);
    // Only the two created brushes are deleted; the one from GetSysColorBrush belongs to the
    // system.
    DeleteObject(frame);
    DeleteObject(fill);
    return TRUE;
  }
  return CCommonDialog::WindowProc(message, wParam, lParam);
}

void CColorDialog::OnOK() {
  // Stored before the base handler runs, so the result is in place when the dialog ends.
  m_cc.rgbResult = m_current;
  CCommonDialog::OnOK();
}
