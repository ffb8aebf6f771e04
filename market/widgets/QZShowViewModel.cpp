/*
 * Turns a list of variant maps into the entries of the drop-down grid, with their places and
 * highlight. The two static makers fix the number of rows, put in the optional "全部" entry and let
 * addNames() append the names. That entry has to go in first, because button tags are indexes into
 * the same array. Pointers from names() and entryForTag() point into that array and must not
 * outlive the model.
 */
#include "market/widgets/QZShowViewModel.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <cmath>

namespace qz {

std::optional<QString> QZShowViewModel::allDataType(qint64 type)
{
    switch (type) {
    case 0:
        return QStringLiteral("20006");
    case 1:
        return QStringLiteral("20007");
    case 2:
        // Type 2 is known and answers with a value, unlike an unknown type, whose nullopt
        // fixedGrid() turns into a plain QString().
        return QString();
    case 3:
        return QStringLiteral("10006");
    case 4:
        return QStringLiteral("10007");
    case 5:
        return QStringLiteral("30006");
    case 6:
        return QStringLiteral("30007");
    }
    return std::nullopt;
}

bool QZShowViewModel::judgeStringContainsOnlyLetters(const QString &text)
{
    // The star also matches a text without characters, so an entry that has no letters is centred
    // as well.
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]*$"));
    return letters.match(text).hasMatch();
}

void QZShowViewModel::addNames(const QVariantList &data, qint64 count, const QString &selectedItemCode, qint64 type)
{
    QString previous;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const QVariantMap map = data.at(i).toMap();
        Entry entry;
        QString code;
        // Type 2 maps bring their letters ready made; for the others the first character of the
        // abbreviation is raised, so "bank" gives "B".
        if (type == 2) {
            entry.letters = map.value(QStringLiteral("letters")).toString();
            code = map.value(QStringLiteral("code")).toString();
            entry.name = map.value(QStringLiteral("name")).toString();
        } else {
            entry.letters = map.value(QStringLiteral("cnSpellAbbr")).toString().left(1).toUpper();
            code = map.value(QStringLiteral("securityCode")).toString();
            entry.name = map.value(QStringLiteral("industryName")).toString();
        }
        if (!code.isEmpty()) {
            entry.hasCode = true;
            entry.securityCode = code;
            if (type != 2)
                entry.dataType = map.value(QStringLiteral("dataType")).toString();
        }
        // Compared with the entry just before, across column breaks too: A, A, B gives shown,
        // hidden, shown. A letter that comes back later is shown again, so the data should arrive
        // grouped by letter.
        entry.letterShown = i == 0 || entry.letters != previous;
        previous = entry.letters;
        entry.letterCentred = judgeStringContainsOnlyLetters(entry.letters);
        // Only the entry whose code is the selected one, not every code
        // that contains it.
        entry.highlighted = !selectedItemCode.isEmpty() && code == selectedItemCode;
        // Names run down a column before moving right: with count 10, index 23 lands in column 2,
        // row 3. A count of 0 or less puts them all in column 0 and avoids the division.
        entry.column = count > 0 ? i / count : 0;
        entry.row = count > 0 ? i % count : i;
        m_dataArray.append(entry);
    }
}

QZShowViewModel QZShowViewModel::fixedGrid(const QVariantList &data, qint64 count, bool needTopRow,
                                           const QString &selectedItemCode, qint64 type)
{
    QZShowViewModel model;
    model.m_hasTopRow = needTopRow;
    model.m_rowsPerColumn = count;
    if (needTopRow) {
        Entry all;
        all.dataType = allDataType(type).value_or(QString());
        model.m_dataArray.append(all);
    }
    model.addNames(data, count, selectedItemCode, type);
    // Rounded up so a part-filled column counts: 23 names at 10 per column need 3 columns, 390
    // wide, and the 1 + 10 rows are 264 high.
    const double columns = count > 0 ? std::ceil(double(data.size()) / double(count)) : 0.0;
    model.m_size = QSizeF(columns * kColumnWidth, double(1 + count) * kRowHeight);
    return model;
}

QZShowViewModel QZShowViewModel::scrollingGrid(const QVariantList &data, const QString &selectedItemCode)
{
    QZShowViewModel model;
    model.m_hasTopRow = true;
    model.m_scrolling = true;
    // 20 names give 4 rows; filled four at a time they take five columns, yet the width stays that
    // of six.
    const qint64 rows = qint64(std::ceil(double(data.size()) / double(kScrollingColumns)));
    model.m_rowsPerColumn = rows;
    Entry all;
    all.dataType = QStringLiteral("30007");
    model.m_dataArray.append(all);
    model.addNames(data, rows, selectedItemCode, 6);
    model.m_size = QSizeF(double(kScrollingColumns) * kColumnWidth, double(1 + rows) * kRowHeight);
    return model;
}

const QZShowViewModel::Entry *QZShowViewModel::entryForTag(qint64 tag) const
{
    return tag >= 0 && tag < m_dataArray.size() ? &m_dataArray.at(tag) : nullptr;
}

QList<const QZShowViewModel::Entry *> QZShowViewModel::names() const
{
    QList<const Entry *> out;
    for (qsizetype i = m_hasTopRow ? 1 : 0; i < m_dataArray.size(); ++i)
        out.append(&m_dataArray.at(i));
    return out;
}

QRectF QZShowViewModel::cellRect(const Entry &entry) const
{
    // With 10 rows, row 0 spans y 218 to 242, which is 22 below the top of a grid 264 high, and
    // row 9 starts at 2. The entry must come from this model, since its row count enters the sum.
    return {kColumnWidth * double(entry.column), kRowHeight * double(m_rowsPerColumn - entry.row) - 22.0,
            kColumnWidth, kRowHeight};
}

// The code only chooses between setting and clearing; the match itself is by name. A name that is
// not found still takes the old highlight away and gives -1.
qint64 QZShowViewModel::updateSelectedItemColor(const QString &selectedCode, const QString &selectedName)
{
    const qsizetype first = m_hasTopRow ? 1 : 0;
    if (!selectedCode.isEmpty()) {
        m_selName = -1;
        for (qsizetype i = first; i < m_dataArray.size(); ++i) {
            Entry &entry = m_dataArray[i];
            entry.highlighted = entry.name == selectedName;
            if (entry.highlighted)
                m_selName = i - first;
        }
    } else if (m_selName >= 0) {
        // m_selName counts from the first name, so the top row's place is added to reach the array
        // index.
        m_dataArray[m_selName + first].highlighted = false;
        m_selName = -1;
    }
    return m_selName;
}

} // namespace qz
