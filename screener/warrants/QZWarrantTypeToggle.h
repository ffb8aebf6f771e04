#pragma once

#include <QAbstractButton>

// A type toggle of the warrant screener: a check box and its title, drawn
// in the skin's colours at each paint.
class QZWarrantTypeToggle : public QAbstractButton
{
    Q_OBJECT

public:
    explicit QZWarrantTypeToggle(const QString &title, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
