/*
 * Keeps one global pointer to the caller's table, which must therefore outlive its installation.
 */
#include "model/pinyinhooks.h"

namespace {
const tagPinyinHooks* g_pPinyinHooks = nullptr;
}  // namespace

const tagPinyinHooks* SetPinyinHooks(const tagPinyinHooks* pHooks) {
  const tagPinyinHooks* pOld = g_pPinyinHooks;
  g_pPinyinHooks = pHooks;
  return pOld;
}

const tagPinyinHooks* GetPinyinHooks() { return g_pPinyinHooks; }
