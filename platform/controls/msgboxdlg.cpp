// The message box of the programs: a small modal dialog with the text, an icon for the
// MB_ICON* kind and the buttons of the MB_* type. The application object installs it as the
// message-box hook when it starts; tests keep their scripted recorder instead.
#include <algorithm>
#include <vector>

#include "platform/app/app.h"
#include "platform/controls/controls.h"
#include "platform/controls/msgboxdlg.h"
#include "platform/core/msgbox.h"

namespace {

struct BoxButton {
  int id;
  LPCSTR text;
};

// The buttons of each MB_ type, left to right.
std::vector<BoxButton> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "确定"}, {IDCANCEL, "取消"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止(&A)"}, {IDRETRY, "重试(&R)"}, {IDIGNORE, "忽略(&I)"}};
    case MB_YESNOCANCEL: return {{IDYES, "是(&Y)"}, {IDNO, "否(&N)"}, {IDCANCEL, "取消"}};
    case MB_YESNO: return {{IDYES, "是(&Y)"}, {IDNO, "否(&N)"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "重试(&R)"}, {IDCANCEL, "取消"}};
    default: return {{IDOK, "确定"}};
  }
}

LPCSTR IconOfMessageBox(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

const int kIconId = 20;
const int kTextId = 0xFFFF;

struct BoxState {
  UINT type;
  bool canCancel;  // Esc and the close button answer IDCANCEL only when such a button exists
  int defaultId;   // the button that starts with the focus
};

INT_PTR CALLBACK BoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(hDlg, GWLP_USERDATA, lParam);
      const BoxState* st = (const BoxState*)lParam;
      if (LPCSTR icon = IconOfMessageBox(st->type))
        SendDlgItemMessageA(hDlg, kIconId, STM_SETICON, (WPARAM)LoadIconA(nullptr, icon), 0);
      MessageBeep(st->type & MB_ICONMASK);
      // The default button starts with the focus (and so stays the default push button).
      SendMessageA(hDlg, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(hDlg, st->defaultId), TRUE);
      return FALSE;
    }
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      const BoxState* st = (const BoxState*)GetWindowLongPtrA(hDlg, GWLP_USERDATA);
      if (id == IDCANCEL && st && !st->canCancel) {
        // Esc in a box without a cancel button closes it only when it has a single OK.
        if ((st->type & MB_TYPEMASK) == MB_OK) EndDialog(hDlg, IDOK);
        return TRUE;
      }
      if (id >= IDOK && id <= IDNO) EndDialog(hDlg, id);
      return TRUE;
    }
  }
  return FALSE;
}

// Width in dialog units of the longest line (4 units per single-byte character, 8 per
// double-byte one) and the number of lines once wrapped to `wrap` units.
void MeasureText(LPCSTR text, int wrap, int* width, int* lines) {
  int w = 0, widest = 0, n = 1;
  for (LPCSTR p = text; *p;) {
    if (*p == '\n') {
      widest = std::max(widest, w);
      w = 0;
      ++n;
      ++p;
      continue;
    }
    int len = MbcsCharLen(p);
    int cw = len == 2 ? 8 : 4;
    if (w + cw > wrap) {
      widest = std::max(widest, w);
      w = 0;
      ++n;
    }
    w += cw;
    p += len;
  }
  *width = std::max(widest, w);
  *lines = n;
}

int ShowBox(HWND hWnd, LPCSTR text, LPCSTR caption, UINT type) {
  std::vector<BoxButton> buttons = ButtonsOf(type);
  bool hasIcon = IconOfMessageBox(type) != nullptr;
  const int kWrap = 280, kMargin = 10, kButtonW = 50, kButtonH = 14, kGap = 6;
  int textW = 0, lines = 1;
  MeasureText(text, kWrap, &textW, &lines);
  int textX = kMargin + (hasIcon ? 30 : 0);
  int textH = std::max(lines * 9, hasIcon ? 20 : 8);
  int buttonsW = (int)buttons.size() * kButtonW + ((int)buttons.size() - 1) * kGap;
  int cx = std::max(textX + textW + kMargin, buttonsW + 2 * kMargin);
  cx = std::max(cx, 120);
  int cy = kMargin + textH + kMargin + kButtonH + kMargin;

  UINT def = (type & MB_DEFMASK) >> 8;
  if (def >= buttons.size()) def = 0;
  BoxState st{type, false, buttons[def].id};
  for (const BoxButton& b : buttons)
    if (b.id == IDCANCEL) st.canCancel = true;

  CDialogTemplateWriter t;
  t.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, (short)cx, (short)cy,
              caption, "MS Shell Dlg", 9);
  if (hasIcon) t.AddItem(0x0082, kIconId, "", WS_CHILD | WS_VISIBLE | SS_ICON, kMargin, kMargin, 20, 20);
  t.AddItem(0x0082, kTextId, text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, (short)textX, kMargin,
            (short)(cx - textX - kMargin), (short)textH);
  int x = (cx - buttonsW) / 2, y = kMargin + textH + kMargin;
  for (size_t i = 0; i < buttons.size(); ++i) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (i == 0) style |= WS_GROUP;
    t.AddItem(0x0080, (DWORD)buttons[i].id, buttons[i].text, style, (short)x, (short)y, kButtonW, kButtonH);
    x += kButtonW + kGap;
  }
  HWND owner = hWnd;
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    owner = main ? main->GetSafeHwnd() : nullptr;
  }
  INT_PTR r = DialogBoxIndirectParamA(AfxGetInstanceHandle(), t.Template(), owner, BoxProc, (LPARAM)&st);
  // A box that could not be shown answers as its default button would.
  if (r <= 0) return AfxDefaultMessageBoxAnswer(type);
  return (int)r;
}

void InstallMessageBoxDialog() { AfxSetMessageBoxHook(ShowBox); }

struct Registrar {
  Registrar() { AfxSetMessageBoxDialogInstaller(InstallMessageBoxDialog); }
} g_registrar;

}  // namespace

// Shows the box directly (the hook the application installs calls this too).
int AfxShowMessageBoxDialog(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  return ShowBox(hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "", uType);
}
