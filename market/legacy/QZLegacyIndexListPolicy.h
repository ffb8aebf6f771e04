#pragma once

#include "market/legacy/QZLegacyListPolicy.h"

#include <QList>
#include <QString>
#include <QStringList>

// What one older index list (the indexes of a market and the constituents
// of its headline indexes) does differently from the others on the shared
// core (QZLegacyIndexListLogic). A plain value; each screen installs its own.
struct QZLegacyIndexListPolicy
{
    // One constituent list: its list type, the index asked and the index
    // row name that opens it.
    struct Constituents
    {
        qint64 listType = 0;
        QString securityCode;
        // The index row that opens it, by name or, when set, by code.
        QString drillName;
        QString drillCode;
        // In pages of pageSize from the member's last sort, sorted by the
        // server; else one answer sorted here.
        bool paged = false;
    };

    // The indexes' data type, in both list requests.
    QString indexDataType = QStringLiteral("10001");
    QString key = QStringLiteral("securityCode");
    QString order = QStringLiteral("ASC");
    // The constituent rows asked (from offset "0").
    qint64 pageSize = 100;
    // By list type; the last stands for any other non-zero type.
    QList<Constituents> constituents;
    bool isUSAView = false;
    // Quote entries without a name are left out.
    bool dropEmptyName = false;
    // Without the Level-2 right the basic-quote bar shows and every row is
    // asked; else only the rows shown, whatever the right.
    bool basicQuoteBar = true;
    // The indexes' column set ends in a blank column.
    bool blankLastColumn = false;
    QZLegacyListPolicy::ColumnMenu indexColumnMenu = QZLegacyListPolicy::ColumnMenu::UsIndexList;
    QZLegacyListPolicy::ColumnMenu constituentColumnMenu = QZLegacyListPolicy::ColumnMenu::UsIndexListExtended;

    // The constituents of a list type (0: none, the indexes themselves).
    const Constituents *constituentsOf(qint64 listType) const;
    // The list type an index row opens; 0 for none.
    qint64 listTypeOpenedBy(const QString &securityCode, const QString &name) const;
    // The column set of a list type.
    QStringList identifiersFor(qint64 listType) const;
    QStringList titlesFor(qint64 listType) const;

    static QZLegacyIndexListPolicy hk();
    static QZLegacyIndexListPolicy us();
};
