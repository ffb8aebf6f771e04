/*
 * Drives the archiving of a model from three tables of key, getter and setter, so a model only
 * lists its fields and both directions follow from the same list. encode pulls values through the
 * getters into a map; decode reads them back and pushes them through the setters. The tables do
 * not change after construction, so one coder can serve many models.
 */
#pragma once

#include <QColor>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>
#include <vector>

// Writes and reads an indicator model's fields under their own names, through
// the model's getters and setters. Periods and switches are integers (a switch
// is 1 or 0); a colour is its red, green, blue and alpha components as a list
// of four numbers, so it survives the archive exactly. A missing key reads as
// 0, off or no colour.
template <typename Model>
class QZTechIndexCoder
{
public:
    struct IntegerField
    {
        // Only the pointer is kept, so the text must outlive the coder; a string literal does.
        const char *key;
        qint64 (Model::*get)() const;
        void (Model::*set)(qint64);
    };
    struct SwitchField
    {
        const char *key;
        bool (Model::*get)() const;
        void (Model::*set)(bool);
    };
    struct ColorField
    {
        const char *key;
        QColor (Model::*get)() const;
        void (Model::*set)(const QColor &);
    };

    QZTechIndexCoder(std::initializer_list<IntegerField> integers,
                     std::initializer_list<SwitchField> switches,
                     std::initializer_list<ColorField> colors)
        : m_integers(integers), m_switches(switches), m_colors(colors)
    {
    }

    void encode(const Model &model, QVariantMap &coder) const
    {
        for (const IntegerField &f : m_integers)
            coder.insert(QLatin1String(f.key), QVariant::fromValue<qlonglong>((model.*f.get)()));
        for (const SwitchField &f : m_switches)
            coder.insert(QLatin1String(f.key), QVariant::fromValue<qlonglong>((model.*f.get)() ? 1 : 0));
        for (const ColorField &f : m_colors) {
            const QColor color = (model.*f.get)();
            // An invalid colour gets no key, which reads back as invalid; its components would
            // otherwise come back as a real colour.
            if (color.isValid())
                coder.insert(QLatin1String(f.key),
                             QVariantList{color.redF(), color.greenF(), color.blueF(), color.alphaF()});
        }
    }

    void decode(Model &model, const QVariantMap &coder) const
    {
        // Setters run for missing keys too, so values already in the model are overwritten.
        for (const IntegerField &f : m_integers)
            (model.*f.set)(readInteger(coder, f.key));
        for (const SwitchField &f : m_switches)
            (model.*f.set)(readInteger(coder, f.key) != 0);
        for (const ColorField &f : m_colors)
            (model.*f.set)(readColor(coder, f.key));
    }

private:
    static qint64 readInteger(const QVariantMap &coder, const char *key)
    {
        // toLongLong reports failure for a missing key or a value it cannot convert, and both give
        // 0.
        bool ok = false;
        const qint64 value = coder.value(QLatin1String(key)).toLongLong(&ok);
        return ok ? value : 0;
    }

    static QColor readColor(const QVariantMap &coder, const char *key)
    {
        const QVariant v = coder.value(QLatin1String(key));
        if (v.typeId() != QMetaType::QVariantList)
            return QColor();
        const QVariantList c = v.toList();
        if (c.size() != 4)
            return QColor();
        float rgba[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            rgba[i] = c.at(i).toFloat(&ok);
            // One bad component rejects the whole colour: {1, 0, 0, 1} is opaque red, while {255,
            // 0, 0, 1} gives no colour.
            if (!ok || rgba[i] < 0.0f || rgba[i] > 1.0f)
                return QColor();
        }
        return QColor::fromRgbF(rgba[0], rgba[1], rgba[2], rgba[3]);
    }

    std::vector<IntegerField> m_integers;
    std::vector<SwitchField> m_switches;
    std::vector<ColorField> m_colors;
};
