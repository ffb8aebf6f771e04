#include "sandbox/SandboxMessageService.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMembers.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>

namespace {

struct SandboxAlertSecurity
{
    const char *code;
    const char *name;
    const char *dataType;
    const char *price;
    const char *target;
};

// A Hong Kong stock, a US stock, an A-share and an index, in turn.
constexpr std::array<SandboxAlertSecurity, 4> kSandboxAlertSecurities = {{
    {"00700.HK", "腾讯控股", "10000", "312.400", "310.000"},
    {"AAPL", "苹果", "20000", "189.250", "188.000"},
    {"600519.SH", "贵州茅台", "30000", "1738.00", "1735.00"},
    {"HSI.HK", "恒生指数", "10001", "17120.35", "17100.00"},
}};

constexpr std::array<const char *, 6> kSandboxNotices = {
    "系统将于本周六 02:00 至 06:00 进行升级维护，期间交易与行情服务暂停。",
    "港股通额度查询功能已上线，欢迎在行情页使用。",
    "美股盘前盘后行情已全面开放，请在个股详情页查看。",
    "为保障账户安全，请定期修改登录密码。",
    "圣诞节假期港股休市安排：12 月 25 日、26 日休市。",
    "新版本客户端已发布，新增消息中心与股价预警快捷交易。",
};

constexpr std::array<const char *, 3> kSandboxRisks = {
    "您持有的证券近期波动较大，请注意投资风险，合理控制仓位。",
    "牛熊证临近收回价时可能被提前收回，请留意相关风险。",
    "融资账户维持担保比例偏低，请及时补充保证金，以免被强制平仓。",
};

// Newest first, 37 minutes apart, from a fixed moment.
QString sandboxMessageTime(int type, int index)
{
    const QDateTime newest(QDate(2026, 12, 17), QTime(9, 30),
                           QTimeZone(8 * 3600));
    return newest.addSecs(-qint64(index) * 37 * 60 - type * 60)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString sandboxReadKey(const QString &qzNo, int type)
{
    return qzNo + QLatin1Char('/') + QString::number(type);
}

} // namespace

SandboxMessageService::SandboxMessageService(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_members(members)
{}

SandboxMessageService *SandboxMessageService::install(SandboxBroker *broker,
                                                      SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    if (SandboxMessageService *service = of(broker))
        return service;
    auto *service = new SandboxMessageService(broker, members);
    const QPointer<SandboxMessageService> held(service);
    broker->setRequestHandler(SandboxChannel::Platform, kMessageListRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerPage(r, a);
                              });
    return service;
}

SandboxMessageService *SandboxMessageService::of(const SandboxBroker *broker)
{
    return broker
               ? broker->findChild<SandboxMessageService *>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

const QList<int> &SandboxMessageService::categoryTypes()
{
    static const QList<int> types = {1, 2, 6, 5, 7};
    return types;
}

int SandboxMessageService::messageCount(int type)
{
    switch (type) {
    case 1:
        return 12;
    case 2:
        return 6;
    case 6:
        return 8;
    case 5:
        return 130;
    case 7:
        return 5;
    default:
        return 0;
    }
}

InternalMsg SandboxMessageService::message(int type, int index)
{
    InternalMsg message;
    message.set_publishtime(sandboxMessageTime(type, index).toStdString());
    QString title;
    QString content;
    switch (type) {
    case 1:
        title = QStringLiteral("系统公告");
        content = QString::fromUtf8(kSandboxNotices[size_t(index) % kSandboxNotices.size()]);
        break;
    case 2:
        title = QStringLiteral("我的消息");
        content = QStringLiteral("您的港股账户已于今日完成入金 %1.00 港元，可用于交易。")
                      .arg(10000 + index * 2500);
        break;
    case 6: {
        const SandboxAlertSecurity &s = kSandboxAlertSecurities[size_t(index % 2)];
        title = QStringLiteral("成交提醒");
        content = QStringLiteral("您的委托 %1 %2(%3) %4股 @ %5 已全部成交。")
                      .arg(index % 2 == 0 ? QStringLiteral("买入") : QStringLiteral("卖出"),
                           QString::fromUtf8(s.name), QString::fromUtf8(s.code))
                      .arg((index + 1) * 100)
                      .arg(QString::fromUtf8(s.price));
        break;
    }
    case 5: {
        const SandboxAlertSecurity &s =
            kSandboxAlertSecurities[size_t(index) % kSandboxAlertSecurities.size()];
        title = QStringLiteral("股价预警");
        content = QStringLiteral("%1(%2) 最新价 %3，已升至您设置的预警价 %4，请留意行情变化。")
                      .arg(QString::fromUtf8(s.name), QString::fromUtf8(s.code),
                           QString::fromUtf8(s.price), QString::fromUtf8(s.target));
        MsgAttribute *attribute = message.mutable_attribute();
        attribute->set_stockcode(s.code);
        attribute->set_stockname(s.name);
        attribute->set_datatype(s.dataType);
        break;
    }
    case 7:
        title = QStringLiteral("风险提示");
        content = QString::fromUtf8(kSandboxRisks[size_t(index) % kSandboxRisks.size()]);
        break;
    default:
        break;
    }
    message.set_title(title.toStdString());
    message.set_content(content.toStdString());
    return message;
}

void SandboxMessageService::answerPage(const PBRequest &request, PBResponse *response)
{
    std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MsgRecordListRequest asked;
    if (request.has_payload() && !request.payload().UnpackTo(&asked)) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("请求参数错误");
        return;
    }
    const int type = asked.type();
    const int total = messageCount(type);
    const int offset = qBound(0, asked.offset(), total);
    const int end = qMin(total, offset + qBound(0, asked.limit(), kMaxLimit));
    MsgRecordListResponse page;
    for (int i = offset; i < end; ++i)
        *page.add_data() = message(type, i);

    // The unread messages of a category follow those already read from its
    // start; the page reads those it holds.
    const qsizetype category = categoryTypes().indexOf(type);
    if (category >= 0 && end > offset) {
        const QString key = sandboxReadKey(member->qzNo, type);
        const int readUpTo = m_readUpTo.value(key);
        int &unread = member->unreadCounts[size_t(category)];
        const int newlyRead = qMax(0, qMin(end, readUpTo + unread) - qMax(offset, readUpTo));
        if (offset <= readUpTo)
            m_readUpTo.insert(key, qMax(readUpTo, end));
        if (newlyRead > 0 && m_members) {
            unread -= newlyRead;
            m_members->updateMember(*member);
        }
    }
    SandboxBroker::answerOk(response, kMessageListResponse, page);
}
