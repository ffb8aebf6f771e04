/*
 * These fakes add shortcut handling to screens whose entries go to the MainWindowLog the test
 * owns. Hot keys and Esc steps are replaced by a log entry, so pressing a key proves just where
 * the controller sent it. The sections list and the group dialog run their base method first and
 * then log, so they also hold the stock they were given.
 */
#pragma once

// Recording screens for the shortcut tests: the detail page's hot keys, the
// market module's Esc steps, the sections list and the group dialog.

#include "market/hk/QZSpecifiedSectionVC.h"
#include "shell/QZStatusBarView.h"
#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"
#include "watchlist/QZOptionalGroupOperateVC.h"

namespace qz::test {

class KeysDetailVC : public RecordingDetailVC
{
public:
    KeysDetailVC(const QZStockItem &stock, MainWindowLog *log, const bool *drawEditorOpen)
        : RecordingDetailVC(stock, log), m_log(log), m_drawEditorOpen(drawEditorOpen)
    {}
    void hotKeysForF5() override { m_log->add(QStringLiteral("detail.f5")); }
    void hotKeysForEnter() override { m_log->add(QStringLiteral("detail.enter")); }
    void hotKeysForCtrB() override { m_log->add(QStringLiteral("detail.ctrB")); }
    void hotKeysForCtrA() override { m_log->add(QStringLiteral("detail.ctrA")); }
    // Read through the pointer on each call, so a test can open or close the draw editor after the
    // page was built; the flag must outlive the page.
    bool isKLineDrawEditWindowVisible() const override { return *m_drawEditorOpen; }

private:
    MainWindowLog *m_log;
    const bool *m_drawEditorOpen;
};

class KeysMarketVC : public RecordingMarketVC
{
public:
    explicit KeysMarketVC(MainWindowLog *log) : RecordingMarketVC(log), m_log(log) {}
    // The base is skipped: steps 1 and 0 give "market.escBack(1,0)" and the menu stays where it
    // was.
    void escBackToFirstMenu(qint64 first, qint64 second) override
    {
        m_log->add(QStringLiteral("market.escBack(%1,%2)").arg(first).arg(second));
    }

private:
    MainWindowLog *m_log;
};

class RecordingSectionVC : public QZSpecifiedSectionVC
{
public:
    explicit RecordingSectionVC(MainWindowLog *log) : m_log(log) {}
    void requestSpecifiedSectionWithItem(const QZStockItem &stock) override
    {
        QZSpecifiedSectionVC::requestSpecifiedSectionWithItem(stock);
        m_log->add(QStringLiteral("sections.request(%1)").arg(stock.securityCode()));
    }

private:
    MainWindowLog *m_log;
};

class RecordingGroupVC : public QZOptionalGroupOperateVC
{
public:
    RecordingGroupVC(qint64 type, MainWindowLog *log)
        : QZOptionalGroupOperateVC(QStringLiteral("QZOptionalGroupOperateVC"), type, {}), m_log(log)
    {}
    void setStockItem(const QZStockItem &stock) override
    {
        QZOptionalGroupOperateVC::setStockItem(stock);
        // The type is asked from the dialog itself, so the entry shows what the dialog holds and
        // not a copy kept here.
        m_log->add(QStringLiteral("group(%1,%2)").arg(operateType()).arg(stock.securityCode()));
    }

private:
    MainWindowLog *m_log;
};

} // namespace qz::test
