// Test harness for the application framework: runs an application object on the headless
// window system, sends it commands, and answers the dialogs and message boxes that the
// commands bring up, from the test.
//
//   CMyApp app;                       // or the program's own static application object
//   ASSERT_TRUE(apptest::StartApp(&app));
//   apptest::AnswerNextMessageBox(IDNO);
//   apptest::SendCommand(ID_FILE_CLOSE);
//   EXPECT_EQ(apptest::MessageBoxes().Last().answer, IDNO);
//   apptest::StopApp(&app);
#pragma once

#include <functional>

#include "platform/app/app.h"
#include "platform/core/msgbox.h"

namespace apptest {

// Makes sure the window system runs on the headless backend. Safe to call repeatedly.
void InitFramework();

// Makes pApp the application (AfxGetApp), records the command line (AfxWinInit; argv[0] is
// the program name — "taverix" when argv is nullptr), starts a message-box recorder and runs
// InitInstance, then the queue until idle. The result is InitInstance's.
BOOL StartApp(CWinApp* pApp, int argc = 0, char** argv = nullptr);
// Destroys the main window (if any), runs ExitInstance, empties the queue (including a
// WM_QUIT) and ends the message-box recorder. Returns ExitInstance's result.
int StopApp(CWinApp* pApp);

// Runs the queue until nothing is ready, then the application's idle processing
// (OnIdle(0), OnIdle(1) ... until it answers FALSE), then the queue again.
void RunIdle();

// Sends WM_COMMAND(nID) (as from a menu) to pWnd, the main window by default, and runs
// until idle. Returns the message's result.
LRESULT SendCommand(UINT nID, CWnd* pWnd = nullptr);
// Posts it instead and runs until idle: use this when the command opens a modal loop that
// OnNextModal / AnswerNextDialog answers.
void PostCommand(UINT nID, CWnd* pWnd = nullptr);

// When the next modal loop (dialog, menu, message loop of a control) waits for input, calls
// fn with the active window of that moment (the dialog). fn usually ends the loop, e.g. by a
// click or EndDialog; callbacks queue up in order.
void OnNextModal(std::function<void(CWnd* pActive)> fn);
// Ends the next modal dialog as if its button nIDButton were clicked (BN_CLICKED from the
// button as WM_COMMAND to the dialog).
void AnswerNextDialog(int nIDButton);

// Message boxes shown since StartApp (recorded; answered from the queue of answers, else
// with their default button).
CMessageBoxRecorder& MessageBoxes();
void AnswerNextMessageBox(int nID);

}  // namespace apptest
