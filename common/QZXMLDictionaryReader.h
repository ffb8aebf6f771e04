#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// Turns an XML document into nested maps: an element becomes a map of its
// attributes plus one entry per child element name; several children of one
// name become a list in document order. Text content is not kept. The result
// maps the root element's name to the root's map; it is empty when the
// document cannot be read.
class QZXMLDictionaryReader
{
public:
    QZXMLDictionaryReader() = delete;

    static QVariantMap dictionaryWithXMLData(const QByteArray &data);
    // A missing or unreadable file gives an empty map.
    static QVariantMap dictionaryWithXMLFile(const QString &path);
};
