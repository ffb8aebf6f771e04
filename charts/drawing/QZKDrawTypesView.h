#pragma once

#include "uikit/views/QZBaseView.h"

#include <QList>
#include <QSizeF>
#include <QVariantMap>

#include <memory>
#include <optional>

class QZKDrawTypesView;
class QZSelTipsButton;

// The palette's clicks.
class QZKDrawTypesViewDelegate
{
public:
    virtual ~QZKDrawTypesViewDelegate() = default;
    virtual void kDrawTypesDidClick(QZKDrawTypesView *view, qint64 item, qint64 section)
    {
        (void)view;
        (void)item;
        (void)section;
    }
};

// The drawing palette: sections of icon buttons, one per drawing kind, at
// most one selected. A section is a map with "types" (the kinds in display
// order) and an optional "title". A button is addressed by (item, section):
// its position in its section's "types" and the section's index. The
// palette measures from the top (flipped).
class QZKDrawTypesView : public QZBaseView
{
    Q_OBJECT

public:
    struct IndexPath
    {
        qint64 item = 0;
        qint64 section = 0;
        bool operator==(const IndexPath &) const = default;
    };

    // Null for an empty sections array.
    static QZKDrawTypesView *initWithKDrawTypes(const QVariantList &sections, double minHMargin, double vMargin,
                                                const QSizeF &itemSize, QWidget *parent = nullptr);

    bool isFlipped() const override { return true; }

    static QString imgWithKLineDrawType(qint64 type);
    static QString tipsWithKLineDrawType(qint64 type);

    void selectType(IndexPath path, bool trigger);
    void deselectType(IndexPath path, bool trigger);
    void deselectAll(bool trigger);

    QZKDrawTypesViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZKDrawTypesViewDelegate *delegate) { m_delegate = delegate; }
    double minHMargin() const { return m_minHMargin; }
    double vMargin() const { return m_vMargin; }
    QSizeF itemSize() const { return m_itemSize; }
    double titleHeight() const { return m_titleHeight; }
    const std::optional<IndexPath> &indexPath() const { return m_indexPath; }
    qsizetype numSections() const { return m_numSections; }

    QZBaseView *_sectionViewWithIndex(qint64 section) const;
    QZSelTipsButton *_btnWithIndexPath(IndexPath path) const;
    // Lays out when the size changed since the last layout.
    void _layoutUI();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QZKDrawTypesView(const QVariantList &sections, double minHMargin, double vMargin, const QSizeF &itemSize,
                     QWidget *parent);
    void loadView();
    void clickButton(IndexPath path);

    qsizetype m_numSections = 0;
    QVariantList m_arrSections;
    double m_titleHeight = 18;
    QSizeF m_currentSize;
    QZKDrawTypesViewDelegate *m_delegate = nullptr;
    double m_minHMargin = 0;
    double m_vMargin = 0;
    std::optional<IndexPath> m_indexPath;
    QSizeF m_itemSize;
    QList<QZBaseView *> m_sectionViews;
};
