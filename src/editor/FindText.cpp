// SPDX-License-Identifier: MIT
#include "FindText.h"
#include <QHash>
#include <algorithm>
#include <array>
#include <optional>

namespace sq {

namespace {

class CaseFolder {
public:
    explicit CaseFolder(const QLocale &locale) : m_locale(locale)
    {
        // Most text is Latin-1; keep those lookups out of the hash.
        for (char32_t cp = 0; cp < m_latin1.size(); ++cp)
            m_latin1[cp] = char16_t(lowerOf(cp));
    }

    const QLocale &locale() const { return m_locale; }

    // `text` with each character in its lower case, into `folded`.
    void fold(QStringView text, QString &folded)
    {
        folded.resize(text.size());
        QChar *out = folded.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.unicode() < m_latin1.size()) {
                out[i] = QChar(m_latin1[c.unicode()]);
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                const char32_t lower = lowerOf(QChar::surrogateToUcs4(c, text.at(i + 1)));
                out[i] = QChar(QChar::highSurrogate(lower));
                out[i + 1] = QChar(QChar::lowSurrogate(lower));
                ++i;
            } else {
                out[i] = QChar(char16_t(lowerOf(c.unicode())));
            }
        }
    }

private:
    // A lower case of the same UTF-16 length as `cp`.
    char32_t lowerOf(char32_t cp)
    {
        const auto known = m_cache.constFind(cp);
        if (known != m_cache.constEnd())
            return *known;
        const int units = QChar::requiresSurrogates(cp) ? 2 : 1;
        char32_t result = cp;
        const QString lower = m_locale.toLower(QString::fromUcs4(&cp, 1));
        if (lower.size() == units && (units == 1 || lower.at(0).isHighSurrogate())) {
            result = units == 1 ? lower.at(0).unicode() : QChar::surrogateToUcs4(lower.at(0), lower.at(1));
        } else {
            const char32_t simple = QChar::toLower(cp);
            if ((QChar::requiresSurrogates(simple) ? 2 : 1) == units)
                result = simple;
        }
        m_cache.insert(cp, result);
        return result;
    }

    QLocale m_locale;
    std::array<char16_t, 256> m_latin1{};
    QHash<char32_t, char32_t> m_cache;
};

CaseFolder &folderFor(const QLocale &locale)
{
    // Find Next after Find Next: the same rules, already looked up.
    static std::optional<CaseFolder> cached;
    if (!cached || cached->locale() != locale)
        cached.emplace(locale);
    return *cached;
}

} // namespace

TextSearch::TextSearch(const QString &needle, const QLocale &locale) : m_locale(locale), m_size(needle.size())
{
    folderFor(m_locale).fold(needle, m_needle);
}

qsizetype TextSearch::indexIn(QStringView text, qsizetype from)
{
    if (m_size == 0 || from < 0 || from > text.size() - m_size)
        return -1;
    folderFor(m_locale).fold(text.mid(from), m_folded);
    const qsizetype at = m_folded.indexOf(m_needle);
    return at < 0 ? -1 : from + at;
}

int findText(const QString &text, const QString &needle, int from, const QLocale &locale)
{
    TextSearch search(needle, locale);
    return int(findInPieces(search, text.size(), from, [&text](qsizetype start, qsizetype end) {
        return QStringView(text).mid(start, end - start);
    }));
}

} // namespace sq
