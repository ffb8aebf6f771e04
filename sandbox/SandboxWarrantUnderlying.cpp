#include "sandbox/SandboxWarrantUnderlying.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxSecurity.h"

#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

SandboxWarrantUnderlying *SandboxWarrantUnderlying::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxWarrantUnderlying *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxWarrantUnderlying(broker);
        service->installHandler();
    }
    return service;
}

SandboxWarrantUnderlying::SandboxWarrantUnderlying(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

std::optional<HqSecurityDefinitionResponse> SandboxWarrantUnderlying::underlying(const SandboxMarket &market,
                                                                                 const QString &securityCode)
{
    const SandboxSecurity *warrant = market.security(securityCode);
    if (!warrant || warrant->underlying.isEmpty())
        return std::nullopt;
    const SandboxSecurity *under = market.security(warrant->underlying);
    if (!under)
        return std::nullopt;
    HqSecurityDefinitionResponse answer;
    HqSecurityDefinitionVO *data = answer.mutable_data();
    data->set_securitycode(under->securityCode.toStdString());
    data->set_name(under->name.toStdString());
    data->set_datatype(under->dataType.toStdString());
    return answer;
}

void SandboxWarrantUnderlying::installHandler()
{
    sandboxAnswerQueries<HqRealTimeQueryWarrantHKCodeRequest>(
        m_broker, SandboxChannel::Quote, kRequest, kResponse,
        [](SandboxBroker &broker, const HqRealTimeQueryWarrantHKCodeRequest &query) {
            return underlying(broker.market(), QString::fromStdString(query.securitycode()));
        });
}
