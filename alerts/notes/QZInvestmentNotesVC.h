#pragma once

#include "uikit/ScreenLifetime.h"
#include "uikit/calendar/QZCalendarViewDelegate.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"
#include "uikit/views/QZTextViewDelegate.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QZAlertRowColorTbView;
class QZCalenderView;
class QZInvestmentNotesLogic;
class QZNoteEditorLogic;
class QZPopWindow;
class QZScrollView;
class QZSearViewController;
class QZSocketManager;
class QZStockItem;
class QZTextViewCursor;
class TextFiledCursorSet;

// The "投资笔记" tab of the stock detail page: the member's notes newest
// first with a title filter on the left, the current note's title, date and
// editor on the right. The logic classes decide; this lays out and forwards.
class QZInvestmentNotesVC : public QWidget,
                            public QZCalendarViewDelegate,
                            public QZTextViewDelegate,
                            public QZSearVcDelegate,
                            public QZPopWindowDelegate,
                            public qz::QZTableDataSource,
                            public qz::QZTableDelegate,
                            public QZTableViewEventDelegate
{
    Q_OBJECT

public:
    static QZInvestmentNotesVC *initWithStockItem(const QZStockItem &stock, QWidget *parent = nullptr);
    explicit QZInvestmentNotesVC(QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    ~QZInvestmentNotesVC() override;

    void refreshData();

    QZInvestmentNotesLogic *logic() const { return m_logic; }
    QZNoteEditorLogic *editorLogic() const { return m_editor; }
    QZTextViewCursor *editorView() const { return m_rightTxtView; }
    QZAlertRowColorTbView *listView() const { return m_notesTabView; }
    TextFiledCursorSet *filterField() const { return m_searchText; }
    // Opens the calendar under the calendar button.
    void popCalendarAction();
    QZPopWindow *calendarWindow() const { return m_calendarPrevPopWindow; }
    QZPopWindow *stockPopWindow() const { return m_stockPopWindow; }
    void applySkin();

    // Where the stock search goes: its lower-left corner at the caret's x,
    // 14 above the caret's lower edge (screen coordinates).
    static QPoint stockPopupOrigin(const QRect &caretOnScreen, const QSize &popup);
    // Where the calendar goes: its top-left corner 220 right of and 120 above
    // the lower-left corner of the calendar button (screen coordinates).
    static QPoint calendarOrigin(const QRect &buttonOnScreen);
    // A pop-up at origin moved the least that keeps it whole in room (the
    // screen's free part), its top-left kept in when it is larger.
    static QPoint keptOnScreen(const QRect &room, const QPoint &origin, const QSize &size);

    // QZCalendarViewDelegate
    void didSelectDate(const QDateTime &date, const QString &identifier) override;
    // QZTextViewDelegate
    void insertionPointInRect(const QRect &rect) override;
    void mouseDownClick(QZTextViewCursor *textView, QMouseEvent *event) override;
    // QZSearVcDelegate
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;
    // QZPopWindowDelegate
    void qzPopWindowWillClosed(QZPopWindow *window) override;
    // qz::QZTableDataSource
    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    // qz::QZTableDelegate
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    // QZTableViewEventDelegate
    void tableViewDidMouseClick(QZTableView *tableView, QMouseEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildViews();
    // Dresses the pane again when the skin changed since it last was.
    void followSkin();
    void reloadList();
    // Shows row as the chosen one (-1: none) without reporting a selection.
    void markSelectedRow(int row);
    void showEditor();
    void initWithUI();
    void renderContent(const QString &text, const QString &keys);
    void onDocumentChanged(int position, int removed, int added);
    void updateStockPopup();
    void clickStockName();
    void resignTitle();
    void warn(const QString &message, const QString &informative);

    qz::ScreenLifetime m_lifetime{this};
    QZInvestmentNotesLogic *m_logic;
    QZNoteEditorLogic *m_editor;
    QWidget *m_leftBgView = nullptr;
    TextFiledCursorSet *m_searchText = nullptr;
    QPushButton *m_addNotesBtn = nullptr;
    QZScrollView *m_leftScrollView = nullptr;
    QZAlertRowColorTbView *m_notesTabView = nullptr;
    QLabel *m_notesNumLbl = nullptr;
    QWidget *m_rightBgView = nullptr;
    QWidget *m_rightInitBgUI = nullptr;
    QLabel *m_nolNotesTxt = nullptr;
    QPushButton *m_creatNoteBtn = nullptr;
    TextFiledCursorSet *m_rightTitle = nullptr;
    QLabel *m_rightDate = nullptr;
    QPushButton *m_rightAddDateBtn = nullptr;
    QPushButton *m_remNotesBtn = nullptr;
    QZTextViewCursor *m_rightTxtView = nullptr;
    QLabel *m_rightTxtTips = nullptr;
    QZCalenderView *m_calendarPrevView = nullptr;
    QZPopWindow *m_calendarPrevPopWindow = nullptr;
    QZPopWindow *m_stockPopWindow = nullptr;
    QZSearViewController *m_searchVC = nullptr;
    QString m_shownText;
    int m_selectRow = -1;
    qint64 m_dressedSkin = -1;
    bool m_skinQueued = false;
    bool m_rendering = false;
    bool m_reloading = false;
};
