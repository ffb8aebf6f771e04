/*
 * Pins how an XML document turns into nested QVariant maps: attributes and child elements share
 * one map per element, and repeated siblings become a list. Documents that can't be parsed, and
 * files that can't be read, give an empty map.
 */
#include "common/QZXMLDictionaryReader.h"

#include <QVariantList>

#include <gtest/gtest.h>

TEST(QZXMLDictionaryReaderTest, ElementsBecomeNestedMaps)
{
    const QVariantMap doc = QZXMLDictionaryReader::dictionaryWithXMLData(
        "<?xml version=\"1.0\"?><color version=\"2\">"
        "<color name=\"a\" value=\"#111111\"/>"
        "<color name=\"b\" value=\"#222222\"/>"
        "<color name=\"c\" value=\"#333333\"/>"
        "<note kind=\"single\"><inner x=\"1\"/></note>"
        "</color>");
    ASSERT_EQ(doc.keys(), QStringList{QStringLiteral("color")});
    const QVariantMap root = doc.value(QStringLiteral("color")).toMap();
    EXPECT_EQ(root.value(QStringLiteral("version")).toString(), QStringLiteral("2"));

    // The three siblings named color collect under one key in document order, beside the version
    // attribute of their parent.
    const QVariantList entries = root.value(QStringLiteral("color")).toList();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("a"));
    EXPECT_EQ(entries.at(2).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("#333333"));

    // A single child stays a map.
    const QVariant note = root.value(QStringLiteral("note"));
    ASSERT_EQ(note.typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(note.toMap().value(QStringLiteral("inner")).toMap().value(QStringLiteral("x")).toString(),
              QStringLiteral("1"));
}

TEST(QZXMLDictionaryReaderTest, UnreadableDocumentsGiveNothing)
{
    // In turn: no data, plain text, elements left open, a mismatched end tag and two root
    // elements. What was parsed before the error must not leak out, as the third case has a
    // complete start tag.
    for (const QByteArray &data : {QByteArray(), QByteArray("not xml"), QByteArray("<color><color name=\"a\">"),
                                   QByteArray("<a></b>"), QByteArray("<a/><b/>")}) {
        SCOPED_TRACE(data.toStdString());
        EXPECT_TRUE(QZXMLDictionaryReader::dictionaryWithXMLData(data).isEmpty());
    }
    EXPECT_TRUE(QZXMLDictionaryReader::dictionaryWithXMLFile(QStringLiteral("/no/such/file.xml")).isEmpty());
}
