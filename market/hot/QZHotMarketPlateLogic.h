#pragma once

#include "uikit/ScreenLifetime.h"

#include "BlockFundFlowMessages.pb.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

class QZSocketManager;

// The hot blocks tile without its widgets: the six most popular industry
// (tab 0) or concept (tab 1) blocks of a market, one request channel per
// tab. An answer fills the cells only under its own tab and only with six
// blocks or more; its tab's list is replaced either way. Market type 0 Hong
// Kong, 1 A-shares, 2 US. Main thread only.
class QZHotMarketPlateLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCellCount = 6;

    explicit QZHotMarketPlateLogic(qint64 marketType, QObject *parent = nullptr);

    qint64 marketType() const { return m_marketType; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    qint64 curentIndex = 0;
    // The request of the current tab.
    void requestBlockData();
    void selectTab(qint64 index);

    // The request number and data type of a tab; the type is empty for
    // another market type.
    static qint32 requestNumber(qint64 tab) { return tab == 0 ? 10036 : 10035; }
    QString dataType(qint64 tab) const;

    const QList<HqBlockPopularDataVo> &industryDataArrM() const { return m_lists[0]; }
    const QList<HqBlockPopularDataVo> &conceptDataArrM() const { return m_lists[1]; }
    // What cell i shows; nothing before the first full answer.
    const std::optional<HqBlockPopularDataVo> &cellModel(int i) const { return m_cells.at(size_t(i)); }

    // Where a block or the more-button leads.
    struct Jump
    {
        qint64 firstMenu;
        qint64 secondMenu;
        QVariantMap thirdMenu;
    };
    struct Reload
    {
        qint64 listCode;
        QString sortKey;
        qint64 direction;
    };
    // Nothing for another market type.
    std::optional<Jump> blockJump(const HqBlockPopularDataVo &block) const;
    std::optional<Reload> moreReload() const;
    Jump moreJump() const;

Q_SIGNALS:
    // The cells' models changed.
    void cellsChanged();

private:
    void take(qint64 tab, const HqPublicQueryBlockPopularResponse &answer);

    qint64 m_marketType;
    std::array<QList<HqBlockPopularDataVo>, 2> m_lists;
    std::array<std::optional<HqBlockPopularDataVo>, kCellCount> m_cells;
    QZSocketManager *m_sockets = nullptr;
    qz::ScreenLifetime m_lifetime{this};
};

// The texts and colour keys of a block cell.
namespace qz::hotplate {

// "+1.50%" above 0, else "-0.80%" / "0.00%".
QString blockChangeText(const QString &change);
// "12.30 +10.01%" when the stock rose, else "12.30 -1.00%".
QString stockLineText(const QString &lastPrice, const QString &change);
// Rise, stop or fall by sign; nullptr for a text that is no number (the
// colour stays as it was).
const char *restingColorKey(const QString &change);
// The hover background by sign; a text that is no number counts as 0.
const char *hoverBackgroundKey(const QString &change);

} // namespace qz::hotplate
