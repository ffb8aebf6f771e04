// The issuer picker: its boxes in order, the "全部" box kept on, off or mixed
// by the issuer boxes, one report per click, and the form's caption.

#include "screener/warrants/QZWarrantPublisherVC.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "uikit/popups/QZPopWindow.h"

#include <QCheckBox>
#include <QTest>

namespace {

// Drives a picker of one "全部" box and three issuer boxes with real mouse clicks and with its
// setters, then reads back the boxes and the reports sent to the click block. SetUp builds a fresh
// picker for every test and turns a click report into one string in reports, so a test can compare
// which boxes were passed and how many calls came. states() folds the four check states into one
// string, so a whole step is a single comparison. The caption tests call static functions, and the
// screenshot test reuses the fixture through a template wrapper.
class QZWarrantPublisherVCTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        picker = std::make_unique<QZWarrantPublisherVC>(QStringList{"全部", "A", "B", "C"});
        // The titles are joined in the order they are handed over, so "some:C,A" checks the order
        // of the boxes as well as the choice.
        picker->setClickBtnBlock([this](bool all, const QList<QCheckBox *> &boxes) {
            QStringList titles;
            for (QCheckBox *box : boxes)
                titles << box->text();
            reports << QStringLiteral("%1:%2").arg(all ? "all" : "some", titles.join(','));
        });
    }
    // Finds a box by its text and gives null for an unknown title. states() and click() use the
    // result unchecked, so they need titles from the list in SetUp.
    QCheckBox *box(const char *title) const
    {
        for (QCheckBox *b : picker->publisherBtnArrM())
            if (b->text() == QString::fromUtf8(title))
                return b;
        return nullptr;
    }
    // "全部" then A, B, C: 1 on, 0 off, - mixed.
    QString states() const
    {
        QString out;
        for (const char *t : {"全部", "A", "B", "C"}) {
            const Qt::CheckState s = box(t)->checkState();
            out += s == Qt::Checked ? '1' : s == Qt::Unchecked ? '0' : '-';
        }
        return out;
    }
    // Without a point QTest clicks the centre of the widget, but a check box answers only on its
    // indicator and label, which a one-letter title may not stretch that far.
    void click(const char *title) { QTest::mouseClick(box(title), Qt::LeftButton, {}, QPoint(6, 9)); }

    std::unique_ptr<QZWarrantPublisherVC> picker;
    QStringList reports;
};

TEST_F(QZWarrantPublisherVCTest, BoxesReadTopToBottomInListOrderAllOn)
{
    ASSERT_EQ(picker->publisherBtnArrM().size(), 4);
    EXPECT_EQ(picker->allBtn()->text(), QStringLiteral("全部"));
    QStringList except;
    for (QCheckBox *b : picker->exceptAllBtnArrM())
        except << b->text();
    // The issuer list runs backwards against the boxes on screen; reports and captions follow this
    // order.
    EXPECT_EQ(except, (QStringList{"C", "B", "A"}));
    EXPECT_EQ(states(), "1111");
    EXPECT_LT(box("全部")->y(), box("A")->y());
    EXPECT_EQ(box("B")->y() - box("A")->y(), QZWarrantPublisherVC::kRowStep);
    EXPECT_EQ(QZWarrantPublisherVC::popupSize(4), QSize(110, 98));
    // "全部" comes from the title list and is not added by the picker, so an empty list leaves no
    // box at all.
    EXPECT_TRUE(QZWarrantPublisherVC(QStringList()).publisherBtnArrM().isEmpty());
}

TEST_F(QZWarrantPublisherVCTest, ClicksKeepTheAllBoxInStepAndReportOnce)
{
    // All steps run on one picker, so each row starts from the state the row above left. Moving or
    // dropping a row changes what the later ones must expect.
    const struct
    {
        const char *click;
        const char *states;
        const char *report;
    } steps[] = {
        {"B", "-101", "some:C,A"},   // one issuer off: mixed
        {"B", "1111", "some:C,B,A"}, // all back on
        {"A", "-011", "some:C,B"},
        {"B", "-001", "some:C"},
        {"C", "0000", "some:"},      // none on: off
        {"全部", "1111", "all:全部"}, // from off: everything on
        {"全部", "0000", "all:全部"}, // from on: everything off
        {"A", "-100", "some:A"},
        {"全部", "1111", "all:全部"}, // from mixed: everything on, never mixed
    };
    for (const auto &s : steps) {
        reports.clear();
        click(s.click);
        EXPECT_EQ(states(), s.states) << s.click;
        // Comparing the whole list proves exactly one report: when "全部" switches three issuers,
        // their changes must not report as well.
        EXPECT_EQ(reports, QStringList{QString::fromUtf8(s.report)}) << s.click;
    }
}

TEST_F(QZWarrantPublisherVCTest, SetFromTheCaption)
{
    picker->updateSeletedBtnState("A,C");
    EXPECT_EQ(states(), "-101");
    // An empty caption means no restriction, so everything goes on.
    picker->updateSeletedBtnState("");
    EXPECT_EQ(states(), "1111");
    // A name that fits no box clears the issuers but leaves "全部" mixed, whereas clicking the last
    // issuer off gives "0000".
    picker->updateSeletedBtnState("Nobody");
    EXPECT_EQ(states(), "-000");
    picker->updateSeletedBtnState("A,B,C"); // stays mixed here
    EXPECT_EQ(states(), "-111");
    picker->resetAllBtns();
    EXPECT_EQ(states(), "1111");
    // Setting boxes from code stays silent; only clicks report.
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(QZWarrantPublisherVCTest, TheFormsCaption)
{
    const QList<QCheckBox *> &issuers = picker->exceptAllBtnArrM(); // C, B, A
    EXPECT_EQ(QZWarrantPublisherVC::captionForClick(true, {picker->allBtn()}, 4), QStringLiteral("全部"));
    // The count of 4 includes "全部", so three issuers are the full list and read as "全部", while two
    // are named.
    EXPECT_EQ(QZWarrantPublisherVC::captionForClick(false, issuers, 4), QStringLiteral("全部"));
    EXPECT_EQ(QZWarrantPublisherVC::captionForClick(false, {}, 4), QStringLiteral("全部"));
    EXPECT_EQ(QZWarrantPublisherVC::captionForClick(false, {issuers[0], issuers[2]}, 4), "C,A");
    const QVariantList records{QVariantMap{{"code", "GS"}, {"shortName", "高盛"}},
                               QVariantMap{{"code", "UB"}, {"shortName", "瑞银"}}};
    // Names come out in the order of the codes, not of the records, and "ZZ", which has no record,
    // is skipped without leaving a comma.
    EXPECT_EQ(QZWarrantPublisherVC::captionForCodes({"UB", "ZZ", "GS"}, records), QStringLiteral("瑞银,高盛"));
    EXPECT_EQ(QZWarrantPublisherVC::captionForCodes({"ZZ"}, records), "");
    EXPECT_EQ(QZWarrantPublisherVC::publisherNames(records), (QStringList{"全部", "高盛", "瑞银"}));
}

using QZWarrantPublisherScreenshotTest = qz::test::ScreenshotFixture<QZWarrantPublisherVCTest>;

TEST_F(QZWarrantPublisherScreenshotTest, IssuerPopUp)
{
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        QWidget host;
        host.resize(260, 260);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The host owns the picker and is destroyed at the end of each pass, so the two skins do
        // not share one.
        auto *publisher = new QZWarrantPublisherVC(
            QStringList{"全部", "高盛", "摩通", "瑞银", "法巴", "中银", "汇丰", "麦银"}, &host);
        publisher->updateSeletedBtnState(QStringLiteral("高盛,瑞银,汇丰"));
        publisher->popUpAt(host.mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return publisher->isPoppedUp(); }, 20000));
        EXPECT_TRUE(publisher->popWindow()->grab().save(
            screenshotPath(QStringLiteral("warrant_issuer_popup_%1.png").arg(skinId == 0 ? "white" : "dark"))));
        publisher->popDown();
    }
}

} // namespace
