// The seam through which the run and the intake ask the user: modal message boxes.
#pragma once

#include <cstdint>
#include <string_view>

namespace tagfeger {

enum class ButtonSet : std::uint8_t { Ok = 0, OkCancel = 1, YesNo = 2 };

enum class MessageIcon : std::uint8_t {
  None = 0,
  Information = 1,
  Warning = 2,
  Question = 3,
  Critical = 4
};

enum class ButtonPressed : std::uint8_t { Ok = 0, Cancel = 1, Yes = 2, No = 3 };

// Served by the window with real message boxes, by tagfeger-cli on the console, by tests with
// scripted answers.
class Prompter {
 public:
  virtual ~Prompter() = default;
  // A modal message box. The text is shown exactly as given (a lone carriage return breaks
  // the line); an empty title shows the product name. The first button is the default.
  virtual ButtonPressed ShowMessageBox(std::string_view text, std::string_view title,
                                       ButtonSet buttons, MessageIcon icon) = 0;
};

}  // namespace tagfeger
