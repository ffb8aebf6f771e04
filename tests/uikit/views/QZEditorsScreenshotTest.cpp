#include "tests/uikit/views/QZEditorTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZThemeKeys.h"
#include "uikit/views/QZTextViewCursor.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QDir>
#include <QPainter>

// Pictures of the two editors for people, one per skin: a field with its
// caret, a field with a selection, and the text view with a selection and
// with its caret.
class QZEditorsScreenshot : public qz::test::ScreenshotFixture<QZEditorFixture>
{
protected:
    // As the screens dress their fields: the skin's text on the edit colour.
    static void dress(QWidget *editor)
    {
        QPalette pal = editor->palette();
        pal.setColor(QPalette::Base, skin()->colorForName(qz::kTheme_edit_bg));
        pal.setColor(QPalette::Text, skin()->colorForName(qz::kTheme_t_main));
        editor->setPalette(pal);
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        QZEditorHost host;
        host.resize(300, 176);
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, skin()->colorForName(qz::kTheme_kmain_bg));
        host.setPalette(pal);

        TextFiledCursorSet code(&host);
        code.setObjectName(QStringLiteral("code"));
        code.setGeometry(12, 12, 276, 26);
        code.setText(QStringLiteral("00700 腾讯控股"));
        TextFiledCursorSet price(&host);
        price.setObjectName(QStringLiteral("price"));
        price.setGeometry(12, 46, 276, 26);
        price.setText(QStringLiteral("买入价 368.200"));
        QZTextViewCursor notes(&host);
        notes.setObjectName(QStringLiteral("notes"));
        notes.setGeometry(12, 80, 276, 84);
        notes.setPlainText(QStringLiteral("投资笔记：\n业绩超预期，回调至 360 附近分批建仓。\n止损 340。"));
        for (QWidget *editor : {static_cast<QWidget *>(&code), static_cast<QWidget *>(&price),
                                static_cast<QWidget *>(&notes)})
            dress(editor);

        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

        // First: the code field edited, the caret after its text, and a
        // selection in the notes. Then the price field edited with part of its
        // text selected (a line edit shows its selection only while edited).
        // Last: the notes edited, the caret in the second line.
        code.setFocus(Qt::TabFocusReason);
        QTextCursor cursor = notes.textCursor();
        cursor.setPosition(6);
        cursor.setPosition(19, QTextCursor::KeepAnchor);
        notes.setTextCursor(cursor);
        QTest::qWait(50);
        const QImage first = host.grab().toImage();

        price.setFocus(Qt::MouseFocusReason);
        price.setSelection(4, 7);
        QTest::qWait(50);
        const QImage second = host.grab().toImage();

        cursor.setPosition(20);
        notes.setTextCursor(cursor);
        notes.setFocus(Qt::MouseFocusReason);
        QTest::qWait(50);
        const QImage third = host.grab().toImage();

        QImage both(first.width() * 3 + 16, first.height(), QImage::Format_RGB32);
        both.fill(skin()->colorForName(qz::kTheme_kmain_bg));
        QPainter painter(&both);
        int x = 0;
        for (const QImage &shot : {first, second, third}) {
            painter.drawImage(x, 0, shot);
            x += shot.width() + 8;
        }
        painter.end();
        EXPECT_TRUE(both.save(screenshotPath(fileName)));
    }

};

TEST_F(QZEditorsScreenshot, EditorsWithCaretAndSelectionInEachSkin)
{
    shoot(0, QStringLiteral("editors-white.png"));
    shoot(1, QStringLiteral("editors-dark.png"));
}
