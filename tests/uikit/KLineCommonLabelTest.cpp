/*
 * Checks the KLineCommon helpers: the colour picked for a price against a reference, the label
 * factory, and the grey-market lookup. The colour and grey-market tests work on process-wide
 * singletons, so they set the state they need before asking the helper. The label tests need only
 * a stack-allocated parent widget, and read the result back through the label's getters, its shown
 * text and its rendered pixels.
 */
#include "charts/data/KLineCommon.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/QZLabel.h"

#include <QFontDatabase>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>


namespace {

// The shared skin, dressed for a signed-in member in the white skin with red
// rises, put back afterwards.
class KLineCommonColourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZUserDefaults::standardUserDefaults()->setInteger(0, QStringLiteral("QZLoginAccountType"));
        // Must be read before the next line overwrites it, since TearDown writes this value back
        // to the shared user.
        m_previousPhone = UserModel::currentUser()->phoneNum();
        UserModel::currentUser()->setPhoneNum(QStringLiteral("13900000778"));
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(false);
    }
    void TearDown() override { UserModel::currentUser()->setPhoneNum(m_previousPhone); }

    QString m_previousPhone;
};

TEST_F(KLineCommonColourTest, PriceAgainstReferenceTakesRiseFallOrUnchanged)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Expected colours come from the same skin the fixture set up, so the table below holds no
    // literal colour values.
    const QColor rise = skin->colorForName(qz::kTheme_main_rise);
    const QColor fall = skin->colorForName(qz::kTheme_main_fall);
    const QColor stop = skin->colorForName(qz::kTheme_main_stop);
    // If rise matched either of the others, a wrong branch could still yield the expected colour,
    // so the test stops here.
    ASSERT_NE(rise, fall);
    ASSERT_NE(rise, stop);

    struct Case
    {
        double value;
        double compare;
        QColor expected;
    };
    // Only the order of the two numbers counts, not their sign or distance: 1e-9 against 0.0 is
    // already a rise, with no tolerance. 0.0 and -0.0 compare equal in floating point, so that
    // pair is unchanged.
    const Case cases[] = {
        {10.01, 10.0, rise}, {9.99, 10.0, fall}, {10.0, 10.0, stop}, {-1.0, 0.0, fall},
        {0.0, -0.0, stop},   {1e-9, 0.0, rise},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLineCommon::colorWithPrice(c.value, c.compare), c.expected)
            << c.value << " against " << c.compare;
}

TEST(KLineCommonLabelTest, MakesAChildLabelWithTitleColourFontAndAlignment)
{
    // Owns the labels created under it and deletes them when it leaves scope.
    QWidget parent;
    QZLabel *label = KLineCommon::addLabelWithTitle(QStringLiteral("最新价"), &parent,
                                                    QColor(0x12, 0x34, 0x56), 13,
                                                    Qt::AlignRight | Qt::AlignVCenter);
    // Fatal on purpose: the checks below dereference the pointer.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), &parent);
    EXPECT_EQ(label->text(), QStringLiteral("最新价"));
    EXPECT_EQ(label->textColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The size argument is in points, not pixels.
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 13.0);
    EXPECT_EQ(label->font().family(),
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(label->elideMode(), Qt::ElideRight);
}

TEST(KLineCommonLabelTest, NoColourGivesWhite)
{
    QWidget parent;
    // A default-constructed QColor is invalid, which is how a caller passes no colour.
    QZLabel *label =
        KLineCommon::addLabelWithTitle(QStringLiteral("--"), &parent, QColor(), 12, Qt::AlignLeft);
    EXPECT_EQ(label->textColor(), QColor(Qt::white));
}

TEST(KLineCommonLabelTest, TooLongTitleIsCutAtItsTail)
{
    QWidget parent;
    const QString title = QStringLiteral("腾讯控股有限公司普通股股票");
    QZLabel *label = KLineCommon::addLabelWithTitle(title, &parent, QColor(Qt::black), 12,
                                                    Qt::AlignLeft | Qt::AlignVCenter);
    // Measured with the label's own font, so the widths below fit whatever font the system
    // supplies.
    const int full = label->fontMetrics().horizontalAdvance(title);

    label->resize(full + 20, 20);
    EXPECT_EQ(label->shownText(), title);

    label->resize(full / 2, 20);
    const QString shown = label->shownText();
    // The ellipsis is one character, so chopping one leaves the part that must be a prefix of the
    // title.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
    EXPECT_TRUE(title.startsWith(shown.chopped(1))) << qPrintable(shown);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());

    // What is painted is the cut text, not QLabel's clipped full text.
    auto paint = [&](const QString &text, bool elide) {
        // Reuses the same label at its halved width, so the images have equal size and differ only
        // by text and elide mode.
        label->setText(text);
        label->setElideMode(elide ? Qt::ElideRight : Qt::ElideNone);
        QImage image(label->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        label->render(&image);
        return image;
    };
    const QImage cut = paint(title, true);
    EXPECT_NE(cut, paint(title, false));
    EXPECT_EQ(cut, paint(shown, false));
}

TEST(KLineCommonGreyMarketTest, OnlyCodesOfThePreIpoListAreGreyMarket)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // The list is shared by the whole process; the checks below are non-fatal, so the restore at
    // the end runs even when one fails.
    const QStringList saved = config->preIpoList();

    config->setPreIpoList({});
    EXPECT_FALSE(KLineCommon::isGreyMarketStock(QStringLiteral("02888.HK")));

    config->setPreIpoList({QStringLiteral("02888.HK"), QStringLiteral("09999.HK")});
    EXPECT_TRUE(KLineCommon::isGreyMarketStock(QStringLiteral("02888.HK")));
    EXPECT_TRUE(KLineCommon::isGreyMarketStock(QStringLiteral("09999.HK")));
    // Whole codes only, case and suffix included.
    EXPECT_FALSE(KLineCommon::isGreyMarketStock(QStringLiteral("02888")));
    EXPECT_FALSE(KLineCommon::isGreyMarketStock(QStringLiteral("02888.hk")));
    EXPECT_FALSE(KLineCommon::isGreyMarketStock(QString()));

    config->setPreIpoList(saved);
}

} // namespace
