// The demo's scenes beyond the built-in layout and drag scenes. Each scene file registers
// itself with one DEMO_SCENE line, so adding a scene touches no shared list in the program:
//
//   DEMO_SCENE(menus, RunMenuSceneHeadless, RunMenuSceneDesktop);
//
// The headless runner takes the output folder and returns 1 when a check fails; the desktop
// runner shows the scene for the given seconds and writes the composed screen to the shot file.
#pragma once

#include <string>

struct DemoScene {
  using Headless = int (*)(const std::string& outDir);
  using Desktop = int (*)(int seconds, const std::string& shot);
  DemoScene(const char* name, Headless headless, Desktop desktop);

  const char* name;
  Headless headless;
  Desktop desktop;
  const DemoScene* next;

  // The registered scenes, newest registration first.
  static const DemoScene* First();
  static const DemoScene* Find(const std::string& name);
};

#define DEMO_SCENE(name, headless, desktop) \
  static const DemoScene g_demoScene_##name(#name, headless, desktop)
