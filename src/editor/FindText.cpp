// SPDX-License-Identifier: MIT
#include "FindText.h"
#include <QHash>
#include <QtAlgorithms>
#include <algorithm>
#include <array>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

    // The lower case of text[i] as fold() gives it: a surrogate pair is
    // lowered as one character, each half in its own place.
    char16_t foldedAt(QStringView text, qsizetype i)
    {
        const QChar c = text.at(i);
        if (c.unicode() < m_latin1.size())
            return m_latin1[c.unicode()];
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            return QChar::highSurrogate(lowerOf(QChar::surrogateToUcs4(c, text.at(i + 1))));
        if (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
            return QChar::lowSurrogate(lowerOf(QChar::surrogateToUcs4(text.at(i - 1), c)));
        return char16_t(lowerOf(c.unicode()));
    }

    // `text` with each character in its lower case, into `folded`.
    void fold(QStringView text, QString &folded)
    {
        folded.resize(text.size());
        QChar *out = folded.data();
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = QChar(foldedAt(text, i));
    }

    // The characters below 128 whose lower case is `folded`: at most two.
    std::array<char16_t, 2> asciiLowering(char16_t folded) const
    {
        // A value of 128 or more stands for none: such characters are
        // looked at anyway.
        std::array<char16_t, 2> found{0xFFFF, 0xFFFF};
        int count = 0;
        for (char16_t c = 0; c < 128 && count < 2; ++c)
            if (m_latin1[c] == folded)
                found[count++] = c;
        if (count == 1)
            found[1] = found[0];
        return found;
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

// The first i in [i, last] where text[i] may lower to `first`: one of the
// two characters below 128 that do, or any character from 128 on.
qsizetype nextCandidate(const char16_t *text, qsizetype i, qsizetype last, std::array<char16_t, 2> first)
{
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(short(first[0]));
    const __m128i b = _mm_set1_epi16(short(first[1]));
    const __m128i above127 = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= last + 1; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, above127), zero);
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, a), _mm_cmpeq_epi16(v, b)),
                                         _mm_andnot_si128(ascii, _mm_set1_epi16(-1)));
        if (const int mask = _mm_movemask_epi8(hit))
            return i + qCountTrailingZeroBits(uint(mask)) / 2;
    }
#endif
    for (; i <= last; ++i)
        if (text[i] == first[0] || text[i] == first[1] || text[i] >= 0x80)
            return i;
    return -1;
}

} // namespace

TextSearch::TextSearch(const QString &needle, const QLocale &locale) : m_locale(locale), m_size(needle.size())
{
    CaseFolder &folder = folderFor(m_locale);
    folder.fold(needle, m_needle);
    if (m_size > 0)
        m_first = folder.asciiLowering(m_needle.at(0).unicode());
}

qsizetype TextSearch::indexIn(QStringView text, qsizetype from)
{
    if (m_size == 0 || from < 0 || from > text.size() - m_size)
        return -1;
    // Each character is lowered where it is looked at, as if the text began
    // at `from`; most are passed over by their first character alone.
    CaseFolder &folder = folderFor(m_locale);
    const QStringView rest = text.mid(from);
    const qsizetype last = rest.size() - m_size;
    const QChar *needle = m_needle.constData();
    for (qsizetype i = 0; (i = nextCandidate(rest.utf16(), i, last, m_first)) >= 0; ++i) {
        qsizetype k = 0;
        while (k < m_size && folder.foldedAt(rest, i + k) == needle[k].unicode())
            ++k;
        if (k == m_size)
            return from + i;
    }
    return -1;
}

int findText(const QString &text, const QString &needle, int from, const QLocale &locale)
{
    TextSearch search(needle, locale);
    return int(findInPieces(search, text.size(), from, [&text](qsizetype start, qsizetype end) {
        return QStringView(text).mid(start, end - start);
    }));
}

} // namespace sq
