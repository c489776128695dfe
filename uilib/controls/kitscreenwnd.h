// CScreenWnd: the window as large as the desktop that the colour dialog puts up while the
// user picks a colour anywhere on the screen. It carries the pick cursor as its class cursor and
// hands mouse moves and left presses on to the dialog in the dialog's client coordinates.
//
// The window is layered and never given its layer attributes, so the screen is composed without
// it: the pixels under the cursor stay those of the windows below, which is what is sampled.
#pragma once

#include "platform/app/wnd.h"

class CScreenWnd : public CWnd {
 public:
  CScreenWnd() = default;
  // pTarget gets the forwarded mouse messages.
  BOOL Create(CWnd* pTarget, HCURSOR hCursor);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CWnd* m_pTarget = nullptr;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};
