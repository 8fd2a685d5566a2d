// SPDX-License-Identifier: MIT
#include "PropertyBag.h"
#include <QFont>
#include <QMetaType>
#include <limits>

namespace sq {

namespace {

// Turns typed values into one-line texts and back, and keeps them as ordered pairs of name and
// text that can be saved as a design with one section per control. Writing runs from
// writeProperty() through encode() to the stored text, which toText() and formatDesign() print.
// Reading runs from fromText() or parseDesign() through addLine(), which stores the value
// undecoded; readProperty() decodes it later, as the type of the default it is given. The encoder
// and decoder of a type must therefore change together, and line breaks inside a text must stay
// escaped, since reading splits at newlines first.
QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted text starting at `pos`; leaves `pos` after the closing quote.
bool readQuoted(const QString &text, qsizetype &pos, QString *out)
{
    if (pos >= text.size() || text.at(pos) != QLatin1Char('"'))
        return false;
    // On failure `out` and `pos` may be left part way, so callers use them only after a true
    // result.
    out->clear();
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c != QLatin1Char('\\')) {
            *out += c;
            continue;
        }
        // Steps over the backslash to the character it escapes, so an escaped quote does not end
        // the text: "a\"b" closes at index 5, leaves `pos` at 6 and yields a"b. A backslash at the
        // very end or before an unlisted character fails the whole read.
        if (++pos >= text.size())
            return false;
        switch (text.at(pos).unicode()) {
        case '"': *out += QLatin1Char('"'); break;
        case '\\': *out += QLatin1Char('\\'); break;
        case 'n': *out += QLatin1Char('\n'); break;
        case 'r': *out += QLatin1Char('\r'); break;
        case 't': *out += QLatin1Char('\t'); break;
        default: return false;
        }
    }
    return false; // no closing quote
}

// A whole value that is one quoted text, or a bare word taken as it is.
bool readText(const QString &text, QString *out)
{
    if (!text.startsWith(QLatin1Char('"'))) {
        *out = text;
        return true;
    }
    qsizetype pos = 0;
    // Only blanks may follow the closing quote: "ab" x is refused.
    return readQuoted(text, pos, out) && text.mid(pos).trimmed().isEmpty();
}

// 17 significant digits are enough for a double to read back as exactly the same value; 13.5 still
// prints as 13.5.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

QString encodeFont(const QFont &font)
{
    QString out = quoted(font.family());
    out += QLatin1String(", ");
    // pointSizeF() is -1 for a font sized in pixels, which is then written with its px suffix.
    if (font.pointSizeF() > 0)
        out += number(font.pointSizeF());
    else
        out += QString::number(font.pixelSize()) + QLatin1String("px");
    if (font.bold())
        out += QLatin1String(", Bold");
    if (font.italic())
        out += QLatin1String(", Italic");
    if (font.underline())
        out += QLatin1String(", Underline");
    if (font.strikeOut())
        out += QLatin1String(", Strikeout");
    return out;
}

// Builds the font in a local and assigns it only at the end, so a refused text leaves `font`
// alone. The family comes first; the size and styles may follow in any order, and one unknown part
// refuses the whole text.
bool decodeFont(const QString &text, QFont *font)
{
    QString family;
    qsizetype pos = 0;
    QString rest;
    if (text.startsWith(QLatin1Char('"'))) {
        if (!readQuoted(text, pos, &family))
            return false;
        rest = text.mid(pos).trimmed();
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(',')))
            return false;
        rest = rest.mid(1);
    } else {
        // An unquoted family runs to the first comma, so a family name that contains a comma has
        // to be quoted.
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        family = text.left(comma).trimmed();
        rest = comma < 0 ? QString() : text.mid(comma + 1);
    }
    if (family.isEmpty())
        return false;

    QFont result(family);
    // The program's faces are sans faces; a missing one falls back to the
    // desktop's sans face rather than whatever the font system picks.
    result.setStyleHint(QFont::SansSerif);
    const QStringList parts = rest.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Admits a single size: in "Arial, 12, 14" the 14 passes by both size branches, matches no
    // style and fails the read.
    bool sized = false;
    for (const QString &rawPart : parts) {
        const QString part = rawPart.trimmed();
        bool isPoints = false;
        const double points = part.toDouble(&isPoints);
        if (!sized && part.endsWith(QLatin1String("px"))) {
            bool ok = false;
            const int pixels = part.chopped(2).toInt(&ok);
            if (!ok || pixels <= 0)
                return false;
            result.setPixelSize(pixels);
            sized = true;
        } else if (!sized && isPoints) {
            if (!(points > 0))
                return false;
            result.setPointSizeF(points);
            sized = true;
        } else if (part.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0) {
            result.setBold(true);
        } else if (part.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0) {
            result.setItalic(true);
        } else if (part.compare(QLatin1String("Underline"), Qt::CaseInsensitive) == 0) {
            result.setUnderline(true);
        } else if (part.compare(QLatin1String("Strikeout"), Qt::CaseInsensitive) == 0) {
            result.setStrikeOut(true);
        } else {
            return false;
        }
    }
    *font = result;
    return true;
}

bool isSignedInteger(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char: return true;
    default: return false;
    }
}

bool isUnsignedInteger(int type)
{
    switch (type) {
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

// Reads at 64 bits, then checks the target type's range before narrowing. For a 16-bit signed type
// `limit` is 32768, so -32768 and 32767 pass and 32768 is refused; for an 8-bit unsigned type 255
// passes and 256 is refused.
bool decodeInteger(const QString &text, const QMetaType &type, QVariant *result)
{
    const int bits = 8 * type.sizeOf();
    bool ok = false;
    QVariant wide;
    if (isSignedInteger(type.id())) {
        const qlonglong v = text.toLongLong(&ok);
        if (!ok)
            return false;
        // At 64 bits toLongLong() has already checked the range, and the limit itself would not
        // fit in a qlonglong.
        if (bits < 64) {
            const qlonglong limit = qlonglong(1) << (bits - 1);
            if (v < -limit || v >= limit)
                return false;
        }
        wide = QVariant(v);
    } else {
        const qulonglong v = text.toULongLong(&ok);
        if (!ok || text.startsWith(QLatin1Char('-')))
            return false;
        if (bits < 64 && v >= (qulonglong(1) << bits))
            return false;
        wide = QVariant(v);
    }
    if (!wide.convert(type))
        return false;
    *result = wide;
    return true;
}

// With no blank or '=' allowed, a name cannot be confused with the separator that addLine() splits
// at.
bool validName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

} // namespace

// The type tests pair with those in decode(). An invalid value gives an empty text; a type without
// a form of its own is quoted as toString() gives it.
QString PropertyBag::encode(const QVariant &value)
{
    const int type = value.typeId();
    if (!value.isValid())
        return QString();
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isSignedInteger(type))
        return QString::number(value.toLongLong());
    if (isUnsignedInteger(type))
        return QString::number(value.toULongLong());
    if (type == QMetaType::Double || type == QMetaType::Float)
        return number(value.toDouble());
    if (type == QMetaType::QFont)
        return encodeFont(value.value<QFont>());
    return quoted(value.toString());
}

// `like` supplies only the type, not a fallback value, and `result` is written only on success.
bool PropertyBag::decode(const QString &text, const QVariant &like, QVariant *result)
{
    const QMetaType type = like.metaType();
    const int id = like.typeId();
    if (!like.isValid() || id == QMetaType::QString) {
        QString plain;
        if (!readText(text, &plain))
            return false;
        *result = plain;
        return true;
    }
    if (id == QMetaType::Bool) {
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            *result = true;
        else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            *result = false;
        else
            return false;
        return true;
    }
    if (isSignedInteger(id) || isUnsignedInteger(id))
        return decodeInteger(text, type, result);
    if (id == QMetaType::Double || id == QMetaType::Float) {
        bool ok = false;
        QVariant v(text.toDouble(&ok));
        if (!ok || !v.convert(type))
            return false;
        *result = v;
        return true;
    }
    if (id == QMetaType::QFont) {
        QFont font;
        if (!decodeFont(text, &font))
            return false;
        *result = font;
        return true;
    }
    QString plain;
    if (!readText(text, &plain))
        return false;
    // A type without a form of its own is rebuilt from its string, the reverse of the last step of
    // encode().
    QVariant v(plain);
    if (!v.convert(type))
        return false;
    *result = v;
    return true;
}

// Names compare case-sensitively. The first match decides, which is enough because writeProperty()
// and addLine() replace an existing entry instead of adding a second one.
QVariant PropertyBag::readProperty(const QString &name, const QVariant &defaultValue) const
{
    for (const auto &entry : m_entries) {
        if (entry.first != name)
            continue;
        QVariant value;
        return decode(entry.second, defaultValue, &value) ? value : defaultValue;
    }
    return defaultValue;
}

void PropertyBag::writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    const QString text = encode(value);
    // Equality is judged on the encoded texts, so an int 5 equals a 64-bit 5. With an invalid
    // default the value is stored whatever it is.
    const bool isDefault = defaultValue.isValid() && text == encode(defaultValue);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first != name)
            continue;
        // An older entry has to go, or the next read would return it instead of the default. A
        // changed value keeps its place; one removed and written again later goes to the end.
        if (isDefault)
            m_entries.removeAt(i);
        else
            m_entries[i].second = text;
        return;
    }
    if (!isDefault)
        m_entries.append({name, text});
}

// Also false for a setting that was left out because it equalled its default.
bool PropertyBag::contains(const QString &name) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == name)
            return true;
    }
    return false;
}

QStringList PropertyBag::names() const
{
    QStringList out;
    for (const auto &entry : m_entries)
        out << entry.first;
    return out;
}

QString PropertyBag::toText() const
{
    QString out;
    for (const auto &entry : m_entries)
        out += entry.first + QLatin1String(" = ") + entry.second + QLatin1Char('\n');
    return out;
}

bool PropertyBag::addLine(const QString &line)
{
    // The first '=' separates, so a value may contain more of them: Caption = "a=b" gives the name
    // Caption and the value "a=b", quotes included.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    const QString name = line.left(equals).trimmed();
    if (!validName(name))
        return false;
    // The value is not checked here: a malformed one is stored and shows only when readProperty()
    // falls back to the default.
    const QString value = line.mid(equals + 1).trimmed();
    for (auto &entry : m_entries) {
        if (entry.first == name) {
            entry.second = value; // the last of repeated lines wins
            return true;
        }
    }
    m_entries.append({name, value});
    return true;
}

namespace {
// Expects a line already trimmed; an indented ';' would not be recognised otherwise.
bool isComment(const QString &line)
{
    return line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}
} // namespace

PropertyBag PropertyBag::fromText(const QString &text)
{
    PropertyBag bag;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the '\r' left by Windows line ends.
        const QString line = raw.trimmed();
        if (!isComment(line))
            bag.addLine(line);
    }
    return bag;
}

// The map orders controls by name, not by their place in the text. A section that appears twice
// fills the same bag, with later settings replacing earlier ones.
QMap<QString, PropertyBag> parseDesign(const QString &text)
{
    QMap<QString, PropertyBag> controls;
    QString section;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (isComment(line))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            controls[section]; // an empty section still names a control
            continue;
        }
        // Settings ahead of the first header are collected under an empty control name.
        controls[section].addLine(line);
    }
    return controls;
}

// Takes a list so that the caller's order is kept. A control with an empty bag still prints its
// header, which parseDesign() reads back as an empty bag.
QString formatDesign(const QList<QPair<QString, PropertyBag>> &controls)
{
    QString out;
    for (const auto &control : controls) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += QLatin1Char('[') + control.first + QLatin1String("]\n") + control.second.toText();
    }
    return out;
}

} // namespace sq
