#include "quote/QZBrokerMonitorVC.h"

#include "quote/brokers/BrokerMonitorListView.h"
#include "quote/brokers/BrokerMonitorRefreshButton.h"
#include "quote/brokers/QZBroMonitorCell.h"
#include "quote/brokers/QZBrokerRuleEditorView.h"
#include "quote/brokers/QZMonitorCell.h"
#include "quote/brokers/QZMonitorPopVC.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "session/records/QZStockItem.h"
#include "uikit/QZEventFilter.h"
#include "uikit/popups/QZPopWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

const QString kMonitorTitle = QStringLiteral("经纪监察");
const QString kSettingTitle = QStringLiteral("显示设置");
constexpr int kMonitorTabHeight = 30;

void brokerMonitorBackground(QWidget *widget, const char *color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(QLatin1String(color)));
    palette.setColor(QPalette::Button, QColor(QLatin1String(color)));
    widget->setPalette(palette);
}

QLabel *brokerMonitorLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(QStringLiteral("#181818")));
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    return label;
}

// A page with its lines painted at fixed places.
class BrokerMonitorPage : public QWidget
{
public:
    using QWidget::QWidget;
    QList<QRectF> lines;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(QStringLiteral("#F9F9F9")));
        for (const QRectF &line : std::as_const(lines))
            painter.fillRect(line, QColor(QStringLiteral("#D8D8D8")));
    }
};

} // namespace

QZBrokerMonitorVC::QZBrokerMonitorVC(QObject *parent) : QZBrokerMonitorVC(qz::QZBrokerQueueServices(), parent) {}

QZBrokerMonitorVC::QZBrokerMonitorVC(const qz::QZBrokerQueueServices &services, QObject *parent)
    : QObject(parent), m_lifetime(this, services.subscriptions), m_model(m_lifetime, services)
{
    m_model.onChanged = [this] { refreshView(); };
    m_model.onOpenStock = [](const QZStockItem &stock) {
        QZMainWindowHook::setIsBroMonitor(true);
        QZMainWindowHook::swithToModuleWithStock(1, &stock);
    };
    m_model.onFieldText = [this](int tag, const QString &text) {
        if (tag == qz::QZBrokerMonitorModel::MonitorField) {
            if (m_firStyleTxt)
                m_firStyleTxt->setText(text);
        } else if (m_secStyleView) {
            m_secStyleView->setFieldText(tag, text);
        }
    };
}

QZBrokerMonitorVC::~QZBrokerMonitorVC()
{
    delete m_popWindow;
    delete m_view.data();
}

QWidget *QZBrokerMonitorVC::view()
{
    if (!m_view)
        buildView();
    return m_view;
}

bool QZBrokerMonitorVC::isRefreshTurning() const
{
    return m_upDateBtn && m_upDateBtn->isTurning();
}

bool QZBrokerMonitorVC::isPopShown() const
{
    return m_popWindow && m_popWindow->isOpen() && m_popWindow->isVisible();
}

// ---- Building -----------------------------------------------------------------------

void QZBrokerMonitorVC::buildView()
{
    auto *root = new QWidget;
    m_view = root;
    root->setObjectName(QStringLiteral("brokerMonitorView"));
    root->resize(kWidth, kHeight);
    brokerMonitorBackground(root, "#F5F5F5");

    const auto makeTab = [this, root](const char *name, const QString &title, int tab) {
        auto *button = new QPushButton(title, root);
        button->setObjectName(QLatin1String(name));
        button->setFlat(true);
        button->setAutoFillBackground(true);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, QColor(QStringLiteral("#181818")));
        button->setPalette(palette);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, tab] { selectTypeChangeAction(tab); });
        return button;
    };
    m_firBtn = makeTab("firBtn", kMonitorTitle, 0);
    m_secBtn = makeTab("secBtn", kSettingTitle, 1);
    m_firBtn->setGeometry(0, 0, 90, kMonitorTabHeight);
    m_secBtn->setGeometry(90, 0, 90, kMonitorTabHeight);
    m_leftLine = new QWidget(root);
    m_leftLine->setObjectName(QStringLiteral("leftLine"));
    brokerMonitorBackground(m_leftLine, "#7DC4FF");
    m_leftLine->hide();

    m_bgView = new QWidget(root);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    brokerMonitorBackground(m_bgView, "#ececec");
    m_bgView->setGeometry(0, kMonitorTabHeight, kWidth, kHeight - kMonitorTabHeight);

    auto *page = new BrokerMonitorPage(m_bgView);
    m_firStyleView = page;
    page->setObjectName(QStringLiteral("firStyleView"));
    page->setGeometry(m_bgView->rect());
    const int pageHeight = m_bgView->height();
    const int seatsWidth = 150;
    const int listsTop = 30;
    const int footer = 26;
    const int columnWidth = (kWidth - seatsWidth - 1) / 2;
    page->lines = {QRectF(0, 0, kWidth, 1), QRectF(seatsWidth, 0, 1, pageHeight - footer),
                   QRectF(seatsWidth + 1 + columnWidth, 0, 1, pageHeight - footer),
                   QRectF(0, pageHeight - footer, kWidth, 1), QRectF(seatsWidth, listsTop - 1, kWidth - seatsWidth, 1),
                   QRectF(0, 36, seatsWidth, 1)};

    m_firStyleTxt = new QLineEdit(page);
    m_firStyleTxt->setObjectName(QStringLiteral("firStyleTxt"));
    m_firStyleTxt->setProperty("tag", 0);
    m_firStyleTxt->setPlaceholderText(QStringLiteral("席位号/经纪商"));
    m_firStyleTxt->setGeometry(8, 7, seatsWidth - 16, 22);
    m_firStyleTxt->installEventFilter(this);
    connect(m_firStyleTxt, &QLineEdit::textEdited, this, [this] { controlTextDidChange(m_firStyleTxt, 0); });

    m_firSeatsTab = new qz::BrokerMonitorListView(page);
    m_firSeatsTab->setObjectName(QStringLiteral("firSeatsTab"));
    m_firSeatsTab->setGeometry(0, 37, seatsWidth, pageHeight - footer - 37);
    m_firSeatsTab->rowColor = [](int) { return QColor(QStringLiteral("#F9F9F9")); };
    m_firSeatsTab->paintRow = [this](QPainter &painter, int row, const QRectF &rect, bool, bool hovered) {
        const auto &seats = m_model.seatsArray();
        if (row >= seats.size())
            return;
        QZMonitorCell cell;
        cell.code = QString::fromStdString(seats.at(row).code());
        cell.setIsHover(!m_isScrollViewing);
        cell.paint(painter, rect, hovered);
    };
    m_firSeatsTab->onSelectionChanged = [this](int row) {
        if (!m_syncingSelection)
            m_model.selectSeat(row);
    };
    m_firSeatsTab->onScrolling = [this](bool scrolling) {
        m_isScrollViewing = scrolling;
        m_firSeatsTab->viewport()->update();
    };

    m_buyNumTxt = brokerMonitorLabel(page, "buyNumTxt", m_model.buyNumText());
    m_buyNumTxt->setGeometry(seatsWidth + 10, 0, columnWidth - 10, listsTop - 1);
    m_sellNumTxt = brokerMonitorLabel(page, "sellNumTxt", m_model.sellNumText());
    m_sellNumTxt->setGeometry(seatsWidth + columnWidth + 12, 0, columnWidth - 10, listsTop - 1);
    for (bool bid : {true, false}) {
        auto *list = new qz::BrokerMonitorListView(page);
        list->setObjectName(QLatin1String(bid ? "firBuyTab" : "sirSellTab"));
        list->setGeometry(bid ? seatsWidth + 1 : seatsWidth + columnWidth + 2, listsTop, columnWidth, pageHeight - footer - listsTop);
        list->rowColor = [](int) { return QColor(QStringLiteral("#F9F9F9")); };
        list->selectsOnPress = false;
        const auto fillCell = [this, bid](QZBroMonitorCell &cell, int row) {
            const auto &rows = bid ? m_model.bidDataArray() : m_model.offerDataArray();
            const auto &r = rows.at(row);
            cell.setIdentifier(QString::number(row));
            cell.setDelegate(this);
            cell.setIsBuy(bid);
            cell.levTxt = qz::QZBrokerMonitorModel::levelText(bid, r.level);
            cell.levColor = QZSkinThemeManager::shareSkinManager()->colorForName(
                bid ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg"));
            cell.codeTxt = qz::QZBrokerMonitorModel::interceptionTheSuffix(r.securityCode);
            cell.toolTip = r.name;
            cell.priceTxt = r.price;
        };
        list->paintRow = [this, bid, fillCell](QPainter &painter, int row, const QRectF &rect, bool, bool) {
            if (row >= (bid ? m_model.bidDataArray() : m_model.offerDataArray()).size())
                return;
            QZBroMonitorCell cell;
            fillCell(cell, row);
            cell.paint(painter, rect);
        };
        list->onPress = [this, bid, fillCell, list](int row, const QPointF &local) {
            if (row >= (bid ? m_model.bidDataArray() : m_model.offerDataArray()).size())
                return;
            QZBroMonitorCell cell;
            fillCell(cell, row);
            cell.mouseDown(local, list->viewport()->width());
        };
        (bid ? m_firBuyTab : m_sirSellTab) = list;
    }
    m_updateTimeLbl = brokerMonitorLabel(page, "updateTimeLbl", m_model.updateTime());
    m_updateTimeLbl->setGeometry(seatsWidth + 10, pageHeight - footer + 1, 220, footer - 1);
    m_upDateBtn = new qz::BrokerMonitorRefreshButton(page);
    m_upDateBtn->setObjectName(QStringLiteral("upDateBtn"));
    m_upDateBtn->setToolTip(QStringLiteral("刷新"));
    m_upDateBtn->setGeometry(kWidth - 30, pageHeight - footer + 3, 20, 20);
    connect(m_upDateBtn, &QAbstractButton::clicked, this, [this] { upDateFirStyleAction(); });

    m_secStyleView = new QZBrokerRuleEditorView(m_bgView);
    m_secStyleView->setGeometry(m_bgView->rect());
    m_secStyleView->setBrokersInUse([this] { return m_model.listInUse(); });
    m_secStyleView->onFieldEdited = [this](QLineEdit *field, int tag) { controlTextDidChange(field, tag); };
    for (int tag : {1, 2, 3})
        m_secStyleView->field(tag)->installEventFilter(this);

    selectTypeChangeAction(m_model.selectTab());
    refreshView();
}

void QZBrokerMonitorVC::refreshView()
{
    if (!m_view)
        return;
    m_firStyleTxt->setText(m_model.monitorFieldText());
    m_syncingSelection = true;
    m_firSeatsTab->reloadData(int(m_model.seatsArray().size()));
    m_firSeatsTab->selectRow(m_model.selectRow());
    m_firSeatsTab->scrollRowToVisible(m_model.selectRow());
    m_syncingSelection = false;
    m_firBuyTab->reloadData(int(m_model.bidDataArray().size()));
    m_sirSellTab->reloadData(int(m_model.offerDataArray().size()));
    m_buyNumTxt->setText(m_model.buyNumText());
    m_sellNumTxt->setText(m_model.sellNumText());
    m_updateTimeLbl->setText(m_model.updateTime());
}

// ---- Tabs -----------------------------------------------------------------------------

void QZBrokerMonitorVC::selectTypeChangeAction(int tab)
{
    m_model.setSelectTab(tab == 0 ? 0 : 1);
    if (!m_view)
        return;
    const bool monitor = m_model.selectTab() == 0;
    m_view->setWindowTitle(monitor ? m_firBtn->text() : m_secBtn->text());
    if (QWidget *window = m_view->window(); window && window != m_view)
        window->setWindowTitle(m_view->windowTitle());
    m_firStyleView->setVisible(monitor);
    m_secStyleView->setVisible(!monitor);
    if (!monitor)
        m_secStyleView->reloadRules();
    hidePop();
    setTabColors();
}

void QZBrokerMonitorVC::setTabColors()
{
    const bool monitor = m_model.selectTab() == 0;
    brokerMonitorBackground(m_firBtn, monitor ? "#D9E9FC" : "#F5F5F5");
    brokerMonitorBackground(m_secBtn, monitor ? "#F5F5F5" : "#D9E9FC");
}

// ---- Opening with a broker -----------------------------------------------------------------

void QZBrokerMonitorVC::setSeaIdent(const QString &brokerName)
{
    m_model.setSeaIdent(brokerName);
    selectTypeChangeAction(0);
}

void QZBrokerMonitorVC::setSelectSeatsRow(const QString &seatCode)
{
    m_model.setSelectSeatsRow(seatCode);
}

// ---- Search -----------------------------------------------------------------------------------

void QZBrokerMonitorVC::controlTextDidChange(QLineEdit *field, int tag)
{
    const bool seatField = tag == qz::QZBrokerMonitorModel::FirstSeatField || tag == qz::QZBrokerMonitorModel::SecondSeatField;
    if (!m_model.search(tag, field->text())) {
        hidePop();
        return;
    }
    if (!m_monitorPopVC) {
        m_monitorPopVC = new QZMonitorPopVC;
        m_monitorPopVC->setDelegate(this);
    }
    m_monitorPopVC->setIsNumStr(m_model.isNumStr());
    m_monitorPopVC->setIdentifier(m_model.popIdentifier());
    m_monitorPopVC->setDataArray(m_model.resultArray());
    popWindowUnder(field, 4, seatField ? 3.0 : 1.0);
}

void QZBrokerMonitorVC::popWindowUnder(QLineEdit *field, int rows, double widthFactor)
{
    const QRectF content(0, 0, widthFactor * field->width(), rows * field->height() + 6);
    if (!m_popWindow) {
        m_popWindow = new QZPopWindow(content);
        m_popWindow->setObjectName(QStringLiteral("monitorPopWindow"));
        m_popWindow->setHasShadow(true);
        m_popWindow->setContentView(m_monitorPopVC);
    }
    m_popWindow->resize(content.size().toSize());
    m_monitorPopVC->resize(content.size().toSize());
    m_popWindow->move(field->mapToGlobal(QPoint(0, field->height())));
    m_popWindow->popUpWindow();
}

void QZBrokerMonitorVC::hidePop()
{
    if (m_popWindow && m_popWindow->isOpen())
        m_popWindow->popDownWindow();
}

void QZBrokerMonitorVC::selectedRowCell(int row)
{
    m_model.selectedRowCell(row);
    hidePop();
}

bool QZBrokerMonitorVC::eventFilter(QObject *watched, QEvent *event)
{
    const bool hover = qz::isEventFor(watched, event, {QEvent::Enter, QEvent::Leave}, m_firBtn) ||
                       qz::isEventFor(watched, event, {QEvent::Enter, QEvent::Leave}, m_secBtn);
    if (hover && m_leftLine) {
        auto *button = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Enter) {
            m_leftLine->setGeometry(button->x(), button->y() + button->height() - 1, button->width(), 1);
            m_leftLine->show();
            m_leftLine->raise();
        } else {
            m_leftLine->hide();
        }
    }
    if (event->type() == QEvent::KeyPress && isPopShown() && qobject_cast<QLineEdit *>(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        qz::BrokerMonitorListView *list = m_monitorPopVC->tableView();
        const int selected = list->selectedRow();
        const int count = int(m_monitorPopVC->dataArray().size());
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (count > 0 && selected >= 0)
                selectedRowCell(selected);
        } else if (key->key() == Qt::Key_Up && selected > 0) {
            list->selectRow(selected - 1);
            list->scrollRowToVisible(selected - 1);
        } else if (key->key() == Qt::Key_Down && selected + 1 < count) {
            list->selectRow(selected + 1);
            list->scrollRowToVisible(selected + 1);
        }
    }
    // The field performs the key itself as well.
    return QObject::eventFilter(watched, event);
}

// ---- Refresh and opening a stock ------------------------------------------------------------

void QZBrokerMonitorVC::upDateFirStyleAction()
{
    if (m_upDateBtn)
        m_upDateBtn->turnOnce();
    m_model.upDataSeatsTime();
}

void QZBrokerMonitorVC::clickBroMonitorCellRow(int row, bool isBuyMonitor)
{
    m_model.clickBroMonitorCellRow(row, isBuyMonitor);
}
