#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

// The small pop-up that hosts a watchlist group dialog. The window is made on
// first use with the given frame and kept; its content view stays owned by
// the dialog that made it. A mouse press in any other window closes it,
// except in a QZOptionalSubWindow (the new-group window).
class QZOptionalGroupWindow : public QObject
{
    Q_OBJECT

public:
    QZOptionalGroupWindow(const QString &windowNibName, const QRectF &windowFrame,
                          QObject *parent = nullptr);
    ~QZOptionalGroupWindow() override;

    QRectF windowFrame() const { return m_windowFrame; }
    // Made on first use: a top-level window without a parent.
    virtual QWidget *window();
    // Shows the view in the window; the view shown before is only taken out.
    virtual void setContentView(QWidget *view);
    QWidget *contentView() const { return m_contentView; }

    // Installs the outside-click watch when none is.
    virtual void becomeFirstResponder();
    // Removes the watch and closes the window.
    virtual void popDownWindow();
    bool isMonitoring() const { return m_monitor != 0; }

private:
    QString m_windowNibName;
    QRectF m_windowFrame;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_contentView;
    quint64 m_monitor = 0;
};
