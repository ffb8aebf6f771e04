#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

namespace qz {

// One text of a chart drawn in a rectangle, the pixels of
// QPainter::drawText(rect, flags, text), laid out once and kept while the
// text, the painter's font and its device stay the same: a chart's tags
// repaint on every push with the same few texts, and laying one out costs
// more than drawing it. Texts and flags it cannot lay out as drawText does
// (several lines, tabs, spaces at an end, wrapping, mnemonics, right to left,
// decorated fonts) go to drawText.
class QZKlineKeptText
{
public:
    QZKlineKeptText();
    ~QZKlineKeptText();
    QZKlineKeptText(QZKlineKeptText &&) noexcept;
    QZKlineKeptText &operator=(QZKlineKeptText &&) noexcept;

    void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);
    // painter.fontMetrics().horizontalAdvance(text), kept the same way.
    int advance(const QPainter &painter, const QString &text);

private:
    struct Key
    {
        QString text;
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        qreal ratio = 0;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        bool matches(const QPainter &painter, const QString &text) const;
        void take(const QPainter &painter, const QString &text);
    };
    static bool laysOutAsDrawText(const QPainter &painter, int flags, const QString &text);

    Key m_layoutKey;
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_width = 0;
    qreal m_height = 0;
    Key m_advanceKey;
    int m_advance = 0;
    bool m_haveAdvance = false;
};

} // namespace qz
