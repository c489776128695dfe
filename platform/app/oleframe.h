// The frames of in-place activation: the frame a server shows inside a container's window
// (COleIPFrameWnd, and COleDocIPFrameWnd for document servers) and the wrapper the in-place
// frame puts around the container's main frame window (COleCntrFrameWnd) so that the server's
// bars can be placed in it. There is no activation between programs on this platform: a
// program that hosts its own in-place frames creates them, hands them the container's frame
// window with SetContainerFrame and asks for the bars with OnCreateControlBars.
#pragma once

#include "platform/app/frame.h"

class COleIPFrameWnd;

// A frame object over the container's main frame window for as long as an in-place frame is
// active; it does not own the window.
class COleCntrFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(COleCntrFrameWnd)
 public:
  explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame = nullptr);
  ~COleCntrFrameWnd() override;

  COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }
  // The container's window stays when the wrapper goes.
  void PostNcDestroy() override {}

 protected:
  COleIPFrameWnd* m_pInPlaceFrame;
};

class COleIPFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(COleIPFrameWnd)
 public:
  COleIPFrameWnd();
  ~COleIPFrameWnd() override;

  // Called once the frame is active in the container: a frame places its bars in the
  // container's main frame (and document frame, when there is one). TRUE: done.
  virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
  // Wraps the container's main frame window in a COleCntrFrameWnd of this frame (the previous
  // wrapper, when there is one, is detached and deleted) and then asks for the bars.
  BOOL SetContainerFrame(HWND hWndContainerFrame);

  // The wrapper around the container's main frame window, and its document frame (or null).
  CFrameWnd* m_pMainFrame = nullptr;
  CFrameWnd* m_pDocFrame = nullptr;

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class COleDocIPFrameWnd : public COleIPFrameWnd {
  DECLARE_DYNCREATE(COleDocIPFrameWnd)
 public:
  COleDocIPFrameWnd() = default;
};
