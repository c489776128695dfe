/*
 * Sends each message box to the installed hook, or works out the default button's id when there is
 * none. AfxMessageBox adds the stored caption and ends in MessageBoxA, whose hook receives empty
 * text in place of null. The hook and the caption are shared by the whole process.
 */
#include "platform/core/msgbox.h"

#include <string>

#include "platform/core/cstring.h"

namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}
std::string& Caption() {
  static std::string caption = "TAVERIX";
  return caption;
}
}  // namespace

MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

int AfxDefaultMessageBoxAnswer(UINT uType) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDOK},   {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},      {IDYES, IDNO, IDYES},     {IDRETRY, IDCANCEL, IDRETRY},
  };
  // MB_YESNO | MB_DEFBUTTON2 is 0x104: type 4, button index 1, so the answer is IDNO. An unknown
  // type counts as MB_OK and an index above 2 as the first button; two-button rows repeat their
  // first id in the third column.
  UINT type = uType & MB_TYPEMASK;
  if (type >= _countof(kButtons)) type = 0;
  UINT def = (uType & MB_DEFMASK) >> 8;
  if (def > 2) def = 0;
  return kButtons[type][def];
}

void AfxSetMessageBoxCaption(LPCSTR c) { Caption() = c ? c : ""; }
LPCSTR AfxGetMessageBoxCaption() { return Caption().c_str(); }

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  if (Hook()) return Hook()(hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "错误", uType);
  return AfxDefaultMessageBoxAnswer(uType);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
  return MessageBoxA(nullptr, lpszText, AfxGetMessageBoxCaption(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString s;
  s.LoadString(nIDPrompt);
  return AfxMessageBox(s, nType, nIDHelp);
}

CMessageBoxRecorder::CMessageBoxRecorder() {
  // The lambda holds this, so the recorder must stay at its address while installed. The previous
  // hook is kept but not called meanwhile.
  m_previous = AfxSetMessageBoxHook([this](HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    int answer = AfxDefaultMessageBoxAnswer(uType);
    if (!m_answers.empty()) {
      answer = m_answers.front();
      m_answers.pop_front();
    }
    m_boxes.push_back(Box{hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "", uType, answer});
    return answer;
  });
}

CMessageBoxRecorder::~CMessageBoxRecorder() { AfxSetMessageBoxHook(std::move(m_previous)); }
