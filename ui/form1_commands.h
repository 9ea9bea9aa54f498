// The main window's buttons as one table: what each is called, shows, where it sits and what a
// click on it does. The window builds its buttons from the table and sends their clicks
// through it.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/resize_layout.h"

namespace tagfeger {

class Form1;

// The window's buttons by their index, the number in their object name "Btn<index>" and in
// their "index" property.
enum class ButtonId : std::uint8_t {
  ClearList = 0,
  SelectAll = 1,
  SelectNone = 2,
  Invert = 3,
  OpenLog = 4,
  DeleteLog = 5,
  OpenOptions = 6,
  Replace = 8,
  End = 9,
  Help = 10,
  Info = 25,
  Undo = 27  // "&Rückgängig", in the added row
};

// The index a button is named by.
[[nodiscard]] constexpr int ButtonIndex(ButtonId id) { return static_cast<int>(id); }

// The container a button sits in.
enum class ButtonFrame : std::uint8_t {
  List,      // Frame6, below the list
  Commands,  // Frame5, below the inputs
  Options    // Frame7, the added row under the commands
};

// Plain: a push button showing its caption. IconAbove: the program icon above a bold caption.
enum class ButtonLook : std::uint8_t { Plain, IconAbove };

// One row of the table.
struct ButtonCommand {
  ButtonId id;
  std::string_view caption;
  TwipsGeometry geometry;  // design geometry, relative to the frame
  ButtonFrame frame;
  ButtonLook look;
  void (*handler)(Form1& window);  // what a click does
};

}  // namespace tagfeger
