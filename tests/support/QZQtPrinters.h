#pragma once

#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
// Readable lists in failure messages.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << qPrintable(list.join(QStringLiteral(", "))) << ']';
}
QT_END_NAMESPACE
