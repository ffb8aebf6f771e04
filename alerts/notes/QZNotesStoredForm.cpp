/*
 * Converts a note to and from the JSON text kept on the server. write escapes the texts through
 * jsonString and turns the content into hex; read parses the object, lets readCont undo the hex
 * and hands the values to the note by key. Reading accepts more than write produces, such as
 * content in plain text or Latin-1 hex.
 */
#include "alerts/notes/QZNotesStoredForm.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcNotesForm, "qz.notes")

namespace QZNotesStoredForm {

QString jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString contHex(const QString &text)
{
    // "A中" becomes "41E4B8AD".
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

QString write(const QZNotesModel &note)
{
    // Status goes out as a bare number; anything else would not be JSON.
    bool numeric = false;
    // "2" goes out as 2, an empty or non-numeric Status as 0.
    const int status = note.Status().toInt(&numeric);
    // QJsonObject sorts its keys, so building the text through it would lose this order.
    return QLatin1String("{\"Guid\":") + jsonString(note.Guid())
           + QLatin1String(",\"Status\":") + QString::number(numeric ? status : 0)
           + QLatin1String(",\"Title\":") + jsonString(note.Title())
           + QLatin1String(",\"Date\":") + jsonString(note.Date())
           + QLatin1String(",\"Cont\":") + jsonString(contHex(note.Cont()))
           + QLatin1String(",\"Keys\":") + jsonString(note.Keys()) + u'}';
}

QString readCont(const QString &stored)
{
    static const QRegularExpression allHex(QStringLiteral("^[0-9A-Fa-f]*$"));
    QString text = stored;
    // Plain text made up of an even number of hex digits is decoded too: "4142" reads as "AB".
    if (allHex.match(stored).hasMatch()) {
        text.clear();
        if (!stored.isEmpty() && stored.size() % 2 == 0) {
            const QByteArray bytes = QByteArray::fromHex(stored.toLatin1());
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = utf8.decode(bytes);
            // The byte A5 alone is not valid UTF-8, so it is read as Latin-1 U+00A5 and becomes
            // U+FFE5 below.
            text = utf8.hasError() ? QString::fromLatin1(bytes) : decoded;
        }
    }
    // An odd length such as "414" arrives here with no text and comes back as stored.
    if (text.isEmpty())
        return stored;
    text.replace(QChar(0x00A5), QChar(0xFFE5));
    return text;
}

std::optional<QZNotesModel> read(const QString &storedValue)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(storedValue.toUtf8(), &error);
    // Valid JSON that is an array is refused as well; onPage then skips the value.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcNotesForm).noquote() << "json解析失败：" << error.errorString();
        return std::nullopt;
    }
    QVariantMap values = document.object().toVariantMap();
    const auto cont = values.constFind(QStringLiteral("Cont"));
    // A missing "Cont" stays missing instead of being added as an empty text.
    if (cont != values.constEnd())
        values.insert(QStringLiteral("Cont"), readCont(cont->toString()));
    // A number is kept as its decimal text (0, not 0.0).
    const auto status = values.constFind(QStringLiteral("Status"));
    if (status != values.constEnd() && status->typeId() == QMetaType::Double)
        values.insert(QStringLiteral("Status"), QString::number(status->toLongLong()));
    QZNotesModel note;
    note.setValuesForKeysWithDictionary(values);
    return note;
}

} // namespace QZNotesStoredForm
