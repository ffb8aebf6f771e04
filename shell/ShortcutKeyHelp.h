#pragma once

#include <QObject>
#include <QPointer>

class QZShortcutKeyHelpVC;
class QZShortcutKeyWC;

namespace qz {

// The shortcut help window of the Help menu: made on first use and kept for
// as long as its owner lives, shown centred each time.
class ShortcutKeyHelp : public QObject
{
    Q_OBJECT

public:
    static constexpr double kWindowWidth = 400;
    static constexpr double kWindowHeight = 437;

    explicit ShortcutKeyHelp(QObject *parent = nullptr);
    ~ShortcutKeyHelp() override;

    // The menu action: makes the window once, then shows, centres and raises it.
    void showShortcutKeyHelp();

    // nullptr until first shown.
    QZShortcutKeyWC *shortcutKeyWindow() const { return m_shortcutKeyWindow; }
    QZShortcutKeyHelpVC *shortcutHelpVC() const;

private:
    QZShortcutKeyWC *m_shortcutKeyWindow = nullptr;
    QPointer<QZShortcutKeyHelpVC> m_shortcutHelpVC;
};

} // namespace qz
