/*
 * Renders three table headers on one page and saves the page as a picture, once per skin. The
 * columns are built from the current skin's colours, so the skin has to be applied before any cell
 * is made. The page is then shown, given a moment to paint, and grabbed into the file.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZTableHeaderView.h"

#include <QTest>

// Pictures of the table headers: bordered with the sorted column, plain, and
// the warning variant with its fold box, one per skin.
class QZHeaderViewsScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    static QColor color(const char *key) { return skin()->colorForName(key); }

    static QList<qz::QZHeaderColumn> columns(bool drawBorder, const QStringList &titles)
    {
        // One alignment per column; the modulo below repeats them if there are more than four
        // titles.
        const unsigned alignments[] = {4, 2, 1, 1};
        QList<qz::QZHeaderColumn> list;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            QZCustomHeaderCell cell(titles[i], alignments[i % 4], color(qz::kTheme_t_explain), drawBorder);
            cell.setBackgroundColor(color(qz::kTheme_kmain_bg2));
            cell.setBorderColor(color(qz::kTheme_f_main));
            cell.setArrowColor(color(qz::kTheme_t_main));
            // The last cell must be marked by the caller, otherwise a bordered header draws a
            // right line at its end.
            cell.setLastCell(i == titles.size() - 1);
            list.append({QString::number(i), 120, cell});
        }
        return list;
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        // Comes first because color() reads whichever skin is current at the time of the call.
        applySkin(skinID);
        QZBaseView page;
        page.setBackgroundColor(color(qz::kTheme_bgView));
        page.resize(520, 110);
        const QStringList titles{QStringLiteral("名称"), QStringLiteral("现价"), QStringLiteral("涨跌幅"),
                                 QStringLiteral("成交量")};

        // The headers belong to the page, which deletes them when it goes out of scope.
        auto *bordered = new QZTableHeaderView(&page);
        bordered->setGeometry(10, 10, 480, 24);
        bordered->setColumns(columns(true, titles));
        // Priority 0 is what makes the triangle show. The cell exists only after setColumns, so
        // this cannot move up.
        bordered->headerCellAt(2)->setSortAscending(false, 0);

        auto *plain = new QZCustomTableHeaderView(&page);
        plain->setGeometry(10, 44, 480, 24);
        plain->setColumns(columns(false, titles));
        plain->headerCellAt(1)->setSortAscending(true, 0);

        auto *warning = new QZCustomTableHeaderView(true, &page);
        warning->setGeometry(10, 78, 480, 24);
        QStringList warningTitles = titles;
        // The leading spaces push the text to the right of the fold box, which lies over the start
        // of this column.
        warningTitles[0] = QStringLiteral("      预警股票");
        warning->setColumns(columns(false, warningTitles));

        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QTest::qWait(50);
        EXPECT_TRUE(page.grab().save(screenshotPath(fileName)));
    }
};

TEST_F(QZHeaderViewsScreenshot, HeadersInEachSkin)
{
    shoot(0, QStringLiteral("kit-headers-white.png"));
    shoot(1, QStringLiteral("kit-headers-dark.png"));
}
