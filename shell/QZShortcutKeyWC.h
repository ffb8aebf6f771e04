#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class QDialog;

// A plain host window of a fixed frame: its owner sets the title and the
// content view. It cannot be minimised or resized, is kept when closed, and
// comes up centred each time it is shown.
class QZShortcutKeyWC : public QObject
{
    Q_OBJECT

public:
    QZShortcutKeyWC(const QString &windowNibName, const QRectF &windowFrame, QObject *parent = nullptr);
    ~QZShortcutKeyWC() override;

    QString windowNibName() const { return m_windowNibName; }
    QRectF windowFrame() const { return m_windowFrame; }
    // Also resizes a window already made.
    void setWindowFrame(const QRectF &frame);

    // Made on first use.
    QDialog *window();
    // The window takes the view over; the previous one is deleted.
    void setContentView(QWidget *view);
    QWidget *contentView() const { return m_contentView; }

    // Shows the window centred on its screen and brings it forward.
    void showWindow();
    void centerWindow();

private:
    void applyFrame();

    QString m_windowNibName;
    QRectF m_windowFrame;
    QPointer<QDialog> m_window;
    QPointer<QWidget> m_contentView;
};
