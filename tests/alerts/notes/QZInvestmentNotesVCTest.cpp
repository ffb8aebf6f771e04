// The notes pane's widgets: the list on the kit's striped table with the
// chosen row in the skin's colour, where the stock search and the calendar
// open, and the pane following a skin switch.

#include "QZNotesTestFixture.h"

#include "alerts/notes/QZInvestmentNotesVC.h"
#include "alerts/notes/QZNoteEditorLogic.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTextViewCursor.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace {

using qz::test::QZNotesTestFixture;
using qz::test::SandboxQuoteSession;

const QString kTencentLink = QStringLiteral("$腾讯控股(00700.HK)$");

class QZInvestmentNotesVCTest : public QZNotesTestFixture
{
protected:
    void SetUp() override
    {
        QZNotesTestFixture::SetUp();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        SandboxInvestNotes::Entries entries;
        // The first note ends on a stock's link.
        entries.append(storedNote("A", "一", "2024/01/03", QStringLiteral("看好") + kTencentLink,
                                  kTencentLink));
        entries.append(storedNote("B", "二", "2024/01/02", "观望"));
        entries.append(storedNote("C", "三", "2024/01/01", "卖出"));
        signIn("QZ80000005", &entries);
        pane = std::make_unique<QZInvestmentNotesVC>(nullptr, session.manager());
        const QList<QZSearchStockData> stocks{hongKongRow("00700.HK", "腾讯控股")};
        pane->editorLogic()->setStockArray(stocks);
        pane->editorLogic()->setDefaultSearch([stocks] { return stocks; });
        pane->resize(900, 380);
        pane->move(0, 200);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        pane->refreshData();
        ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return pane->logic()->notes().size() == 3; }));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        pane.reset();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZNotesTestFixture::TearDown();
    }
    QZTableRowView *rowView(int row) const
    {
        return qobject_cast<QZTableRowView *>(pane->listView()->rowViewAtRow(row, false));
    }
    static QColor skinColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

    std::unique_ptr<QZInvestmentNotesVC> pane;
};

TEST_F(QZInvestmentNotesVCTest, TheListIsTheStripedTableWithOnlyTheChosenRowFilled)
{
    QZAlertRowColorTbView *table = pane->listView();
    ASSERT_EQ(table->numberOfRows(), 3);
    EXPECT_FALSE(table->usesAlternatingRowBackgroundColors()) << "the notes list has no row colours of its own";
    for (int row = 0; row < 3; ++row) {
        QZTableRowView *view = rowView(row);
        ASSERT_NE(view, nullptr) << row;
        EXPECT_EQ(view->defBgColor(), QColor(Qt::transparent)) << row;
        EXPECT_EQ(view->hoverColor(), QColor(Qt::transparent)) << row;
        EXPECT_EQ(view->selColor(), skinColor(qz::kTheme_Notes_listSelBg)) << row;
        EXPECT_EQ(view->isChoosed(), row == 0) << row;
        EXPECT_EQ(view->backgroundColor(), row == 0 ? view->selColor() : QColor(Qt::transparent)) << row;
    }

    // A click on the last row makes its note current and moves the fill.
    QTest::mouseClick(table, Qt::LeftButton, {}, table->rectOfRow(2).center().toPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->logic()->currentIndex(), 2);
    EXPECT_EQ(pane->logic()->editorText(), QStringLiteral("卖出"));
    EXPECT_FALSE(rowView(0)->isChoosed());
    EXPECT_EQ(rowView(0)->backgroundColor(), QColor(Qt::transparent));
    EXPECT_TRUE(rowView(2)->isChoosed());
    EXPECT_EQ(rowView(2)->backgroundColor(), skinColor(qz::kTheme_Notes_listSelBg));

    // Filtering reloads the rows on the same table.
    pane->logic()->setFilterText(QStringLiteral("二"));
    QCoreApplication::processEvents();
    ASSERT_EQ(table->numberOfRows(), 1);
    EXPECT_TRUE(rowView(0)->isChoosed());
}

// A note shown after one that ends on a link is plain text: it took the
// link's look and anchor from where the caret had stood, so all of it was
// drawn as a link, a click anywhere in it opened 00700 and the editor took
// no caret.
TEST_F(QZInvestmentNotesVCTest, ANoteShownAfterOneEndingOnALinkIsPlainText)
{
    QZTextViewCursor *editor = pane->editorView();
    const auto anchors = [&] {
        QStringList found;
        for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    found.append(it.fragment().text());
        return found;
    };
    ASSERT_EQ(pane->logic()->editorText(), QStringLiteral("看好") + kTencentLink);
    ASSERT_EQ(anchors(), QStringList{kTencentLink});
    QZAlertRowColorTbView *table = pane->listView();
    QTest::mouseClick(table, Qt::LeftButton, {}, table->rectOfRow(1).center().toPoint());
    QCoreApplication::processEvents();
    ASSERT_EQ(editor->toPlainText(), QStringLiteral("观望"));
    EXPECT_TRUE(anchors().isEmpty()) << anchors().join(u' ').toStdString();
    EXPECT_EQ(editor->document()->begin().begin().fragment().charFormat().foreground().color(),
              skinColor(qz::kTheme_t_main));
    // And back: the link again, the text before it plain.
    QTest::mouseClick(table, Qt::LeftButton, {}, table->rectOfRow(0).center().toPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(anchors(), QStringList{kTencentLink});
}

TEST_F(QZInvestmentNotesVCTest, PopupOriginsAsTable)
{
    struct Case
    {
        QRect caret;
        QSize popup;
        QPoint origin;
    };
    // Lower-left corner at the caret's x, 14 above the caret's lower edge.
    for (const Case &c : {Case{QRect(100, 200, 1, 16), QSize(230, 165), QPoint(100, 216 - 14 - 165)},
                          Case{QRect(0, 0, 2, 14), QSize(230, 165), QPoint(0, -165)}}) {
        EXPECT_EQ(QZInvestmentNotesVC::stockPopupOrigin(c.caret, c.popup), c.origin);
        const QRect placed(QZInvestmentNotesVC::stockPopupOrigin(c.caret, c.popup), c.popup);
        EXPECT_EQ(placed.left(), c.caret.left());
        EXPECT_EQ(placed.top() + placed.height(), c.caret.top() + c.caret.height() - 14);
    }
    // Top-left corner 220 right of and 120 above the button's lower-left corner.
    EXPECT_EQ(QZInvestmentNotesVC::calendarOrigin(QRect(500, 300, 24, 24)), QPoint(720, 324 - 120));

    // Kept whole on the screen's free part: moved the least, else left as asked.
    const QRect room(0, 0, 1600, 1000);
    const QSize calendar(250, 240);
    struct Kept
    {
        QPoint origin;
        QPoint placed;
    };
    for (const Kept &k : {Kept{QPoint(720, 204), QPoint(720, 204)}, Kept{QPoint(1500, 204), QPoint(1350, 204)},
                          Kept{QPoint(-40, -165), QPoint(0, 0)}, Kept{QPoint(100, 900), QPoint(100, 760)}})
        EXPECT_EQ(QZInvestmentNotesVC::keptOnScreen(room, k.origin, calendar), k.placed) << k.origin.x();
    EXPECT_EQ(QZInvestmentNotesVC::keptOnScreen(QRect(0, 0, 200, 200), QPoint(50, 50), calendar), QPoint(0, 0))
        << "larger than the room: its top-left kept in";
}

TEST_F(QZInvestmentNotesVCTest, TheStockSearchOpensAboveTheCaretsLowerEdge)
{
    QZTextViewCursor *editor = pane->editorView();
    editor->setFocus();
    QTextCursor end = editor->textCursor();
    end.movePosition(QTextCursor::End);
    editor->setTextCursor(end);
    QTest::keyClicks(editor, QStringLiteral("$"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(pane->stockPopWindow());
    ASSERT_TRUE(pane->stockPopWindow()->isVisible());
    const QRect caret = pane->editorLogic()->cursorRect();
    ASSERT_FALSE(caret.isEmpty());
    const QPoint caretTop = editor->viewport()->mapToGlobal(caret.topLeft());
    const QRect onScreen(caretTop, caret.size());
    const QSize size = pane->stockPopWindow()->size();
    const QRect room = pane->screen()->availableGeometry();
    EXPECT_EQ(pane->stockPopWindow()->geometry().topLeft(),
              QZInvestmentNotesVC::keptOnScreen(room, QZInvestmentNotesVC::stockPopupOrigin(onScreen, size), size));
    pane->stockPopWindow()->popDownWindow();
}

TEST_F(QZInvestmentNotesVCTest, TheCalendarOpensAtItsOffsetFromTheButton)
{
    auto *button = pane->findChild<QPushButton *>(QStringLiteral("rightAddDateBtn"));
    ASSERT_NE(button, nullptr);
    pane->popCalendarAction();
    QCoreApplication::processEvents();
    ASSERT_TRUE(pane->calendarWindow());
    const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_EQ(pane->calendarWindow()->geometry().topLeft(),
              QZInvestmentNotesVC::keptOnScreen(pane->screen()->availableGeometry(),
                                                QZInvestmentNotesVC::calendarOrigin(onScreen),
                                                pane->calendarWindow()->size()));
    pane->calendarWindow()->popDownWindow();
}

TEST_F(QZInvestmentNotesVCTest, TheSkinSwitchRecoloursThePaneWhetherShownOrShownAgain)
{
    auto *left = pane->findChild<QWidget *>(QStringLiteral("leftBgView"));
    ASSERT_NE(left, nullptr);
    const QColor whiteLeft = skinColor(qz::kTheme_Notes_leftBg);
    ASSERT_EQ(left->palette().color(QPalette::Window), whiteLeft);

    // Switched while the tab is away: dressed again when it shows.
    pane->hide();
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(1);
    const QColor darkLeft = skinColor(qz::kTheme_Notes_leftBg);
    ASSERT_NE(darkLeft, whiteLeft);
    pane->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(left->palette().color(QPalette::Window), darkLeft);
    EXPECT_EQ(rowView(0)->selColor(), skinColor(qz::kTheme_Notes_listSelBg));

    // Switched while shown: the next repaint dresses it.
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    pane->update();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return left->palette().color(QPalette::Window) == whiteLeft; }, 20000));
    EXPECT_EQ(rowView(0)->backgroundColor(), skinColor(qz::kTheme_Notes_listSelBg));
    EXPECT_TRUE(rowView(0)->isChoosed());
}

// The window rebuilt for a skin switch takes the pane with it within the
// two seconds of an edit's autosave: the edit goes out with the pane (it
// was once lost with its timer).
TEST_F(QZInvestmentNotesVCTest, AnEditStillWaitingForItsAutosaveGoesOutWithThePane)
{
    pane->logic()->selectionChanged(1);
    ASSERT_EQ(pane->logic()->attributeKey(), QStringLiteral("B"));
    pane->logic()->editorTextChanged(QStringLiteral("观望，等回调"));
    ASSERT_TRUE(pane->logic()->autosavePending());
    pane.reset();
    const auto storedB = [&] {
        for (const auto &[guid, value] : notesServer->notes(QStringLiteral("QZ80000005")))
            if (guid == QLatin1String("B"))
                if (const std::optional<QZNotesModel> note = QZNotesStoredForm::read(value))
                    return note->Cont();
        return QString();
    };
    EXPECT_TRUE(SandboxQuoteSession::waitFor([&] {
        return storedB().contains(QStringLiteral("等回调"));
    })) << "the edit was lost with the pane: "
        << storedB().toStdString();
}

// The same with the connection gone: the save fails at once, and the pane
// going away opens no alert (its loop once painted the window half taken
// down, and crashed).
TEST_F(QZInvestmentNotesVCTest, AnEditThatCannotGoOutAsThePaneGoesOpensNoAlert)
{
    pane->logic()->selectionChanged(1);
    pane->logic()->editorTextChanged(QStringLiteral("观望，等回调"));
    ASSERT_TRUE(pane->logic()->autosavePending());
    ASSERT_TRUE(pane->logic()->store().waitForSaves(20000));
    session.disconnect();
    bool alerted = false;
    QTimer::singleShot(0, [&alerted] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            alerted = true;
            modal->close();
        }
    });
    pane.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(alerted);
}

} // namespace
