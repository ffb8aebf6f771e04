/*
 * Replaces three factories of the main window's modules with ones that count each creation and
 * hand out fakes writing to one shared CommandsLog. A test installs them before the window is
 * built, runs a command, then reads the log. The fakes keep only a raw pointer, so the log must
 * outlive the modules and everything made from them.
 */
#pragma once

// Recording stand-ins and a recording browser for the main window's menu
// commands and web windows.

#include "shell/QZSideBarVC.h"
#include "shell/mainwindow/QZMainWindowModules.h"
#include "trade/signin/QZModifyDealPasswordWindow.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace qz::test {

// The creation counters let a test tell a reused window from a second one.
struct CommandsLog
{
    QStringList loaded;
    int webWindows = 0;
    int tradePasswordWindows = 0;
    int changeTradePwd = 0;
    int clickSetter = 0;
    QStringList setterPages;
};

class RecordingModifyDealPasswordWindow : public QZModifyDealPasswordWindow
{
public:
    explicit RecordingModifyDealPasswordWindow(CommandsLog *log) : m_log(log) {}
    void changeTradePwd() override { ++m_log->changeTradePwd; }

private:
    CommandsLog *m_log;
};

class RecordingSetterSideBar : public QZSideBarVC
{
public:
    explicit RecordingSetterSideBar(CommandsLog *log) : m_log(log) {}
    void clickSetter(const QString &pageClass) override
    {
        ++m_log->clickSetter;
        m_log->setterPages << pageClass;
    }

private:
    CommandsLog *m_log;
};

// The web window as a plain window that records what it was asked to load.
inline void installCommandsFakes(QZMainWindowModules &modules, CommandsLog *log)
{
    modules.makeF10WebWinCtrl = [log] {
        ++log->webWindows;
        auto window = std::make_shared<QWidget>();
        window->setObjectName(QStringLiteral("fakeWebWindow"));
        QZMainWindowModules::F10WebWindow made;
        made.window = window.get();
        // Reports success for any address, so the caller follows its loaded path without network
        // access.
        made.setConnectUrl = [log](const QString &address) {
            log->loaded << address;
            return true;
        };
        // Shares ownership with the local pointer; without it the widget would be deleted on
        // return and made.window would dangle.
        made.owner = std::shared_ptr<QObject>(window, window.get());
        return made;
    };
    modules.makeModifyDealPasswordWindow = [log] {
        ++log->tradePasswordWindows;
        return std::make_unique<RecordingModifyDealPasswordWindow>(log);
    };
    modules.makeSideBarVC = [log] { return std::make_unique<RecordingSetterSideBar>(log); };
}

} // namespace qz::test
