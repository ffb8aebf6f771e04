#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class BroMonSetDelegate;
class QPainter;

// A rule of the highlight rule list: its target, the sample "1234" in the
// rule's style, and the edit and delete buttons.
class QZBroMonSetCell
{
public:
    QString name;
    QString styleLal = QStringLiteral("1234");
    QFont styleFont;
    QColor styleTextColor;
    QColor styleBorderColor; // invalid: none
    QColor styleBgColor;     // invalid: clear

    void setDelegate(BroMonSetDelegate *delegate) { m_delegate = delegate; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }

    static QRectF styleFrame(double width);
    static QRectF modBtnFrame(double width);
    static QRectF remBtnFrame(double width);

    void paint(QPainter &painter, const QRectF &rect) const;
    void mouseDown(const QPointF &local, double width);
    void modificationSetBtn();
    void removeSetBtn();

private:
    BroMonSetDelegate *m_delegate = nullptr;
    QString m_identifier;
};
