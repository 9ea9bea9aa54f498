// Asking the user for one file to read or write: one request type, and the Qt file dialog that
// answers it unless a test stands in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace tagfeger {

enum class FileNameUse : std::uint8_t { Open = 0, Save = 1 };

struct FileNameRequest {
  FileNameUse use = FileNameUse::Open;
  std::string title;   // German, UTF-8; shown translated
  std::string filter;  // Qt's form, "Name (*.txt);;Alle Dateien (*)"; German, shown translated
};

// The chosen file as a native path (the bytes of the file name); empty when the user cancelled.
// A save dialog has asked already whether an existing file may be replaced.
using FileNameChooser = std::function<std::string(const FileNameRequest& request)>;

// The real choice: Qt's modal file dialog over `parent`.
[[nodiscard]] std::string ChooseFileNameInDialog(QWidget* parent, const FileNameRequest& request);

}  // namespace tagfeger
