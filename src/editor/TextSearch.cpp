/*
 * Finds a needle in a text without regard to case, by the lower-case rules of a given locale.
 * findText() folds both strings with one CaseFolder and then runs an exact search on the results.
 * Folding keeps each character's length in UTF-16 units, so an index in the folded text is also an
 * index in the original.
 */
#include "TextSearch.h"
#include <QHash>

namespace sq {

namespace {

class CaseFolder {
public:
    explicit CaseFolder(const QLocale &locale) : m_locale(locale) {}

    QString fold(const QString &text)
    {
        QString folded;
        folded.reserve(text.size());
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                const char32_t lower = lowerOf(QChar::surrogateToUcs4(c, text.at(i + 1)));
                folded += QString::fromUcs4(&lower, 1);
                ++i;
            } else {
                folded += QChar(char16_t(lowerOf(c.unicode())));
            }
        }
        return folded;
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
        // In many locales U+0130 lowers to two units, i and a combining dot. That fails this test,
        // as it would shift every later index by one.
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
    QHash<char32_t, char32_t> m_cache;
};

} // namespace

int findText(const QString &text, const QString &needle, int from, const QLocale &locale)
{
    // The last possible start is allowed: 5 units of text and a needle of 2 accept `from` up to 3.
    if (needle.isEmpty() || from < 0 || from > text.size() - needle.size())
        return -1;
    CaseFolder folder(locale);
    return int(folder.fold(text).indexOf(folder.fold(needle), from, Qt::CaseSensitive));
}

} // namespace sq
