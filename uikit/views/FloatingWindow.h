#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace qz {

// A top-level window the main window floats beside itself (fast trade, list,
// mini, tick page): an optional strip on top, the content below, and word of
// its closing and of losing the focus. It has no parent on purpose; its
// controller owns it, and a content view handed in stays its screen's.
class FloatingWindow : public QWidget
{
    Q_OBJECT

public:
    // Titled and closable, without minimise and zoom buttons.
    explicit FloatingWindow(const QString &title);
    ~FloatingWindow() override;

    // The strip above the content; the window owns it.
    void setTitleStrip(QWidget *strip);
    QWidget *titleStrip() const { return m_strip; }
    // Replaces the content; the previous one is handed back to no parent.
    void setContentView(QWidget *view);
    QWidget *contentView() const { return m_content; }
    void setBackgroundColor(const QColor &color);

    // Shows it in front as the active window.
    void showInFront();
    // One above normal or normal. Qt re-creates the native window for it, so
    // the position and the visibility are kept around the change.
    void setPlacedOnTop(bool onTop);
    bool isPlacedOnTop() const;

Q_SIGNALS:
    void windowWillClose();
    void windowDidResignKey();
    void windowDidShow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_strip;
    QPointer<QWidget> m_content;
};

} // namespace qz
