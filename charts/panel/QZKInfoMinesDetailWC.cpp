#include "charts/panel/QZKInfoMinesDetailWC.h"

#include "common/QZAppSettings.h"
#include "common/QZColorHexString.h"
#include "uikit/views/QZScroller.h"
#include "uikit/web/QZWebEngineModule.h"
#include "uikit/web/QZWebEngineStart.h"
#include "uikit/web/QZWebEngineViews.h"
#include "uikit/web/QZWebNavigation.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace qz {

// One row per bulletin: the headline over its date, the selected row in its
// own colour.
class QZInfoMineNewsList : public QWidget
{
public:
    explicit QZInfoMineNewsList(QZKInfoMinesDetailWC *owner) : m_owner(owner)
    {
        setObjectName(QStringLiteral("tableView"));
        setAutoFillBackground(false);
    }

    void reloadData()
    {
        setFixedHeight(std::max(1, int(m_owner->model().rowCount() * QZKInfoMinesDetailWC::kRowHeight)));
        update();
    }
    QRect rectOfRow(qint64 row) const
    {
        const int h = int(QZKInfoMinesDetailWC::kRowHeight);
        return QRect(0, int(row) * h, width(), h);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QZKInfoMinesDetailModel &model = m_owner->model();
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        titleFont.setPixelSize(14);
        QFont dateFont = titleFont;
        dateFont.setPixelSize(12);
        const QColor divider = QZColorHexString::colorWithHexString(QStringLiteral("#EEF0F3"));
        for (qint64 row = 0; row < model.rowCount(); ++row) {
            const QRect r = rectOfRow(row);
            if (row == model.selectRow())
                painter.fillRect(r, QZColorHexString::colorWithHexString(QLatin1String(QZKInfoMinesDetailWC::kSelBgColor)));
            painter.setPen(QZColorHexString::colorWithHexString(QStringLiteral("#181818")));
            painter.setFont(titleFont);
            const QRectF title = QRectF(r).adjusted(12, 8, -12, -26);
            painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(titleFont).elidedText(model.title(row), Qt::ElideRight, title.width()));
            painter.setPen(QZColorHexString::colorWithHexString(QStringLiteral("#999999")));
            painter.setFont(dateFont);
            painter.drawText(QRectF(r).adjusted(12, 34, -12, -8), Qt::AlignLeft | Qt::AlignVCenter,
                             model.dateText(row));
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), divider);
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const qint64 row = qint64(event->position().y() / QZKInfoMinesDetailWC::kRowHeight);
        m_owner->tableViewSelectionDidChange(row);
        event->accept();
    }

private:
    QZKInfoMinesDetailWC *m_owner;
};

} // namespace qz

QZKInfoMinesDetailWC::QZKInfoMinesDetailWC(QObject *parent)
    : QObject(parent)
    , m_window(new QWidget(nullptr, Qt::Tool))
    , m_quoteReportHost(QZAppSettings::value(QStringLiteral("http/quoteReportHost")))
{
    m_window->setObjectName(QStringLiteral("QZKInfoMinesDetailWC"));
    m_window->setWindowTitle(QStringLiteral("公告"));
    m_window->resize(900, 600);
    QPalette white = m_window->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_window->setPalette(white);
    m_window->setAutoFillBackground(true);

    auto *layout = new QHBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scrollView = new QScrollArea(m_window);
    QZScroller::install(m_scrollView);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setFixedWidth(280);
    m_scrollView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tableView = new qz::QZInfoMineNewsList(this);
    m_scrollView->setWidget(m_tableView);
    layout->addWidget(m_scrollView);

    m_lineView = new QWidget(m_window);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    m_lineView->setFixedWidth(1);
    m_lineView->setAutoFillBackground(true);
    QPalette line = m_lineView->palette();
    line.setColor(QPalette::Window, QZColorHexString::colorWithHexString(QStringLiteral("#D8D8D8")));
    m_lineView->setPalette(line);
    layout->addWidget(m_lineView);

    m_rightBgView = new QWidget(m_window);
    m_rightBgView->setObjectName(QStringLiteral("rightBgView"));
    auto *right = new QVBoxLayout(m_rightBgView);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    m_rTopLine1 = new QWidget(m_rightBgView);
    m_rTopLine1->setObjectName(QStringLiteral("rTopLine1"));
    m_rTopLine1->setFixedHeight(1);
    m_rTopLine1->setAutoFillBackground(true);
    QPalette top = m_rTopLine1->palette();
    top.setColor(QPalette::Window, QZColorHexString::colorWithHexString(QStringLiteral("#EEF0F3")));
    m_rTopLine1->setPalette(top);
    right->addWidget(m_rTopLine1);
    right->addStretch(1);
    layout->addWidget(m_rightBgView, 1);
}

QZKInfoMinesDetailWC::~QZKInfoMinesDetailWC()
{
    delete m_window.data();
}

QWidget *QZKInfoMinesDetailWC::tableView() const
{
    return m_tableView;
}

// The view's page asks both at each navigation.
void QZKInfoMinesDetailWC::setQuoteReportHost(const QString &host)
{
    m_quoteReportHost = host;
}

void QZKInfoMinesDetailWC::setBrowserOpener(std::function<bool(const QUrl &url)> opener)
{
    m_browserOpener = std::move(opener);
}

void QZKInfoMinesDetailWC::showWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void QZKInfoMinesDetailWC::infoMinesDetai(const KLineChartRecordEntity &record, qint64 type, qint64 index)
{
    const std::optional<qint64> select = m_model.infoMinesDetai(record, type, index);
    m_tableView->reloadData();
    if (select)
        tableViewSelectionDidChange(*select);
}

void QZKInfoMinesDetailWC::tableViewSelectionDidChange(qint64 row)
{
    const auto selection = m_model.selectionDidChange(row);
    if (!selection)
        return;
    m_tableView->update();
    m_scrollView->ensureVisible(0, int((double(row) + 0.5) * kRowHeight), 0, int(kRowHeight));
    if (!selection->page.isEmpty())
        setMainFrameURL(selection->page);
}

void QZKInfoMinesDetailWC::makeWebView()
{
    if (m_webView || m_engineProblem)
        return;
    auto *right = static_cast<QVBoxLayout *>(m_rightBgView->layout());
    if (const QString problem = qz::QZWebEngineStart::prepare(); !problem.isEmpty()) {
        m_engineProblem = qz::QZWebEngineStart::makeProblemView(problem, m_rightBgView);
        delete right->takeAt(1);
        right->addWidget(m_engineProblem, 1);
        m_engineProblem->show();
        return;
    }
    const QPointer<QZKInfoMinesDetailWC> self(this);
    m_content = qz::QZWebEngineModule::loaded()->makeView(m_rightBgView, [self](const QUrl &url, bool isMainFrame) {
        return self && qz::QZWebNavigation::allow(url, isMainFrame, self->m_quoteReportHost, self->m_browserOpener);
    });
    m_webView = m_content->widget();
    m_webView->setObjectName(QStringLiteral("webView"));
    // In place of the stretch under the top line.
    delete right->takeAt(1);
    right->addWidget(m_webView, 1);
}

void QZKInfoMinesDetailWC::setMainFrameURL(const QUrl &page)
{
    m_loadedPage = page;
    if (m_pageLoader) {
        m_pageLoader(page);
        return;
    }
    makeWebView();
    if (m_content)
        m_content->load(page);
}
