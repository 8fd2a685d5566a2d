// SPDX-License-Identifier: MIT
#pragma once
#include <QLabel>
#include <QStringList>

namespace sq {

// The panel's message label. Its caption is a heading, a run of blanks and a
// sentence; the blanks were there to push the sentence below the heading.
// Qt's word wrap treats such a run differently, so the label keeps the
// caption as its text but lays it out itself: the heading alone on the first
// line, the sentence word-wrapped on the lines below.
class MessageLabel : public QLabel {
    Q_OBJECT
public:
    MessageLabel(const QString &caption, int lines, QWidget *parent = nullptr);

    // The lines as painted at `width` pixels.
    QStringList displayLines(int width) const;
    int lineCount() const { return m_lines; }

    // The heading and the sentence without the run of blanks, as the screen
    // reader reads the label.
    QString spokenText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString heading() const;
    QString sentence() const;
    int requiredHeight() const;
    // Narrowest width at which the sentence fits below the heading.
    int narrowestWidth() const;

    int m_lines;
};

} // namespace sq
