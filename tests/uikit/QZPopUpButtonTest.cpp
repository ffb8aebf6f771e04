/*
 * Drives a combo box whose entries are addressed by integer tags. The fixture shows one with three
 * items, and the tests look items up, choose them as a user would, and send wheel and key events
 * that must not choose anything. The rest compares painted pixels, list palette and size hint with
 * the current skin and titles. Choices are counted through the activated signal, which also fires
 * when the shown item is picked again.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZPopUpButton.h"

#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>

namespace {

class QZPopUpButtonTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // The tags differ from the positions and one is negative, so a lookup that confused tag
        // with index would be caught.
        m_button.addItemWithTitle(QStringLiteral("红涨绿跌"), 0);
        m_button.addItemWithTitle(QStringLiteral("绿涨红跌"), 7);
        m_button.addItemWithTitle(QStringLiteral("第三项"), -3);
        m_button.move(20, 20);
        m_host.resize(300, 120);
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    QWidget m_host;
    // Declared after m_host, so it is destroyed first and has left its parent by the time the host
    // deletes its children.
    QZPopUpButton m_button{&m_host};
};

TEST_F(QZPopUpButtonTest, FindsItemsByTag)
{
    EXPECT_EQ(m_button.selectedTag(), 0);
    EXPECT_EQ(m_button.titleOfSelectedItem(), QStringLiteral("红涨绿跌"));
    EXPECT_EQ(m_button.indexOfItemWithTag(-3), 2);
    // -1 means not found for an index and no item for a tag, so an item tagged -1 could not be
    // told from a missing one.
    EXPECT_EQ(m_button.indexOfItemWithTag(5), -1);
    EXPECT_EQ(m_button.tagOfItemAtIndex(1), 7);
    EXPECT_EQ(m_button.tagOfItemAtIndex(3), -1);

    EXPECT_TRUE(m_button.selectItemWithTag(7));
    EXPECT_EQ(m_button.selectedTag(), 7);
    EXPECT_EQ(m_button.titleOfSelectedItem(), QStringLiteral("绿涨红跌"));
    // An unknown tag leaves the choice alone.
    EXPECT_FALSE(m_button.selectItemWithTag(99));
    EXPECT_EQ(m_button.selectedTag(), 7);
}

TEST_F(QZPopUpButtonTest, EmptyButtonHasNoSelection)
{
    QZPopUpButton empty;
    // With no items the selected tag is the same -1, and the title is a null string, not merely an
    // empty one.
    EXPECT_EQ(empty.selectedTag(), -1);
    EXPECT_TRUE(empty.titleOfSelectedItem().isNull());
    EXPECT_FALSE(empty.selectItemWithTag(0));
}

TEST_F(QZPopUpButtonTest, ReportsEveryChoiceIncludingTheShownItem)
{
    QSignalSpy chosen(&m_button, &QComboBox::activated);
    chooseItemWithTag(&m_button, -3);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(m_button.selectedTag(), -3);

    // Picking the item already shown is still a choice.
    chooseItemWithTag(&m_button, -3);
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(m_button.selectedTag(), -3);
}

TEST_F(QZPopUpButtonTest, WheelAndKeysNeverChooseInPassing)
{
    QSignalSpy chosen(&m_button, &QComboBox::activated);
    const QPoint centre = m_button.rect().center();
    QWheelEvent wheel(centre, m_button.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // One notch downwards, which a plain combo box would take as a step to the next item. Leaving
    // the event unaccepted lets a surrounding scroll area have it.
    QApplication::sendEvent(&m_button, &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    m_button.setFocus();
    // Typing the start of an item's title does not pick it.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("第"));
    QApplication::sendEvent(&m_button, &typed);
    EXPECT_EQ(m_button.selectedTag(), 0);
    EXPECT_EQ(chosen.count(), 0);

    // Down opens the list; the choice is made there.
    QTest::keyClick(&m_button, Qt::Key_Down);
    // Opening the list neither moves the selection nor counts as a choice.
    EXPECT_TRUE(m_button.view()->isVisible());
    EXPECT_EQ(m_button.selectedTag(), 0);
    EXPECT_EQ(chosen.count(), 0);
    m_button.hidePopup();
}

TEST_F(QZPopUpButtonTest, PaintsWithTheSkinsColours)
{
    for (qint64 skinID : {0, 1}) {
        applySkin(skinID);
        // The button is grabbed after each skin change, so a colour remembered from the earlier
        // skin would fail the second round.
        const QImage image = m_button.grab().toImage();
        // Inside the border, left of the title.
        EXPECT_EQ(image.pixelColor(3, image.height() / 2), skin()->colorForName(qz::kTheme_edit_bg))
            << "skin " << skinID;
    }
    // Disabled under skin 1, the last one applied in the loop, so the expected colour comes from
    // that skin.
    m_button.setEnabled(false);
    const QImage disabled = m_button.grab().toImage();
    EXPECT_EQ(disabled.pixelColor(3, disabled.height() / 2), skin()->colorForName(qz::kTheme_f_inenable));
}

TEST_F(QZPopUpButtonTest, ListTakesTheSkinsColoursWhenItOpens)
{
    applySkin(1);
    // The list's palette is read only once the popup is open, since that is when it takes the
    // skin's colours.
    QTest::mouseClick(&m_button, Qt::LeftButton);
    ASSERT_TRUE(m_button.view()->isVisible());
    EXPECT_EQ(m_button.view()->palette().color(QPalette::Base), skin()->colorForName(qz::kTheme_pop_bg));
    EXPECT_EQ(m_button.view()->palette().color(QPalette::Text), skin()->colorForName(qz::kTheme_t_main));
    m_button.hidePopup();
}

TEST_F(QZPopUpButtonTest, SizeFitsTheLongestTitle)
{
    const QFontMetrics metrics(m_button.font());
    EXPECT_GT(m_button.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("红涨绿跌")) + 20);
    // Adding a longer title after the first hint was read shows that the hint follows the items;
    // the extra 20 is the least room expected beyond the text.
    m_button.addItemWithTitle(QStringLiteral("一个很长很长很长的选项标题"), 9);
    EXPECT_GT(m_button.sizeHint().width(),
              metrics.horizontalAdvance(QStringLiteral("一个很长很长很长的选项标题")) + 20);
}

} // namespace
