// The chart panel's drawing tools: the palette window, new drawings from it,
// and loading, saving and deleting the member's drawings of the K-line shown.

#include "charts/panel/KlineTimeChartSwitchView.h"

#include "charts/data/QZChartsLog.h"
#include "charts/drawing/QZKDrawItem.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/panel/PanelSkin.h"
#include "platform/QZDispatch.h"
#include "uikit/QZLabel.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// Stamped on each new drawing and sent with each query, save and delete here. These uses must
// agree, or a drawing would be stored under one value and asked for under another.
constexpr qint64 kDrawIndicator = 16;
const QString kDrawSaveFailed = QStringLiteral("画线保存失败");

// A drawing's stored form without its server id: two stored forms are one
// drawing when these agree.
std::string panelDrawingWithoutId(KlineDraw draw)
{
    // The draw is taken by value, so clearing the id leaves the caller's message as it was. The
    // comparison is then byte for byte: a difference in any other field means no match.
    draw.set_id(0);
    return draw.SerializeAsString();
}

} // namespace

QVariantList KlineTimeChartSwitchView::drawTypesArray()
{
    if (m_drawTypesArray.isEmpty()) {
        QVariantList types;
        // Each kind sits at the index equal to its value, 0 to 11. Kind 0 is the entry that starts
        // no drawing; see kDrawTypesDidClick.
        for (int kind = 0; kind <= 11; ++kind)
            types.append(kind);
        m_drawTypesArray = {QVariantMap{{QStringLiteral("types"), types}}};
    }
    return m_drawTypesArray;
}

// Toggles the palette: the first click builds and places the window, a click while it is visible
// closes it, and a later one shows the same window again.
void KlineTimeChartSwitchView::btnDrawingAction()
{
    QZKlineChart *chart = currentKlineView();
    if (!chart)
        return;
    // Comes before the visibility test, so it happens on the closing click as well as the opening
    // one.
    chart->cleanDrawingViews();
    bool placeFirst = false;
    if (!m_kDrawTypewWin) {
        auto *win = new QWidget(window(), Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        win->setObjectName(QStringLiteral("kDrawTypewWin"));
        win->setWindowTitle(QStringLiteral("画线工具"));
        win->setFixedSize(230, 95);
        // The window is the view's parent, so the two are destroyed together.
        m_kDrawTypesView = QZKDrawTypesView::initWithKDrawTypes(drawTypesArray(), 10.0, 16.0, QSizeF(22, 22), win);
        m_kDrawTypesView->setDelegate(this);
        m_kDrawTypesView->setGeometry(0, 0, 230, 95);
        m_kDrawTypewWin = win;
        placeFirst = true;
    }
    if (m_kDrawTypewWin->isVisible()) {
        m_kDrawTypewWin->close();
        m_kDrawTypesView->deselectAll(false);
        return;
    }
    // Shown before it is placed, because frameGeometry() includes the title bar and borders only
    // once the window is on screen.
    m_kDrawTypewWin->show();
    if (placeFirst) {
        // Inside the panel, under the drawing button at the chart's top right
        // and left of its price axis, its frame and all: beside the tool bar
        // it would stand over the page's quote header.
        const QWidget *view = chart->viewport();
        const int right = view->width() - int(chart->model().rightMargin());
        const int width =
            std::max(m_kDrawTypewWin->frameGeometry().width(), m_kDrawTypewWin->width());
        // A top-level window moves in screen coordinates, hence mapToGlobal. With a viewport 900
        // wide, a right margin of 60 and a frame of 232, x is 840 - 232 = 608. In a viewport 250
        // wide it would be 190 - 232 = -42, which is raised to 0.
        m_kDrawTypewWin->move(view->mapToGlobal(QPoint(std::max(0, right - width), 0)));
    }
    m_kDrawTypewWin->raise();
}

// Turns a palette click into an empty drawing on the current chart. Nothing is saved here:
// _sendKDraws takes placed drawings only.
void KlineTimeChartSwitchView::kDrawTypesDidClick(QZKDrawTypesView *view, qint64 item, qint64 section)
{
    (void)view;
    const QVariantList sections = drawTypesArray();
    QZKlineChart *chart = currentKlineView();
    if (!chart || section < 0 || section >= sections.size())
        return;
    const QVariantList types = sections[section].toMap().value(QStringLiteral("types")).toList();
    if (item < 0 || item >= types.size())
        return;
    const qint64 kind = types[item].toLongLong();
    // Set once per chart. The chart keeps the closure, so it holds the panel weakly and does
    // nothing if the panel has gone.
    if (!chart->hasDrawDragFinishedBlock()) {
        QPointer<KlineTimeChartSwitchView> self = this;
        chart->setDrawDragFinishedBlock([self] {
            if (self)
                self->drawViewDragFinished();
        });
    }
    chart->cleanDrawingViews();
    if (kind < 1) {
        if (m_kDrawTypesView)
            m_kDrawTypesView->deselectAll(false);
        return;
    }
    // The drawing is tagged with the security, data type and chart type the model has at this
    // moment.
    QZKDrawItemPtr drawing = QZKDrawItem::make();
    drawing->setStockCode(m_model->stockCode());
    drawing->setDataType(m_model->dataType());
    drawing->setChartType(m_model->chartViewType());
    drawing->setTechIdxType(kDrawIndicator);
    drawing->setDrawType(kind);
    chart->appendDrawItem(drawing);
}

void KlineTimeChartSwitchView::drawViewDragFinished()
{
    if (m_kDrawTypesView)
        m_kDrawTypesView->deselectAll(false);
}

void KlineTimeChartSwitchView::closeDrawWin()
{
    if (m_kDrawTypewWin && m_kDrawTypewWin->isVisible()) {
        m_kDrawTypewWin->close();
        if (m_kDrawTypesView)
            m_kDrawTypesView->deselectAll(false);
    }
    if (QZKlineChart *chart = currentKlineView())
        chart->closeDrawEditWin();
}

// Asks for the stored drawings of the chart shown. Until an answer arrives, loaded stays false,
// which also holds back saves in _sendKDraws; a repeated call in that time asks again.
void KlineTimeChartSwitchView::_reqKDrawData()
{
    QZKlineChart *chart = currentKlineView();
    if (!m_supportKDraw || !chart || !m_model->stockItem())
        return;
    const QString code = m_model->stockCode();
    const qint64 type = m_model->chartViewType();
    if (m_drawOwner.code != code || m_drawOwner.chartType != type) {
        m_drawOwner = {code, m_model->dataType(), type, false};
        // The remembered deletions belong to the previous security or chart type and must not be
        // matched against the new one's drawings.
        m_drawDeletedUnnumbered.clear();
    }
    // Once per security and chart: a page of older bars keeps what is drawn.
    if (m_drawOwner.loaded)
        return;
    reqHandle()->reqQueryKlineDraw(code, m_model->dataType(), type, kDrawIndicator, 0);
}

// Serves two kinds of answer, told apart by m_drawOwner.loaded: the first one fills the chart,
// later ones only hand out ids and carry out postponed deletions.
void KlineTimeChartSwitchView::chartDataHandlerDidRecvKDrawData(ChartVIewDataRequestHandel *handler,
                                                                const MemberQueryKlineDrawResponse *data,
                                                                const qz::ChartDataRequestContext &context)
{
    (void)handler;
    QZKlineChart *chart = currentKlineView();
    // Only for the chart it was asked for: a late answer after a switch is dropped.
    if (!data || !chart || context.securityCode != m_drawOwner.code || context.chartType != m_drawOwner.chartType ||
        context.securityCode != m_model->stockCode() || context.chartType != m_model->chartViewType())
        return;
    if (m_drawOwner.loaded) {
        // The answer after a save: the new drawings learn their server ids.
        QList<const KlineDraw *> stored;
        // Runs parallel to stored: the same index means the same drawing, so whatever is removed
        // from one must be removed from the other.
        QList<std::string> storedForms;
        for (const KlineDraw &draw : data->drawlist()) {
            stored.append(&draw);
            storedForms.append(panelDrawingWithoutId(draw));
        }
        for (const QZKDrawItemPtr &item : chart->drawItems()) {
            if (item->pId() != 0)
                continue;
            const qsizetype at = storedForms.indexOf(panelDrawingWithoutId(item->kLineDrawObj()));
            if (at < 0)
                continue;
            item->setPId(stored[at]->id());
            // A stored drawing is used up once matched, so identical drawings get different ids.
            // With two equal new lines stored as 7 and 8, the first takes 7 and the second finds
            // only 8.
            stored.removeAt(at);
            storedForms.removeAt(at);
        }
        // A drawing deleted before its id came is deleted now.
        QList<KlineDraw> deleted;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const auto pending = std::find(m_drawDeletedUnnumbered.begin(),
                                           m_drawDeletedUnnumbered.end(), storedForms[i]);
            if (pending == m_drawDeletedUnnumbered.end())
                continue;
            // One entry is used per stored drawing, so deleting one of two identical drawings
            // removes one stored copy, not both.
            m_drawDeletedUnnumbered.erase(pending);
            // The copy carries the server id, which the remembered form lacks.
            deleted.append(*stored[i]);
        }
        if (!deleted.isEmpty())
            reqHandle()->reqDeleteKlineDraw(m_drawOwner.code, m_drawOwner.dataType,
                                            m_drawOwner.chartType, kDrawIndicator, deleted);
        // The chart's list is not replaced here, so drawings added or changed since the save stay
        // as they are.
        return;
    }
    QList<QZKDrawItemPtr> items;
    for (const KlineDraw &draw : data->drawlist())
        items.append(QZKDrawItem::kDrawItemFrom(draw));
    // What the member drew before the answer came stays on top, and is saved
    // now that the stored ones are known.
    bool drawnBefore = false;
    for (const QZKDrawItemPtr &item : chart->drawItems()) {
        if (item->pId() == 0) {
            items.append(item);
            drawnBefore = true;
        }
    }
    // Must be set before _sendKDraws below, which sends nothing while loaded is false.
    m_drawOwner.loaded = true;
    chart->setDrawItems(items);
    if (drawnBefore)
        _sendKDraws(chart);
}

// Saves on request. A chart without drawings sends nothing, so this path never stores an empty
// list.
void KlineTimeChartSwitchView::reqSaveKlineDraw()
{
    QZKlineChart *chart = currentKlineView();
    if (!m_supportKDraw || !chart || chart->drawItems().isEmpty())
        return;
    chart->cleanDrawingViews();
    _sendKDraws(chart);
}

// Changes reported by a chart other than the current one are ignored, because m_drawOwner
// describes the one shown.
void KlineTimeChartSwitchView::klineChartDidChangeDraws(QZKlineChart *chart)
{
    if (m_supportKDraw && chart && chart == currentKlineView())
        _sendKDraws(chart);
}

void KlineTimeChartSwitchView::_sendKDraws(QZKlineChart *chart)
{
    // Never over stored drawings the panel has not seen.
    if (!m_drawOwner.loaded || m_drawOwner.code.isEmpty())
        return;
    // A drawing still being placed is sent once it has its points.
    QList<KlineDraw> draws;
    for (const QZKDrawItemPtr &item : chart->placedDrawItems())
        draws.append(item->kLineDrawObj());
    // Sends the whole list of placed drawings, not just the changed one. The address comes from
    // m_drawOwner, the chart they were loaded for, and not from the model.
    reqHandle()->reqSaveKlineDraw(m_drawOwner.code, m_drawOwner.dataType, m_drawOwner.chartType, kDrawIndicator,
                                  draws);
}

void KlineTimeChartSwitchView::chartDataHandlerDidSaveKDraw(ChartVIewDataRequestHandel *handler,
                                                            const CommonBoolResponse *data,
                                                            const qz::ChartDataRequestContext &context)
{
    (void)handler;
    // A missing answer counts as a failure, just like one that reports no success.
    if (!data || !data->success()) {
        // The drawings stay on the chart; the next save sends them again.
        qCWarning(lcCharts).noquote() << "drawings not saved for" << context.securityCode << context.chartType;
        _showDrawTip(kDrawSaveFailed);
        return;
    }
    // The stored drawings' ids, for a later delete.
    if (context.securityCode == m_drawOwner.code && context.chartType == m_drawOwner.chartType &&
        currentKlineView())
        reqHandle()->reqQueryKlineDraw(context.securityCode, context.dataType, context.chartType, kDrawIndicator,
                                       0);
}

// Drawings with a server id are deleted at once. One without an id cannot be named to the server
// yet, so its form is remembered until the query after a save reveals the id. Before loading,
// nothing is remembered, since no save has gone out for it.
void KlineTimeChartSwitchView::klineChartDeleteDraws(const QList<QZKDrawItemPtr> &draws)
{
    if (!m_supportKDraw)
        return;
    QList<KlineDraw> stored;
    for (const QZKDrawItemPtr &item : draws) {
        if (!item)
            continue;
        if (item->pId() != 0)
            stored.append(item->kLineDrawObj());
        else if (m_drawOwner.loaded)
            m_drawDeletedUnnumbered.push_back(panelDrawingWithoutId(item->kLineDrawObj()));
    }
    if (stored.isEmpty())
        return;
    reqHandle()->reqDeleteKlineDraw(m_drawOwner.code, m_drawOwner.dataType, m_drawOwner.chartType, kDrawIndicator,
                                    stored);
}

// Only reports a failure, using the same tip text as a failed save; the chart's list is left
// alone.
void KlineTimeChartSwitchView::chartDataHandlerDidDeleteKDraw(ChartVIewDataRequestHandel *handler,
                                                              const CommonBoolResponse *data,
                                                              const qz::ChartDataRequestContext &context)
{
    (void)handler;
    if (!data || !data->success()) {
        qCWarning(lcCharts).noquote() << "drawings not deleted for" << context.securityCode << context.chartType;
        _showDrawTip(kDrawSaveFailed);
    }
}

// The order matters: the save reads both the chart's drawings and m_drawOwner, so it has to come
// before either is cleared.
void KlineTimeChartSwitchView::_drawLeaveChart()
{
    // Before the K-line shown goes or changes security: its drawings are saved.
    reqSaveKlineDraw();
    if (QZKlineChart *chart = currentKlineView()) {
        chart->closeDrawEditWin();
        chart->setDrawItems({});
    }
    m_drawOwner = DrawOwner();
    m_drawDeletedUnnumbered.clear();
}

void KlineTimeChartSwitchView::_showDrawTip(const QString &text)
{
    if (!m_drawTipLabel) {
        m_drawTipLabel = new QZLabel(this);
        m_drawTipLabel->setObjectName(QStringLiteral("drawTipLabel"));
        m_drawTipLabel->setAlignment(Qt::AlignCenter);
        m_drawTipLabel->setTextColor(Qt::white);
        // Without this the label would not paint the palette's Window colour, the translucent
        // black set below.
        m_drawTipLabel->setAutoFillBackground(true);
        QPalette palette = m_drawTipLabel->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 0, 180));
        m_drawTipLabel->setPalette(palette);
    }
    m_drawTipLabel->setText(text);
    // Centred anew on each call, since the panel may have been resized. In a panel of 800 by 600
    // the tip lands at (320, 284).
    m_drawTipLabel->setGeometry((width() - 160) / 2, (height() - 32) / 2, 160, 32);
    m_drawTipLabel->show();
    m_drawTipLabel->raise();
    // Weak, because the label is the panel's child and may be destroyed before the delay ends.
    QPointer<QZLabel> tip = m_drawTipLabel;
    QZDispatch::mainAfter(2000, m_drawTipLabel, [tip] {
        if (tip)
            tip->hide();
    });
}
