// Loading the English translation, and looking up texts whose numbers and names vary.
#include "ui/translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <optional>
#include <utility>
#include <vector>

namespace tagfeger {
namespace {

constexpr QChar kNameOpen(0x00BB);   // »
constexpr QChar kNameClose(0x00AB);  // «

// `text` with its variable parts as %1, %2, ..., and the parts in order.
std::pair<QString, std::vector<QString>> WithPlaceholders(const QString& text) {
  static const QString kQuotes = QStringLiteral("''");
  QString key;
  std::vector<QString> parts;
  const auto placeholder = [&](QString part) {
    parts.push_back(std::move(part));
    key += QLatin1Char('%') + QString::number(parts.size());
  };
  for (qsizetype i = 0; i < text.size();) {
    const bool name = text[i] == kNameOpen;
    const bool quoted = text.mid(i, 2) == kQuotes;
    if (name || quoted) {
      const qsizetype open = name ? 1 : 2;
      const qsizetype end = text.indexOf(name ? QString(kNameClose) : kQuotes, i + open);
      if (end >= 0) {
        key += text.mid(i, open);
        placeholder(text.mid(i + open, end - i - open));
        key += text.mid(end, open);
        i = end + open;
        continue;
      }
    }
    if (text[i].isDigit()) {
      qsizetype end = i;
      while (end < text.size() && text[end].isDigit()) ++end;
      placeholder(text.mid(i, end - i));
      i = end;
      continue;
    }
    key += text[i];
    ++i;
  }
  return {key, parts};
}

// A placeholder %N at `at` in `text` that names one of `count` parts: the part's index (N - 1)
// and where the placeholder ends.
struct Placeholder {
  std::size_t index;
  qsizetype end;
};
std::optional<Placeholder> PlaceholderAt(const QString& text, qsizetype at, std::size_t count) {
  if (text[at] != QLatin1Char('%') || at + 1 >= text.size() || !text[at + 1].isDigit()) {
    return std::nullopt;
  }
  qsizetype end = at + 1;
  while (end < text.size() && text[end].isDigit()) ++end;
  const qsizetype index = text.mid(at + 1, end - at - 1).toLongLong() - 1;
  if (index < 0 || index >= static_cast<qsizetype>(count)) return std::nullopt;
  return Placeholder{static_cast<std::size_t>(index), end};
}

// `pattern` with each %N replaced by parts[N-1] in one pass, so that a part holding "%2"
// stays as it is.
QString Filled(const QString& pattern, const std::vector<QString>& parts) {
  QString result;
  for (qsizetype i = 0; i < pattern.size();) {
    if (const std::optional<Placeholder> placeholder = PlaceholderAt(pattern, i, parts.size())) {
      result += parts[placeholder->index];
      i = placeholder->end;
    } else {
      result += pattern[i++];
    }
  }
  return result;
}

QString Translate(const QString& text) {
  const QByteArray source = text.toUtf8();
  return QCoreApplication::translate(kTranslationContext, source.constData());
}

// `text` as "head: %1 (remark)": the words between the first ": " (at `colon`) and the last
// " (" are a library's reason in its own words (PCRE2's, in English), the head is the
// program's own text as written, and the remark's numbers and names follow as %2, %3, ...;
// nothing when that is not translated.
std::optional<QString> LookUpReason(const QString& text, qsizetype colon) {
  const qsizetype remark = text.lastIndexOf(QStringLiteral(" ("));
  if (remark <= colon + 2) return std::nullopt;
  const auto [remarkKey, remarkParts] = WithPlaceholders(text.mid(remark));
  std::vector<QString> parts = {text.mid(colon + 2, remark - colon - 2)};
  std::vector<QString> shifted;  // the remark's %1, %2, ... as %2, %3, ...
  for (const QString& part : remarkParts) {
    parts.push_back(part);
    shifted.push_back(QLatin1Char('%') + QString::number(parts.size()));
  }
  const QString key = text.left(colon + 2) + QStringLiteral("%1") + Filled(remarkKey, shifted);
  if (const QString pattern = Translate(key); pattern != key) return Filled(pattern, parts);
  return std::nullopt;
}

// `text` found whole, with its variable parts as placeholders, as "head: %N" with the whole
// tail after its first ": " as the last part (a path or a system's error text that follows a
// colon), or as "head: %1 (remark)" (LookUpReason); nothing when none of these is translated.
std::optional<QString> LookUp(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  if (QString whole = Translate(text); whole != text) return whole;
  const auto [key, parts] = WithPlaceholders(text);
  if (!parts.empty()) {
    if (const QString pattern = Translate(key); pattern != key) return Filled(pattern, parts);
  }
  const qsizetype colon = text.indexOf(QStringLiteral(": "));
  if (colon <= 0) return std::nullopt;
  auto [headKey, headParts] = WithPlaceholders(text.left(colon));
  headParts.push_back(text.mid(colon + 2));
  const QString tailKey = headKey + QStringLiteral(": %") + QString::number(headParts.size());
  if (const QString pattern = Translate(tailKey); pattern != tailKey) {
    return Filled(pattern, headParts);
  }
  return LookUpReason(text, colon);
}

// One line of a key made by WithPlaceholders, looked up with its parts filled in; the line as
// written when it has no translation.
QString TranslatedLine(const QString& keyLine, const std::vector<QString>& parts) {
  QString localKey;
  std::vector<QString> localParts;
  for (qsizetype i = 0; i < keyLine.size();) {
    if (const std::optional<Placeholder> placeholder = PlaceholderAt(keyLine, i, parts.size())) {
      localParts.push_back(parts[placeholder->index]);
      localKey += QLatin1Char('%') + QString::number(localParts.size());
      i = placeholder->end;
    } else {
      localKey += keyLine[i++];
    }
  }
  QString line = Filled(localKey, localParts);
  return LookUp(line).value_or(line);
}

}  // namespace

bool InstallTranslation(QCoreApplication& app, const QLocale& locale,
                        const std::string& programFolder) {
  if (locale.language() == QLocale::German) return false;
  const QString folder = QString::fromStdString(programFolder);
  for (const QString& candidate :
       {folder + QStringLiteral("translations/tagfeger_en.qm"),
        folder + QStringLiteral("../share/tagfeger/translations/tagfeger_en.qm")}) {
    if (!QFileInfo(candidate).isFile()) continue;
    auto* translator = new QTranslator(&app);
    if (translator->load(candidate)) return QCoreApplication::installTranslator(translator);
    delete translator;
  }
  return false;
}

QString TranslatedText(const QString& text) {
  if (std::optional<QString> found = LookUp(text)) return *std::move(found);
  // A message put together from several texts, with paths and system errors on lines of
  // their own: each line on its own. A name or quote that spans lines stays one part.
  const auto [key, parts] = WithPlaceholders(text);
  if (!key.contains(QLatin1Char('\n'))) return text;
  QStringList lines;
  for (const QString& keyLine : key.split(QLatin1Char('\n'))) {
    lines << TranslatedLine(keyLine, parts);
  }
  return lines.join(QLatin1Char('\n'));
}

QString TranslatedPattern(const QString& pattern, const std::vector<QString>& parts) {
  QString key = pattern;
  key.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  key.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QString translated = Translate(key);
  return Filled(translated == key ? pattern : translated, parts);
}

}  // namespace tagfeger
