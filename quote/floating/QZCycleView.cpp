/*
 * Shows the model's two entries in a strip twice the widget's height, clipped to one row, and
 * animates the strip upwards when the model starts a slide. The model decides when the slide ends;
 * modelChanged then swaps the entries and resets the strip. The model must outlive the view, whose
 * destructor still writes to it.
 */
#include "quote/floating/QZCycleView.h"

#include "common/QZMainWindowHook.h"
#include "quote/floating/QZCycleModel.h"
#include "quote/floating/QZMiniRollView.h"
#include "session/records/QZStockItem.h"

#include <QMouseEvent>

QZCycleView::QZCycleView(QZCycleModel *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("QZCycleView"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_Hover);
    m_content = new QWidget(this);
    // Lets mouse events fall through to this widget, which handles the double click.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_content->setGeometry(0, 0, kWidth, 2 * kHeight);
    // Upper half on show at rest; the lower half rolls in.
    m_first = QZMiniRollView::miniRollView(m_content);
    m_first->setGeometry(0, 0, kWidth, kHeight);
    m_second = QZMiniRollView::miniRollView(m_content);
    m_second->setGeometry(0, kHeight, kWidth, kHeight);
    m_slide.setDuration(int(QZCycleModel::kSlideMs));
    m_slide.setStartValue(0);
    m_slide.setEndValue(-kHeight);
    connect(&m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_content->move(0, value.toInt()); });
    m_model->changed = [this] { modelChanged(); };
    m_model->slideStarted = [this] { startSlide(); };
    // The model may already hold entries, so they are drawn without waiting for the next change.
    modelChanged();
}

QZCycleView::~QZCycleView()
{
    // Both closures capture this and would dangle in a model that lives on.
    m_model->changed = nullptr;
    m_model->slideStarted = nullptr;
}

void QZCycleView::modelChanged()
{
    // The model ends the slide on its own clock; the picture follows it.
    m_slide.stop();
    m_first->setModel(m_model->firstEntry());
    m_second->setModel(m_model->secondEntry());
    // At -35 the second row filled the view; that entry is now the first, so the jump back to 0
    // doesn't show.
    m_content->move(0, 0);
}

void QZCycleView::startSlide()
{
    m_slide.stop();
    m_slide.start();
}

void QZCycleView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_model->mouseEntered();
}

void QZCycleView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_model->mouseExited();
}

void QZCycleView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    const auto entry = m_model->doubleClicked();
    if (!entry)
        return;
    const QZStockItem stock = QZStockItem::itemWithCode(entry->securityCode(), entry->name, entry->dataType);
    QZMainWindowHook::swithToModuleWithStock(1, &stock);
}
