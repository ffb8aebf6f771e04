#pragma once

#include "session/records/QZMraketSocketModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>

#include <array>
#include <functional>
#include <optional>

class HqIndexSimpleDataListResponse;
class QZSocketManager;

// The older US hot page without its widgets: three US index slots (63's US
// list, then each panel's own quote) over six cards of leading blocks (40).
// Each list has its flag: set while its answer is awaited, and again when
// the page goes away. Main thread only.
class QZUSHotMarketLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSlots = 3;
    static constexpr int kCards = 6;

    struct IndexSlot
    {
        QString name;
        QString title;
        const char *color;
    };
    struct Quote
    {
        QString title;
        const char *color;
    };
    // The quote of a button; nullopt when the change reads as NaN. The
    // percent gets "%" unless it holds one.
    static std::optional<Quote> quoteTitle(const QString &change, const QString &percent, const QString &last);
    // The built-in index of each slot, before any answer.
    static QZStockItem builtInItem(int slot);

    using SetCurrentStock = std::function<void(const QZStockItem &)>;
    // Null sockets: the program's.
    QZUSHotMarketLogic(QZSocketManager *sockets, SetCurrentStock setCurrentStock, QObject *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    const IndexSlot &indexSlot(int slot) const { return m_slots.at(size_t(slot)); }
    const QList<QZStockItem> &indexDataArray() const { return m_items; }
    const std::optional<QZMraketSocketModel> &block(int card) const { return m_blocks.at(size_t(card)); }

    bool shouldReloadIndexList = true;
    bool shouldReloadModulesList = true;

    // Opens a stock on the container; may be unset.
    std::function<void(const QZStockItem &)> usHotMarketBlock;

    void refreshUSHoteStcokList();
    // The periodic refresh of the lists (the page then refreshes its panels
    // and cards).
    void updateStockListData();
    void viewWillDisappear();
    void requestUSIndexList();
    void requestModulesList();

    // A panel's quote snapshot of its stock; a quote of another code than the
    // slot's (a late one) is ignored.
    void takePanelQuote(int slot, const QString &code, const QString &name, const QString &change,
                        const QString &percent, const QString &last);
    // A slot's button: its item to the container. The Nasdaq slot hands
    // nothing on while it shows "QQQ", as its panel's double click.
    void buttonClicked(int slot);
    // A panel's double click with the stock it shows.
    void panelDoubleClicked(const QZStockItem &item);
    void cardRowClicked(const QZMraketSocketModel &row);

    // Test entries: answers as the path delivers them.
    void takeIndexAnswer(const HqIndexSimpleDataListResponse &answer);
    void takeBlockAnswer(const QList<QZMraketSocketModel> &blocks);

Q_SIGNALS:
    void indexesChanged();
    void slotChanged(int slot);
    void blockChanged(int card);

private:
    void setSlotQuote(int slot, const QString &name, const QString &change, const QString &percent,
                      const QString &last);

    QZSocketManager *m_sockets;
    SetCurrentStock m_setCurrentStock;
    std::array<IndexSlot, kSlots> m_slots;
    QList<QZStockItem> m_items;
    std::array<std::optional<QZMraketSocketModel>, kCards> m_blocks;
    qz::ScreenLifetime m_lifetime{this};
};
