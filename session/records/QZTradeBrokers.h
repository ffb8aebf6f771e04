#pragma once

#include "BasicReferenceDataMessages.pb.h"

#include <QList>

// The two broker name lists of the quote servers, as received: the
// exchange's brokers (request 80) and the pre-IPO brokers (request 10042).
// The broker queue screens take names from them by seat number (code).
// A plain value; both lists are copied on assignment.
class QZTradeBrokers
{
public:
    using Brokers = QList<HqBasicDataQueryCurrentSehkEpVo>;

    const Brokers &tradeBrokersVo() const { return m_tradeBrokersVo; }
    void setTradeBrokersVo(const Brokers &brokers) { m_tradeBrokersVo = brokers; }
    const Brokers &preIpoTradeBrokersVo() const { return m_preIpoTradeBrokersVo; }
    void setPreIpoTradeBrokersVo(const Brokers &brokers) { m_preIpoTradeBrokersVo = brokers; }

private:
    Brokers m_tradeBrokersVo;
    Brokers m_preIpoTradeBrokersVo;
};
