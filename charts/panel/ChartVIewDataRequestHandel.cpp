#include "charts/panel/ChartVIewDataRequestHandel.h"

#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "protocol/Request.h"

#include "ChartTickBrokerMessages.pb.h"

ChartVIewDataRequestHandel::ChartVIewDataRequestHandel(ChartViewDataRequestHandelDelegate *delegate,
                                                       OwnerScope scope)
    : m_delegate(delegate)
    , m_scope(std::move(scope))
{
}

void ChartVIewDataRequestHandel::reqForBeforeAfterTimeChartData(const QString &securityCode,
                                                                const QString &dataType)
{
    QObject *owner = m_scope ? m_scope() : nullptr;
    if (!owner)
        return;
    HqRealTimeQueryUsPMinuteRequest message;
    message.set_securitycode(securityCode.toStdString());
    message.set_datatype(dataType.toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("beforeAfterTimeChart");
    options.identifierOwner = this;
    options.sockets = m_sockets;
    // A payload that does not read still reaches the owner, as an answer
    // without minutes; refusals and time-outs do not.
    options.onFailure = [this](const qz::RequestFailure &failure) {
        if (failure.kind == qz::RequestFailure::Kind::Unreadable && m_delegate)
            m_delegate->chartDataHandlerDidReceiveBeforeAfterTimeChartData(this, nullptr);
    };
    qz::Request::send<HqPDataResponse>(
        owner, qz::Request::Connection::Quote, HqRealTimeUsPMinutMsgType, &message,
        [this](const HqPDataResponse &answer) {
            if (m_delegate)
                m_delegate->chartDataHandlerDidReceiveBeforeAfterTimeChartData(this, &answer);
        },
        std::move(options));
}
