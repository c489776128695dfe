// The process-wide data of the engine and its one-time set-up at application start (the
// settings of the UI library are made by the programs' own start-up).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/setup.h"
#include "model/columnarea.h"
#include "model/drawcontext.h"
#include "objects/table/exprhost.h"
#include "platform/core/msgbox.h"
#include "platform/core/time.h"
#include "platform/core/winfile.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/win/clipboard.h"

BOOL g_bShowVertRuler = TRUE;
BOOL g_bShowHorzRuler = TRUE;
UINT g_cfExchangeFormat = 0;
LONG g_nTodayDate = 0;
CString g_strProgramDir;
CString g_szVersionText;
// Made on first use and kept for the process (colour buttons hold its handle to the end).
CPalette& g_StandardPalette = *new CPalette;

const tagStandardColor g_StandardColors[STANDARD_COLOR_COUNT] = {
    {RGB(0, 0, 0), "黑色"},          {RGB(165, 42, 0), "褐色"},      {RGB(0, 64, 64), "橄榄绿"},
    {RGB(0, 85, 0), "深绿"},         {RGB(0, 0, 94), "深青"},        {RGB(0, 0, 139), "深蓝"},
    {RGB(75, 0, 130), "靛蓝"},       {RGB(40, 40, 40), "灰色-80%"},  {RGB(139, 0, 0), "深红"},
    {RGB(255, 104, 32), "橙色"},     {RGB(139, 139, 0), "深黄"},     {RGB(0, 147, 0), "绿色"},
    {RGB(56, 142, 142), "青色"},     {RGB(0, 0, 255), "蓝色"},       {RGB(123, 123, 192), "蓝灰"},
    {RGB(102, 102, 102), "灰色-50%"}, {RGB(255, 0, 0), "红色"},       {RGB(255, 173, 91), "浅橙色"},
    {RGB(50, 205, 50), "酸橙色"},    {RGB(60, 179, 113), "海绿"},    {RGB(51, 204, 204), "水绿"},
    {RGB(125, 158, 192), "浅蓝"},    {RGB(128, 0, 128), "紫罗兰"},   {RGB(127, 127, 127), "灰色-40%"},
    {RGB(255, 192, 203), "粉红"},    {RGB(255, 215, 0), "金色"},     {RGB(255, 255, 0), "黄色"},
    {RGB(0, 255, 0), "鲜绿"},        {RGB(0, 255, 255), "青绿"},     {RGB(0, 204, 255), "天蓝"},
    {RGB(234, 128, 102), "梅红"},    {RGB(192, 192, 192), "灰色-25%"}, {RGB(255, 228, 225), "玫瑰红"},
    {RGB(255, 254, 153), "茶色"},    {RGB(255, 255, 224), "浅黄"},   {RGB(204, 255, 204), "浅绿"},
    {RGB(204, 255, 255), "浅青绿"},  {RGB(153, 204, 255), "淡蓝"},   {RGB(204, 153, 255), "淡紫"},
    {RGB(255, 255, 255), "白色"},
};

LPCSTR GetRegistryKeyPath() { return "SOFTWARE\\Sorvanta\\Sorvanta Tolvex"; }

LPCSTR GetRegistrySuffix() { return "_d"; }

void InitStandardColors() {
  if (g_StandardPalette.GetSafeHandle() == nullptr) {
    // LOGPALETTE holds one entry itself; room for the other 39 follows it.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (STANDARD_COLOR_COUNT - 1) * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = STANDARD_COLOR_COUNT;
    for (int i = 0; i < STANDARD_COLOR_COUNT; ++i) {
      const COLORREF cr = g_StandardColors[i].crColor;
      pLog->palPalEntry[i].peRed = GetRValue(cr);
      pLog->palPalEntry[i].peGreen = GetGValue(cr);
      pLog->palPalEntry[i].peBlue = GetBValue(cr);
      pLog->palPalEntry[i].peFlags = 0;
    }
    g_StandardPalette.CreatePalette(pLog);
  }
}

namespace {
// The folder part of a GBK path, with its separator: cut after the last "\" (a 0x5C trail
// byte of a double-byte character is not one), or after the last "/" when there is no "\";
// a path without separator is kept whole.
CString FolderOfPath(LPCSTR pszPath) {
  const int nLength = (int)std::strlen(pszPath);
  int nBackslash = -1;
  int nSlash = -1;
  for (int i = 0; i < nLength; ++i) {
    const BYTE c = (BYTE)pszPath[i];
    if (IsGbkLeadByte(c) && i + 1 < nLength) {
      ++i;  // the trail byte belongs to the character
      continue;
    }
    if (c == '\\') nBackslash = i;
    if (c == '/') nSlash = i;
  }
  const int nCut = nBackslash >= 0 ? nBackslash : nSlash;
  if (nCut < 0) return CString(pszPath);
  return CString(pszPath, nCut + 1);
}
}  // namespace

namespace {
// The expression language reads the program's date and version through this.
class CEngineProgramInfo : public CExprProgramInfo {
 public:
  LONG GetTodayDate() const override { return g_nTodayDate; }
  LONG GetProgramVersion() const override { return g_nProgramVersion; }
};
const CEngineProgramInfo g_EngineProgramInfo;
}  // namespace

void InitEngineGlobals() {
  // 1. The clipboard format of the engine's own exchange data.
  g_cfExchangeFormat = RegisterClipboardFormatA("Sorvanta Exchange Format");
  if (g_cfExchangeFormat == 0)
    MessageBoxA(nullptr, "Sorvanta Format剪贴板格式未能正确注册", "警告", MB_ICONEXCLAMATION);

  // 2. Today's date in local time.
  SYSTEMTIME st = {};
  GetLocalTime(&st);
  g_nTodayDate = (LONG)st.wYear * 10000 + (LONG)st.wMonth * 100 + (LONG)st.wDay;
  SetExprProgramInfo(&g_EngineProgramInfo);

  // 3. The standard colours.
  InitStandardColors();

  // 4. The program folder.
  char szModule[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, szModule, MAX_PATH);
  szModule[n < MAX_PATH ? n : MAX_PATH] = '\0';
  g_strProgramDir = FolderOfPath(szModule);
  SetProgramDirectory(g_strProgramDir);

  // 5. The version text.
  FormatVersionText((DWORD)g_nProgramVersion, g_szVersionText);
}

// Exposed for the tests of the folder rule.
CString GetFolderOfProgramPath(LPCSTR pszPath) { return FolderOfPath(pszPath != nullptr ? pszPath : ""); }

int FindOrAddColor(DWORD crArgb, CDWordArray& colors) {
  // ARGB 0xAARRGGBB -> COLORREF 0x00BBGGRR.
  const DWORD cr = ((crArgb >> 16) & 0xFF) | (crArgb & 0xFF00) | ((crArgb & 0xFF) << 16);
  for (int i = 0; i < colors.GetSize(); ++i)
    if (colors[i] == cr) return i;
  return colors.Add(cr);
}
