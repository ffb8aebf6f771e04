#pragma once

#include "charts/panel/QZKInfoMinesDetailModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QScrollArea;
class QWidget;

namespace qz {
class QZInfoMineNewsList;
class QZWebContent;
} // namespace qz

// The bulletin window of a bar: a tool window with the list of its bulletins
// on the left and the selected bulletin's page on the right. A page's links
// to the quote-report web host (https, that host exactly) open in the
// browser and the page stays; any other link loads here.
class QZKInfoMinesDetailWC : public QObject
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 60;
    static constexpr const char *kSelBgColor = "#D9E9FC";

    explicit QZKInfoMinesDetailWC(QObject *parent = nullptr);
    ~QZKInfoMinesDetailWC() override;

    QWidget *window() const { return m_window; }
    void showWindow();

    // Fills the window for the bar and selects the bulletin at the index,
    // which loads its page.
    void infoMinesDetai(const KLineChartRecordEntity &record, qint64 type, qint64 index);

    const qz::QZKInfoMinesDetailModel &model() const { return m_model; }
    qint64 selectRow() const { return m_model.selectRow(); }
    // The list's input, also for tests.
    void tableViewSelectionDidChange(qint64 row);
    QWidget *tableView() const;
    QWidget *lineView() const { return m_lineView; }
    QWidget *rTopLine1() const { return m_rTopLine1; }
    // The engine's view (a QWebEngineView), made with the first page; none
    // when the engine cannot start.
    QWidget *webView() const { return m_webView; }
    QWidget *engineProblemView() const { return m_engineProblem; }
    QUrl loadedPage() const { return m_loadedPage; }

    // The quote-report web host; the setting's when never set.
    QString quoteReportHost() const { return m_quoteReportHost; }
    void setQuoteReportHost(const QString &host);
    // Tests without a web view take the pages here instead.
    void setPageLoader(std::function<void(const QUrl &page)> loader) { m_pageLoader = std::move(loader); }
    // Where the page's browser links go; the desktop's browser by default.
    void setBrowserOpener(std::function<bool(const QUrl &url)> opener);

private:
    void setMainFrameURL(const QUrl &page);
    void makeWebView();

    qz::QZKInfoMinesDetailModel m_model;
    QPointer<QWidget> m_window;
    QScrollArea *m_scrollView = nullptr;
    qz::QZInfoMineNewsList *m_tableView = nullptr;
    QWidget *m_lineView = nullptr;
    QWidget *m_rightBgView = nullptr;
    QWidget *m_rTopLine1 = nullptr;
    QWidget *m_webView = nullptr;
    qz::QZWebContent *m_content = nullptr;
    // In the web view's place when the engine cannot start.
    QWidget *m_engineProblem = nullptr;
    QString m_quoteReportHost;
    QUrl m_loadedPage;
    std::function<void(const QUrl &page)> m_pageLoader;
    std::function<bool(const QUrl &url)> m_browserOpener;
};
