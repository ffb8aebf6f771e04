// The alert dialog's widgets over the logic, offscreen, on scripted answers;
// and pictures of it in both skins.

#include "alerts/QZStockEarlyWarningVC.h"
#include "alerts/QZStockMyWarningVC.h"
#include "alerts/QZStockWarningSettingVC.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "tests/alerts/QZAlertsTestAnswers.h"
#include "tests/support/QZCheckableContrast.h"
#include "tests/support/QZScreenshotFixture.h"
#include "uikit/views/TipsWindow.h"

#include "AlertCondOrderMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Form = qz::StockWarningSettingLogic;

TEST(QZStockEarlyWarningVCTest, OpeningForAStockWhileTheListShowsSwitchesToItsSettings)
{
    QZVirtualTimeScope time;
    QZStockEarlyWarningVC dialog;
    int closes = 0;
    dialog.setCloseWindowBlock([&closes] { ++closes; });
    QWidget *view = dialog.view();
    ASSERT_NE(view, nullptr);
    dialog.myWarningListRequest(QStringLiteral("row"));
    EXPECT_EQ(dialog.selectedTab(), "1");
    EXPECT_FALSE(dialog.doneButton()->isVisibleTo(view));
    EXPECT_FALSE(dialog.cancelButton()->isVisibleTo(view)) << "both serve the settings tab";
    dialog.setStockWarningRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    EXPECT_EQ(dialog.selectedTab(), "0");
    EXPECT_TRUE(dialog.doneButton()->isVisibleTo(view));
    EXPECT_TRUE(dialog.cancelButton()->isVisibleTo(view));
    EXPECT_EQ(dialog.settingVC()->form().stockCode(), "00700.HK");
    EXPECT_EQ(dialog.settingVC()->form().priceUnit(), "港币");

    // Ticked and typed, then Cancel: nothing leaves, the form stays.
    dialog.settingVC()->rowBox(Form::kDayRise)->click();
    QTest::keyClicks(dialog.settingVC()->rowField(Form::kDayRise), "0");
    EXPECT_EQ(dialog.settingVC()->rowDescription(Form::kDayRise)->text(), "输入值需要大于0");
    dialog.cancelButton()->click();
    EXPECT_EQ(closes, 1);
    dialog.setStockWarningRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    EXPECT_TRUE(dialog.settingVC()->rowBox(Form::kDayRise)->isChecked());
    EXPECT_EQ(dialog.settingVC()->rowField(Form::kDayRise)->text(), "0");

    // Done with that invalid row: nothing goes, the window stays and says why.
    dialog.doneButton()->click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(dialog.settingVC()->tipLabel()->isVisibleTo(view));
    // An index hides the turnover row and the announcement box.
    dialog.setStockWarningRequest(QZStockItem::itemWithCode("HSI", "恒生指数", "10001"));
    EXPECT_FALSE(dialog.settingVC()->newsBox()->isVisibleTo(view));
    EXPECT_FALSE(dialog.settingVC()->rowBox(Form::kDayRise)->isChecked()) << "a new stock resets the form";
}

class QZAlertsShotBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.myWarningVC()->logic().setSocketManager(sockets.get());
        dialog.settingVC()->form().setSocketManager(sockets.get());
    }
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }
    void answerList()
    {
        StockRemindListResponse list;
        const int kinds[] = {1, 3, 5, 2};
        const char *values[] = {"420", "5", "", "150"};
        for (int i = 0; i < 4; ++i) {
            StockRemindVo *vo = list.add_data();
            vo->set_id(std::to_string(9001 + i));
            vo->set_stockcode(i < 3 ? "00700.HK" : "AAPL");
            vo->set_stockname(i < 3 ? "腾讯控股" : "苹果");
            vo->set_datatype(i < 3 ? "10000" : "20000");
            vo->set_remindtype(kinds[i]);
            vo->set_remindvalue(values[i]);
            vo->set_status(i == 2 ? 0 : 1);
        }
        ASSERT_FALSE(qzAlertsSent(*sockets, StockRemindListRequestMsgType).isEmpty());
        qzAlertsAnswer(*sockets, StockRemindListRequestMsgType, -1, 0, list);
    }

    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    QZStockEarlyWarningVC dialog;
};

TEST_F(QZAlertsShotBase, ARefusedSaveShowsTheServersMessageInTheKitsTip)
{
    int closes = 0;
    dialog.setCloseWindowBlock([&closes] { ++closes; });
    dialog.view()->show();
    QZStockWarningSettingVC *setting = dialog.settingVC();
    dialog.setStockWarningRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    setting->rowBox(Form::kDayRise)->click();
    QTest::keyClicks(setting->rowField(Form::kDayRise), "5");
    dialog.doneButton()->click();
    ASSERT_EQ(qzAlertsSent(*sockets, StockRemindSetRequestMsgType).size(), 1);
    qzAlertsAnswerBool(*sockets, StockRemindSetRequestMsgType, 0, 30001, false, "预警数量已达上限");
    EXPECT_EQ(closes, 0) << "the window and the form stay";
    EXPECT_TRUE(setting->rowBox(Form::kDayRise)->isChecked());
    ASSERT_NE(setting->failureTip(), nullptr);
    EXPECT_TRUE(setting->failureTip()->isVisible());
    EXPECT_EQ(setting->failureTip()->tipText(), "预警数量已达上限");
    EXPECT_FALSE(setting->tipLabel()->isVisible()) << "the inline line is for invalid rows";

    // Touching the form takes the tip down; hiding the page too.
    setting->rowBox(Form::kDayFall)->click();
    EXPECT_FALSE(setting->failureTip()->isVisible());
    setting->rowBox(Form::kDayFall)->click();
    dialog.doneButton()->click();
    ASSERT_EQ(qzAlertsSent(*sockets, StockRemindSetRequestMsgType).size(), 2);
    qzAlertsAnswerBool(*sockets, StockRemindSetRequestMsgType, 1, 30001, false, "系统繁忙");
    ASSERT_TRUE(setting->failureTip()->isVisible());
    EXPECT_EQ(setting->failureTip()->tipText(), "系统繁忙");
    dialog.view()->hide();
    EXPECT_FALSE(setting->failureTip()->isVisible());
}

TEST_F(QZAlertsShotBase, AnInvalidRowsLineGoesOnceItsFieldIsTypedIn)
{
    dialog.view()->show();
    QZStockWarningSettingVC *setting = dialog.settingVC();
    dialog.setStockWarningRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    // A ticked row with no value: Done sends nothing and says so.
    setting->rowBox(Form::kDayRise)->click();
    dialog.doneButton()->click();
    EXPECT_TRUE(qzAlertsSent(*sockets, StockRemindSetRequestMsgType).isEmpty());
    ASSERT_TRUE(setting->tipLabel()->isVisible());
    EXPECT_EQ(setting->tipLabel()->text(), "请为勾选的预警填写有效的数值");
    // Typing the value mends the row; the line does not stay over it.
    QTest::keyClicks(setting->rowField(Form::kDayRise), "5");
    EXPECT_FALSE(setting->tipLabel()->isVisible());
    dialog.doneButton()->click();
    EXPECT_EQ(qzAlertsSent(*sockets, StockRemindSetRequestMsgType).size(), 1);
    EXPECT_FALSE(setting->tipLabel()->isVisible());
}

// Opened again after a save, the form is unticked and empty however many of
// the stock's alerts run: they are seen and changed in 我的预警. It filled
// its rows from the running alerts, so a Done sent them again, the stored
// values unchecked against the price, and an alert already fired rang again.
TEST_F(QZAlertsShotBase, TheFormOpenedAgainAfterASaveStartsEmpty)
{
    int closes = 0;
    dialog.setCloseWindowBlock([&closes] { ++closes; });
    dialog.view()->show();
    QZStockWarningSettingVC *setting = dialog.settingVC();
    const QZStockItem tencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    dialog.setStockWarningRequest(tencent);
    setting->rowBox(Form::kDayRise)->click();
    QTest::keyClicks(setting->rowField(Form::kDayRise), "5");
    dialog.doneButton()->click();
    ASSERT_EQ(qzAlertsSent(*sockets, StockRemindSetRequestMsgType).size(), 1);
    qzAlertsAnswerBool(*sockets, StockRemindSetRequestMsgType, 0, 0, true, "");
    ASSERT_EQ(closes, 1);

    dialog.setStockWarningRequest(tencent);
    // Whatever list comes meanwhile (00700's price rise to 420 and day fall
    // of 5 % running) leaves the form as it is.
    if (!qzAlertsSent(*sockets, StockRemindListRequestMsgType).isEmpty())
        answerList();
    QCoreApplication::processEvents();
    for (int tag = 0; tag < Form::kRowCount; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(setting->rowBox(tag)->isChecked());
        EXPECT_TRUE(setting->rowField(tag)->text().isEmpty());
    }
    EXPECT_FALSE(setting->newsBox()->isChecked());
    // A Done with nothing ticked sends nothing.
    dialog.doneButton()->click();
    EXPECT_EQ(qzAlertsSent(*sockets, StockRemindSetRequestMsgType).size(), 1);
}

// In either skin a row's box shows on the window, its tick in its square, and
// its caption in the skin's text.
TEST_F(QZAlertsShotBase, TheRowBoxesAndTheirCaptionsShowInBothSkins)
{
    for (const qint64 skin : {0, 1}) {
        SCOPED_TRACE(skin);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        dialog.setStockWarningRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
        dialog.view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.view()));
        QCheckBox *box = dialog.settingVC()->rowBox(Form::kPriceUp);
        for (const bool ticked : {false, true}) {
            box->setChecked(ticked);
            const QZCheckableContrast contrast = qzCheckableContrast(box);
            EXPECT_GT(contrast.standsOut, 40) << "ticked " << ticked << ": the square is lost";
            EXPECT_GT(contrast.captionStandsOut, 100) << "the caption is lost";
            if (ticked) {
                EXPECT_GT(contrast.insideRange, 90) << "the tick is lost in its square";
            }
        }
        box->setChecked(false);
        dialog.view()->hide();
    }
}

class QZAlertsScreenshot : public qz::test::ScreenshotFixture<QZAlertsShotBase>
{
};

TEST_F(QZAlertsScreenshot, SettingsWithAnErrorRowAndListWithAnOpenEditorInEachSkin)
{
    for (const qint64 skin : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        const QString name = skin == 0 ? QStringLiteral("white") : QStringLiteral("dark");
        QWidget *view = dialog.view();
        view->show();
        dialog.setStockWarningRequest(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
        QZStockWarningSettingVC *setting = dialog.settingVC();
        if (!setting->rowBox(Form::kPriceUp)->isChecked()) {
            setting->rowBox(Form::kPriceUp)->click();
            QTest::keyClicks(setting->rowField(Form::kPriceUp), "12.");
            setting->rowBox(Form::kDayFall)->click();
            QTest::keyClicks(setting->rowField(Form::kDayFall), "5");
        }
        QTest::qWait(50);
        EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("alerts-settings-%1.png").arg(name))));

        dialog.myWarningListRequest(QVariant());
        answerList();
        dialog.myWarningVC()->logic().toggleEdit(0);
        // A value that cannot be kept, and the editor saying why.
        dialog.myWarningVC()->logic().editTextChanged(0, QStringLiteral("abc"));
        dialog.myWarningVC()->logic().editDone(0);
        QTest::qWait(50);
        EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("alerts-list-%1.png").arg(name))));
        view->hide();
    }
}

} // namespace
