// The demo's recorder of what reaches a frame: WM_COMMAND, WM_SYSCOMMAND and the registered
// messages it is told to watch, with their parameters and whether each was sent or posted,
// and the accessibility events the library announces (NotifyWinEvent). A message counts as
// posted when it is the one the message loop is dispatching (DemoPump, or the desktop loop's
// filter calling NoteQueueMessage); a message sent from inside another's handling is not.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"

struct DemoRecord {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool posted = false;
  std::string name;
};

class CDemoRecorder {
 public:
  std::vector<DemoRecord> records;
  bool print = false;

  CDemoRecorder() { Current() = this; }
  ~CDemoRecorder() {
    if (Current() == this) Current() = nullptr;
    if (m_bWinEvents) g_KitGlobalData.pfnNotifyWinEvent = m_pfnPreviousWinEvent;
  }
  CDemoRecorder(const CDemoRecorder&) = delete;
  CDemoRecorder& operator=(const CDemoRecorder&) = delete;

  void Watch(UINT message, const char* name) { watched[message] = name; }

  // Called first by the frame's window procedure; records what it watches.
  void Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string name;
    if (message == WM_COMMAND)
      name = "WM_COMMAND";
    else if (message == WM_SYSCOMMAND)
      name = "WM_SYSCOMMAND";
    else if (watched.count(message))
      name = watched[message];
    else
      return;
    const MSG* pQueued = QueueMessage();
    const bool posted = pQueued != nullptr && pQueued->hwnd == hWnd && pQueued->message == message &&
                        pQueued->wParam == wParam && pQueued->lParam == lParam;
    records.push_back({message, wParam, lParam, posted, name});
    if (print) {
      printf("frame received: %s %lu lParam %s, %s\n", name.c_str(), (unsigned long)wParam,
             lParam == 0 ? "0" : "element", posted ? "posted" : "sent");
      fflush(stdout);
    }
  }

  // The accessibility events, recorded through the global data's entry point until the
  // recorder goes.
  void RecordWinEvents() {
    if (!m_bWinEvents) m_pfnPreviousWinEvent = g_KitGlobalData.pfnNotifyWinEvent;
    m_bWinEvents = true;
    g_KitGlobalData.pfnNotifyWinEvent = &CDemoRecorder::OnWinEvent;
  }
  std::vector<DWORD> winEvents;

  // Dispatches what the queue holds, marking each message as the one being dispatched.
  static int Pump() {
    int n = 0;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage((int)msg.wParam);
        break;
      }
      NoteQueueMessage(msg);
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
      QueueMessage() = nullptr;
      ++n;
    }
    return n;
  }
  // For the desktop loop's filter: the message about to be dispatched. Answers false.
  static bool NoteQueueMessage(const MSG& msg) {
    static MSG copy;
    copy = msg;
    QueueMessage() = &copy;
    return false;
  }

 private:
  std::map<UINT, std::string> watched;
  bool m_bWinEvents = false;
  KIT_NOTIFYWINEVENT m_pfnPreviousWinEvent = nullptr;

  static CDemoRecorder*& Current() {
    static CDemoRecorder* recorder = nullptr;
    return recorder;
  }
  static const MSG*& QueueMessage() {
    static const MSG* queued = nullptr;
    return queued;
  }
  static BOOL WINAPI OnWinEvent(DWORD event, HWND, LONG, LONG) {
    if (Current() != nullptr) Current()->winEvents.push_back(event);
    return TRUE;
  }
};
