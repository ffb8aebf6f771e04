/*
 * Turns the parsed server-list answer into three lists of addresses. fromVariant checks the outer
 * object and hands each section's key to one helper, which drops bad entries singly and keeps the
 * rest in document order.
 */
#include "protocol/QZServerListDocument.h"

#include "protocol/QZProtocolLog.h"
#include "common/QZKeyValueConversion.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

QList<IPItem> qzServerListSection(const QVariantMap &document, const QString &key)
{
    QList<IPItem> servers;
    // A missing or mistyped step converts to an empty map or list, so the loop does not run and
    // nothing is logged.
    const QVariantList bgp = document.value(key).toMap().value(QStringLiteral("bgp")).toList();
    for (const QVariant &entry : bgp) {
        const int type = entry.metaType().id();
        // toMap reads both kinds, so either counts as an object.
        if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash) {
            qCWarning(lcProtocol) << "server list" << key << "holds a member that is not an object";
            continue;
        }
        const QVariantMap server = entry.toMap();
        // Numbers and numeric texts alike, clamped, a fractional number cut.
        // A port no socket can dial is no server: cutting it to 16 bits
        // would dial some other port.
        const qint64 portValue = QZKeyValueConversion::toInt64(server.value(QStringLiteral("port")));
        if (portValue < 1 || portValue > 65535) {
            qCWarning(lcProtocol) << "server list" << key << "names a server without a usable port";
            continue;
        }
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
    // Depends on the outer object alone: an empty object is ok and has three empty lists.
    list.m_ok = true;
    list.m_platform = qzServerListSection(map, QStringLiteral("platform"));
    list.m_hq = qzServerListSection(map, QStringLiteral("hq"));
    list.m_hqPush = qzServerListSection(map, QStringLiteral("pcHqPush"));
    return list;
}
