/*
 * Sets the rise and fall colours as a pair, replacing any colour set separately before.
 */
#include "common/QZColorConfiger.h"

void QZColorConfiger::setUpDownColorIdentify(bool upDownColorIdentify)
{
    m_upDownColorIdentify = upDownColorIdentify;
    m_ascendColor = upDownColorIdentify ? QStringLiteral("#34b980") : QStringLiteral("#e24850");
    m_descendColor = upDownColorIdentify ? QStringLiteral("#e24850") : QStringLiteral("#34b980");
}
