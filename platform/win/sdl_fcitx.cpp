/*
 * Talks to fcitx over D-Bus from a thread of its own, so that the calling thread never waits for
 * an answer. The public methods queue requests in a state both sides share under one lock and wake
 * the thread through a pipe; Run sends them in order and turns replies and signals into events,
 * which the caller collects with Take after its wake callback has fired. Requests are held back
 * until fcitx has answered with an input context. When the connection fails or ends, the keys
 * still awaiting an answer are answered as not taken and a last kGone follows.
 */
#include "platform/win/sdl_fcitx.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <type_traits>

namespace win {

namespace {

const char kService[] = "org.freedesktop.portal.Fcitx";
const char kInputMethodPath[] = "/org/freedesktop/portal/inputmethod";
const char kInputMethod[] = "org.fcitx.Fcitx.InputMethod1";
const char kInputContext[] = "org.fcitx.Fcitx.InputContext1";
// The client shows the composition itself, and takes it with its formats.
const dbus_uint64_t kCapabilities = (1u << 1) | (1u << 4);
// A piece of the composition in this format is the one highlighted (the part being converted).
const int kHighlight = 1 << 4;

SdlFcitx::Event Make(SdlFcitx::Event::Kind kind, uint32_t id = 0, bool taken = false, const char* utf8 = "") {
  SdlFcitx::Event e;
  e.kind = kind;
  e.id = id;
  e.taken = taken;
  e.utf8 = utf8;
  return e;
}

// Counts the characters that begin in the first `bytes` bytes by skipping UTF-8 continuation bytes
// (10xxxxxx). For "中a" (E4 B8 AD 61) 3 bytes give 1 and 4 give 2; an offset inside a character
// counts that character too, and one past the end counts the whole text.
int Utf8Chars(const std::string& s, size_t bytes) {
  int n = 0;
  for (size_t i = 0; i < bytes && i < s.size(); i++) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) n++;
  }
  return n;
}

}  // namespace

// `lock` guards requests, events and stop. `wake` and `pipe` need no lock, as they are set before
// the thread starts and the pipe is closed only after it has been joined.
struct SdlFcitx::Shared {
  std::function<void()> wake;
  std::mutex lock;
  std::vector<Request> requests;
  std::vector<Event> events;
  bool stop = false;
  int pipe[2] = {-1, -1};  // writing to [1] wakes the client's thread

  void Post(Event e) {
    {
      std::lock_guard<std::mutex> g(lock);
      events.push_back(std::move(e));
    }
    // Called with the lock released, so a callback that calls Take at once does not deadlock. It
    // runs on the thread that posts, mostly the client's own.
    if (wake) wake();
  }
  void Poke() const {
    if (pipe[1] < 0) return;
    const char c = 0;
    // The result can be ignored: the pipe does not block, and a write fails for want of room only
    // when unread bytes are there to wake the thread anyway.
    [[maybe_unused]] const ssize_t n = write(pipe[1], &c, 1);
  }
};

bool SdlFcitx::Wanted() {
  const char* module = getenv("SDL_IM_MODULE");
  // When set, this variable decides alone, even if empty: "ibus" here means false whatever
  // XMODIFIERS says. It must match exactly, while XMODIFIERS is only searched, so "@im=fcitx5"
  // counts as well.
  if (module) return strcmp(module, "fcitx") == 0;
  const char* modifiers = getenv("XMODIFIERS");
  return modifiers && strstr(modifiers, "@im=fcitx") != nullptr;
}

SdlFcitx::SdlFcitx(std::function<void()> wake) : shared_(std::make_shared<Shared>()) {
  shared_->wake = std::move(wake);
}

SdlFcitx::~SdlFcitx() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> g(shared_->lock);
      shared_->stop = true;
    }
    // The thread may be asleep in poll without a time limit and sees `stop` only after a wake-up.
    // The pipe must stay open until the join, since the thread still polls its reading end.
    shared_->Poke();
    thread_.join();
  }
  for (int& fd : shared_->pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void SdlFcitx::Start(const std::string& program) {
  // A thread that ended by itself after kGone remains joinable, so the client runs at most once;
  // only a failed pipe leaves Start free to be tried again.
  if (thread_.joinable()) return;
  if (pipe2(shared_->pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    shared_->Post(Make(Event::kGone));
    return;
  }
  // The bus library is used by SDL on the UI thread as well.
  dbus_threads_init_default();
  // The bus named in the environment now (the bus library reads it only once in a process).
  const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
  // The thread gets its own reference to the shared state and copies of both strings, so it
  // touches neither this object nor the environment.
  thread_ = std::thread(&SdlFcitx::Run, shared_, program, std::string(address ? address : ""));
}

void SdlFcitx::Ask(const Request& r) {
  {
    std::lock_guard<std::mutex> g(shared_->lock);
    shared_->requests.push_back(r);
  }
  // Only after the request is queued, so that the woken thread finds it.
  shared_->Poke();
}

void SdlFcitx::Key(uint32_t id, uint32_t keysym, uint32_t keycode, uint32_t state, bool release, uint32_t time) {
  Request r;
  r.kind = Request::kKey;
  r.id = id;
  r.a = keysym;
  r.b = keycode;
  r.c = state;
  r.d = release ? 1 : 0;
  r.e = time;
  Ask(r);
}

void SdlFcitx::Focus(bool in) {
  Request r;
  r.kind = in ? Request::kFocusIn : Request::kFocusOut;
  Ask(r);
}

void SdlFcitx::Reset() {
  Request r;
  r.kind = Request::kReset;
  Ask(r);
}

void SdlFcitx::CursorRect(int x, int y, int w, int h) {
  Request r;
  r.kind = Request::kCursorRect;
  r.a = static_cast<uint32_t>(x);
  r.b = static_cast<uint32_t>(y);
  r.c = static_cast<uint32_t>(w);
  r.d = static_cast<uint32_t>(h);
  Ask(r);
}

std::vector<SdlFcitx::Event> SdlFcitx::Take() {
  std::vector<Event> out;
  std::lock_guard<std::mutex> g(shared_->lock);
  out.swap(shared_->events);
  return out;
}

// Joins the pieces into one text and gives the cursor in characters, where fcitx counts bytes. The
// start of the first highlighted piece takes precedence: "你" plain and "hao" highlighted give
// cursor 1 whatever `cursorByte` says. Without a highlight, byte 3 of "你hao" also gives 1, and a
// negative offset gives -1.
SdlFcitx::Event SdlFcitx::Composition(const std::vector<Piece>& pieces, int cursorByte) {
  Event e;
  e.kind = Event::kComposition;
  int highlight = -1;
  for (const Piece& p : pieces) {
    if ((p.format & kHighlight) && highlight < 0) highlight = Utf8Chars(e.utf8, e.utf8.size());
    e.utf8 += p.text;
  }
  if (highlight >= 0)
    e.cursor = highlight;
  else
    e.cursor = cursorByte < 0 ? -1 : Utf8Chars(e.utf8, static_cast<size_t>(cursorByte));
  return e;
}

namespace {

// One connection to the bus, used by the client's thread only.
class Connection {
 public:
  // Takes over the caller's reference to a private connection, which has to be closed before it is
  // released; null is allowed and makes the destructor do nothing.
  explicit Connection(DBusConnection* c) : c_(c) {}
  ~Connection() {
    if (!c_) return;
    if (!ic_.empty()) {
      Call("DestroyIC", nullptr);
      // Sending only queues the message; without the flush, closing could discard it.
      dbus_connection_flush(c_);
    }
    dbus_connection_close(c_);
    dbus_connection_unref(c_);
  }
  DBusConnection* get() const { return c_; }
  const std::string& ic() const { return ic_; }
  void SetIc(const std::string& path) { ic_ = path; }

  // A method of the input context with no answer awaited; `append` adds its arguments.
  template <typename Append>
  void Call(const char* method, Append append) {
    // Needs a context path, as the library does not accept an empty one. The destructor checks for
    // it, and Run takes requests from the queue only once it is set.
    DBusMessage* m = dbus_message_new_method_call(kService, ic_.c_str(), kInputContext, method);
    if (!m) return;
    DBusMessageIter it;
    dbus_message_iter_init_append(m, &it);
    if constexpr (!std::is_same_v<Append, std::nullptr_t>) append(&it);
    dbus_message_set_no_reply(m, TRUE);
    dbus_connection_send(c_, m, nullptr);
    dbus_message_unref(m);
  }

 private:
  DBusConnection* c_;
  std::string ic_;
};

void AppendU32(DBusMessageIter* it, uint32_t v) {
  dbus_uint32_t x = v;
  dbus_message_iter_append_basic(it, DBUS_TYPE_UINT32, &x);
}
// Undoes the cast in CursorRect: -5 travels as 4294967291 and is -5 again here.
void AppendI32(DBusMessageIter* it, uint32_t v) {
  dbus_int32_t x = static_cast<dbus_int32_t>(v);
  dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &x);
}

}  // namespace

void SdlFcitx::Run(std::shared_ptr<Shared> shared, std::string program, std::string address) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* c = nullptr;
  // A connection opened by address must be registered with the bus before it can be used there;
  // dbus_bus_get_private does that itself. If registering fails the connection is released here,
  // because `bus` then receives only null.
  if (address.empty()) {
    c = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  } else if ((c = dbus_connection_open_private(address.c_str(), &error)) && !dbus_bus_register(c, &error)) {
    dbus_connection_close(c);
    dbus_connection_unref(c);
    c = nullptr;
  }
  dbus_error_free(&error);
  Connection bus(c);
  std::map<dbus_uint32_t, uint32_t> keys;  // the serial of each key asked about → its number
  // The answers go out before kGone, so no key already sent to fcitx stays waiting for a reply
  // that cannot come.
  auto gone = [&] {
    for (const auto& [serial, id] : keys) shared->Post(Make(Event::kAnswer, id));
    keys.clear();
    shared->Post(Make(Event::kGone));
  };
  if (!bus.get()) {
    gone();
    return;
  }
  // By default the library ends the whole process when a connection from dbus_bus_get_private is
  // lost.
  dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);

  // The input context is asked for; its answer comes in the loop like any other.
  dbus_uint32_t createSerial = 0;
  if (DBusMessage* m = dbus_message_new_method_call(kService, kInputMethodPath, kInputMethod, "CreateInputContext")) {
    DBusMessageIter it, array, entry;
    dbus_message_iter_init_append(m, &it);
    // The argument is an array of string pairs, here with the single pair "program" and the
    // program's name.
    dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "(ss)", &array);
    dbus_message_iter_open_container(&array, DBUS_TYPE_STRUCT, nullptr, &entry);
    const char* key = "program";
    const char* value = program.c_str();
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &value);
    dbus_message_iter_close_container(&array, &entry);
    dbus_message_iter_close_container(&it, &array);
    dbus_connection_send(bus.get(), m, &createSerial);
    dbus_message_unref(m);
  }
  // D-Bus serials are never 0, so 0 means that the call was not sent.
  if (!createSerial) {
    gone();
    return;
  }

  auto sendRequests = [&](std::vector<Request>& requests) {
    for (const Request& r : requests) {
      switch (r.kind) {
        case Request::kFocusIn: bus.Call("FocusIn", nullptr); break;
        case Request::kFocusOut: bus.Call("FocusOut", nullptr); break;
        case Request::kReset: bus.Call("Reset", nullptr); break;
        case Request::kCursorRect:
          bus.Call("SetCursorRect", [&](DBusMessageIter* it) {
            AppendI32(it, r.a);
            AppendI32(it, r.b);
            AppendI32(it, r.c);
            AppendI32(it, r.d);
          });
          break;
        case Request::kKey: {
          // Unlike the methods sent through Call, this one wants a reply; its serial is kept in
          // `keys` to find the key again.
          DBusMessage* m = dbus_message_new_method_call(kService, bus.ic().c_str(), kInputContext, "ProcessKeyEvent");
          dbus_uint32_t serial = 0;
          if (m) {
            DBusMessageIter it;
            dbus_message_iter_init_append(m, &it);
            AppendU32(&it, r.a);
            AppendU32(&it, r.b);
            AppendU32(&it, r.c);
            dbus_bool_t release = r.d ? TRUE : FALSE;
            dbus_message_iter_append_basic(&it, DBUS_TYPE_BOOLEAN, &release);
            AppendU32(&it, r.e);
            // No time limit: the answer is awaited by the backend, not here.
            if (!dbus_connection_send(bus.get(), m, &serial)) serial = 0;
            dbus_message_unref(m);
          }
          // A key that could not be sent is answered at once as not taken, so it does not hold up
          // the keys behind it.
          if (serial)
            keys[serial] = r.id;
          else
            shared->Post(Make(Event::kAnswer, r.id));
          break;
        }
      }
    }
    requests.clear();
  };

  // Handles one message; false when the connection ended.
  auto handle = [&](DBusMessage* m) -> bool {
    const int type = dbus_message_get_type(m);
    if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
      // The library itself puts this signal in the queue when the connection drops.
      if (dbus_message_is_signal(m, DBUS_INTERFACE_LOCAL, "Disconnected")) return false;
      const char* path = dbus_message_get_path(m);
      // Signals that come before the context exists, or belong to another one, are ignored.
      if (bus.ic().empty() || !path || bus.ic() != path) return true;
      DBusMessageIter it;
      if (dbus_message_is_signal(m, kInputContext, "CommitString")) {
        const char* text = nullptr;
        if (dbus_message_iter_init(m, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) {
          dbus_message_iter_get_basic(&it, &text);
          if (text && *text) shared->Post(Make(Event::kCommit, 0, false, text));
        }
      } else if (dbus_message_is_signal(m, kInputContext, "UpdateFormattedPreedit")) {
        std::vector<Piece> pieces;
        // Stays -1, no cursor, when the message carries none.
        dbus_int32_t cursor = -1;
        if (dbus_message_iter_init(m, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
          DBusMessageIter array;
          dbus_message_iter_recurse(&it, &array);
          while (dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_STRUCT) {
            DBusMessageIter entry;
            dbus_message_iter_recurse(&array, &entry);
            Piece p;
            if (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_STRING) {
              const char* s = nullptr;
              dbus_message_iter_get_basic(&entry, &s);
              if (s) p.text = s;
              dbus_message_iter_next(&entry);
            }
            if (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_INT32) {
              dbus_int32_t f = 0;
              dbus_message_iter_get_basic(&entry, &f);
              p.format = f;
            }
            pieces.push_back(std::move(p));
            dbus_message_iter_next(&array);
          }
          if (dbus_message_iter_next(&it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_INT32)
            dbus_message_iter_get_basic(&it, &cursor);
        }
        // Posted even without any pieces: the empty text tells the program that the composition is
        // gone, whereas an empty commit is dropped above.
        shared->Post(Composition(pieces, cursor));
      }
      return true;
    }
    if (type != DBUS_MESSAGE_TYPE_METHOD_RETURN && type != DBUS_MESSAGE_TYPE_ERROR) return true;
    const dbus_uint32_t serial = dbus_message_get_reply_serial(m);
    if (serial == createSerial) {
      createSerial = 0;
      const char* path = nullptr;
      DBusMessageIter it;
      if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN && dbus_message_iter_init(m, &it) &&
          dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_OBJECT_PATH)
        dbus_message_iter_get_basic(&it, &path);
      // An error, or a reply without a path, means there will be no context, and the client gives
      // up as if the connection had ended.
      if (!path) return false;
      // From here on the loop lets the waiting requests through. The match rule and the
      // capabilities are queued first, so they reach the bus ahead of those requests.
      bus.SetIc(path);
      const std::string rule =
          std::string("type='signal',interface='") + kInputContext + "',path='" + path + "'";
      dbus_bus_add_match(bus.get(), rule.c_str(), nullptr);  // without an error: not awaited
      bus.Call("SetCapability", [](DBusMessageIter* it) {
        dbus_uint64_t caps = kCapabilities;
        dbus_message_iter_append_basic(it, DBUS_TYPE_UINT64, &caps);
      });
      shared->Post(Make(Event::kReady));
      return true;
    }
    auto k = keys.find(serial);
    if (k == keys.end()) return true;
    // An error reply or an unexpected type leaves the key not taken, so it goes on to the program.
    dbus_bool_t taken = FALSE;
    DBusMessageIter it;
    if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN && dbus_message_iter_init(m, &it) &&
        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_BOOLEAN)
      dbus_message_iter_get_basic(&it, &taken);
    shared->Post(Make(Event::kAnswer, k->second, taken == TRUE));
    keys.erase(k);
    return true;
  };

  int fd = -1;
  dbus_connection_get_unix_fd(bus.get(), &fd);
  std::vector<Request> requests;
  for (;;) {
    {
      std::lock_guard<std::mutex> g(shared->lock);
      // Leaving destroys `bus`, which ends the input context and closes the connection; no kGone
      // is posted, as the owner is already being destroyed.
      if (shared->stop) return;
      // What was asked before the input context was there waits for it.
      if (!bus.ic().empty()) requests.swap(shared->requests);
    }
    // Works on the swapped-out list without the lock, so a slow bus does not hold up the thread
    // that asks.
    sendRequests(requests);
    dbus_connection_flush(bus.get());
    // Empties the library's queue before sleeping: messages already read in, perhaps during the
    // flush, no longer make the descriptor readable, and poll would not wake for them.
    while (DBusMessage* m = dbus_connection_pop_message(bus.get())) {
      const bool alive = handle(m);
      dbus_message_unref(m);
      if (!alive) {
        gone();
        return;
      }
    }
    // The input context just came: what waited for it is sent before anything else.
    {
      std::lock_guard<std::mutex> g(shared->lock);
      // Their wake-up bytes may have been drained on an earlier pass, while the context was still
      // missing, so poll could sleep with the requests unsent.
      if (!bus.ic().empty() && !shared->requests.empty()) continue;
    }
    pollfd fds[2] = {{fd, POLLIN, 0}, {shared->pipe[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) {
      gone();
      return;
    }
    if (fds[1].revents & POLLIN) {
      char buffer[64];
      // Reads until the non-blocking pipe is empty; many wake-ups merge into one pass, which takes
      // all requests together.
      while (read(shared->pipe[0], buffer, sizeof buffer) > 0) {
      }
    }
    // Reads what has arrived without waiting; the next pass pops it. Hang-up and error count too,
    // because it is by reading that the library notices the end of the connection.
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !dbus_connection_read_write(bus.get(), 0)) {
      gone();
      return;
    }
  }
}

}  // namespace win
