// The status bar's prompt while a construction waits for its click (see engine/pickprompt.h).
#include "engine/pickprompt.h"

#include "engine/inserttables.h"
#include "model/drawobject.h"
#include "platform/core/strings_table.h"

namespace {

struct tagPickHint {
  LONG nTypeId;
  LPCSTR pszHint;
};

// What the click chooses, by construction type; the others place the object where the click
// falls.
const tagPickHint g_PickHints[] = {
    {301, "单击射线经过的一点"},     {302, "单击圆周经过的一点"},     {308, "单击直线上要取的点"},
    {310, "单击直线要延长的一端"},   {315, "单击两直线所夹的一个角"}, {317, "单击两直线所夹的一个角"},
    {320, "单击尺寸线所在的位置"},   {321, "单击尺寸线所在的位置"},   {322, "单击尺寸线所在的位置"},
    {323, "单击两直线所夹的一个角"}, {324, "单击直径的方向"},         {325, "单击半径的方向"},
    {330, "单击直线要延长的一端"},   {331, "单击直线要延长的一端"},   {333, "单击直线要截去的一端"},
    {334, "单击要导角的角"},         {340, "单击垂线经过的一点"},     {341, "单击平行线经过的位置"},
    {343, "单击两直线所夹的一个角"}, {401, "单击三角形的一个顶点"},   {402, "单击三角形的一个顶点"},
    {403, "单击三角形的一个顶点"},   {404, "单击三角形的一个顶点"},   {405, "单击三角形的一个顶点"},
    {501, "单击圆上要取的点"},       {502, "单击半径的方向"},         {503, "单击直径的方向"},
    {512, "单击切点附近的圆周"},     {771, "单击坐标系上要画的点"},   {900, "单击要填充的区域"},
    {901, "单击要填充的区域"},       {988, "单击图形上的一点"},       {991, "单击图形的一条边"},
    {992, "单击图形的一个顶点"},     {3114, "单击要导角的角"},
};

constexpr LPCSTR DEFAULT_PICK_HINT = "单击放置的位置";

// The command that makes the type: the first entry of the construction table naming it.
UINT CommandOfType(LONG nTypeId) {
  for (const tagInsertCommandEntry& entry : g_ConstructionTable)
    if ((LONG)entry.nTypeId == nTypeId) return entry.nCommand;
  return 0;
}

}  // namespace

CString GetPickPrompt(const CDrawObject* pPending) {
  CString str;
  if (pPending == nullptr) return str;
  const LONG nTypeId = pPending->GetObjectType();
  if (!IsConstructionPlacedByClick(nTypeId)) return str;
  // The command's status prompt: its string up to the tooltip after the line break.
  if (LPCSTR pszCommand = AfxLookupString(CommandOfType(nTypeId))) {
    str = pszCommand;
    const int nBreak = str.Find('\n');
    if (nBreak >= 0) str = str.Left(nBreak);
  }
  LPCSTR pszHint = DEFAULT_PICK_HINT;
  for (const tagPickHint& hint : g_PickHints)
    if (hint.nTypeId == nTypeId) pszHint = hint.pszHint;
  if (!str.IsEmpty()) str += "：";
  str += pszHint;
  return str;
}
