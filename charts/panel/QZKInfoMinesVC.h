#pragma once

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/panel/QZKInfoMinesTipsModel.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qz {
class QZKInfoMinesSummaryView;
class QZKInfoMinesBulletinTable;
} // namespace qz

// The info-mine pop-over's content: the summary of a bar's financial reports
// and dividends (view()), or the list of its bulletins (bulletinBgView(),
// holding bulletinTable()). Only the one of the kind shown is visible; the
// controller itself is the pop-over's content view and takes its size.
class QZKInfoMinesVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kWidth = 296;

    explicit QZKInfoMinesVC(QWidget *parent = nullptr);
    ~QZKInfoMinesVC() override;

    // Fills the content for the bar and kind and sizes the controller to it.
    void infoMinesTips(const KLineChartRecordEntity &record, qint64 type);
    // Rebuilds the summary of the bar held.
    void addFinreportOrDividendMsg();

    const KLineChartRecordEntity &record() const { return m_record; }
    qint64 type() const { return m_type; }
    qint64 selectRow() const { return m_selectRow; }
    qint64 hoverRow() const { return m_hoverRow; }
    QColor txtColor() const { return m_txtColor; }
    QColor bgColor() const { return m_bgColor; }
    QFont textFont() const { return m_font; }

    QWidget *view() const;
    QWidget *bulletinBgView() const;
    QWidget *bulletinTable() const;
    // The summary's blocks as last built.
    const QList<qz::QZKInfoMinesTipsModel::Block> &blocks() const { return m_blocks; }

    // Run with the bar, the kind and the row when a bulletin row is clicked.
    using SelectedBlock = std::function<void(const KLineChartRecordEntity &record, qint64 type, qint64 row)>;
    void setSelectedBlock(SelectedBlock block) { m_selectedBlock = std::move(block); }

    // The table's input, also for tests.
    void setHoverRow(qint64 row);
    void tableViewSelectionDidChange(qint64 row);

private:
    friend class qz::QZKInfoMinesSummaryView;
    friend class qz::QZKInfoMinesBulletinTable;

    KLineChartRecordEntity m_record;
    qint64 m_type = 0;
    qint64 m_selectRow = -1;
    qint64 m_hoverRow = -1;
    QColor m_txtColor;
    QColor m_bgColor;
    QFont m_font;
    SelectedBlock m_selectedBlock;
    QList<qz::QZKInfoMinesTipsModel::Block> m_blocks;
    qz::QZKInfoMinesSummaryView *m_view = nullptr;
    QWidget *m_bulletinBgView = nullptr;
    qz::QZKInfoMinesBulletinTable *m_bulletinTable = nullptr;
};
