#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <functional>

class DividendDataVo;
class FinreportDataVo;
struct KLineChartRecordEntity;

namespace qz {

// What the info-mine pop-over shows, in its own numbers (y up from the
// content's lower-left corner): the summary of a bar's financial reports and
// dividends as stacked blocks of labels, or the list of its bulletins.
class QZKInfoMinesTipsModel
{
public:
    static constexpr double kBulletinRowHeight = 20;
    static constexpr qsizetype kMaxBulletinRows = 6;
    static constexpr double kReportBlockHeight = 57;
    static constexpr double kLabelHeight = 17;
    static constexpr double kWrappedRowHeight = 16;
    static constexpr const char *kTextColor = "#181818";
    static constexpr const char *kBackgroundColor = "#F9F9F9";
    static constexpr const char *kTitleColor = "#666666";

    struct Label
    {
        QString text;
        QRectF frame; // in its block, y up
        QString color;
        bool wraps = false;
    };
    struct Block
    {
        QRectF frame; // in the summary, y up
        QList<Label> labels;
    };
    // One line of text at the pop-over's font, as wide as it draws.
    using TextWidth = std::function<double(const QString &text)>;

    // The summary of a bar: its dividends above its financial reports, each
    // kind in list order from the top; the height it takes comes back.
    static QList<Block> addFinreportOrDividendMsg(const KLineChartRecordEntity &record, double viewWidth,
                                                  const TextWidth &textWidth, double *height);
    static Block finreportView(const FinreportDataVo &report, double width);
    static Block dividendView(const DividendDataVo &dividend, double width, const TextWidth &textWidth);

    // The bulletin list: at most six rows, the sixth of a longer list "......".
    static qsizetype bulletinRows(const KLineChartRecordEntity &record);
    static QString bulletinRowText(const KLineChartRecordEntity &record, qsizetype row);
    static double bulletinHeight(const KLineChartRecordEntity &record);
};

} // namespace qz
