#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The main window's controller. For now it owns an empty main window and its
// operations do nothing; the side bar, the modules and the status bar come
// with the main window itself.
class QZMainWindowCtr : public QObject
{
    Q_OBJECT

public:
    explicit QZMainWindowCtr(QObject *parent = nullptr);
    ~QZMainWindowCtr() override;

    QWidget *window() const;

    // Builds the side bar, the modules and the status bar after a sign-in.
    void setUpMainWindow();
    // Enables the menu items that need a signed-in member.
    void updateTopMenuState();
    // Saves the detail page's state and archives the watchlist.
    void saveContent();
    // Pauses the three-second refresh tick.
    void turnOffTimer();
    // Drops the module views.
    void deallocContent();

private:
    QPointer<QWidget> m_window;
};
