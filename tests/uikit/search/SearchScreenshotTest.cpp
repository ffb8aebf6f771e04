/*
 * Types into a live search field and photographs the screen, once with matches and once with none,
 * in each of two skins. shoot() builds a small page holding the field, hands the field a delegate,
 * and sends one key at a time. Each answer comes back through the delegate, which fills the list,
 * opens the drop-down and raises a counter that shoot() waits on before the next key. The skin and
 * the tab type are shared by the whole process, so TearDown puts both back.
 */
#include "tests/session/codetable/QZCodeTableTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/QZSearchFiledDelegate.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZBaseView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// The main window's search box as a user meets it: a field on the top bar,
// and its matches in the drop-down under it.
struct QZSearchShotOwner : QZSearchFiledDelegate
{
    // Both pointers are borrowed from shoot() and must be set before the first answer, because the
    // callbacks use them unchecked.
    QZPopWindow *pop = nullptr;
    QZSearViewController *list = nullptr;
    int answers = 0;

    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override
    {
        list->setSelectRow(0);
        list->setData(rows);
        // The field's lower left corner in screen coordinates. With the page at (200, 200) and the
        // field at (20, 8), 24 high, that is (220, 232), so the 280 x 160 pop-up stays inside the
        // grabbed area.
        pop->move(view->mapToGlobal(QPoint(0, view->height())));
        pop->popUpWindow();
        ++answers;
    }
    void searchViewPopDownWindow(SearchView *) override { pop->popDownWindow(); }
};

class SearchScreenshot : public qz::test::ScreenshotFixture<QZCodeTableFixture>
{
protected:
    void SetUp() override
    {
        qz::test::ScreenshotFixture<QZCodeTableFixture>::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked again
        // here.
        if (IsSkipped())
            return;
        // On the stock page the chart indicators are offered too.
        QZMainWindowHook::setCurrentTabType(QZMainWindowHook::kStockTab);
        // code, dataType, cnName, enName, ftName, cnSpell, cnSpellAbbr, secName, name
        const auto stock = [](const char *code, const char *type, const char *name,
                              const char *spell, const char *abbr) {
            return QJsonArray{code, type, name, "", name, spell, abbr, "", ""};
        };
        // Three of the spellings begin with the typed m and TENGXUNKONGGU has none; no row holds
        // zzz, which gives the empty state.
        QJsonArray rows{stock("03690.HK", "10000", "美团-W", "MEITUAN", "MT"),
                        stock("00323.HK", "10000", "马鞍山钢铁股份", "MAANSHANGANGTIE", "MASGT"),
                        stock("HK1012", "10006", "煤炭", "MEITAN", "MT"),
                        stock("00700.HK", "10000", "腾讯控股", "TENGXUNKONGGU", "TXKG")};
        ASSERT_TRUE(writeStored(objectDocument(rows)));
        ASSERT_TRUE(DataBaseManager::shareManager()->hasLoad());
    }
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZMainWindowHook::setCurrentTabType(QZMainWindowHook::kMarketTab);
        QTest::qWait(50);
        QZCodeTableFixture::TearDown();
    }

    static QColor shotColor(const char *key)
    {
        return QZSkinThemeManager::shareSkinManager()->colorForName(key);
    }

    void shoot(qint64 skinID, const QString &typed, const QString &fileName)
    {
        // The skin comes first, because shotColor() reads the colours of the current one.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        // The window behind, so the picture shows no bare screen.
        QZBaseView page;
        page.setBackgroundColor(shotColor(qz::kTheme_bgView));
        page.setGeometry(200, 200, 320, 210);
        auto *bar = new QZBaseView(&page);
        bar->setBackgroundColor(shotColor(qz::kTheme_kmain_bg2));
        bar->setGeometry(0, 0, 320, 40);
        // Declared after page, so it is destroyed earlier and leaves its parent before page
        // deletes its children; bar is on the heap and goes with page.
        SearchView field(bar);
        field.setOnlyStock(false);
        field.setGeometry(20, 8, 280, 24);
        field.setSearchViewBacgroundColor(shotColor(qz::kTheme_kmain_bg));

        QZSearchShotOwner owner;
        QZPopWindow pop(QRectF(0, 0, 280, 160));
        pop.setNeedBorderLine(true);
        QZSearViewController list;
        list.resize(280, 160);
        pop.setContentView(&list);
        owner.pop = &pop;
        owner.list = &list;
        field.setDelegate(&owner);

        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        // Each key after the previous answer, as a person types.
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(page.windowHandle(), typed.at(i).toLatin1());
            QElapsedTimer timer;
            timer.start();
            // qWait runs the event loop, without which the answer could not be delivered. For
            // "zzz" the three rounds wait for 1, 2 and 3 answers.
            while (owner.answers <= i && timer.elapsed() < 5000)
                QTest::qWait(10);
            ASSERT_EQ(owner.answers, i + 1);
        }
        QTest::qWait(100);
        QScreen *screen = QGuiApplication::primaryScreen();
        // The drop-down is a window of its own, so grabbing the page widget would miss it; the
        // area of the screen under the page has both.
        const QPixmap shot = screen->grabWindow(0, 200, 200, 320, 210);
        EXPECT_TRUE(shot.save(screenshotPath(fileName)));
        // list is a stack object that dies before pop, so it is taken out first and pop is not
        // left holding a destroyed widget.
        pop.setContentView(nullptr);
        list.setParent(nullptr);
    }
};

TEST_F(SearchScreenshot, TheFieldWithItsMatchesAndTheEmptyStateInEachSkin)
{
    const char *skins[] = {"white", "dark"};
    // The skin ID is also the index into skins: 0 gives search-matches-white.png, 1 gives
    // search-matches-dark.png.
    for (qint64 skin : {0, 1}) {
        shoot(skin, QStringLiteral("m"),
              QStringLiteral("search-matches-%1.png").arg(QLatin1String(skins[skin])));
        shoot(skin, QStringLiteral("zzz"),
              QStringLiteral("search-empty-%1.png").arg(QLatin1String(skins[skin])));
    }
}

} // namespace
