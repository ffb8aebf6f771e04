#pragma once

#include <QPointF>
#include <QSizeF>

class QAbstractScrollArea;

// Scrolling a plain scroll area by its visible origin (the scroll position,
// y down, as in a flipped document). Each operation returns the origin it
// asked for; the scroll bars keep what is shown inside the document, so an
// origin before the start (a document shorter than the view) shows the start.
class QZScrollViewContent
{
public:
    QZScrollViewContent() = delete;

    // The area's own origin (0, 0) moved back by the point: (-p.x, -p.y).
    static QPointF setContentOffset(QAbstractScrollArea *scrollView, const QPointF &point);
    // y = 0, x kept.
    static QPointF scrollToTop(QAbstractScrollArea *scrollView);
    // y = document height - visible height, x kept.
    static QPointF scrollToBottom(QAbstractScrollArea *scrollView);
    // x = document width - visible width, y kept.
    static QPointF scrollToRight(QAbstractScrollArea *scrollView);

    // The document's size: the widget of a QScrollArea, else what the scroll
    // bars cover.
    static QSizeF documentSize(const QAbstractScrollArea *scrollView);
};
