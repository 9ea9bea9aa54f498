// The list of pairs in the settings and in the editor: every character a pair may hold comes
// back as it was, and what cannot be read is left out rather than guessed.
#include "ui/pair_list_store.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "ui/app_settings.h"
#include "ui/pair_text_delegate.h"
#include "ui/whitespace_marks.h"

namespace tagfeger {
namespace {

// Each case names its rule for SCOPED_TRACE and holds a row that must come back equal after
// StoredPairRow and then PairRowOfStored.
TEST(PairListStoreTest, EveryRowReadsBackAsStored) {
  const struct {
    const char* rule;
    PairRow row;
  } cases[] = {
      {"plain, ticked", {{"alt", "neu", false}, true}},
      {"unticked pattern", {{R"((\d+) Euro)", "$1 EUR", true}, false}},
      {"tabs and line breaks", {{"a\tb\r\nc", "\n\t", false}, true}},
      {"backslashes that look like escapes", {{R"(c:\temp\\n)", R"(\t)", true}, true}},
      {"a search that starts as a comment would", {{"# x", "#", false}, true}},
      {"empty texts", {{"", "", false}, false}},
      {"no-break space and umlauts",
       {{"a\xC2\xA0"
         "b",
         "\xC3\xA4\xC3\xB6", false},
        true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const QString stored = StoredPairRow(c.row);
    // The stored form stays on one line, so a line break inside a pair can never split a settings
    // entry.
    EXPECT_FALSE(stored.contains(QLatin1Char('\n'))) << stored.toStdString();
    EXPECT_EQ(PairRowOfStored(stored), c.row);
  }
}

TEST(PairListStoreTest, AStoredRowThatDoesNotReadIsLeftOut) {
  // These run from empty through too few fields, a bad first field, and one field too many. Each
  // must give nullopt, never a partial row.
  for (const char* stored : {"", "1", "11", "11\talt", "21\talt\tneu", "1x\talt\tneu",
                             "111\talt\tneu", "11\talt\tneu\tmehr"}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(PairRowOfStored(QString::fromUtf8(stored)), std::nullopt);
  }
}

TEST(PairListStoreTest, TheListAndItsUseSurviveTheSettingsFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("settings.ini"));
  {
    QSettings settings(file, QSettings::IniFormat);
    // A settings file that does not exist yet loads as an empty, default list.
    EXPECT_EQ(LoadPairList(settings), StoredPairList{});
    SavePairList(settings, {{{{"a\nb", "c\td", true}, false}, {{"x", "", false}, true}}, true});
  }
  QSettings settings(file, QSettings::IniFormat);
  const StoredPairList expected{{{{"a\nb", "c\td", true}, false}, {{"x", "", false}, true}}, true};
  EXPECT_EQ(LoadPairList(settings), expected);

  // A row spoilt by hand goes; the others stay.
  SaveAppSettingList(settings, "PairList",
                     {QStringLiteral("10\tgut\tbesser"), QStringLiteral("kaputt")});
  // Raw values written under the keys stand in for a file edited by hand. The unreadable "kaputt"
  // entry is dropped, the valid row stays, and "0" turns the in-use flag off.
  SaveAppSetting(settings, "PairListInUse", QStringLiteral("0"));
  const StoredPairList spoilt{{{{"gut", "besser", false}, true}}, false};
  EXPECT_EQ(LoadPairList(settings), spoilt);
}

TEST(PairTextTest, TheMarksShowEveryBreakAndTab) {
  // Tab, CR and LF each get their own mark, so CRLF shows as two marks side by side.
  EXPECT_EQ(WithWhitespaceMarks(QStringLiteral("a\tb\r\nc")).toStdString(), "a→b␍¶c");
}

TEST(PairTextTest, TheEditorKeepsCarriageReturnsAndGivesLineFeeds) {
  const QString text = QStringLiteral("a\r\nb\rc\n");
  const QString edited = EditorTextOf(text);
  // In the editor, CR shows as its mark while LF stays a real line break, so the user sees lines
  // but can still tell a CR apart.
  EXPECT_EQ(edited.toStdString(), "a␍\nb␍c\n");
  // The editor's document separates its lines with paragraph separators.
  QString raw = edited;
  // Imitates what the editor's document returns, a paragraph separator wherever the user sees a
  // line break.
  raw.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
  EXPECT_EQ(TextOfEditor(raw), text);
  // A lone line separator, as from a soft break, also reads back as a line feed.
  EXPECT_EQ(TextOfEditor(QString(QChar::LineSeparator)), QStringLiteral("\n"));
}

}  // namespace
}  // namespace tagfeger
