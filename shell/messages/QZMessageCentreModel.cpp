/*
 * Turns category changes and scrolling into page requests and merges the answers into one message
 * list. Choosing a category changes only the selection and calls the unread-counts handler; the
 * list changes later, when a request sent by reqMessageInfo reaches messagesCallBack. The selected
 * row, the list's length and the category the list was filled for decide whether an answer still
 * fits and how it is merged. The scrolling state runs apart from this, on a one-shot timer that
 * bounds changes restart.
 */
#include "shell/messages/QZMessageCentreModel.h"

#include "platform/QZScheduler.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"

#include <QVariantMap>

namespace qz {

namespace {

// Sending and isLoading must use the same channel, or a running page request would not be seen.
const QString kMessagePageChannel = QStringLiteral("messagePage");
// Keys of the request's context. A missing key would read as 0, which means the first category or
// the first page.
constexpr char kMessagePageCategory[] = "category";
constexpr char kMessagePageOffset[] = "offset";

} // namespace

QZMessageCentreModel::QZMessageCentreModel(QZSocketManager *sockets, QObject *parent)
    : QObject(parent), m_sockets(sockets)
{}

QZMessageCentreModel::~QZMessageCentreModel()
{
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

// The index is the category row, so the order must agree with categoryImageNames, typeForRow and
// kRiskCategory.
const QStringList &QZMessageCentreModel::categoryNames()
{
    static const QStringList names = {QStringLiteral("系统公告"), QStringLiteral("我的消息"),
                                      QStringLiteral("交易提醒"), QStringLiteral("股价预警"),
                                      QStringLiteral("风险提示")};
    return names;
}

const QStringList &QZMessageCentreModel::categoryImageNames()
{
    static const QStringList names = {QStringLiteral("SystemNociteIcon"),
                                      QStringLiteral("messageIcon"), QStringLiteral("tradeTipIcon"),
                                      QStringLiteral("stockTipIcon"),
                                      QStringLiteral("riskWarningIcon")};
    return names;
}

// Row and type differ: row 2 asks for 6 and row 3 for 5. Row -1 or 5 falls back to 1, the same as
// row 0.
qint32 QZMessageCentreModel::typeForRow(qint64 row)
{
    static constexpr qint32 types[kCategoryCount] = {1, 2, 6, 5, 7};
    return row >= 0 && row < kCategoryCount ? types[row] : 1;
}

// Neither clears the list nor asks for a page itself. Choosing the current row again keeps the
// selected message and asks for no counts.
bool QZMessageCentreModel::selectCategory(qint64 row)
{
    if (row == m_leftSelRow)
        return false;
    m_leftSelRow = row;
    m_rightSelRow = -1;
    // The server marks messages read as it sends their page: the counts
    // asked now come before that, so they are asked again after the page.
    m_countsAfterFirstPage = true;
    if (m_msgBlock)
        m_msgBlock();
    return true;
}

double QZMessageCentreModel::bottomBarHeight() const
{
    return showsBottomBar() ? kBottomBarHeight : 0;
}

bool QZMessageCentreModel::hasUnread(qint64 row) const
{
    // The counts may be fewer than the rows, or none before they are first set; a row without a
    // count shows no dot.
    return row >= 0 && row < m_redDots.size() && m_redDots.at(row) >= 1;
}

void QZMessageCentreModel::refreshCurrentTabMessageInfo(bool isNeedBlock)
{
    m_isNeedBlock = isNeedBlock;
    reqMessageInfo(0);
}

// The offset counts messages, not pages: 0 asks for the first 100, 100 for those after them.
void QZMessageCentreModel::reqMessageInfo(qint64 offset)
{
    MsgRecordListRequest request;
    request.set_offset(qint32(offset));
    request.set_limit(kPageLimit);
    request.set_type(typeForRow(m_leftSelRow));
    Request::Options options;
    options.channel = kMessagePageChannel;
    options.context = QVariantMap{{QLatin1String(kMessagePageCategory), m_leftSelRow},
                                  {QLatin1String(kMessagePageOffset), offset}};
    options.sockets = m_sockets;
    Request::send<MsgRecordListResponse>(
        this, Request::Connection::Platform, MsgRecordListRequestMsgType, &request,
        [this](const MsgRecordListResponse &answer, const QVariant &context) {
            messagesCallBack(answer, context);
        },
        std::move(options));
}

bool QZMessageCentreModel::isLoading() const
{
    return Request::isPending(this, kMessagePageChannel);
}

void QZMessageCentreModel::messagesCallBack(const MsgRecordListResponse &answer,
                                            const QVariant &context)
{
    const QVariantMap asked = context.toMap();
    const qint64 offset = asked.value(QLatin1String(kMessagePageOffset)).toLongLong();
    // A page of another category, or one that no longer follows the list.
    if (asked.value(QLatin1String(kMessagePageCategory)).toLongLong() != m_leftSelRow)
        return;
    // An answer for offset 100 fits only while the list holds exactly 100 messages; otherwise
    // appending it would leave a gap or repeat messages. Offset 0 is a reload and fits any length.
    if (offset != 0 && offset != m_offset)
        return;
    QList<InternalMsg> page(answer.data().cbegin(), answer.data().cend());
    if (offset == 0) {
        // A reload of the category shown (the counts' every minute) keeps
        // the older pages the member scrolled in: those after the fresh
        // page's last message.
        if (m_listCategory == m_leftSelRow && page.size() >= kPageLimit) {
            // Messages are matched by their serialized bytes. With 250 held and 2 new ones, the
            // fresh page ends with old message 97, so the 152 from index 98 on are appended,
            // making 252. Without a match only the fresh page stays.
            const std::string last = page.constLast().SerializeAsString();
            for (qsizetype i = 0; i < m_messages.size(); ++i) {
                if (m_messages.at(i).SerializeAsString() == last) {
                    page.append(m_messages.mid(i + 1));
                    break;
                }
            }
        }
        m_messages = std::move(page);
        m_rightSelRow = -1;
        // Compared before m_listCategory is updated below, and kept true until takeListReplaced
        // reads it, even if a reload comes in between.
        m_listReplaced = m_listReplaced || m_listCategory != m_leftSelRow;
    } else {
        m_messages.append(page);
    }
    m_offset = m_messages.size();
    m_listCategory = m_leftSelRow;
    // While hidden, the two flags below stay set, so a later page that arrives with the window
    // showing still asks for the counts. Without a probe the window counts as visible.
    if (m_isVisible && !m_isVisible())
        return;
    if (m_messagesChanged)
        m_messagesChanged();
    // A later page the member pulled in is read as well.
    const bool readMore = offset != 0 && answer.data_size() > 0;
    if (m_isNeedBlock || readMore || (offset == 0 && m_countsAfterFirstPage)) {
        // Cleared before the call, as the counts' answer reloads the list: a flag left set would
        // ask for counts after every reload, and clearing it afterwards could wipe one set during
        // the call.
        m_isNeedBlock = false;
        m_countsAfterFirstPage = false;
        if (m_msgBlock)
            m_msgBlock();
    }
}

double QZMessageCentreModel::messageRowHeight(double contentHeight)
{
    return contentHeight + kMessageRowPadding;
}

std::optional<QZStockItem> QZMessageCentreModel::stockForRow(qint64 row) const
{
    // The row may be stale or -1 for no selection. Code and data type must both be non-blank; the
    // name may be empty.
    if (row < 0 || row >= m_messages.size())
        return std::nullopt;
    const InternalMsg &message = m_messages.at(row);
    if (!message.has_attribute())
        return std::nullopt;
    const MsgAttribute &attribute = message.attribute();
    const QString code = QString::fromStdString(attribute.stockcode()).trimmed();
    const QString dataType = QString::fromStdString(attribute.datatype()).trimmed();
    if (code.isEmpty() || dataType.isEmpty())
        return std::nullopt;
    return QZStockItem::itemWithCode(code, QString::fromStdString(attribute.stockname()), dataType);
}

void QZMessageCentreModel::scrollViewDidScroll(double y, double documentHeight,
                                               double visibleHeight)
{
    // With a list of 1000 and a view of 400 the end is at y = 600. The first call at 610 asks for
    // a page; 620 does not, until y has been back at 600 or less. A pull begun during loading is
    // used up without a request.
    const double overshoot = y - (documentHeight - visibleHeight);
    if (overshoot > 0 && !m_isBouncesing && !isLoading())
        reqMessageInfo(m_offset);
    m_isBouncesing = y < 0 || overshoot > 0;
}

void QZMessageCentreModel::clipViewBoundsDidChange()
{
    // Only the first change of a burst reports a start; later ones just restart the timer. Changes
    // at 0, 100 and 300 ms end the scrolling at 700 ms.
    if (!m_scrollTimer || !m_scrollTimer->isValid()) {
        m_scrolling = true;
        if (m_scrollingChanged)
            m_scrollingChanged();
    } else {
        m_scrollTimer->invalidate();
    }
    QPointer<QZMessageCentreModel> self(this);
    m_scrollTimer = QZScheduler::shared()->scheduleTimer(kScrollQuietMs, false, [self] {
        if (self)
            self->endScrolling();
    });
}

void QZMessageCentreModel::endScrolling()
{
    // Timer and flag are reset before the handler runs, so it sees the scrolling as ended.
    m_scrollTimer.reset();
    m_scrolling = false;
    if (m_scrollingChanged)
        m_scrollingChanged();
}

} // namespace qz
