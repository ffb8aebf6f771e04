#pragma once

#include "session/records/QZMraketSocketModel.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QString>

class QZSocketManager;

// The industry list of one market without its widget: one page of 41 by
// change, taken only for the market it was last asked for, sorted locally.
// Main thread only.
class QZIndustryListLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kLimit = 50;

    struct Cell
    {
        QString text;
        const char *color;
    };

    // Null sockets: the program's.
    explicit QZIndustryListLogic(QZSocketManager *sockets, QObject *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    const QList<QZMraketSocketModel> &datasArray() const { return m_rows; }
    qint64 offset() const { return m_offset; }
    qint64 lastReqOffset() const { return m_lastReqOffset; }
    qint64 limit() const { return m_limit; }
    // The market the rows held were asked for; -1 before any.
    qint64 rowsMarket() const { return m_rowsMarket; }

    // Kept by the host; 0 Hong Kong, any other value US.
    qint64 marketType = 0;
    qint64 selectRow = -1;

    static QString dataTypeFor(qint64 marketType);
    // Asks page one unless the rows held are of that market already; true
    // when it asked.
    bool reloadIndustryListWithType(qint64 type);
    void reqIndustryList(qint64 type);

    static Cell cell(const QZMraketSocketModel &row, const QString &identifier);
    Cell cellAt(qint64 row, const QString &identifier) const;
    // Sorts the rows held; ascending puts the larger value first, as the
    // header's first click does.
    void sortBy(const QString &key, bool ascending);
    static QString sortValue(const QZMraketSocketModel &row, const QString &identifier);

    // Test entry: an answer as the path delivers it, for the market asked.
    void takeAnswer(const QList<QZMraketSocketModel> &rows, qint64 type);

Q_SIGNALS:
    void rowsChanged();

private:
    QZSocketManager *m_sockets;
    QList<QZMraketSocketModel> m_rows;
    qint64 m_offset = 0;
    qint64 m_lastReqOffset = 0;
    qint64 m_limit = kLimit;
    qint64 m_rowsMarket = -1;
    qz::ScreenLifetime m_lifetime{this};
};
