#include "shell/QZShortcutKeyHelpCell.h"
#include "shell/QZShortcutKeyHelpVC.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/ShortcutKeyHelp.h"

#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"

#include <QDialog>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

using HelpRows = QList<std::pair<QString, QString>>;

const HelpRows &expectedShortcutRows()
{
    static const HelpRows rows = {
        {"F5", "分时/日线切换"},
        {"F6", "自选列表"},
        {"F10", "F10资料"},
        {"F12", "交易"},
        {"Enter", "分时/日线切换"},
        {"Esc", "后退"},
        {"↑ ↓", "缩放K线"},
        {"← →", "移动十字星线"},
        {"Ctrl+R", "所属板块"},
        {"Page Up", "上翻一屏"},
        {"Page Down", "下翻一屏"},
        {"Ctrl+A/Ctrl+D", "添加/删除自选"},
        {"Delete", "删除"},
        {"Ctrl+L", "列表窗"},
        {"Ctrl+M", "迷你窗"},
        {"Ctrl+W", "添加预警"},
        {"Ctrl+B", "前复权"},
        {"Ctrl+V", "后复权"},
    };
    return rows;
}

const HelpRows &expectedJumpCodeRows()
{
    static const HelpRows rows = {
        {"60", "港股涨幅排名"},
        {"601", "港主板涨幅排名"},
        {"602", "港创业板涨幅排名"},
        {"61", "美股涨幅排名"},
        {"611", "纽交所涨幅排名"},
        {"612", "纳斯达克涨幅排名"},
        {"613", "美交所涨幅排名"},
        {"614", "美中概股涨幅排名"},
        {"651", "港行业涨幅排名"},
        {"652", "港概念涨幅排名"},
        {"661", "美行业涨幅排名"},
        {"662", "美概念涨幅排名"},
    };
    return rows;
}

const QColor kHelpSelected(0x11, 0x6C, 0xD6);
const QColor kHelpOdd(0xF5, 0xF5, 0xF5);

// The help view in its window, shown, as the menu opens it.
class QZShortcutKeyHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        help.showShortcutKeyHelp();
        ASSERT_NE(help.shortcutKeyWindow(), nullptr);
        window = help.shortcutKeyWindow()->window();
        vc = help.shortcutHelpVC();
        ASSERT_NE(vc, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    static QZTableRowView *rowView(QZTableView *table, int row)
    {
        return qobject_cast<QZTableRowView *>(table->rowViewAtRow(row, false));
    }
    static QZShortcutKeyHelpCell *cell(QZTableView *table, int row)
    {
        return qobject_cast<QZShortcutKeyHelpCell *>(table->viewAtColumn(0, row, false));
    }
    static void click(QZTableView *table, int row)
    {
        QTest::mouseClick(table, Qt::LeftButton, {}, table->rectOfRow(row).center().toPoint());
    }

    // A row drawn as chosen (blue, white texts) or as its stripe (black texts).
    static void expectRowLook(QZTableView *table, int row, bool chosen, const char *what)
    {
        QZTableRowView *view = rowView(table, row);
        ASSERT_NE(view, nullptr) << what;
        QZShortcutKeyHelpCell *c = cell(table, row);
        ASSERT_NE(c, nullptr) << what;
        const QColor stripe = row % 2 == 0 ? QColor(Qt::white) : kHelpOdd;
        EXPECT_EQ(view->isChoosed(), chosen) << what;
        EXPECT_EQ(view->backgroundColor(), chosen ? kHelpSelected : stripe) << what;
        const QColor text = chosen ? QColor(Qt::white) : QColor(Qt::black);
        EXPECT_EQ(c->leftLabel()->textColor(), text) << what;
        EXPECT_EQ(c->rightLabel()->textColor(), text) << what;
    }

    qz::ShortcutKeyHelp help;
    QDialog *window = nullptr;
    QZShortcutKeyHelpVC *vc = nullptr;
};

TEST_F(QZShortcutKeyHelpTest, BothTablesListTheirRowsInOrder)
{
    const struct
    {
        const char *name;
        QZAlertRowColorTbView *table;
        const QList<QVariantMap> &data;
        const HelpRows &expected;
    } tables[] = {
        {"shortcuts", vc->tableView(), vc->dataArr(), expectedShortcutRows()},
        {"jump codes", vc->numsTableView(), vc->numsDataArr(), expectedJumpCodeRows()},
    };
    for (const auto &t : tables) {
        ASSERT_EQ(t.data.size(), t.expected.size()) << t.name;
        ASSERT_EQ(t.table->numberOfRows(), t.expected.size()) << t.name;
        for (int row = 0; row < t.expected.size(); ++row) {
            EXPECT_EQ(t.data[row].value("shortkey").toString(), t.expected[row].first) << t.name << row;
            EXPECT_EQ(t.data[row].value("info").toString(), t.expected[row].second) << t.name << row;
            // Every row shows at once, without scrolling.
            QZShortcutKeyHelpCell *c = cell(t.table, row);
            ASSERT_NE(c, nullptr) << t.name << row;
            EXPECT_EQ(c->leftLabel()->text(), t.expected[row].first) << t.name << row;
            EXPECT_EQ(c->rightLabel()->text(), t.expected[row].second) << t.name << row;
            EXPECT_EQ(c->leftLabel()->shownText(), t.expected[row].first) << t.name << row << " is cut";
            EXPECT_EQ(c->rightLabel()->shownText(), t.expected[row].second) << t.name << row << " is cut";
        }
        EXPECT_EQ(t.table->rowHeight(), 20) << t.name;
    }
}

TEST_F(QZShortcutKeyHelpTest, RowsAreStripedWhiteAndLightGrey)
{
    EXPECT_EQ(QZShortcutKeyHelpVC::rowViewBgColorWithIndex(0), QColor(Qt::white));
    EXPECT_EQ(QZShortcutKeyHelpVC::rowViewBgColorWithIndex(1), kHelpOdd);
    EXPECT_EQ(QZShortcutKeyHelpVC::rowViewBgColorWithIndex(16), QColor(Qt::white));
    EXPECT_EQ(QZShortcutKeyHelpVC::rowViewBgColorWithIndex(17), kHelpOdd);
    for (QZAlertRowColorTbView *table : {vc->tableView(), vc->numsTableView()}) {
        EXPECT_TRUE(table->usesAlternatingRowBackgroundColors());
        EXPECT_EQ(table->evenRowColor(), QColor(Qt::white));
        EXPECT_EQ(table->oddRowColor(), kHelpOdd);
        for (int row = 0; row < table->numberOfRows(); ++row) {
            QZTableRowView *view = rowView(table, row);
            ASSERT_NE(view, nullptr) << row;
            const QColor stripe = QZShortcutKeyHelpVC::rowViewBgColorWithIndex(row);
            EXPECT_EQ(view->defBgColor(), stripe) << row;
            EXPECT_EQ(view->hoverColor(), stripe) << row << ": hovering keeps the stripe";
            EXPECT_EQ(view->selColor(), kHelpSelected) << row;
            expectRowLook(table, row, false, "unselected");
        }
    }
}

TEST_F(QZShortcutKeyHelpTest, EachTableKeepsItsOwnSelection)
{
    QZTableView *shortcuts = vc->tableView();
    QZTableView *codes = vc->numsTableView();
    EXPECT_EQ(vc->selectedRow(), -1);
    EXPECT_EQ(vc->numsSelectedRow(), -1);

    click(shortcuts, 3);
    EXPECT_EQ(vc->selectedRow(), 3);
    EXPECT_EQ(vc->numsSelectedRow(), -1);
    expectRowLook(shortcuts, 3, true, "clicked shortcut row");

    click(codes, 5);
    EXPECT_EQ(vc->numsSelectedRow(), 5);
    EXPECT_EQ(vc->selectedRow(), 3) << "a jump-code click leaves the shortcut selection";
    expectRowLook(codes, 5, true, "clicked code row");
    expectRowLook(shortcuts, 3, true, "shortcut row after a code click");

    click(shortcuts, 8);
    EXPECT_EQ(vc->selectedRow(), 8);
    expectRowLook(shortcuts, 3, false, "previous shortcut row");
    expectRowLook(shortcuts, 8, true, "new shortcut row");
    expectRowLook(codes, 5, true, "code row after a shortcut click");

    // Hovering over a chosen row and away keeps it chosen.
    QZTableRowView *chosen = rowView(shortcuts, 8);
    chosen->setUpMouseInState();
    chosen->cleanMousedInState();
    expectRowLook(shortcuts, 8, true, "chosen row after a hover");
}

TEST_F(QZShortcutKeyHelpTest, ChangeSelectedRowRestoresAndMarks)
{
    QZTableView *codes = vc->numsTableView();
    vc->changeSelectedRow(2, codes);
    EXPECT_EQ(vc->numsSelectedRow(), 2);
    expectRowLook(codes, 2, true, "marked");
    vc->changeSelectedRow(-1, codes);
    EXPECT_EQ(vc->numsSelectedRow(), -1);
    expectRowLook(codes, 2, false, "cleared");
    // A row past the end selects nothing and leaves the others alone.
    vc->changeSelectedRow(40, codes);
    EXPECT_EQ(vc->numsSelectedRow(), -1);
    for (int row = 0; row < codes->numberOfRows(); ++row)
        expectRowLook(codes, row, false, "after a row past the end");
    EXPECT_EQ(vc->selectedRow(), -1);
}

TEST_F(QZShortcutKeyHelpTest, RowsMadeAgainKeepTheSelectionLook)
{
    QZTableView *shortcuts = vc->tableView();
    click(shortcuts, 1);
    click(shortcuts, 4);
    // New row views and pooled cells: the old selected row's cell may come back
    // white, and must not.
    shortcuts->reloadData();
    ASSERT_EQ(vc->selectedRow(), 4);
    for (int row = 0; row < shortcuts->numberOfRows(); ++row)
        expectRowLook(shortcuts, row, row == 4, "after a reload");
}

TEST_F(QZShortcutKeyHelpTest, FixedTitledDialogWithoutMinimiseOrResize)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("快捷键"));
    EXPECT_EQ(window->size(), QSize(400, 437));
    EXPECT_EQ(window->minimumSize(), QSize(400, 437));
    EXPECT_EQ(window->maximumSize(), QSize(400, 437));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(vc->parentWidget(), window);
    EXPECT_EQ(vc->geometry(), window->rect());
    // Both framed tables lie inside the window.
    for (QWidget *part : {static_cast<QWidget *>(vc->scrollView()), static_cast<QWidget *>(vc->numsScrollView())})
        EXPECT_TRUE(window->rect().contains(part->geometry())) << part->objectName().toStdString();
}

TEST_F(QZShortcutKeyHelpTest, OneWindowKeptAndCentredAtEachShowing)
{
    const QRect available = window->screen()->availableGeometry();
    const auto expectCentred = [&](const char *what) {
        const QRect frame = window->frameGeometry();
        EXPECT_LE(std::abs(frame.x() - available.x() - (available.width() - frame.width()) / 2), 1) << what;
        EXPECT_LE(std::abs(frame.y() - available.y() - (available.height() - frame.height()) / 2), 1) << what;
    };
    expectCentred("first showing");

    QZShortcutKeyWC *controller = help.shortcutKeyWindow();
    window->move(available.topLeft() + QPoint(5, 7));
    window->close();
    EXPECT_FALSE(window->isVisible());

    help.showShortcutKeyHelp();
    EXPECT_EQ(help.shortcutKeyWindow(), controller);
    EXPECT_EQ(help.shortcutKeyWindow()->window(), window);
    EXPECT_EQ(help.shortcutHelpVC(), vc);
    EXPECT_TRUE(window->isVisible());
    expectCentred("after reopening");

    // Showing it while open centres it again too.
    window->move(available.topLeft());
    help.showShortcutKeyHelp();
    EXPECT_EQ(help.shortcutKeyWindow()->window(), window);
    expectCentred("shown again while open");
}

TEST(QZShortcutKeyWCTest, FrameAndContentOfAPlainHostWindow)
{
    QZShortcutKeyWC controller(QStringLiteral("QZShortcutKeyWC"), QRectF(0, 0, 370, 304));
    EXPECT_EQ(controller.window(), controller.window()) << "made once";
    EXPECT_EQ(controller.window()->size(), QSize(370, 304));
    controller.setWindowFrame(QRectF(0, 0, 540, 438));
    EXPECT_EQ(controller.window()->size(), QSize(540, 438));
    EXPECT_EQ(controller.window()->maximumSize(), QSize(540, 438));

    auto *first = new QWidget;
    QPointer<QWidget> firstAlive(first);
    controller.setContentView(first);
    EXPECT_EQ(first->geometry(), QRect(0, 0, 540, 438));
    controller.setContentView(new QWidget);
    EXPECT_TRUE(firstAlive.isNull()) << "the replaced content is deleted";
}

TEST(QZShortcutKeyHelpCellTest, SetsOnlyNonEmptyTexts)
{
    QZShortcutKeyHelpCell cell(60);
    cell.resize(200, 20);
    cell.setObjDict({{"shortkey", "F5"}, {"info", "分时/日线切换"}});
    EXPECT_EQ(cell.leftLabel()->text(), "F5");
    EXPECT_EQ(cell.rightLabel()->text(), "分时/日线切换");
    const QVariantMap partial{{"shortkey", ""}, {"info", "后退"}};
    cell.setObjDict(partial);
    EXPECT_EQ(cell.objDict(), partial);
    EXPECT_EQ(cell.leftLabel()->text(), "F5");
    EXPECT_EQ(cell.rightLabel()->text(), "后退");
    // The key column on the left, the description to its right.
    EXPECT_LE(cell.leftLabel()->geometry().right(), cell.rightLabel()->geometry().left());
}

} // namespace
