#pragma once

#include "uikit/QZEventMonitor.h"

#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QInputEvent;
class QWindow;

namespace qz {

// The frameless drop-down that never takes the keyboard: typing stays in
// the window that had it while the drop-down shows. While open it watches
// the application's input through QZEventMonitor and closes itself when any
// window of the application loses the focus or the application goes to the
// background. Its content never draws as inactive.
class QZDropDownWindow : public QWidget
{
    Q_OBJECT

public:
    bool isOpen() const { return m_isOpen; }
    bool mouseHoverIn() const { return m_mouseHoverIn; }
    void setMouseHoverIn(bool hover) { m_mouseHoverIn = hover; }
    // Kept for owners; frameless windows here cast no shadow of their own.
    bool hasShadow() const { return m_hasShadow; }
    void setHasShadow(bool shadow) { m_hasShadow = shadow; }
    // Always: the window draws as the key window whether or not it is.
    bool isKeyWindow() const { return true; }
    bool canBecomeKeyWindow() const { return true; }

    QWidget *contentView() const { return m_contentView; }

    void popUpWindow();
    void popDownWindow();
    bool isMonitoring() const { return m_monitor != 0; }

protected:
    explicit QZDropDownWindow(const QRectF &contentRect, QWidget *parent = nullptr);
    ~QZDropDownWindow() override;

    // Installs the view filling the window; the window owns it.
    void installContentView(QWidget *view);

    virtual QZEventMonitor::EventMask monitoredEvents() const = 0;
    virtual void monitoredEvent(QInputEvent *event, QWindow *window) = 0;
    // Last step before the window leaves the screen.
    virtual void windowWillClose() {}

    bool isThisWindow(const QWindow *window) const;

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A close from outside (the Esc back stack closes windows) goes the way
    // of popDownWindow, so the monitor and the open state go with it.
    void closeEvent(QCloseEvent *event) override;

private:
    void keyStatusChanged(QWindow *focusWindow);
    // The window that typed, else the owner's, is given the focus again.
    void handFocusBack();
    QWindow *ownerWindow() const;
    void keepActivePalette();

    QPointer<QWidget> m_contentView;
    QPointer<QWindow> m_keyWindow;
    QPointer<QWindow> m_lastKeyWindow;
    QZEventMonitor::Token m_monitor = 0;
    QMetaObject::Connection m_focusConnection;
    QMetaObject::Connection m_stateConnection;
    QMetaObject::Connection m_handBackConnection;
    bool m_isOpen = false;
    bool m_mouseHoverIn = false;
    bool m_hasShadow = true;
    bool m_fixingPalette = false;
};

} // namespace qz
