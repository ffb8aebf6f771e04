/*
 * Common ground for the strip tests: a fixture that signs the member in and fixes the skin, a
 * delegate that writes each callback down as a line of text, and helpers to look up colours and
 * build a strip. A test creates the recorder first and passes its address to makeTabStrip(), then
 * acts on the strip and compares the recorded lines.
 */
#pragma once

#include "common/QZSkinThemeManager.h"
#include "tests/trade/cards/QZTradeMemberFixture.h"
#include "trade/cards/QZTradeTabView.h"
#include "trade/cards/QZTradeTabViewDelegate.h"

#include <QStringList>

#include <memory>

namespace qz::test {

// A trading member in the white skin, so every colour key reads its own colour.
class TabStripSkinFixture : public QZTradeMemberFixture
{
protected:
    void SetUp() override
    {
        QZTradeMemberFixture::SetUp();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }
};

// Every report of the strip, in order, as one line each.
class TabStripRecorder : public QZTradeTabViewDelegate
{
public:
    QStringList reports;
    // The list from the latest add, remove or rename. Selecting, the magnet and module requests
    // leave it as it was.
    QStringList names;

    void tradeTabView(QZTradeTabView *, qint64 index) override { reports << QStringLiteral("select %1").arg(index); }
    void addCardTabView(QZTradeTabView *, const QStringList &n, qint64 index) override
    {
        names = n;
        reports << QStringLiteral("add %1").arg(index);
    }
    void removeTabView(QZTradeTabView *, const QStringList &n, qint64 selected, qint64 removed) override
    {
        names = n;
        // The arguments are written in the opposite order to the call: selected 3 and removed 4
        // give "remove 4 select 3".
        reports << QStringLiteral("remove %1 select %2").arg(removed).arg(selected);
    }
    void changeCardTabView(QZTradeTabView *, const QStringList &n, qint64 index) override
    {
        names = n;
        reports << QStringLiteral("rename %1").arg(index);
    }
    void createDesignationModuleView(qint64 module, qint64 card) override
    {
        reports << QStringLiteral("module %1 card %2").arg(module).arg(card);
    }
    void setHasAdsorb() override { reports << QStringLiteral("magnet"); }
};

// Looks the colour up in the skin in use at the moment of the call.
inline QColor tabStripColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QLatin1String(key));
}

// The strip as the trading page makes it.
inline std::unique_ptr<QZTradeTabView> makeTabStrip(const QStringList &names, QZTradeTabViewDelegate *delegate,
                                                    int width = 1000)
{
    // The caller owns the strip from here on. It is returned sized but not shown, so tests that
    // check visibility call show() themselves.
    std::unique_ptr<QZTradeTabView> strip(QZTradeTabView::tradePageStrip(names, delegate));
    strip->resize(width, QZTradeTabView::kStripHeight);
    return strip;
}

} // namespace qz::test
