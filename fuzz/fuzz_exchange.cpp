// Pastes arbitrary bytes as the program's exchange-format clipboard block into a document:
// the block's size word, style tables, a text range or objects of another document. Damage
// must end as a paste that changes nothing or pastes what could be read, never as a crash,
// a hang, a leak or a read outside the block. A document that took the paste saves, opens
// again and saves to the same bytes; undoing everything gives back its own text.
//
// Seeds: the clipboard tests write real blocks to <build>/test-output/fuzz_exchange_seeds/;
// copy them into the corpus folder (build/fuzz/corpus/fuzz_exchange/) before a run.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/docfile.h"
#include "engine/setup.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"

class CPelmora;

namespace {

void Check(bool b) {
  if (!b) abort();
}

std::string g_strPath;

std::string SaveToMemory(CPelmora& engine) {
  CMemFile stream(64 * 1024);
  WriteDocument(engine, &stream);
  return std::string(reinterpret_cast<const char*>(stream.GetData()), (size_t)stream.GetLength());
}

bool WriteFile(const std::string& bytes) {
  FILE* f = fopen(g_strPath.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  fclose(f);
  return ok;
}

// The input as it stands is the clipboard block (its first four bytes are the size word).
bool PutBlock(const uint8_t* data, size_t size) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  if (h == nullptr) {
    CloseClipboard();
    return false;
  }
  if (size > 0) {
    void* p = GlobalLock(h);
    std::memcpy(p, data, size);
    GlobalUnlock(h);
  }
  SetClipboardData(g_cfExchangeFormat, h);
  CloseClipboard();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  g_cfExchangeFormat = RegisterClipboardFormatA("Sorvanta Exchange Format");
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  g_strPath = std::string(dir) + "/fuzz_exchange_" + std::to_string(getpid()) + ".svf";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!PutBlock(data, size)) return 0;
  std::string saved;
  {
    CTolvex engine(nullptr, 0, 0, 800, 600);
    engine.GetStyles().Fonts().Add(new CFontDescr);
    engine.GetStyles().Paras().Add(new CParaDescr);
    engine.InitAfterInsert(nullptr);
    engine.LayoutLines(-1000000, 0);
    engine.SetCurrentArea(&engine);
    for (char c : std::string("ab")) engine.OnChar(static_cast<BYTE>(c));
    engine.GetUndo().Clear();
    const std::string text = engine.m_strText.str();
    engine.m_nCaret = 1;

    engine.PasteFromClipboard();
    saved = SaveToMemory(engine);

    // Everything the paste did can be undone.
    for (int i = 0; i < 1000 && engine.GetUndo().GetCount() > 0 && engine.GetUndo().GetPosition() != 0; ++i)
      engine.UndoLastGroup();
    Check(engine.m_strText.str() == text);
  }
  // What the document holds after the paste is written and read back to the same bytes.
  Check(WriteFile(saved));
  CTolvex again;
  CString strError;
  Check(OpenDocumentFile(again, g_strPath.c_str(), strError));
  Check(SaveToMemory(again) == saved);
  g_bUnknownContent = 0;
  return 0;
}
