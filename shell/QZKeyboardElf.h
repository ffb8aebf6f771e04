#pragma once

#include "uikit/QZEventMonitor.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class KeyboardElfDelegate;
class QKeyEvent;

// The keyboard spirit: watches every key press of the application, before
// any focused widget, and reports it to its delegate; plain typing in the
// main window is reported a second time so typing a code can open the stock
// search. It never swallows a key.
class QZKeyboardElf : public QObject
{
    Q_OBJECT

public:
    // Starts monitoring at once.
    explicit QZKeyboardElf(QObject *parent = nullptr);
    ~QZKeyboardElf() override;

    void beginMonitor();
    void endMonitor();
    bool isMonitoring() const { return m_eventMonitor != 0; }

    // Watched, not owned; must implement KeyboardElfDelegate to be told.
    void setDelegate(QObject *delegate) { m_delegate = delegate; }
    QObject *delegate() const { return m_delegate; }

    // The window whose plain typing counts as input.
    void setMainWindow(QWidget *window) { m_mainWindow = window; }

    // Whether a key press is plain typing, wherever it was typed.
    static bool isInputKey(const QKeyEvent *event);

private:
    void keyDown(QKeyEvent *event, QWindow *window);

    qz::QZEventMonitor::Token m_eventMonitor = 0;
    QPointer<QObject> m_delegate;
    QPointer<QWidget> m_mainWindow;
};
