#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"

#include <QList>

#include <functional>
#include <optional>

// The list window's search box without its widgets: the results on show,
// the highlighted row moved by the arrow keys, and what Return, a click and
// the add/remove buttons do. Main thread only.
class QZListWinSearchLogic
{
public:
    struct Services
    {
        // The result pop-up with its rows, the first highlighted; closed.
        std::function<void(const QList<QZSearchStockData> &rows)> popUp;
        std::function<void()> popDown;
        // Highlights a row of the pop-up and scrolls it into view.
        std::function<void(int row)> highlight;
        // Empties the box and opens the stock on the main window's stock page,
        // bringing the main window forward.
        std::function<void(const QZStockItem &stock)> open;
        std::function<void(const QZStockItem &stock)> addStock;
        std::function<void(const QZStockItem &stock)> removeStock;
    };

    explicit QZListWinSearchLogic(Services services) : m_services(std::move(services)) {}

    const QList<QZSearchStockData> &results() const { return m_results; }
    int selectRow() const { return m_selectRow; }
    // The list's own selection moved (a row clicked or hovered there).
    void setSelectRow(int row) { m_selectRow = row; }

    void searchViewPopUpWindow(const QList<QZSearchStockData> &rows);
    void searchViewPopDownWindow();
    void searchViewMoveUpItem();
    void searchViewMoveDownItem();
    void searchViewEnterItem();
    void searchVcDidSelectedItem(const QZSearchStockData &row);
    void searchVcAddSelectedItem(const QZStockItem &stock);
    void searchVcRemoveSelectedItem(const QZStockItem &stock);

private:
    void moveTo(int row);
    void pick(const QZStockItem &stock);

    Services m_services;
    QList<QZSearchStockData> m_results;
    int m_selectRow = 0;
    std::optional<QZSearchStockData> m_enertItem;
};
