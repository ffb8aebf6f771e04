#pragma once

#include "trade/cards/QZTradeCardPanel.h"
#include "uikit/ScreenLifetime.h"

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace qz {

class ModulePlaceholderPanel;

// A trade-card panel whose own screen is not built yet: a 30-pt title strip
// (by which the frame moves it) with the close button, and below it the
// module's placeholder. It takes no presses itself, so they reach its frame.
class TradeCardPlaceholder : public QWidget, public QZTradeCardPanel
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

    // QZTradeCardPanel
    QWidget *panelView() override { return this; }
    QString identifier() const override { return m_identifier; }
    void setIdentifier(const QString &identifier) override { m_identifier = identifier; }
    void panelAppear() override { m_lifetime.appear(); }
    void panelDisappear() override { m_lifetime.disappear(); }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void reloadPanelData(unsigned actions) override;
    void lockStateChanged(bool unlocked) override;

    // The re-queries of the latest refresh pass and how many passes came.
    unsigned lastReloadActions() const { return m_lastReload; }
    int reloadCount() const { return m_reloadCount; }
    // How often the lock state was redrawn.
    int lockChanges() const { return m_lockChanges; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();

    QString m_className;
    QString m_identifier;
    qz::ScreenLifetime m_lifetime{this};
    QLabel *m_titleLabel;
    QToolButton *m_closeButton;
    ModulePlaceholderPanel *m_placeholder;
    bool m_showDelBtn = false;
    unsigned m_lastReload = 0;
    int m_reloadCount = 0;
    int m_lockChanges = 0;
};

} // namespace qz
