#pragma once

#include "uikit/ScreenLifetime.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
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

    // The calls of the panel's own screen it took so far, by name (a
    // stand-in has nothing to re-query).
    const QStringList &calls() const { return m_calls; }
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
    int m_lockChanges = 0;

protected:
    void record(const char *call) { m_calls.append(QString::fromLatin1(call)); }

private:
    QStringList m_calls;
};

} // namespace qz
