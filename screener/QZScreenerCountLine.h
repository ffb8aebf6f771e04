#pragma once

#include <QColor>
#include <QString>

#include <utility>

class QPushButton;
class QWidget;

namespace qz::screener {

// A result grid's match count line, "共有N只标的满足筛选条件", the stock
// screener's and the warrant screener's alike.
QString countLineText(qint64 count);
// Where the number stands in it: from the third character.
std::pair<qsizetype, qsizetype> countLineNumberRange(qint64 count);
// The line as rich text, the number in the focus colour, the rest in text.
QString countLineHtml(qint64 count, const QColor &text, const QColor &focus);
// The grid's flat "刷新" button beside the line, in the focus colour.
QPushButton *makeRefreshButton(QWidget *parent, const QColor &focus);

} // namespace qz::screener
