/*
 * Keeps a list of named snapshot functions sorted by layer, and a stack of levels of restorers.
 * Save calls the snapshots in list order and pushes what they return; Restore pops the top level
 * and runs it backwards. A registration takes its layer from g_registering, which
 * StateRegistration sets while its callback runs.
 */
#include "tests/support/stateguard.h"

#include <algorithm>

namespace testsupport {
namespace {

struct Piece {
  Layer layer;
  std::string name;
  StateGuard::Snapshot snapshot;
};

Layer g_registering = Layer::Test;

// Built on first call, so static StateRegistration objects of other sources can register whatever
// the order of static initialisation.
std::vector<Piece>& Pieces() {
  static std::vector<Piece> pieces;
  return pieces;
}

std::vector<std::vector<StateGuard::Restorer>>& Levels() {
  static std::vector<std::vector<StateGuard::Restorer>> levels;
  return levels;
}

}  // namespace

void StateGuard::Register(std::string name, Snapshot snapshot) {
  auto& pieces = Pieces();
  // Finds the place after the last piece of the same layer, which keeps registration order within
  // a layer.
  auto at = std::upper_bound(pieces.begin(), pieces.end(), g_registering,
                             [](Layer layer, const Piece& p) { return layer < p.layer; });
  pieces.insert(at, Piece{g_registering, std::move(name), std::move(snapshot)});
}

StateRegistration::StateRegistration(Layer layer, void (*registerState)()) {
  const Layer outer = g_registering;
  g_registering = layer;
  registerState();
  g_registering = outer;
}

void StateGuard::AfterEachTest(std::string name, std::function<void()> cleanup) {
  Register(std::move(name), [cleanup]() -> Restorer { return cleanup; });
}

void StateGuard::Save() {
  std::vector<Restorer> level;
  level.reserve(Pieces().size());
  for (const Piece& p : Pieces()) level.push_back(p.snapshot());
  Levels().push_back(std::move(level));
}

void StateGuard::Restore() {
  if (Levels().empty()) return;
  std::vector<Restorer> level = std::move(Levels().back());
  Levels().pop_back();
  for (auto it = level.rbegin(); it != level.rend(); ++it) (*it)();
}

void StateGuard::Rewind() {
  Restore();
  Save();
}

std::vector<std::string> StateGuard::Names() {
  std::vector<std::string> names;
  for (const Piece& p : Pieces()) names.push_back(p.name);
  return names;
}

}  // namespace testsupport
