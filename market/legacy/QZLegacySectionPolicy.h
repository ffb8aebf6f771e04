#pragma once

#include "market/legacy/QZLegacyListPolicy.h"

#include <QString>

// What one older section screen (the blocks of one kind and a block's
// stocks) does differently from the others on the shared core
// (QZLegacySectionLogic). A plain value; each screen installs its own.
struct QZLegacySectionPolicy
{
    // The blocks' data type, sent in both list requests; a row of this type
    // is a block.
    QString blockDataType;
    // Constituents per page.
    qint64 pageSize = 100;
    // The block list's order.
    QString blockKey = QStringLiteral("highAndLowLimited");
    QString blockOrder = QStringLiteral("DESC");
    // The constituents' order until the member sorts.
    QString constituentKey = QStringLiteral("highAndLowLimited");
    QString constituentOrder = QStringLiteral("DESC");
    // The view state recorded when a block is opened.
    QString firstMenu = QStringLiteral("1");
    QString secondMenu;
    QString defaultMenuName; // when the block has no name
    // The kind word handed with an opened block.
    QString kindWord;
    // The Esc-back entry of a block's constituents.
    QString escFirstLevel = QStringLiteral("0");
    QString escSecondLevel = QStringLiteral("1");
    QString escThirdLevel;
    // A block list must still find the offset it was asked at.
    bool blockListOffsetTest = false;
    // From a next-page request until this long after its answer the
    // selection is locked (0: never locked).
    qint64 selectionLockMs = 0;
    // The quotes of the rows shown go as the plain quote request (66), not
    // the block quote request (10025).
    bool plainQuoteRequest = false;
    // Quote entries without a name are left out.
    bool dropEmptyName = true;
    bool isUSAView = false;
    QZLegacyListPolicy::ColumnMenu blockColumnMenu = QZLegacyListPolicy::ColumnMenu::SectionBlocks;
    QZLegacyListPolicy::ColumnMenu constituentColumnMenu = QZLegacyListPolicy::ColumnMenu::SectionConstituents;
    QZLegacyListPolicy::RowMenu blockRowMenu = QZLegacyListPolicy::RowMenu::SectionBlocks;
    QZLegacyListPolicy::RowMenu constituentRowMenu = QZLegacyListPolicy::RowMenu::SectionConstituents;

    static QZLegacySectionPolicy hkIndustry();
    static QZLegacySectionPolicy hkConcept();
    static QZLegacySectionPolicy usIndustry();
    static QZLegacySectionPolicy usConcept();
};
