/*
 * Holds the alert rows and turns user actions on them into server requests. An answer fills
 * m_rows; selection, edits and batch actions change those rows, and rowsChanged tells the page to
 * redraw. Each row keeps two copies of its alert: vo is what is shown and sent, working collects
 * the open editor's changes until Done or Cancel settles them. A successful modify or delete posts
 * the same notification this object observes, so the list is then fetched again.
 */
#include "alerts/QZStockMyWarningLogic.h"

#include "alerts/QZStockWarningSettingLogic.h"
#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace qz {

namespace {

QString myWarningText(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

StockMyWarningLogic::StockMyWarningLogic(QObject *parent)
    : QObject(parent), m_quote([this] { return this; }, [this](const QVariantMap &record) { quoteAnswered(record); })
{
    // The handler captures this, so the destructor has to remove the observer before the object is
    // gone.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QStringLiteral("KStockWarningPushNotification"), QVariant(),
        [this](const QZNotification &) { requestMyWarningList(); });
}

StockMyWarningLogic::~StockMyWarningLogic()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

bool StockMyWarningLogic::checkInputString(const QString &text)
{
    return StockWarningSettingLogic::checkInputString(text);
}

QString StockMyWarningLogic::unitFor(const StockRemindVo &vo)
{
    const QString dataType = myWarningText(vo.datatype());
    if (!dataType.isEmpty())
        return StockWarningSettingLogic::priceUnitFor(dataType);
    // The letters count only when the data type is empty: "K" gives 港币, "P" gives 美元, and other
    // letters or none give 人民币.
    const QString letters = myWarningText(vo.exchangetype());
    if (letters == QLatin1String("K"))
        return QStringLiteral("港币");
    if (letters == QLatin1String("P"))
        return QStringLiteral("美元");
    return QStringLiteral("人民币");
}

// The last % in the percent texts is literal: type 3 with value "5" reads 日涨幅超5%. Type 5 has no
// value to show, and an unknown type gives an empty text.
QString StockMyWarningLogic::factorText(const StockRemindVo &vo)
{
    const QString value = myWarningText(vo.remindvalue());
    switch (vo.remindtype()) {
    case 1:
        return QStringLiteral("股价上涨到%1%2").arg(value, unitFor(vo));
    case 2:
        return QStringLiteral("股价下跌到%1%2").arg(value, unitFor(vo));
    case 3:
        return QStringLiteral("日涨幅超%1%").arg(value);
    case 4:
        return QStringLiteral("日跌幅超%1%").arg(value);
    case 5:
        return QStringLiteral("公告提醒");
    case 6:
        return QStringLiteral("5分钟涨幅超%1%").arg(value);
    case 7:
        return QStringLiteral("5分钟跌幅超%1%").arg(value);
    case 8:
        return QStringLiteral("换手率超%1%").arg(value);
    default:
        return QString();
    }
}

QString StockMyWarningLogic::statusText(const StockRemindVo &vo)
{
    return vo.status() != 0 ? QStringLiteral("运行中") : QStringLiteral("已关闭");
}

void StockMyWarningLogic::requestMyWarningList()
{
    const StockRemindGetRequest message;
    Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("list");
    Request::send<StockRemindListResponse>(
        this, Request::Connection::Platform, StockRemindListRequestMsgType, &message,
        [this](const StockRemindListResponse &answer) { showList(answer); },
        std::move(options));
}

// Selection, open editors and typed text live in the rows, so a new answer drops them along with
// the old rows.
void StockMyWarningLogic::showList(const StockRemindListResponse &answer)
{
    m_rows.clear();
    for (const StockRemindVo &vo : answer.data()) {
        MyWarningListModel row;
        row.vo = vo;
        // The working copy starts equal to vo, so Done without a change sends the alert as it was.
        row.working = vo;
        m_rows.append(row);
    }
    notifyChanged();
}

void StockMyWarningLogic::setRowSelected(int row, bool on)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].isSelected = on;
    selectSomeStockWarning();
    notifyChanged();
}

// Works out the batch button from the selected rows. It offers 启动预警 only if all of them are
// closed: statuses 0 and 0 sum to 0 and give 启动预警, while 0 and 1 sum to 1 and give 关闭预警.
void StockMyWarningLogic::selectSomeStockWarning()
{
    int selected = 0;
    int statusSum = 0;
    for (const MyWarningListModel &r : std::as_const(m_rows)) {
        if (!r.isSelected)
            continue;
        ++selected;
        statusSum += r.vo.status();
    }
    m_batchEnabled = selected > 0;
    m_batchTitle = selected > 0 && statusSum == 0 ? QStringLiteral("启动预警") : QStringLiteral("关闭预警");
}

void StockMyWarningLogic::selectAll(bool on)
{
    m_allSelected = on;
    for (MyWarningListModel &r : m_rows)
        r.isSelected = on;
    m_batchEnabled = on;
    // Starts false for an empty list, which would otherwise count as all closed and offer 启动预警.
    bool allClosed = !m_rows.isEmpty();
    for (const MyWarningListModel &r : std::as_const(m_rows))
        allClosed = allClosed && r.vo.status() == 0;
    m_batchTitle = on && allClosed ? QStringLiteral("启动预警") : QStringLiteral("关闭预警");
    notifyChanged();
}

void StockMyWarningLogic::resetHeader()
{
    // Clearing the selection also puts the title back to 关闭预警 and notifies the page, so callers
    // must read the title and the selected rows first.
    selectAll(false);
}

void StockMyWarningLogic::batchSwitch()
{
    // The title doubles as the state that decides the direction, so the texts here and where it is
    // set must stay identical.
    const bool turnOn = m_batchTitle == QStringLiteral("启动预警");
    QList<MyWarningListModel> chosen;
    for (MyWarningListModel &r : m_rows) {
        if (!r.isSelected)
            continue;
        // The rows take the new status before the server answers. If the modify is refused or
        // fails, editMyStockWarning fetches the list to undo this.
        r.vo.set_status(turnOn ? 1 : 0);
        r.working.set_status(r.vo.status());
        chosen.append(r);
    }
    // chosen holds copies, so the reset that follows cannot change what is sent.
    editMyStockWarning(chosen, true, turnOn);
    resetHeader();
}

void StockMyWarningLogic::batchDelete()
{
    QStringList ids;
    for (const MyWarningListModel &r : std::as_const(m_rows)) {
        if (r.isSelected)
            ids.append(myWarningText(r.vo.id()));
    }
    // The rows stay in the list until the server confirms; only the selection is cleared now.
    deleteMywarningList(ids);
    resetHeader();
}

void StockMyWarningLogic::deleteRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].editValue.clear();
    deleteMywarningList({myWarningText(m_rows.at(row).vo.id())});
}

// With needUpdate, one status chosen by turnOnState goes out for all the models; without it, each
// model sends its own status and turnOnState is ignored. The value is taken from vo, so an edit
// must be copied there before this is called.
void StockMyWarningLogic::editMyStockWarning(const QList<MyWarningListModel> &models, bool needUpdate,
                                             bool turnOnState)
{
    if (models.isEmpty())
        return;
    StockRemindModifyRequest message;
    for (const MyWarningListModel &m : models) {
        StockRemindModifyParam *p = message.add_param();
        p->set_remindid(m.vo.id());
        p->set_remindvalue(m.vo.remindvalue());
        p->set_status(needUpdate ? (turnOnState ? "1" : "0") : std::to_string(m.vo.status()));
    }
    // A refusal or silence leaves rows the server does not keep: fetch them.
    Request::Options options;
    options.sockets = m_sockets;
    options.onFailure = [this](const RequestFailure &) { requestMyWarningList(); };
    Request::send<CommonBoolResponse>(
        this, Request::Connection::Platform, StockRemindModifyRequestMsgType, &message,
        [this](const CommonBoolResponse &answer) {
            // Success leads to a new fetch through the notification. A refusal fetches directly,
            // since the rows already show the change the server did not take.
            if (answer.success())
                QZNotificationCenter::defaultCenter()->post(
                    QStringLiteral("KStockWarningPushNotification"));
            else
                requestMyWarningList();
        },
        std::move(options));
}

void StockMyWarningLogic::deleteMywarningList(const QStringList &ids)
{
    StockRemindDelRequest message;
    QStringList sent;
    for (const QString &id : ids) {
        bool ok = false;
        // The request carries numeric ids, so text that is no number is left out: "12" and "x"
        // send only 12. If nothing remains, no request is made.
        const qint64 value = id.toLongLong(&ok);
        if (!ok)
            continue;
        message.add_remindids(value);
        sent.append(id);
    }
    if (sent.isEmpty())
        return;
    // Each answer removes the ids its own request carried.
    Request::Options options;
    options.sockets = m_sockets;
    // The ids keep their original text here, because the answer is matched against the rows' text
    // ids.
    options.context = sent;
    Request::send<CommonBoolResponse>(
        this, Request::Connection::Platform, StockRemindDeleteRequestMsgType, &message,
        [this](const CommonBoolResponse &answer, const QVariant &context) {
            // Nothing was removed in advance, so a refused delete leaves the rows as they are.
            if (!answer.success())
                return;
            const QStringList gone = context.toStringList();
            m_rows.removeIf([&gone](const MyWarningListModel &r) {
                return gone.contains(myWarningText(r.vo.id()));
            });
            // The rows disappear at once, without waiting for the list that the notification
            // brings.
            notifyChanged();
            QZNotificationCenter::defaultCenter()->post(
                QStringLiteral("KStockWarningPushNotification"));
        },
        std::move(options));
}

// Opens or folds a row's editor. Folding this way leaves the typed text and the working copy in
// the row, so they are there when it opens again; Done and Cancel go through closeEditor, which
// clears them.
void StockMyWarningLogic::toggleEdit(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    MyWarningListModel &r = m_rows[row];
    if (!r.isEdit) {
        r.isEdit = true;
        r.cellHeight = kEditHeight;
        const QString code = myWarningText(r.vo.stockcode());
        const QString dataType = myWarningText(r.vo.datatype());
        // A channel per stock: two editors of two stocks both get their price.
        m_quote.request(code, dataType, QStringLiteral("stockInfo:") + code);
        Q_EMIT quoteWanted(code, dataType);
    } else {
        r.isEdit = false;
        r.cellHeight = kClosedHeight;
    }
    notifyChanged();
}

// Several alerts on one stock can be open, and each gets the price. No rowsChanged is sent: the
// price is only used for checking, and a reload would replace the field the user may be typing in.
void StockMyWarningLogic::setRowPrice(const QString &stockCode, const QString &price)
{
    for (MyWarningListModel &r : m_rows) {
        if (r.isEdit && myWarningText(r.vo.stockcode()) == stockCode)
            r.price = price;
    }
}

void StockMyWarningLogic::quoteAnswered(const QVariantMap &record)
{
    const QString code = record.value(QStringLiteral("securityCode")).toString();
    if (record.isEmpty() || code.isEmpty())
        return;
    // The first row with this code is enough: it supplies the data type for parsing, and
    // setRowPrice then reaches the other rows of the stock. An answer for a stock no longer listed
    // is dropped.
    for (const MyWarningListModel &r : std::as_const(m_rows)) {
        if (myWarningText(r.vo.stockcode()) != code)
            continue;
        QZStockInfoEntity entity =
            QZStockInfoEntity::entityWithSotck(QZStockItem::itemWithCode(code, QString(), myWarningText(r.vo.datatype())));
        KLineCommon::parseStockInfo(record, &entity);
        setRowPrice(code, entity.price);
        return;
    }
}

QString StockMyWarningLogic::refusalFor(const StockRemindVo &vo, const QString &price,
                                        const QString &text)
{
    if (!checkInputString(text))
        return QStringLiteral("请输入大于0的整数或小数");
    const float value = text.toFloat();
    // A price not yet known counts as 0.
    const float last = price.toFloat();
    const QString lastText = price.isEmpty() ? QStringLiteral("0") : price;
    // Both price comparisons are strict. At a price of 10.5, type 1 takes 11 and type 2 takes 10,
    // but 10.5 is refused by both. With no price yet, type 1 takes any positive value and type 2
    // takes none.
    switch (vo.remindtype()) {
    case 1:
        return value > last ? QString() : QStringLiteral("输入值需要大于现价%1").arg(lastText);
    case 2:
        return last > value ? QString() : QStringLiteral("输入值需要小于现价%1").arg(lastText);
    default:
        return StockWarningSettingLogic::percentRefusal(int(vo.remindtype()), value);
    }
}

QString StockMyWarningLogic::stockText(const StockRemindVo &vo)
{
    const QString code = myWarningText(vo.stockcode());
    const QString name = myWarningText(vo.stockname()).trimmed();
    return name.isEmpty() || name == code ? code : QStringLiteral("%1 %2").arg(code, name);
}

// Sends no rowsChanged, because the page answers it by rebuilding the editors, and the field would
// be lost in the middle of typing.
void StockMyWarningLogic::editTextChanged(int row, const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    MyWarningListModel &r = m_rows[row];
    r.editValue = text;
    r.refusal.clear();
    // For type 2, a number that is refused puts vo's value back into the working copy. With a
    // price of 10 and an alert at 8, typing "1" is accepted and stored; going on to "12" is
    // refused and the working copy returns to 8.
    if (refusalFor(r.vo, r.price, text).isEmpty())
        r.working.set_remindvalue(text.toStdString());
    else if (r.vo.remindtype() == 2 && checkInputString(text))
        r.working.set_remindvalue(r.vo.remindvalue());
}

void StockMyWarningLogic::editSwitch(int row, bool on)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Only the working copy changes, so Cancel can still bring back the old status.
    m_rows[row].working.set_status(on ? 1 : 0);
}

void StockMyWarningLogic::editDone(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    MyWarningListModel &r = m_rows[row];
    // A typed value that cannot be kept is not dropped without a word: the
    // editor stays open and says why.
    if (!r.editValue.isEmpty() && r.vo.remindtype() != 5) {
        // Checked again and not taken from typing time, since the price may have arrived
        // meanwhile: for type 1, 11 passes while no price is known but is refused once the price
        // is 12.
        r.refusal = refusalFor(r.vo, r.price, r.editValue);
        if (!r.refusal.isEmpty()) {
            notifyChanged();
            return;
        }
    }
    closeEditor(row, true);
}

void StockMyWarningLogic::editCancel(int row)
{
    closeEditor(row, false);
}

void StockMyWarningLogic::closeEditor(int row, bool keep)
{
    if (row < 0 || row >= m_rows.size())
        return;
    MyWarningListModel &r = m_rows[row];
    r.cellHeight = kClosedHeight;
    r.isEdit = false;
    r.editValue.clear();
    r.refusal.clear();
    if (keep) {
        // vo must take the edit before the send, which reads vo. The row shows the new values at
        // once, and a refusal replaces them through a new fetch.
        r.vo = r.working;
        editMyStockWarning({r}, false, false);
    } else {
        r.working = r.vo;
    }
    notifyChanged();
}

void StockMyWarningLogic::notifyChanged()
{
    Q_EMIT rowsChanged();
}

} // namespace qz
