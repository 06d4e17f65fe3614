// File services of the stand-in over POSIX. Names are absolute device paths with "\" (or "/")
// separators, mapped to "/"; a name that is relative, empty, holds a ".." segment or an unpaired
// surrogate is refused with ERROR_INVALID_NAME. A name that begins with the program folder as the
// framework names it (System.h) stands for that POSIX folder as it is, a "\" in its own name
// included; only the separators after it are turned.
//
// The program folder is read-only once installed, so the program's own files live in the user's
// data folder (UserFolders.h): a file of the program folder that is created, opened for
// writing, renamed or deleted is that file in the data folder, and opening one for reading only
// looks in the data folder first, then in the program folder. Names outside the program folder are
// used as they stand.
//
// Only regular files are opened. There is no locking: the sharing modes are accepted and other
// programs may use the files meanwhile. Failures answer as the device does (INVALID_HANDLE_VALUE,
// FALSE, INVALID_SET_FILE_POINTER, INVALID_FILE_SIZE) and set the last error (Errors.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wince/detail/WinTypes.h"

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD FILE_SHARE_READ = 1;
constexpr DWORD FILE_SHARE_WRITE = 2;
constexpr DWORD CREATE_NEW = 1;  // created; ERROR_FILE_EXISTS when anything, a link too, is there
constexpr DWORD CREATE_ALWAYS = 2;  // created, or an existing file emptied
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 8;

// OPEN_EXISTING, CREATE_NEW or CREATE_ALWAYS; access GENERIC_READ and/or GENERIC_WRITE. Security,
// attributes and template are ignored. CREATE_NEW never follows a symbolic link.
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile);
// Reads until `count` bytes or the end of the file; *done = the bytes read (0 at the end).
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done, void* overlapped);
// Writes all `count` bytes (a short write goes on until done); *done = the bytes written. A failed
// write, flush or rename of the program's data is noted with its path (WriteFailure.h).
BOOL WriteFile(HANDLE file, const void* data, DWORD count, DWORD* done, void* overlapped);
// Moves by `distance` (64-bit with `distanceHigh`) from FILE_BEGIN, FILE_CURRENT or FILE_END;
// past the end is allowed. Answers the low 32 bits of the new position (high ones in
// *distanceHigh) and sets the last error to NO_ERROR on success.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
// Puts the data on the device (fsync).
BOOL FlushFileBuffers(HANDLE file);
// Closes a file handle; an unknown or already closed handle fails with ERROR_INVALID_HANDLE.
BOOL CloseHandle(HANDLE object);
// Renames `from` to `to` atomically, durable when it answers TRUE: the file and its folder are
// synced. An existing `to` is replaced only with MOVEFILE_REPLACE_EXISTING.
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
BOOL DeleteFileW(LPCWSTR name);

namespace wince {

// The POSIX path of a device name, turned as the file calls turn it but not checked; nullopt for
// a text no file name can hold.
std::optional<std::string> hostPathOf(std::u16string_view deviceName);

// Deletes the temporary files named `prefix` (a device name in the program folder, such as
// "<folder>\langid.new.") followed by a copy's tag (Temporaries.h) that copies no longer running
// left where the program writes; another copy's write in flight is left alone.
void removeLeftTemporaries(LPCWSTR prefix);

}  // namespace wince
