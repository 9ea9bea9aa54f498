// Folder listing, entry types and link resolution on POSIX (opendir/readdir, lstat, stat,
// realpath).
#include "filelist/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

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

namespace {

EntryType TypeOf([[maybe_unused]] const dirent& entry) {
#ifdef _DIRENT_HAVE_D_TYPE
  // The type from the directory itself spares a stat call per entry.
  switch (entry.d_type) {
    case DT_DIR:
      return EntryType::Folder;
    case DT_LNK:
      return EntryType::Link;
    case DT_UNKNOWN:
      return EntryType::Unknown;
    default:
      return EntryType::File;
  }
#else
  return EntryType::Unknown;
#endif
}

EntryType TypeOfMode(mode_t mode) {
  if (S_ISLNK(mode)) return EntryType::Link;
  return S_ISDIR(mode) ? EntryType::Folder : EntryType::File;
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

FileStatus EntryTypeOf(const std::string& path, EntryType& type) {
  type = EntryType::Unknown;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return FileStatus::Failure(errno, path);
  type = TypeOfMode(info.st_mode);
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

FileStatus ResolvePath(const std::string& path, std::string& resolved) {
  const std::unique_ptr<char, decltype(&std::free)> full(realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!full) return FileStatus::Failure(errno, path);
  resolved.assign(full.get());
  return FileStatus::Success();
}

FileStatus ResolveLink(const std::string& link, std::string& target, bool& dangling) {
  dangling = false;
  FileStatus status = ResolvePath(link, target);
  if (status.Ok() || (status.code != ENOENT && status.code != ELOOP)) return status;
  // Missing on the way: the link's target, or the link itself, gone since it was listed.
  struct stat info {};
  if (lstat(link.c_str(), &info) != 0) return status;
  dangling = true;
  target.clear();
  return FileStatus::Success();
}

}  // namespace tagfeger
