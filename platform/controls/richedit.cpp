// The rich edit classes ("RichEdit20A", "RICHEDIT50W"): the edit control with the rich edit
// messages the program uses. The box holds plain GBK text; EM_SETTEXTMODE, character formats
// and background colours are kept but do not change the drawing. As in the system's rich
// edit, change notifications reach the parent only when asked for with EM_SETEVENTMASK
// (ENM_CHANGE for EN_CHANGE, ENM_UPDATE for EN_UPDATE, ENM_SCROLL for EN_HSCROLL/EN_VSCROLL).
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/controls/commctl_internal.h"
#include "platform/controls/controls.h"

namespace {

struct RichEdit {
  DWORD eventMask = ENM_NONE;
  int textMode = TM_RICHTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE;
  COLORREF bkgnd = CLR_DEFAULT;
  CHARFORMATA cf{};
  DWORD options = 0;
  HWND parent = nullptr;
};
cc::States<RichEdit> g_richEditStates;

WNDPROC g_editProc = nullptr;

// Parents of rich edits get their notifications filtered by the event masks: the edit code
// reports every change, the rich edit only the ones asked for.
struct ParentHook {
  WNDPROC old = nullptr;
  std::set<HWND> edits;
};
std::map<HWND, ParentHook> g_parents;

bool Suppressed(HWND edit, WORD code) {
  RichEdit* r = g_richEditStates.Get(edit);
  if (!r) return false;
  switch (code) {
    case EN_CHANGE: return !(r->eventMask & ENM_CHANGE);
    case EN_UPDATE: return !(r->eventMask & ENM_UPDATE);
    case EN_HSCROLL:
    case EN_VSCROLL: return !(r->eventMask & ENM_SCROLL);
  }
  return false;
}

LRESULT CALLBACK ParentProc(HWND p, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = g_parents.find(p);
  if (it == g_parents.end()) return DefWindowProcA(p, msg, wp, lp);
  WNDPROC old = it->second.old;
  if (msg == WM_COMMAND && lp && it->second.edits.count((HWND)lp) && Suppressed((HWND)lp, HIWORD(wp))) return 0;
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(p, GWLP_WNDPROC, (LONG_PTR)old);
    g_parents.erase(it);
  }
  return CallWindowProcA(old, p, msg, wp, lp);
}

void HookParent(HWND edit, HWND parent) {
  if (!parent) return;
  auto it = g_parents.find(parent);
  if (it == g_parents.end()) {
    ParentHook ph;
    ph.old = (WNDPROC)GetWindowLongPtrA(parent, GWLP_WNDPROC);
    ph.edits.insert(edit);
    g_parents[parent] = ph;
    SetWindowLongPtrA(parent, GWLP_WNDPROC, (LONG_PTR)ParentProc);
  } else {
    it->second.edits.insert(edit);
  }
}

void UnhookParent(HWND edit, HWND parent) {
  auto it = g_parents.find(parent);
  if (it == g_parents.end()) return;
  it->second.edits.erase(edit);
  // The parent procedure is only put back while nobody subclassed the parent after us.
  if (it->second.edits.empty() && IsWindow(parent) && (WNDPROC)GetWindowLongPtrA(parent, GWLP_WNDPROC) == ParentProc) {
    SetWindowLongPtrA(parent, GWLP_WNDPROC, (LONG_PTR)it->second.old);
    g_parents.erase(it);
  }
}

std::string WindowText(HWND h) {
  int n = GetWindowTextLengthA(h);
  std::string s((size_t)std::max(0, n) + 1, '\0');
  GetWindowTextA(h, s.data(), n + 1);
  s.resize((size_t)std::max(0, n));
  return s;
}

LRESULT CALLBACK RichEditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!g_editProc) {
    // The edit class may be registered after ours: look it up at first use.
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, "Edit", &wc)) g_editProc = wc.lpfnWndProc;
  }
  if (!g_editProc) return msg == WM_NCCREATE ? FALSE : DefWindowProcA(h, msg, wp, lp);
  RichEdit* r = g_richEditStates.Get(h);
  switch (msg) {
    case WM_NCCREATE: {
      r = g_richEditStates.Create(h);
      r->cf.cbSize = sizeof(CHARFORMATA);
      r->parent = GetParent(h);
      HookParent(h, r->parent);
      break;
    }
    case WM_NCDESTROY: {
      LRESULT res = CallWindowProcA(g_editProc, h, msg, wp, lp);
      if (r) UnhookParent(h, r->parent);
      g_richEditStates.Remove(h);
      return res;
    }
    case EM_SETEVENTMASK: {
      if (!r) return 0;
      DWORD old = r->eventMask;
      r->eventMask = (DWORD)lp;
      return old;
    }
    case EM_GETEVENTMASK:
      return r ? r->eventMask : 0;
    case EM_SETTEXTMODE:
      // Only an empty box changes its mode.
      if (!r || GetWindowTextLengthA(h) > 0) return 1;
      r->textMode = (int)wp;
      return 0;
    case EM_GETTEXTMODE:
      return r ? r->textMode : TM_PLAINTEXT;
    case EM_EXLIMITTEXT:
      return CallWindowProcA(g_editProc, h, EM_LIMITTEXT, (WPARAM)lp, 0);
    case EM_EXGETSEL: {
      DWORD a = 0, b = 0;
      CallWindowProcA(g_editProc, h, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
      if (lp) *(CHARRANGE*)lp = CHARRANGE{(LONG)a, (LONG)b};
      return 0;
    }
    case EM_EXSETSEL: {
      if (!lp) return 0;
      const CHARRANGE* cr = (const CHARRANGE*)lp;
      CallWindowProcA(g_editProc, h, EM_SETSEL, (WPARAM)cr->cpMin, (LPARAM)cr->cpMax);
      DWORD a = 0, b = 0;
      CallWindowProcA(g_editProc, h, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
      return b;
    }
    case EM_POSFROMCHAR:
      // The rich edit form passes a POINTL to fill and the index in lParam; the edit form
      // passes the index in wParam and answers the packed point.
      if (lp != 0 || wp >= 0x10000) {
        LRESULT p = CallWindowProcA(g_editProc, h, EM_POSFROMCHAR, (WPARAM)lp, 0);
        if (wp) {
          LONG* pt = (LONG*)wp;
          pt[0] = (short)LOWORD(p);
          pt[1] = (short)HIWORD(p);
        }
        return 0;
      }
      break;
    case EM_SETBKGNDCOLOR: {
      if (!r) return 0;
      COLORREF old = r->bkgnd == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : r->bkgnd;
      r->bkgnd = wp ? CLR_DEFAULT : (COLORREF)lp;
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case EM_SETCHARFORMAT:
      if (!r || !lp) return FALSE;
      r->cf = *(const CHARFORMATA*)lp;
      return TRUE;
    case EM_GETCHARFORMAT:
      if (!r || !lp) return 0;
      *(CHARFORMATA*)lp = r->cf;
      return r->cf.dwMask;
    case EM_SETOPTIONS: {
      if (!r) return 0;
      switch (wp) {
        case 1: r->options = (DWORD)lp; break;           // ECOOP_SET
        case 2: r->options |= (DWORD)lp; break;          // ECOOP_OR
        case 3: r->options &= (DWORD)lp; break;          // ECOOP_AND
        case 4: r->options ^= (DWORD)lp; break;          // ECOOP_XOR
      }
      return r->options;
    }
    case EM_GETOPTIONS:
      return r ? r->options : 0;
    case EM_GETTEXTRANGE: {
      auto* tr = (TEXTRANGEA*)lp;
      if (!tr || !tr->lpstrText) return 0;
      std::string s = WindowText(h);
      LONG a = std::max<LONG>(0, tr->chrg.cpMin);
      LONG b = tr->chrg.cpMax < 0 ? (LONG)s.size() : std::min<LONG>((LONG)s.size(), tr->chrg.cpMax);
      if (b < a) b = a;
      std::string part = s.substr((size_t)a, (size_t)(b - a));
      memcpy(tr->lpstrText, part.data(), part.size());
      tr->lpstrText[part.size()] = 0;
      return (LRESULT)part.size();
    }
    case WM_CTLCOLOREDIT:
      break;
  }
  return CallWindowProcA(g_editProc, h, msg, wp, lp);
}

}  // namespace

void CommctlRegisterRichEdit() {
  for (const char* name : {RICHEDIT_CLASSA, MSFTEDIT_CLASS, "RichEdit20W"}) {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = RichEditProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
  }
}
