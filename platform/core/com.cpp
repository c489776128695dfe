/*
 * Implements a small part of COM in process: IStream over a global memory block, the task
 * allocator and the start-up calls. A stream made by CreateStreamOnHGlobal and its clones share
 * one HGlobalData, whose lock guards the block and its size, while reference counts decide when
 * stream and block go away. The CoTaskMem functions do the allocating, and the IMalloc object only
 * forwards to them. Initialisation is just counted per thread, and no other function here checks
 * those counts.
 */
#include "platform/core/com.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/core/globalmem.h"

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_NULL = GUID_NULL;
const CLSID CLSID_NULL = GUID_NULL;
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_ISequentialStream = {0x0c733a30, 0x2a1c, 0x11ce, {0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d}};
const IID IID_IStream = {0x0000000c, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// ---- Streams over global memory -------------------------------------------------------------
namespace {

// The block and the logical size are shared by a stream and its clones; each stream has its
// own seek pointer. The block is only locked while a call copies bytes, so that it can be
// reallocated between calls.
struct HGlobalData {
  HGLOBAL hGlobal = nullptr;
  BOOL deleteOnRelease = FALSE;
  ULONGLONG size = 0;
  // Starts at 1 for the stream that CreateStreamOnHGlobal builds; each clone adds one, and each
  // stream's destructor gives one back.
  std::atomic<int> refs{1};
  std::mutex lock;

  ~HGlobalData() {
    // Without deleteOnRelease the handle outlives the streams and remains the caller's to free.
    if (deleteOnRelease && hGlobal) GlobalFree(hGlobal);
  }
  void AddRef() { ++refs; }
  void Release() {
    if (--refs == 0) delete this;
  }
  // Makes the block hold newSize bytes (added bytes are zero). Caller holds `lock`.
  bool Resize(ULONGLONG newSize) {
    if (newSize > (ULONGLONG)(SIZE_T)-1 || newSize > 0xFFFFFFFFull) return false;
    if (newSize != GlobalSize(hGlobal)) {
      // The handle is replaced only on success, so a failed resize leaves block and size as they
      // were.
      HGLOBAL h = GlobalReAlloc(hGlobal, (SIZE_T)newSize, GMEM_ZEROINIT);
      if (!h) return false;
      hGlobal = h;
    }
    size = newSize;
    return true;
  }
};

// Reference-counted stream whose destructor is private, so it must be created with new and ended
// through Release.
class HGlobalStream final : public IStream {
 public:
  HGlobalStream(HGlobalData* data, ULONGLONG pos) : m_data(data), m_pos(pos) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
      *ppv = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead) *pcbRead = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    std::lock_guard<std::mutex> g(m_data->lock);
    // The block's own size bounds the copy too, in case its owner shrank it behind our back.
    ULONGLONG avail = std::min<ULONGLONG>(m_data->size, GlobalSize(m_data->hGlobal));
    ULONG n = 0;
    // At or beyond the end n stays 0, and the call succeeds with no bytes read. With 10 bytes
    // available and the pointer at 8, a request for 5 gives 2.
    if (m_pos < avail) n = (ULONG)std::min<ULONGLONG>(cb, avail - m_pos);
    if (n) {
      BYTE* p = (BYTE*)GlobalLock(m_data->hGlobal);
      if (!p) return STG_E_READFAULT;
      std::memcpy(pv, p + m_pos, n);
      GlobalUnlock(m_data->hGlobal);
      m_pos += n;
    }
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    // An empty write returns before the resize, so it doesn't grow the stream even when the
    // pointer is past the end.
    if (!cb) return S_OK;
    std::lock_guard<std::mutex> g(m_data->lock);
    ULONGLONG end = m_pos + cb;
    // Growth happens here, not in Seek: with size 10 and the pointer at 20, writing 5 bytes
    // resizes to 25, and the gap is zero-filled. The maximum with the old size keeps a write in
    // the middle from cutting the stream when only the block has shrunk.
    if ((end > m_data->size || end > GlobalSize(m_data->hGlobal)) && !m_data->Resize(std::max(end, m_data->size)))
      return STG_E_MEDIUMFULL;
    BYTE* p = (BYTE*)GlobalLock(m_data->hGlobal);
    if (!p) return STG_E_WRITEFAULT;
    std::memcpy(p + m_pos, pv, cb);
    GlobalUnlock(m_data->hGlobal);
    m_pos = end;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* pNew) override {
    std::lock_guard<std::mutex> g(m_data->lock);
    LONGLONG base;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = (LONGLONG)m_pos; break;
      case STREAM_SEEK_END: base = (LONGLONG)m_data->size; break;
      default: return STG_E_INVALIDFUNCTION;
    }
    LONGLONG target;
    // A target before the start or outside the signed range is refused with the pointer unchanged.
    // A target past the end is allowed.
    if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0) return STG_E_INVALIDFUNCTION;
    m_pos = (ULONGLONG)target;
    if (pNew) pNew->QuadPart = m_pos;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER newSize) override {
    std::lock_guard<std::mutex> g(m_data->lock);
    return m_data->Resize(newSize.QuadPart) ? S_OK : STG_E_MEDIUMFULL;
  }

  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override {
    if (pcbRead) pcbRead->QuadPart = 0;
    if (pcbWritten) pcbWritten->QuadPart = 0;
    if (!pstm) return STG_E_INVALIDPOINTER;
    ULONGLONG left = cb.QuadPart, totalRead = 0, totalWritten = 0;
    BYTE buf[4096];
    HRESULT hr = S_OK;
    while (left > 0) {
      ULONG got = 0;
      // Read takes and drops the lock by itself, so nothing is held while pstm->Write runs. That
      // matters when pstm is a clone, which would wait on the same non-recursive mutex. A copy of
      // 5000 bytes goes as 4096 and then 904.
      hr = Read(buf, (ULONG)std::min<ULONGLONG>(left, sizeof(buf)), &got);
      // Running out of source data is not an error; the caller learns the shorter length from the
      // totals.
      if (FAILED(hr) || got == 0) break;
      totalRead += got;
      ULONG put = 0;
      hr = pstm->Write(buf, got, &put);
      totalWritten += put;
      if (FAILED(hr)) break;
      left -= got;
    }
    if (pcbRead) pcbRead->QuadPart = totalRead;
    if (pcbWritten) pcbWritten->QuadPart = totalWritten;
    return FAILED(hr) ? hr : S_OK;
  }

  // Writes go straight into the block, so there is nothing to commit or to revert.
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  HRESULT Stat(STATSTG* st, DWORD) override {
    if (!st) return STG_E_INVALIDPOINTER;
    // The name pointer stays NULL whatever flag is passed, so the caller has no name to free.
    std::memset(st, 0, sizeof(*st));
    st->type = STGTY_STREAM;
    std::lock_guard<std::mutex> g(m_data->lock);
    st->cbSize.QuadPart = m_data->size;
    st->grfMode = STGM_READWRITE;
    return S_OK;
  }

  HRESULT Clone(IStream** ppstm) override {
    if (!ppstm) return STG_E_INVALIDPOINTER;
    // Counts the reference that the clone's destructor will release. The clone starts at this
    // stream's position and then moves on its own.
    m_data->AddRef();
    *ppstm = new HGlobalStream(m_data, m_pos);
    return S_OK;
  }

  HGLOBAL GetHGlobal() const { return m_data->hGlobal; }

 private:
  ~HGlobalStream() { m_data->Release(); }

  HGlobalData* m_data;
  ULONGLONG m_pos;
  std::atomic<ULONG> m_refs{1};
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm) {
  if (!ppstm) return E_INVALIDARG;
  *ppstm = nullptr;
  if (hGlobal) {
    // Failing here leaves the handle with the caller, even when fDeleteOnRelease is set.
    if (GlobalFlags(hGlobal) == GMEM_INVALID_HANDLE) return E_INVALIDARG;
  } else {
    hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, 0);
    if (!hGlobal) return E_OUTOFMEMORY;
  }
  HGlobalData* data = new HGlobalData;
  data->hGlobal = hGlobal;
  data->deleteOnRelease = fDeleteOnRelease;
  // The whole block counts as stream content, so the size is what GlobalSize reports, which may be
  // more than the caller asked for when allocating.
  data->size = GlobalSize(hGlobal);
  *ppstm = new HGlobalStream(data, 0);
  return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal) {
  if (phglobal) *phglobal = nullptr;
  // Accepts only streams made here; the cast also yields NULL for a NULL pstm.
  HGlobalStream* s = dynamic_cast<HGlobalStream*>(pstm);
  if (!s || !phglobal) return E_INVALIDARG;
  *phglobal = s->GetHGlobal();
  return S_OK;
}

// ---- Task allocator -------------------------------------------------------------------------
namespace {

// Each block carries its size in a header in front of it, so that GetSize can answer.
constexpr size_t kHeader = 16;

// pv must be a non-NULL pointer from the CoTaskMem functions, since the size is read from the 16
// bytes in front of it.
SIZE_T BlockSize(void* pv) { return *(SIZE_T*)((BYTE*)pv - kHeader); }

class TaskMalloc final : public IMalloc {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMalloc) {
      *ppv = static_cast<IMalloc*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The allocator lives as long as the process; its count only keeps the contract.
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override { return m_refs > 1 ? --m_refs : 1; }
  void* Alloc(SIZE_T cb) override { return CoTaskMemAlloc(cb); }
  void* Realloc(void* pv, SIZE_T cb) override { return CoTaskMemRealloc(pv, cb); }
  void Free(void* pv) override { CoTaskMemFree(pv); }
  SIZE_T GetSize(void* pv) override { return pv ? BlockSize(pv) : (SIZE_T)-1; }
  // In the IMalloc contract -1 means "cannot tell"; ownership of a block is not tracked here.
  int DidAlloc(void* pv) override { return pv ? -1 : 0; }
  void HeapMinimize() override {}

 private:
  std::atomic<ULONG> m_refs{1};
};

TaskMalloc& TheTaskMalloc() {
  static TaskMalloc* m = new TaskMalloc;  // never destroyed: in use until the very end
  return *m;
}

}  // namespace

void* CoTaskMemAlloc(SIZE_T cb) {
  // Prevents the sum with the header from wrapping round to a tiny allocation.
  if (cb > (SIZE_T)-1 - kHeader) return nullptr;
  // For cb = 100 this takes 116 bytes, stores 100 at the front and returns the address 16 bytes
  // in. A request for 0 still yields a usable, non-NULL pointer.
  BYTE* p = (BYTE*)std::malloc(cb + kHeader);
  if (!p) return nullptr;
  *(SIZE_T*)p = cb;
  return p + kHeader;
}

void* CoTaskMemRealloc(void* pv, SIZE_T cb) {
  if (!pv) return CoTaskMemAlloc(cb);
  // NULL is the normal result here, with the block freed. For a non-zero cb NULL means failure,
  // and the old block is still valid and must still be freed.
  if (cb == 0) {
    CoTaskMemFree(pv);
    return nullptr;
  }
  if (cb > (SIZE_T)-1 - kHeader) return nullptr;
  BYTE* p = (BYTE*)std::realloc((BYTE*)pv - kHeader, cb + kHeader);
  if (!p) return nullptr;
  *(SIZE_T*)p = cb;
  return p + kHeader;
}

void CoTaskMemFree(void* pv) {
  // Steps back to the address malloc returned; passing pv itself to free would be invalid.
  if (pv) std::free((BYTE*)pv - kHeader);
}

HRESULT CoGetMalloc(DWORD, LPMALLOC* ppMalloc) {
  if (!ppMalloc) return E_INVALIDARG;
  *ppMalloc = &TheTaskMalloc();
  (*ppMalloc)->AddRef();
  return S_OK;
}

HRESULT SHGetMalloc(LPMALLOC* ppMalloc) { return CoGetMalloc(1, ppMalloc); }

// ---- Start-up -------------------------------------------------------------------------------
namespace {
thread_local int t_comInits = 0;
thread_local int t_oleInits = 0;
}  // namespace

// The first call on a thread returns S_OK and later ones S_FALSE. Both are successes, and both
// need a matching CoUninitialize.
HRESULT CoInitialize(LPVOID) { return ++t_comInits == 1 ? S_OK : S_FALSE; }
// The threading model is ignored.
HRESULT CoInitializeEx(LPVOID pv, DWORD) { return CoInitialize(pv); }
void CoUninitialize() {
  // Surplus calls are ignored, so the count does not go negative.
  if (t_comInits > 0) --t_comInits;
}
HRESULT OleInitialize(LPVOID pv) {
  // Takes one COM count as well, which OleUninitialize gives back.
  CoInitialize(pv);
  return ++t_oleInits == 1 ? S_OK : S_FALSE;
}
void OleUninitialize() {
  // Without this test a surplus call would use up a count belonging to CoInitialize. After
  // CoInitialize and OleInitialize the counts are 2 and 1; one OleUninitialize makes them 1 and 0,
  // and another changes nothing.
  if (t_oleInits > 0) {
    --t_oleInits;
    CoUninitialize();
  }
}
BOOL AfxOleInit() {
  OleInitialize(nullptr);
  return TRUE;
}

// Creates nothing: with a valid ppv it clears the result, then refuses aggregation or reports the
// class as not registered, whatever class is asked for.
HRESULT CoCreateInstance(REFCLSID, LPUNKNOWN pUnkOuter, DWORD, REFIID, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (pUnkOuter) return CLASS_E_NOAGGREGATION;
  return REGDB_E_CLASSNOTREG;
}
