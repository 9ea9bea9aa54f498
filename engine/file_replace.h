// Reading a file whole and replacing its content safely: the new content goes to a new file in
// the same folder, which then takes the old one's place by rename.
#pragma once

#include <string>
#include <string_view>

#include "filelist/file_status.h"

namespace tagfeger {

class FileOperations {
 public:
  virtual ~FileOperations() = default;

  // The file's bytes; on failure `content` is left empty.
  virtual FileStatus ReadWholeFile(const std::string& path, std::string& content) = 0;

  // Replaces the content of the file at `path` with `content`. The file keeps its permission
  // bits plus owner write (a read-only file ends up writable) and, where the process may set
  // it, its owner. When `path` is a symbolic link, the file it points to is replaced and the
  // link stays. On any failure the old file is left whole and no new file remains.
  virtual FileStatus ReplaceFileContent(const std::string& path, std::string_view content) = 0;
};

// The operations on the real file system. Each system call goes through a protected virtual
// step, so that tests can make a step fail the way a full disk or a lost network share does.
class SystemFileOperations : public FileOperations {
 public:
  FileStatus ReadWholeFile(const std::string& path, std::string& content) override;
  FileStatus ReplaceFileContent(const std::string& path, std::string_view content) override;

 protected:
  // Each returns 0 on success, or the platform's error number.
  virtual int WriteAll(int fd, std::string_view bytes);
  virtual int CloseFile(int fd);
  virtual int RenameOver(const std::string& from, const std::string& to);
};

FileOperations& RealFileOperations();

}  // namespace tagfeger
