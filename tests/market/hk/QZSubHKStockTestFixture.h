#pragma once

// A signed-in member with the Level-2 right, virtual time, the sandbox
// broker and a quote connection to it, and one Hong Kong board list logic
// asking through it; helpers read what the sandbox was asked.

#include "market/hk/QZSubHKStockLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "tests/market/QZHKBoardAsked.h"

#include "common/QZMainWindowHook.h"
#include "market/module/QZMarketTool.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "session/member/UserModel.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>


using QZSubHKStockAsked = QZHKBoardAsked;

class QZSubHKStockTestFixture : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZMainWindowHook::clearHandlers();
        QZMarketTool::shareTool()->setSortKey(QString());
        QZMarketTool::shareTool()->setSortAsc(QString());
        UserModel::currentUser()->setCanReadLv2(true);
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        logic = std::make_unique<QZSubHKStockLogic>();
        logic->setSockets(quotes.manager());
        logic->lifetime().appear();
        logic->setVisibleRowRange(0, 40);
    }
    void TearDown() override
    {
        logic.reset();
        quotes.disconnect();
        sandbox.stop();
        QZMarketTool::shareTool()->setSortKey(QString());
        QZMarketTool::shareTool()->setSortAsc(QString());
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }

    static qint32 requestOf(qint64 type)
    {
        switch (type) {
        case 6:
            return SandboxHKBoards::kAllListRequest;
        case 7:
            return SandboxHKBoards::kMainBoardRequest;
        case 8:
            return SandboxHKBoards::kGemRequest;
        case 9:
            return SandboxHKBoards::kEtfRequest;
        default:
            return SandboxHKBoards::kConnectRequest;
        }
    }

    QList<QZSubHKStockAsked> asked(qint32 number) const { return hkBoardRequestsAsked(sandbox.broker, number); }
    QList<QJsonArray> detailsAsked() const { return hkDetailWindowsAsked(sandbox.broker); }
    // Runs until nothing of the list waits for an answer.
    bool settle()
    {
        QZSubHKStockLogic *asking = settleOn ? settleOn : logic.get();
        return qz::test::SandboxQuoteSession::waitFor(
            [asking] { return qz::Request::pendingCount(asking->lifetime().owner()) == 0; });
    }
    // The board shown with this many rows, as if its pages had come.
    void showRows(qint64 type, int rows)
    {
        logic->stockListType = type;
        QList<QZMarketListBlinkModel> list;
        const auto members = SandboxHKBoards::members(sandbox.broker.market(), SandboxHKBoards::Board::Main);
        for (int i = 0; i < rows; ++i)
            list.append(logic->makeRow(QZSubHKStockLogic::rowFromRecord(
                SandboxHKBoards::record(sandbox.broker.market(), *members.at(i % members.size())))));
        *logic->boardArray(type) = list;
        logic->dataArrM = list;
        logic->pbOffset = QString::number(rows);
    }

    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZSubHKStockLogic> logic;
    QZSubHKStockLogic *settleOn = nullptr; // the logic settle() waits for, when not logic
};
