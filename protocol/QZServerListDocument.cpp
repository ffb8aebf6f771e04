#include "protocol/QZServerListDocument.h"

#include "protocol/QZProtocolLog.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

QList<IPItem> qzServerListSection(const QVariantMap &document, const QString &key)
{
    QList<IPItem> servers;
    const QVariantList bgp = document.value(key).toMap().value(QStringLiteral("bgp")).toList();
    for (const QVariant &entry : bgp) {
        const int type = entry.metaType().id();
        if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash) {
            qCWarning(lcProtocol) << "server list" << key << "holds a member that is not an object";
            continue;
        }
        const QVariantMap server = entry.toMap();
        // Numbers and numeric texts alike; a fractional number is cut.
        const QVariant port = server.value(QStringLiteral("port"));
        const qint64 portValue = port.metaType().id() == QMetaType::QString
                                     ? port.toString().trimmed().toLongLong()
                                     : qint64(port.toDouble());
        servers.append(IPItem::itemWithHost(server.value(QStringLiteral("ip")).toString(), portValue,
                                            server.value(QStringLiteral("text")).toString(),
                                            server.value(QStringLiteral("tc_text")).toString()));
    }
    return servers;
}

} // namespace

QZServerListDocument QZServerListDocument::fromVariant(const QVariant &document)
{
    QZServerListDocument list;
    const int type = document.metaType().id();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash)
        return list;
    const QVariantMap map = document.toMap();
    list.m_ok = true;
    list.m_platform = qzServerListSection(map, QStringLiteral("platform"));
    list.m_hq = qzServerListSection(map, QStringLiteral("hq"));
    list.m_hqPush = qzServerListSection(map, QStringLiteral("pcHqPush"));
    return list;
}
