/*
 * Checks module handles and entry-point lookup over a registry that other layers fill: a library
 * can be loaded once an entry is registered under its name, and is missing again when the entry is
 * withdrawn. Registrations and load counts last for the whole process, so each test removes what
 * it registered.
 */
#include <gtest/gtest.h>

#include "platform/core/module.h"

namespace module_test {

namespace {

// Counts calls, to prove that the pointer looked up really reaches FakeAlphaBlend.
int g_calls = 0;
INT_PTR WINAPI FakeAlphaBlend() { return ++g_calls; }

TEST(ModuleTest, EntryPointsResolveOnlyOnceALayerRegisteredThem) {
  // Nothing registered yet: the library is missing and callers fall back.
  EXPECT_EQ(LoadLibraryA("msimg32.dll"), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);

  AfxRegisterProcAddress("MSIMG32.DLL", "AlphaBlend", FakeAlphaBlend);
  HMODULE h = LoadLibraryA("msimg32.dll");
  ASSERT_NE(h, nullptr);
  // Old callers treat handles up to 32 as error codes.
  EXPECT_GT((ULONG_PTR)h, 32u);
  EXPECT_EQ(LoadLibraryA("C:\\WINDOWS\\system32\\MsImg32"), h);  // any spelling, one module
  // Asking for the handle adds no load, so two frees are enough below.
  EXPECT_EQ(GetModuleHandleA("msimg32"), h);

  FARPROC p = GetProcAddress(h, "AlphaBlend");
  ASSERT_NE(p, nullptr);
  g_calls = 0;
  EXPECT_EQ(p(), 1);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(h, "TransparentBlt"), nullptr);  // not registered
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(h, "alphablend"), nullptr);  // entry names are exact
  // Lookup by ordinal finds nothing either.
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCEA(1)), nullptr);

  // Two loads, two frees; then the module is gone and its handle stale.
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(GetModuleHandleA("msimg32.dll"), h);
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(GetModuleHandleA("msimg32.dll"), nullptr);
  EXPECT_EQ(GetProcAddress(h, "AlphaBlend"), nullptr);
  EXPECT_FALSE(FreeLibrary(h));

  // A null function withdraws the entry, and with it the library.
  AfxRegisterProcAddress("msimg32", "AlphaBlend", nullptr);
  EXPECT_EQ(LoadLibraryA("msimg32.dll"), nullptr);
}

TEST(ModuleTest, ThemeAndCompositionLibrariesAreAbsentAndUser32IsAlwaysThere) {
  for (const char* name : {"UxTheme.dll", "dwmapi.dll", "nosuch.dll", ""}) {
    EXPECT_EQ(LoadLibraryA(name), nullptr) << name;
    EXPECT_EQ(GetModuleHandleA(name), nullptr) << name;
  }
  HMODULE user32 = GetModuleHandleA("USER32.DLL");
  ASSERT_NE(user32, nullptr);
  // The module exists without the entry, so callers must test the pointer as well as the handle.
  EXPECT_EQ(GetProcAddress(user32, "SetLayeredWindowAttributes"), nullptr);
  AfxRegisterProcAddress("user32.dll", "SetLayeredWindowAttributes", FakeAlphaBlend);
  EXPECT_EQ(GetProcAddress(user32, "SetLayeredWindowAttributes"), (FARPROC)FakeAlphaBlend);
  AfxRegisterProcAddress("user32.dll", "SetLayeredWindowAttributes", nullptr);
  EXPECT_TRUE(FreeLibrary(user32));  // freeing an always-present module changes nothing
  EXPECT_EQ(GetModuleHandleA("user32"), user32);
}

TEST(ModuleTest, TheProgramModuleIsOneFixedHandle) {
  HINSTANCE self = AfxGetInstanceHandle();
  EXPECT_NE(self, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), self);
  EXPECT_EQ(AfxGetResourceHandle(), self);
  EXPECT_NE(GetModuleHandleA("user32"), self);
}

}  // namespace

}  // namespace module_test
