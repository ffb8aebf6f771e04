#include "charts/panel/QZKInfoMinesTipsModel.h"

#include "charts/data/KLineChartRecordEntity.h"

#include "MessageNewsMessages.pb.h"

#include <cmath>

namespace qz {

namespace {

QString infoMinesTipsText(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

QZKInfoMinesTipsModel::Block QZKInfoMinesTipsModel::finreportView(const FinreportDataVo &report, double width)
{
    Block block;
    block.frame = QRectF(0, 0, width, kReportBlockHeight);
    const double growth = infoMinesTipsText(report.netprofitgrowthratio()).toDouble();
    block.labels.append({QStringLiteral("净利润增长率 %1%").arg(QString::number(growth, 'f', 2)),
                         QRectF(0, 0, width, kLabelHeight), QString::fromLatin1(kTextColor)});
    block.labels.append({QStringLiteral("每股收益 %1").arg(infoMinesTipsText(report.eps())),
                         QRectF(0, kLabelHeight + 2, width, kLabelHeight), QString::fromLatin1(kTextColor)});
    block.labels.append({QStringLiteral("财报: %1").arg(infoMinesTipsText(report.date())),
                         QRectF(0, 2 * (kLabelHeight + 2), width, kLabelHeight), QString::fromLatin1(kTitleColor)});
    return block;
}

QZKInfoMinesTipsModel::Block QZKInfoMinesTipsModel::dividendView(const DividendDataVo &dividend, double width,
                                                                 const TextWidth &textWidth)
{
    Block block;
    const QString message = infoMinesTipsText(dividend.message()).replace(QStringLiteral("<br>"), QStringLiteral(" "));
    const double oneLine = textWidth ? textWidth(message) : 0;
    const double height =
        oneLine > width - 2 && width > 0 ? std::ceil(oneLine / width) * kWrappedRowHeight : kLabelHeight;
    block.labels.append({message, QRectF(0, 0, width, height), QString::fromLatin1(kTextColor), true});
    const QRectF title(0, height + 2, width, kLabelHeight);
    block.labels.append(
        {QStringLiteral("权息: %1").arg(infoMinesTipsText(dividend.date())), title, QString::fromLatin1(kTitleColor)});
    block.frame = QRectF(0, 0, width, title.bottom());
    return block;
}

QList<QZKInfoMinesTipsModel::Block> QZKInfoMinesTipsModel::addFinreportOrDividendMsg(
    const KLineChartRecordEntity &record, double viewWidth, const TextWidth &textWidth, double *height)
{
    QList<Block> blocks;
    const double width = viewWidth - 12;
    double y = 6;
    // From the bottom up: the reports from the last to the first, then the
    // dividends the same way, so read from the top each kind is in order.
    const auto stack = [&](Block block, bool first) {
        block.frame.moveTo(6, y);
        y += block.frame.height();
        if (!first)
            y += 2;
        blocks.append(std::move(block));
    };
    for (qsizetype i = record.finReportArr.size() - 1; i >= 0; --i)
        if (record.finReportArr[i])
            stack(finreportView(*record.finReportArr[i], width), i == 0);
    if (!record.finReportArr.isEmpty() && !record.dividendtArr.isEmpty())
        y += 6;
    for (qsizetype i = record.dividendtArr.size() - 1; i >= 0; --i)
        if (record.dividendtArr[i])
            stack(dividendView(*record.dividendtArr[i], width, textWidth), i == 0);
    y += 6;
    if (height)
        *height = y;
    return blocks;
}

qsizetype QZKInfoMinesTipsModel::bulletinRows(const KLineChartRecordEntity &record)
{
    return std::min(record.bulletinArr.size(), kMaxBulletinRows);
}

QString QZKInfoMinesTipsModel::bulletinRowText(const KLineChartRecordEntity &record, qsizetype row)
{
    if (row < 0 || row >= bulletinRows(record))
        return QString();
    if (row == kMaxBulletinRows - 1 && record.bulletinArr.size() > kMaxBulletinRows)
        return QStringLiteral("......");
    const auto &bulletin = record.bulletinArr[row];
    if (!bulletin)
        return QString();
    return QStringLiteral("%1 %2").arg(infoMinesTipsText(bulletin->date()), infoMinesTipsText(bulletin->headline()));
}

double QZKInfoMinesTipsModel::bulletinHeight(const KLineChartRecordEntity &record)
{
    return double(bulletinRows(record)) * kBulletinRowHeight + 6;
}

} // namespace qz
