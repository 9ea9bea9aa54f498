// The list of replacement pairs in the user's settings, kept from one start to the next.
#pragma once

#include <QSettings>
#include <QString>
#include <optional>
#include <vector>

#include "ui/pair_list_model.h"

namespace tagfeger {

// The list as the settings keep it: its rows, ticks and pattern switches, and whether the
// window uses it in place of its text boxes.
struct StoredPairList {
  std::vector<PairRow> rows;
  bool inUse = false;

  friend bool operator==(const StoredPairList&, const StoredPairList&) = default;
};

// Each row as one text: two flags ('1' or '0': ticked, pattern), a tab, the search text, a tab,
// the replacement, the texts escaped as a pairs file writes them, so that tabs and line breaks
// survive any store. A row stored otherwise (edited by hand) reads as nothing.
[[nodiscard]] QString StoredPairRow(const PairRow& row);
[[nodiscard]] std::optional<PairRow> PairRowOfStored(const QString& stored);

// Reads the list from section "Tagfeger" of `settings` (empty and not in use when absent; rows
// that do not read are left out), and stores it there, failures ignored as for every setting.
[[nodiscard]] StoredPairList LoadPairList(QSettings& settings);
void SavePairList(QSettings& settings, const StoredPairList& list);

}  // namespace tagfeger
