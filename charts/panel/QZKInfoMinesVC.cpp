/*
 * Shows one of two contents for a chart bar: a painted summary or a clickable bulletin list.
 * infoMinesTips stores the record and kind, then sizes the table or rebuilds the summary blocks,
 * and resizes the controller to match. The two inner widgets hold no data of their own: as friends
 * they paint from the controller's record, blocks, font and colours, so a change there needs an
 * update() on them. The table sends its mouse input back through setHoverRow and
 * tableViewSelectionDidChange, which keep the row state.
 */
#include "charts/panel/QZKInfoMinesVC.h"

#include "common/QZColorHexString.h"
#include "uikit/QZFlipGeometry.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace qz {

namespace {

void infoMinesVCRoundedBackground(QPainter &painter, const QRectF &rect, const QColor &color)
{
    // Antialiasing stays on for whatever the painter draws after this.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.addRoundedRect(rect, 3, 3);
    painter.fillPath(path, color);
}

} // namespace

// The summary: blocks of labels painted from the controller's blocks.
class QZKInfoMinesSummaryView : public QWidget
{
public:
    explicit QZKInfoMinesSummaryView(QZKInfoMinesVC *owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("infoMinesSummary"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        infoMinesVCRoundedBackground(painter, rect(), m_owner->m_bgColor);
        painter.setFont(m_owner->m_font);
        const double h = height();
        for (const QZKInfoMinesTipsModel::Block &block : m_owner->m_blocks) {
            for (const QZKInfoMinesTipsModel::Label &label : block.labels) {
                // A label's frame is relative to its block: a label at (5, 2) in a block at (10,
                // 40) lies at (15, 42) before the conversion, which needs the widget's height.
                const QRectF frame = QZFlipGeometry::toQt(label.frame.translated(block.frame.topLeft()), h, false);
                painter.setPen(QZColorHexString::colorWithHexString(label.color));
                QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
                option.setWrapMode(label.wraps ? QTextOption::WrapAnywhere : QTextOption::NoWrap);
                // Wrapped text starts at the top of its frame; a single line is centred
                // vertically.
                if (label.wraps)
                    option.setAlignment(Qt::AlignLeft | Qt::AlignTop);
                painter.drawText(frame, label.text, option);
            }
        }
    }

private:
    QZKInfoMinesVC *m_owner;
};

// The bulletin list: rows of 20 from the top, the row under the mouse in the
// selection colour.
class QZKInfoMinesBulletinTable : public QWidget
{
public:
    // The owner is not the parent here: the table sits in the background widget, itself a child of
    // the owner, so the owner outlives both.
    explicit QZKInfoMinesBulletinTable(QZKInfoMinesVC *owner, QWidget *parent) : QWidget(parent), m_owner(owner)
    {
        setObjectName(QStringLiteral("bulletinTable"));
        // Without tracking, Qt sends moves only while a button is held and the hover would not
        // follow the mouse.
        setMouseTracking(true);
    }

    qint64 rowAt(QPointF point) const
    {
        // floor, not a plain cast: during a drag above the table y can be -0.5, which must give
        // row -1 and not 0. With rows of 20, y = 45 gives row 2.
        const qint64 row = qint64(std::floor(point.y() / QZKInfoMinesTipsModel::kBulletinRowHeight));
        return row >= 0 && row < QZKInfoMinesTipsModel::bulletinRows(m_owner->m_record) ? row : -1;
    }
    QRect rectOfRow(qint64 row) const
    {
        const int h = int(QZKInfoMinesTipsModel::kBulletinRowHeight);
        return QRect(0, int(row) * h, width(), h);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        infoMinesVCRoundedBackground(painter, rect(), m_owner->m_bgColor);
        painter.setFont(m_owner->m_font);
        const qsizetype rows = QZKInfoMinesTipsModel::bulletinRows(m_owner->m_record);
        for (qsizetype row = 0; row < rows; ++row) {
            // A hover row of -1 equals no row, so every row then gets the normal colour.
            painter.setPen(row == m_owner->m_hoverRow ? palette().color(QPalette::Highlight) : m_owner->m_txtColor);
            const QFontMetricsF metrics(m_owner->m_font);
            // The text is elided to the same width it is drawn in: 296 less 8 on each side leaves
            // 280.
            const QRectF text = QRectF(rectOfRow(row)).adjusted(8, 0, -8, 0);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(QZKInfoMinesTipsModel::bulletinRowText(m_owner->m_record, row),
                                                Qt::ElideRight, text.width()));
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override { m_owner->setHoverRow(rowAt(event->position())); }
    // No more moves arrive once the mouse is outside, so the highlight has to be cleared here.
    void leaveEvent(QEvent *) override { m_owner->setHoverRow(-1); }
    void mousePressEvent(QMouseEvent *event) override
    {
        const qint64 row = rowAt(event->position());
        if (row >= 0)
            m_owner->tableViewSelectionDidChange(row);
        event->accept();
    }

private:
    QZKInfoMinesVC *m_owner;
};

} // namespace qz

QZKInfoMinesVC::QZKInfoMinesVC(QWidget *parent)
    : QWidget(parent)
    , m_txtColor(QZColorHexString::colorWithHexString(QLatin1String(qz::QZKInfoMinesTipsModel::kTextColor)))
    , m_bgColor(QZColorHexString::colorWithHexString(QLatin1String(qz::QZKInfoMinesTipsModel::kBackgroundColor)))
    , m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont))
{
    setObjectName(QStringLiteral("infoMinesVc"));
    // Points of the layout are pixels here.
    m_font.setPixelSize(12);
    m_view = new qz::QZKInfoMinesSummaryView(this);
    m_bulletinBgView = new QWidget(this);
    m_bulletinBgView->setObjectName(QStringLiteral("bulletinBgView"));
    m_bulletinTable = new qz::QZKInfoMinesBulletinTable(this, m_bulletinBgView);
    resize(int(kWidth), 122);
}

QZKInfoMinesVC::~QZKInfoMinesVC() = default;

QWidget *QZKInfoMinesVC::view() const
{
    return m_view;
}

QWidget *QZKInfoMinesVC::bulletinBgView() const
{
    return m_bulletinBgView;
}

QWidget *QZKInfoMinesVC::bulletinTable() const
{
    return m_bulletinTable;
}

// Kind 1 selects the bulletins, any other value the summary. The record is stored first because
// both branches and both child widgets read it.
void QZKInfoMinesVC::infoMinesTips(const KLineChartRecordEntity &record, qint64 type)
{
    m_record = record;
    m_type = type;
    const bool bulletins = type == 1;
    if (bulletins) {
        const double height = qz::QZKInfoMinesTipsModel::bulletinHeight(record);
        m_bulletinBgView->setGeometry(0, 0, int(kWidth), int(height));
        // The rows from the top, the few points over at the bottom.
        m_bulletinTable->setGeometry(0, 0, int(kWidth), int(height));
        // Row numbers belong to the previous record; without the reset, a click on the same number
        // in the new list would count as already selected.
        m_selectRow = -1;
        m_hoverRow = -1;
        resize(int(kWidth), int(height));
        // With an equal number of rows the geometry may not change, so the repaint is asked for
        // explicitly.
        m_bulletinTable->update();
    } else {
        addFinreportOrDividendMsg();
    }
    m_view->setVisible(!bulletins);
    m_bulletinBgView->setVisible(bulletins);
}

void QZKInfoMinesVC::addFinreportOrDividendMsg()
{
    const QFontMetricsF metrics(m_font);
    double height = 0;
    // The text is measured with the font the summary paints with, so the frames computed by the
    // model fit what is drawn.
    m_blocks = qz::QZKInfoMinesTipsModel::addFinreportOrDividendMsg(
        m_record, kWidth, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); }, &height);
    // Rounded up so that a fraction does not cut off the last line: 121.2 becomes 122.
    m_view->setGeometry(0, 0, int(kWidth), int(std::ceil(height)));
    resize(int(kWidth), int(std::ceil(height)));
    m_view->update();
}

void QZKInfoMinesVC::setHoverRow(qint64 row)
{
    // Moves within one row cause no repaint.
    if (row == m_hoverRow)
        return;
    m_hoverRow = row;
    m_bulletinTable->update();
}

void QZKInfoMinesVC::tableViewSelectionDidChange(qint64 row)
{
    const qsizetype rows = qz::QZKInfoMinesTipsModel::bulletinRows(m_record);
    // The row already selected does not change the selection.
    if (row < 0 || row >= rows || m_selectRow >= rows || row == m_selectRow)
        return;
    // Stored before the callback runs, so selectRow() already gives the new row inside it.
    m_selectRow = row;
    if (m_selectedBlock)
        m_selectedBlock(m_record, m_type, row);
}
