/*
 * Turns an XML document into nested maps in which an element's attributes and child elements share
 * one map, keyed by name, and text content is dropped. dictionaryWithXMLFile() passes the file's
 * bytes to dictionaryWithXMLData(), which finds the root and lets qzXmlDictReadElement() recurse
 * through it. A file that cannot be opened or a document that does not parse gives an empty map,
 * never a partial one.
 */
#include "common/QZXMLDictionaryReader.h"

#include <QFile>
#include <QVariantList>
#include <QXmlStreamReader>

namespace {

// Nesting deeper than any theme table is refused rather than recursed into.
constexpr int kQzXmlDictMaxDepth = 64;

// The first child of a name is stored as it is, the second turns the value into a list of two, and
// later ones are appended. Readers must therefore accept both a map and a list, as
// convertArrayToDictionary() does.
void qzXmlDictAddChild(QVariantMap &parent, const QString &name, const QVariant &child)
{
    auto it = parent.find(name);
    if (it == parent.end()) {
        parent.insert(name, child);
        return;
    }
    if (it->typeId() == QMetaType::QVariantList) {
        QVariantList list = it->toList();
        list.append(child);
        *it = list;
    } else {
        *it = QVariantList{*it, child};
    }
}

// Reads the element the reader stands on, up to and including its end tag.
bool qzXmlDictReadElement(QXmlStreamReader &xml, QVariantMap &out, int depth)
{
    // The root has depth 0, so an element at depth 64 is still read and one at 65 fails the whole
    // document.
    if (depth > kQzXmlDictMaxDepth)
        return false;
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute &a : attributes)
        out.insert(a.qualifiedName().toString(), a.value().toString());
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // A nested element's end tag is consumed by its own recursive call, so one seen here
        // closes this element.
        if (token == QXmlStreamReader::EndElement)
            return true;
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.qualifiedName().toString();
            QVariantMap child;
            if (!qzXmlDictReadElement(xml, child, depth + 1))
                return false;
            qzXmlDictAddChild(out, name, child);
        }
    }
    // The input ended or broke before the end tag.
    return false;
}

} // namespace

QVariantMap QZXMLDictionaryReader::dictionaryWithXMLData(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        // Skips what may precede the root, such as the XML declaration and comments.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString rootName = xml.qualifiedName().toString();
        QVariantMap root;
        if (!qzXmlDictReadElement(xml, root, 0))
            return {};
        // Anything after the root must still be well formed.
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            return {};
        return QVariantMap{{rootName, root}};
    }
    return {};
}

QVariantMap QZXMLDictionaryReader::dictionaryWithXMLFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return dictionaryWithXMLData(file.readAll());
}
