// SPDX-License-Identifier: MIT
#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

namespace sq {

// Named settings of a control, kept with the design of its window. Every
// value is written together with its default so that a value equal to its
// default can be left out; a name that is missing reads as its default.
//
// Text form, one setting a line, in the order written:
//   BackColor = 16711680
//   Enabled = False
//   Font = "MS Sans Serif", 13.5, Bold
//   Caption = "Click Me !"
// Booleans are True/False, numbers decimal, texts quoted with \" \\ \n \r \t
// escapes, fonts a quoted family, a point size ("18px" for a pixel size)
// and any of Bold, Italic, Underline, Strikeout.
class PropertyBag {
public:
    // The stored value converted to the type of `defaultValue`; the default
    // when the name is missing or its text does not read as that type. An
    // invalid default gives the stored text itself.
    QVariant readProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    // Stores `value`, or leaves the name out when it equals `defaultValue`.
    void writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue = QVariant());

    bool contains(const QString &name) const;
    QStringList names() const; // in the order first written
    bool isEmpty() const { return m_entries.isEmpty(); }

    QString toText() const;
    // Lines that do not read as a setting are skipped; blank lines and
    // lines starting with ';' or '#' are comments.
    static PropertyBag fromText(const QString &text);

    // The text form of one value, and back again as the type of `like`.
    static QString encode(const QVariant &value);
    static bool decode(const QString &text, const QVariant &like, QVariant *result);

private:
    friend QMap<QString, PropertyBag> parseDesign(const QString &text);
    bool addLine(const QString &line);

    QList<QPair<QString, QString>> m_entries; // name, encoded value
};

// A window's design: the settings of each control under "[ControlName]".
QMap<QString, PropertyBag> parseDesign(const QString &text);
QString formatDesign(const QList<QPair<QString, PropertyBag>> &controls);

} // namespace sq
