/*
 * Builds a server entry from its parts; a port of 65537 would come out as 1.
 */
#include "protocol/IPItem.h"

IPItem IPItem::itemWithHost(const QString &host, qint64 port, const QString &tips,
                            const QString &ftTips)
{
    IPItem item;
    item.m_host = host;
    item.m_port = static_cast<quint16>(port & 0xFFFF);
    item.m_text = tips;
    item.m_ftText = ftTips;
    return item;
}
