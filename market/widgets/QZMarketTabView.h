#pragma once

#include "market/widgets/QZMarketTabLayout.h"
#include "uikit/views/QZButtonProtocol.h"
#include "uikit/views/QZBaseView.h"

#include <QFont>
#include <QList>
#include <QPointer>

#include <functional>
#include <map>

class QAbstractButton;
class QZButton;
class QZMarketTabViewDelegate;

// The second-level tab bar of the market pages: a fixed row of tabs, the
// drop-down tabs with their fold buttons; it keeps the selection, colours
// the tabs and tells its delegate. The places come from QZMarketTabLayout.
class QZMarketTabView : public QZBaseView, public QZButtonProtocol
{
    Q_OBJECT

public:
    using Fold = qz::QZMarketTabLayout::Fold;
    using FoldBlock = std::function<void(QAbstractButton *foldButton)>;

    // Colours are skin keys.
    QZMarketTabView(const QStringList &titles, const QFont &font, const char *fontColorKey,
                    const char *selectColorKey, const char *backgroundKey, const char *borderKey,
                    QZMarketTabViewDelegate *delegate, bool isHaveIndustry, bool isUSAIndustry,
                    bool isHSIndustry = false, QWidget *parent = nullptr);
    ~QZMarketTabView() override;

    qz::QZMarketTabLayout &layoutModel() { return m_layout; }
    qint64 currentIndex() const { return m_layout.currentIndex(); }
    void setDelegate(QZMarketTabViewDelegate *delegate) { m_delegate = delegate; }

    void selectSeg(qint64 index, bool trigger = true);
    void buttonDidClick(QZButton *tab, bool trigger = true);
    void updateTitle(const QString &title, qint64 index);
    void hiddenTabViewWithIndexArr(const QList<qint64> &indexes, bool hidden);
    void updateAHTabViewDisplayStatus(qint64 k, bool hidden);

    // The chooser of a fold button; the block is given the button.
    void setFoldBlock(Fold fold, FoldBlock block) { m_foldBlocks[fold] = std::move(block); }
    QAbstractButton *foldButton(Fold fold) const;
    QZButton *tabAt(qint64 index) const;
    // Sets every fold button's image back after a chooser closed.
    void resetFoldImages();

    void qzButtonMouseEntered(QZButton *button, QEvent *event) override;
    void qzButtonMouseExited(QZButton *button, QEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void place();
    void applyColors();

    qz::QZMarketTabLayout m_layout;
    QFont m_font;
    const char *m_fontColorKey;
    const char *m_selectColorKey;
    const char *m_backgroundKey;
    const char *m_borderKey;
    QZMarketTabViewDelegate *m_delegate;
    QList<QZButton *> m_tabs;
    std::map<qint64, QAbstractButton *> m_folds;  // by tab
    std::map<qint64, QWidget *> m_dividers;       // by tab
    std::map<qint64, QWidget *> m_frames;         // drop-down tab borders
    std::map<Fold, FoldBlock> m_foldBlocks;
};
