/*
 * Checks QZPairsFactorModel on its own, without a window or a server: how it masks a mobile
 * number, what a country code means for it, and which SMS type, binding and request fields follow
 * from its mode. The tables trace each row, so a failure names the row it came from. The setters
 * are not independent, since the country code and the Hong Kong flag overwrite each other and the
 * later call wins.
 */
#include "trade/signin/QZPairsFactorModel.h"

#include <gtest/gtest.h>

namespace {

TEST(QZPairsFactorModelTest, MaskShowsTheEndsOnlyOfAWellFormedNumber)
{
    struct Case
    {
        const char *mobile;
        bool hk;
        const char *head;
        const char *tail;
    };
    // A Hong Kong number has eight digits and shows two at each end; a mainland one has eleven and
    // shows the first three and last four. A number of the wrong length for its region gives two
    // empty parts, so 13812345678 taken as Hong Kong shows nothing.
    for (const Case &c : {Case{"91234567", true, "91", "67"},
                          Case{"13812345678", false, "138", "5678"},
                          Case{"13812345678", true, "", ""},
                          Case{"91234567", false, "", ""},
                          Case{"9123456", true, "", ""},
                          Case{"138123456789", false, "", ""},
                          Case{"", false, "", ""}}) {
        SCOPED_TRACE(c.mobile);
        const auto [head, tail] =
            qz::QZPairsFactorModel::maskedParts(QLatin1String(c.mobile), c.hk);
        EXPECT_EQ(head, QLatin1String(c.head));
        EXPECT_EQ(tail, QLatin1String(c.tail));
    }
}

TEST(QZPairsFactorModelTest, TitleOfEachModeHoldsTheMaskedNumber)
{
    qz::QZPairsFactorModel model;
    model.setCountryCode(QStringLiteral("0086"));
    model.setMobile(QStringLiteral("13812345678"));
    EXPECT_EQ(model.titleText(),
              QStringLiteral("首次登录该台设备,需要通过手机号码138****5678的验证,是否发送验证码?"));
    // The same number, but trade mode says the code has been sent where sign-in mode asks whether
    // to send it.
    model.setIsTradeLogin(true);
    EXPECT_EQ(model.titleText(), QStringLiteral("动态验证码已发送至号码为138****5678的手机"));
    // Seven digits fit no rule, so both parts are empty and only the asterisks remain; no digit of
    // a malformed number is shown.
    model.setMobile(QStringLiteral("1381234"));
    EXPECT_EQ(model.titleText(), QStringLiteral("动态验证码已发送至号码为****的手机"));
}

TEST(QZPairsFactorModelTest, EveryCountryCodeButMainlandsIsHongKong)
{
    // Only the exact text 0086 means mainland. Even 86, +86 and the empty code count as Hong Kong,
    // and the code is kept as given.
    for (const char *code : {"0852", "", "0001", "86", "+86"}) {
        SCOPED_TRACE(code);
        qz::QZPairsFactorModel model;
        model.setCountryCode(QLatin1String(code));
        EXPECT_TRUE(model.isHKPhone());
        EXPECT_EQ(model.countryCode(), QLatin1String(code));
    }
    qz::QZPairsFactorModel mainland;
    // The flag starts true so that the change made by the country code can be seen; setting the
    // flag afterwards overrides the code again.
    mainland.setIsHKPhone(true);
    mainland.setCountryCode(QStringLiteral("0086"));
    EXPECT_FALSE(mainland.isHKPhone());
    mainland.setIsHKPhone(true);
    EXPECT_TRUE(mainland.isHKPhone());
}

TEST(QZPairsFactorModelTest, SmsTypeAndBindingFollowTheMode)
{
    struct Case
    {
        bool trade;
        bool setPairs;
        const char *verifyType;
        const char *tradeVerifyType;
        const char *smsType;
        bool binds;
    };
    // Setting pairs gives type 20 whatever the other fields hold. Otherwise trade mode gives 17
    // when the trade verify type is 1 and 16 when it isn't, and sign-in mode gives 16. Sign-in
    // mode binds the device, while trade mode binds only with verify type 0: trade with 0 and 1
    // gives 17 and binds.
    for (const Case &c : {Case{false, false, "", "1", "16", true},
                          Case{false, false, "1", "", "16", true},
                          Case{true, false, "0", "1", "17", true},
                          Case{true, false, "1", "1", "17", false},
                          Case{true, false, "1", "0", "16", false},
                          Case{true, false, "", "", "16", false},
                          Case{true, true, "", "1", "20", false},
                          Case{true, true, "0", "0", "20", true}}) {
        SCOPED_TRACE(std::to_string(c.trade) + std::to_string(c.setPairs) + c.verifyType + "/" +
                     c.tradeVerifyType);
        qz::QZPairsFactorModel model;
        model.setIsTradeLogin(c.trade);
        model.setIsSetPairs(c.setPairs);
        model.setVerifyType(QLatin1String(c.verifyType));
        EXPECT_EQ(model.smsType(QLatin1String(c.tradeVerifyType)), QLatin1String(c.smsType));
        EXPECT_EQ(model.bindsDevice(), c.binds);
    }
}

TEST(QZPairsFactorModelTest, RequestFieldsAreTextsAsGiven)
{
    qz::QZPairsFactorModel model;
    model.setCountryCode(QStringLiteral("0852"));
    model.setMobile(QStringLiteral("91234567"));
    // The spaces and the leading zero of the code must survive, so it is neither trimmed nor
    // turned into a number.
    EXPECT_EQ(model.useFields(QString(), QStringLiteral(" 0123 ")),
              (QVariantMap{{QStringLiteral("type"), QStringLiteral("16")},
                           {QStringLiteral("countryCode"), QStringLiteral("0852")},
                           {QStringLiteral("mobile"), QStringLiteral("91234567")},
                           {QStringLiteral("code"), QStringLiteral(" 0123 ")}}));
    EXPECT_EQ(model.bindFields(QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("12"),
                               QStringLiteral("debian")),
              (QVariantMap{{QStringLiteral("token"), QStringLiteral("T")},
                           {QStringLiteral("countryCode"), QStringLiteral("0852")},
                           {QStringLiteral("mobile"), QStringLiteral("91234567")},
                           {QStringLiteral("deviceNo"), QStringLiteral("D")},
                           {QStringLiteral("deviceType"), QStringLiteral("12")},
                           {QStringLiteral("deviceName"), QStringLiteral("debian")}}));
}

TEST(QZPairsFactorModelTest, CountdownTitlesHaveTwoDigits)
{
    // Padding keeps the title at three characters through the whole countdown.
    EXPECT_EQ(qz::QZPairsFactorModel::countdownTitle(59), QStringLiteral("59S"));
    EXPECT_EQ(qz::QZPairsFactorModel::countdownTitle(9), QStringLiteral("09S"));
    EXPECT_EQ(qz::QZPairsFactorModel::countdownTitle(1), QStringLiteral("01S"));
}

} // namespace
