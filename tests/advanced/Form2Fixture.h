// SPDX-License-Identifier: MIT
#pragma once
#include "FakePlatform.h"
#include "advanced/Form2.h"
#include "shell/Shell.h"
#include "ut_time/TimeEntryBox.h"
#include "ut_time/TimePanel.h"
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

// A fresh advanced window per test, registered with the shell, beside
// stand-ins for the windows it opens (each counts its openings).
struct Form2Fixture {
    std::unique_ptr<sq::test::FakePlatform> fake;
    sq::Form2 *form = nullptr;
    QWidget *firstLevel = nullptr;
    QHash<int, int> opened;
    int programEnds = 0;

    void setUp()
    {
        using sq::WindowId;
        fake = std::make_unique<sq::test::FakePlatform>();
        opened.clear();
        programEnds = 0;
        sq::Shell &shell = sq::Shell::instance();
        for (WindowId id : {WindowId::Calculator, WindowId::Edit, WindowId::Moon, WindowId::Teletypes}) {
            shell.setFactory(id, [this, id] {
                ++opened[int(id)];
                auto *w = new QWidget;
                w->setAttribute(Qt::WA_DeleteOnClose);
                return w;
            });
        }
        shell.setFactory(WindowId::Form1, [this] {
            ++opened[int(WindowId::Form1)];
            return firstLevel = new QWidget;
        });
        shell.setProgramEnd([this] { ++programEnds; });
        form = new sq::Form2;
        shell.adopt(WindowId::Form2, form);
    }

    void tearDown()
    {
        sq::Shell::instance().reset(); // deletes the form and the stand-ins
        form = nullptr;
        firstLevel = nullptr;
        fake.reset();
    }

    bool showActive()
    {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form);
    }

    QAction *action(const char *name) const { return form->findChild<QAction *>(QString::fromLatin1(name)); }

    QList<QLineEdit *> inputs() const { return {form->Text1, form->Text2, form->Text3, form->Text4}; }
    QList<QLineEdit *> results() const { return {form->Text5, form->Text6, form->Text7, form->Text8, form->Text10}; }
    QStringList resultTexts() const
    {
        QStringList texts;
        for (QLineEdit *box : results())
            texts << box->text();
        return texts;
    }

    // Types each entry into its input box, as a user would.
    void typeInputs(const QStringList &entries)
    {
        for (int i = 0; i < entries.size(); ++i)
            QTest::keyClicks(inputs()[i], entries[i]);
    }

    void calculate(const QStringList &entries)
    {
        typeInputs(entries);
        form->cmdCalculate->click();
    }

    // Opens a menu for real, so that its aboutToShow runs, then closes it.
    static void openAndClose(QMenu *menu)
    {
        menu->popup(QPoint(0, 0));
        menu->hide();
    }
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
