// The fcitx input method, spoken to over the session message bus on a thread of its own.
//
// SDL can ask fcitx about every key itself, but it waits at most 300 ms for each answer and
// then takes the key as typed, past the input method, which still gets the key: on a busy
// machine pinyin letters came out as Latin ones ("中文eshi" for 中文测试). Here nothing waits:
// a key is sent and its answer comes back as an event, with the words fcitx commits and the
// composition it shows, in the order fcitx sent them; the backend holds the key's events until
// then (SdlImeKeyQueue).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace win {

class SdlFcitx {
 public:
  struct Event {
    enum Kind {
      kReady,        // the input context is there: keys can be asked about
      kGone,         // no input method, or it went away: keys are the program's
      kAnswer,       // key `id` was taken by the input method, or not
      kCommit,       // the input method typed `utf8`
      kComposition,  // the composition is now `utf8`, its cursor at `cursor` characters
    } kind = kReady;
    uint32_t id = 0;
    bool taken = false;
    std::string utf8;
    int cursor = 0;
  };

  // Whether the desktop asks for fcitx, as SDL would decide it (SDL_IM_MODULE, XMODIFIERS).
  static bool Wanted();

  // `wake` is called on the client's thread when events are waiting in Take().
  explicit SdlFcitx(std::function<void()> wake);
  ~SdlFcitx();
  SdlFcitx(const SdlFcitx&) = delete;
  SdlFcitx& operator=(const SdlFcitx&) = delete;

  // Connects and creates the input context of `program`; what is asked before it is there is
  // sent once it is.
  void Start(const std::string& program);
  void Key(uint32_t id, uint32_t keysym, uint32_t keycode, uint32_t state, bool release, uint32_t time);
  void Focus(bool in);
  void Reset();
  // The caret, in the desktop's screen coordinates.
  void CursorRect(int x, int y, int w, int h);
  // The events that came since the last call, in order.
  std::vector<Event> Take();

  // The composition of an UpdateFormattedPreedit signal: its pieces joined, and its cursor in
  // characters (the start of the highlighted piece when there is one, else the cursor byte's
  // character; -1 for none).
  struct Piece {
    std::string text;
    int format = 0;
  };
  static Event Composition(const std::vector<Piece>& pieces, int cursorByte);

 private:
  struct Request {
    enum Kind { kKey, kFocusIn, kFocusOut, kReset, kCursorRect } kind = kKey;
    uint32_t id = 0;
    uint32_t a = 0, b = 0, c = 0, d = 0, e = 0;
  };
  struct Shared;
  void Ask(const Request& r);
  static void Run(std::shared_ptr<Shared> shared, std::string program, std::string address);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace win
