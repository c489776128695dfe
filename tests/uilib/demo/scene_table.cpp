/*
 * Links the scenes into a list as their static constructors run, and finds them by name.
 */
#include "scene_table.h"

namespace {
// Constant initialisation sets this null before any scene's constructor runs, whatever the file
// order.
const DemoScene* g_firstScene = nullptr;
}

DemoScene::DemoScene(const char* sceneName, Headless headlessRunner, Desktop desktopRunner)
    : name(sceneName), headless(headlessRunner), desktop(desktopRunner), next(g_firstScene) {
  g_firstScene = this;
}

const DemoScene* DemoScene::First() { return g_firstScene; }

const DemoScene* DemoScene::Find(const std::string& sceneName) {
  for (const DemoScene* scene = g_firstScene; scene; scene = scene->next)
    if (sceneName == scene->name) return scene;
  return nullptr;
}
