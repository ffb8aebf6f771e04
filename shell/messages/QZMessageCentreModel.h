#pragma once

#include "protocol/QZSocketManager.h"
#include "session/records/QZStockItem.h"

#include "MessageNewsMessages.pb.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QZScheduledTimer;

namespace qz {

// The message centre's state without its window: the five categories and
// their unread counts, the selected category and message, and the messages
// of that category loaded page by page (request 12). Pages go on one channel,
// so only the answer to the latest page request is taken; its context (the
// category and offset it was asked for) must still match what is shown.
class QZMessageCentreModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCategoryCount = 5;
    static constexpr int kRiskCategory = 4;
    static constexpr int kPageLimit = 100;
    static constexpr double kBottomBarHeight = 30;
    static constexpr double kCategoryRowHeight = 60;
    static constexpr double kEmptyListRowHeight = 68;
    // Added to a message's content height for its row.
    static constexpr double kMessageRowPadding = 52;
    // Less than the table's width: the content's width for the row height.
    static constexpr double kContentInset = 32;
    static constexpr qint64 kScrollQuietMs = 400;

    // The program's socket manager when null.
    explicit QZMessageCentreModel(QZSocketManager *sockets = nullptr, QObject *parent = nullptr);
    ~QZMessageCentreModel() override;

    static const QStringList &categoryNames();
    static const QStringList &categoryImageNames();
    // The request type of a category row; rows outside 0...4 ask for 1.
    static qint32 typeForRow(qint64 row);

    // Called after the messages changed (and the window shows them).
    void setMessagesChanged(std::function<void()> handler)
    {
        m_messagesChanged = std::move(handler);
    }
    // Called when the scrolling state starts or ends.
    void setScrollingChanged(std::function<void()> handler)
    {
        m_scrollingChanged = std::move(handler);
    }
    // Whether the window shows; pages of a hidden window are only stored.
    void setVisibilityProbe(std::function<bool()> probe) { m_isVisible = std::move(probe); }
    // Re-queries the unread counts (the main window).
    std::function<void()> msgBlock() const { return m_msgBlock; }
    void setMsgBlock(std::function<void()> block) { m_msgBlock = std::move(block); }

    // ---- categories ------------------------------------------------------
    qint64 leftSelRow() const { return m_leftSelRow; }
    // Marks the row chosen (a row outside the five is kept but marks none)
    // and asks for the unread counts, whose answer reloads the list. False
    // when the row was already selected.
    bool selectCategory(qint64 row);
    // 30 for the risk warnings, whose bar holds the reminder button, else 0.
    double bottomBarHeight() const;
    bool showsBottomBar() const { return m_leftSelRow == kRiskCategory; }

    QList<qint64> leftRedDotArray() const { return m_redDots; }
    void setLeftRedDotArray(const QList<qint64> &counts) { m_redDots = counts; }
    // Whether the category's dot shows: an unread count of 1 or more.
    bool hasUnread(qint64 row) const;

    // ---- messages --------------------------------------------------------
    const QList<InternalMsg> &rightInfoArray() const { return m_messages; }
    qint64 offset() const { return m_offset; }
    qint64 rightSelRow() const { return m_rightSelRow; }
    void selectMessage(qint64 row) { m_rightSelRow = row; }
    bool isNeedBlock() const { return m_isNeedBlock; }
    // Whether the list came to hold another category's messages since last
    // asked: a list of another category starts at its top, not where the
    // one before was scrolled to.
    bool takeListReplaced() { return std::exchange(m_listReplaced, false); }

    // Reloads the selected category from its first page; with true the
    // unread counts are asked again once that page is in.
    void refreshCurrentTabMessageInfo(bool isNeedBlock);
    // Asks one page of the selected category at the offset.
    void reqMessageInfo(qint64 offset);
    // Whether a page request waits for its answer.
    bool isLoading() const;

    // A message row's height for the height of its content text; the list
    // without messages has one row of 68.
    static double messageRowHeight(double contentHeight);

    // The security of a message, when its attribute names one.
    std::optional<QZStockItem> stockForRow(qint64 row) const;

    // ---- scrolling -------------------------------------------------------
    // The list moved: y is the visible top, documentHeight and visibleHeight
    // the list's and the view's heights. Pulling past the end asks for the
    // next page, once per pull.
    void scrollViewDidScroll(double y, double documentHeight, double visibleHeight);
    bool isBouncesing() const { return m_isBouncesing; }
    // A bounds change of the list: scrolling until 0.4 s of quiet.
    void clipViewBoundsDidChange();
    bool isScrolling() const { return m_scrolling; }

private:
    void messagesCallBack(const MsgRecordListResponse &answer, const QVariant &context);
    void endScrolling();

    QPointer<QZSocketManager> m_sockets;
    std::function<void()> m_messagesChanged;
    std::function<void()> m_scrollingChanged;
    std::function<bool()> m_isVisible;
    std::function<void()> m_msgBlock;
    QList<qint64> m_redDots;
    QList<InternalMsg> m_messages;
    qint64 m_leftSelRow = 0;
    qint64 m_rightSelRow = -1;
    qint64 m_offset = 0;
    // The category whose messages the list holds; -1 before its first page.
    qint64 m_listCategory = -1;
    bool m_listReplaced = false;
    bool m_isNeedBlock = false;
    bool m_countsAfterFirstPage = false;
    bool m_isBouncesing = false;
    bool m_scrolling = false;
    std::shared_ptr<QZScheduledTimer> m_scrollTimer;
};

} // namespace qz
