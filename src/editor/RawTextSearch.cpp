// SPDX-License-Identifier: MIT
// This file alone uses Qt's private text document. Every public way to read
// part of a document (cursors, blocks, fragments) looks each line up in a
// tree and builds a string for it, which made a Find over a large document
// slower than copying all of its text. The document keeps its text in one
// buffer, as fragments listed in document order, so the text of a range is
// read where it is stored. Built against the Qt release the header came
// with, and only that release may run it.
#include "RawTextSearch.h"
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <private/qtextdocument_p.h>

namespace sq {

namespace {

// The raw text a piece at a time, each piece starting at or after the one
// before. Qt stores each line break away from the text of its line, so a
// piece is gathered from its fragments into one small buffer, used again
// for every piece: no string per fragment, and no copy of it all.
class StoredPieces {
public:
    explicit StoredPieces(const QTextDocumentPrivate &document) : m_document(document), m_text(document.buffer()) {}

    QStringView piece(qsizetype start, qsizetype end)
    {
        if (!m_found) {
            m_at = m_document.find(int(start));
            m_atStart = m_at.position();
            m_found = true;
        }
        while (m_atStart + m_at.size() <= start) {
            m_atStart += m_at.size();
            ++m_at;
        }
        m_gathered.resize(end - start);
        QChar *out = m_gathered.data();
        auto fragment = m_at;
        for (qsizetype at = start, fragmentStart = m_atStart; at < end; ++fragment) {
            const qsizetype offset = at - fragmentStart;
            const qsizetype count = std::min<qsizetype>(fragment.size() - offset, end - at);
            std::memcpy(out, m_text.constData() + fragment->stringPosition + offset, count * sizeof(QChar));
            out += count;
            at += count;
            fragmentStart += fragment.size();
        }
        return m_gathered;
    }

private:
    const QTextDocumentPrivate &m_document;
    // Shares the document's buffer while the search runs.
    const QString m_text;
    QTextDocumentPrivate::FragmentIterator m_at;
    qsizetype m_atStart = 0; // where m_at starts in the document
    bool m_found = false;
    QString m_gathered;
};

} // namespace

qsizetype findInRawText(const QTextDocument &document, TextSearch &search, qsizetype from)
{
    const QTextDocumentPrivate &stored = *QTextDocumentPrivate::get(&document);
    StoredPieces pieces(stored);
    // The document ends in a break that its raw text leaves out.
    return findInPieces(search, stored.length() - 1, from,
                        [&pieces](qsizetype start, qsizetype end) { return pieces.piece(start, end); });
}

} // namespace sq
