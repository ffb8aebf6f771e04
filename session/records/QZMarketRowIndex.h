#pragma once

#include "session/records/QZMarketPushCommonTool.h"

#include <QHash>
#include <QString>

#include <string>

class StatisticsNotify;

// Security code -> row of a list that follows statistics pushes, kept beside
// the list so a push finds its row without scanning it. The first row of a
// code wins, as a scan would find it. Rebuild it whenever the rows are
// replaced, sorted or paged; a stale entry that finds a row of another code
// merges nothing.
class QZMarketRowIndex
{
public:
    // Rows answer securityCode(): QZMraketSocketModel and its subclasses.
    template <typename Rows> void rebuild(const Rows &rows)
    {
        m_rowOfCode.clear();
        m_rowOfCode.reserve(qsizetype(rows.size()));
        qsizetype row = 0;
        for (const auto &model : rows) {
            const QString &code = model.securityCode();
            if (!code.isEmpty() && !m_rowOfCode.contains(code))
                m_rowOfCode.insert(code, row);
            ++row;
        }
    }
    void clear() { m_rowOfCode.clear(); }

    // -1 when no row has the code.
    qsizetype rowOfCode(const QString &code) const { return m_rowOfCode.value(code, -1); }
    qsizetype count() const { return m_rowOfCode.size(); }

    // Merges the push into the row of its code and returns that row, or -1
    // when the list does not hold the code (the push is dropped).
    template <typename Rows> qsizetype mergePush(const StatisticsNotify &push, Rows &rows) const
    {
        const QString code = pushCode(push);
        const qsizetype row = rowOfCode(code);
        if (row < 0 || row >= qsizetype(rows.size()) || rows[row].securityCode() != code)
            return -1;
        QZMarketPushCommonTool::parsePushStockInfo(&push, &rows[row]);
        return row;
    }

    static QString pushCode(const StatisticsNotify &push);

private:
    QHash<QString, qsizetype> m_rowOfCode;
};
