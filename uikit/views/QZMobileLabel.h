#pragma once

#include <QWidget>

// One string drawn centred in black at 14 px, at its natural size.
class QZMobileLabel : public QWidget
{
    Q_OBJECT

public:
    explicit QZMobileLabel(QWidget *parent = nullptr);

    // Null draws nothing.
    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_stringValue;
};
