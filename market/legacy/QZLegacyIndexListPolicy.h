#pragma once

#include <QList>
#include <QString>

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
        QString drillName;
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

    // The constituents of a list type (0: none, the indexes themselves).
    const Constituents *constituentsOf(qint64 listType) const;
    // The list type an index row name opens; 0 for none.
    qint64 listTypeNamed(const QString &name) const;

    static QZLegacyIndexListPolicy hk();
};
