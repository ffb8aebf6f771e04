#pragma once

#include "uikit/QZPopUpButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

// Opens the pop-up with a click and clicks the item with the tag, as a user
// picks from it; what the choice posts has run when it returns.
inline void qzPickItemWithTag(QZPopUpButton *button, qint64 tag)
{
    ASSERT_TRUE(button->isVisible());
    const int index = button->indexOfItemWithTag(tag);
    ASSERT_GE(index, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    // Held weakly: a choice may take the page and its lists away.
    const QPointer<QAbstractItemView> list = button->view();
    ASSERT_TRUE(list->isVisible());
    const QRect item = list->visualRect(button->model()->index(index, 0));
    // The list ignores a release close to where it was opened until the
    // pointer has travelled; sweep the corners first, as a hand would.
    const QRect area = list->viewport()->rect();
    QTest::mouseMove(list->viewport(), area.topLeft());
    QTest::mouseMove(list->viewport(), area.bottomRight());
    QTest::mouseMove(list->viewport(), item.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QApplication::processEvents();
    ASSERT_FALSE(list && list->isVisible());
}
