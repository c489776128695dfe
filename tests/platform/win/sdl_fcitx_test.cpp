// The fcitx client against a stand-in input method on a private message bus: it answers each
// key later than SDL would have waited, shows a composition and commits a word. Every key is
// answered, the words and compositions come in the order the input method sent them, and a
// bus without the input method leaves the keys to the program.
#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/sdl_fcitx.h"

namespace sdl_fcitx_test {

using win::SdlFcitx;

// A u8 literal is made of char8_t, which neither std::string nor D-Bus accepts. The bytes are the
// same UTF-8, so only the pointer type changes.
const char* Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A message bus of its own: nothing on it but what the test puts there (no service is started
// on demand, so no real input method answers).
class PrivateBus {
 public:
  // Sets up the directory, then the daemon, then the environment. When a step fails, address_
  // stays empty, which is what the tests assert on before they go further.
  PrivateBus() {
    char dir[] = "/tmp/fcitxbusXXXXXX";
    if (!mkdtemp(dir)) return;
    dir_ = dir;
    const std::string config = dir_ + "/bus.conf";
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // out and closed before the daemon is started to read it.
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:dir="
                          << dir_
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                             "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
    // With --fork the daemon goes on running after the command returns, so its process id has to
    // be asked for: pclose only waits for the shell that started it.
    const std::string command = "dbus-daemon --config-file=" + config + " --fork --print-address=1 --print-pid=1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return;
    char line[512];
    if (fgets(line, sizeof line, p)) address_ = std::string(line, strcspn(line, "\n"));
    if (fgets(line, sizeof line, p)) pid_ = atoi(line);
    pclose(p);
    const char* old = getenv("DBUS_SESSION_BUS_ADDRESS");
    if (old) saved_ = old;
    hadOld_ = old != nullptr;
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  }
  ~PrivateBus() {
    // pid_ stays 0 when no process id was read, and kill with 0 would signal the test's own
    // process group.
    if (pid_ > 0) kill(pid_, SIGTERM);
    if (hadOld_)
      setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
  }
  const std::string& address() const { return address_; }

 private:
  std::string dir_, address_, saved_;
  bool hadOld_ = false;
  int pid_ = 0;
};

// The input method: pinyin letters compose (each answered only after kSlowMs), a space commits
// 中文, other keys are not its own.
class StandInFcitx {
 public:
  static constexpr int kSlowMs = 400;  // SDL waits 300 ms
  // Both the path CreateInputContext returns and the path the signals are sent from.
  static constexpr const char* kIc = "/org/freedesktop/portal/inputcontext/7";

  // The name is requested here, on the caller's thread, so once the constructor returns with
  // owned() true the input method is on the bus and a client started afterwards can find it.
  // DO_NOT_QUEUE makes a name already taken fail at once instead of waiting for it.
  explicit StandInFcitx(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection is not shared with other users of libdbus in this process. It has to be
    // registered with the bus by hand, and closed before its last reference is dropped.
    c_ = dbus_connection_open_private(address.c_str(), &error);
    if (c_ && dbus_bus_register(c_, &error))
      owned_ = dbus_bus_request_name(c_, "org.freedesktop.portal.Fcitx", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
               DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    dbus_error_free(&error);
    if (owned_) thread_ = std::thread([this] { Run(); });
  }
  // The thread uses c_ until it ends, so it is joined before the connection is closed. Run sees
  // stop_ after its wait of at most 50 ms and whatever messages it is still handling.
  ~StandInFcitx() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (c_) {
      dbus_connection_close(c_);
      dbus_connection_unref(c_);
    }
  }
  bool owned() const { return owned_; }
  // The methods called on the input context, in order.
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> g(lock_);
    return calls_;
  }

 private:
  // Sends a signal to the one client that called. CommitString carries a single string; any other
  // name carries an array of (text, format) pieces and then the cursor.
  void Signal(const char* sender, const char* name, const std::string& text) {
    DBusMessage* s = dbus_message_new_signal(kIc, "org.fcitx.Fcitx.InputContext1", name);
    dbus_message_set_destination(s, sender);
    DBusMessageIter it;
    dbus_message_iter_init_append(s, &it);
    const char* p = text.c_str();
    if (std::string(name) == "CommitString") {
      dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &p);
    } else {
      DBusMessageIter array, entry;
      dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "(si)", &array);
      // Empty text still sends the array, with no pieces in it, and cursor 0: that is how the end
      // of a composition is told.
      if (!text.empty()) {
        dbus_message_iter_open_container(&array, DBUS_TYPE_STRUCT, nullptr, &entry);
        dbus_int32_t format = 0;
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &p);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_INT32, &format);
        dbus_message_iter_close_container(&array, &entry);
      }
      dbus_message_iter_close_container(&it, &array);
      // The cursor counts bytes and stands at the end of the text, e.g. 2 for "zh".
      dbus_int32_t cursor = static_cast<dbus_int32_t>(text.size());
      dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &cursor);
    }
    dbus_connection_send(c_, s, nullptr);
    dbus_message_unref(s);
  }
  // Signals go out while the call is handled and the reply only at the end, all on one connection.
  // The client therefore gets the composition or word a key caused before the answer on that key,
  // the order the first test expects.
  void Handle(DBusMessage* m) {
    if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_METHOD_CALL) return;
    const std::string method = dbus_message_get_member(m);
    const char* sender = dbus_message_get_sender(m);
    DBusMessage* reply = dbus_message_new_method_return(m);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    if (method == "CreateInputContext") {
      const char* path = kIc;
      dbus_message_iter_append_basic(&it, DBUS_TYPE_OBJECT_PATH, &path);
      DBusMessageIter bytes;
      dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "y", &bytes);
      dbus_message_iter_close_container(&it, &bytes);
    } else if (method == "ProcessKeyEvent") {
      dbus_uint32_t keysym = 0, keycode = 0, state = 0, time = 0;
      dbus_bool_t release = FALSE;
      dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &keysym, DBUS_TYPE_UINT32, &keycode, DBUS_TYPE_UINT32,
                            &state, DBUS_TYPE_BOOLEAN, &release, DBUS_TYPE_UINT32, &time, DBUS_TYPE_INVALID);
      // Stays FALSE for releases, for Return, and for a space with nothing composed.
      dbus_bool_t taken = FALSE;
      if (!release && keysym >= 'a' && keysym <= 'z') {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSlowMs));
        preedit_ += static_cast<char>(keysym);
        Signal(sender, "UpdateFormattedPreedit", preedit_);
        taken = TRUE;
      } else if (!release && keysym == ' ' && !preedit_.empty()) {
        preedit_.clear();
        Signal(sender, "UpdateFormattedPreedit", "");
        Signal(sender, "CommitString", Utf8(u8"中文"));
        taken = TRUE;
      }
      dbus_message_iter_append_basic(&it, DBUS_TYPE_BOOLEAN, &taken);
    } else if (method == "SetCapability") {
      dbus_uint64_t caps = 0;
      dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT64, &caps, DBUS_TYPE_INVALID);
      std::lock_guard<std::mutex> g(lock_);
      calls_.push_back("SetCapability " + std::to_string(caps));
    } else {
      std::lock_guard<std::mutex> g(lock_);
      calls_.push_back(method);
    }
    // Recorded before the reply is sent, so a test that has seen a key's answer also finds the
    // call in Calls(). The lock is taken only here, not during the slow wait above.
    if (method == "ProcessKeyEvent") {
      std::lock_guard<std::mutex> g(lock_);
      calls_.push_back(method);
    }
    if (!dbus_message_get_no_reply(m)) dbus_connection_send(c_, reply, nullptr);
    dbus_message_unref(reply);
  }
  // Waits up to 50 ms for messages, handles all that have arrived, then flushes the replies and
  // signals they queued.
  void Run() {
    while (!stop_) {
      dbus_connection_read_write(c_, 50);
      while (DBusMessage* m = dbus_connection_pop_message(c_)) {
        Handle(m);
        dbus_message_unref(m);
      }
      dbus_connection_flush(c_);
    }
  }

  DBusConnection* c_ = nullptr;
  bool owned_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex lock_;
  std::vector<std::string> calls_;
  std::string preedit_;
};

// The client's events as the test reads them.
class Client {
 public:
  Client() : fcitx_([this] { Woken(); }) {}
  SdlFcitx& operator*() { return fcitx_; }
  SdlFcitx* operator->() { return &fcitx_; }
  // The events until `done` says the last has come (at most 20 s), read as text.
  template <typename Done>
  std::vector<std::string> Until(Done done) {
    // Kept across rounds, so `done` sees everything read so far. When time runs out the partial
    // list is returned, and the test's comparison shows what is missing instead of hanging.
    std::vector<std::string> out;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      for (const SdlFcitx::Event& e : fcitx_.Take()) {
        switch (e.kind) {
          case SdlFcitx::Event::kReady: out.push_back("ready"); break;
          case SdlFcitx::Event::kGone: out.push_back("gone"); break;
          case SdlFcitx::Event::kAnswer:
            out.push_back(std::to_string(e.id) + (e.taken ? " taken" : " not taken"));
            break;
          case SdlFcitx::Event::kCommit: out.push_back("commit " + e.utf8); break;
          case SdlFcitx::Event::kComposition:
            out.push_back("composing " + e.utf8 + " at " + std::to_string(e.cursor));
            break;
        }
      }
      if (done(out)) return out;
      std::unique_lock<std::mutex> g(lock_);
      // wake_ remembers a wake that came between Take and this wait, which a bare notification
      // would lose.
      if (!woken_.wait_until(g, end, [this] { return wake_; })) return out;
      wake_ = false;
    }
  }

 private:
  void Woken() {
    std::lock_guard<std::mutex> g(lock_);
    wake_ = true;
    woken_.notify_all();
  }
  std::mutex lock_;
  std::condition_variable woken_;
  bool wake_ = false;
  // Declared last, so it is built after the lock, condition and flag its callback uses, and
  // destroyed before them.
  SdlFcitx fcitx_;
};

bool Has(const std::vector<std::string>& events, const std::string& e) {
  return std::find(events.begin(), events.end(), e) != events.end();
}

TEST(FcitxClient, KeysAnsweredLateAreAllAnsweredWithTheWordsInOrder) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no message bus started (dbus-daemon)";
  StandInFcitx fcitx(bus.address());
  ASSERT_TRUE(fcitx.owned());
  Client client;
  client->Start("test");
  // Asked at once, before the input context is there: the keys wait for it.
  client->Focus(true);
  client->CursorRect(100, 200, 2, 16);
  const char keys[] = {'z', 'h', 'o', 'n', 'g', ' '};
  uint32_t id = 1;
  for (char k : keys) client->Key(id++, static_cast<uint32_t>(k), 0, 0, false, 0);
  client->Key(id, 0xff0d, 36, 0, false, 0);  // Return
  const std::vector<std::string> events =
      client.Until([](const std::vector<std::string>& e) { return Has(e, "7 not taken"); });
  // Each letter gives the composition so far, then its answer. The space empties the composition
  // (hence two blanks in "composing  at 0"), commits the word and is answered last. Return belongs
  // to the program.
  const std::vector<std::string> expected = {
      "ready",
      "composing z at 1",     "1 taken", "composing zh at 2",   "2 taken", "composing zho at 3", "3 taken",
      "composing zhon at 4",  "4 taken", "composing zhong at 5", "5 taken",
      "composing  at 0",      std::string("commit ") + Utf8(u8"中文"), "6 taken",
      "7 not taken",
  };
  EXPECT_EQ(events, expected);
  // Only the first four calls are compared; the size check keeps the indexing below in range.
  // FocusIn and the cursor's place must arrive before the first key.
  const std::vector<std::string> calls = fcitx.Calls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "SetCapability 18") << "the client shows the composition itself";
  EXPECT_EQ(calls[1], "FocusIn");
  EXPECT_EQ(calls[2], "SetCursorRect");
  EXPECT_EQ(calls[3], "ProcessKeyEvent");
}

TEST(FcitxClient, ABusWithoutTheInputMethodLeavesEveryKeyToTheProgram) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no message bus started (dbus-daemon)";
  Client client;
  client->Start("test");
  client->Key(1, 'a', 38, 0, false, 0);
  const std::vector<std::string> events =
      client.Until([](const std::vector<std::string>& e) { return Has(e, "gone"); });
  EXPECT_EQ(events, (std::vector<std::string>{"gone"}));
}

TEST(FcitxClient, TheCompositionsCursorIsInCharacters) {
  using Piece = SdlFcitx::Piece;
  // The input method counts the cursor in UTF-8 bytes, the event in characters: 中文 is six bytes,
  // so byte 6 in 中文de is character 2. In the highlighted case byte 6 would be the end, character
  // 4, but the cursor goes to the start of the highlighted piece, character 1. With no pieces, -1
  // stays -1.
  const struct {
    std::vector<Piece> pieces;
    int cursorByte;
    const char* text;
    int cursor;
  } cases[] = {
      {{{"xia", 0}}, 3, "xia", 3},
      {{{Utf8(u8"中文"), 0}, {"de", 0}}, 6, Utf8(u8"中文de"), 2},
      // The highlighted piece (being converted) is where the cursor is shown.
      {{{Utf8(u8"中"), 0}, {"wen", 1 << 4}}, 6, Utf8(u8"中wen"), 1},
      {{}, -1, "", -1},
  };
  for (const auto& c : cases) {
    const SdlFcitx::Event e = SdlFcitx::Composition(c.pieces, c.cursorByte);
    EXPECT_EQ(e.utf8, c.text);
    EXPECT_EQ(e.cursor, c.cursor) << c.text;
  }
}

}  // namespace sdl_fcitx_test
