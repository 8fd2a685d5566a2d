// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

namespace sq {

class Scroller;

// "Version 3.0.8": always all three numbers, in plain decimal.
QString splashVersionLine(int major, int minor, int revision);

// The start-up window: title, credits, version and the marquee. It stays
// until the user clicks anywhere on it or types a character, then closes
// itself and makes Form1 visible. Discarded when closed.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    static const char *const kCreditLine;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void placeControls();
    void loadDesign();
    void load();
    void handOver();
    void showForm1();
    QWidget *controlAt(const QPoint &pos);

    QFrame *Frame1 = nullptr;
    QLabel *lblCompanyProduct = nullptr;
    QLabel *imgLogo = nullptr;
    Scroller *Scroller1 = nullptr;
    QLabel *lblCompany = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblPlatform = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblWarning = nullptr;

    QWidget *m_pressedOn = nullptr; // the control a click began on
    bool m_handedOver = false;
};

} // namespace sq
