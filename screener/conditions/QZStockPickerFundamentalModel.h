#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The one-page condition editor's text holder for one market: the choices as
// the editor stores them (menu tags as decimal text, drop-down labels) and the
// text of each from and to field at the last save. Null until written.
class QZStockPickerFundamentalModel
{
public:
    static constexpr int kRangeFieldCount = 64;

    QString exchange;
    QString index;
    QString industry;
    QString conceptText; // "concept", a keyword here
    QString listingDate;

    // "<element>FromTF" and "<element>ToTF" of the editor's 32 ranges, in
    // row order, each from field before its to field.
    static const QStringList &rangeFieldNames();
    static int rangeFieldIndex(const QString &fieldName);

    // Null for a name the holder has not.
    QString rangeText(const QString &fieldName) const;
    QString rangeText(int row, bool toField) const;
    // A name the holder has not is ignored.
    void setRangeText(const QString &fieldName, const QString &text);
    void setRangeText(int row, bool toField, const QString &text);

private:
    std::array<QString, kRangeFieldCount> m_rangeTexts;
};
