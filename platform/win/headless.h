// The headless backend: the virtual screen lives in memory, the clock only moves when a test
// advances it, and input comes from the driver functions below. It is the backend of the tests
// and of runs without a display (TAVERIX_BACKEND=headless).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/types.h"

// Makes sure the window system runs on the headless backend (calls AfxInitWindowSystem with
// the headless choice when nothing is running yet). FALSE when another backend already runs.
BOOL HeadlessInit();
// Size of the virtual screen (default 1280 x 1024); windows stay where they are.
void HeadlessSetScreenSize(int cx, int cy);
// Bits per pixel the display's DCs answer (default 32; 0 puts the default back). The virtual
// screen keeps 32-bit pixels: this only plays a display of another depth to the program.
void HeadlessSetScreenBitsPerPixel(int bits);

// ---- Clock ---------------------------------------------------------------------------------------
// Milliseconds of the virtual clock (starts at 1000).
ULONGLONG HeadlessNow();
// Moves the clock forward; timers, hover and the caret see the new time at the next message
// retrieval. Does not run the queue.
void HeadlessAdvanceClock(DWORD ms);
// Moves the clock in steps of at most `step` ms and runs the queue until idle after each step,
// so that timers fire as they would in real time.
void HeadlessAdvanceAndRun(DWORD ms, DWORD step = 10);

// ---- Windows ---------------------------------------------------------------------------------------
// The step of the default position's cascade: a top-level window made at the default position
// lies one caption lower and further right than the one made before it (eight steps, then the
// corner again). A test that puts the step back leaves the next test's windows where a run of
// that test alone would put them.
int HeadlessDefaultPositionStep();
void HeadlessSetDefaultPositionStep(int step);

// ---- Input (screen coordinates) --------------------------------------------------------------
void HeadlessMouseMove(int x, int y);
// button: 0 left, 1 right, 2 middle, 3 X1, 4 X2.
void HeadlessMouseDown(int x, int y, int button = 0);
void HeadlessMouseUp(int x, int y, int button = 0);
// Down and up at the point (after moving there).
void HeadlessClick(int x, int y, int button = 0);
void HeadlessWheel(int x, int y, int delta, bool horizontal = false);
void HeadlessKeyDown(UINT vk, bool extended = false);
void HeadlessKeyUp(UINT vk, bool extended = false);
void HeadlessKeyPress(UINT vk);  // down and up
// Text in GBK; every byte becomes a WM_CHAR for the focus window.
void HeadlessType(const char* gbk);
void HeadlessCloseRequest(HWND topLevel);
// Every key and mouse button up again, without messages (a test starting afresh).
void HeadlessReleaseAllKeys();

// ---- Running the queue -------------------------------------------------------------------------------
// Retrieves and dispatches (TranslateMessage + DispatchMessage) everything that is ready:
// posted messages, input, paints and due timers, until nothing is left. Returns the number of
// messages dispatched. A WM_QUIT found stays in the queue and ends the run.
int HeadlessRunUntilIdle();
// Whether WM_QUIT is waiting in the queue; *exitCode gets its wParam.
bool HeadlessQuitPending(int* exitCode = nullptr);
// Takes WM_QUIT out of the queue (so a following test starts clean).
void HeadlessClearQueue();

// ---- Modal loops -----------------------------------------------------------------------------------
// A callback run when a message loop (any nesting level) waits for input and nothing else is
// ready: scripts answer modal dialogs, menus and drag loops this way. Callbacks run in order,
// one per idle wait; `depth` is the number of nested GetMessage calls at that moment.
void HeadlessOnIdle(std::function<void(int depth)> callback);
int HeadlessPendingIdleCallbacks();
// A message loop that would wait with nothing ready and no callback left fails the wait:
// GetMessage then returns -1 instead of hanging the test.
// Runs input steps the way a person gives them: the first now, each following one when the
// program waits for input again (inside modal and drag loops too), then the queue until idle.
// Steps a loop did not wait for (it ended early) reach the windows as ordinary input.
void HeadlessRunSteps(std::vector<std::function<void()>> steps);

// ---- Pixels ---------------------------------------------------------------------------------------------
// Pixel of the composed screen (0x00RRGGBB as COLORREF: RGB order) at a screen point.
COLORREF HeadlessScreenPixel(int x, int y);
// Pixel of a window's backing surface at window coordinates (non-client included).
COLORREF HeadlessWindowPixel(HWND hwnd, int x, int y);
// PNG of the whole screen or of one window (with its frame); FALSE on failure.
BOOL HeadlessSaveScreenPng(const char* path);
BOOL HeadlessSaveWindowPng(HWND hwnd, const char* path);
// The cursor the backend was last told to show, and the caret rectangle it was told about.
HCURSOR HeadlessShownCursor();
RECT HeadlessCaretRect();
// The input method's composition the default window procedure shows at the caret (GBK).
std::string HeadlessCompositionShown();
// Whether the backend types the text of printable keys itself, as a desktop's text input does
// (default: no, TranslateMessage makes every character).
void HeadlessSetTypesText(bool types);
// Number of MessageBeep calls so far.
int HeadlessBeepCount();
