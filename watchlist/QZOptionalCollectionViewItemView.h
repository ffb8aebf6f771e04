#pragma once

#include <QColor>
#include <QWidget>

class QZOptionalCollectionViewItemBorderView;

// One tab of the watchlist group strip: marks its state with a border
// subview, red as a drop target, orange while highlighted for selection,
// blue while selected, none otherwise.
class QZOptionalCollectionViewItemView : public QWidget
{
    Q_OBJECT

public:
    enum HighlightState { None = 0, ForSelection = 1, ForDeselection = 2, AsDropTarget = 3 };

    explicit QZOptionalCollectionViewItemView(QWidget *parent = nullptr);

    qint64 highlightState() const { return m_highlightState; }
    void setHighlightState(qint64 state);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // The colour the state asks for; invalid for none.
    static QColor borderColorFor(qint64 highlightState, bool selected);
    QZOptionalCollectionViewItemBorderView *borderView() const;
    void updateBorderView();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 m_highlightState = None;
    bool m_selected = false;
};
