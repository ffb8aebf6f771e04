#pragma once

#include "uikit/ScreenLifetime.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QLabel;
class QMenu;
class QToolButton;

namespace qz {

class ModulePlaceholderPanel;

// A trade-card panel whose own screen is not built yet: a 30-pt title strip
// (by which the frame moves it) with the close button, and below it the
// module's placeholder. It takes no presses itself, so they reach its frame.
class TradeCardPlaceholder : public QWidget
{
    Q_OBJECT

public:
    TradeCardPlaceholder(const QString &className, const QString &title, QWidget *parent = nullptr);

    QString className() const { return m_className; }
    ModulePlaceholderPanel *placeholder() const { return m_placeholder; }

    void setIsShowDelBtn(bool show);
    bool isShowDelBtn() const { return m_showDelBtn; }
    // The close button: asks the card to close this panel.
    void removeSelfAction();

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // The trading lock changed: the stand-in only counts it.
    void lockStateChanged(bool unlocked);

    // The copy and paste menu of a right click on the strip (made by kinds
    // that describe themselves), refilled on each click.
    QMenu *minutesKMenu();
    // Copy (0) or paste (1) of the panel's own description.
    void minutesItemClick(int tag);

    // The calls of the panel's own screen it took so far, by name (a
    // stand-in has nothing to re-query).
    const QStringList &calls() const { return m_calls; }
    // How often the lock state was redrawn.
    int lockChanges() const { return m_lockChanges; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The kind's stock, market and style slots; none without a menu.
    struct CopySlots
    {
        QVariantMap stock;
        qint64 marketType = 0;
        qint64 panelStyle = 0;
    };
    virtual std::optional<CopySlots> copySlots() const { return std::nullopt; }

private:
    void applyTheme();

    QString m_className;
    QString m_identifier;
    qz::ScreenLifetime m_lifetime{this};
    QLabel *m_titleLabel;
    QToolButton *m_closeButton;
    ModulePlaceholderPanel *m_placeholder;
    QPointer<QMenu> m_minutesKMenu;
    bool m_showDelBtn = false;
    int m_lockChanges = 0;

protected:
    void record(const char *call) { m_calls.append(QString::fromLatin1(call)); }

private:
    QStringList m_calls;
};

} // namespace qz
