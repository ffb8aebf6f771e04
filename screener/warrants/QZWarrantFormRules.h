#pragma once

#include "screener/warrants/QZWarrantFilter.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace qz {

// The warrant screener form's fixed rules, without widgets: which range rows
// take a sign, which text a range field accepts, the menus' entries, the
// row captions and the looks (theme keys) of its fields and boxes.
class QZWarrantFormRules
{
public:
    // 13 rows of a from and a to field, in row order, from before to.
    static constexpr int kFieldCount = 2 * QZWarrantFormState::RowCount;
    // The filter leaves this long after the last accepted edit.
    static constexpr qint64 kTypingPauseMs = 200;
    static constexpr const char *kAll = "全部";

    // The in/out, effective-leverage, distance-to-call and premium rows.
    static bool signedRow(int row);
    // The whole text of a range field after an edit: digits, at most one
    // ".", in a signed row one "-" in front; at most 9 characters with a "."
    // or 8 without. Empty is accepted (the bound cleared).
    static bool acceptsText(const QString &text, bool signedRow);

    // The menus' titles; the index is the entry's tag.
    static QStringList expireTitles();
    static QStringList listingDateTitles();
    static QStringList statusTitles();
    // The caption of a row: what it bounds, with its unit.
    static QString rowCaption(int row);
    // The four boxes' captions: issuer, expiry, listing date, status.
    static QStringList boxCaptions();

    // Looks of a range field: border, background and text colour keys.
    struct FieldLook
    {
        const char *border;
        const char *background;
        const char *text;
        // By the keys' texts, not their addresses.
        bool operator==(const FieldLook &other) const
        {
            return same(border, other.border) && same(background, other.background) && same(text, other.text);
        }
    };
    // Disabled wins. The field that last took the focus keeps the high
    // border (highlighted) until another field takes it or the form resets;
    // while it is being edited it keeps the idle ground, and a field left
    // with text shows it inverse.
    static FieldLook fieldLook(bool enabled, bool highlighted, bool editing, bool hasText);
    // The caption and separator of a row.
    static const char *rowLabelColor(bool enabled);

    // Looks of a drop-down box (0 issuer, 1 expiry, 2 listing date, 3 status).
    struct BoxLook
    {
        const char *background;
        const char *border;
        const char *text;
        const char *arrow;
        bool operator==(const BoxLook &other) const
        {
            return same(background, other.background) && same(border, other.border) && same(text, other.text)
                   && same(arrow, other.arrow);
        }
    };
    // narrowed: not "全部"; open: its menu or pop-up shows.
    static BoxLook boxLook(int box, bool narrowed, bool open);

private:
    static bool same(const char *a, const char *b) { return std::string_view(a) == std::string_view(b); }
};

} // namespace qz
