#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QPropertyAnimation;
class QZMenuDelegate;
class QZMenuSeparator;
class QZMenuView;
class QZScheduledTimer;

// The kit's second menu, built from views: a floating pop-up (it takes the
// keyboard) stacking QZMenuItemView and QZMenuSeparator views in a dark
// rounded QZMenuView. Arrow keys move the selection, typing jumps to a
// title, a choice blinks, and closing fades out over 0.2 s.
class QZMenu : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMargin = 5;
    static constexpr qint64 kSearchResetMs = 500;
    static constexpr int kFadeOutMs = 200;

    explicit QZMenu(QWidget *parent = nullptr);
    ~QZMenu() override;

    static QZMenu *menu();
    static QZMenuSeparator *separatorItem();
    static QZMenuSeparator *separatorItemWithTag(qint64 tag);

    // Must be a QObject; not owned.
    QZMenuDelegate *menuDelegate() const;
    void setMenuDelegate(QZMenuDelegate *delegate);
    QZMenuView *view() const { return m_view; }
    QWidget *positioningView() const { return m_positioningView; }

    void addItem(QWidget *item);
    // An index past the last item inserts nothing.
    void insertItem(QWidget *item, int index);
    QWidget *itemAtIndex(int index) const;
    QWidget *itemWithTag(qint64 tag) const;
    QList<QWidget *> itemsWithTag(qint64 tag) const;
    int indexOfItem(QWidget *item) const;
    int numberOfItems() const;
    QList<QWidget *> itemArray() const;
    void removeItem(QWidget *item);
    void removeItemAtIndex(int index);
    bool removeItemsWithTag(qint64 tag);
    // Removes at once; the result is the same as removeItemsWithTag.
    bool removeItemsWithTagAnimated(qint64 tag);
    void keepSubviews(const QList<QWidget *> &items);
    void empty();
    void removeHighlights();

    void sizeToFit();
    void sizeToFitWithSubviews(const QList<QWidget *> &items);
    // Top-left at the anchor's bottom-right.
    void setPostionRelativeToView(QWidget *anchor);

    void show(QWidget *anchor);
    void hide(QObject *sender = nullptr);
    bool isFading() const;

    int selectedIndex() const { return m_selectedIndex; }
    QWidget *selectedView() const { return m_selectedView; }
    void setSelectedIndex(int index);
    QString currentSearchString() const { return m_currentSearchString; }
    QString lastSelectedLetter() const { return m_lastSelectedLetter; }
    void highlightItemWithString(const QString &string);
    void resetSearchString();
    bool trackingMouse() const { return m_trackingMouse; }
    void startTrackingMouse() { m_trackingMouse = true; }
    bool trackPopover() const { return m_trackPopover; }
    void beginTrackingPopover() { m_trackPopover = true; }
    void stopTrackingPopover();

    QString description() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void hidePopoverIfNeeded(QObject *object);
    void relayout();
    void finishClose();
    // The next item an arrow reaches from the selection, -1 when none.
    int selectableIndexFrom(int start, int step) const;
    static bool isSelectable(QWidget *item);

    QZMenuView *m_view;
    QZMenuDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    QPointer<QWidget> m_positioningView;
    int m_selectedIndex = -1;
    QPointer<QWidget> m_selectedView;
    QString m_currentSearchString;
    QString m_lastSelectedLetter;
    std::shared_ptr<QZScheduledTimer> m_stringResetTimer;
    std::shared_ptr<QZScheduledTimer> m_trackPopoverTimer;
    bool m_trackingMouse = false;
    bool m_trackPopover = false;
    bool m_isResigningKey = false;
    bool m_finishing = false;
    QPointer<QPropertyAnimation> m_fade;
};
