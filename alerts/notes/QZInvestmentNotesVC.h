#pragma once

#include "uikit/ScreenLifetime.h"
#include "uikit/calendar/QZCalendarViewDelegate.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/views/QZTextViewDelegate.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QZCalenderView;
class QZInvestmentNotesLogic;
class QZNoteEditorLogic;
class QZPopWindow;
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
                            public QZPopWindowDelegate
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
    QListWidget *listView() const { return m_notesTabView; }
    TextFiledCursorSet *filterField() const { return m_searchText; }
    // Opens the calendar under the calendar button.
    void popCalendarAction();
    QZPopWindow *calendarWindow() const { return m_calendarPrevPopWindow; }
    QZPopWindow *stockPopWindow() const { return m_stockPopWindow; }
    void applySkin();

    // QZCalendarViewDelegate
    void didSelectDate(const QDateTime &date, const QString &identifier) override;
    // QZTextViewDelegate
    void insertionPointInRect(const QRect &rect) override;
    void mouseDownClick(QZTextViewCursor *textView, QMouseEvent *event) override;
    // QZSearVcDelegate
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;
    // QZPopWindowDelegate
    void qzPopWindowWillClosed(QZPopWindow *window) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildViews();
    void reloadList();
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
    QListWidget *m_notesTabView = nullptr;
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
    bool m_rendering = false;
    bool m_reloading = false;
};
