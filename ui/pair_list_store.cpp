// Storing the list of replacement pairs: one escaped text a row, and the switch that uses it.
#include "ui/pair_list_store.h"

#include <QStringList>

#include "ui/app_settings.h"
#include "ui/pair_list_texts.h"

namespace tagfeger {
namespace {

// Flag writes true as '1' and false as '0'. These are the only two characters that FlagOf reads
// back.
QChar Flag(bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); }

// Any character other than '1' or '0' yields nullopt. PairRowOfStored then drops the whole row.
std::optional<bool> FlagOf(QChar flag) {
  if (flag == QLatin1Char('1')) return true;
  if (flag == QLatin1Char('0')) return false;
  return std::nullopt;
}

QString Escaped(const std::string& text) { return QString::fromStdString(EscapePairText(text)); }

}  // namespace

// Example: a ticked row that is not a pattern becomes "10", a tab, the escaped search, a tab, the
// escaped replacement. Reading it back by splitting on tabs relies on the escaped texts holding no
// raw tab.
QString StoredPairRow(const PairRow& row) {
  return QString(Flag(row.ticked)) + Flag(row.pair.pattern) + QLatin1Char('\t') +
         Escaped(row.pair.search) + QLatin1Char('\t') + Escaped(row.pair.replacement);
}

std::optional<PairRow> PairRowOfStored(const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char('\t'));
  // Exactly three parts and a two-character flag part are needed. A hand-edited row with an extra
  // tab splits into four parts and reads as nothing.
  if (parts.size() != 3 || parts[0].size() != 2) return std::nullopt;
  const std::optional<bool> ticked = FlagOf(parts[0][0]);
  const std::optional<bool> pattern = FlagOf(parts[0][1]);
  if (!ticked || !pattern) return std::nullopt;
  // Aggregate order: the inner braces are the pair (search, replacement, pattern), followed by the
  // row's tick.
  return PairRow{{UnescapePairText(parts[1].toStdString()),
                  UnescapePairText(parts[2].toStdString()), *pattern},
                 *ticked};
}

StoredPairList LoadPairList(QSettings& settings) {
  StoredPairList list;
  // Rows that do not read are skipped without notice, so the next SavePairList no longer writes
  // them.
  for (const QString& stored : GetAppSettingList(settings, messages::kPairListKey)) {
    if (std::optional<PairRow> row = PairRowOfStored(stored)) list.rows.push_back(*row);
  }
  // Only the exact text "1" counts as in use. An absent key or any other value reads as false.
  list.inUse = GetAppSetting(settings, messages::kPairListInUseKey) == QStringLiteral("1");
  return list;
}

void SavePairList(QSettings& settings, const StoredPairList& list) {
  QStringList rows;
  // Rows are stored in list order, so LoadPairList gives them back in the same order.
  for (const PairRow& row : list.rows) rows << StoredPairRow(row);
  SaveAppSettingList(settings, messages::kPairListKey, rows);
  SaveAppSetting(settings, messages::kPairListInUseKey, QString(Flag(list.inUse)));
}

}  // namespace tagfeger
