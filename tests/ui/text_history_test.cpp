// The texts used before: newest first, each once, at most twenty, kept in a settings file and
// shown in a menu with the marks of the text boxes.
#include "ui/text_history.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace tagfeger {
namespace {

QStringList Numbered(int from, int to) {
  QStringList texts;
  for (int i = from; i >= to; --i) texts << QStringLiteral("text %1").arg(i);
  return texts;
}

TEST(TextHistoryTest, NewestFirstEachOnceAndTheOldestGoesWhenFull) {
  TextHistory history;
  history.Add(QStringLiteral("alt"));
  history.Add(QStringLiteral("neu"));
  history.Add(QString());  // an empty box leaves nothing to offer
  EXPECT_EQ(history.Texts(), QStringList({"neu", "alt"}));
  history.Add(QStringLiteral("alt"));  // used again: moves to the front, not in twice
  EXPECT_EQ(history.Texts(), QStringList({"alt", "neu"}));
  history.Add(QStringLiteral("Alt"));  // another text: case, blanks and breaks count
  history.Add(QStringLiteral("alt "));
  EXPECT_EQ(history.Texts(), QStringList({"alt ", "Alt", "alt", "neu"}));

  TextHistory full;
  for (int i = 1; i <= 21; ++i) full.Add(QStringLiteral("text %1").arg(i));
  EXPECT_EQ(full.Texts(), Numbered(21, 2));
  full.Add(QStringLiteral("text 2"));  // the oldest, used again, stays
  EXPECT_EQ(full.Texts().front(), QStringLiteral("text 2"));
  EXPECT_EQ(full.Texts().size(), TextHistory::kCapacity);
}

TEST(TextHistoryTest, RemoveTakesOutOnlyThatText) {
  TextHistory history(QStringList({"c", "b", "a"}));
  EXPECT_TRUE(history.Remove(QStringLiteral("b")));
  EXPECT_FALSE(history.Remove(QStringLiteral("b")));
  EXPECT_FALSE(history.Remove(QStringLiteral("A")));
  EXPECT_EQ(history.Texts(), QStringList({"c", "a"}));
}

TEST(TextHistoryTest, AStoredListIsHeldToTheRules) {
  QStringList stored = {"b", QString(), "a", "b"};
  stored += Numbered(30, 1);
  const TextHistory history(stored);
  EXPECT_EQ(history.Texts().mid(0, 3), QStringList({"b", "a", "text 30"}));
  EXPECT_EQ(history.Texts().size(), TextHistory::kCapacity);
}

TEST(TextHistoryTest, TextsComeBackFromTheSettingsFileExactly) {
  // Line breaks, tabs, umlauts and what the settings file's own syntax uses.
  const QStringList texts = {QStringLiteral("<p>\n\tÄrger</p>"), QStringLiteral("a, b; c = d"),
                             QStringLiteral("@Invalid()"), QStringLiteral("\"zitiert\" \\"),
                             QStringLiteral("  ")};
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("settings.ini"));
  {
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_TRUE(LoadTextHistory(settings, "SearchHistory").Texts().isEmpty());
    TextHistory history;
    // Oldest first, so that the first text of the list ends up newest.
    for (qsizetype i = texts.size(); i-- > 0;) history.Add(texts[i]);
    SaveTextHistory(settings, "SearchHistory", history);
    // A list of one text that holds a comma is still one text.
    TextHistory single;
    single.Add(QStringLiteral("x, y"));
    SaveTextHistory(settings, "ReplaceHistory", single);
  }
  QSettings settings(file, QSettings::IniFormat);
  EXPECT_EQ(LoadTextHistory(settings, "SearchHistory").Texts(), texts);
  EXPECT_EQ(LoadTextHistory(settings, "ReplaceHistory").Texts(), QStringList({"x, y"}));
  EXPECT_TRUE(LoadTextHistory(settings, "NearHistory").Texts().isEmpty());
}

TEST(TextHistoryTest, MenuTextShowsBreaksAndTabsAsTheBoxesDoAndCutsLongTexts) {
  const QString sixty(60, QLatin1Char('x'));
  const struct {
    const char* rule;
    QString text;
    QString shown;
  } cases[] = {
      {"PlainTextAsItIs", QStringLiteral("alt"), QStringLiteral("alt")},
      {"LineBreakAsPilcrow", QStringLiteral("a\nb"), QStringLiteral("a\u00B6b")},
      {"TabAsArrow", QStringLiteral("a\tb"), QStringLiteral("a\u2192b")},
      {"AmpersandIsShownNotAnAccessKey", QStringLiteral("R&D"), QStringLiteral("R&&D")},
      {"SixtyCharactersStayWhole", sixty, sixty},
      {"LongerTextsAreCut", sixty + QStringLiteral("yz"), sixty + QChar(0x2026)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(MenuTextOf(c.text), c.shown);
  }
}

}  // namespace
}  // namespace tagfeger
