// The chunk stream: the tagged binary layout in which every persistent thing of the system
// (documents, object groups, clipboard data, undo snapshots, property copies) is written.
//
//   chunk       2-byte tag (never 0), 4-byte payload length, then exactly that many bytes
//   chunk list  any number of chunks, then the 2-byte end tag 0 (no length follows it)
//   record      a fixed run of raw fields, usually followed by a chunk list
//
// All integers are little-endian. A tag means something only inside the list it stands in.
//
// Readers report damage by raising a CFileException (operating-system error -1, no file
// name) with one of the two causes below.
//
// Raw field reads through CChunkReader::ReadBytes and the typed readers are checked: a read
// that would run past the payload of the innermost chunk a live CChunkReader has entered on
// that stream, or past the end of the stream, raises cause FILE_ERROR_DAMAGED instead of
// leaving stale values in the fields. A nested list must also lie inside the payload that
// holds it: a chunk or end tag of an inner list that would reach past the enclosing payload
// raises FILE_ERROR_DAMAGED. Readers are stack objects that nest like the lists they read;
// each one's bound is dropped again when it meets its end tag, steps on, is reset or is
// destroyed, and with it the bounds of the lists nested in that payload.
#pragma once

#include "platform/core/types.h"

class CFile;

// Causes of the file error raised by the readers.
enum : int {
  FILE_ERROR_DAMAGED = 1000,        // damaged or truncated data
  FILE_ERROR_NEWER_VERSION = 1001,  // a type id this program does not know (newer file)
};

// Raises the system's file error with the given cause (no OS error, no file name).
[[noreturn]] void ThrowChunkFileError(int nCause);

// The version number this program writes into its files.
enum : LONG { PROGRAM_VERSION = 5450902 };

// TRUE when the file being read (g_nFileVersion) was written by a newer program than this one.
BOOL IsReadingNewerFile();
// Raises the file error for a stored type id that names no class of this program: a file of
// a newer version may hold classes this one does not know yet (FILE_ERROR_NEWER_VERSION); in
// any other file the id is damage (FILE_ERROR_DAMAGED).
[[noreturn]] void ThrowUnknownTypeError();

// Version number of the document being read: 0 until the first document is opened; set only
// by the document header reader and left as it is afterwards.
extern LONG g_nFileVersion;
// Set to 1 by every reader that meets a chunk tag it does not know; cleared when a document
// open begins and after the user has been warned.
extern BYTE g_bUnknownContent;

// One chunk being written.
class CChunkWriter {
 public:
  CChunkWriter() = default;
  CChunkWriter(const CChunkWriter&) = delete;
  CChunkWriter& operator=(const CChunkWriter&) = delete;
  // Ends a chunk left open (for example when an exception passes), so it still receives
  // its correct length. Errors of the stream at this point are swallowed.
  ~CChunkWriter();

  // Writes the tag and a 4-byte length. With nFixedLength 0 the length is a placeholder
  // that EndChunk fills in; otherwise the given length is written and the caller writes
  // exactly that many bytes. A chunk still open on this writer is ended first.
  void BeginChunk(CFile* pFile, WORD nTag, DWORD nFixedLength);
  // Fills in the length of a chunk begun with length 0 (current position minus the
  // length field's position minus 4) and returns to the end; does nothing otherwise, so
  // calling it twice is harmless.
  void EndChunk();

  // The 2-byte end tag of a chunk list.
  static void WriteEndTag(CFile* pFile);

  // Raw little-endian fields.
  static void WriteBytes(CFile* pFile, const void* pData, UINT nCount);
  static void WriteU8(CFile* pFile, BYTE v);
  static void WriteU16(CFile* pFile, WORD v);
  static void WriteI16(CFile* pFile, SHORT v);
  static void WriteU32(CFile* pFile, DWORD v);
  static void WriteI32(CFile* pFile, LONG v);
  static void WriteF32(CFile* pFile, float v);
  static void WriteF64(CFile* pFile, double v);

 private:
  CFile* m_pFile = nullptr;
  ULONGLONG m_nLengthPos = 0;  // position of the length field to fill in; 0 = nothing
};

// One chunk list being read.
class CChunkReader {
 public:
  CChunkReader() = default;
  CChunkReader(const CChunkReader&) = delete;
  CChunkReader& operator=(const CChunkReader&) = delete;
  ~CChunkReader();

  // Starts a list: the first NextChunk reads at the stream's current position.
  void Reset();
  // Steps to the next chunk: returns TRUE with its tag and payload length and the stream at
  // the first payload byte, or FALSE at the end tag with the stream just after it. Whatever
  // the caller left unread of the previous payload is skipped, and a raw read that went
  // past it is undone. A chunk (or end tag) that does not lie wholly inside the stream, or
  // inside the payload enclosing this list, raises FILE_ERROR_DAMAGED.
  BOOL NextChunk(CFile* pFile, WORD& nTag, DWORD& nLength);

  // Checked raw reads (see the file comment): exactly nCount bytes or FILE_ERROR_DAMAGED.
  static void ReadBytes(CFile* pFile, void* pData, UINT nCount);
  static BYTE ReadU8(CFile* pFile);
  static WORD ReadU16(CFile* pFile);
  static SHORT ReadI16(CFile* pFile);
  static DWORD ReadU32(CFile* pFile);
  static LONG ReadI32(CFile* pFile);
  static float ReadF32(CFile* pFile);
  static double ReadF64(CFile* pFile);

  // Bytes that a checked read may still take at the stream's position: up to the end of
  // the innermost entered payload on this stream, or to the end of the stream.
  static ULONGLONG GetRemaining(CFile* pFile);

 private:
  void LeavePayload();

  ULONGLONG m_nNext = 0;     // position of the next chunk's tag; 0 before the first chunk
  unsigned long long m_nBound = 0;  // serial of the payload bound this reader holds, 0 = none
};
