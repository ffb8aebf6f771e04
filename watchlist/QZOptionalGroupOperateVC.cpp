#include "watchlist/QZOptionalGroupOperateVC.h"

#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

QZOptionalGroupOperateVC::QZOptionalGroupOperateVC(
    const QString &nibName, qint64 operateType, const QList<QZOptionalGroupOperateModel> &menuArr,
    QObject *parent)
    : QObject(parent), m_nibName(nibName), m_operateType(operateType)
{
    // Every host gives its rows with setMenuArr.
    (void)menuArr;
}

QZOptionalGroupOperateVC::~QZOptionalGroupOperateVC()
{
    delete m_view.data();
}

QString QZOptionalGroupOperateVC::captionForType(qint64 operateType)
{
    switch (operateType) {
    case kAdd:
    case kChartAdd:
        return QStringLiteral("请选择添加的分组：");
    case kDelete:
        return QStringLiteral("请选择删除的分组：");
    case kMove:
        return QStringLiteral("请选择移动的分组：");
    case kCopy:
        return QStringLiteral("请选择复制的分组：");
    default:
        return QString();
    }
}

QWidget *QZOptionalGroupOperateVC::view()
{
    if (m_view)
        return m_view;
    m_view = new QWidget;
    m_view->setObjectName(m_nibName);
    // A fixed colour, the same in both skins.
    m_view->setAutoFillBackground(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    m_view->setPalette(palette);

    auto *layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    m_descLabel = new QLabel(captionForType(m_operateType), m_view);
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    layout->addWidget(m_descLabel);
    m_stockLabel = new QLabel(m_view);
    m_stockLabel->setObjectName(QStringLiteral("stockLabel"));
    layout->addWidget(m_stockLabel);
    m_documentView = new QWidget(m_view);
    m_documentView->setObjectName(QStringLiteral("documentView"));
    auto *rows = new QVBoxLayout(m_documentView);
    rows->setContentsMargins(10, 3, 0, 0);
    rows->setSpacing(3);
    // Rows from the top, as many as there are groups.
    rows->setAlignment(Qt::AlignTop);
    layout->addWidget(m_documentView, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("取消"), m_view);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    auto *ok = new QPushButton(QStringLiteral("确定"), m_view);
    ok->setObjectName(QStringLiteral("okBtn"));
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelBtnClick(); });

    showStockItem();
    rebuildCheckBoxes();
    return m_view;
}

void QZOptionalGroupOperateVC::setStockItem(const QZStockItem &stock)
{
    m_stockItem = stock;
    showStockItem();
}

void QZOptionalGroupOperateVC::showStockItem()
{
    if (m_stockLabel)
        m_stockLabel->setText(m_stockItem.name().isEmpty() ? m_stockItem.codeShowed()
                                                           : m_stockItem.name() + QLatin1Char(' ') +
                                                                 m_stockItem.codeShowed());
}

void QZOptionalGroupOperateVC::setMenuArr(const QList<QZOptionalGroupOperateModel> &rows)
{
    m_menuArr = rows;
    rebuildCheckBoxes();
}

void QZOptionalGroupOperateVC::rebuildCheckBoxes()
{
    if (!m_documentView)
        return;
    for (const QPointer<QCheckBox> &box : m_btnsArrM)
        delete box.data();
    m_btnsArrM.clear();
    for (qsizetype i = 0; i < m_menuArr.size(); ++i) {
        auto *box = new QCheckBox(m_menuArr[i].name, m_documentView);
        box->setObjectName(QStringLiteral("groupCheckBox%1").arg(i));
        box->setChecked(m_menuArr[i].isSelected);
        connect(box, &QCheckBox::toggled, this, [this, i](bool checked) {
            if (i < m_menuArr.size())
                m_menuArr[i].isSelected = checked;
        });
        m_documentView->layout()->addWidget(box);
        m_btnsArrM.append(box);
    }
}

void QZOptionalGroupOperateVC::okBtnClick()
{
    bool wholeList = false;
    for (const QZOptionalGroupOperateModel &row : m_menuArr)
        wholeList = wholeList || (row.isSelected && row.groupId == QLatin1String("-1"));
    QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager();
    if (wholeList && watchlist && QZStockItem::isValid(m_stockItem)) {
        if (m_operateType == kDelete)
            watchlist->removeStock(m_stockItem);
        else if (m_operateType != kMove)
            watchlist->addStock(m_stockItem);
    }
    if (m_okBtnClickBlock)
        m_okBtnClickBlock();
    closeHostWindow();
}

void QZOptionalGroupOperateVC::cancelBtnClick()
{
    closeHostWindow();
}

void QZOptionalGroupOperateVC::closeHostWindow()
{
    if (m_view && m_view->window() != m_view)
        m_view->window()->close();
}
