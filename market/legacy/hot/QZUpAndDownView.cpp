/*
 * Splits the bar's width among three child views in proportion to the block's counts. setModel()
 * hands each view its count and stores the model, and layoutSubUI() works out the geometry from
 * it, again on each resize.
 */
#include "market/legacy/hot/QZUpAndDownView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZStcokCountView.h"

#include <cmath>

std::array<QZUpAndDownView::Segment, 3> QZUpAndDownView::segments(double up, double avg, double down, double width)
{
    const double sum = up + avg + down;
    std::array<Segment, 3> out{};
    // Written as a negation so that a NaN sum is caught as well; it also prevents a division by
    // zero. The segments then stay at position and width 0.
    if (!(sum > 0) || !std::isfinite(sum))
        return out;
    double x = 0;
    const double counts[3] = {up, avg, down};
    for (int i = 0; i < 3; ++i) {
        const double w = std::max(0.0, counts[i]) / sum * width;
        out[size_t(i)] = {x, w};
        x += w;
    }
    return out;
}

QZUpAndDownView::QZUpAndDownView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("upAndDownView"));
    const char *keys[3] = {"kTheme_main_rise", "kTheme_main_block_stop", "kTheme_main_fall"};
    for (int i = 0; i < 3; ++i) {
        auto *view = new QZStcokCountView(this);
        view->setBackgroundColor(QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(keys[i])));
        view->setGeometry(0, 0, 0, 0);
        m_views[size_t(i)] = view;
    }
}

void QZUpAndDownView::setModel(const QZMraketSocketModel &model)
{
    m_views[0]->setArrowX(model.upCount.toInt());
    m_views[1]->setArrowX(model.avgCount.toInt());
    m_views[2]->setArrowX(model.downCount.toInt());
    m_model = model;
    layoutSubUI();
}

void QZUpAndDownView::layoutSubUI()
{
    // Resizes can come before the first model; the views then keep the empty geometry from the
    // constructor.
    if (!m_model)
        return;
    const auto s = segments(m_model->upCount.toDouble(), m_model->avgCount.toDouble(), m_model->downCount.toDouble(),
                            width());
    // Whole pixels, the last segment ending at the bar's end.
    for (int i = 0; i < 3; ++i) {
        // Edges are rounded, not widths, so neighbours share an edge without gap or overlap.
        // Counts of 1, 1, 1 on 100 pixels give edges 0, 33, 67, 100 and widths 33, 34, 33;
        // rounding each width would give 33 three times and leave a pixel bare.
        const int left = int(std::lround(s[size_t(i)].x));
        const int right = int(std::lround(s[size_t(i)].x + s[size_t(i)].width));
        m_views[size_t(i)]->setGeometry(left, 0, std::max(0, right - left), height());
    }
}

void QZUpAndDownView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubUI();
}
