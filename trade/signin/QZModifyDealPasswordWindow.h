#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The change-trade-password window. Until the sign-in screens bring the real
// form, its window only names itself.
class QZModifyDealPasswordWindow : public QObject
{
    Q_OBJECT

public:
    explicit QZModifyDealPasswordWindow(QObject *parent = nullptr);
    ~QZModifyDealPasswordWindow() override;

    // Opens the window (made on first use), centred and in front.
    virtual void changeTradePwd();

    // nullptr until first opened.
    QWidget *window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
};
