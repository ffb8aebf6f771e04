#pragma once

#include "protocol/IPItem.h"

#include <QList>
#include <QVariant>

// The server-list document "/pc_all_ip_list.json": for each connection an
// object whose "bgp" array lists its servers ({"ip", "port", "text", "tc_text"}).
class QZServerListDocument
{
public:
    // ok() false unless the document is an object; such an answer counts as
    // a failed fetch. A missing section or "bgp" array gives an empty list.
    // The port may be a number or numeric text; a server whose port is not
    // 1 to 65535 is skipped, and so are array members that are not objects.
    static QZServerListDocument fromVariant(const QVariant &document);

    bool ok() const { return m_ok; }
    const QList<IPItem> &platform() const { return m_platform; }
    const QList<IPItem> &hq() const { return m_hq; }
    const QList<IPItem> &hqPush() const { return m_hqPush; }

private:
    bool m_ok = false;
    QList<IPItem> m_platform;
    QList<IPItem> m_hq;
    QList<IPItem> m_hqPush;
};
