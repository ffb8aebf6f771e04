/*
 * Declares a menu row widget that shows a title and shortcut, follows the pointer and reports
 * through settable blocks and a delegate. An item carries a normal and an alternate set of title,
 * shortcut, enabled flag and selector side by side. Because it is also a QZMenuItemDrawing, code
 * can redraw or fire it through that interface without knowing the widget type. The target and
 * selectors are plain data for whoever built the menu.
 */
#pragma once

#include "uikit/popups/QZMenuItemDrawing.h"
#include "uikit/views/QZBaseView.h"

#include <QPointer>
#include <QVariant>

#include <functional>

class MenuDelegate;

// One item of a simulated menu (QZMenu): a 19-point row with a title and a
// right-aligned shortcut, lit while the pointer is on it.
class QZMenuItemView : public QZBaseView, public QZMenuItemDrawing
{
    Q_OBJECT

public:
    static constexpr int kHeight = 19;
    // fire() spends two of these steps when animated: relit at 80 ms, reported at 160 ms.
    static constexpr qint64 kBlinkStepMs = 80;
    static inline const QColor kTextColor = QColor(0x71, 0x86, 0xA6);

    using Block = std::function<void(QZMenuItemView *item)>;

    explicit QZMenuItemView(QWidget *parent = nullptr);
    QZMenuItemView(const QString &title, QObject *target, QWidget *parent = nullptr);
    ~QZMenuItemView() override;
    static QZMenuItemView *menuItemViewWithTitle(const QString &title, QObject *target);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString altTitle() const { return m_altTitle; }
    // Just stores the value and requests no repaint; the other inline alternate setters work the
    // same way.
    void setAltTitle(const QString &title) { m_altTitle = title; }
    QString shortcut() const { return m_shortcut; }
    void setShortcut(const QString &shortcut);
    QString altShortcut() const { return m_altShortcut; }
    void setAltShortcut(const QString &shortcut) { m_altShortcut = shortcut; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool altEnabled() const { return m_altEnabled; }
    void setAltEnabled(bool enabled) { m_altEnabled = enabled; }
    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // Kept for the caller; the menu sends no action.
    QObject *target() const { return m_target; }
    // Held through a QPointer, so the item does not own the target, and target() turns null once
    // that object is destroyed.
    void setTarget(QObject *target) { m_target = target; }
    QByteArray selector() const { return m_selector; }
    void setSelector(const QByteArray &selector) { m_selector = selector; }
    QByteArray altSelector() const { return m_altSelector; }
    void setAltSelector(const QByteArray &selector) { m_altSelector = selector; }
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant &object) { m_representedObject = object; }

    Block mouseHover() const { return m_mouseHover; }
    // The block is moved into the item and lives as long as it does, so anything it captures by
    // pointer needs a guard or a longer life. An empty block may be stored; calling one throws
    // std::bad_function_call, so test it first.
    void setMouseHover(Block block) { m_mouseHover = std::move(block); }
    Block mouseOut() const { return m_mouseOut; }
    void setMouseOut(Block block) { m_mouseOut = std::move(block); }
    Block mouseUp() const { return m_mouseUp; }
    void setMouseUp(Block block) { m_mouseUp = std::move(block); }

    // Must be a QObject; not owned.
    MenuDelegate *delegate() const;
    void setDelegate(MenuDelegate *delegate);

    // For an item without a parent, window() is the item itself, so this is not null before the
    // item joins a menu.
    QWidget *owner() const { return window(); }

    void redrawIfNeeded(const QZNotification &notification) override;
    // Unlit, lit again 0.08 s later, unlit and reported 0.08 s after that.
    void fire(bool animated) override;

    // The pointer entered or left (the events call these).
    void mouseEntered();
    void mouseExited();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void observe();
    bool usesAlternate() const;

    QString m_title;
    QString m_altTitle;
    QString m_shortcut;
    QString m_altShortcut;
    bool m_enabled = false;
    bool m_altEnabled = false;
    bool m_highlighted = false;
    QPointer<QObject> m_target;
    QByteArray m_selector;
    QByteArray m_altSelector;
    QVariant m_representedObject;
    Block m_mouseHover;
    Block m_mouseOut;
    Block m_mouseUp;
    // A raw interface pointer cannot tell when its object dies; the QPointer below it can, so the
    // two must be set together.
    MenuDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
};
