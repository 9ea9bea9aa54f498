// Reading a file whole and replacing its content safely: the new content goes to a new file in
// the folder the old one was read from, which then takes the old one's place by rename.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/file_status.h"

namespace tagfeger {

// What a file was when it was read. Two reads of an unchanged file give equal identities; an
// edit in place changes size or times, a replacement by rename changes the node.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t node = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  std::int64_t changedSeconds = 0, changedNanoseconds = 0;

  static FileIdentity Of(const struct stat& info);
  // Device and node only: the same file, whatever happened to it.
  [[nodiscard]] bool SameFile(const FileIdentity& other) const {
    return device == other.device && node == other.node;
  }
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Attributes that the new version of a file takes instead of those of the old one.
struct AttributeOverride {
  // Access and modification time, to the nanosecond.
  bool times = false;
  timespec accessed{}, modified{};
  // Owner, group and permission bits exactly as given (no owner write added). An owner or group
  // that cannot be given is listed as lost, as in any replacement.
  bool exactMode = false;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

// A file as it was read: its folder and the file itself held open, the name in that folder and
// its status at the time of the read. Move-only; closes what it holds.
class OpenedFile {
 public:
  OpenedFile() = default;
  ~OpenedFile();
  OpenedFile(OpenedFile&& other) noexcept;
  OpenedFile& operator=(OpenedFile&& other) noexcept;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  void Reset();

  int folderFd = -1;       // the folder the path led to at read time
  int fileFd = -1;         // the file read, for copying its attributes
  std::string path;        // the path it was read by, for messages
  std::string folderPath;  // that folder as a path, for messages
  std::string name;        // the file's name in that folder
  struct stat info {};     // the file's status when it was read
  // Set by the caller before ReplaceFileContent when the new version is to differ from the
  // old one's attributes (kept dates, an undo); ReadWholeFile leaves it unset.
  AttributeOverride keep;
  [[nodiscard]] FileIdentity Identity() const { return FileIdentity::Of(info); }
};

// How a replacement went, beyond success or failure.
struct ReplaceOutcome {
  FileIdentity written;           // the new file, as it stands under the old name
  std::vector<std::string> lost;  // attributes that could not be carried over
  std::string lostReason;         // the system's text for the first of them
};

class FileOperations {
 public:
  virtual ~FileOperations() = default;

  // Opens the folder that `path` leads to (following links in the path; when the final name is
  // a symbolic link, the file it points to is the one read) and reads the file whole. Anything
  // but a regular file is refused before a byte is read. On failure `content` is empty and the
  // status names `path`.
  virtual FileStatus ReadWholeFile(const std::string& path, std::string& content,
                                   OpenedFile& file) = 0;

  // Reads the file at `path` whole, as ReadWholeFile does (links followed, anything but a
  // regular file refused), for reading only: nothing stays open, and `info` is the file's
  // status when it was read. The same failures. For a find, which reads every file and
  // replaces none: the system's version takes fewer calls per file than ReadWholeFile.
  virtual FileStatus ReadToSearch(const std::string& path, std::string& content,
                                  struct stat& info) {
    OpenedFile file;
    FileStatus status = ReadWholeFile(path, content, file);
    info = file.info;
    return status;
  }

  // Replaces the content of `file`, read by ReadWholeFile, with `content`: a new file in the
  // same folder, with the old one's permission bits (plus owner write, so a read-only file ends
  // up writable), owner and group where the process may set them (the group alone where the
  // owner cannot be kept) and every extended attribute the process can read (ACLs, security
  // labels), renamed over the old name. Attributes that could not be kept are listed in
  // `outcome.lost`; the file is written all the same. With `syncFile` the new data reaches the
  // disk before the rename. Right before the rename, the name must still lead to the file as it
  // was read; otherwise nothing is replaced and the status has kind ChangedMeanwhile. On any
  // failure the old file is left whole and no new file remains. `file.keep` applies last, to the
  // new file before it is renamed: its times and exact mode fail the file when they cannot be
  // set.
  virtual FileStatus ReplaceFileContent(const OpenedFile& file, std::string_view content,
                                        bool syncFile, ReplaceOutcome& outcome) = 0;

  // Flushes everything written to the file system that `folderFd` lies on.
  virtual FileStatus SyncFileSystem(int folderFd, const std::string& folderPath) = 0;

  // Removes the temporary files that a replacement in this folder left when its process was
  // killed between naming the new file and renaming it into place (they hold a complete new
  // version; the old file is whole). Files of running processes are left alone. Best effort:
  // nothing here fails a run.
  virtual void RemoveLeftovers(int folderFd) = 0;
};

// The operations on the real file system. The steps that can fail in ways a test cannot provoke
// on a real file system go through protected virtual calls, so that a test can make one fail
// (a full disk, a lost network share) or act at that moment (another program saving the file).
class SystemFileOperations : public FileOperations {
 public:
  FileStatus ReadWholeFile(const std::string& path, std::string& content,
                           OpenedFile& file) override;
  FileStatus ReadToSearch(const std::string& path, std::string& content,
                          struct stat& info) override;
  FileStatus ReplaceFileContent(const OpenedFile& file, std::string_view content, bool syncFile,
                                ReplaceOutcome& outcome) override;
  FileStatus SyncFileSystem(int folderFd, const std::string& folderPath) override;
  void RemoveLeftovers(int folderFd) override;

 protected:
  // Each returns 0 on success, or the platform's error number.
  virtual int ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got);
  virtual int WriteAll(int fd, std::string_view bytes);
  virtual int SyncData(int fd);
  virtual int CloseFile(int fd);
  // The name's status right before the rename (not following a link).
  virtual int StatName(int folderFd, const std::string& name, struct stat& info);
  virtual int RenameOver(int folderFd, const std::string& from, const std::string& to);
  virtual int SyncAll(int fd);
};

// The one instance a program needs; it holds no state between calls.
FileOperations& RealFileOperations();

}  // namespace tagfeger
