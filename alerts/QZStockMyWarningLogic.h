#pragma once

#include "alerts/QZWarningStockInfoQuery.h"

#include "AlertCondOrderMessages.pb.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QZSocketManager;

// One row of the member's alert list.
struct MyWarningListModel
{
    StockRemindVo vo;
    bool isSelected = false;
    bool isEdit = false;
    double cellHeight = 28.0;
    QString price;     // last price, once the editor asked for it
    QString editValue; // typed into the editor
    QString refusal;   // why Done did not take editValue
    // The editor's working copy: what Done sends.
    StockRemindVo working;
};

namespace qz {

// The alert list without its widgets: rows from request 105, selection and
// the batch buttons, inline edit, and modify (112) and delete (106). A
// refused or unanswered modify fetches the list again so the rows show what
// the server keeps.
class StockMyWarningLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr double kClosedHeight = 28.0;
    static constexpr double kEditHeight = 56.0;

    explicit StockMyWarningLogic(QObject *parent = nullptr);
    ~StockMyWarningLogic() override;

    void setSocketManager(QZSocketManager *sockets)
    {
        m_sockets = sockets;
        m_quote.setSockets(sockets);
    }

    static bool checkInputString(const QString &text);
    // The unit of a price alert: from the market of the data type ("点" for
    // an index or index future), the exchange letters when it is empty.
    static QString unitFor(const StockRemindVo &vo);
    static QString factorText(const StockRemindVo &vo);
    static QString statusText(const StockRemindVo &vo);
    // Why a typed value cannot be the alert's (the last price given), empty
    // when it can.
    static QString refusalFor(const StockRemindVo &vo, const QString &price, const QString &text);
    // The stock column: the code and the name, the code once when the name
    // is none or the code.
    static QString stockText(const StockRemindVo &vo);

    void requestMyWarningList();
    // A list answer: every row anew, in answer order.
    void showList(const StockRemindListResponse &answer);

    const QList<MyWarningListModel> &rows() const { return m_rows; }

    // Selection and the batch buttons.
    void setRowSelected(int row, bool on);
    void selectAll(bool on);
    bool batchEnabled() const { return m_batchEnabled; }
    QString batchTitle() const { return m_batchTitle; }
    bool allSelected() const { return m_allSelected; }
    void batchSwitch();
    void batchDelete();
    void deleteRow(int row);

    // Inline edit.
    void toggleEdit(int row);
    void setRowPrice(const QString &stockCode, const QString &price);
    // The detail answer of an open editor's stock.
    void quoteAnswered(const QVariantMap &record);
    void editTextChanged(int row, const QString &text);
    void editSwitch(int row, bool on);
    void editDone(int row);
    void editCancel(int row);

    // The ids of one request 112 or 106 of the rows given.
    void editMyStockWarning(const QList<MyWarningListModel> &models, bool needUpdate, bool turnOnState);
    void deleteMywarningList(const QStringList &ids);

Q_SIGNALS:
    void rowsChanged();
    // The editor of a row opened: its quote is asked for.
    void quoteWanted(const QString &stockCode, const QString &dataType);

private:
    void selectSomeStockWarning();
    void resetHeader();
    // Done keeps the working copy and sends it; Cancel drops it.
    void closeEditor(int row, bool keep);
    void notifyChanged();

    QList<MyWarningListModel> m_rows;
    QZSocketManager *m_sockets = nullptr;
    WarningStockInfoQuery m_quote;
    bool m_batchEnabled = false;
    bool m_allSelected = false;
    QString m_batchTitle = QStringLiteral("关闭预警");
};

} // namespace qz
