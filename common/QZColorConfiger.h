/*
 * Holds a palette as plain text members with built-in defaults, each open to replacement through
 * its setter. One flag drives two of the colours; the others change only through their own
 * setters. The object sends no change notice, so a widget that has already read a colour must read
 * it again after a change. Every instance has its own copy of the palette.
 */
#pragma once

#include <QString>

// Fixed colours, as "#rrggbb" text, for widgets that keep one dark look
// whatever the skin and for the default indicator line colours. They follow
// neither the skin nor the rise/fall convention. Read them with
// QZColorHexString::colorWithHexString.
class QZColorConfiger
{
public:
    // The rise and fall pair follows the flag: off gives red rise and green
    // fall, on the reverse.
    bool upDownColorIdentify() const { return m_upDownColorIdentify; }
    // Call this before setAscendColor or setDescendColor when a custom colour should last, because
    // it overwrites both even if the flag keeps its value.
    void setUpDownColorIdentify(bool upDownColorIdentify);

    // The getters return references into this object: they are valid while it lives and show later
    // changes. Copy the string to keep the present colour.
    const QString &ascendColor() const { return m_ascendColor; }
    // Leaves the flag alone, so after a custom colour the flag no longer tells which colours are
    // in use. The text is stored unchecked; a wrong length shows up only when it is converted to a
    // QColor.
    void setAscendColor(const QString &color) { m_ascendColor = color; }
    const QString &descendColor() const { return m_descendColor; }
    void setDescendColor(const QString &color) { m_descendColor = color; }
    const QString &txtMainColor() const { return m_txtMainColor; }
    void setTxtMainColor(const QString &color) { m_txtMainColor = color; }
    const QString &highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QString &color) { m_highlightColor = color; }
    const QString &yellowColor() const { return m_yellowColor; }
    void setYellowColor(const QString &color) { m_yellowColor = color; }
    const QString &tableBgColor() const { return m_tableBgColor; }
    void setTableBgColor(const QString &color) { m_tableBgColor = color; }
    const QString &tableAlterColor() const { return m_tableAlterColor; }
    void setTableAlterColor(const QString &color) { m_tableAlterColor = color; }
    const QString &titleBgColor() const { return m_titleBgColor; }
    void setTitleBgColor(const QString &color) { m_titleBgColor = color; }
    const QString &menuOddColor() const { return m_menuOddColor; }
    void setMenuOddColor(const QString &color) { m_menuOddColor = color; }

    // The indicator line colours are independent of the rise and fall flag, so switching it does
    // not recolour lines drawn with them.
    const QString &techIndexOrangeColor() const { return m_techIndexOrangeColor; }
    void setTechIndexOrangeColor(const QString &color) { m_techIndexOrangeColor = color; }
    const QString &techIndexBlueColor() const { return m_techIndexBlueColor; }
    void setTechIndexBlueColor(const QString &color) { m_techIndexBlueColor = color; }
    const QString &techIndexCyanColor() const { return m_techIndexCyanColor; }
    void setTechIndexCyanColor(const QString &color) { m_techIndexCyanColor = color; }
    const QString &techIndexPinkColor() const { return m_techIndexPinkColor; }
    void setTechIndexPinkColor(const QString &color) { m_techIndexPinkColor = color; }
    const QString &techIndexPurpleColor() const { return m_techIndexPurpleColor; }
    void setTechIndexPurpleColor(const QString &color) { m_techIndexPurpleColor = color; }
    const QString &techIndexPinkPurpleColor() const { return m_techIndexPinkPurpleColor; }
    void setTechIndexPinkPurpleColor(const QString &color) { m_techIndexPinkPurpleColor = color; }
    const QString &techIndexYellowColor() const { return m_techIndexYellowColor; }
    void setTechIndexYellowColor(const QString &color) { m_techIndexYellowColor = color; }

private:
    // No constructor calls the setter, so this default and the two colours below must agree with
    // its false branch. Change them together, or a new object will differ from one whose flag was
    // set to false.
    bool m_upDownColorIdentify = false;
    QString m_ascendColor = QStringLiteral("#e24850");
    QString m_descendColor = QStringLiteral("#34b980");
    QString m_txtMainColor = QStringLiteral("#bcc8db");
    QString m_highlightColor = QStringLiteral("#ffffff");
    QString m_yellowColor = QStringLiteral("#fcb934");
    // The row pair is close in brightness: 21, 26, 36 here against 27, 34, 46 for the alternate.
    QString m_tableBgColor = QStringLiteral("#151a24");
    QString m_tableAlterColor = QStringLiteral("#1b222e");
    QString m_titleBgColor = QStringLiteral("#242e3d");
    QString m_menuOddColor = QStringLiteral("#202937");
    QString m_techIndexOrangeColor = QStringLiteral("#dd9537");
    QString m_techIndexBlueColor = QStringLiteral("#039be5");
    QString m_techIndexCyanColor = QStringLiteral("#19e7ff");
    QString m_techIndexPinkColor = QStringLiteral("#ff9c9c");
    QString m_techIndexPurpleColor = QStringLiteral("#9a83ff");
    QString m_techIndexPinkPurpleColor = QStringLiteral("#e070dc");
    QString m_techIndexYellowColor = QStringLiteral("#fbef29");
};
