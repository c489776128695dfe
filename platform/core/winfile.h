// Win32-style file calls over the host's file system.
//
// Paths given by callers are GBK strings. Both "\" and "/" separate folders; a 0x5C byte
// that is the trail byte of a double-byte character is part of that character and never a
// separator. A leading drive ("C:") has no meaning on this host and is dropped, so
// "C:\dir\x" names "/dir/x". Names on disk are UTF-8: paths are converted from GBK on the
// way in and back to GBK on the way out (a name that has no GBK form comes back with "?"
// for the missing characters, as the ANSI calls of the original platform do).
//
// Paths handed back (current folder, full paths, temporary folder, program path, search
// results) use "\" as the separator, the form the system's code cuts and joins; they can
// be passed back to any of these calls unchanged.
//
// File handles are entries of our own handle table; a stale or foreign handle is refused
// with ERROR_INVALID_HANDLE instead of being used. Share modes are enforced between the
// handles of this process (ERROR_SHARING_VIOLATION), as the original platform enforces them.
// Errors are reported through SetLastError with the original platform's codes.
#pragma once

#include <string>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// ---- Constants ---------------------------------------------------------------------------
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u

#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800u
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

#ifndef ERROR_NOT_LOCKED
#define ERROR_NOT_LOCKED 158L
#endif
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_NOT_SAME_DEVICE 17L

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
struct OVERLAPPED;  // asynchronous I/O is not offered; pass nullptr
typedef OVERLAPPED* LPOVERLAPPED;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA WIN32_FIND_DATA;
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATA;

// ---- Handles and file I/O ----------------------------------------------------------------
// dwFlagsAndAttributes: FILE_ATTRIBUTE_READONLY makes a newly created file read-only;
// FILE_FLAG_DELETE_ON_CLOSE removes the file when its last handle is closed (or when the
// process exits normally); other flags are accepted and have no effect here.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped);
// Returns the low 32 bits of the new position; the high part goes through lpDistanceToMoveHigh
// when given (and is then also read from it). A negative result fails with ERROR_NEGATIVE_SEEK.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LONG* lpDistanceToMoveHigh, DWORD dwMoveMethod);
BOOL SetEndOfFile(HANDLE hFile);
BOOL FlushFileBuffers(HANDLE hFile);
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
// Closes a file handle or a thread handle (find handles are closed with FindClose).
BOOL CloseHandle(HANDLE hObject);
// A second handle on the same open file, sharing its position (CFile::Duplicate).
HANDLE DuplicateFileHandle(HANDLE hFile);
// The GBK path a handle was opened with (empty for an unknown handle).
CString GetFileHandlePath(HANDLE hFile);

// ---- Files and folders -------------------------------------------------------------------
BOOL DeleteFileA(LPCSTR lpFileName);
// Copies content and permissions. Copying a file onto itself fails (ERROR_SHARING_VIOLATION,
// or ERROR_FILE_EXISTS with bFailIfExists) and leaves it untouched.
BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
// Fails with ERROR_ALREADY_EXISTS when the new name exists; moves across file systems.
BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectoryA(LPCSTR lpPathName);
DWORD GetFileAttributesA(LPCSTR lpFileName);
BOOL PathFileExistsA(LPCSTR pszPath);

// Lists the entries of a folder that match a name pattern ("*" any run, "?" one character;
// letters compared without case, "*.*" matches every name). Entries come sorted by name,
// "." and ".." included as the original platform lists them.
HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// ---- Paths -------------------------------------------------------------------------------
// The buffer calls return the length copied (without the NUL) or, when the buffer is too
// small, the size needed including the NUL; 0 on failure.
DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectoryA(LPCSTR lpPathName);
DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart);
// lpPath nullptr searches the program folder, the current folder, then PATH. lpExtension
// (".exe") is added when the name has no extension.
DWORD SearchPathA(LPCSTR lpPath, LPCSTR lpFileName, LPCSTR lpExtension, DWORD nBufferLength, LPSTR lpBuffer,
                  LPSTR* lpFilePart);
// The file's title: its name without folder and extension. 0 on success, the size needed
// (with the NUL) when the buffer is too small, a negative value for a path without a name.
short GetFileTitleA(LPCSTR lpszFile, LPSTR lpszTitle, WORD cchSize);
// The running executable's full path (or, with a program folder override, that folder plus
// the executable's name). A short buffer gets the truncated, terminated path, the result is
// nSize and the error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

// The folder of the running program with a trailing "\" (where "stroke.dat", "physics.dat"
// and "chemistry.dat" lie).
CString AfxGetProgramFolder();
// Points the program folder elsewhere (tests); nullptr or "" restores the real one.
void AfxSetProgramFolderOverride(LPCSTR lpszFolder);

// The private temporary folder of this user, with a trailing "\": $XDG_RUNTIME_DIR/taverix,
// else /tmp/taverix-<uid>, created with mode 0700 and used only when it is a real folder
// (not a symbolic link) owned by this user and closed to others; otherwise a fresh folder
// made with mkdtemp is used for the rest of the process.
DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer);
// Builds "<path><prefix, 3 characters><hex number>.TMP". With uUnique 0 a number is chosen
// and the file is created empty, exclusively (never through an existing name or link);
// the number used is returned. With uUnique not 0 only the name is built. 0 on failure.
UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

// Names without the A, as the system's code calls them (functions, not macros, so that
// members of the same name, such as CFileFind::FindNextFile, are left alone).
inline HANDLE CreateFile(LPCSTR a, DWORD b, DWORD c, LPSECURITY_ATTRIBUTES d, DWORD e, DWORD f, HANDLE g) {
  return CreateFileA(a, b, c, d, e, f, g);
}
inline BOOL DeleteFile(LPCSTR a) { return DeleteFileA(a); }
inline BOOL CopyFile(LPCSTR a, LPCSTR b, BOOL c) { return CopyFileA(a, b, c); }
inline BOOL MoveFile(LPCSTR a, LPCSTR b) { return MoveFileA(a, b); }
inline BOOL CreateDirectory(LPCSTR a, LPSECURITY_ATTRIBUTES b) { return CreateDirectoryA(a, b); }
inline BOOL RemoveDirectory(LPCSTR a) { return RemoveDirectoryA(a); }
inline DWORD GetFileAttributes(LPCSTR a) { return GetFileAttributesA(a); }
inline BOOL PathFileExists(LPCSTR a) { return PathFileExistsA(a); }
inline HANDLE FindFirstFile(LPCSTR a, LPWIN32_FIND_DATAA b) { return FindFirstFileA(a, b); }
inline BOOL FindNextFile(HANDLE a, LPWIN32_FIND_DATAA b) { return FindNextFileA(a, b); }
inline DWORD GetCurrentDirectory(DWORD a, LPSTR b) { return GetCurrentDirectoryA(a, b); }
inline BOOL SetCurrentDirectory(LPCSTR a) { return SetCurrentDirectoryA(a); }
inline DWORD GetFullPathName(LPCSTR a, DWORD b, LPSTR c, LPSTR* d) { return GetFullPathNameA(a, b, c, d); }
inline DWORD SearchPath(LPCSTR a, LPCSTR b, LPCSTR c, DWORD d, LPSTR e, LPSTR* f) {
  return SearchPathA(a, b, c, d, e, f);
}
inline short GetFileTitle(LPCSTR a, LPSTR b, WORD c) { return GetFileTitleA(a, b, c); }
inline DWORD GetModuleFileName(HMODULE a, LPSTR b, DWORD c) { return GetModuleFileNameA(a, b, c); }
inline DWORD GetTempPath(DWORD a, LPSTR b) { return GetTempPathA(a, b); }
inline UINT GetTempFileName(LPCSTR a, LPCSTR b, UINT c, LPSTR d) { return GetTempFileNameA(a, b, c, d); }

// ---- Path mapping (for the platform layer) -----------------------------------------------
// GBK path as callers write it -> UTF-8 host path ("\" -> "/", drive dropped).
std::string WinPathToHost(LPCSTR lpszPath);
// UTF-8 host path -> GBK path with "\" separators.
CString HostPathToWin(const std::string& hostPath);
// A GBK path as the user sees it in messages, lists and titles: as the file system names it,
// with "/" separators and without a drive ("\\home\\用户\\a.svf" -> "/home/用户/a.svf").
// Names without a folder and paths already in that form come back unchanged.
CString AfxDisplayPath(LPCSTR lpszPath);
// Index just past the last separator ("\" or "/") of a GBK path, stepping over double-byte
// characters; 0 when there is none.
int WinPathNameStart(LPCSTR lpszPath);
// Maps an errno value to the original platform's error code.
DWORD ErrnoToWin32Error(int nErrno);
