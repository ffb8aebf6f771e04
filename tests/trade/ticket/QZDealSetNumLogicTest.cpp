/*
 * Checks the rules behind the add form without any widgets: what a field keeps of the typed text,
 * how the preview reads, and whether an entry is saved and with which message. The form uses the
 * three in that order, so the checks take the preview text as input. Most rules are listed as
 * tables of cases, and a failing case prints its input.
 */
#include "trade/ticket/QZDealSetNumLogic.h"

#include <gtest/gtest.h>

namespace {

using Field = QZDealSetNumLogic::Field;

TEST(QZDealSetNumLogicTest, FieldsKeepWhatTheFormAccepts)
{
    struct Case
    {
        const char *typed;
        Field field;
        const char *kept;
    };
    // Letters and leading zeros go, and an empty result becomes 0. A fraction field keeps two
    // digits only for 10, so 99 becomes 9 and 1000 becomes 1. A count drops its commas first,
    // keeps five digits and is grouped again: 12,3456 becomes 123456, then 12345, then 12,345.
    const Case cases[] = {
        {"12", Field::Numerator, "1"},       {"100", Field::Numerator, "10"},
        {"10", Field::Denominator, "10"},    {"99", Field::Denominator, "9"},
        {"1000", Field::Denominator, "1"},   {"5a", Field::Numerator, "5"},
        {"", Field::Numerator, "0"},         {"05", Field::Denominator, "5"},
        {"1234", Field::Count, "1,234"},     {"123456", Field::Count, "12,345"},
        {"12,3456", Field::Count, "12,345"}, {"x", Field::Count, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZDealSetNumLogic::filteredText(QString::fromLatin1(c.typed), c.field),
                  QString::fromUtf8(c.kept))
            << c.typed;
}

TEST(QZDealSetNumLogicTest, PreviewsInLowestTerms)
{
    EXPECT_EQ(QZDealSetNumLogic::fractionPreview(QStringLiteral("2"), QStringLiteral("4")),
              QStringLiteral("1/2仓位"));
    EXPECT_EQ(QZDealSetNumLogic::fractionPreview(QStringLiteral("3"), QStringLiteral("7")),
              QStringLiteral("3/7仓位"));
    // A zero or an empty part cannot make a fraction, so both sides turn into dashes.
    EXPECT_EQ(QZDealSetNumLogic::fractionPreview(QStringLiteral("0"), QStringLiteral("7")),
              QStringLiteral("-/-仓位"));
    EXPECT_EQ(QZDealSetNumLogic::fractionPreview(QStringLiteral("3"), QString()),
              QStringLiteral("-/-仓位"));
    EXPECT_EQ(QZDealSetNumLogic::countPreview(QStringLiteral("12,345")),
              QStringLiteral("12,345股"));
    EXPECT_EQ(QZDealSetNumLogic::countPreview(QString()), QStringLiteral("--股"));
}

TEST(QZDealSetNumLogicTest, ChecksAndTheirMessages)
{
    struct Case
    {
        const char *numerator;
        const char *denominator;
        bool saved;
        const char *message;
    };
    // The order of the checks decides the message: 0/0 is reported for its numerator, 3/0 for its
    // denominator, and only then are the two compared.
    const Case fractions[] = {
        {"1", "5", true, "添加成功！"},          {"0", "5", false, "分子不能为空！"},
        {"0", "0", false, "分子不能为空！"},     {"3", "0", false, "分母不能为空！"},
        {"7", "3", false, "分子不能大于分母！"}, {"5", "5", false, "分子不能等于分母！"},
    };
    for (const Case &c : fractions) {
        const QString a = QString::fromLatin1(c.numerator), b = QString::fromLatin1(c.denominator);
        const QZDealSetNumLogic::Check check =
            QZDealSetNumLogic::checkFraction(QZDealSetNumLogic::fractionPreview(a, b), a, b);
        EXPECT_EQ(check.saved, c.saved) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message))
            << c.numerator << "/" << c.denominator;
    }
    EXPECT_TRUE(QZDealSetNumLogic::checkCount(QStringLiteral("12,345股")).saved);
    EXPECT_EQ(QZDealSetNumLogic::checkCount(QStringLiteral("12,345股")).message,
              QStringLiteral("添加成功！"));
    // A count fails both when nothing was typed and when the number is zero.
    for (const char *preview : {"--股", "0股"}) {
        const QZDealSetNumLogic::Check check =
            QZDealSetNumLogic::checkCount(QString::fromUtf8(preview));
        EXPECT_FALSE(check.saved) << preview;
        EXPECT_EQ(check.message, QStringLiteral("数量不能为空！"));
    }
}

} // namespace
