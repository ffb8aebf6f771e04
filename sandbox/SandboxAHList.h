#pragma once

#include "sandbox/SandboxAShareUniverse.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class HqAhkListDataVO;
class HqQueryAhkListResponse;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMarket;

// The A+H premium list of the quote server (10053): one record per company
// listed in Hong Kong and on the mainland, with both quotes and the premium
// of the H share over the A share at a fixed exchange rate, sorted by any
// field in the order sent ("num", the pair order, by default) and paged by
// offset and limit.
class SandboxAHList : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRequest = 10053;
    static constexpr int kResponse = 117;

    // The pairs the list shows, in pair order: the demo pair the pages of
    // 00005.HK and 601318.SH show first, then the universe's.
    static const QList<SandboxAShareUniverse::Pair> &pairs();
    static constexpr int kRowCount = SandboxAShareUniverse::kPairCount + 1;

    static SandboxAHList *install(SandboxBroker *broker);

    // The record of the pair at index (in pair order).
    static HqAhkListDataVO record(const SandboxMarket &market, int index);
    // One page sorted by key ("DESC" largest first, anything else ascending).
    static HqQueryAhkListResponse page(const SandboxMarket &market, const QString &key, const QString &order,
                                       qint64 offset, qint64 limit);

private:
    explicit SandboxAHList(SandboxBroker *broker);
    void answer(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxBroker> m_broker;
};
