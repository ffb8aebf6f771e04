/*
 * Pins down which connections carry each request number and which numbers are sent at all. Chosen
 * numbers are compared with exact sets of connections, and then the whole RequestMsgType
 * enumeration is walked, so that totals catch changes the samples miss. Having a carrier and being
 * sent are separate questions: a declared number always needs a carrier, even if isSent returns
 * false for it.
 */
#include "protocol/QZRequestConnectionTable.h"

#include "PBEnvelope.pb.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

namespace {

using Table = QZRequestConnectionTable;

TEST(MessagesConnectionTable, CarriersOfRequestNumbers)
{
    struct Case {
        // A plain int rather than the enum type lets the table include numbers for which no
        // connection is expected.
        int number;
        Table::Connections expected;
    };
    // Starting from a Connections value makes each | combine flag sets rather than bare
    // enumerators.
    const Table::Connections allThree = Table::Connections(Table::Platform) | Table::Quote | Table::QuotePush;
    const Table::Connections subscription = Table::Connections(Table::QuotePush) | Table::Platform;
    // The comparison is for the exact set, so an extra carrier fails as much as a missing one. The
    // last four rows expect the empty set.
    const Case cases[] = {
        {SocketInitRequestMsgType, allThree},
        {PushsubscribeRequestMsgType, subscription},
        {PushunsubscribeRequestMsgType, subscription},
        {HqRealTimeQueryDetailRequestMsgType, Table::Quote},
        {HqBasicDataQueryBasicRequestMsgType, Table::Quote},
        {HqRealTimeUsPMinutMsgType, Table::Quote},
        {HqWarrantsPickerQueryListRequestMsgType, Table::Quote},
        {StockPickerQueryListRequestMsgType, Table::Quote},
        {MemberQueryKlineDrawRequestMsgType, Table::Quote},
        {MemberDeleteKlineDrawRequestMsgType, Table::Quote},
        {MemberSaveKlineDrawRequestMsgType, Table::Quote},
        // Drawing requests that are never sent keep to their service's rule.
        {MemberAddKlineDrawRequestMsgType, Table::Platform},
        {StockPickerConditionsGetRequestMsgType, Table::Platform},
        {InfoStockNewsRequestMsgType, Table::Platform},
        {InfoMineQueryListRequestMsgType, Table::Platform},
        {StockEntrustRequestMsgType, Table::Platform},
        {Lv2SwitchRequestMsgType, Table::Platform},
        {OptStockGroupStocksBatchMoveRequestMsgType, Table::Platform},
        {DerivativesRiskRemindGetRequestMsgType, Table::Platform},
        {IsHasLV2RequestMsgType, Table::Platform},
        {39, {}},
        {154, {}},
        {10057, {}},
        {-72499473, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Table::connectionsFor(c.number), c.expected) << c.number;
        // Both ways of asking must agree. For the subscription requests the set lacks Quote, so
        // carries has to return false for it.
        EXPECT_EQ(Table::carries(Table::Quote, c.number), c.expected.testFlag(Table::Quote)) << c.number;
    }
}

TEST(MessagesConnectionTable, OnlyThreeRequestsUseThePushConnection)
{
    const google::protobuf::EnumDescriptor *numbering = RequestMsgType_descriptor();
    int onPush = 0;
    for (int i = 0; i < numbering->value_count(); ++i) {
        const int number = numbering->value(i)->number();
        const Table::Connections carriers = Table::connectionsFor(number);
        EXPECT_NE(carriers, Table::Connections()) << number;
        if (carriers.testFlag(Table::QuotePush)) {
            ++onPush;
            // This line catches a number that should not be on the push connection, and the final
            // count of three catches one that has gone missing.
            EXPECT_TRUE(number == 5 || number == 9 || number == 10) << number;
        }
    }
    EXPECT_EQ(onPush, 3);
}

TEST(MessagesConnectionTable, NeverSentNumbers)
{
    const int neverSent[] = {0, 23, 28, 33, 38, 42, 58, 59, 85, 88, 91, 95, 100, 102, 103, 108, 111,
                             120, 123, 124, 125, 127, 130, 132, 10003, 10004, 10005, 10009, 10011,
                             10014, 10018, 10020, 10026, 10027, 10034, 10040, 10049, 10054, 10055, 10056};
    for (int number : neverSent)
        EXPECT_FALSE(Table::isSent(number)) << number;
    // Several of these sit right beside unsent numbers, such as 87 and 89 around 88, or 101 and
    // 104 around 102 and 103. That exposes an exclusion that reaches too far.
    const int sent[] = {1, 5, 9, 17, 66, 87, 89, 90, 101, 104, 126, 153, 10001, 10002, 10006, 10019, 10045, 10050,
                        10053};
    for (int number : sent)
        EXPECT_TRUE(Table::isSent(number)) << number;
    // Number 39 has no carrier in the first test either, so an unknown number counts as not sent
    // rather than sent by default.
    EXPECT_FALSE(Table::isSent(39));
    EXPECT_FALSE(Table::isSent(-1));

    const google::protobuf::EnumDescriptor *numbering = RequestMsgType_descriptor();
    int unsent = 0;
    for (int i = 0; i < numbering->value_count(); ++i)
        unsent += Table::isSent(numbering->value(i)->number()) ? 0 : 1;
    // The list above names 40 numbers, so this total also guards unsent ones it leaves out.
    // Starting or ceasing to send a declared request changes the figure.
    EXPECT_EQ(unsent, 50);
}

} // namespace
