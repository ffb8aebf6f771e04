/*
 * Starts a sandbox broker for each test, connects a quote session to it and turns its answers into
 * chart entities. Both request helpers send a typed message over the session's sockets, let the
 * callback store the answer in a local optional, and wait until it is there or the wait gives up.
 * The minutes helper builds a new entity, while the snapshot helper fills one that already has its
 * code and data type. Requests work only between SetUp and TearDown, while the broker runs and the
 * session is connected.
 */
#pragma once

// A signed-in member on the white skin, and the quote connection to the
// sandbox broker, from which a test asks a security's minutes of the day.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "protocol/Request.h"
#include "sandbox/SandboxMarket.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"

#include <memory>
#include <optional>

class TimeChartSandboxFixture : public QZSetterFixture
{
protected:
    // rows counts the minutes in the answer itself, so a test can compare it with what the parser
    // put into the entity.
    struct Minutes
    {
        KLineChartEntity entity;
        QString tradeDateStatus;
        int rows = 0;
    };

    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QString error;
        // The broker must run before the session connects. A failed assertion leaves SetUp at
        // once; GoogleTest then skips the test body but still calls TearDown.
        ASSERT_TRUE(sandbox.start(&error, true)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        // A market that has moved for a while, so the day has a shape.
        for (int i = 0; i < 60; ++i)
            sandbox.broker.market().step();
        ASSERT_TRUE(quotes.connect());
    }

    void TearDown() override
    {
        // Taken down in reverse order, so the session closes while the broker is still there to
        // talk to.
        quotes.disconnect();
        sandbox.stop();
        QZSetterFixture::TearDown();
    }

    // The day's minutes of a security through the typed request path, parsed
    // as the chart panel does.
    std::optional<Minutes> requestMinutes(const QString &code, const QString &dataType)
    {
        HqRealTimeQueryMinuteTimeRequest request;
        request.set_datatype(dataType.toStdString());
        request.set_securitycode(code.toStdString());
        request.set_isneedscale("1");
        std::optional<HqMinuteLineDataResponse> answer;
        qz::Request::Options options;
        options.channel = QStringLiteral("minutes");
        options.sockets = quotes.manager();
        qz::Request::send<HqMinuteLineDataResponse>(
            &owner, qz::Request::Connection::Quote, HqRealTimeQueryMinuteTimeRequestMsgType, &request,
            [&](const HqMinuteLineDataResponse &a) { answer = a; }, options);
        // Without an answer in time the caller gets nullopt, not an entity without minutes.
        if (!qz::test::SandboxQuoteSession::waitFor([&] { return answer.has_value(); }))
            return std::nullopt;
        Minutes out;
        out.entity.setStockcode(code);
        out.entity.setDataType(dataType);
        const QString yClose = QString::fromStdString(answer->precloseprice());
        out.entity.setYClose(yClose);
        // The market and kind are never assigned here; they are whatever the entity holds once its
        // code and data type are set, so this must stay below those two calls.
        const bool isHKIndex = out.entity.marketType == 0 && CommonTools::isIndexType(out.entity.stockType);
        // The parser gets the previous close as text along with the minutes, the same text the
        // entity has just received.
        KLineCommon::_parseTimeChartTradeData(answer->data(), &out.entity, isHKIndex, yClose);
        QVariantList scales;
        // Each mark becomes a map of three texts in the order sent; the coordinate is not turned
        // into a number. An answer without marks gives an empty list.
        for (const HqScaleDataVo &mark : answer->scale())
            scales.push_back(QVariantMap{{QStringLiteral("date"), QString::fromStdString(mark.date())},
                                         {QStringLiteral("time"), QString::fromStdString(mark.time())},
                                         {QStringLiteral("coordinate"), QString::fromStdString(mark.coordinate())}});
        out.entity.scales = scales;
        out.tradeDateStatus = QString::fromStdString(answer->tradedatestatus());
        out.rows = answer->data_size();
        return out;
    }

    // The security's quote snapshot (request 31) into the entity's high, low
    // and previous close, as the live-data logic fills a superimposed one.
    bool requestBasic(KLineChartEntity *entity)
    {
        HqBasicDataQueryBasicRequest request;
        request.set_securitycode(entity->stockcode().toStdString());
        request.set_datatype(entity->dataType().toStdString());
        std::optional<HqQueryBasicResponse> answer;
        qz::Request::Options options;
        // The code is part of the channel name, so snapshots of two securities do not share a
        // channel.
        options.channel = QStringLiteral("basic-") + entity->stockcode();
        options.sockets = quotes.manager();
        qz::Request::send<HqQueryBasicResponse>(
            &owner, qz::Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, &request,
            [&](const HqQueryBasicResponse &a) { answer = a; }, options);
        if (!qz::test::SandboxQuoteSession::waitFor([&] { return answer.has_value(); }))
            return false;
        entity->high = QString::fromStdString(answer->data().highprice());
        entity->low = QString::fromStdString(answer->data().lowprice());
        entity->setYClose(QString::fromStdString(answer->data().precloseprice()));
        return true;
    }

    qz::test::SandboxBrokerFixture sandbox;
    // Built from the sandbox, so it has to be declared after it; members are destroyed in reverse,
    // and the session goes first.
    qz::test::SandboxQuoteSession quotes{sandbox};
    QObject owner;
};
