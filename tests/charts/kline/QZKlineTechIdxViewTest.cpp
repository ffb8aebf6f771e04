// The indicator sub-pane widget: its top bar and content area, the kind
// menu, the settings and close buttons, and the legend it keeps in step with
// the bar shown and the indicator settings.

#include "charts/kline/KLineTechIdxProtocol.h"
#include "charts/kline/QZKlineTechIdxNameButton.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "platform/QZNotificationCenter.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "uikit/QZLabel.h"
#include "uikit/views/HoverButton.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

// Stands in for the pane's host: it answers the pane's question about kinds from a list the test
// sets, and records the calls it gets, so that a test can check both that a call came and how
// often.
class RecordingHost : public KLineTechIdxProtocol
{
public:
    QList<qint64> offered;
    int asks = 0;
    QList<qint64> selected;
    // Starts at a value that none of these tests uses as a kind, so a callback that never ran
    // can't pass for one that saw kind 0.
    qint64 kindWhenSelected = -100;
    int closes = 0;
    int configs = 0;

    // Counts the question even when the answer is an empty list, which lets a test tell "asked,
    // but nothing to offer" from "never asked".
    QList<qint64> volChartTypesForSelected(QZKlineTechIdxView *) override
    {
        ++asks;
        return offered;
    }
    void klineTechIdxViewDidSelectVolType(QZKlineTechIdxView *view, qint64 type) override
    {
        selected.append(type);
        // Reads the pane's kind while the callback is still running. This is what exposes the
        // order: the old kind here means the pane tells the host first and switches afterwards.
        kindWhenSelected = view->volChartType();
    }
    void klineTechIdxViewWillClose(QZKlineTechIdxView *) override { ++closes; }
    void klineTechIdxViewDidClickConfig(QZKlineTechIdxView *) override { ++configs; }
};

// Owns the host, the indicator settings and one pane per test. The pane keeps a pointer to the
// host, so the host is declared before it and outlives it.
class KlineTechIdxView : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
    }
    void TearDown() override
    {
        // Teardown reverses the setup: the pane goes first, while the settings scope and the base
        // fixture are still in place, then the scope, then the base.
        m_view.reset();
        m_models.reset();
        QZSetterFixture::TearDown();
    }

    // Replaces the pane of any earlier call, so a reference returned before is dangling after the
    // next one. The margin, bar width and padding set here are the inputs for the geometry the
    // tests expect.
    QZKlineTechIdxView &makePane(qint64 kind, int width = 600, int height = 150)
    {
        m_view = std::make_unique<QZKlineTechIdxView>();
        m_view->setDelegate(&m_host);
        m_view->setVolChartType(kind);
        m_view->setRightMargin(54);
        m_view->setKLineWidth(5);
        m_view->setKLinePadding(1);
        m_view->resize(width, height);
        m_view->show();
        // EXPECT rather than ASSERT, because an ASSERT can only return from a function that
        // returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        return *m_view;
    }

    // Builds `count` day bars and calculates the indicator for `kind` on them. The list is
    // returned by value, since the entity holding the records ends with this function.
    QList<KLineChartRecordEntity> bars(int count, qint64 kind)
    {
        KLineChartEntity entity = qz::test::sandboxDayChart(count);
        KLineCommon::_calculateTechIndex(kind, &entity, true);
        return *entity.recordsOf<KLineChartRecordEntity>();
    }

    // Clicks the name button and waits for the menu.
    QMenu *openMenu()
    {
        QTest::mouseClick(m_view->btnChartName(), Qt::LeftButton);
        QMenu *menu = m_view->menuTechIdx();
        if (menu) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        }
        return menu;
    }

    // Finds an entry by the kind stored in its data, not by its text, and returns null if there is
    // none. An entry without data would read as 0 and so match kind 0.
    static QAction *actionWithKind(QMenu *menu, qint64 kind)
    {
        for (QAction *action : menu->actions())
            if (action->data().toLongLong() == kind)
                return action;
        return nullptr;
    }

    RecordingHost m_host;
    std::unique_ptr<ChartTechModelsScope> m_models;
    std::unique_ptr<QZKlineTechIdxView> m_view;
};

TEST_F(KlineTechIdxView, TopBarHoldsTheButtonsAndLegendAboveTheContentArea)
{
    QZKlineTechIdxView &pane = makePane(1);
    EXPECT_EQ(pane.topBar()->geometry(), QRect(0, 0, 600, 22));
    EXPECT_EQ(pane.contentBgView()->geometry(), QRect(0, 22, 600, 128));
    EXPECT_EQ(pane.btnChartName()->geometry(), QRect(10, 3, 55, 16));
    EXPECT_EQ(pane.btnConfig()->geometry(), QRect(578, 3, 16, 16));
    EXPECT_EQ(pane.btnClose()->geometry(), QRect(556, 3, 16, 16));
    // The legend strip fills what the buttons leave: the name button ends at 10 + 55 = 65 and the
    // strip starts 6 further on, at 71; it ends at 71 + 475 = 546, 10 short of the close button at
    // 556. The four labels step by 117, so the last ends at 351 + 115 = 466, inside the strip.
    EXPECT_EQ(pane.tipsBgView()->geometry(), QRect(71, 0, 475, 22));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pane.legendLabel(i)->geometry(), QRect(117 * i, 5, 115, 12)) << i;
    EXPECT_EQ(pane.btnChartName()->text(), QStringLiteral("MACD"));
    EXPECT_EQ(pane.btnChartName()->titleColor(), skin()->colorForName(QStringLiteral("kTheme_t_ksidebar_value")));
    // The cast gives the braced list a single element type; without it the loop's type can't be
    // deduced from mixed pointer types.
    for (HoverButton *button : {static_cast<HoverButton *>(pane.btnChartName()), pane.btnConfig(), pane.btnClose()})
        EXPECT_FALSE(button->image().isNull()) << button->objectName().toStdString();
    EXPECT_EQ(pane.btnConfig()->objectName(), QStringLiteral("techIdxConfigButton"));
    EXPECT_EQ(pane.btnClose()->objectName(), QStringLiteral("techIdxCloseButton"));
    // The series' measures follow the content area.
    EXPECT_DOUBLE_EQ(pane.yHeight(), 128);
    // The plot width is the pane's width less the right margin set in makePane, 546 here.
    EXPECT_DOUBLE_EQ(pane.xWidth(), 600 - 54);
}

TEST_F(KlineTechIdxView, MarketScreenTopBarTakesNoSpaceFromTheNextSizeChangeOn)
{
    QZKlineTechIdxView &pane = makePane(0);
    pane.setIsMarketKline(true);
    // Setting the flag alone leaves the bar at its 22 pixels; the layout changes with the resize
    // below.
    EXPECT_EQ(pane.topBar()->height(), 22);
    pane.resize(600, 120);
    QTest::qWait(0);
    EXPECT_EQ(pane.topBar()->height(), 0);
    EXPECT_EQ(pane.contentBgView()->geometry(), QRect(0, 0, 600, 120));
    EXPECT_DOUBLE_EQ(pane.yHeight(), 120);
}

TEST_F(KlineTechIdxView, MenuOffersTheHostsKindsAndAChoiceIsSentBeforeThePaneSwitches)
{
    QZKlineTechIdxView &pane = makePane(1);
    // The bars carry kind 2 while the pane still shows kind 1, so the switch made from the menu
    // finds its values without another redraw.
    pane.redrawChartWithData(bars(60, 2));
    m_host.offered = {1, 2, 3};
    QMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m_host.asks, 1);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("MACD"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("KDJ"));
    EXPECT_EQ(menu->actions().at(2)->text(), QStringLiteral("RSI"));
    EXPECT_EQ(pane.tipsArray(), QStringList({"MACD", "KDJ", "RSI"}));

    QAction *kdj = actionWithKind(menu, 2);
    ASSERT_NE(kdj, nullptr);
    // Clicks the entry's own place in the menu, so the choice takes the path of a real mouse click
    // instead of a direct call.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(kdj).center());
    EXPECT_EQ(m_host.selected, QList<qint64>{2});
    // The host saw kind 1 during the callback, although it was told 2 and the pane ends on 2.
    EXPECT_EQ(m_host.kindWhenSelected, 1);
    EXPECT_EQ(pane.volChartType(), 2);
    EXPECT_EQ(pane.btnChartName()->text(), QStringLiteral("KDJ"));
    EXPECT_TRUE(pane.legendLabel(0)->text().startsWith(QLatin1String("K:")));
    EXPECT_TRUE(pane.model().series().has_value());

    // The pane's own kind: nothing is sent, nothing changes.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QAction *own = actionWithKind(menu, 2);
    ASSERT_NE(own, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(own).center());
    // Still one entry: a second report of the same kind would have made the list {2, 2}.
    EXPECT_EQ(m_host.selected, QList<qint64>{2});
    EXPECT_EQ(pane.volChartType(), 2);
}

TEST_F(KlineTechIdxView, NoMenuWithoutKindsAndAForeignTagChangesNothing)
{
    QZKlineTechIdxView &pane = makePane(0);
    QTest::mouseClick(pane.btnChartName(), Qt::LeftButton);
    EXPECT_EQ(m_host.asks, 1);
    EXPECT_EQ(pane.menuTechIdx(), nullptr);

    m_host.offered = {0, 1};
    QMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->close();
    // This action belongs to no menu and its kind, 5, is not among the offered 0 and 1. Handing it
    // straight to the slot checks that the pane tests the kind it is given.
    QAction foreign;
    foreign.setData(qint64(5));
    pane.additem(&foreign);
    EXPECT_TRUE(m_host.selected.isEmpty());
    EXPECT_EQ(pane.volChartType(), 0);
}

TEST_F(KlineTechIdxView, SettingsAndCloseButtonsOnlyReportAndCanBeHidden)
{
    QZKlineTechIdxView &pane = makePane(2);
    QTest::mouseClick(pane.btnConfig(), Qt::LeftButton);
    QTest::mouseClick(pane.btnClose(), Qt::LeftButton);
    EXPECT_EQ(m_host.configs, 1);
    EXPECT_EQ(m_host.closes, 1);
    EXPECT_EQ(pane.volChartType(), 2);
    // The click on close leaves the pane showing; taking it away is left to the host.
    EXPECT_TRUE(pane.isVisible());

    pane.hideConfigButton();
    // One call hides both the settings and the close button, and leaves the name button alone.
    EXPECT_FALSE(pane.btnConfig()->isVisible());
    EXPECT_FALSE(pane.btnClose()->isVisible());
    EXPECT_TRUE(pane.btnChartName()->isVisible());

    // Without a host nothing is sent anywhere.
    pane.setDelegate(nullptr);
    // The handlers are called directly because two of the buttons are now hidden and can't be
    // clicked.
    pane.actionClose();
    pane.actionConfig();
    pane.actionShowMenu();
    EXPECT_EQ(m_host.closes, 1);
    EXPECT_EQ(m_host.asks, 0);
}

TEST_F(KlineTechIdxView, LegendFollowsTheHoveredBarInsideAndTheLastBarOutside)
{
    QZKlineTechIdxView &pane = makePane(0);
    // Kept in a named list because the pane is handed a pointer to one of its elements below; a
    // temporary would be gone by then.
    const QList<KLineChartRecordEntity> records = bars(40, 0);
    pane.redrawChartWithData(records);
    const QString last = QStringLiteral("VOL:") + KLineCommon::changeValuePattern(records.last().volume.toFloat(), 3);
    const QString first = QStringLiteral("VOL:") + KLineCommon::changeValuePattern(records.first().volume.toFloat(), 3);
    // Guards the test itself: if both bars gave the same text, the checks below couldn't tell
    // which bar is shown.
    ASSERT_NE(first, last);
    EXPECT_EQ(pane.legendLabel(0)->text(), last);

    pane.hoverEntered();
    pane.hoverToRecord(&records.first());
    EXPECT_EQ(pane.legendLabel(0)->text(), first);
    // A null record while the cross-hair is inside keeps the bar hovered last, and so does the
    // refresh after it.
    pane.hoverToRecord(nullptr);
    EXPECT_EQ(pane.legendLabel(0)->text(), first);
    pane._updateMAOrVolTipsValue();
    EXPECT_EQ(pane.legendLabel(0)->text(), first);

    pane.hoverExited();
    // After leaving, a refresh falls back to the last bar. The refresh is called explicitly, so
    // the test doesn't rely on the exit alone rewriting the text.
    pane._updateMAOrVolTipsValue();
    EXPECT_EQ(pane.legendLabel(0)->text(), last);

    // Empty data clears the current record, and the legend shows a zero volume with three decimals
    // instead of the old figure.
    pane.redrawChartWithData({});
    EXPECT_FALSE(pane.currentRecord().has_value());
    EXPECT_EQ(pane.legendLabel(0)->text(), QStringLiteral("VOL:0.000"));
}

// An index's day volume and its averages, the longest texts the legend
// writes, stand whole in their 115-wide labels.
TEST_F(KlineTechIdxView, AnIndexsVolumeAndItsAveragesStandWholeInTheLegend)
{
    QZKlineTechIdxView &pane = makePane(0);
    pane.redrawChartWithData(bars(40, 0));
    const QStringList texts = {QStringLiteral("VOL:4427.132万"), QStringLiteral("MA5:9999.999亿"),
                               QStringLiteral("MA10:9999.999亿"),
                               QStringLiteral("MA20:9999.999亿")};
    for (int i = 0; i < 4; ++i) {
        QZLabel *label = pane.legendLabel(i);
        // The texts are put in directly, since the sandbox bars needn't produce figures this long.
        label->setText(texts.at(i));
        EXPECT_EQ(label->width(), 115);
        EXPECT_EQ(label->shownText(), texts.at(i))
            << "cut in a label " << label->width() << " wide";
        // Measures the text with the label's own font, as a second check that doesn't depend on
        // what the label reports as shown.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(texts.at(i)), label->width());
    }
}

TEST_F(KlineTechIdxView, LabelsShowByKindAndFollowAChangedSettingOnTheNotification)
{
    QZKlineTechIdxView &pane = makePane(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pane.legendLabel(i)->isVisibleTo(&pane)) << i;
    // Kind 5 uses just the first label; kind 0 uses all four.
    pane.setVolChartType(5);
    EXPECT_TRUE(pane.legendLabel(0)->isVisibleTo(&pane));
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(pane.legendLabel(i)->isVisibleTo(&pane)) << i;

    pane.setVolChartType(0);
    // This is a copy: the edit takes effect in the settings once it is stored again with set.
    auto vol = m_models->get<QZTechIndexVOLModel>(QStringLiteral("VOL"));
    vol.setHaveVOL(false);
    m_models->set(QStringLiteral("VOL"), vol);
    // Storing the setting doesn't touch the pane; the label changes when the notification is
    // posted.
    EXPECT_TRUE(pane.legendLabel(0)->isEnabled());
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificationChangeTechPerfer"), qint64(0));
    QZLabel *label = pane.legendLabel(0);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_EQ(label->text(), QStringLiteral("VOL:"));
    // A switched-off entry keeps its name without a value and its own colour at about 0.3 opacity.
    // The tolerance absorbs the rounding of the stored alpha, and the mask below compares red,
    // green and blue alone.
    EXPECT_NEAR(label->textColor().alphaF(), 0.3, 0.01);
    EXPECT_EQ(label->textColor().rgb() & 0xFFFFFF, vol.volColor().rgb() & 0xFFFFFF);
}

// A kind set for the redraw that follows shows, after that redraw, the same
// legend as a kind set on its own, with the cross-hair inside or not.
TEST_F(KlineTechIdxView, AKindSetForTheRedrawShowsItsLegendAfterIt)
{
    const QList<KLineChartRecordEntity> records = bars(60, 5);
    for (bool hovering : {false, true}) {
        SCOPED_TRACE(hovering ? "cross-hair inside" : "cross-hair outside");
        // The reference takes the plain setter and is never shown, which is why visibility is
        // compared with isVisibleTo: isVisible would be false for all its labels.
        QZKlineTechIdxView reference;
        reference.setVolChartType(0);
        reference.redrawChartWithData(records);
        QZKlineTechIdxView &pane = makePane(0);
        pane.redrawChartWithData(records);
        if (hovering) {
            reference.hoverEntered();
            reference.hoverToRecord(&records.at(20));
            pane.hoverEntered();
            pane.hoverToRecord(&records.at(20));
        }
        // Both panes start on kind 0, so this covers the switch to 5 and the way back.
        for (qint64 kind : {qint64(5), qint64(0)}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind);
            reference.setVolChartType(kind);
            reference.redrawChartWithData(records);
            // The legend is compared after the redraw, not between these two calls, because this
            // setter is meant to be followed by one.
            pane.setVolChartTypeForRedraw(kind);
            pane.redrawChartWithData(records);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(pane.legendLabel(i)->text(), reference.legendLabel(i)->text()) << i;
                EXPECT_EQ(pane.legendLabel(i)->isVisibleTo(&pane), reference.legendLabel(i)->isVisibleTo(&reference))
                    << i;
                EXPECT_EQ(pane.legendLabel(i)->isEnabled(), reference.legendLabel(i)->isEnabled()) << i;
                EXPECT_EQ(pane.legendLabel(i)->textColor(), reference.legendLabel(i)->textColor()) << i;
            }
            // Checks against a fixed expectation as well, since two panes wrong in the same way
            // would still agree with each other.
            EXPECT_EQ(pane.legendLabel(3)->isVisibleTo(&pane), kind == 0);
        }
    }
}

TEST_F(KlineTechIdxView, ContentAreaPaintsInEachSkin)
{
    for (qint64 skinID : {0, 1}) {
        // The skin is applied before the pane is built, so each pass paints a new pane under its
        // own skin.
        applySkin(skinID);
        QZKlineTechIdxView &pane = makePane(1);
        pane.redrawChartWithData(bars(80, 1));
        EXPECT_TRUE(pane.model().series().has_value());
        EXPECT_EQ(pane.lineColor(), skin()->colorForName(QStringLiteral("kTheme_l_kgrid_split")));
        // The pixel sampled below, at row 1, lies above the buttons, which start at row 3, and the
        // labels, which start at row 5, so it shows the bar's background and no text.
        const QImage image = pane.grab().toImage();
        EXPECT_FALSE(image.isNull());
        // The top bar carries the skin's subtitle colour.
        EXPECT_EQ(image.pixelColor(300, 1).rgb(),
                  skin()->colorForName(QStringLiteral("kTheme_kline_subtitle_bg")).rgb());
    }
}

// The painted series are kept between repaints (a cross-hair over the pane, a
// legend's new text); new bars must still be drawn, and a repaint without
// them must look the same.
TEST_F(KlineTechIdxView, ContentIsDrawnAgainForNewBarsAndKeptOtherwise)
{
    QZKlineTechIdxView &pane = makePane(1);
    pane.redrawChartWithData(bars(80, 1));
    const QImage first = pane.contentBgView()->grab().toImage();
    pane.contentBgView()->repaint();
    EXPECT_EQ(pane.contentBgView()->grab().toImage(), first);

    // Same pane, size and kind, with 40 bars in place of 80: a picture kept from the first data
    // would still equal the first image.
    pane.redrawChartWithData(bars(40, 1));
    EXPECT_NE(pane.contentBgView()->grab().toImage(), first);
}

} // namespace
