// The main window's button table and the dispatch of their clicks.
#include "ui/form1_commands.h"

#include <array>

#include "filelist/list_commands.h"
#include "ui/editor_commands.h"
#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/info_form_freeware.h"
#include "ui/web_links.h"
#include "ui/window_texts.h"

namespace tagfeger {

// Returns a view of one static table, so AddButtons, SetTabOrder and Btn_Click all walk the same
// twelve rows in the same order. Rows are not sorted by index: SelectAll (1) comes before
// ClearList (0), so Btn1 is the first list button built and the first one Tab reaches.
std::span<const ButtonCommand> Form1::ButtonTable() {
  // Within each frame, in the order the buttons are built and take their turn with Tab.
  static constexpr std::array<ButtonCommand, 12> kButtons = {{
      {ButtonId::SelectAll, messages::kSelectAllCaption, design::kBtn1, ButtonFrame::List,
       ButtonLook::Plain, [](Form1& window) { window.SelectRows(SelectMode::All); }},
      {ButtonId::SelectNone, messages::kSelectNoneCaption, design::kBtn2, ButtonFrame::List,
       ButtonLook::Plain, [](Form1& window) { window.SelectRows(SelectMode::None); }},
      {ButtonId::Invert, messages::kInvertCaption, design::kBtn3, ButtonFrame::List,
       ButtonLook::Plain, [](Form1& window) { window.SelectRows(SelectMode::Invert); }},
      {ButtonId::ClearList, messages::kClearListCaption, design::kBtn0, ButtonFrame::List,
       ButtonLook::Plain, [](Form1& window) { window.ClearList(); }},
      {ButtonId::Replace, messages::kReplaceCaption, design::kBtn8, ButtonFrame::Commands,
       ButtonLook::IconAbove, [](Form1& window) { window.ReplaceOrStop(); }},
      {ButtonId::OpenLog, messages::kOpenLogCaption, design::kBtn4, ButtonFrame::Commands,
       ButtonLook::Plain,
       [](Form1& window) { OpenLogInEditor(window, window.log_, window.services_.startEditor); }},
      {ButtonId::DeleteLog, messages::kDeleteLogCaption, design::kBtn5, ButtonFrame::Commands,
       ButtonLook::Plain, [](Form1& window) { DeleteLogFile(window, window.log_, true); }},
      {ButtonId::OpenOptions, messages::kOpenOptionsCaption, design::kBtn6, ButtonFrame::Commands,
       ButtonLook::Plain,
       [](Form1& window) {
         // Dereferences services_.places, so that pointer has to point to an object by the time
         // this button is clicked.
         OpenOptionsInEditor(window, *window.services_.places, window.services_.startEditor);
       }},
      {ButtonId::Info, messages::kInfoCaption, design::kBtn25, ButtonFrame::Commands,
       ButtonLook::Plain, [](Form1& window) { ShowAboutDialog(window.services_.openInShell); }},
      {ButtonId::Help, messages::kHelpCaption, design::kBtn10, ButtonFrame::Commands,
       ButtonLook::Plain,
       [](Form1& window) {
         ShowHelp(window, window.services_.openInShell, {}, false, window.services_.programFolder);
       }},
      {ButtonId::End, messages::kEndCaption, design::kBtn9, ButtonFrame::Commands,
       ButtonLook::Plain, [](Form1& window) { window.EndProgram(); }},
      {ButtonId::Undo, messages::kUndoCaption, design::kBtnUndo, ButtonFrame::Options,
       ButtonLook::Plain, [](Form1& window) { window.UndoLastRun(); }},
  }};
  // The declared size has to match the rows listed, because a thirteenth row without raising it
  // does not compile. Being static, the array outlives every span handed out here.
  return kButtons;
}

// Finds the clicked button's row by walking the table from the start, and calls that row's handler
// with this window. An id with no row does nothing.
void Form1::Btn_Click(ButtonId id) {
  for (const ButtonCommand& command : ButtonTable()) {
    // There is no break, so the walk always runs to the last row. The ids listed are distinct, so
    // one click runs one handler.
    if (command.id == id) command.handler(*this);
  }
}

}  // namespace tagfeger
