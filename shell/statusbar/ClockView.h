#pragma once

#include "shell/statusbar/MarketClockRule.h"
#include "shell/statusbar/StatusBarEnvironment.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class DrawViewBgColor;
class QAction;
class QMenu;
class QZScheduledTimer;

namespace qz {
class StatusBarTextButton;
}

// The status bar's market clock: the server time in Beijing or US Eastern
// time, refreshed every half second, with a menu to fix one or choose smart
// time.
class ClockView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kRefreshMs = 500;

    ClockView(const QRect &frame, const qz::StatusBarEnvironment &environment = {},
              QWidget *parent = nullptr);
    ~ClockView() override;

    // The timer's action: the button's and the menu's texts.
    void upDateWithTimer();
    // Opens the choice menu 10 left of and 90 above the sender's bottom left.
    void chilkButtonAction(QWidget *sender);
    // A menu choice, by its item.
    void additem(QAction *item);
    // Hides the underline for true, shows it for false.
    void underlineAction(bool hide);
    void turnOnTimer();
    void turnOffTimer();

    // The laid-out width: 125, or what the title needs in the font at hand,
    // so the last digits never run under the next flag.
    int fittingWidth() const;

    int index() const { return m_rule.index(); }
    bool isFirstUpdate() const { return m_rule.isFirstUpdate(); }
    qz::StatusBarTextButton *clockBtn() const { return m_clockBtn; }
    QMenu *typeDataMenu() const { return m_typeDataMenu; }
    QAction *tempItem() const { return m_tempItem; }
    DrawViewBgColor *underline() const { return m_underline; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QMenu *menu();
    void setButton(qz::StatusBarTextButton *button, const QString &title);

    qz::StatusBarEnvironment m_env;
    qz::MarketClockRule m_rule;
    qz::StatusBarTextButton *m_clockBtn = nullptr;
    QMenu *m_typeDataMenu = nullptr;
    QAction *m_item = nullptr;
    QAction *m_item2 = nullptr;
    QAction *m_item3 = nullptr;
    QPointer<QAction> m_tempItem;
    std::shared_ptr<QZScheduledTimer> m_timer;
    DrawViewBgColor *m_underline = nullptr;
};
