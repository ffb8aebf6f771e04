// The broker highlight rule editor, driven as a user drives it: the rules it
// stores, its four warnings, the seat fields' filter, add and modify, delete
// with its confirmation, the default rule and the retired key.

#include "quote/brokers/QZBrokerRuleEditorView.h"
#include "tests/quote/BrokerVoSupport.h"

#include "quote/brokers/BrokerMonitorListView.h"
#include "quote/brokers/QZBroMonSetCell.h"
#include "quote/brokers/QZBrokerRuleNames.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZPreferenceManager.h"
#include "common/settings/QZColorWell.h"
#include "platform/QZNotificationCenter.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class QZBrokerRuleEditorViewTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZNotificationCenter::defaultCenter()->addObserver(&m_observer, QLatin1String(qz::QZBrokerRuleNames::kAlterNotification),
                                                           QVariant(), [this](const QZNotification &) { ++m_posts; });
        makeEditor();
    }
    void TearDown() override
    {
        editor.reset();
        QZNotificationCenter::defaultCenter()->removeObserver(&m_observer);
        QZSetterFixture::TearDown();
    }
    void makeEditor()
    {
        editor = std::make_unique<QZBrokerRuleEditorView>();
        editor->setBrokersInUse([] { return QZTradeBrokers::Brokers{brokerstest::brokerVo("1799", "沙盒证券"), brokerstest::brokerVo("3436", "金信演示")}; });
        editor->setAlertRunner([this](QMessageBox &alert) {
            alerts << alert.informativeText();
            titles << alert.windowTitle();
            return answer;
        });
        editor->show();
    }
    template <class T>
    T *child(const char *name) const
    {
        T *found = editor->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    void type(const char *name, const QString &text)
    {
        QLineEdit *field = child<QLineEdit>(name);
        field->clear();
        // Key by key, Chinese included.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void saveSeats(const QString &first, const QString &second)
    {
        click("setNoBtn");
        type("firSeatNoTxt", first);
        type("secSeatNoTxt", second);
        click("saveSetBtn");
    }
    static QVariantList stored()
    {
        return QZPreferenceManager::getPreferenceValueByKey(QLatin1String(qz::QZBrokerRuleNames::kStyleKey)).toList();
    }
    static QString target(int row) { return stored().value(row).toList().value(0).toString(); }
    // A press on a rule row's edit or delete button.
    void pressRuleButton(int row, bool edit)
    {
        qz::BrokerMonitorListView *list = editor->secSetTab();
        const double w = list->viewport()->width();
        const QRectF button = edit ? QZBroMonSetCell::modBtnFrame(w) : QZBroMonSetCell::remBtnFrame(w);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          (list->rowRect(row).topLeft() + button.center()).toPoint());
    }

    std::unique_ptr<QZBrokerRuleEditorView> editor;
    QObject m_observer;
    int m_posts = 0;
    QStringList alerts;
    QStringList titles;
    int answer = 0;
};

TEST_F(QZBrokerRuleEditorViewTest, ANewAccountShowsTheBrokersOwnNameInOrange)
{
    ASSERT_EQ(editor->setStyleArr().size(), 1);
    const QVariantList rule = editor->setStyleArr().first().toList();
    EXPECT_EQ(rule.value(0).toString(), "岚舟证券");
    EXPECT_EQ(rule.value(2).toString(), "0");
    EXPECT_EQ(rule.value(1).toList(), QVariantList({false, "#FF8200", "#######", "#######"}));
}

TEST_F(QZBrokerRuleEditorViewTest, SeatsAreStoredWithFourDigitsAndARangeOnlyWhenItsEndsDiffer)
{
    const struct
    {
        const char *first;
        const char *second;
        const char *stored;
    } cases[] = {{"7", "", "0007"}, {"12", "345", "0012~0345"}, {"0012", "12", "0012"}};
    int expectedPosts = 0;
    for (const auto &c : cases) {
        saveSeats(c.first, c.second);
        EXPECT_EQ(target(int(stored().size()) - 1).toStdString(), c.stored);
        EXPECT_EQ(stored().last().toList().value(2).toString(), "1");
        EXPECT_EQ(m_posts, ++expectedPosts);
        // Saving puts the editor back to an empty add.
        EXPECT_TRUE(child<QLineEdit>("firSeatNoTxt")->text().isEmpty());
        EXPECT_TRUE(editor->isAddMode());
    }
    EXPECT_TRUE(alerts.isEmpty());
    // Without colours the three colour texts are "no colour".
    EXPECT_EQ(stored().last().toList().value(1).toList(), QVariantList({false, "#######", "#######", "#######"}));
}

TEST_F(QZBrokerRuleEditorViewTest, EachRefusedSaveWarnsAndStoresNothing)
{
    const struct
    {
        bool nameMode;
        const char *name;
        const char *first;
        const char *second;
        QString warning;
    } cases[] = {
        {true, "", "", "", QStringLiteral("券商名称不正确")},
        {true, "沙盒", "", "", QStringLiteral("券商名称不正确")},
        {false, "", "", "12", QStringLiteral("您的第一个席位号为空。")},
        {false, "", "0345", "0012", QStringLiteral("您的第一个席位号大于第二个席位号。")},
        {true, "岚舟证券", "", "", QStringLiteral("券商名称不正确")}, // not in the list in use
    };
    const QVariantList before = stored();
    for (const auto &c : cases) {
        alerts.clear();
        click(c.nameMode ? "borkerBtn" : "setNoBtn");
        if (c.nameMode)
            type("brokersTxt", QString::fromUtf8(c.name));
        type("firSeatNoTxt", c.first);
        type("secSeatNoTxt", c.second);
        click("saveSetBtn");
        EXPECT_EQ(alerts, QStringList({c.warning}));
        EXPECT_EQ(titles.last(), "警告");
        EXPECT_EQ(stored(), before);
        // The fields keep what was typed.
        if (!c.nameMode) {
            EXPECT_EQ(child<QLineEdit>("secSeatNoTxt")->text(), QString::fromLatin1(c.second));
        }
    }
    EXPECT_EQ(m_posts, 0);
}

TEST_F(QZBrokerRuleEditorViewTest, TheSeatFieldsKeepFourDigitsOfWhatIsTyped)
{
    click("setNoBtn");
    type("firSeatNoTxt", QStringLiteral("12,3a45"));
    EXPECT_EQ(child<QLineEdit>("firSeatNoTxt")->text(), "1234");
}

TEST_F(QZBrokerRuleEditorViewTest, ADuplicateTargetIsRefusedOnAddAndAcceptedOnModify)
{
    click("borkerBtn");
    type("brokersTxt", QStringLiteral("沙盒证券"));
    click("saveSetBtn");
    ASSERT_EQ(stored().size(), 2);
    type("brokersTxt", QStringLiteral("沙盒证券"));
    click("saveSetBtn");
    EXPECT_EQ(alerts, QStringList({"设置列表中已有重复对象。"}));
    EXPECT_EQ(stored().size(), 2);

    // Editing the range rule fills the seat fields; saving it as a
    // duplicate of another rule's target is accepted.
    saveSeats("12", "345");
    ASSERT_EQ(stored().size(), 3);
    pressRuleButton(2, true);
    EXPECT_FALSE(editor->isAddMode());
    EXPECT_EQ(child<QPushButton>("resetBtn")->text(), "取消");
    EXPECT_TRUE(child<QRadioButton>("setNoBtn")->isChecked());
    EXPECT_EQ(child<QLineEdit>("firSeatNoTxt")->text(), "0012");
    EXPECT_EQ(child<QLineEdit>("secSeatNoTxt")->text(), "0345");
    click("borkerBtn");
    type("brokersTxt", QStringLiteral("沙盒证券"));
    const int posts = m_posts;
    click("saveSetBtn");
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(target(2), "沙盒证券");
    EXPECT_EQ(m_posts, posts + 1);
    EXPECT_TRUE(editor->isAddMode());
}

TEST_F(QZBrokerRuleEditorViewTest, SavingInModifyModeWithoutASelectedRuleStoresNothingAndAddsAgain)
{
    pressRuleButton(0, true);
    ASSERT_FALSE(editor->isAddMode());
    EXPECT_EQ(child<QLineEdit>("brokersTxt")->text(), "岚舟证券");
    // A press below the rows clears the selection.
    qz::BrokerMonitorListView *list = editor->secSetTab();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 4));
    ASSERT_EQ(editor->selectSetRow(), -1);
    type("brokersTxt", QStringLiteral("沙盒证券"));
    const QVariantList before = stored();
    click("saveSetBtn");
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(m_posts, 0);
    EXPECT_TRUE(editor->isAddMode());
    EXPECT_TRUE(child<QLineEdit>("brokersTxt")->text().isEmpty());
}

TEST_F(QZBrokerRuleEditorViewTest, AModifiedRuleKeepsItsPlaceAndItsStyleComesBackInTheEditor)
{
    saveSeats("7", "");
    click("borkerBtn");
    type("brokersTxt", QStringLiteral("金信演示"));
    click("fontBoldBtn");
    child<QZColorWell>("fontColorBtn")->setColorAndClose(Qt::red, 0, 0);
    const QString red = QZColorWell::colorsForSave().at(0);
    click("saveSetBtn");
    ASSERT_EQ(stored().size(), 3);
    EXPECT_EQ(stored().at(2).toList().value(1).toList(), QVariantList({true, red, "#######", "#######"}));
    EXPECT_FALSE(editor->needBold()); // reset after saving

    pressRuleButton(2, true);
    EXPECT_TRUE(editor->needBold());
    EXPECT_TRUE(editor->demoLbl()->sampleFont.bold());
    EXPECT_EQ(editor->txtColorStr(), red);
    EXPECT_EQ(editor->borderColorStr(), "#######");
    click("fontBoldBtn");
    click("saveSetBtn");
    EXPECT_EQ(target(1), "0007");
    EXPECT_EQ(target(2), "金信演示");
    EXPECT_FALSE(stored().at(2).toList().value(1).toList().value(0).toBool());
}

TEST_F(QZBrokerRuleEditorViewTest, DeletingAsksFirstAndAnEmptiedListStaysEmptyAfterARestart)
{
    answer = 1; // 取消
    pressRuleButton(0, false);
    EXPECT_EQ(titles, QStringList({"删除确认"}));
    EXPECT_EQ(alerts, QStringList({"您确定要将该设置删除吗?"}));
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(m_posts, 0);
    answer = 0; // 确认
    pressRuleButton(0, false);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(editor->setStyleArr().isEmpty());
    EXPECT_EQ(m_posts, 1);

    // The user defaults read again from their file, as at the next start.
    defaults()->resetToFile(m_dir.filePath("user-defaults.dat"));
    makeEditor();
    EXPECT_TRUE(editor->setStyleArr().isEmpty());
}

TEST_F(QZBrokerRuleEditorViewTest, TheRetiredKeyIsRemovedUnreadAtTheFirstLoad)
{
    const QVariantList old{QVariantList{QStringLiteral("0001"), QVariantList{true, "#FF0000", "#######", "#######"},
                                        QStringLiteral("1")}};
    QZPreferenceManager::setPreferenceValue(old, QLatin1String(qz::QZBrokerRuleNames::kRetiredStyleKey));
    makeEditor();
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey(QLatin1String(qz::QZBrokerRuleNames::kRetiredStyleKey)).isValid());
    ASSERT_EQ(editor->setStyleArr().size(), 1);
    EXPECT_EQ(target(0), "岚舟证券");
}

} // namespace
