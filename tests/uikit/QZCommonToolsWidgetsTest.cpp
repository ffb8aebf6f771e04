/*
 * Exercises the widget side of CommonTools: placeholder text and colour on a line edit, and
 * message boxes made through an installed presenter. The alerts come back as plain objects, so the
 * tests cast them to QMessageBox to read their texts.
 */
#include "uikit/QZCommonToolsWidgets.h"

#include "common/CommonTools.h"

#include <QColor>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(CommonToolsViewTest, PlaceholderTakesTextAndColour)
{
    QLineEdit field;
    const QColor grey(0x99, 0x88, 0x77);
    CommonTools::setPlacHolderColor(&field, QStringLiteral("请输入手机号"), grey);
    EXPECT_EQ(field.placeholderText(), QStringLiteral("请输入手机号"));
    // Both colour groups are checked, as a field would otherwise change its placeholder colour
    // when its window loses focus.
    EXPECT_EQ(field.palette().color(QPalette::Active, QPalette::PlaceholderText), grey);
    EXPECT_EQ(field.palette().color(QPalette::Inactive, QPalette::PlaceholderText), grey);
    // A null field must be accepted quietly.
    CommonTools::setPlacHolderColor(nullptr, QStringLiteral("x"), grey);
}

TEST(CommonToolsViewTest, AlertSetsOnlyGivenTexts)
{
    // Installed before the first alert, since the presenter is what supplies the message box.
    qz::CommonToolsWidgets::installAlertPresenter();
    std::unique_ptr<QMessageBox> both(qobject_cast<QMessageBox *>(
        CommonTools::alertWithMessage(QStringLiteral("提示"), QStringLiteral("网络错误"))));
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->icon(), QMessageBox::Warning);
    EXPECT_EQ(both->text(), QStringLiteral("提示"));
    EXPECT_EQ(both->informativeText(), QStringLiteral("网络错误"));

    // An alert made without a parent belongs to the caller, hence the unique_ptr; the one given a
    // parent below is left for that parent to delete.
    std::unique_ptr<QMessageBox> messageOnly(qobject_cast<QMessageBox *>(
        CommonTools::alertWithMessage(QStringLiteral("提示"), QString())));
    ASSERT_NE(messageOnly, nullptr);
    EXPECT_EQ(messageOnly->text(), QStringLiteral("提示"));
    EXPECT_TRUE(messageOnly->informativeText().isEmpty());

    QWidget parent;
    QObject *owned = CommonTools::alertWithMessage(QString(), QString(), &parent);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->parent(), &parent);
}

