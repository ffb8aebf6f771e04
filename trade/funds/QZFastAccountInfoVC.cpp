/*
 * Draws the fund summary as a two-column table and rebuilds the whole table from the logic object
 * whenever that object emits changed. Queries and answers stay in the logic; this widget reads
 * rows, titles, values and the risk level from it and keeps no copy of them. One risk button lives
 * as long as the widget and is moved in and out of the table, so each rebuild must take it back
 * before the old cells are dropped.
 */
#include "trade/funds/QZFastAccountInfoVC.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "session/config/QZClientConfig.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QZFastAccountInfoVC::QZFastAccountInfoVC(QWidget *parent, QZFundsSender *sender)
    : QWidget(parent), m_logic(new QZFastAccountInfoLogic(sender, this))
{
    setObjectName(QStringLiteral("QZFastAccountInfoVC"));
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("fastTableView"));
    m_table->setColumnCount(2);
    m_table->horizontalHeader()->setVisible(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(true);
    m_table->setStyleSheet(QStringLiteral("QTableWidget { background: %1; color: %2; gridline-color: %3;"
                                          " border: none; }")
                               .arg(skin->colorStringForName(QLatin1String(qz::kTheme_kmain_bg)),
                                    skin->colorStringForName(QLatin1String(qz::kTheme_t_main)),
                                    skin->colorStringForName(QLatin1String(qz::kTheme_l_grid))));
    layout->addWidget(m_table);
    m_btn = new QPushButton(QStringLiteral("安全"), this);
    m_btn->setObjectName(QStringLiteral("riskButton"));
    m_btn->setFlat(true);
    m_btn->setCursor(Qt::PointingHandCursor);
    QFont font = m_btn->font();
    font.setPixelSize(12);
    m_btn->setFont(font);
    connect(m_btn, &QPushButton::clicked, this, &QZFastAccountInfoVC::tipViewAction);
    connect(m_logic, &QZFastAccountInfoLogic::changed, this, &QZFastAccountInfoVC::reload);
    // The logic was created before the signal was connected, so the first fill is done by hand.
    reload();
}

void QZFastAccountInfoVC::setMarketType(qint64 marketType)
{
    m_logic->setMarketType(marketType);
}

void QZFastAccountInfoVC::reload()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const int rows = m_logic->rowCount();
    // The button moves out of its cell before the cells go.
    m_btn->hide();
    // The table owns its cell widgets and destroys them with their children, so without this new
    // parent the button would be deleted together with its old cell.
    m_btn->setParent(this);
    m_table->clearContents();
    m_table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        m_table->setItem(row, 0, new QTableWidgetItem(m_logic->title(row)));
        m_table->setItem(row, 1, new QTableWidgetItem(m_logic->value(row)));
    }
    const std::optional<QZFundsText::RiskLevel> risk = m_logic->riskLevel();
    // A cash account has no risk level: its five rows end before kRiskRow (7), and the button
    // stays hidden.
    if (!risk)
        return;
    m_btn->setText(risk->text);
    m_btn->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; }")
                             .arg(skin->colorStringForName(risk->colorKey)));
    auto *cell = new QWidget;
    auto *h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 10, 0);
    h->addStretch(1);
    // The width comes from the size hint, so this must follow the new text and style. The height
    // is 18, two less than the row.
    m_btn->setFixedSize(m_btn->sizeHint().width(), kRowHeight - 2);
    h->addWidget(m_btn);
    m_btn->show();
    // The table takes ownership of the cell here, which is why it was created without a parent.
    m_table->setCellWidget(QZFastAccountInfoLogic::kRiskRow, 1, cell);
}

void QZFastAccountInfoVC::tipViewAction()
{
    (void)CommonTools::openUrlOnSafari(QZClientConfig::shareClientConfig()->urls().accountTerminology);
}
