#pragma once

#include <QWidget>

class QLabel;

// The about window: the product logo of the current skin on a light ground.
class QZAboutWinCtr : public QWidget
{
    Q_OBJECT

public:
    explicit QZAboutWinCtr(QWidget *parent = nullptr);

    QLabel *aboutUsLogo() const { return m_aboutUsLogo; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void windowDidLoad();

    QLabel *m_aboutUsLogo;
};
