/*
 * Declares a dialog body that remembers the security it was opened for and shares one preference
 * store with its editor. The security's data type and the editor's current one are kept apart, as
 * switching tabs changes only the latter.
 */
#pragma once

#include "quote/detail/QZStockInfoFields.h"

#include <QVariantMap>
#include <QWidget>

class QButtonGroup;
class QZStckInfoConfigTable;

// The quote field configuration dialog's content: seven tabs across the top,
// one per kind of security, over the two-list field editor of the kind.
class QZStckInfoConfigVC : public QWidget
{
    Q_OBJECT

public:
    // Has to match the number of entries in tabKeys() and of the tab labels, which are indexed
    // together.
    static constexpr int kSegmentCount = 7;

    QZStckInfoConfigVC(const QString &dataType, qz::QZStockInfoFields::Store store = qz::QZStockInfoFields::preferenceStore(),
                       QWidget *parent = nullptr);

    const QString &dataType() const { return m_dataType; }
    // Changes only the remembered code; neither the tab nor the editor follows.
    void setDataType(const QString &dataType) { m_dataType = dataType; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }

    // Sets the dialog up for a security; always 0.
    int _getStockBaseInfoTypeWithMarket(qint64 marketType, qint64 stockType, const QString &dataType);
    static int isAnyOneBtn(const QString &dataType, bool isIndexType);
    void clickButtonAction(int segment);
    void selectTabAction();

    // The group's checked id, or -1 when no tab is checked.
    int selectedSegment() const;
    QButtonGroup *stockTabVC() const { return m_stockTabVC; }
    QZStckInfoConfigTable *stortVC() const { return m_stortVC; }
    const QVariantMap &dicStockInfo() const { return m_dicStockInfo; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpUI();
    // Only checks the tab's button; a number without a button is ignored.
    void selectSegment(int segment);
    static QList<int> idsOf(const QVariant &list);

    QString m_dataType;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QButtonGroup *m_stockTabVC = nullptr;
    QWidget *m_tabStrip = nullptr;
    QZStckInfoConfigTable *m_stortVC = nullptr;
    QVariantMap m_dicStockInfo;
    qz::QZStockInfoFields::Store m_store;
};
