/*
 * Turns broker queue data into table rows without keeping state between calls. Snapshot entries
 * and push items both become TradingBroker rows; a later step drops separator rows, marks which
 * rows hide their level and, for a grid, packs up to three seats of one level into a row. loadSide
 * keeps the incoming order, while verticalAskSide reverses it. matchStyle and colorOf serve the
 * highlighting of seats.
 */
#include "quote/brokers/QZBrokerQueueModel.h"

#include "common/QZColorHexString.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"

namespace qz {

namespace {

const QString kNoColor = QStringLiteral("#######");

// One grid row being filled: the row that started it and how many places it
// holds.
struct GridPacker
{
    QZBrokerQueueModel::Rows rows;
    int places = 0;

    void start(const TradingBroker &row)
    {
        TradingBroker grid = row;
        grid.firstCode = row.item;
        grid.firstName = row.name;
        rows.append(grid);
        places = 1;
    }
    void add(const TradingBroker &row)
    {
        TradingBroker &grid = rows.last();
        if (places == 1) {
            grid.secondCode = row.item;
            grid.secondName = row.name;
        } else {
            grid.threeCode = row.item;
            grid.threeName = row.name;
        }
        ++places;
    }
};

} // namespace

QString QZBrokerQueueModel::coverageAction(const QString &code)
{
    if (code.isEmpty() || code.size() >= 4)
        return code;
    // 37 becomes 0037, so codes from pushes and from the broker list compare equal even where
    // leading zeros were left out.
    return QString(4 - code.size(), QLatin1Char('0')) + code;
}

TradingBroker QZBrokerQueueModel::rowFromSnapshot(const HqBrokerDataVO &vo)
{
    return TradingBroker::itemWithitem(QString::fromStdString(vo.item()), QString::fromStdString(vo.name()),
                                       QString::fromStdString(vo.type()), QString::fromStdString(vo.level()));
}

QZBrokerQueueModel::Rows QZBrokerQueueModel::matchBrokerName(const QZTradeBrokers::Brokers &brokers,
                                                             const QList<BrokerQueueItemNotify> &items, Side side)
{
    Rows rows;
    int level = 1;
    for (const BrokerQueueItemNotify &push : items) {
        const bool separator = push.type() == "S";
        QString code;
        QString name;
        // The level goes up before the row is made, so a separator carries the level it opens. On
        // the bid side 37, S 2, 45 gives 0037 at level 1, then -2 and 0045 at level 2. An S with
        // item 0 leaves the level alone.
        if (separator && push.item() > 0) {
            ++level;
            code = QString(side == Side::Bid ? u'-' : u'+') + QString::number(push.item());
        } else if (separator) {
            code = QStringLiteral("");
        } else {
            code = coverageAction(QString::number(push.item()));
            for (const HqBasicDataQueryCurrentSehkEpVo &broker : brokers)
                if (coverageAction(QString::fromStdString(broker.code())) == code) {
                    name = QString::fromStdString(broker.name());
                    break;
                }
        }
        rows.append(TradingBroker::itemWithitem(code, name, QString::fromStdString(push.type()), QString::number(level)));
    }
    return rows;
}

QZBrokerQueueModel::Rows QZBrokerQueueModel::loadSide(const Rows &rows, Side side, bool grid, bool integerGridLevels)
{
    const bool bid = side == Side::Bid;
    const QString separator = bid ? QStringLiteral("-") : QStringLiteral("+");
    Rows kept;
    for (const TradingBroker &row : rows) {
        if (row.item.contains(separator))
            continue;
        TradingBroker k = row;
        // Bid levels are compared as text, ask levels as numbers; 1, 1, 2 gives shown, hidden,
        // shown. The ask side counts as level 0 before its first row, so a first level that reads
        // as 0 is hidden.
        if (bid)
            k.isHiddenLevel = !kept.isEmpty() && kept.last().level == row.level;
        else
            k.isHiddenLevel = (kept.isEmpty() ? 0 : kept.last().level.toInt()) == row.level.toInt();
        kept.append(k);
    }
    if (!grid)
        return kept;
    const bool integers = !bid || integerGridLevels;
    const auto sameLevel = [integers](const QString &a, const QString &b) {
        return integers ? a.toInt() == b.toInt() : a == b;
    };
    GridPacker packer;
    for (const TradingBroker &row : kept) {
        if (packer.rows.isEmpty() || packer.places == 3 || !sameLevel(packer.rows.last().level, row.level))
            packer.start(row);
        else
            packer.add(row);
    }
    return packer.rows;
}

QZBrokerQueueModel::Rows QZBrokerQueueModel::verticalAskSide(const Rows &rows, bool grid)
{
    Rows kept;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (!it->item.contains(u'+'))
            kept.append(*it);
    // Each row starts hidden, and a change of level shows the row just before it, the bottom one
    // of its level. Incoming levels 1, 1, 2, 2 become 2, 2, 1, 1 with hidden, shown, hidden,
    // hidden. Row 0 is compared with itself, so kept[-1] is never touched.
    for (int i = 0; i < kept.size(); ++i) {
        const int previous = kept.at(i > 0 ? i - 1 : i).level.toInt();
        if (kept.at(i).level.toInt() != previous)
            kept[i - 1].isHiddenLevel = false;
        kept[i].isHiddenLevel = true;
    }
    if (!grid)
        return kept;
    GridPacker packer;
    int levelStart = 0; // first grid row of the level being packed
    int seats = 0;
    // A level of four or more seats that does not fill its rows puts its
    // partial row on top, so that the full rows stand next to the better
    // level below.
    const auto exchange = [&](bool relabel) {
        const int last = int(packer.rows.size()) - 1;
        if (seats < 4 || seats % 3 == 0 || last <= levelStart)
            return;
        // The label sits on the partial row, which is about to move up, so the flags change over
        // first: five seats in rows of 3 and 2 become 2 and 3, labelled on the lower row.
        if (relabel) {
            packer.rows[levelStart].isHiddenLevel = false;
            packer.rows[last].isHiddenLevel = true;
        }
        packer.rows.swapItemsAt(levelStart, last);
    };
    for (const TradingBroker &row : kept) {
        const bool newLevel = packer.rows.isEmpty() || packer.rows.last().level.toInt() != row.level.toInt();
        if (newLevel && !packer.rows.isEmpty()) {
            // Must run before the next row is started, while the last row still belongs to the
            // finished level.
            exchange(true);
            levelStart = int(packer.rows.size());
            seats = 0;
        }
        if (newLevel || packer.places == 3)
            packer.start(row);
        else
            packer.add(row);
        // The flag of the last seat added counts, since a level is shown on its bottom seat.
        packer.rows.last().isHiddenLevel = row.isHiddenLevel;
        ++seats;
    }
    // No level follows the last one, so its rows are all hidden and are swapped without showing a
    // label.
    exchange(false);
    return packer.rows;
}

std::optional<QZBrokerQueueModel::Style> QZBrokerQueueModel::matchStyle(const QVariantList &rules, const QString &code,
                                                                        const QString &name)
{
    std::optional<Style> style;
    for (const QVariant &value : rules) {
        const QVariantList rule = value.toList();
        // A rule holds target, style entries and kind. One of another size ends the search, and a
        // style found before it stands.
        if (rule.size() != 3)
            break;
        const QString target = rule.at(0).toString();
        bool matches = false;
        if (rule.at(2).toString() == QLatin1String("0")) {
            matches = !name.isEmpty() && target == name;
        } else if (code.isEmpty()) {
            // An empty place is no seat.
        } else if (target.contains(u'~')) {
            // 0100~0199 is cut at fixed places, so each end needs four digits; seat 0150 lies
            // between 100 and 199, both ends included.
            const int seat = code.toInt();
            matches = seat >= target.left(4).toInt() && seat <= target.mid(5, 4).toInt();
        } else {
            matches = target == code;
        }
        if (!matches)
            continue;
        const QVariantList entries = rule.at(1).toList();
        Style s;
        s.bold = entries.value(0).toBool();
        s.textColor = entries.value(1, kNoColor).toString();
        s.borderColor = entries.value(2, kNoColor).toString();
        s.bgColor = entries.value(3, kNoColor).toString();
        // A later match replaces the whole style of an earlier one; the two are not merged.
        style = s;
    }
    return style;
}

QColor QZBrokerQueueModel::colorOf(const QString &text)
{
    if (text.isEmpty() || text == kNoColor)
        return QColor();
    return QZColorHexString::colorWithHexString(text);
}

} // namespace qz
