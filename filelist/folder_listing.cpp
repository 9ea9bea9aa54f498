// Folder listing and folder test on POSIX (opendir/readdir, stat) and Win32 (FindFirstFile,
// GetFileAttributes).
#include "filelist/folder_listing.h"

#include <algorithm>
#include <cerrno>

#include "filelist/native_path.h"
#include "util/text_routines.h"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace tagfeger {

std::string_view FolderListing::Name(std::size_t index) const {
  const Entry& entry = entries_[index];
  return std::string_view(names_).substr(entry.offset, entry.length);
}

void FolderListing::Clear() {
  names_.clear();
  entries_.clear();
  id_ = {};
}

void FolderListing::Add(std::string_view name, EntryType type) {
  entries_.push_back(Entry{names_.size(), name.size(), type});
  names_.append(name);
}

void FolderListing::SortByName() {
  std::sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
    return std::string_view(names_).substr(a.offset, a.length) <
           std::string_view(names_).substr(b.offset, b.length);
  });
}

#ifndef _WIN32

namespace {

EntryType TypeOf([[maybe_unused]] const dirent& entry) {
#ifdef _DIRENT_HAVE_D_TYPE
  // The type from the directory itself spares a stat call per entry. A symbolic link must be
  // followed, so it stays Unknown like an entry of a file system that does not tell.
  switch (entry.d_type) {
    case DT_DIR:
      return EntryType::Folder;
    case DT_LNK:
    case DT_UNKNOWN:
      return EntryType::Unknown;
    default:
      return EntryType::File;
  }
#else
  return EntryType::Unknown;
#endif
}

}  // namespace

FileStatus ListFolderEntries(std::string_view folder, FolderListing& listing) {
  listing.Clear();
  std::string path(folder);
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return FileStatus::Failure(errno, std::move(path));
  struct stat info {};
  if (fstat(dirfd(dir), &info) == 0) {
    listing.SetId(
        FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)});
  }
  int error = 0;
  while (true) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    listing.Add(entry->d_name, TypeOf(*entry));
  }
  closedir(dir);
  if (error != 0) return FileStatus::Failure(error, std::move(path));
  listing.SortByName();
  return FileStatus::Success();
}

FileStatus IsFolder(const std::string& path, bool& isFolder) {
  isFolder = false;
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    isFolder = S_ISDIR(info.st_mode);
    return FileStatus::Success();
  }
  const int error = errno;
  // A dangling link or a loop of links is an entry all the same, just not a folder.
  if ((error == ENOENT || error == ELOOP) && lstat(path.c_str(), &info) == 0) {
    return FileStatus::Success();
  }
  return FileStatus::Failure(error, path);
}

#else  // _WIN32

namespace {

EntryType TypeOf(const WIN32_FIND_DATAW& data) {
  // Junctions and symbolic links are followed, so their target decides.
  if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryType::Unknown;
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryType::Folder : EntryType::File;
}

FolderId IdOf(const std::wstring& folder) {
  FolderId id;
  HANDLE handle =
      CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return id;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info)) {
    id.device = info.dwVolumeSerialNumber;
    id.node = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  CloseHandle(handle);
  return id;
}

}  // namespace

FileStatus ListFolderEntries(std::string_view folder, FolderListing& listing) {
  listing.Clear();
  const std::wstring wideFolder = WidePath(AddBackslash(folder));
  const std::wstring pattern = wideFolder + L"*";
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // An empty drive root has no entries at all, not even "." and "..".
    if (error == ERROR_FILE_NOT_FOUND) return FileStatus::Success();
    return FileStatus::Failure(static_cast<int>(error), std::string(folder));
  }
  do {
    listing.Add(Utf8Path(data.cFileName), TypeOf(data));
  } while (FindNextFileW(find, &data));
  const DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES) {
    return FileStatus::Failure(static_cast<int>(error), std::string(folder));
  }
  listing.SetId(IdOf(wideFolder));
  listing.SortByName();
  return FileStatus::Success();
}

FileStatus IsFolder(const std::string& path, bool& isFolder) {
  isFolder = false;
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return FileStatus::Failure(static_cast<int>(GetLastError()), path);
  }
  isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return FileStatus::Success();
}

#endif

}  // namespace tagfeger
