#pragma once

#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButtonProtocol.h"

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QStringList>

#include <optional>
#include <set>

class QMenu;
class QZButton;
class QZMultiSegmentViewDelegate;

// A row of fixed-width QZButton segments of which any number are selected.
// Segments that do not fit give way to a "更多" button that lists them in a
// menu with check marks. Segment i carries the view tag kSegmentTagBase + i,
// the more button kSegmentTagBase + the number of titles.
class QZMultiSelSegmentView : public QZBaseView, public QZButtonProtocol
{
    Q_OBJECT

public:
    static constexpr qint64 kSegmentTagBase = 0x7342746e;
    using IndexSet = std::set<qint64>;

    // Defaults: 14-px application font, the fixed colour set's main text and
    // highlight colours, no selected background, the skin's "kTheme_kmain_bg".
    QZMultiSelSegmentView(const QStringList &titles, double segWidth, const std::optional<QFont> &font,
                          const QColor &fontColor, const QColor &selectColor, const QColor &backgroundColor,
                          const QColor &selectBackgroundColor, QZMultiSegmentViewDelegate *delegate,
                          QWidget *parent = nullptr);

    // Queued: each selection runs on a later turn of the main event loop, so
    // selectedIndexes() does not hold the new indexes right after the call.
    void selectSegs(const IndexSet &indexes, bool trigger);
    // At once.
    void deselectSegs(const IndexSet &indexes, bool trigger);
    void deselectAll(bool trigger);

    const IndexSet &selectedIndexes() const { return m_selectedIndexes; }
    double segWidth() const { return m_segWidth; }
    // The first segment that does not fit, or QZSegmentGeometry::kNotFound.
    qint64 hideIdx() const { return m_hideIdx; }
    const QList<QZButton *> &arrBtn() const { return m_arrBtn; }
    QZButton *btnMore() const { return m_btnMore; }
    // Null until the more button is first pressed with segments hidden.
    QMenu *menuMore() const { return m_menuMore; }
    QZMultiSegmentViewDelegate *delegate() const { return m_delegate; }
    // Not owned; it must outlive the row or be cleared first.
    void setDelegate(QZMultiSegmentViewDelegate *delegate) { m_delegate = delegate; }

    // The actions of the segments and of the more button.
    void buttonDidClick(QZButton *button);
    void buttonMoreClick(QZButton *button);

    void qzButtonMouseEntered(QZButton *button, QEvent *event) override;
    void qzButtonMouseExited(QZButton *button, QEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QZButton *segmentAt(qint64 index) const;
    void setUpButton(QZButton *button, qint64 tag);
    void frameLayout();
    void selectOne(qint64 index, bool trigger);
    void deselectOne(qint64 index, bool trigger);
    void menuClick(qint64 index);

    QFont m_font;
    QColor m_defaultColor;
    QColor m_selectColor;
    QColor m_selectBgColor;
    QColor m_hoverColor;
    QList<QZButton *> m_arrBtn;
    QSizeF m_currentSize;
    IndexSet m_selectedIndexes;
    QZMultiSegmentViewDelegate *m_delegate = nullptr;
    double m_segWidth = 0;
    QZButton *m_btnMore = nullptr;
    qint64 m_hideIdx;
    QMenu *m_menuMore = nullptr;
};
