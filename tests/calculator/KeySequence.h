#pragma once
#include <QStringList>

namespace sq::test {

// "200 X 10 % =" as the keys a user presses: operator, "%", "C" and "CE"
// tokens are one key each; any other token is typed character by character
// ("0.25" is 0, ., 2, 5).
inline QStringList calculatorKeys(const QString &sequence)
{
    static const QStringList singleKeys = {"/", "+", "X", "-", "=", "%", "C", "CE"};
    QStringList keys;
    for (const QString &token : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (singleKeys.contains(token)) {
            keys << token;
            continue;
        }
        for (QChar c : token)
            keys << QString(c);
    }
    return keys;
}

} // namespace sq::test
