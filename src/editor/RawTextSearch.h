// SPDX-License-Identifier: MIT
#pragma once
#include "FindText.h"

class QTextDocument;

namespace sq {

// findInPieces() over the raw text of `document` (what toRawText() gives),
// read where the document stores it: no copy of it all, and no string per
// line. The index of the first match at or after `from`, or -1.
qsizetype findInRawText(const QTextDocument &document, TextSearch &search, qsizetype from);

} // namespace sq
