#pragma once

#include "uikit/views/QZButtonProtocol.h"
#include "uikit/views/QZBaseView.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QStringList>

class QZButton;
class QZHotMarketTabView;

class QZHotMarketTabViewDelegate
{
public:
    virtual ~QZHotMarketTabViewDelegate() = default;
    virtual void widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *tabView, qint64 index)
    {
        (void)tabView, (void)index;
    }
};

// The row of tabs at the top of a dashboard tile: each tab as wide as its
// title, one selected. Colours are skin keys, asked again whenever the
// strip is recoloured; a missing key falls back to a fixed colour.
class QZHotMarketTabView : public QZBaseView, public QZButtonProtocol
{
    Q_OBJECT

public:
    // "bton" read big-endian: tab i has tag kTagBase + i.
    static constexpr qint64 kTagBase = (qint64('b') << 24) | (qint64('t') << 16) | (qint64('o') << 8) | qint64('n');
    static constexpr double kFirstX = 4.0;
    static constexpr double kGap = 10.0;
    static constexpr double kTitlePadding = 16.0;
    static constexpr double kMeasureWidth = 200.0;

    // Keys may be null; the caller places the strip.
    QZHotMarketTabView(const QStringList &titles, const std::optional<QFont> &font, const char *fontColorKey,
                       const char *selectColorKey, const char *backgroundKey, const char *selectBgKey,
                       QZHotMarketTabViewDelegate *delegate, double superViewHeight, double selfHeight,
                       QWidget *parent = nullptr);
    ~QZHotMarketTabView() override;

    // The frames of the tabs for their title widths, in the strip's measure
    // (y up), rounded to whole points.
    static QList<QRectF> tabFrames(const QList<double> &titleWidths, double superViewHeight, double selfHeight);
    // A title's width in the font, inside a 200-point box.
    static double titleWidth(const QString &title, const QFont &font);

    qint64 currentIndex() const { return m_currentIndex; }
    qint64 preIndex() const { return m_preIndex; }
    double selfHeight() const { return m_selfHeight; }
    QFont font() const { return m_font; }
    QZHotMarketTabViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZHotMarketTabViewDelegate *delegate) { m_delegate = delegate; }

    QZButton *buttonAt(qint64 index) const;
    qint64 count() const { return m_buttons.size(); }
    // The corner radius the tab shows: 2 when selected.
    double cornerRadiusAt(qint64 index) const;

    void buttonDidClick(QZButton *button, bool trigger = true);
    void selectTab(qint64 index, bool trigger = true);
    void updateTitle(const QString &title, qint64 index);

    QColor defaultColor() const;
    QColor selectColor() const;
    QColor selectBgColor() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    QColor colorOf(const char *key, const QColor &fallback) const;
    QColor background() const;
    void paintTab(QZButton *button, bool selected);
    void applyColors();

    QList<QZButton *> m_buttons;
    QList<QRectF> m_frames;
    QFont m_font;
    double m_selfHeight;
    const char *m_fontColorKey;
    const char *m_selectColorKey;
    const char *m_backgroundKey;
    const char *m_selectBgKey;
    QZHotMarketTabViewDelegate *m_delegate;
    qint64 m_currentIndex = 0;
    qint64 m_preIndex = 0;
};
