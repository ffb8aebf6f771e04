#include "session/codetable/QZStockList.h"

#include "session/codetable/QZCodeTableFiles.h"
#include "common/QZKeyValueConversion.h"
#include "platform/QZDispatch.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

struct QZStockListShared
{
    QMutex mutex;
    QZStockList::Rows rows;
};

QZStockListShared &qzStockListShared()
{
    static QZStockListShared shared;
    return shared;
}

// A row of the object form, of n >= 9 cells, the text of cell i given by cell.
template <typename Cell> void qzStockListFill(QZSearchStockData &item, qsizetype n, const Cell &cell)
{
    item.setCode(cell(0));
    item.setDataType(cell(1));
    item.setCnName(cell(2));
    item.setEnName(cell(3));
    item.setFtName(cell(4));
    item.setCnSpell(cell(5));
    item.setCnSpellAbbr(cell(6));
    item.setSecName(cell(7));
    item.setName(cell(8));
    if (n >= 10)
        item.setExchangeType(cell(9));
}

std::optional<QZStockList::Rows> qzStockListObjectForm(const QJsonObject &document)
{
    const QJsonArray data = document.value(QLatin1String("data")).toArray();
    const qint64 total =
        QZKeyValueConversion::toInt64(document.value(QLatin1String("total")).toVariant());
    if (total != data.size())
        return std::nullopt;
    QZStockList::Rows rows;
    rows.reserve(data.size());
    for (const QJsonValue &entry : data) {
        const QJsonArray row = entry.toArray();
        if (row.size() < 9)
            continue;
        qzStockListFill(rows.emplaceBack(), row.size(), [&row](qsizetype i) {
            return QZKeyValueConversion::jsonText(row.at(i));
        });
    }
    return rows;
}

QZStockList::Rows qzStockListListForm(const QJsonArray &document)
{
    QZStockList::Rows rows;
    rows.reserve(document.size());
    for (const QJsonValue &entry : document) {
        if (!entry.isObject())
            continue;
        QZSearchStockData item;
        item.setValuesForKeysWithDictionary(entry.toObject().toVariantMap());
        rows.append(item);
    }
    return rows;
}

// The object form as the server writes it (an object of "total" and
// "data", rows of texts and nulls), read straight into rows: the general
// JSON tree costs more than the rest of the read. Anything else (another
// key, a number or a nested value in a row, a surrogate escape, a syntax
// error) gives no answer here, and the general reading decides.
class QZStockListFastReader
{
public:
    explicit QZStockListFastReader(const QByteArray &json)
        : m_at(json.constData()), m_end(json.constData() + json.size())
    {}

    std::optional<QZStockList::Rows> read()
    {
        if (!punct('{'))
            return std::nullopt;
        bool haveTotal = false;
        bool haveData = false;
        qint64 total = 0;
        QZStockList::Rows rows;
        qint64 entries = 0;
        do {
            QString key;
            if (!string(key) || !punct(':'))
                return std::nullopt;
            if (key == QLatin1String("total") && !haveTotal) {
                haveTotal = integer(total);
                if (!haveTotal)
                    return std::nullopt;
            } else if (key == QLatin1String("data") && !haveData) {
                haveData = data(rows, entries);
                if (!haveData)
                    return std::nullopt;
            } else {
                return std::nullopt;
            }
        } while (punct(','));
        if (!punct('}') || !haveTotal || !haveData)
            return std::nullopt;
        skipSpace();
        if (m_at != m_end)
            return std::nullopt;
        // The answer for a failed total check is the general reading's.
        if (total != entries)
            return std::nullopt;
        return rows;
    }

private:
    void skipSpace()
    {
        while (m_at != m_end &&
               (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }
    bool punct(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    bool peek(char c)
    {
        skipSpace();
        return m_at != m_end && *m_at == c;
    }

    // Plain decimal digits only, no sign, fraction or exponent.
    bool integer(qint64 &value)
    {
        skipSpace();
        const char *from = m_at;
        value = 0;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9' && m_at - from < 15)
            value = value * 10 + (*m_at++ - '0');
        if (m_at == from || (*from == '0' && m_at - from > 1))
            return false;
        return m_at == m_end || (*m_at != '.' && *m_at != 'e' && *m_at != 'E' &&
                                 !(*m_at >= '0' && *m_at <= '9'));
    }

    // reuse, when given, may answer a text already made for the same bytes.
    template <typename Reuse = std::nullptr_t>
    bool string(QString &text, QByteArrayView *raw = nullptr, const Reuse &reuse = nullptr)
    {
        if (!punct('"'))
            return false;
        const char *from = m_at;
        while (m_at != m_end && *m_at != '"' && *m_at != '\\') {
            if (uchar(*m_at) < 0x20)
                return false;
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        if (*m_at == '"') {
            const QByteArrayView bytes(from, m_at - from);
            const QString *same = nullptr;
            if constexpr (!std::is_same_v<Reuse, std::nullptr_t>)
                same = reuse(bytes);
            text = same ? *same : QString::fromUtf8(bytes);
            if (raw)
                *raw = bytes;
            ++m_at;
            return true;
        }
        if (raw)
            *raw = QByteArrayView();
        // With escapes: the bytes gathered, then decoded once.
        QByteArray bytes(from, m_at - from);
        while (m_at != m_end && *m_at != '"') {
            const char c = *m_at++;
            if (uchar(c) < 0x20)
                return false;
            if (c != '\\') {
                bytes += c;
                continue;
            }
            if (m_at == m_end)
                return false;
            switch (*m_at++) {
            case '"': bytes += '"'; break;
            case '\\': bytes += '\\'; break;
            case '/': bytes += '/'; break;
            case 'b': bytes += '\b'; break;
            case 'f': bytes += '\f'; break;
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case 't': bytes += '\t'; break;
            case 'u': {
                if (m_end - m_at < 4)
                    return false;
                bool ok = false;
                const uint code = QByteArray(m_at, 4).toUInt(&ok, 16);
                m_at += 4;
                if (!ok || (code >= 0xD800 && code <= 0xDFFF))
                    return false;
                bytes += QString(QChar(char16_t(code))).toUtf8();
                break;
            }
            default:
                return false;
            }
        }
        if (m_at == m_end)
            return false;
        ++m_at;
        text = QString::fromUtf8(bytes);
        return true;
    }

    // A cell: a text, or null (read as no text). raw receives the text's
    // bytes when it had no escapes, else nothing.
    template <typename Reuse>
    bool cell(QString &text, QByteArrayView &raw, const Reuse &reuse)
    {
        if (peek('"'))
            return string(text, &raw, reuse);
        raw = QByteArrayView();
        if (m_end - m_at >= 4 && std::equal(m_at, m_at + 4, "null")) {
            m_at += 4;
            text = QString();
            return true;
        }
        return false;
    }

    bool data(QZStockList::Rows &rows, qint64 &entries)
    {
        if (!punct('['))
            return false;
        if (punct(']'))
            return true;
        // Room for every row at once (each opens with a bracket; a text may
        // hold one more): growing copies the rows over and over.
        qsizetype brackets = 0;
        for (const char *at = m_at;
             (at = static_cast<const char *>(std::memchr(at, '[', size_t(m_end - at))));
             ++at)
            ++brackets;
        rows.reserve(rows.size() + brackets);
        // A row's names are mostly one text four times, and its kinds are the
        // row before's: a text equal to one already made (this row's, or the
        // same column's of the row before) shares it instead of being made
        // again, which saves most of the list's allocations.
        QString cells[10];
        QByteArrayView raws[10];
        QString before[10];
        QByteArrayView beforeRaws[10];
        do {
            if (!punct('['))
                return false;
            ++entries;
            int n = 0;
            for (int i = 0; i < 10; ++i) {
                before[i] = std::move(cells[i]);
                beforeRaws[i] = std::exchange(raws[i], QByteArrayView());
            }
            if (!punct(']')) {
                QString extra;
                QByteArrayView extraRaw;
                do {
                    const auto reuse = [&, n](QByteArrayView bytes) -> const QString * {
                        if (n < 10 && !beforeRaws[n].isNull() && beforeRaws[n] == bytes)
                            return &before[n];
                        for (int i = 0; i < std::min(n, 10); ++i) {
                            if (!raws[i].isNull() && raws[i] == bytes)
                                return &cells[i];
                        }
                        return nullptr;
                    };
                    if (!cell(n < 10 ? cells[n] : extra, n < 10 ? raws[n] : extraRaw, reuse))
                        return false;
                    ++n;
                } while (punct(','));
                if (!punct(']'))
                    return false;
            }
            if (n < 9)
                continue;
            qzStockListFill(rows.emplaceBack(), n, [&cells](qsizetype i) -> const QString & {
                return cells[i];
            });
        } while (punct(','));
        return punct(']');
    }

    const char *m_at;
    const char *m_end;
};

} // namespace

std::optional<QZStockList::Rows> QZStockList::stockListFromJson(const QByteArray &json)
{
    if (json.isValidUtf8()) {
        if (std::optional<Rows> rows = QZStockListFastReader(json).read())
            return rows;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isObject())
        return qzStockListObjectForm(document.object());
    if (document.isArray())
        return qzStockListListForm(document.array());
    return std::nullopt;
}

std::optional<QZStockList::Rows> QZStockList::stockListToQZStockSearchItem(const QString &path)
{
    if (path.size() < 10)
        return std::nullopt;
    QFile file(path);
    if (!file.exists())
        return Rows();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return stockListFromJson(file.readAll());
}

std::optional<QZStockList::Rows> QZStockList::stockListObject(qint64 source)
{
    if (source < kSourceBundle)
        return std::nullopt;
    if (source == kSourceStoredThenBundle) {
        std::optional<Rows> stored = stockListToQZStockSearchItem(QZCodeTableFiles::jsonFilePath());
        if (stored && !stored->isEmpty())
            return stored;
    }
    return stockListToQZStockSearchItem(QZCodeTableFiles::bundleResourcePath());
}

QZStockList::Rows QZStockList::getStcokData()
{
    QZStockListShared &shared = qzStockListShared();
    {
        QMutexLocker lock(&shared.mutex);
        if (!shared.rows.isEmpty())
            return shared.rows;
    }
    // Read outside the lock so readers are not held up by the parse.
    const Rows loaded = stockListObject(kSourceStoredThenBundle).value_or(Rows());
    QMutexLocker lock(&shared.mutex);
    // A replacement that arrived during the read is newer than what was read.
    if (shared.rows.isEmpty())
        shared.rows = loaded;
    return shared.rows;
}

void QZStockList::setStockesArray(const Rows &rows)
{
    QZStockListShared &shared = qzStockListShared();
    Rows old;
    {
        QMutexLocker lock(&shared.mutex);
        old = std::exchange(shared.rows, rows);
    }
    // Freeing tens of thousands of rows takes tens of milliseconds: not on
    // the thread that installs a new table.
    if (!old.isEmpty())
        QZDispatch::globalAsync([old = std::move(old)]() mutable { old = Rows(); });
}

void QZStockList::changeSharedList(const std::function<void(Rows &rows)> &change)
{
    if (!change)
        return;
    // Changes apply to the loaded table, never to a list not read yet.
    getStcokData();
    QZStockListShared &shared = qzStockListShared();
    QMutexLocker lock(&shared.mutex);
    change(shared.rows);
}
