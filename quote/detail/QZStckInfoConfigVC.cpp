/*
 * Puts seven tabs above one shared field editor and reloads that editor whenever the kind of
 * security changes. A tab click and the set-up for a security both end in clickButtonAction, which
 * turns the segment into a data type code and hands the editor the default fields of that code.
 * Checking a tab from code loads nothing by itself, so the constructor marks a tab but leaves the
 * editor's lists empty.
 */
#include "quote/detail/QZStckInfoConfigVC.h"

#include "common/CommonTools.h"
#include "common/QZStockBaseInfo.h"
#include "quote/detail/QZStckInfoConfigLists.h"
#include "quote/detail/QZStckInfoConfigTable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {

// Listed in the order of tabKeys(), since a button's index picks both its label and its data type.
const char *const kConfigSegmentLabels[QZStckInfoConfigVC::kSegmentCount] = {
    "港股", "美股", "A股", "指数", "窝轮", "牛熊证", "指数期货",
};

} // namespace

QZStckInfoConfigVC::QZStckInfoConfigVC(const QString &dataType, qz::QZStockInfoFields::Store store, QWidget *parent)
    : QWidget(parent), m_dataType(dataType), m_store(std::move(store))
{
    setObjectName(QStringLiteral("sortingVC"));
    resize(460, 340);
    setUpUI();
    selectSegment(4);
}

void QZStckInfoConfigVC::setUpUI()
{
    m_stortVC = new QZStckInfoConfigTable(m_store, this);
    m_tabStrip = new QWidget(this);
    m_tabStrip->setObjectName(QStringLiteral("stockTabVC"));
    auto *layout = new QHBoxLayout(m_tabStrip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stockTabVC = new QButtonGroup(this);
    m_stockTabVC->setExclusive(true);
    for (int i = 0; i < kSegmentCount; ++i) {
        auto *segment = new QToolButton(m_tabStrip);
        segment->setObjectName(QStringLiteral("segment%1").arg(i));
        segment->setText(QString::fromUtf8(kConfigSegmentLabels[i]));
        segment->setCheckable(true);
        segment->setToolButtonStyle(Qt::ToolButtonTextOnly);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(segment);
        // The id equals the segment number, which checkedId() later returns.
        m_stockTabVC->addButton(segment, i);
    }
    // The button is already checked when the signal comes, so selectTabAction can read the segment
    // from the group.
    connect(m_stockTabVC, &QButtonGroup::idClicked, this, [this](int) { selectTabAction(); });
}

void QZStckInfoConfigVC::selectSegment(int segment)
{
    if (QAbstractButton *button = m_stockTabVC->button(segment))
        button->setChecked(true);
}

int QZStckInfoConfigVC::selectedSegment() const
{
    return m_stockTabVC->checkedId();
}

QList<int> QZStckInfoConfigVC::idsOf(const QVariant &list)
{
    QList<int> out;
    for (const QVariant &v : list.toList())
        out.append(v.toInt());
    return out;
}

int QZStckInfoConfigVC::_getStockBaseInfoTypeWithMarket(qint64 marketType, qint64 stockType, const QString &dataType)
{
    m_dataType = dataType;
    m_marketType = marketType;
    m_stockType = stockType;
    m_dicStockInfo = QZStockBaseInfo::defaultStockInfoDictionary();
    m_stortVC->setDataType(dataType);
    m_stortVC->setLeftTableArray(idsOf(m_dicStockInfo.value(dataType)));
    // The tab's own code replaces the one just loaded: "10005" opens segment 0, so the editor ends
    // up on "10000" while m_dataType keeps "10005".
    const int segment = isAnyOneBtn(dataType, CommonTools::isIndexType(stockType));
    selectSegment(segment);
    clickButtonAction(segment);
    return 0;
}

int QZStckInfoConfigVC::isAnyOneBtn(const QString &dataType, bool isIndexType)
{
    return qz::QZStckInfoConfigLists::isAnyOneBtn(dataType, isIndexType);
}

void QZStckInfoConfigVC::clickButtonAction(int segment)
{
    m_dicStockInfo = QZStockBaseInfo::defaultStockInfoDictionary();
    const QString key = qz::QZStckInfoConfigLists::keyForSegment(segment);
    // The data type goes first because setLeftTableArray looks up the chosen list under it. A
    // segment outside the tabs gives an empty key and no offered fields.
    m_stortVC->setDataType(key);
    m_stortVC->setLeftTableArray(idsOf(m_dicStockInfo.value(key)));
}

void QZStckInfoConfigVC::selectTabAction()
{
    clickButtonAction(selectedSegment());
}

void QZStckInfoConfigVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xf9, 0xf9, 0xf9));
}

void QZStckInfoConfigVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int editorWidth = 430;
    const int editorHeight = 265;
    // At 460 by 340 the editor sits at 15, 55. The strip starts at 14 and is 29 high, which leaves
    // 12 pixels between them; in a lower window it keeps at least 20.
    m_stortVC->setGeometry((width() - editorWidth) / 2, height() - 20 - editorHeight, editorWidth, editorHeight);
    const int stripTop = 14;
    m_tabStrip->setGeometry((width() - editorWidth) / 2, stripTop, editorWidth,
                            std::max(20, height() - 20 - editorHeight - stripTop - 12));
}
