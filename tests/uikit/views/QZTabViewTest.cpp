#include "uikit/views/QZTabView.h"

#include "uikit/QZLabel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabViewDelegate.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records what the strip asks and tells, with what the strip shows at the
// moment it tells.
struct TabRecorder : QZTabViewDelegate
{
    bool allow = true;
    QStringList calls;
    qint64 currentIndexWhenTold = -2;
    QColor newTabTitleWhenTold;
    qint64 oldTabStateWhenTold = -1;
    qint64 oldIndex = 0;

    bool tabViewShouldSelectIndex(QZTabView *, qint64 index) override
    {
        calls << QStringLiteral("should %1").arg(index);
        return allow;
    }
    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override
    {
        calls << QStringLiteral("did %1").arg(index);
        currentIndexWhenTold = tabView->currentIndex();
        newTabTitleWhenTold = tabView->tabAt(index)->titleColor();
        oldTabStateWhenTold = tabView->tabAt(oldIndex)->state();
    }
};

const QColor kNormal(200, 200, 200);
const QColor kSelected(250, 180, 50);
const QColor kBackground(20, 30, 40);
const QColor kSelectedBackground(60, 70, 80);

std::unique_ptr<QZTabView> makeStrip(const QStringList &titles, QZTabViewDelegate *delegate, double gap = 0,
                                     bool vertical = false, const QStringList &images = {},
                                     const QStringList &selectedImages = {})
{
    return std::make_unique<QZTabView>(titles, std::nullopt, kNormal, kSelected, kBackground, kSelectedBackground,
                                       images, selectedImages, vertical, delegate, gap);
}

const QStringList kThree{QStringLiteral("港股"), QStringLiteral("美股"), QStringLiteral("沪深")};

int separatorCount(const QZTabView &strip)
{
    return int(strip.findChildren<QZBaseView *>(QStringLiteral("tabLine"), Qt::FindDirectChildrenOnly).size());
}

QString writeImage(const QTemporaryDir &dir, const QString &name, const QColor &color, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

QColor imageColor(const QZButton *tab)
{
    return tab->image().toImage().pixelColor(0, 0);
}

} // namespace

TEST(QZTabViewTest, StartsWithTabZeroSelectedAndTabsFoundByTag)
{
    TabRecorder delegate;
    auto strip = makeStrip(kThree, &delegate);
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_EQ(strip->tabAt(0)->tag(), 0x62746f6e);
    EXPECT_EQ(strip->tabAt(2)->tag(), 0x62746f6e + 2);
    EXPECT_EQ(strip->tabAt(3), nullptr);
    EXPECT_EQ(strip->tabAt(0)->state(), 1);
    EXPECT_EQ(strip->tabAt(0)->titleColor(), kSelected);
    EXPECT_EQ(strip->tabAt(0)->backgroundColor(), kSelectedBackground);
    EXPECT_EQ(strip->tabAt(1)->titleColor(), kNormal);
    EXPECT_EQ(strip->tabAt(1)->backgroundColor(), kBackground);
    EXPECT_EQ(strip->tabAt(1)->title(), QStringLiteral("美股"));
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST(QZTabViewTest, DefaultsFillMissingArguments)
{
    QZTabView strip(kThree, std::nullopt, QColor(), QColor(), QColor(), QColor(), {}, {});
    EXPECT_EQ(strip.tabAt(0)->titleColor(), QColor(Qt::yellow));
    EXPECT_EQ(strip.tabAt(0)->backgroundColor(), QColor(41, 41, 49));
    EXPECT_EQ(strip.tabAt(1)->titleColor(), QColor(Qt::white));
    EXPECT_EQ(strip.tabAt(1)->titleFont()->pixelSize(), 14);
}

TEST(QZTabViewTest, ClickAsksThenTellsBeforeTheLookChanges)
{
    TabRecorder delegate;
    auto strip = makeStrip(kThree, &delegate);
    strip->resize(300, 30);
    strip->show();
    QTest::mouseClick(strip->tabAt(2), Qt::LeftButton);

    EXPECT_EQ(delegate.calls, (QStringList{"should 2", "did 2"}));
    EXPECT_EQ(delegate.currentIndexWhenTold, 2);
    EXPECT_EQ(delegate.newTabTitleWhenTold, kNormal);
    EXPECT_EQ(delegate.oldTabStateWhenTold, 1);

    EXPECT_EQ(strip->currentIndex(), 2);
    EXPECT_EQ(strip->preIndex(), 0);
    EXPECT_EQ(strip->tabAt(2)->titleColor(), kSelected);
    EXPECT_EQ(strip->tabAt(2)->backgroundColor(), kSelectedBackground);
    EXPECT_EQ(strip->tabAt(2)->state(), 1);
    EXPECT_EQ(strip->tabAt(0)->titleColor(), kNormal);
    EXPECT_EQ(strip->tabAt(0)->backgroundColor(), kBackground);
    EXPECT_EQ(strip->tabAt(0)->state(), 0);
}

TEST(QZTabViewTest, ClickOnTheSelectedTabIsSilent)
{
    TabRecorder delegate;
    auto strip = makeStrip(kThree, &delegate);
    strip->resize(300, 30);
    strip->show();
    QTest::mouseClick(strip->tabAt(0), Qt::LeftButton);
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_EQ(strip->tabAt(0)->titleColor(), kSelected);
    // Only the button's own flag flipped with the press.
    EXPECT_EQ(strip->tabAt(0)->state(), 0);

    strip->selectTab(0);
    strip->selectTab(7);
    strip->selectTab(-1);
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_EQ(strip->currentIndex(), 0);
}

TEST(QZTabViewTest, RefusedSelectionChangesNothing)
{
    TabRecorder delegate;
    delegate.allow = false;
    auto strip = makeStrip(kThree, &delegate);
    strip->resize(300, 30);
    strip->show();
    QTest::mouseClick(strip->tabAt(1), Qt::LeftButton);
    EXPECT_EQ(delegate.calls, QStringList{"should 1"});
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_EQ(strip->preIndex(), 0);
    EXPECT_EQ(strip->tabAt(0)->titleColor(), kSelected);
    EXPECT_EQ(strip->tabAt(1)->titleColor(), kNormal);
    EXPECT_EQ(strip->tabAt(1)->backgroundColor(), kBackground);
    EXPECT_EQ(strip->tabAt(1)->state(), 1); // the press flipped it, as for any press
}

TEST(QZTabViewTest, SelectWithoutTriggerAsksButNeverTells)
{
    TabRecorder delegate;
    auto strip = makeStrip(kThree, &delegate);
    strip->selectTab(1, false);
    EXPECT_EQ(delegate.calls, QStringList{"should 1"});
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_EQ(strip->tabAt(1)->titleColor(), kSelected);

    delegate.allow = false;
    strip->selectTab(2, false);
    EXPECT_EQ(strip->currentIndex(), 1);
}

TEST(QZTabViewTest, AfterDeselectAllASelectionRestylesOnlyTheChosenTab)
{
    TabRecorder delegate;
    auto strip = makeStrip(kThree, &delegate);
    strip->deselectAll();
    EXPECT_EQ(strip->currentIndex(), -1);
    EXPECT_EQ(strip->preIndex(), 0);
    EXPECT_EQ(strip->tabAt(0)->titleColor(), kNormal);
    EXPECT_EQ(strip->tabAt(0)->state(), 0);
    EXPECT_TRUE(delegate.calls.isEmpty());

    const QColor marker(1, 2, 3);
    strip->tabAt(0)->setTitleColor(marker);
    strip->tabAt(1)->setTitleColor(marker);
    strip->selectTab(2);
    EXPECT_EQ(strip->currentIndex(), 2);
    EXPECT_EQ(strip->preIndex(), -1);
    EXPECT_EQ(strip->tabAt(2)->titleColor(), kSelected);
    EXPECT_EQ(strip->tabAt(0)->titleColor(), marker);
    EXPECT_EQ(strip->tabAt(1)->titleColor(), marker);
    // Even the tab that was selected before can be chosen again.
    strip->deselectAll();
    strip->selectTab(2);
    EXPECT_EQ(strip->currentIndex(), 2);
}

TEST(QZTabViewTest, EqualTabsShareTheStripAndHiddenTabsKeepTheirSlot)
{
    auto strip = makeStrip(kThree, nullptr, 10);
    strip->resize(320, 30);
    strip->show();
    EXPECT_EQ(strip->tabAt(0)->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(strip->tabAt(1)->geometry(), QRect(110, 0, 100, 30));
    EXPECT_EQ(strip->tabAt(2)->geometry(), QRect(220, 0, 100, 30));

    strip->hiddenTabViewWithIndexArr({1}, false);
    EXPECT_FALSE(strip->tabAt(1)->isVisible());
    EXPECT_FALSE(strip->lineViewArrM().at(1)->isVisible());
    EXPECT_EQ(strip->tabAt(2)->geometry(), QRect(220, 0, 100, 30));
    strip->resize(650, 30);
    EXPECT_EQ(strip->tabAt(2)->geometry(), QRect(440, 0, 210, 30));
    EXPECT_FALSE(strip->tabAt(1)->isVisible());
}

TEST(QZTabViewTest, VerticalTabsAre64PointRowsFromTheTop)
{
    auto strip = makeStrip(kThree, nullptr, 0, true);
    strip->resize(60, 300);
    strip->show();
    EXPECT_EQ(strip->tabAt(0)->geometry(), QRect(0, 0, 60, 64));
    EXPECT_EQ(strip->tabAt(1)->geometry(), QRect(0, 64, 60, 64));
    EXPECT_EQ(strip->tabAt(2)->geometry(), QRect(0, 128, 60, 64));
    EXPECT_TRUE(strip->tabAt(0)->isVertical());
}

TEST(QZTabViewTest, SeparatorsOfOneTabWithAndWithoutAGap)
{
    const struct
    {
        double gap;
        QList<QRect> lines;
    } cases[] = {
        {0, {QRect(99, 0, 1, 30), QRect(0, 0, 1, 30)}},
        {4, {QRect(99, 0, 1, 30), QRect(0, 0, 1, 30), QRect(0, 0, 100, 1)}},
    };
    for (const auto &c : cases) {
        auto strip = makeStrip({QStringLiteral("全部")}, nullptr, c.gap);
        strip->resize(100, 30);
        strip->show();
        QList<QRect> lines;
        for (QZBaseView *line :
             strip->findChildren<QZBaseView *>(QStringLiteral("tabLine"), Qt::FindDirectChildrenOnly))
            lines << line->geometry();
        EXPECT_EQ(lines, c.lines) << "gap " << c.gap;
        EXPECT_EQ(strip->lineViewArrM().size(), 1);
    }
    // Without a gap only tab 0 has a left line.
    auto strip = makeStrip(kThree, nullptr);
    EXPECT_EQ(separatorCount(*strip), 4);
    EXPECT_EQ(strip->lineViewArrM().size(), 3);
}

TEST(QZTabViewTest, RepeatedHideAndShowKeepOneLinePerTab)
{
    auto strip = makeStrip(kThree, nullptr);
    strip->resize(300, 30);
    strip->show();
    strip->hiddenTabViewWithIndexArr({1, 2, 9}, true);
    const int children = int(strip->children().size());
    for (int i = 0; i < 10; ++i) {
        strip->hiddenTabViewWithIndexArr({1, 2, 9}, i % 2 == 0);
        EXPECT_EQ(strip->children().size(), children) << i;
    }
    // Last call hid the tabs: no line is left showing at their right edge.
    QList<QZBaseView *> shownAtTabOneEdge;
    for (QZBaseView *line :
         strip->findChildren<QZBaseView *>(QStringLiteral("tabLine"), Qt::FindDirectChildrenOnly))
        if (line->isVisible() && line->geometry() == QRect(199, 0, 1, 30))
            shownAtTabOneEdge << line;
    EXPECT_TRUE(shownAtTabOneEdge.isEmpty());
    EXPECT_FALSE(strip->tabAt(1)->isVisible());

    strip->hiddenTabViewWithIndexArr({1}, true);
    EXPECT_TRUE(strip->tabAt(1)->isVisible());
    EXPECT_TRUE(strip->lineViewArrM().at(1)->isVisible());
}

TEST(QZTabViewTest, TitleFittedTabsAreTitlePlusThirtyPlusImage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString red = writeImage(dir, QStringLiteral("red.png"), Qt::red);
    const QFont font = qz::QZTitleMeasure::systemFont(14);
    const QStringList titles{QStringLiteral("自选"), QStringLiteral("持仓股票")};
    std::unique_ptr<QZTabView> strip(QZTabView::initWidthSelfFitTabWithTitle(
        titles, font, kNormal, kSelected, kBackground, kSelectedBackground, {QString(), red}, {}, false, nullptr, 0));
    strip->resize(400, 32);
    strip->show();

    const double first = qz::QZTitleMeasure::titleSize(font, titles[0]).width() + 30;
    const double second = qz::QZTitleMeasure::titleSize(font, titles[1]).width() + 30 + 16;
    EXPECT_EQ(strip->tabAt(0)->geometry(), QRectF(0, 0, first, 32).toAlignedRect());
    EXPECT_EQ(strip->tabAt(1)->geometry().x(), QRectF(first, 0, second, 32).toAlignedRect().x());
    EXPECT_NEAR(strip->tabAt(1)->geometry().width(), second, 1);
    // The strip has the background; a normal tab shows it through.
    EXPECT_EQ(strip->backgroundColor(), kBackground);
    EXPECT_FALSE(strip->tabAt(1)->backgroundColor().isValid());
}

TEST(QZTabViewTest, TabImagesFollowTheSelectionAndMissingFilesShowNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList normal{writeImage(dir, QStringLiteral("n0.png"), Qt::gray),
                             writeImage(dir, QStringLiteral("n1.png"), Qt::darkGray),
                             dir.filePath(QStringLiteral("absent.png"))};
    const QStringList selected{writeImage(dir, QStringLiteral("s0.png"), Qt::yellow),
                               writeImage(dir, QStringLiteral("s1.png"), Qt::green)};
    auto strip = makeStrip(kThree, nullptr, 0, false, normal, selected);
    EXPECT_EQ(imageColor(strip->tabAt(0)), QColor(Qt::yellow));
    EXPECT_EQ(imageColor(strip->tabAt(1)), QColor(Qt::darkGray));
    EXPECT_EQ(strip->tabAt(2)->imgView(), nullptr);

    strip->selectTab(1);
    EXPECT_EQ(imageColor(strip->tabAt(0)), QColor(Qt::gray));
    EXPECT_EQ(imageColor(strip->tabAt(1)), QColor(Qt::green));
    strip->selectTab(2);
    EXPECT_EQ(strip->tabAt(2)->imgView(), nullptr);
    EXPECT_EQ(imageColor(strip->tabAt(1)), QColor(Qt::darkGray));
}

TEST(QZTabViewTest, HoverColoursKeepTheSelectedLook)
{
    auto strip = makeStrip(kThree, nullptr);
    const QColor hoverBg(90, 90, 90);
    const QColor hoverTitle(10, 200, 10);
    strip->setHoverBgColor(hoverBg);
    strip->setHoverFontColor(hoverTitle);
    EXPECT_EQ(strip->tabAt(2)->hoverBgColor(), hoverBg);
    EXPECT_EQ(strip->tabAt(2)->hoverTitleColor(), hoverTitle);

    QZButton *selected = strip->tabAt(0);
    selected->setBackgroundColor(hoverBg);
    strip->qzButtonMouseEntered(selected, nullptr);
    EXPECT_EQ(selected->backgroundColor(), kSelectedBackground);
    selected->setTitleColor(kNormal);
    strip->qzButtonMouseExited(selected, nullptr);
    EXPECT_EQ(selected->backgroundColor(), kSelectedBackground);
    // The hover title colour became the selected one.
    EXPECT_EQ(selected->titleColor(), hoverTitle);

    strip->selectTab(1);
    EXPECT_EQ(strip->tabAt(1)->titleColor(), hoverTitle);
}

TEST(QZTabViewTest, UpdateTitleRetitlesOneTab)
{
    auto strip = makeStrip(kThree, nullptr);
    strip->updateTitle(QStringLiteral("A股"), 2);
    strip->updateTitle(QStringLiteral("x"), 5);
    EXPECT_EQ(strip->tabAt(2)->title(), QStringLiteral("A股"));
    EXPECT_EQ(strip->tabAt(2)->lblTitle()->text(), QStringLiteral("A股"));
}

TEST(QZTabViewTest, ADelegateThatDestroysTheStripOnSelectIsSafe)
{
    struct Destroyer : QZTabViewDelegate
    {
        std::unique_ptr<QZTabView> strip;
        void tabViewDidSelectIndex(QZTabView *, qint64) override { strip.reset(); }
    } delegate;
    delegate.strip = makeStrip(kThree, &delegate);
    delegate.strip->selectTab(1);
    EXPECT_EQ(delegate.strip, nullptr);
}

// A view above the strip colours its subtree by a style sheet, as the market
// module does; moving the strip's view to another parent (a module switch)
// re-polishes every tab. The tab chosen since still shows chosen, the first
// one plain.
TEST(QZTabViewTest, TheChosenLookOutlastsAStyleSheetsRepolish)
{
    QWidget root;
    auto *coloured = new QWidget(&root);
    coloured->setStyleSheet(QStringLiteral("* { background: #101010; }"));
    QZTabView *strip = new QZTabView({QStringLiteral("甲"), QStringLiteral("乙")}, std::nullopt,
                                     QColor(Qt::white), QColor(Qt::yellow), QColor(Qt::black),
                                     QColor(Qt::darkGray), {}, {}, false, nullptr, 0, coloured);
    strip->resize(200, 30);
    root.show();
    strip->selectTab(1);
    ASSERT_EQ(strip->tabAt(1)->lblTitle()->textColor(), QColor(Qt::yellow));
    for (int move = 0; move < 2; ++move) {
        SCOPED_TRACE(move);
        coloured->setParent(nullptr);
        coloured->setParent(&root);
        coloured->show();
        EXPECT_EQ(strip->tabAt(0)->lblTitle()->textColor(), QColor(Qt::white));
        EXPECT_EQ(strip->tabAt(1)->lblTitle()->textColor(), QColor(Qt::yellow));
    }
}
