#include "market/legacy/QZUSIndexListMarket.h"

QZUSIndexListMarket::QZUSIndexListMarket(QZLegacyListServices services, QWidget *parent)
    : QZLegacyTableScreen(parent), m_logic(QZLegacyIndexListPolicy::us(), std::move(services), this)
{
    setObjectName(QStringLiteral("QZUSIndexListMarket"));
    connect(&m_logic, &QZLegacyIndexListLogic::tableRebuilt, this, &QZUSIndexListMarket::setIdent);
    connect(&m_logic, &QZLegacyIndexListLogic::reloadData, this, &QZUSIndexListMarket::reloadAll);
    connect(&m_logic, &QZLegacyIndexListLogic::reloadVisibleData, this, &QZUSIndexListMarket::refreshVisibleCells);
    connect(&m_logic, &QZLegacyIndexListLogic::rowsInserted, this, &QZUSIndexListMarket::rowsAdded);
    connect(&m_logic, &QZLegacyIndexListLogic::selectGridRow, this, &QZUSIndexListMarket::markRow);
    connect(&m_logic, &QZLegacyIndexListLogic::headerArrowsChanged, this, &QZUSIndexListMarket::applyHeaderArrows);
    connect(&m_logic, &QZLegacyIndexListLogic::f10Requested, this, &QZUSIndexListMarket::openF10);
    connect(&m_logic, &QZLegacyIndexListLogic::deleteConfirmationWanted, this, &QZUSIndexListMarket::askRemoval);
    // The indexes' table, before the view loads.
    setIdent(0);
}

QZUSIndexListMarket::~QZUSIndexListMarket() { releaseTable(); }

QMenu *QZUSIndexListMarket::setupMenu(qint64 type)
{
    return makeColumnMenu(type == 0 ? m_logic.policy().indexColumnMenu : m_logic.policy().constituentColumnMenu);
}

void QZUSIndexListMarket::setIdent(qint64 type)
{
    rebuildTable(m_logic.policy().identifiersFor(type), m_logic.policy().titlesFor(type),
                 type == 0 ? m_logic.policy().indexColumnMenu : m_logic.policy().constituentColumnMenu);
}

QList<QZLegacyListLogic::RowMenuItem> QZUSIndexListMarket::rowMenuFor(qint64 row)
{
    // A right click takes the row at once, even the marked one.
    m_logic.selectionChanged(row, true);
    return m_logic.rightClick(row);
}

void QZUSIndexListMarket::viewDidAppear()
{
    appearWith([this] { m_logic.viewDidLoad(); }, [this] { m_logic.viewDidAppear(); });
}

void QZUSIndexListMarket::viewWillDisappear() { m_logic.viewWillDisappear(); }
