/*
 * Stateless helpers for text tests, JSON, date texts, warrant labels, alerts, oval images and web
 * links. The date comparisons share one strict reader, which takes its zone from the program's
 * clock, and the current-time text is written in the same format they read. JSON travels through
 * QVariant maps and lists in both directions. Opening a link goes through escaping and then the
 * web test, and the desktop is called only when both leave a usable URL.
 */
#include "common/CommonTools.h"

#include "common/QZAlertPresenter.h"
#include "common/QZCommonLog.h"
#include "common/QZKeyValueConversion.h"
#include "platform/QZClock.h"

#include <QColor>
#include <QDate>
#include <QDesktopServices>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRegularExpression>
#include <QSize>
#include <QTime>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace {

const char *const kCommonToolsDateNodeFormat = "yyyy/MM/dd HH:mm:ss";

bool commonToolsWholeMatch(const QString &text, const char *pattern)
{
    // Anchoring makes the pattern cover the whole text; without it "12ab" would pass a digits test
    // on its first part.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return re.match(text).hasMatch();
}

// A "yyyy/MM/dd HH:mm:ss" text read in the zone of the program's clock.
std::optional<QDateTime> commonToolsReadDateNode(const QString &text)
{
    // Exactly one blank must separate date and time. A doubled blank yields three parts and the
    // text is refused.
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return std::nullopt;
    const QDate date = QDate::fromString(parts.at(0), QStringLiteral("yyyy/MM/dd"));
    const QTime time = QTime::fromString(parts.at(1), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime dateTime(date, time, QZClock::shared()->timeZone());
    if (!dateTime.isValid())
        return std::nullopt;
    return dateTime;
}

} // namespace

// ---- Text tests -----------------------------------------------------------------

bool CommonTools::validateNumberString(const QString &text)
{
    // The star also accepts a text with no characters, so callers that need at least one digit
    // must check for that themselves.
    return commonToolsWholeMatch(text, "[0-9]*");
}

bool CommonTools::validateHKMobileNum(const QString &text)
{
    // Exactly eight ASCII digits pass; a country prefix, blank or dash makes the test fail.
    return commonToolsWholeMatch(text, "\\d{8}");
}

bool CommonTools::existChineseString(const QString &text)
{
    // Tests UTF-16 units against one range and stops at the first hit. Kana, full-width
    // punctuation and characters stored as surrogate pairs fall outside it.
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x4E01 && ch.unicode() <= 0x9FFE)
            return true;
    }
    return false;
}

quint64 CommonTools::getByteStringLength(const QString &text)
{
    quint64 length = 0;
    // Counts two for a unit from 128 up, whatever its UTF-8 size: "A股" gives 3, and a surrogate
    // pair gives 4.
    for (const QChar ch : text)
        length += ch.unicode() >= 128 ? 2 : 1;
    return length;
}

QList<qsizetype> CommonTools::getRangeStr(const QString &text, const QString &findText)
{
    QList<qsizetype> starts;
    // An empty search text would match without moving the position forward, and the loop below
    // would not end.
    if (findText.isEmpty())
        return starts;
    qsizetype at = text.indexOf(findText, 0, Qt::CaseSensitive);
    while (at >= 0) {
        starts.append(at);
        // The search resumes behind the match, so hits do not overlap: "aa" in "aaaa" gives 0 and
        // 2. The positions count UTF-16 units.
        at = text.indexOf(findText, at + findText.size(), Qt::CaseInsensitive);
    }
    return starts;
}

// ---- JSON -----------------------------------------------------------------------

QVariant CommonTools::dictionaryWithJsonString(const QString &jsonString)
{
    // A null string returns quietly, before the parser could log a warning for it.
    if (jsonString.isNull())
        return QVariant();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonString.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcCommon) << "JSON parse failed:" << error.errorString();
        return QVariant();
    }
    // The result is a list for an array and a map for an object, so callers must check which one
    // they got. An invalid QVariant means failure.
    if (document.isArray())
        return document.array().toVariantList();
    if (document.isObject())
        return document.object().toVariantMap();
    return QVariant();
}

QString CommonTools::convertToJsonData(const QVariant &object)
{
    QJsonDocument document;
    // Chooses by the stored type without trying conversions, so a string holding JSON text is
    // refused. A string list passes because it converts to a variant list.
    switch (object.typeId()) {
    case QMetaType::QVariantMap:
        document = QJsonDocument(QJsonObject::fromVariantMap(object.toMap()));
        break;
    case QMetaType::QVariantHash:
        document = QJsonDocument(QJsonObject::fromVariantHash(object.toHash()));
        break;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        document = QJsonDocument(QJsonArray::fromVariantList(object.toList()));
        break;
    default:
        qCWarning(lcCommon) << "not a JSON object or array:" << object.typeName();
        return QString();
    }
    QString text = QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\n'));
    return text;
}

// ---- Dates ----------------------------------------------------------------------

QString CommonTools::GetCurrentTimeNode()
{
    // The C locale keeps the digits and separators the same whatever language the system uses,
    // which the date reader above depends on.
    return QLocale::c().toString(QZClock::shared()->now(),
                                 QLatin1String(kCommonToolsDateNodeFormat));
}

qint64 CommonTools::compareDate(const QString &date, const QString &withDate)
{
    const auto a = commonToolsReadDateNode(date);
    const auto b = commonToolsReadDateNode(withDate);
    // One unreadable date gives 0, the same answer as two equal dates, so the caller cannot tell
    // these cases apart.
    if (!a || !b)
        return 0;
    const qint64 left = a->toMSecsSinceEpoch();
    const qint64 right = b->toMSecsSinceEpoch();
    return left < right ? -1 : (left > right ? 1 : 0);
}

qint64 CommonTools::compareDateTimeDifference(const QString &startDate, const QString &withEndDate)
{
    const auto start = commonToolsReadDateNode(startDate);
    const auto end = commonToolsReadDateNode(withEndDate);
    // An unreadable date counts as the epoch here, unlike in compareDate. If just the start fails,
    // the result is the end's seconds since 1970.
    const qint64 startMs = start ? start->toMSecsSinceEpoch() : 0;
    const qint64 endMs = end ? end->toMSecsSinceEpoch() : 0;
    // Whole seconds, negative when the end comes first: 10:00:00 to 10:01:30 on one day gives 90.
    return (endMs - startMs) / 1000;
}

// ---- Warrant labels -------------------------------------------------------------

QString CommonTools::jugeWarrantType(const QVariant &value)
{
    switch (QZKeyValueConversion::toInt64(value)) {
    case 1:
        return QStringLiteral("港股认购");
    case 2:
        return QStringLiteral("港股认沽");
    case 3:
        return QStringLiteral("港股牛证");
    case 4:
        return QStringLiteral("港股熊证");
    default:
        // An unknown code gives an empty text that is not null, whereas jugeWarrantDataType
        // returns a null string for an unknown label.
        return QStringLiteral("");
    }
}

QString CommonTools::jugeWarrantDataType(const QString &label)
{
    static const struct
    {
        const char *label;
        const char *code;
    } kCommonToolsMaturityCodes[] = {
        {"全部", "1"}, {"3个月内", "2"}, {"3-6个月", "3"}, {"6-12个月", "4"}, {"大于12个月", "5"},
    };
    for (const auto &row : kCommonToolsMaturityCodes) {
        // The label must match exactly, so "3-6个月" gives "3". The table bytes are UTF-8 and have
        // to be decoded as such before comparing.
        if (label == QString::fromUtf8(row.label))
            return QString::fromLatin1(row.code);
    }
    return QString();
}

// ---- View and dialog shortcuts --------------------------------------------------

QObject *CommonTools::alertWithMessage(const QString &message, const QString &informText,
                                       QObject *parent)
{
    return qz::AlertPresenter::alert(message, informText, parent);
}

QImage CommonTools::generalOvalImage(const QImage &image, const QSize &size)
{
    // A size with a zero or negative side counts as empty and also yields a null image.
    if (image.isNull() || size.isEmpty())
        return QImage();
    QImage oval(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels; the fill makes the corners outside the ellipse
    // transparent.
    oval.fill(Qt::transparent);
    const QRectF bounds(0, 0, size.width(), size.height());
    QPainter painter(&oval);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(bounds);
    painter.setClipPath(clip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    // Scales the whole picture to the target without keeping its proportions: 200x100 drawn into
    // 50x50 is squeezed sideways.
    painter.drawImage(bounds, image);
    // Painting ends before the image is returned, so no painter is still active on it.
    painter.end();
    return oval;
}

QUrl CommonTools::webAddress(const QString &address)
{
    // Escapes what a URL may not hold (blanks, non-ASCII, "%"), keeps its
    // delimiters.
    const QByteArray escaped =
        QUrl::toPercentEncoding(address, QByteArrayLiteral("!#$&'()*+,/:;=?@~"));
    // Pass the address unescaped: a blank becomes "%20", but a "%20" already present becomes
    // "%2520".
    const QUrl url = QUrl::fromEncoded(escaped);
    // Only web pages: a link from outside must not start whatever program
    // another scheme or a local file would open.
    return isWebUrl(url) ? url : QUrl();
}

bool CommonTools::isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // "https:///x" parses with no host: no page to open.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool CommonTools::openUrlOnSafari(const QString &address)
{
    const QUrl url = webAddress(address);
    // webAddress returns an empty URL for whatever it refuses, so this one test covers malformed
    // addresses, other schemes and missing hosts.
    if (url.isEmpty()) {
        qCWarning(lcCommon) << "not a web address, not opened";
        return false;
    }
    return QDesktopServices::openUrl(url);
}
