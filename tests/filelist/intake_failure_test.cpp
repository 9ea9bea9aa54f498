// The intake when the file system fails under it.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "filelist/drop_intake.h"
#include "filelist/extension_filter.h"
#include "filelist/list_commands.h"
#include "tests/filelist/temp_tree.h"
#include "tests/support/fake_main_view.h"

namespace tagfeger {
namespace {

using Paths = std::vector<std::string>;

// Builds the expected box text. It holds the path in doubled single quotes, the system's text for
// the error number and the number itself, joined by "\r" line breaks.
std::string AbortMessage(const std::string& path, int error) {
  return "Auf ''" + path + "'' liess sich nicht zugreifen:\r" +
         std::generic_category().message(error) + " [" + std::to_string(error) +
         "]\r\rDie Eintragung wurde abgebrochen; die bis dahin eingetragenen Dateien bleiben in "
         "der Liste.";
}

class IntakeFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing options file leaves the default extension list in place.
    extensions_.Load(tree_.Path("absent.ini"));
    for (const char* file : {"D/a.htm", "D/S1/b.htm", "D/S2/c.htm", "after.htm"}) {
      tree_.AddFile(file);
    }
    // A row from before the drop must be the only row that remains once the intake stops.
    view_.SetRows({"/elsewhere/old.htm"});
  }

  // The intake stopped, and left the window as an intake that ran to its end does.
  void ExpectCleanEnd() const {
    const Paths& calls = view_.Calls();
    ASSERT_GE(calls.size(), 6u);
    // The five calls before the last one restore the window; the message box must be the very last
    // call.
    EXPECT_EQ(Paths(calls.end() - 6, calls.end() - 1),
              (Paths{"SetProgressValue(0)", "SetAutoSort(true)",
                     "SetPanelText(2, Eintragung abgebrochen)", "SetPanelText(1, 1 Dateien)",
                     "SetBusyCursor(false)"}));
    EXPECT_TRUE(calls.back().starts_with("ShowMessageBox(Auf ''"));
    // Nothing from the drop was added, not even files found before the failure, and after.htm was
    // never reached.
    EXPECT_EQ(view_.Paths(), (Paths{"/elsewhere/old.htm"}));
  }

  const TempTree tree_;
  ExtensionFilter extensions_;  // the default list: no options file
  FakeMainView view_;
};

TEST_F(IntakeFailureTest, FolderVanishingDuringTheScanEndsTheIntakeCleanly) {
  // The first yield comes right after the dropped folder was listed.
  view_.SetYieldHook([this] { tree_.Remove("D/S1"); });
  Liste_OLEDragDrop(view_, extensions_, Paths{tree_.Path("D"), tree_.Path("after.htm")});
  ExpectCleanEnd();
  ASSERT_EQ(view_.MessageBoxes().size(), 1u);
  const MessageBoxCall& box = view_.MessageBoxes()[0];
  // The message names the vanished folder with a trailing separator, with ENOENT as the error.
  EXPECT_EQ(box.text, AbortMessage(tree_.Path("D/S1/"), ENOENT));
  EXPECT_EQ(box.title, "Tagfeger");
  EXPECT_EQ(box.buttons, ButtonSet::Ok);
  EXPECT_EQ(box.icon, MessageIcon::Critical);
}

TEST_F(IntakeFailureTest, DroppedPathThatIsGoneEndsTheIntakeCleanly) {
  const IntakeResult result =
      Liste_OLEDragDrop(view_, extensions_, Paths{tree_.Path("gone.htm"), tree_.Path("after.htm")});
  ExpectCleanEnd();
  EXPECT_TRUE(result.Aborted());
  EXPECT_EQ(result.failure.path, tree_.Path("gone.htm"));
  // The failure comes at the first dropped path, so nothing was added.
  EXPECT_EQ(result.added, 0);
  ASSERT_EQ(view_.MessageBoxes().size(), 1u);
  EXPECT_EQ(view_.MessageBoxes()[0].text, AbortMessage(tree_.Path("gone.htm"), ENOENT));
}

TEST_F(IntakeFailureTest, UnreadableFolderEndsTheIntakeCleanly) {
  // Mode 0 makes S2 impossible to list for any user but root.
  tree_.SetMode("D/S2", 0);
  std::string skipReason;
  // Runs without root rights, since root would read S2 regardless. Failed expectations in that run
  // come back as a text, which then fails the comparison below.
  const auto report = RunUnprivileged(
      [this] {
        Liste_OLEDragDrop(view_, extensions_, Paths{tree_.Path("D"), tree_.Path("after.htm")});
        ExpectCleanEnd();
        return ::testing::Test::HasFailure() ? std::string("expectations failed in the child")
                                             : view_.MessageBoxes().at(0).text;
      },
      skipReason);
  // No result means no such run was possible, so the test is skipped.
  if (!report) GTEST_SKIP() << skipReason;
  // S2 is scanned before S1, so S2 is the folder that fails, with EACCES.
  EXPECT_EQ(*report, AbortMessage(tree_.Path("D/S2/"), EACCES));
}

}  // namespace
}  // namespace tagfeger
