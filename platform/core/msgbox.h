// Message boxes. Every box of the system goes through one hook: the window layer installs
// one that shows a real dialog; tests install a recorder that answers from a script. With
// no hook installed a box answers as if its default button were pressed.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/types.h"

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9

// The hook gets the owner window, text and caption (GBK) and flags, and returns the id of
// the button pressed.
using MessageBoxHook = std::function<int(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)>;

// Installs a hook and returns the previous one.
MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook);
// The answer a box gives without a hook: its default button.
int AfxDefaultMessageBoxAnswer(UINT uType);
// The caption used by AfxMessageBox (the application's name once the framework sets it).
void AfxSetMessageBoxCaption(LPCSTR lpszCaption);
LPCSTR AfxGetMessageBoxCaption();

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
#define MessageBox MessageBoxA
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Test support: while it lives, records every message box (owner, text, caption, flags, the
// answer given) and answers each from a queue of scripted answers; with the queue empty a
// box answers with its default button. The previous hook is restored on destruction, so
// recorders nest (destroy them in reverse order of creation).
class CMessageBoxRecorder {
 public:
  struct Box {
    HWND hWnd;
    std::string text;     // GBK
    std::string caption;  // GBK
    UINT type;
    int answer;
  };

  CMessageBoxRecorder();
  ~CMessageBoxRecorder();
  CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
  CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

  // The next box without a scripted answer yet answers nID.
  void QueueAnswer(int nID) { m_answers.push_back(nID); }
  const std::vector<Box>& Boxes() const { return m_boxes; }
  size_t Count() const { return m_boxes.size(); }
  // The most recent box; the recorder must have seen one.
  const Box& Last() const { return m_boxes.back(); }
  // Scripted answers that no box has used yet.
  size_t PendingAnswers() const { return m_answers.size(); }
  void Clear() { m_boxes.clear(); }

 private:
  std::vector<Box> m_boxes;
  std::deque<int> m_answers;
  MessageBoxHook m_previous;
};
