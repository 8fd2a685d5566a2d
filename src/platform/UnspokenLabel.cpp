// SPDX-License-Identifier: MIT
#include "UnspokenLabel.h"
#include <QAccessibleWidget>

namespace sq {

namespace {

// Reported as invisible, which AT-SPI passes on as neither visible nor
// showing, so Orca's flat review and its where-am-I pass it by.
class UnspokenAccessible : public QAccessibleWidget {
public:
    explicit UnspokenAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface *unspokenFactory(const QString &className, QObject *object)
{
    // Asked for the most derived class first, before Qt's own QLabel.
    if (className == QLatin1String(UnspokenLabel::staticMetaObject.className()))
        return new UnspokenAccessible(static_cast<UnspokenLabel *>(object));
    return nullptr;
}

} // namespace

UnspokenLabel::UnspokenLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    static const bool installed = (QAccessible::installFactory(unspokenFactory), true);
    Q_UNUSED(installed);
}

} // namespace sq
