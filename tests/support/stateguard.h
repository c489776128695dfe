// Process-wide state the tests may change — globals, installed hooks and providers, stores —
// registered once per layer by the test-support libraries. The support library's main takes a
// snapshot of every registered piece before each test (and before each test suite) and puts
// it back after, so a test never undoes its changes to process-wide state by hand and passes
// alone, in any order and repeated.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The layer a piece of state belongs to. Pieces of higher layers are put back first (their
// objects may lean on those below); within a layer the piece registered last goes first.
enum class Layer { PlatformCore, PlatformGdi, PlatformWin, PlatformApp, PlatformControls, Model, Objects, Uilib, Engine, Test };

class StateGuard {
 public:
  // Puts one snapshot back.
  using Restorer = std::function<void()>;
  // Takes a snapshot of one piece of state.
  using Snapshot = std::function<Restorer()>;

  // Registers a piece of state of the layer being registered (see StateRegistration; a test's
  // own pieces otherwise).
  static void Register(std::string name, Snapshot snapshot);

  // A variable (or a struct of hooks) restored by assignment.
  template <class T>
  static void Track(std::string name, T& var) {
    Register(std::move(name), [&var]() -> Restorer {
      T saved = var;
      return [&var, saved]() { var = saved; };
    });
  }

  // State read and written through a getter and a setter.
  template <class Get, class Set>
  static void TrackAccessors(std::string name, Get get, Set set) {
    Register(std::move(name), [get, set]() -> Restorer {
      auto saved = get();
      return [set, saved]() { set(saved); };
    });
  }

  // A hook installed by a setter that answers the hook it replaces.
  template <class T>
  static void TrackExchange(std::string name, T (*exchange)(T)) {
    Register(std::move(name), [exchange]() -> Restorer {
      T saved = exchange(nullptr);
      exchange(saved);
      return [exchange, saved]() { exchange(saved); };
    });
  }

  // Work done after every test without a snapshot (emptying a queue, forgetting temporary
  // objects): registered like state, run where its restorer would run.
  static void AfterEachTest(std::string name, std::function<void()> cleanup);

  // Snapshots of everything registered, pushed as one level; Restore pops the level and puts
  // it back. Levels nest (test suite, then test).
  static void Save();
  static void Restore();
  // Puts back the snapshots of the current level and keeps the level: a test that runs several
  // cases, each from a fresh start, calls it between them.
  static void Rewind();

  // The registered pieces, lowest layer first, each layer in registration order.
  static std::vector<std::string> Names();
};

// Registers state from a static object (of a support library, with its layer; of a test
// program, without):
//   testsupport::StateRegistration reg(Layer::Model, [] { StateGuard::Track("g_x", g_x); });
struct StateRegistration {
  explicit StateRegistration(void (*registerState)()) : StateRegistration(Layer::Test, registerState) {}
  StateRegistration(Layer layer, void (*registerState)());
};

}  // namespace testsupport
